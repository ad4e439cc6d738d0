#include "gui/widgets/names/WidgetNameScope.h"

#include <string>

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/names/CWidgetNameTable.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

// note [registration]
// Each window and each name-space widget keeps an id table and a name table; a widget's
// GetNameSpace finds the one above it. A widget registers (or withdraws) its id or name
// there. In a tree without a window no table answers; the tree's top widget then keeps
// a parked table in the registry's temporaries (made when adding), which moves into the
// window's table when the tree joins a window. A widget without a parent uses its own
// parked table. A removal goes to the same table as the registration did, so that a
// widget that changes its id or name while its tree has no window leaves no stale entry
// behind, whose key would no longer match the widget.
//
// note [lookup]
// The path is split at its first separator that is not its first character: the part
// before it is the first segment, the rest is handed on. With an id, the id table above
// the scope widget is asked; with a first segment the segment, read as a decimal id,
// names a name-space widget (kind 7) inside the scope, whose own child search answers for
// the id and the rest; without a segment the id itself is looked up. A name works the same
// with the name table, the segment being looked up by name. Every widget found must lie
// inside the scope widget; a plain id or name whose registered widget lies outside (the
// table keeps the first widget of each) is searched for in the scope's subtree. When
// neither applies, or no table answers, the scope widget's own child search answers.

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

CWidgetTempNameSpaces* NameSpaces(bool create)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetTemps* temps = registry != nullptr ? registry->GetTemps() : nullptr;
    if (temps == nullptr)
        return nullptr;
    return create ? temps->GetNameSpaces() : temps->PeekNameSpaces();
}

CWidgetNameTable* ParkedTable(IGPWidget2* key, uint8_t mode, bool create)
{
    CWidgetTempNameSpaces* spaces = NameSpaces(create);
    return spaces != nullptr ? spaces->TableOf(key, mode, create) : nullptr;
}

CWidgetNameTable* TableForRegistration(IGPWidgetImpl* widget, uint8_t mode, bool remove)
{
    IGPWidget2* parent = widget->GetParent();
    if (parent == nullptr)
        return ParkedTable(widget, mode, !remove);
    if (CWidgetNameTable* table = parent->GetNameSpace(mode))
        return table;
    return ParkedTable(TopWidgetOf(parent), mode, !remove);
}

IGPWidgetImpl* InsideScope(IGPWidgetImpl* found, IGPWidgetImpl* scope)
{
    return found != nullptr && IsAncestorWidget(found, scope) ? found : nullptr;
}

IGPWidgetImpl* FindThroughTable(IGPWidgetImpl* scope, CWidgetNameTable* table, uint32_t id, const char* name,
                                const WidgetPathSplit& path)
{
    if (path.head.empty()) {
        IGPWidgetImpl* registered = id != 0 ? table->FindById(id) : table->FindByName(name);
        if (registered == nullptr || IsAncestorWidget(registered, scope))
            return registered;
        // The table keeps the first widget of each name or id only: the rows of a list, each
        // with a child of the same name, share one entry, and a later row would never find
        // its own. Its subtree is searched instead.
        return scope->FindChild(id, name, "", 0);
    }
    const std::string rest(path.tail);
    IGPWidgetImpl* space = InsideScope(id != 0 ? table->FindById(ParseWidgetId(path.head))
                                               : table->FindByName(std::string(path.head).c_str()),
                                       scope);
    if (space == nullptr || !space->IsTypeOf(kKindNameSpace))
        return nullptr;
    return space->FindChild(id, id != 0 ? nullptr : name, rest.c_str(), 0);
}

} // namespace

void RegisterInScope(IGPWidgetImpl* widget, uint8_t mode, bool remove)
{
    CWidgetNameTable* table = TableForRegistration(widget, mode, remove);
    if (table == nullptr)
        return;
    if (remove)
        table->Remove(mode, widget);
    else
        table->Add(mode, widget);
}

void WithdrawFromScope(IGPWidgetImpl* widget)
{
    CWidgetNameTable* ids = TableForRegistration(widget, kNamesIds, true);
    CWidgetNameTable* names = TableForRegistration(widget, kNamesNames, true);
    // One table for both modes (a window's, mostly) is left in one walk of the subtree.
    if (ids != nullptr && ids == names) {
        widget->RegisterNames(ids, kNamesBoth, true);
        return;
    }
    if (ids != nullptr)
        widget->RegisterNames(ids, kNamesIds, true);
    if (names != nullptr)
        widget->RegisterNames(names, kNamesNames, true);
}

IGPWidgetImpl* FindInScope(IGPWidgetImpl* scope, uint32_t id, const char* name, const char* path)
{
    id &= kWidgetIdMask;
    const WidgetPathSplit split = SplitWidgetPathFirst(path != nullptr ? path : "");
    const bool byName = id == 0 && name != nullptr && name[0] != '\0';
    if (id != 0 || byName) {
        if (CWidgetNameTable* table = scope->GetNameSpace(id != 0 ? kNamesIds : kNamesNames))
            return FindThroughTable(scope, table, id, name, split);
    }
    const std::string rest(split.tail);
    return scope->FindChild(id, name, rest.c_str(), 0);
}

IGPWidgetImpl* FindInScopeByPath(IGPWidgetImpl* scope, const char* text, bool numeric)
{
    const WidgetPathSplit split = SplitWidgetPathLast(text != nullptr ? text : "");
    const std::string path(split.head);
    const std::string last(split.tail);
    if (numeric)
        return FindInScope(scope, ParseWidgetId(last), nullptr, path.c_str());
    return FindInScope(scope, 0, split.found ? last.c_str() : nullptr, path.c_str());
}

IGPWidget2* FindAncestorInScope(IGPWidgetImpl* widget, uint32_t id, const char* name)
{
    const bool byName = id == 0 && name != nullptr && name[0] != '\0';
    if (id == 0 && !byName)
        return nullptr;
    for (IGPWidget2* ancestor = widget->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent()) {
        const bool match =
            byName ? CompareWidgetNames(ancestor->GetName(), name) == 0 : ancestor->GetId() == id;
        if (match)
            return ancestor->GetParent() != nullptr ? ancestor : nullptr;
    }
    return nullptr;
}

WidgetPathSplit SplitWidgetPathFirst(std::string_view path)
{
    for (size_t index = 1; index < path.size(); ++index) {
        if (IsSeparator(path[index]))
            return {path.substr(0, index), path.substr(index + 1), true};
    }
    return {path, {}, false};
}

WidgetPathSplit SplitWidgetPathLast(std::string_view text)
{
    for (size_t index = text.size(); index > 1; --index) {
        if (IsSeparator(text[index - 1]))
            return {text.substr(0, index - 1), text.substr(index), true};
    }
    return {text, {}, false};
}

uint32_t ParseWidgetId(std::string_view text)
{
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Larger numbers saturate; only the id bits count.
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > UINT32_MAX)
            value = UINT32_MAX;
    }
    return static_cast<uint32_t>(value) & kWidgetIdMask;
}
