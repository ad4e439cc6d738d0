#include "common/tables/CLQHashIndex.h"

#include <cstdlib>
#include <utility>

// note [hash index]
// Linear probing over a power-of-two table, at most half full while small and four
// fifths full when large. The home slot of a hash is its Fibonacci product's top bits,
// which spreads hashes that differ only in low bits.
// Erase shifts back the items after the freed slot whose home does not lie between the
// freed slot and their own, so no slot is ever a tombstone and a probe ends at the first
// free slot.

namespace {

// Small enough for the many bags that hold a handful of names.
constexpr uint32_t kMinCapacity = 8;
constexpr uint32_t kMaxCapacity = 1u << 28;

// Small tables stay at most half full, for the shortest probes; from 1024 slots on four
// fifths, for the cache, which a table of many items outgrows sooner than its probes do.
bool IsOverLoaded(uint32_t count, uint32_t capacity)
{
    if (capacity < 1024)
        return static_cast<uint64_t>(count) * 2 > capacity;
    return static_cast<uint64_t>(count) * 5 > static_cast<uint64_t>(capacity) * 4;
}

} // namespace

CLQHashIndex::~CLQHashIndex()
{
    std::free(m_slots);
}

void CLQHashIndex::Place(uint32_t hash, void* item)
{
    const uint32_t mask = m_capacity - 1;
    uint32_t at = Home(hash);
    while (m_slots[at].item != nullptr)
        at = (at + 1) & mask;
    m_slots[at] = {hash, item};
    ++m_count;
}

// Small tables grow fourfold: fewer rehashes and allocations for the many small users.
uint32_t CLQHashIndex::NextCapacity() const
{
    if (m_capacity == 0)
        return kMinCapacity;
    return m_capacity < 1024 ? m_capacity * 4 : m_capacity * 2;
}

bool CLQHashIndex::Grow(uint32_t capacity)
{
    if (capacity > kMaxCapacity)
        return false;
    auto* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
    if (slots == nullptr)
        return false;
    Slot* old = std::exchange(m_slots, slots);
    const uint32_t oldCapacity = std::exchange(m_capacity, capacity);
    m_shift = 32;
    for (uint32_t size = capacity; size > 1; size >>= 1)
        --m_shift;
    m_count = 0;
    for (uint32_t i = 0; i < oldCapacity; ++i) {
        if (old[i].item != nullptr)
            Place(old[i].hash, old[i].item);
    }
    std::free(old);
    return true;
}

bool CLQHashIndex::Reserve(uint32_t count)
{
    uint32_t capacity = m_capacity == 0 ? kMinCapacity : m_capacity;
    while (IsOverLoaded(count, capacity) && capacity <= kMaxCapacity)
        capacity *= 2;
    return capacity == m_capacity || Grow(capacity);
}

bool CLQHashIndex::Insert(uint32_t hash, void* item)
{
    if (item == nullptr)
        return true;
    if (IsOverLoaded(m_count + 1, m_capacity) && !Grow(NextCapacity())) {
        Clear();
        return false;
    }
    Place(hash, item);
    return true;
}

void CLQHashIndex::Erase(uint32_t hash, const void* item)
{
    if (m_slots == nullptr)
        return;
    const uint32_t mask = m_capacity - 1;
    uint32_t freed = Home(hash);
    while (m_slots[freed].item != item) {
        if (m_slots[freed].item == nullptr)
            return;
        freed = (freed + 1) & mask;
    }
    for (uint32_t next = (freed + 1) & mask; m_slots[next].item != nullptr; next = (next + 1) & mask) {
        const uint32_t home = Home(m_slots[next].hash);
        // The item stays when its home lies cyclically in (freed, next].
        const bool stays = freed <= next ? (freed < home && home <= next) : (freed < home || home <= next);
        if (stays)
            continue;
        m_slots[freed] = m_slots[next];
        freed = next;
    }
    m_slots[freed] = {0, nullptr};
    --m_count;
}

void* CLQHashIndex::Find(uint32_t hash, Match match, const void* context) const
{
    return FindIf(hash, [match, context](const void* item) { return match(item, context); });
}

void CLQHashIndex::Clear()
{
    std::free(m_slots);
    m_slots = nullptr;
    m_capacity = 0;
    m_shift = 32;
    m_count = 0;
}
