#include "gui/widgets/names/CWidgetNameIndex.h"

#include <algorithm>
#include <new>

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/names/CWidgetNameTable.h"

// note [name index]
// A window's table registers every named widget as it is placed and withdraws it as it
// goes, and finds names for every scripted access: a sorted array would shift half its
// entries on each add and removal and compare a dozen names on each find. The entries stand
// in an array in no order (a removal moves the last entry into the gap), and an open-address
// index of slots, at most half full, holds each entry's position at the slot its key's hash
// names or the next free one after it (linear probing); a removal shifts back the entries
// whose probe passed the emptied slot, so no slot is ever a tombstone. Each entry keeps its
// key's hash, so a probe reads a widget's name only when the hashes agree. The key order
// that a walk by index shows is made on demand: the first walk after a change sorts the
// entries and sets the slots again.

namespace {

constexpr uint32_t kFirstSlots = 16;

// FNV-1a over the name's bytes without case, then mixed so that the low bits, which pick
// the slot, depend on every byte. A missing name hashes as an empty one.
uint32_t HashFoldedName(const char* name)
{
    uint32_t hash = 2166136261u;
    for (; name != nullptr && *name != '\0'; ++name)
        hash = (hash ^ FoldWidgetNameByte(*name)) * 16777619u;
    return hash ^ (hash >> 15);
}

uint32_t HashId(uint32_t id)
{
    id *= 0x9E3779B1u;
    return id ^ (id >> 16);
}

} // namespace

uint32_t CWidgetNameIndex::HashOf(uint32_t id, const char* name) const
{
    return m_key == NameKey::Id ? HashId(id) : HashFoldedName(name);
}

bool CWidgetNameIndex::Matches(const Entry& entry, uint32_t hash, uint32_t id, const char* name) const
{
    if (entry.hash != hash)
        return false;
    return m_key == NameKey::Id ? entry.id == id : CompareWidgetNames(name, entry.widget->GetName()) == 0;
}

int32_t CWidgetNameIndex::FindSlot(uint32_t hash, uint32_t id, const char* name) const
{
    if (m_count == 0)
        return -1;
    for (uint32_t slot = hash & m_slotMask;; slot = (slot + 1) & m_slotMask) {
        const int32_t position = m_slots[slot] - 1;
        if (position < 0)
            return -1;
        if (Matches(m_entries[position], hash, id, name))
            return static_cast<int32_t>(slot);
    }
}

uint32_t CWidgetNameIndex::FreeSlot(uint32_t hash) const
{
    uint32_t slot = hash & m_slotMask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & m_slotMask;
    return slot;
}

IGPWidgetImpl* CWidgetNameIndex::Find(uint32_t id, const char* name) const
{
    const int32_t slot = FindSlot(HashOf(id, name), id, name);
    return slot >= 0 ? m_entries[m_slots[slot] - 1].widget : nullptr;
}

bool CWidgetNameIndex::Add(IGPWidgetImpl* widget, uint32_t id, const char* name)
{
    const uint32_t hash = HashOf(id, name);
    if (FindSlot(hash, id, name) >= 0)
        return false;
    if (m_count == m_capacity && !GrowEntries())
        return false;
    if (static_cast<uint32_t>(m_count + 1) * 2 > m_slotMask + 1 && !GrowSlots())
        return false;
    m_entries[m_count] = Entry{widget, id, hash};
    m_slots[FreeSlot(hash)] = ++m_count;
    m_sorted = false;
    return true;
}

bool CWidgetNameIndex::Remove(IGPWidgetImpl* widget, uint32_t id, const char* name)
{
    const int32_t slot = FindSlot(HashOf(id, name), id, name);
    if (slot < 0)
        return false;
    const int32_t position = m_slots[slot] - 1;
    if (m_entries[position].widget != widget)
        return false;
    EmptySlot(static_cast<uint32_t>(slot));
    const int32_t last = --m_count;
    if (position != last) {
        // The last entry fills the gap; its slot follows it.
        const Entry moved = m_entries[last];
        uint32_t at = moved.hash & m_slotMask;
        while (m_slots[at] != last + 1)
            at = (at + 1) & m_slotMask;
        m_slots[at] = position + 1;
        m_entries[position] = moved;
        m_sorted = false;
    }
    return true;
}

// Linear probing's removal: each later entry of the run moves back into the hole when its
// home slot does not lie between the hole and where it stands.
void CWidgetNameIndex::EmptySlot(uint32_t slot)
{
    uint32_t hole = slot;
    for (uint32_t next = (hole + 1) & m_slotMask; m_slots[next] != 0; next = (next + 1) & m_slotMask) {
        const uint32_t home = m_entries[m_slots[next] - 1].hash & m_slotMask;
        const bool homeInGap = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeInGap)
            continue;
        m_slots[hole] = m_slots[next];
        hole = next;
    }
    m_slots[hole] = 0;
}

bool CWidgetNameIndex::GrowEntries()
{
    const int32_t capacity = std::max(16, m_capacity * 2);
    std::unique_ptr<Entry[]> grown(new (std::nothrow) Entry[capacity]);
    if (grown == nullptr)
        return false;
    std::copy_n(m_entries.get(), m_count, grown.get());
    m_entries = std::move(grown);
    m_capacity = capacity;
    return true;
}

bool CWidgetNameIndex::GrowSlots()
{
    const uint32_t slots = std::max(kFirstSlots, (m_slotMask + 1) * 2);
    std::unique_ptr<int32_t[]> grown(new (std::nothrow) int32_t[slots]);
    if (grown == nullptr)
        return false;
    m_slots = std::move(grown);
    m_slotMask = slots - 1;
    Reindex();
    return true;
}

void CWidgetNameIndex::Reindex()
{
    std::fill_n(m_slots.get(), m_slotMask + 1, 0);
    for (int32_t position = 0; position < m_count; ++position)
        m_slots[FreeSlot(m_entries[position].hash)] = position + 1;
}

void CWidgetNameIndex::Sort()
{
    if (m_key == NameKey::Id) {
        std::sort(m_entries.get(), m_entries.get() + m_count,
                  [](const Entry& a, const Entry& b) { return a.id < b.id; });
    } else {
        std::sort(m_entries.get(), m_entries.get() + m_count, [](const Entry& a, const Entry& b) {
            return CompareWidgetNames(a.widget->GetName(), b.widget->GetName()) < 0;
        });
    }
    Reindex();
    m_sorted = true;
}

IGPWidgetImpl* CWidgetNameIndex::GetSortedAt(int32_t index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    if (!m_sorted)
        Sort();
    return m_entries[index].widget;
}
