#include "common/graphics/CGPRectList.h"

#include <algorithm>
#include <new>

#include "common/graphics/CGPEdge.h"
#include "common/graphics/GPCoord.h"

// note [subtracting a rectangle]
// Each node that the rectangle S really overlaps (an overlap X = node ∩ S with width and
// height) is split into the parts of it outside X, in this order, with L a working copy
// of the node's rectangle:
//   1. L.left < X.left:     (L.left, L.top, X.left, L.bottom), then L.left = X.left
//   2. X.right < L.right:   (X.right, L.top, L.right, L.bottom), then L.right = X.right
//   3. L.top < X.top:       (L.left, L.top, L.right, X.top)
//   4. X.bottom < L.bottom: (L.left, X.bottom, L.right, L.bottom)
// The node keeps the first part (or is freed when there is none) and the other parts go
// to the front with the equality test. The parts lie outside S, so one walk over the
// nodes that were there before is enough: S is tested against every one of them, and no
// part of the region is left behind however the earlier splits moved things around.

namespace {

// Lists of this many nodes or more look duplicates up in the index instead of walking.
constexpr int32_t kIndexThreshold = 16;

struct Pieces
{
    CGPRect rects[4];
    int count = 0;
};

// The overlap of two rectangles when it has width and height: the same answer as
// CGPRect::Intersect followed by that test, without the call, since every subtract asks
// it of every node.
bool OverlapWithArea(const CGPRect& a, const CGPRect& b, CGPRect& overlap)
{
    overlap.left = std::max(a.left, b.left);
    overlap.right = std::min(a.right, b.right);
    if (overlap.left >= overlap.right)
        return false;
    overlap.top = std::max(a.top, b.top);
    overlap.bottom = std::min(a.bottom, b.bottom);
    return overlap.top < overlap.bottom;
}

Pieces SplitOutside(const CGPRect& rect, const CGPRect& overlap)
{
    Pieces pieces;
    CGPRect rest = rect;
    if (rest.left < overlap.left) {
        pieces.rects[pieces.count++] = CGPRect(rest.left, rest.top, overlap.left, rest.bottom);
        rest.left = overlap.left;
    }
    if (overlap.right < rest.right) {
        pieces.rects[pieces.count++] = CGPRect(overlap.right, rest.top, rest.right, rest.bottom);
        rest.right = overlap.right;
    }
    if (rest.top < overlap.top)
        pieces.rects[pieces.count++] = CGPRect(rest.left, rest.top, rest.right, overlap.top);
    if (overlap.bottom < rest.bottom)
        pieces.rects[pieces.count++] = CGPRect(rest.left, overlap.bottom, rest.right, rest.bottom);
    return pieces;
}

CGPRect MovedBack(const CGPRect& rect, int32_t dx, int32_t dy)
{
    int64_t backX = -static_cast<int64_t>(dx);
    int64_t backY = -static_cast<int64_t>(dy);
    return CGPRect(AddCoord(rect.left, backX), AddCoord(rect.top, backY), AddCoord(rect.right, backX),
                   AddCoord(rect.bottom, backY));
}

} // namespace

CGPRectList::CGPRectList(const CGPRect& rect)
{
    SetSingle(rect);
}

CGPRectList::CGPRectList(const CGPRectList& other)
{
    AppendOffset(other, 0, 0);
}

CGPRectList& CGPRectList::operator=(const CGPRectList& other)
{
    if (&other != this) {
        RemoveAll();
        AppendOffset(other, 0, 0);
    }
    return *this;
}

CGPRectList::~CGPRectList()
{
    RemoveAll();
}

bool CGPRectList::CopyExactly(const CGPRectList& other)
{
    if (&other == this)
        return true;
    RemoveAll();
    Node** tail = &m_head;
    for (const Node* node = other.m_head; node != nullptr; node = node->next) {
        *tail = new (std::nothrow) Node{node->rect, nullptr};
        if (*tail == nullptr) {
            RemoveAll();
            return false;
        }
        tail = &(*tail)->next;
    }
    m_count = other.m_count;
    m_bounds = other.m_bounds;
    return true;
}

void CGPRectList::RemoveAll()
{
    m_index.Clear();
    for (Node* node = m_head; node != nullptr;) {
        Node* next = node->next;
        delete node;
        node = next;
    }
    m_head = nullptr;
    m_count = 0;
    m_bounds.SetEmpty();
}

void CGPRectList::AddUnique(const CGPRect& rect)
{
    if (!ContainsEqual(rect))
        PushFront(rect);
}

void CGPRectList::Add(int32_t x, int32_t y, int32_t width, int32_t height)
{
    AddUnique(CGPRect(x, y, AddCoord(x, width), AddCoord(y, height)));
}

void CGPRectList::AddRect(const CGPRect& rect)
{
    AddUnique(rect);
    m_bounds.Union(rect);
}

void CGPRectList::SetIfEmpty(const CGPRect& rect)
{
    if (!IsEmpty())
        return;
    AddUnique(rect);
    m_bounds = rect;
}

void CGPRectList::SetSingle(const CGPRect& rect)
{
    RemoveAll();
    PushFront(rect);
    m_bounds = rect;
}

