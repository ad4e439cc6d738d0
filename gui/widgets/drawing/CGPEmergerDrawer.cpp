#include "gui/widgets/drawing/CGPEmergerDrawer.h"

#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

void CGPEmergerDrawer::Add(IGPWidgetImpl* object, IGPWidgetSeatBase* seat, const CGPRect* rect)
{
    if (object == nullptr || seat == nullptr || rect == nullptr)
        return;
    // The same object is equal whatever IsEqual answers: the base answers false.
    for (Entry& entry : m_entries) {
        if (entry.seat.Get() == seat && (entry.object.Get() == object || entry.object->IsEqual(object))) {
            entry.rect = *rect;
            return;
        }
    }
    m_entries.insert(m_entries.begin(), Entry{*rect, object, seat});
}

void CGPEmergerDrawer::Clear()
{
    std::vector<Entry> entries;
    entries.swap(m_entries); // released after the drawer is empty
}

void CGPEmergerDrawer::DrawAll(IGPSurface* surface, WidgetDrawContext* context)
{
    const std::vector<Entry> entries = m_entries;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        entry->seat->Draw(surface, &entry->rect, context, false);
}

// The seat's own hit test places the point; an emerging seat reads its place from its
// emerger rather than from the event's recorders.
IGPWidgetImpl* CGPEmergerDrawer::HitTest(const CGPPoint* point, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return nullptr;
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries) {
        IGPWidgetImpl* const target = event->targetWidget;
        IGPSurface* const surface = event->surface;
        event->targetWidget = entry.object.Get();
        if (IGPSurface* own = entry.object->GetSurface())
            event->surface = own;
        if (entry.seat->HitTest(point, event, nullptr)) {
            if (IGPWidgetImpl* widget = entry.seat->GetWidgetInPlace())
                return widget;
        }
        event->targetWidget = target;
        event->surface = surface;
    }
    return nullptr;
}
