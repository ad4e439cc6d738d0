#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectListIndex.h"

// An area as a list of rectangles: the dirty areas of a window, the clip areas of a
// surface, the frame between an outer and an inner rectangle. The list never holds two
// equal rectangles through its adding operations; the rectangles are meant to be
// disjoint, which the list does not enforce. The stored bounds are kept by the adding
// operations as each one says, and GetBounds recomputes the true union.
//
// Nodes are singly linked, newest first. Large lists keep an equality index so that
// adding stays cheap (see CGPRectListIndex).
class CGPRectList
{
public:
    struct Node
    {
        CGPRect rect;
        Node* next; // owned by the list, null at the end
    };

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
    bool ContainsEqual(const CGPRect& rect);
    // Unlinks and frees the node that follows previous (the head when previous is null).
    void RemoveAfter(Node* previous, Node* node);

    int32_t m_count = 0;
    CGPRect m_bounds;
    Node* m_head = nullptr;   // owned
    CGPRectListIndex m_index; // built once the list grows large; see ContainsEqual
};
