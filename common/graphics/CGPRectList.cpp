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
// A large list asks its index for the nodes near S and takes those that overlap it in the
// order of the list (by their stamps), which splits exactly the nodes the walk would, in
// the same order, without visiting the others.

namespace {

// Lists of this many nodes or more search through the index instead of walking.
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
    m_stamps = 0;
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
    auto meets = [&rect](const Node* node) { return node->rect.Overlaps(rect); };
    if (GatherNear(rect)) {
        Node* const* near = m_index.GetNear();
        return std::any_of(near, near + m_index.GetNearCount(), meets);
    }
    for (const Node* node = m_head; node != nullptr; node = node->next) {
        if (meets(node))
            return true;
    }
    return false;
}

// The union does not depend on the order, so the index's gathering serves as the walk.
bool CGPRectList::GetOverlapBounds(const CGPRect& rect, CGPRect& out) const
{
    CGPRect bounds;
    bool found = false;
    auto take = [&](const Node* node) {
        if (node->rect.Overlaps(rect)) {
            bounds.Union(node->rect);
            found = true;
        }
    };
    if (GatherNear(rect)) {
        Node* const* near = m_index.GetNear();
        std::for_each(near, near + m_index.GetNearCount(), take);
    } else {
        for (const Node* node = m_head; node != nullptr; node = node->next)
            take(node);
    }
    if (found)
        out = bounds;
    return found;
}

bool CGPRectList::PtInList(int32_t x, int32_t y) const
{
    auto holds = [x, y](const Node* node) { return node->rect.PtInRect(x, y, CGPRect::Edges::Exclusive); };
    if (GatherNear(CGPRect(x, y, x, y))) {
        Node* const* near = m_index.GetNear();
        return std::any_of(near, near + m_index.GetNearCount(), holds);
    }
    for (const Node* node = m_head; node != nullptr; node = node->next) {
        if (holds(node))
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
    for (Node* node = m_head; node != nullptr;) {
        Node* next = node->next;
        node->rect.Intersect(rect);
        if (node->rect.IsEmpty())
            Unlink(node);
        node = next;
    }
}

void CGPRectList::RemoveAbove(int32_t y)
{
    for (Node* node = m_head; node != nullptr;) {
        Node* next = node->next;
        if (node->rect.bottom < y)
            Unlink(node);
        node = next;
    }
}

// See note [subtracting a rectangle]. Parts pushed to the front lie behind the walk, and
// have later stamps than the nodes gathered.
void CGPRectList::Subtract(const CGPRect& rect)
{
    if (GatherNear(rect)) {
        // Nothing gathers again until the splitting is done, so the gathered array serves.
        Node** near = m_index.GetNear();
        CGPRect overlap;
        Node** hit = std::remove_if(near, near + m_index.GetNearCount(), [&](const Node* node) {
            return !OverlapWithArea(node->rect, rect, overlap);
        });
        std::sort(near, hit, [](const Node* a, const Node* b) { return a->stamp > b->stamp; });
        std::for_each(near, hit, [&](Node* node) { SubtractFrom(node, rect); });
        return;
    }
    for (Node* node = m_head; node != nullptr;) {
        Node* next = node->next;
        SubtractFrom(node, rect);
        node = next;
    }
}

void CGPRectList::SubtractFrom(Node* node, const CGPRect& rect)
{
    CGPRect overlap;
    if (!OverlapWithArea(node->rect, rect, overlap))
        return;
    Pieces pieces = SplitOutside(node->rect, overlap);
    if (pieces.count == 0) {
        Unlink(node);
        return;
    }
    m_index.Remove(node);
    node->rect = pieces.rects[0];
    m_index.Insert(node);
    for (int i = 1; i < pieces.count; ++i)
        AddUnique(pieces.rects[i]);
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
    if (m_head != nullptr)
        m_head->previous = node;
    node->stamp = ++m_stamps;
    m_head = node;
    ++m_count;
    m_index.Insert(node);
}

// Small lists are walked; a list that reaches the threshold builds its index here, and
// from then on every link and unlink keeps the index current until an operation that
// moves many rectangles at once drops it.
bool CGPRectList::HasIndex() const
{
    if (!m_index.IsBuilt() && m_count >= kIndexThreshold)
        (void)m_index.Build(m_head); // without memory the list is walked
    return m_index.IsBuilt();
}

bool CGPRectList::GatherNear(const CGPRect& box) const
{
    return HasIndex() && m_index.GatherNear(box);
}

bool CGPRectList::ContainsEqual(const CGPRect& rect) const
{
    if (HasIndex())
        return m_index.FindEqual(rect) != nullptr;
    for (const Node* node = m_head; node != nullptr; node = node->next) {
        if (node->rect == rect)
            return true;
    }
    return false;
}

void CGPRectList::Unlink(Node* node)
{
    m_index.Remove(node);
    if (node->previous != nullptr)
        node->previous->next = node->next;
    else
        m_head = node->next;
    if (node->next != nullptr)
        node->next->previous = node->previous;
    delete node;
    --m_count;
}
