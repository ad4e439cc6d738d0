#include "gui/widgets/anchorets/CLQAnchoret.h"

#include "BD/IBDValue.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/lists/TreeFoldNode.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [fold anchorets]
// An anchoret of kind 1 stands for a fold node of the tree layout: the three bound-value
// hooks that action buttons use reach the node of the anchoret's own seat when the hook's
// argument is 2, and do nothing otherwise (or without such a seat):
// | hook           | the fold node                                  |
// | IsBoundHidden  | its expanded state is written into the out byte |
// | GetBoundValue  | fills the value                                 |
// | SetBoundValue  | moves by the pushed value                       |

namespace {

TreeFoldNode* FoldNodeFor(CLQAnchoret* anchoret, uint32_t argument)
{
    if (anchoret->GetKind() != kAnchoretFoldKind || argument != kAnchoretFoldArgument)
        return nullptr;
    return dynamic_cast<TreeFoldNode*>(anchoret->GetEnclosingSeat());
}

} // namespace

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

void CLQAnchoret::AcceptState(uint32_t flag, IBDValue* value)
{
    if (value != nullptr && flag == 0)
        SetKind(value->GetByte());
}

void CLQAnchoret::SetBoundValue(IGPWidgetImpl*, uint32_t argument, int32_t value, bool flag)
{
    if (TreeFoldNode* node = FoldNodeFor(this, argument))
        node->Move(value, flag);
}

void CLQAnchoret::GetBoundValue(IGPWidgetImpl*, uint32_t argument, int32_t* value)
{
    TreeFoldNode* node = FoldNodeFor(this, argument);
    if (node != nullptr && value != nullptr)
        node->FillValue(value);
}

void CLQAnchoret::IsBoundHidden(IGPWidgetImpl*, uint32_t argument, int32_t, bool* out)
{
    TreeFoldNode* node = FoldNodeFor(this, argument);
    if (node != nullptr && out != nullptr)
        *out = node->IsExpanded();
}
