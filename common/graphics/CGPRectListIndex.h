#pragma once

#include <cstddef>
#include <cstdint>

#include "GP/ForwardGP.h"

struct CGPRectListNode;

// The position index of a large rectangle list: finds the rectangles that may meet a box
// without walking the list, and an equal rectangle for the adding operations; see note
// [rectangle grid] in the .cpp. It links the list's nodes through their cell fields and
// owns none of them. A node's rectangle must not change while the node is in the index.
// When memory runs out the index clears itself and the list walks its nodes again.
class CGPRectListIndex
{
public:
    CGPRectListIndex() = default;
    CGPRectListIndex(const CGPRectListIndex&) = delete;
    CGPRectListIndex& operator=(const CGPRectListIndex&) = delete;
    ~CGPRectListIndex();

    bool IsBuilt() const { return m_levels != nullptr; }
    // Indexes the nodes from head on; false, with the index cleared, without memory.
    [[nodiscard]] bool Build(CGPRectListNode* head);
    // Forgets every node and frees the grid.
    void Clear();
    // Nothing while the index is not built.
    void Insert(CGPRectListNode* node);
    void Remove(CGPRectListNode* node);

    // A node whose rectangle equals rect, or null.
    CGPRectListNode* FindEqual(const CGPRect& rect) const;
    // Gathers every node whose rectangle may share a point with the box, edges included
    // (an inverted box counts as its normalized form), and every node whose rectangle has
    // no place in the grid; the caller tests them. False without memory for the gathering.
    [[nodiscard]] bool GatherNear(const CGPRect& box);
    size_t GetNearCount() const { return m_nearCount; }
    // Valid until the next GatherNear or the destruction of the index; the caller may
    // reorder them.
    CGPRectListNode** GetNear() { return m_near; }

private:
    struct Cell;
    struct Level;

    Cell* FindCell(const Level& level, uint64_t key) const;
    [[nodiscard]] bool AddToCell(Level& level, uint64_t key, CGPRectListNode* node);
    void DropCell(Level& level, Cell* cell);
    [[nodiscard]] bool Rehash(Level& level, uint32_t capacity);
    [[nodiscard]] bool Gather(CGPRectListNode* node);
    [[nodiscard]] bool GatherLevel(const Level& level, uint32_t shift, int64_t left, int64_t top,
                                   int64_t right, int64_t bottom);

    Level* m_levels = nullptr;          // owned, kLevels of them; null when not built
    CGPRectListNode* m_loose = nullptr; // nodes the grid cannot place, linked through their cells
    CGPRectListNode** m_near = nullptr; // owned, malloc; what GatherNear found
    size_t m_nearCount = 0;
    size_t m_nearCapacity = 0;
};
