#include "GP/WidgetStateRecord.h"
#include "gui/widgets/arrange/CHelperDrawFloating.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CGPEmergerManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [seat drawing]
// A seat hidden on an axis draws nothing. Drawn through its tie, a seat lets its tied seat
// draw instead, at percents 100/100; without a tied seat nothing is drawn. Otherwise the
// state of the context is filled from the seat for the step, and a seated widget draws
// when the state is not display 1 or 2 and the seat has no pass mode or the pointer is
// over it. A floating seat (layer 2) whose context has a floating handler is handed to it
// with its place in the window and drawn after its siblings. A seat that draws gives the
// context its scale bytes as the percents, moves the origin to its own corner and makes
// its rectangle the current seat rectangle (from the origin), lets the widget and then the
// seat's alert widget draw, hands the emergers that stand by the seat to the window's
// emerger drawer, and puts every field back.

bool IGPWidgetSeatBase::IsVisibleInDraw(WidgetDrawContext* context)
{
    const WidgetStateRecord& state = context->state;
    if (state.display == 1 || state.display == kDisplayHidden)
        return false;
    return GetPassMode() == 0 || state.hover != 0;
}

// See note [seat drawing].
bool IGPWidgetSeatBase::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context,
                             bool throughTie)
{
    if (context == nullptr || IsHidden(true) || IsHidden(false))
        return false;
    if (throughTie)
        return DrawThroughTie(surface, clip, context);
    RefPtr<IGPWidgetImpl> widget(GetWidget());
    if (!widget)
        return false;
    WidgetStateRecord saved;
    const uint8_t enabled = FillStateForSeat(&context->state, &saved);
    bool drawn = false;
    if (IsVisibleInDraw(context)) {
        if (GetLayer() == kLayerSelected && context->floating != nullptr)
            DeferFloating(clip, context);
        else
            drawn = DrawSeated(widget.Get(), surface, context);
    }
    RestoreStateForSeat(&context->state, &saved, enabled);
    return drawn;
}

bool IGPWidgetSeatBase::DrawThroughTie(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context)
{
    RefPtr<IGPWidgetSeatImpl> tie(GetTie());
    if (!tie)
        return false;
    const uint8_t scale[2] = {context->scale[0], context->scale[1]};
    context->scale[0] = context->scale[1] = 100;
    const bool drawn = tie->Draw(surface, clip, context, false);
    context->scale[0] = scale[0];
    context->scale[1] = scale[1];
    return drawn;
}

CGPRect IGPWidgetSeatBase::RectInOwner(WidgetDrawContext* context)
{
    ArrangeContext frame;
    frame.recorders = context->recorders;
    CGPRect rect;
    GetRect(&rect, &frame, GetWidget(), 1);
    return rect;
}

void IGPWidgetSeatBase::DeferFloating(const CGPRect* clip, WidgetDrawContext* context)
{
    CGPRect inWindow = RectInOwner(context);
    inWindow.Offset(context->origin.x, context->origin.y);
    context->floating->Add(
        CHelperDrawFloating(AsPlaced(), 0, clip != nullptr ? *clip : context->clip, context->rect, inWindow));
}

bool IGPWidgetSeatBase::DrawSeated(IGPWidgetImpl* widget, IGPSurface* surface, WidgetDrawContext* context)
{
    const uint8_t scale[2] = {context->scale[0], context->scale[1]};
    const CGPPoint origin = context->origin;
    const CGPRect seatRect = context->seatRect;
    const CGPRect clip = context->clip;
    context->scale[0] = GetScale(0);
    context->scale[1] = GetScale(1);
    CGPRect rect = RectInOwner(context);
    context->origin.Offset(rect.left, rect.top);
    rect.MoveTo(0, 0);
    context->seatRect = rect;
    const bool drawn = widget->Draw(surface, context);
    // Every seat drawn asks both managers: they are looked into only while they list
    // anything, and never made here.
    CWidgetRegistry* registry = GetWidgetRegistry();
    CGPAlertManager* alerts = registry != nullptr ? registry->PeekAlertManager() : nullptr;
    if (alerts != nullptr && !alerts->IsEmpty())
        alerts->NotifyDraw(this, surface, context);
    CGPEmergerManager* emergers = registry != nullptr ? registry->PeekEmergerManager() : nullptr;
    if (emergers != nullptr && !emergers->IsEmpty())
        emergers->Draw(this, context);
    context->scale[0] = scale[0];
    context->scale[1] = scale[1];
    context->origin = origin;
    context->seatRect = seatRect;
    context->clip = clip;
    return drawn;
}
