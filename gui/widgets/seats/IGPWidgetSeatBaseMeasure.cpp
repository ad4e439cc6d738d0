#include <cstdint>

#include "GP/IGPSeatRecorder.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The measuring and pass steps of a seat in the form the seat lists and layouters rely on:
// a measure that follows the display state, the widget, the axis modes and the collapse
// of list seats, and a pass that hands the seat's recorded rectangle to its widget.

void IGPWidgetSeatBase::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t size[2] = {0, 0};
    uint8_t display = GetDisplay();
    IGPWidgetImpl* widget = GetWidget();
    if (widget != nullptr)
        widget->AdjustDisplay(&display);
    if (display != kDisplayHidden) {
        if (widget != nullptr) {
            widget->MeasureSize(context, &size[0], &size[1]);
            AdjustByMode(0, &size[0]);
            AdjustByMode(1, &size[1]);
        } else {
            GetFixedModeSizes(&size[0], &size[1]);
            ClampSizeToBounds(&size[0], &size[1]);
        }
    }
    for (uint8_t axis = 0; axis < 2; ++axis) {
        if (IsCollapsed(axis))
            size[axis] = 0;
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

namespace {

void RunWidgetPass(IGPWidgetSeatBase* seat, ArrangeContext* context, ArrangeContext* pass, bool vertical)
{
    IGPWidgetImpl* widget = seat->GetWidget();
    if (context == nullptr || widget == nullptr || seat->GetDisplay() == kDisplayHidden)
        return;
    const CGPRect saved = context->rect;
    auto* placed = static_cast<IGPWidgetSeatImpl*>(seat);
    if (context->recorders.horizontal != nullptr)
        context->recorders.horizontal->GetSpan(placed, &context->rect.left, &context->rect.right);
    if (context->recorders.vertical != nullptr)
        context->recorders.vertical->GetSpan(placed, &context->rect.top, &context->rect.bottom);
    if (vertical)
        widget->DoVertArrange(context, pass);
    else
        widget->DoHorzArrange(context, pass);
    context->rect = saved;
}

} // namespace

void IGPWidgetSeatBase::DoHorzArrange(ArrangeContext* context, ArrangeContext* pass)
{
    RunWidgetPass(this, context, pass, false);
}

void IGPWidgetSeatBase::DoVertArrange(ArrangeContext* context, ArrangeContext* pass)
{
    RunWidgetPass(this, context, pass, true);
}

bool IGPWidgetSeatBase::Draw(IGPSurface* surface, const CGPRect*, WidgetDrawContext* context, bool)
{
    IGPWidgetImpl* widget = GetWidget();
    if (widget == nullptr || IsHidden(true) || IsHidden(false) || GetDisplay() == kDisplayHidden)
        return false;
    return widget->Draw(surface, context);
}
