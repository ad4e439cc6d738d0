#pragma once

#include <windows.h>

#include <cstdint>

#include "common/containers/CLQBinaryArrayT.h"

// The GDI objects that the records of one vector-picture replay create, kept by object
// index (sorted, found by halving). The table owns its handles, made through the GDI
// ledger; whatever it still holds is deleted when it goes. Used on one thread.
class GdiHandleTable
{
public:
    GdiHandleTable();
    ~GdiHandleTable() { Clear(); }
    GdiHandleTable(const GdiHandleTable&) = delete;
    GdiHandleTable& operator=(const GdiHandleTable&) = delete;

    // Takes the handle (null does nothing). An index already present keeps its object and
    // the new one is deleted; so is the handle when the table cannot grow. True when kept.
    bool Add(int32_t index, HGDIOBJ handle);
    // The handle of the index, borrowed; null when the index is missing.
    HGDIOBJ Find(int32_t index) const;
    // Removes the entry and deletes its handle, selecting a stock object of its kind into
    // the device context first when it is selected there. False when the index is missing.
    bool Remove(int32_t index, HDC dc);
    int32_t GetCount() const { return m_entries.GetCount(); }
    // Deletes every handle; none may still be selected anywhere.
    void Clear();

private:
    struct Entry
    {
        int32_t index;
        HGDIOBJ handle; // owned
    };
    static int CompareEntries(const Entry* key, const Entry* element);

    // Makes RemoveSorted and the element count reachable.
    class Entries : public CLQBinaryArrayT<Entry>
    {
    public:
        Entries() : CLQBinaryArrayT<Entry>(&CompareEntries) {}
        void RemoveAll() { m_count = 0; }
    };

    Entries m_entries;
};
