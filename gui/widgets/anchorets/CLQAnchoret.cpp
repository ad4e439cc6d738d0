#include "gui/widgets/anchorets/CLQAnchoret.h"

#include "BD/IBDValue.h"
#include "gui/widgets/core/WidgetVisitRecord.h"

CLQAnchoret::CLQAnchoret(uint8_t kind, uint32_t initialCount) : IGPWidgetImpl(initialCount)
{
    SetCountByte(kind);
}

void CLQAnchoret::MeasureSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
}

void CLQAnchoret::Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                        uintptr_t c, uintptr_t d)
{
    if (record == nullptr)
        return;
    const uint8_t saved = record->mark;
    record->mark = 2;
    IGPWidgetImpl::Visit(record, visitor, a, b, c, d);
    record->mark = saved;
}

void CLQAnchoret::ReportState(uint32_t flag, IBDValue* value)
{
    if (value == nullptr || flag != 0)
        return;
    const uint8_t kind = GetKind();
    value->SetByte(&kind);
}
