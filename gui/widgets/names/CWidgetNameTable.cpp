#include "gui/widgets/names/CWidgetNameTable.h"

#include <memory>

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

// note [name tables]
// Two indexes of widgets, by id and by name (see note [name index] in CWidgetNameIndex.cpp),
// each walked in key order. A table keeps the first registration of a key: a second widget
// with the same id, or the same name compared without case, is not registered. A removal
// takes out only the entry that holds that very widget, found under its key, so that
// removing or renaming one widget never takes another with the same key out of the table.
// A widget is therefore withdrawn before its id or name changes (SetId and SetName do it;
// SetIdRaw and SetNameRaw leave the tables to their caller).
//
// Attaching a subtree (AddSubtree) first moves in what the subtree's top parked while it
// had no window, as far as those widgets still lie inside the subtree (a widget that left
// it meanwhile must not hold an id here), and drops the parked table. Then every widget of
// the subtree that is not yet in the table is registered, whatever its bit 28 says, which
// is left clear: a subtree that leaves a window and is attached again gets its ids and its
// names back, and a clone (which copies bit 28 from its source) is registered once placed.

namespace {

bool IsEmptyName(const char* name)
{
    return name == nullptr || name[0] == '\0';
}

} // namespace

int CompareWidgetNames(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    for (;; ++a, ++b) {
        const uint8_t x = FoldWidgetNameByte(*a);
        const uint8_t y = FoldWidgetNameByte(*b);
        if (x != y || x == 0)
            return (x > y) - (x < y);
    }
}

IGPWidgetImpl* CWidgetNameTable::Find(uint32_t id, const char* name, uint8_t mode) const
{
    if (mode != kNamesNames && (id & kWidgetIdMask) != 0) {
        if (IGPWidgetImpl* found = FindById(id))
            return found;
    }
    if (mode != kNamesIds && !IsEmptyName(name))
        return FindByName(name);
    return nullptr;
}

IGPWidgetImpl* CWidgetNameTable::FindById(uint32_t id) const
{
    id &= kWidgetIdMask;
    return id != 0 ? m_byId.Find(id, nullptr) : nullptr;
}

IGPWidgetImpl* CWidgetNameTable::FindByName(const char* name) const
{
    return !IsEmptyName(name) ? m_byName.Find(0, name) : nullptr;
}

bool CWidgetNameTable::Add(uint8_t mode, IGPWidgetImpl* widget)
{
    if (widget == nullptr || (mode == kNamesIds ? widget->GetId() == 0 : !widget->HasName()))
        return false;
    return IndexOf(mode).Add(widget, widget->GetId(), widget->GetName());
}

bool CWidgetNameTable::Remove(uint8_t mode, IGPWidgetImpl* widget)
{
    // No entry is ever made under id 0 or an empty name: a widget without the key has
    // nothing here to remove, which spares the probe on most widgets of a withdrawn subtree.
    if (widget == nullptr || (mode == kNamesIds ? widget->GetId() == 0 : !widget->HasName()))
        return false;
    return IndexOf(mode).Remove(widget, widget->GetId(), widget->GetName());
}

void CWidgetNameTable::AddSubtree(IGPWidgetImpl* widget, uint8_t mode)
{
    if (widget == nullptr)
        return;
    // Both modes move their parked tables in first and then share one walk: the two indexes
    // never consult each other, so this ends as mode 0 followed by mode 1 would.
    if (mode == kNamesBoth) {
        TakeParkedTable(widget, kNamesIds);
        TakeParkedTable(widget, kNamesNames);
    } else {
        TakeParkedTable(widget, mode);
    }
    widget->RegisterNames(this, mode, false);
}

void CWidgetNameTable::TakeParkedTable(IGPWidgetImpl* widget, uint8_t mode)
{
    CWidgetTemps* temps = GetWidgetRegistry()->GetTemps();
    CWidgetTempNameSpaces* spaces = temps != nullptr ? temps->PeekNameSpaces() : nullptr;
    CWidgetNameTable* found = spaces != nullptr ? spaces->TableOf(widget, mode, false) : nullptr;
    if (found == nullptr || found == this)
        return;
    std::unique_ptr<CWidgetNameTable> parked = spaces->TakeTable(widget, mode);
    for (int32_t index = 0; index < parked->GetCount(mode); ++index) {
        IGPWidgetImpl* member = parked->GetAt(mode, index);
        if (IsAncestorWidget(member, widget))
            Add(mode, member);
    }
}

void CWidgetNameTable::RemoveSubtree(IGPWidgetImpl* widget, uint8_t mode)
{
    if (widget != nullptr)
        widget->RegisterNames(this, mode, true);
}

int32_t CWidgetNameTable::GetCount(uint8_t mode) const
{
    return IndexOf(mode).GetCount();
}

IGPWidgetImpl* CWidgetNameTable::GetAt(uint8_t mode, int32_t index)
{
    return IndexOf(mode).GetSortedAt(index);
}
