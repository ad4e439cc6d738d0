#include "gui/controls/behaviours/CQuiClicker.h"

#include <new>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/controls/ControlCreation.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

// note [clicker release]
// Only a release (button input, detail 1) that the wrapped widget does not take raises the
// click (2) on the widget under the pointer (the clicker itself when none), with "origin"
// (the clicker's corner), "point", "rect" (the clicker's rectangle) and "area" (the
// provider's answer for the point relative to the corner, held by the bag; no object
// without provider or answer). The provider is asked before the wrapped widget sees the
// release, since its routing may move the record's place. After the event the capture ends
// and the widget that raised it redraws; the release is handled. Every other input is the
// wrapped widget's.

namespace {

constexpr uint8_t kClickerReleaseDetail = 1;
constexpr uint32_t kClickerClickEvent = 2;

} // namespace

bool CQuiClickerWidget::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr || event->kind != kInputButton ||
        event->detail != kClickerReleaseDetail)
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPPoint origin = event->origin;
    const CGPRect rect = event->rect;
    RefPtr<IQXVObject> area;
    if (RefPtr<IQuiClickAreaProvider> provider = m_provider) {
        const CGPPoint local(point->x - origin.x, point->y - origin.y);
        area = RefPtr<IQXVObject>::Adopt(provider->GetArea(local, rect.Width(), rect.Height(), nullptr));
    }
    if (CLQWidgetIncarnate::OnMouse(point, captureSlot, event))
        return true;
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (bag) {
        bag->SetPoint("origin", origin);
        bag->SetPoint("point", *point);
        bag->SetRect("rect", rect);
        bag->SetObject("area", area.Get());
    }
    IGPWidgetImpl* sender = event->currentWidget != nullptr ? event->currentWidget : this;
    RefPtr<IGPWidgetImpl> held(sender);
    FireEvent(sender, kClickerClickEvent, bag.Get(), true);
    if (captureSlot != nullptr)
        *captureSlot = nullptr;
    if (held.Get() != this)
        held->RedrawLater();
    else if (IGPWidgetImpl* inner = GetInnerWidget())
        inner->RedrawLater();
    return true;
}

IQuiControl* CQuiClicker::Create(IBDValueList*)
{
    return AttachNewControl<CQuiClicker>(new (std::nothrow) CQuiClickerWidget());
}

CQuiClicker::CQuiClicker(CQuiClickerWidget* widget)
{
    AttachWidget(widget);
}

IQuiClickAreaProvider* CQuiClicker::Impl::GetAreaProvider()
{
    CQuiClickerWidget* widget = m_owner->ClickerWidget();
    return widget != nullptr ? widget->GetAreaProvider() : nullptr;
}

void CQuiClicker::Impl::SetAreaProvider(IQuiClickAreaProvider* provider)
{
    if (CQuiClickerWidget* widget = m_owner->ClickerWidget())
        widget->SetAreaProvider(provider);
}