// Walks the other list from its head as it was: on a list appended to itself the new
// nodes go in front of the walk and are not visited again.
void CGPRectList::AppendOffset(const CGPRectList& other, int32_t dx, int32_t dy)
{
    for (const Node* node = other.m_head; node != nullptr; node = node->next) {
        CGPRect moved = MovedBack(node->rect, dx, dy);
        AddUnique(moved);
        m_bounds.Union(moved);
    }
}

const CGPRectList::Node* CGPRectList::GetLast() const
{
    const Node* last = m_head;
    while (last != nullptr && last->next != nullptr)
        last = last->next;
    return last;
}

void CGPRectList::GetBounds(CGPRect& out) const
{
    CGPRect bounds;
    for (const Node* node = m_head; node != nullptr; node = node->next)
        bounds.Union(node->rect);
    out = bounds;
}

bool CGPRectList::Overlaps(const CGPRect& rect) const
{
    for (const Node* node = m_head; node != nullptr; node = node->next) {
        if (node->rect.Overlaps(rect))
            return true;
    }
    return false;
}

bool CGPRectList::GetOverlapBounds(const CGPRect& rect, CGPRect& out) const
{
    CGPRect bounds;
    bool found = false;
    for (const Node* node = m_head; node != nullptr; node = node->next) {
        if (!node->rect.Overlaps(rect))
            continue;
        bounds.Union(node->rect);
        found = true;
    }
    if (found)
        out = bounds;
    return found;
}

bool CGPRectList::PtInList(int32_t x, int32_t y) const
{
    for (const Node* node = m_head; node != nullptr; node = node->next) {
        if (node->rect.PtInRect(x, y, CGPRect::Edges::Exclusive))
            return true;
    }
    return false;
}

void CGPRectList::Offset(int32_t dx, int32_t dy)
{
    m_index.Clear();
    m_bounds.Offset(dx, dy);
    for (Node* node = m_head; node != nullptr; node = node->next)
        node->rect.Offset(dx, dy);
}

void CGPRectList::Scale(float fx, float fy, int32_t cx, int32_t cy)
{
    m_index.Clear();
    m_bounds.Scale(fx, fy, cx, cy);
    for (Node* node = m_head; node != nullptr; node = node->next)
        node->rect.Scale(fx, fy, cx, cy);
}

void CGPRectList::Clip(const CGPRect& rect)
{
    m_index.Clear();
    m_bounds.Intersect(rect);
    Node* previous = nullptr;
    for (Node* node = m_head; node != nullptr;) {
        Node* next = node->next;
        node->rect.Intersect(rect);
        if (node->rect.IsEmpty())
            RemoveAfter(previous, node);
        else
            previous = node;
        node = next;
    }
}

void CGPRectList::RemoveAbove(int32_t y)
{
    Node* previous = nullptr;
    for (Node* node = m_head; node != nullptr;) {
        Node* next = node->next;
        if (node->rect.bottom < y)
            RemoveAfter(previous, node);
        else
            previous = node;
        node = next;
    }
}

// See note [subtracting a rectangle]. Parts pushed to the front lie behind the walk.
void CGPRectList::Subtract(const CGPRect& rect)
{
    Node* previous = nullptr;
    for (Node* node = m_head; node != nullptr;) {
        Node* next = node->next;
        CGPRect overlap;
        if (!OverlapWithArea(node->rect, rect, overlap)) {
            previous = node;
        } else {
            Pieces pieces = SplitOutside(node->rect, overlap);
            if (pieces.count == 0) {
                RemoveAfter(previous, node);
            } else {
                m_index.Remove(&node->rect);
                node->rect = pieces.rects[0];
                m_index.Insert(&node->rect);
                for (int i = 1; i < pieces.count; ++i)
                    AddUnique(pieces.rects[i]);
                previous = node;
            }
        }
        node = next;
    }
}

void CGPRectList::SubtractInner(const CGPRect& rect, const CGPEdge& edge)
{
    if (IsEmpty()) {
        AddUnique(rect);
        m_bounds = rect;
    }
    CGPRect inner = rect;
    inner.Deflate(edge);
    Subtract(inner);
}

void CGPRectList::PushFront(const CGPRect& rect)
{
    Node* node = new (std::nothrow) Node{rect, m_head};
    if (node == nullptr)
        return;
    m_head = node;
    ++m_count;
    m_index.Insert(&node->rect);
}

// Small lists are walked; a list that reaches the threshold builds its index here, and
// from then on every link and unlink keeps the index current until an operation that
// moves many rectangles at once drops it.
bool CGPRectList::ContainsEqual(const CGPRect& rect)
{
    if (!m_index.IsBuilt() && m_count >= kIndexThreshold && m_index.Reserve(m_count + 1)) {
        for (const Node* node = m_head; node != nullptr; node = node->next)
            m_index.Insert(&node->rect);
    }
    if (m_index.IsBuilt())
        return m_index.Contains(rect);
    for (const Node* node = m_head; node != nullptr; node = node->next) {
        if (node->rect == rect)
            return true;
    }
    return false;
}

void CGPRectList::RemoveAfter(Node* previous, Node* node)
{
    m_index.Remove(&node->rect);
    if (previous == nullptr)
        m_head = node->next;
    else
        previous->next = node->next;
    delete node;
    --m_count;
}
