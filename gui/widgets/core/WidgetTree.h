#pragma once

#include <cstdint>
#include <functional>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"

class IQXVObject;

// True when the candidate is the widget itself or one of its ancestors; false for nulls.
bool IsAncestorWidget(IGPWidget2* widget, IGPWidget2* candidate);
// The nearest widget that is an ancestor of both, or itself one of them; see note
// [common ancestor] in WidgetTree.cpp. b when a is null; a when b is null or a.
IGPWidget2* CommonAncestorWidget(IGPWidget2* a, IGPWidget2* b);
// The widget's topmost ancestor, the widget itself without a parent; null for null.
IGPWidget2* TopWidgetOf(IGPWidget2* widget);
// Calls visit with each child from the widget's child iterator until it answers true;
// answers that child, null when none did or there is no iterator.
IGPWidgetImpl* FindChildWhere(IGPWidgetImpl* widget, const std::function<bool(IGPWidgetImpl*)>& visit);
// The shared attach step of seats and single-child widgets: the widget in the slot, when
// there is one, is detached (it remembers its former owner) and released; the slot takes
// the new widget (null empties it) with a reference, and the new widget's owner becomes
// owner. The same widget again only makes sure of its owner.
void AttachChildWidget(RefPtr<IGPWidgetImpl>& slot, IGPWidgetImpl* widget, IQXVObject* owner);
// The widget that an owner stands for: a seat's owner widget, else the owner itself; null
// for null.
IGPWidget2* OwnerWidgetOf(IQXVObject* owner);
