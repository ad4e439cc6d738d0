#pragma once

#include <cstdint>

// An open-addressing table from 32-bit hashes to items, for lookups that a long hash chain
// would make slow; see note [hash index]. It owns no item and does not decide equality:
// Find hands every item whose hash matches to the caller's test. When memory runs out the
// table empties itself and answers nothing until it is filled again; callers keep their own
// way of finding items and use the index only while IsInUse says so.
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
    // Removes the item filed under the hash; an item that is not there changes nothing.
    void Erase(uint32_t hash, const void* item);
    // The first item under the hash that match accepts, or null.
    void* Find(uint32_t hash, Match match, const void* context) const;
    // Empties the index and puts it out of use.
    void Clear();
    int32_t GetCount() const { return static_cast<int32_t>(m_count); }

private:
    struct Slot
    {
        uint32_t hash;
        void* item; // null: the slot is free
    };

    uint32_t Home(uint32_t hash) const;
    [[nodiscard]] bool Grow();
    void Place(uint32_t hash, void* item);

    Slot* m_slots = nullptr; // owned, calloc; m_capacity slots, a power of two
    uint32_t m_capacity = 0;
    uint32_t m_shift = 32; // 32 - log2(m_capacity)
    uint32_t m_count = 0;
};
