/*
 * Routes mouse input through the inner widget first, then reports a declined button event with the
 * place and area captured before that routing.
 */
#include "gui/layouts/behaviours/CLQClicker.h"

#include <new>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

namespace {

constexpr uint32_t kEventClickerClick = 2;

} // namespace

IQXVObject* CLQClicker::Clone(uint32_t)
{
    return new (std::nothrow) CLQClicker(*this, 1);
}

bool CLQClicker::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    const bool button = event->kind == kInputButton;
    // The seat's place: the inner widget's routing may move the event's.
    const CGPPoint origin = event->origin;
    const CGPRect rect = event->rect;
    int32_t area = 0;
    // The local reference keeps the supplier alive if SetAreaSupplier replaces it during the call;
    // without a supplier, area stays 0.
    if (RefPtr<IGPAreaSupplier> areas = m_areas; areas && button) {
        // With origin (100, 50), point (130, 70) becomes local (30, 20).
        const CGPPoint local(point->x - origin.x, point->y - origin.y);
        area = areas->GetAreaAt(local, rect.Width(), rect.Height(), event->value);
    }
    if (CLQWidgetIncarnate::OnMouse(point, captureSlot, event))
        return true;
    if (!button)
        return false;
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    // Without a bag the event still fires, carrying null.
    if (bag) {
        bag->SetPoint("origin", origin);
        bag->SetPoint("point", *point);
        bag->SetRect("rect", rect);
        bag->SetInt("area", &area);
    }
    IGPWidgetImpl* sender = event->currentWidget != nullptr ? event->currentWidget : this;
    // Held because an event handler may drop the sender before the redraw request below uses it.
    RefPtr<IGPWidgetImpl> held(sender);
    LockRedraw();
    FireEvent(sender, kEventClickerClick, bag.Get(), true);
    if (held.Get() != this)
        held->RedrawLater();
    else if (IGPWidgetImpl* inner = GetInnerWidget())
        inner->RedrawLater();
    UnlockRedraw();
    return true;
}
