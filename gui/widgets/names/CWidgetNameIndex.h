#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"

// What a name index keys its widgets by.
enum class NameKey : uint8_t
{
    Id,
    Name,
};

// One mode of a name table: the registered widgets under their ids or their names
// (compared without regard to ASCII case), one widget per key, found through a hash
// index and walked in key order. See note [name index] in CWidgetNameIndex.cpp. Widgets are
// not counted.
class CWidgetNameIndex
{
public:
    explicit CWidgetNameIndex(NameKey key) : m_key(key) {}

    CWidgetNameIndex(const CWidgetNameIndex&) = delete;
    CWidgetNameIndex& operator=(const CWidgetNameIndex&) = delete;

    // The widget registered under the key (the id or the name, as the index keys); null when
    // there is none.
    IGPWidgetImpl* Find(uint32_t id, const char* name) const;
    // Registers the widget under the key; false when the key is taken or memory runs out.
    bool Add(IGPWidgetImpl* widget, uint32_t id, const char* name);
    // Withdraws the key's entry when it holds this very widget; false otherwise.
    bool Remove(IGPWidgetImpl* widget, uint32_t id, const char* name);

    int32_t GetCount() const { return m_count; }
    // The widget at the index in key order; the entries are sorted on the first walk after
    // a change.
    IGPWidgetImpl* GetSortedAt(int32_t index);

private:
    struct Entry
    {
        IGPWidgetImpl* widget;
        uint32_t id;   // the id when the widget was added (keyed by id)
        uint32_t hash; // of the key
    };

    uint32_t HashOf(uint32_t id, const char* name) const;
    bool Matches(const Entry& entry, uint32_t hash, uint32_t id, const char* name) const;
    // The slot holding the key's entry, -1 when it has none.
    int32_t FindSlot(uint32_t hash, uint32_t id, const char* name) const;
    // The empty slot where the hash's probe ends.
    uint32_t FreeSlot(uint32_t hash) const;
    void EmptySlot(uint32_t slot);
    bool GrowEntries();
    bool GrowSlots();
    // Sets every slot again from the entries.
    void Reindex();
    void Sort();

    NameKey m_key;
    std::unique_ptr<Entry[]> m_entries; // [0, m_count) in use, in no order unless m_sorted
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    std::unique_ptr<int32_t[]> m_slots; // entry position + 1; 0 for an empty slot
    uint32_t m_slotMask = 0;            // slot count - 1 (a power of two), 0 before any
    bool m_sorted = true;
};
