/*
 * Moves a slot's watch from its old widget to a new one, ending the old watch first.
 */
#include "gui/layouts/focus/WatchedWidgetSlot.h"

#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetWeakSlots.h"

void SetWatchedWidget(IGPWidgetImpl** slot, IGPWidgetImpl* widget)
{
    // The same widget again keeps its existing watch.
    if (slot == nullptr || *slot == widget)
        return;
    CWidgetRegistry* registry = GetWidgetRegistry();
    if (*slot != nullptr) {
        if (CWidgetWeakSlots* slots = registry != nullptr ? registry->GetWeakSlots(false) : nullptr)
            slots->Unwatch(*slot, slot);
        *slot = nullptr;
    }
    CWidgetWeakSlots* slots =
        widget != nullptr && registry != nullptr ? registry->GetWeakSlots(true) : nullptr;
    // The slot is null by now, so a failed Watch leaves it empty.
    if (slots != nullptr && slots->Watch(widget, slot))
        *slot = widget;
}
