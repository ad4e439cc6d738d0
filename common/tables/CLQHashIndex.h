#pragma once

#include <cstdint>

// An open-addressing table from 32-bit hashes to items, for lookups that a long hash chain
// would make slow; see note [hash index]. It owns no item and does not decide equality:
// Find hands every item whose hash matches to the caller's test. When memory runs out the
// table empties itself and answers nothing until it is filled again; callers keep their own
// way of finding items and use the index only while IsInUse says so. The hashes should be
// well mixed already: the table spreads them once more, but cheaply.
class CLQHashIndex
{
public:
    // Whether an item is the one looked for; context is what the caller gave Find.
    using Match = bool (*)(const void* item, const void* context);

    CLQHashIndex() = default;
    ~CLQHashIndex();

    CLQHashIndex(const CLQHashIndex&) = delete;
    CLQHashIndex& operator=(const CLQHashIndex&) = delete;

    bool IsInUse() const { return m_slots != nullptr; }
    // Adds an item (not null), growing as needed. False when memory ran out: the index is then
    // empty and out of use.
    [[nodiscard]] bool Insert(uint32_t hash, void* item);
    // Makes room for count items without growing again; false when memory ran out (the
    // index is then unchanged).
    [[nodiscard]] bool Reserve(uint32_t count);
    // Removes the item filed under the hash; an item that is not there changes nothing.
    void Erase(uint32_t hash, const void* item);
    // The first item under the hash that match accepts, or null.
    void* Find(uint32_t hash, Match match, const void* context) const;
    // The same with any callable taking the item; inline, for the hot lookups of callers.
    template <typename Test> void* FindIf(uint32_t hash, Test&& test) const;
    // Starts loading the hash's first slot, for a caller that knows the hashes of several
    // lookups ahead of them: their cache misses then overlap.
    void Prefetch(uint32_t hash) const
    {
        if (m_slots != nullptr)
            __builtin_prefetch(&m_slots[Home(hash)]);
    }
    // Empties the index and puts it out of use.
    void Clear();
    int32_t GetCount() const { return static_cast<int32_t>(m_count); }

private:
    struct Slot
    {
        uint32_t hash;
        void* item; // null: the slot is free
    };

    // Only while in use: the shift is then below 32.
    uint32_t Home(uint32_t hash) const { return (hash * 0x9E3779B1u) >> m_shift; }
    uint32_t NextCapacity() const;
    [[nodiscard]] bool Grow(uint32_t capacity);
    void Place(uint32_t hash, void* item);

    Slot* m_slots = nullptr; // owned, calloc; m_capacity slots, a power of two
    uint32_t m_capacity = 0;
    uint32_t m_shift = 32; // 32 - log2(m_capacity)
    uint32_t m_count = 0;
};

// Always inline: its callers are the hot lookups it serves.
template <typename Test>
[[gnu::always_inline]] inline void* CLQHashIndex::FindIf(uint32_t hash, Test&& test) const
{
    if (m_slots == nullptr)
        return nullptr;
    const uint32_t mask = m_capacity - 1;
    for (uint32_t at = Home(hash); m_slots[at].item != nullptr; at = (at + 1) & mask) {
        if (m_slots[at].hash == hash && test(m_slots[at].item))
            return m_slots[at].item;
    }
    return nullptr;
}
