#include "gui/widgets/requests/WidgetRequestRouting.h"

#include "common/containers/CLQObjectList.h"
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CGPRefrenceManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

// note [request bubbling]
// A request climbs from its sender through widgets and seats to the window root. At each
// widget:
// 1. At the request's stop widget the request ends.
// 2. Codes 8 and 11: while the request still needs a target, a widget that is a request
//    target takes it (the retargeted byte is set, the search ends). Between widgets that
//    own each other directly nothing searches again, so the first such widget wins; every
//    seat that code 8 passes arms the search again.
// 3. Code 16: the widget joins the request's list, or takes a reference without one.
//    Code 17: the widget releases one reference, after passing the request on, so that a
//    release that frees it comes last.
// 4. The registry's reference manager may take the request over (CGPRefrenceManager).
// 5. The request goes to the owner, or, for a detached widget, to the former owner the
//    registry recorded; without either it ends, a places request (code 2 or 3 with a
//    stacker) pushing the rectangle that arrived, as the window root does. The widget is
//    recorded as the last one passed.

namespace {

void SearchTarget(IGPWidgetImpl* widget, uint8_t code, CWidgetRequest* request)
{
    if ((code == kRequestArrange || code == kRequestRedraw) && request->needsTarget != 0 &&
        widget->IsRequestTarget()) {
        request->target = widget;
        request->needsTarget = 0;
        request->retargeted = 1;
    }
}

// The owner, or the former owner of a detached widget; null without either.
IQXVObject* NextHop(IGPWidgetImpl* widget, CWidgetRegistry* registry)
{
    if (IQXVObject* owner = widget->GetOwner())
        return owner;
    CWidgetTemps* temps = registry != nullptr ? registry->PeekTemps() : nullptr;
    // Asked only when a former owner was ever recorded: a rootless top passes here at every
    // request.
    return temps != nullptr && temps->PeekParents() != nullptr ? temps->GetParentOf(widget) : nullptr;
}

// The top of a tree without a root: the rectangle of a places request has arrived, as at
// the root. Apart from the request's way, like the hold and the release below, so that the
// way keeps few registers.
[[gnu::noinline]] void PushArrived(CWidgetRequest* request)
{
    request->stacker->Push(SeatStackRecord{CGPPoint(), request->rect});
}

[[gnu::always_inline]] inline void PassOn(IGPWidgetImpl* widget, uint8_t code, CWidgetRequest* request)
{
    // Looked up once for the whole bubbling: the registry outlives every request.
    if (request->registry == nullptr)
        request->registry = GetWidgetRegistry();
    CWidgetRegistry* registry = request->registry;
    // A manager never made, or one without nodes, has nothing to intercept.
    CGPRefrenceManager* references = registry != nullptr ? registry->PeekRefrenceManager() : nullptr;
    if (references != nullptr && !references->IsEmpty() && references->Intercept(widget, code, request))
        return;
    // Read again rather than kept across the call above, so that the way keeps few registers.
    IQXVObject* next = NextHop(widget, request->registry);
    if (next == nullptr) {
        if ((code == kRequestRectInWindow || code == kRequestRectInRoot) && request->stacker != nullptr)
            PushArrived(request);
        return;
    }
    request->lastWidget = widget;
    if (next->IsTypeOf(kKindSeat))
        static_cast<IGPWidgetSeatBase*>(next)->BubbleRequest(code, request);
    else
        static_cast<IGPWidget2*>(next)->BubbleRequest(code, request);
}

// Codes 16 and 17: the widget joins the request's list or takes a reference before the
// request goes on; the release comes after, so that a release that frees the widget comes
// last.
[[gnu::noinline]] void RouteHoldOrRelease(IGPWidgetImpl* widget, uint8_t code, CWidgetRequest* request)
{
    if (code == kRequestHold) {
        if (request->referenceList != nullptr)
            (void)request->referenceList->AddTail(widget);
        else
            widget->AddRef();
    }
    PassOn(widget, code, request);
    if (code == kRequestRelease)
        widget->Release();
}

} // namespace

void RouteWidgetRequest(IGPWidgetImpl* widget, uint8_t code, CWidgetRequest* request)
{
    if (request == nullptr || request->stopWidget == widget)
        return;
    if (code == kRequestHold || code == kRequestRelease) {
        RouteHoldOrRelease(widget, code, request);
        return;
    }
    SearchTarget(widget, code, request);
    PassOn(widget, code, request);
}
