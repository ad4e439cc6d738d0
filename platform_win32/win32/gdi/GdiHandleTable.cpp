/*
 * Keeps the GDI objects of a replay in an array sorted by index, so that lookups can halve it. Add
 * takes ownership, Find lends a handle, and Remove and Clear delete through the ledger.
 */
#include "platform_win32/win32/gdi/GdiHandleTable.h"

#include <initializer_list>

#include "platform_win32/win32/gdi/GdiObjectLedger.h"

namespace {

// A stock object of the handle's kind, to stand in for it in a device context.
HGDIOBJ StockStandIn(HGDIOBJ handle)
{
    switch (::GetObjectType(handle)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return ::GetStockObject(BLACK_PEN);
    case OBJ_BRUSH:
        return ::GetStockObject(WHITE_BRUSH);
    case OBJ_FONT:
        return ::GetStockObject(SYSTEM_FONT);
    default:
        return nullptr;
    }
}

// Whether the handle is the device context's current object of its kind.
bool IsSelected(HDC dc, HGDIOBJ handle)
{
    for (UINT kind : {OBJ_PEN, OBJ_BRUSH, OBJ_FONT}) {
        if (::GetCurrentObject(dc, kind) == handle)
            return true;
    }
    return false;
}

} // namespace

GdiHandleTable::GdiHandleTable() = default;

int GdiHandleTable::CompareEntries(const Entry* key, const Entry* element)
{
    // Comparing instead of subtracting avoids overflow for indexes far apart; the result is -1, 0
    // or 1.
    return (key->index > element->index) - (key->index < element->index);
}

bool GdiHandleTable::Add(int32_t index, HGDIOBJ handle)
{
    if (handle == nullptr)
        return false;
    Entry entry{index, handle};
    // The search comes first so that a duplicate never reaches the insertion. On either failure
    // the handle is already deleted and the caller must not use it.
    if (m_entries.FindSorted(&entry, nullptr) || m_entries.InsertSorted(&entry) < 0) {
        DeleteGdiObject(handle);
        return false;
    }
    return true;
}

HGDIOBJ GdiHandleTable::Find(int32_t index) const
{
    Entry key{index, nullptr};
    int32_t position = 0;
    return m_entries.FindSorted(&key, &position) ? m_entries.GetAt(position).handle : nullptr;
}

bool GdiHandleTable::Remove(int32_t index, HDC dc)
{
    HGDIOBJ handle = Find(index);
    if (handle == nullptr)
        return false;
    Entry key{index, nullptr};
    m_entries.RemoveSorted(&key);
    if (dc != nullptr && IsSelected(dc, handle))
        ::SelectObject(dc, StockStandIn(handle));
    DeleteGdiObject(handle);
    return true;
}

void GdiHandleTable::Clear()
{
    for (int32_t i = 0; i < m_entries.GetCount(); ++i)
        DeleteGdiObject(m_entries.GetAt(i).handle);
    m_entries.RemoveAll();
}
