#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectListIndex.h"

// A node of a CGPRectList, one heap block each. Callers read rect and next; the other
// fields belong to the list and its index.
struct CGPRectListNode
{
    CGPRect rect;
    CGPRectListNode* next; // owned by the list, null at the end

    CGPRectListNode* previous = nullptr; // null at the head
    uint64_t stamp = 0;                  // larger towards the head: the list order at a glance
    CGPRectListNode* cellNext = nullptr; // the index's links; see CGPRectListIndex
    CGPRectListNode* cellPrevious = nullptr;
    uint8_t level = 0xFF;
};

// An area as a list of rectangles: the dirty areas of a window, the clip areas of a
// surface, the frame between an outer and an inner rectangle. The list never holds two
// equal rectangles through its adding operations; the rectangles are meant to be
// disjoint, which the list does not enforce. The stored bounds are kept by the adding
// operations as each one says, and GetBounds recomputes the true union.
//
// Nodes are linked newest first. Large lists keep an index by position (see
// CGPRectListIndex), so that adding, subtracting and the queries look only at the
// rectangles near the one they are given.
class CGPRectList
{
public:
    using Node = CGPRectListNode;

    CGPRectList() = default;
    // One node holding the rectangle, which is also the bounds.
    explicit CGPRectList(const CGPRect& rect);
    // The copy's bounds are the union of the other's rectangles, and the order is reversed.
    CGPRectList(const CGPRectList& other);
    CGPRectList& operator=(const CGPRectList& other);
    ~CGPRectList();

    // Makes the list the same as the other: its rectangles in its order, its count and its
    // stored bounds. False, with the list empty, when memory runs out.
    [[nodiscard]] bool CopyExactly(const CGPRectList& other);

    int GetCount() const { return m_count; }
    // The stored bounds (not recomputed).
    const CGPRect& GetStoredBounds() const { return m_bounds; }

    void RemoveAll();
    // At the front unless an equal rectangle is present; the bounds do not change.
    void AddUnique(const CGPRect& rect);
    // AddUnique of (x, y, x + width, y + height).
    void Add(int32_t x, int32_t y, int32_t width, int32_t height);
    // AddUnique, then the bounds grow by the rectangle (null bounds become it).
    void AddRect(const CGPRect& rect);
    // On an empty list: AddUnique and the bounds become the rectangle; otherwise nothing.
    void SetIfEmpty(const CGPRect& rect);
    // Empties the list; then it holds exactly the rectangle, which is also the bounds.
    void SetSingle(const CGPRect& rect);
    // Every rectangle of the other list, in its order, moved by (-dx, -dy): added at the
    // front unless an equal one is present; the bounds grow by it either way.
    void AppendOffset(const CGPRectList& other, int32_t dx, int32_t dy);

    bool IsEmpty() const { return m_head == nullptr || m_count == 0; }
    // Borrowed nodes, valid until the list changes; null when empty.
    const Node* GetHead() const { return m_head; }
    const Node* GetLast() const;
    // The union of all rectangles, recomputed (null for an empty list).
    void GetBounds(CGPRect& out) const;
    // Meeting or touching counts.
    bool Overlaps(const CGPRect& rect) const;
    // The union of the rectangles that meet or touch the rectangle; false, with out
    // unchanged, when none does.
    bool GetOverlapBounds(const CGPRect& rect, CGPRect& out) const;
    // Right and bottom edges excluded.
    bool PtInList(int32_t x, int32_t y) const;

    // Moves the bounds and every rectangle.
    void Offset(int32_t dx, int32_t dy);
    // Scales the bounds and every rectangle about (cx, cy) as CGPRect::Scale does, in
    // place: the order stays, and rectangles that become equal are all kept.
    void Scale(float fx, float fy, int32_t cx, int32_t cy);
    // The bounds and every rectangle become their intersection with the rectangle;
    // rectangles left without width or height are dropped.
    void Clip(const CGPRect& rect);
    // Drops every rectangle whose bottom is above y.
    void RemoveAbove(int32_t y);
    // Removes the area of the rectangle; see note [subtracting a rectangle]. The stored
    // bounds do not change.
    void Subtract(const CGPRect& rect);
    // On an empty list the rectangle is added first and becomes the bounds; then the
    // rectangle deflated by the edge is subtracted, leaving the frame between them.
    void SubtractInner(const CGPRect& rect, const CGPEdge& edge);

private:
    // Adds at the front without the equality test.
    void PushFront(const CGPRect& rect);
    bool ContainsEqual(const CGPRect& rect) const;
    // Builds the index when the list is large enough for it; answers whether it is built.
    bool HasIndex() const;
    // The nodes whose rectangles may share a point with the box, edges included, gathered
    // by the index (see CGPRectListIndex::GatherNear); false when the list must be walked.
    bool GatherNear(const CGPRect& box) const;
    // Splits the node by the part of rect that it overlaps; see note [subtracting a rectangle].
    void SubtractFrom(Node* node, const CGPRect& rect);
    void Unlink(Node* node);

    int32_t m_count = 0;
    CGPRect m_bounds;
    Node* m_head = nullptr; // owned
    uint64_t m_stamps = 0;  // the stamp of the newest node
    // Built once the list grows large and dropped by operations that move every rectangle;
    // a cache of positions, so the queries that read the list may build it.
    mutable CGPRectListIndex m_index;
};
