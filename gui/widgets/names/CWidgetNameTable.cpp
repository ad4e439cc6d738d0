#include "gui/widgets/names/CWidgetNameTable.h"

#include <memory>

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

// note [name tables]
// Two arrays of widgets, sorted by id and by name, searched by halving. A table keeps the
// first registration of a key: a second widget with the same id, or the same name compared
// without case, is not registered. A removal takes out only the entry that holds that very
// widget, found among the entries with its key, so that removing or renaming one widget
// never takes another with the same key out of the table. A widget is therefore withdrawn
// before its id or name changes (SetId and SetName do it; SetIdRaw and SetNameRaw leave
// the tables to their caller).
//
// Attaching a subtree (AddSubtree) first moves in what the subtree's top parked while it
// had no window, as far as those widgets still lie inside the subtree (a widget that left
// it meanwhile must not hold an id here), and drops the parked table. Then every widget of
// the subtree that is not yet in the table is registered, whatever its bit 28 says, which
// is left clear: a subtree that leaves a window and is attached again gets its ids and its
// names back, and a clone (which copies bit 28 from its source) is registered once placed.

namespace {

uint8_t Lower(char c)
{
    const auto byte = static_cast<uint8_t>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<uint8_t>(byte + ('a' - 'A')) : byte;
}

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
        const uint8_t x = Lower(*a);
        const uint8_t y = Lower(*b);
        if (x != y || x == 0)
            return (x > y) - (x < y);
    }
}

int CWidgetNameTable::CompareIds(const Entry* key, const Entry* element)
{
    return (key->id > element->id) - (key->id < element->id);
}

int CWidgetNameTable::CompareNames(const Entry* key, const Entry* element)
{
    return CompareWidgetNames(key->widget->GetName(), element->widget->GetName());
}

int CWidgetNameTable::CompareKey(uint8_t mode, const Key& key, const Entry& element)
{
    if (mode == kNamesIds)
        return (key.id > element.id) - (key.id < element.id);
    return CompareWidgetNames(key.name, element.widget->GetName());
}

// note [name-table search]
// The searches run here rather than through the array's compare function, so that the
// comparison is inlined, and without a branch on its outcome: the half that holds the key
// is taken by a conditional move, since on keys that come in no order a branch would
// mispredict at every other step. The range [base, base + length) always holds the lower
// bound; it halves until one entry is left, which is compared once more.
int32_t CWidgetNameTable::LowerBound(uint8_t mode, const Key& key) const
{
    const CLQBinaryArrayT<Entry>& array = ArrayOf(mode);
    int32_t length = array.GetCount();
    if (length == 0)
        return 0;
    int32_t base = 0;
    while (length > 1) {
        const int32_t half = length / 2;
        base = CompareKey(mode, key, array.GetAt(base + half - 1)) > 0 ? base + half : base;
        length -= half;
    }
    return CompareKey(mode, key, array.GetAt(base)) > 0 ? base + 1 : base;
}

IGPWidgetImpl* CWidgetNameTable::Search(uint8_t mode, const Key& key) const
{
    const CLQBinaryArrayT<Entry>& array = ArrayOf(mode);
    const int32_t index = LowerBound(mode, key);
    if (index >= array.GetCount() || CompareKey(mode, key, array.GetAt(index)) != 0)
        return nullptr;
    return array.GetAt(index).widget;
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
    return id != 0 ? Search(kNamesIds, Key{id, nullptr}) : nullptr;
}

IGPWidgetImpl* CWidgetNameTable::FindByName(const char* name) const
{
    return !IsEmptyName(name) ? Search(kNamesNames, Key{0, name}) : nullptr;
}

bool CWidgetNameTable::Add(uint8_t mode, IGPWidgetImpl* widget)
{
    if (widget == nullptr || (mode == kNamesIds ? widget->GetId() == 0 : !widget->HasName()))
        return false;
    const Key key{widget->GetId(), widget->GetName()};
    CLQBinaryArrayT<Entry>& array = ArrayOf(mode);
    const int32_t index = LowerBound(mode, key);
    if (index < array.GetCount() && CompareKey(mode, key, array.GetAt(index)) == 0)
        return false;
    return array.InsertAt(index, Entry{widget, key.id}) >= 0;
}

bool CWidgetNameTable::Remove(uint8_t mode, IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return false;
    const Key key{widget->GetId(), widget->GetName()};
    CLQBinaryArrayT<Entry>& array = ArrayOf(mode);
    for (int32_t index = LowerBound(mode, key); index < array.GetCount(); ++index) {
        const Entry entry = array.GetAt(index);
        if (CompareKey(mode, key, entry) != 0)
            break;
        if (entry.widget == widget)
            return array.RemoveAt(index);
    }
    return false;
}

void CWidgetNameTable::AddSubtree(IGPWidgetImpl* widget, uint8_t mode)
{
    if (widget == nullptr)
        return;
    if (mode == kNamesBoth) {
        AddSubtree(widget, kNamesIds);
        AddSubtree(widget, kNamesNames);
        return;
    }
    TakeParkedTable(widget, mode);
    widget->RegisterNames(this, mode, false);
}

void CWidgetNameTable::TakeParkedTable(IGPWidgetImpl* widget, uint8_t mode)
{
    CWidgetTemps* temps = GetWidgetRegistry()->GetTemps();
    CWidgetTempNameSpaces* spaces = temps != nullptr ? temps->PeekNameSpaces() : nullptr;
    if (spaces == nullptr || spaces->TableOf(widget, mode, false) == this)
        return;
    std::unique_ptr<CWidgetNameTable> parked = spaces->TakeTable(widget, mode);
    if (parked == nullptr)
        return;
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
    return ArrayOf(mode).GetCount();
}

IGPWidgetImpl* CWidgetNameTable::GetAt(uint8_t mode, int32_t index) const
{
    return ArrayOf(mode).GetAt(index).widget;
}
