#pragma once

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetTree.h"

// A popup's settings hold without a reference any widget that contains the widget the popup
// belongs to (its owner): that widget holds the owner, which holds the popup, and a counted
// reference would keep all three. Both walks go up from the owner and compare pointers only,
// so a widget taken out of the owner's parents (and maybe gone) is never touched.

// True when widget must be held without a reference.
inline bool ContainsOwner(IGPWidgetImpl* owner, IGPWidgetImpl* widget)
{
    return owner != nullptr && IsAncestorWidget(owner, widget);
}

// The weakly held widget while it still contains the owner, else the owner.
inline IGPWidgetImpl* WeakWidgetOrOwner(IGPWidgetImpl* owner, IGPWidgetImpl* weak)
{
    return IsAncestorWidget(owner, weak) ? weak : owner;
}
