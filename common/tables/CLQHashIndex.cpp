#include "common/tables/CLQHashIndex.h"

#include <cstdlib>
#include <utility>

// note [hash index]
// Linear probing over a power-of-two table, at most half full. The home slot of a hash is
// its Fibonacci product's top bits, which spreads hashes that differ only in low bits.
// Erase shifts back the items after the freed slot whose home does not lie between the
// freed slot and their own, so no slot is ever a tombstone and a probe ends at the first
// free slot.

namespace {

constexpr uint32_t kMinCapacity = 64;
constexpr uint32_t kMaxCapacity = 1u << 28;

} // namespace

CLQHashIndex::~CLQHashIndex()
{
    std::free(m_slots);
}

uint32_t CLQHashIndex::Home(uint32_t hash) const
{
    return m_shift >= 32 ? 0 : (hash * 0x9E3779B1u) >> m_shift;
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

bool CLQHashIndex::Grow()
{
    const uint32_t capacity = m_capacity == 0 ? kMinCapacity : m_capacity * 2;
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

bool CLQHashIndex::Insert(uint32_t hash, void* item)
{
    if (item == nullptr)
        return true;
    if ((m_count + 1) * 2 > m_capacity && !Grow()) {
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
    if (m_slots == nullptr)
        return nullptr;
    const uint32_t mask = m_capacity - 1;
    for (uint32_t at = Home(hash); m_slots[at].item != nullptr; at = (at + 1) & mask) {
        if (m_slots[at].hash == hash && match(m_slots[at].item, context))
            return m_slots[at].item;
    }
    return nullptr;
}

void CLQHashIndex::Clear()
{
    std::free(m_slots);
    m_slots = nullptr;
    m_capacity = 0;
    m_shift = 32;
    m_count = 0;
}
