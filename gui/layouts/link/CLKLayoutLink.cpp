#include "gui/layouts/link/CLKLayoutLink.h"

#include <new>

#include "GP/IGPPainterProvider.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetWeakSlots.h"

// note [linked widgets]
// The two linked widgets are kept as weak slots of the widget registry: no reference is
// held (a link inside a linked widget's subtree would otherwise keep the subtree alive
// for ever), and a linked widget's destructor clears the slot, so the link never reads a
// freed widget. The link stops watching a widget when it is relinked or goes.
// Draw:
// 1. Without a surface, or with either widget unset (or gone), nothing is drawn: false.
// 2. Each widget's rectangle is its seat's, moved to window coordinates.
// 3. The "link" painter draws with the link as owner, the first rectangle as the
//    rectangle, and a bag of "widget1", "rect1", "widget2" and "rect2"; true.

namespace {

CWidgetWeakSlots* WeakSlots(bool create)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetWeakSlots(create) : nullptr;
}

} // namespace

CLKLayoutLink::CLKLayoutLink(IGPWidgetImpl* first, IGPWidgetImpl* second) : CLQWidget(1)
{
    (void)Relink(0, first);
    (void)Relink(1, second);
}

CLKLayoutLink::CLKLayoutLink(CLKLayoutLink& source, uint32_t initialCount)
    : CLQWidget(source, initialCount), CGPPainterManager(source)
{
    (void)Relink(0, source.m_widgets[0]);
    (void)Relink(1, source.m_widgets[1]);
}

CLKLayoutLink::~CLKLayoutLink()
{
    (void)Relink(0, nullptr);
    (void)Relink(1, nullptr);
}

IQXVObject* CLKLayoutLink::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutLink(*this, 1);
}

IGPWidgetImpl* CLKLayoutLink::Relink(int index, IGPWidgetImpl* widget)
{
    IGPWidgetImpl* old = m_widgets[index];
    if (old == widget)
        return old;
    if (old != nullptr)
        if (CWidgetWeakSlots* slots = WeakSlots(false))
            slots->Unwatch(old, &m_widgets[index]);
    m_widgets[index] = nullptr;
    // A widget that cannot be watched is not linked: the link could not see it go.
    CWidgetWeakSlots* slots = widget != nullptr ? WeakSlots(true) : nullptr;
    if (slots != nullptr && slots->Watch(widget, &m_widgets[index]))
        m_widgets[index] = widget;
    return old;
}

IGPWidgetImpl* CLKLayoutLink::SetWidget1(IGPWidgetImpl* widget)
{
    return Relink(0, widget);
}

IGPWidgetImpl* CLKLayoutLink::SetWidget2(IGPWidgetImpl* widget)
{
    return Relink(1, widget);
}

void CLKLayoutLink::MeasureSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
}

// See note [linked widgets].
bool CLKLayoutLink::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (surface == nullptr || m_widgets[0] == nullptr || m_widgets[1] == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> first(m_widgets[0]);
    RefPtr<IGPWidgetImpl> second(m_widgets[1]);
    CGPRect rects[2];
    first->GetRectInWindow(nullptr, &rects[0]);
    second->GetRectInWindow(nullptr, &rects[1]);
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetObject("widget1", first.Get());
    bag->SetRect("rect1", rects[0]);
    bag->SetObject("widget2", second.Get());
    bag->SetRect("rect2", rects[1]);
    DrawWithPainter(surface, this, &rects[0], context != nullptr ? &context->state : nullptr, nullptr,
                    bag.Get());
    return true;
}
