#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The equality index of a large rectangle list: a hash set of pointers to the
// rectangles the list's nodes hold, so that "is an equal rectangle present" does not
// walk the whole list. Equal rectangles may appear more than once; entries are removed by
// pointer. The index does not own the rectangles.
class CGPRectListIndex
{
public:
    CGPRectListIndex() = default;
    CGPRectListIndex(const CGPRectListIndex&) = delete;
    CGPRectListIndex& operator=(const CGPRectListIndex&) = delete;
    ~CGPRectListIndex();

    bool IsBuilt() const { return m_slots != nullptr; }
    // Makes an empty index with room for the expected count; false without memory.
    [[nodiscard]] bool Reserve(int expected);
    // Forgets every entry and frees the table.
    void Clear();
    bool Contains(const CGPRect& rect) const;
    // The rectangle must stay where it is, unchanged, until removed. Without memory to
    // grow the index clears itself, and the list goes back to walking its nodes.
    void Insert(const CGPRect* rect);
    void Remove(const CGPRect* rect);

private:
    [[nodiscard]] bool Rehash(uint32_t capacity);
    uint32_t SlotOf(const CGPRect& rect) const;

    const CGPRect** m_slots = nullptr; // owned table; null slots are free
    uint32_t m_capacity = 0;           // a power of two, at least twice m_used
    uint32_t m_used = 0;
};
