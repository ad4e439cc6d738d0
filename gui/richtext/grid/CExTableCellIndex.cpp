/*
 * Finds cells by hashing row and column to a bucket and probing onward, wrapping at the end. Add
 * grows the table before it places a cell, so a bucket with a free slot is left to end each probe.
 */
#include "gui/richtext/grid/CExTableCellIndex.h"

#include <new>
#include <utility>

uint64_t CExTableCellIndex::KeyOf(int32_t row, int32_t column)
{
    // Going through uint32_t keeps a negative column from spreading its sign over the row half.
    // Row 1, column 2 gives 0x0000000100000002.
    return uint64_t{static_cast<uint32_t>(row)} << 32 | static_cast<uint32_t>(column);
}

uint32_t CExTableCellIndex::HashOf(uint64_t key)
{
    // Rows and columns are small and dense: multiplied apart and folded, so that the
    // neighbours of a place land in different buckets.
    uint32_t hash = static_cast<uint32_t>(key >> 32) * 0x9E3779B1U ^ static_cast<uint32_t>(key) * 0x85EBCA77U;
    // The mask takes the low bits, so the high ones are folded into them.
    hash ^= hash >> 15;
    hash *= 0x2C1B3C6DU;
    return hash ^ (hash >> 12);
}

CExTableCell* CExTableCellIndex::Find(int32_t row, int32_t column) const
{
    if (m_buckets == nullptr)
        return nullptr;
    const uint64_t key = KeyOf(row, column);
    for (uint32_t at = HashOf(key) & m_mask;; at = (at + 1) & m_mask) {
        const Slot* slots = m_buckets[at].slots;
        CExTableCell* found = nullptr;
        for (int i = 0; i < kBucketSlots; ++i)
            found = slots[i].key == key ? slots[i].cell : found;
        // Slots fill in order: a bucket whose last slot is free ends the probe.
        if (found != nullptr || slots[kBucketSlots - 1].cell == nullptr)
            return found;
    }
}

void CExTableCellIndex::Place(uint64_t key, CExTableCell* cell)
{
    // Taking the first free slot keeps each bucket filled in order, which Find relies on to stop.
    // Duplicates are not looked for.
    for (uint32_t at = HashOf(key) & m_mask;; at = (at + 1) & m_mask) {
        for (Slot& slot : m_buckets[at].slots) {
            if (slot.cell == nullptr) {
                slot.key = key;
                slot.cell = cell;
                ++m_count;
                return;
            }
        }
    }
}

bool CExTableCellIndex::Grow(uint32_t buckets)
{
    std::unique_ptr<Bucket[]> grown(new (std::nothrow) Bucket[buckets]);
    if (grown == nullptr)
        return false;
    std::unique_ptr<Bucket[]> old = std::move(m_buckets);
    // Read before m_mask changes; the count restarts because Place counts every cell again.
    const uint32_t oldBuckets = old != nullptr ? m_mask + 1 : 0;
    m_buckets = std::move(grown);
    m_mask = buckets - 1;
    m_count = 0;
    for (uint32_t at = 0; at < oldBuckets; ++at) {
        for (const Slot& slot : old[at].slots) {
            if (slot.cell != nullptr)
                Place(slot.key, slot.cell);
        }
    }
    return true;
}

bool CExTableCellIndex::Add(int32_t row, int32_t column, CExTableCell* cell)
{
    const uint32_t buckets = m_buckets != nullptr ? m_mask + 1 : 0;
    // The first 16 buckets have 64 slots: cell 32 still fits, cell 33 doubles them to 32 buckets.
    if (uint64_t{m_count + 1} * 2 > uint64_t{buckets} * kBucketSlots) {
        if (buckets >= kMaxBuckets || !Grow(buckets == 0 ? kFirstBuckets : buckets * 2)) {
            // An index lacking one cell would answer null for a cell that exists, so none is kept.
            Clear();
            return false;
        }
    }
    Place(KeyOf(row, column), cell);
    return true;
}

void CExTableCellIndex::Clear()
{
    m_buckets.reset();
    m_mask = 0;
    m_count = 0;
}
