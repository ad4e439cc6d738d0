#pragma once

#include <cstdint>
#include <functional>

#include "GP/ForwardGP.h"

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
