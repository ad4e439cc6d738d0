#pragma once

#include <cstdint>
#include <string_view>

#include "GP/ForwardGP.h"

// Registration of a widget's id (mode 0) or name (mode 1) in the name table above it, or
// its removal; see note [registration] in WidgetNameScope.cpp.
void RegisterInScope(IGPWidgetImpl* widget, uint8_t mode, bool remove);
// The widget and its subtree leave the id and the name tables above the widget.
void WithdrawFromScope(IGPWidgetImpl* widget);

// The widget of the id (when not 0) or else of the name, inside the scope widget, with an
// optional path of name-space widgets; see note [lookup] in WidgetNameScope.cpp.
IGPWidgetImpl* FindInScope(IGPWidgetImpl* scope, uint32_t id, const char* name, const char* path);
// Splits the text at its last separator: the part after it names the widget (a decimal id
// with numeric), the part before it is the path.
IGPWidgetImpl* FindInScopeByPath(IGPWidgetImpl* scope, const char* text, bool numeric);

// The first ancestor (from the parent up) with the id (when not 0) or else the name (without
// regard to case), answered only when it has a parent itself; null for id 0 and no name.
IGPWidget2* FindAncestorInScope(IGPWidgetImpl* widget, uint32_t id, const char* name);

// A path split at a separator ('/' or '\') that is not its first character.
struct WidgetPathSplit
{
    std::string_view head;
    std::string_view tail;
    bool found;
};
// At the first separator: head before it, tail after it; without one the whole text is the
// head and the tail is empty.
WidgetPathSplit SplitWidgetPathFirst(std::string_view path);
// At the last separator: head before it, tail after it; without one the whole text is the
// head and there is no tail.
WidgetPathSplit SplitWidgetPathLast(std::string_view text);
// The decimal number at the start of the text as an id (bits 0-26); 0 without digits.
uint32_t ParseWidgetId(std::string_view text);
