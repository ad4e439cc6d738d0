/*
 * Answers the text engine's questions about an embedded control from the seat that holds its
 * widget: the size to leave free and the seat to place.
 */
#include "gui/controls/richtext/CBrushDrawingControl.h"

#include "common/text/LQText.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

CBrushDrawingControl::CBrushDrawingControl(IGPWidgetSeatImpl* seat, uint32_t count)
    : m_count(count), m_seat(seat)
{
}

CBrushDrawingControl::~CBrushDrawingControl() = default;

IQXVObject* CBrushDrawingControl::GetAttachment(const char* name)
{
    return name != nullptr && StrEqualNoCase(name, "placer") ? m_seat.Get() : nullptr;
}

void CBrushDrawingControl::GetSize(IGPSurface* surface, int* width, int* height)
{
    int32_t size[2] = {0, 0};
    if (m_seat) {
        ArrangeContext context;
        context.surface = surface;
        // Measuring must come first: it writes both axes, and would overwrite a fixed size set
        // before it.
        m_seat->MeasureSeat(&context, &size[0], &size[1]);
        // A fixed axis is arranged at its fixed size: the text leaves the seat that room.
        for (uint8_t axis = 0; axis < 2; ++axis)
            (void)m_seat->GetFixedModeSize(axis, &size[axis]);
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}
