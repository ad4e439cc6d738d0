#include "common/graphics/CGPRectListIndex.h"

#include <cstdlib>

#include "common/graphics/CGPRect.h"

// note [rectangle index]
// Open addressing with linear probing over a power-of-two table kept at most half full.
// Removal shifts the following entries of the probe run back (no tombstones), so a
// lookup stops at the first free slot.

namespace {

constexpr uint32_t kMinCapacity = 32;

uint32_t HashRect(const CGPRect& rect)
{
    uint32_t h = static_cast<uint32_t>(rect.left);
    h = (h * 0x85EBCA6Bu) ^ static_cast<uint32_t>(rect.top);
    h = (h * 0xC2B2AE35u) ^ static_cast<uint32_t>(rect.right);
    h = (h * 0x85EBCA6Bu) ^ static_cast<uint32_t>(rect.bottom);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h;
}

} // namespace

CGPRectListIndex::~CGPRectListIndex()
{
    Clear();
}

bool CGPRectListIndex::Reserve(int expected)
{
    Clear();
    uint32_t capacity = kMinCapacity;
    while (capacity < 0x40000000u && capacity / 2 < static_cast<uint32_t>(expected))
        capacity *= 2;
    return Rehash(capacity);
}

void CGPRectListIndex::Clear()
{
    std::free(m_slots);
    m_slots = nullptr;
    m_capacity = 0;
    m_used = 0;
}

bool CGPRectListIndex::Contains(const CGPRect& rect) const
{
    if (m_slots == nullptr)
        return false;
    uint32_t mask = m_capacity - 1;
    for (uint32_t slot = SlotOf(rect); m_slots[slot] != nullptr; slot = (slot + 1) & mask) {
        if (*m_slots[slot] == rect)
            return true;
    }
    return false;
}

void CGPRectListIndex::Insert(const CGPRect* rect)
{
    if (m_slots == nullptr)
        return;
    if ((m_used + 1) * 2 > m_capacity && !Rehash(m_capacity * 2)) {
        Clear();
        return;
    }
    uint32_t mask = m_capacity - 1;
    uint32_t slot = SlotOf(*rect);
    while (m_slots[slot] != nullptr)
        slot = (slot + 1) & mask;
    m_slots[slot] = rect;
    ++m_used;
}

// See note [rectangle index]: the hole left behind is filled by any later entry of the
// run whose home slot does not lie cyclically between the hole and that entry.
void CGPRectListIndex::Remove(const CGPRect* rect)
{
    if (m_slots == nullptr)
        return;
    uint32_t mask = m_capacity - 1;
    uint32_t hole = SlotOf(*rect);
    while (m_slots[hole] != rect) {
        if (m_slots[hole] == nullptr)
            return;
        hole = (hole + 1) & mask;
    }
    m_slots[hole] = nullptr;
    --m_used;
    for (uint32_t next = (hole + 1) & mask; m_slots[next] != nullptr; next = (next + 1) & mask) {
        uint32_t home = SlotOf(*m_slots[next]);
        bool stays = ((next - home) & mask) < ((next - hole) & mask);
        if (stays)
            continue;
        m_slots[hole] = m_slots[next];
        m_slots[next] = nullptr;
        hole = next;
    }
}

bool CGPRectListIndex::Rehash(uint32_t capacity)
{
    if (capacity == 0 || capacity > 0x40000000u)
        return false;
    auto* slots = static_cast<const CGPRect**>(std::calloc(capacity, sizeof(const CGPRect*)));
    if (slots == nullptr)
        return false;
    const CGPRect** old = m_slots;
    uint32_t oldCapacity = m_capacity;
    m_slots = slots;
    m_capacity = capacity;
    for (uint32_t i = 0; i < oldCapacity; ++i) {
        if (old[i] == nullptr)
            continue;
        uint32_t slot = SlotOf(*old[i]);
        while (m_slots[slot] != nullptr)
            slot = (slot + 1) & (capacity - 1);
        m_slots[slot] = old[i];
    }
    std::free(old);
    return true;
}

uint32_t CGPRectListIndex::SlotOf(const CGPRect& rect) const
{
    return HashRect(rect) & (m_capacity - 1);
}
