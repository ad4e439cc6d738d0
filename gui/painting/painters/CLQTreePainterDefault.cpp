#include "gui/painting/painters/CLQTreePainterDefault.h"

#include "BD/IBDPropBag.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/CGPHandierFor.h"

// note [tree lines]
// The lines are written once, for a tree that grows horizontally: a vertical tree is the
// same drawing with x and y exchanged, so its rectangles are transposed on reading and
// every line on drawing. N is the node's rectangle, P its parent's, V the previous
// sibling's and R the painted rectangle; centres are (a + b + 1) / 2. A double line is the
// same line again one pixel beside it, on the side each line names.
//
// Connector style, row mode (c = centre of N across):
//   expand mark   (c, y)-(R.right, y), y = R.top + (height(R) + 2) / 3       double y + 1
//   unless root   (c, e)-(c, N.top), e = P.top + (N.top - P.top + 2) / 3     double x - 1
//   tail          (P.right, e)-(c, e)                                        double y + 1
// Connector style, column mode (a = centre of N across):
//   expand mark   (a, R.top)-(a, R.top + (height(R) + 2) / 3 + 1)            double x + 1
//   unless root   (a, g - 1)-(a, N.top), g = P.bottom + (N.top - P.bottom + 2) / 3
//                                                                            double x + 1
//   head or tail  (centre of P across, g)-(a + 1, g)                         double y - 1
// Stub style, column mode: unless root, (centre of P across, P.bottom)-(centre of N across,
// N.top), double x + 1. Row mode, with offset a and length b: the stub (d, f)-(d, N.top +
// a + b), d = centre of N across, f = N.top + a / 2, double x - 1; unless a root head, a
// line from (V.right, f) to (d, f) for a tail, else to (N.right, f), double y + 1.

struct TreeNodeParams
{
    bool column = false;
    bool root = false;
    bool head = false;
    bool tail = false;
    bool expand = false;
    CGPRect node;
    CGPRect parent;
    CGPRect previous;
};

// Draws the lines of the painter's colour through the surface's conveniences, exchanging
// x and y for a vertical tree, each line twice when lines are double.
class CLQTreePainterDefault::Lines
{
public:
    Lines(IGPSurface& surface, uint32_t color, bool doubleLines, bool transposed)
        : m_handier(surface), m_color(color), m_double(doubleLines), m_transposed(transposed)
    {
    }

    // The line, and again shifted by (dx, dy) when lines are double.
    void Draw(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int dx, int dy)
    {
        DrawOne(x1, y1, x2, y2);
        if (m_double)
            DrawOne(x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    }

private:
    void DrawOne(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
    {
        if (m_transposed)
            m_handier->DrawLine(static_cast<int32_t>(y1), static_cast<int32_t>(x1), static_cast<int32_t>(y2),
                                static_cast<int32_t>(x2), m_color);
        else
            m_handier->DrawLine(static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                                static_cast<int32_t>(y2), m_color);
    }

    CGPHandierFor m_handier;
    uint32_t m_color;
    bool m_double;
    bool m_transposed;
};

namespace {

int64_t Centre(int32_t a, int32_t b)
{
    return (int64_t{a} + b + 1) / 2;
}

int64_t Third(int32_t from, int32_t to)
{
    return from + (int64_t{to} - from + 2) / 3;
}

// The flags and rectangles of the node, rectangles transposed for a vertical tree.
TreeNodeParams ReadNode(IBDPropBag* bag, bool transposed)
{
    TreeNodeParams node;
    if (bag == nullptr)
        return node;
    node.column = bag->GetBool("column_mode");
    node.root = bag->GetBool("is_root");
    node.head = bag->GetBool("is_head");
    node.tail = bag->GetBool("is_tail");
    node.expand = bag->GetBool("is_expand");
    bag->GetRect("node_rect", node.node);
    bag->GetRect("parent_rect", node.parent);
    bag->GetRect("prev_rect", node.previous);
    if (transposed) {
        node.node.Transpose();
        node.parent.Transpose();
        node.previous.Transpose();
    }
    return node;
}

} // namespace

uint8_t CLQTreePainterDefault::GetStubOffset(uint8_t* length)
{
    if (length != nullptr)
        *length = m_stubLength;
    return m_stubOffset;
}

void CLQTreePainterDefault::SetStubOffset(uint8_t offset, uint8_t length)
{
    m_stubOffset = offset;
    m_stubLength = length;
}

// See note [tree lines].
void CLQTreePainterDefault::DrawConnectors(Lines& lines, const TreeNodeParams& node,
                                           const CGPRect& rect) const
{
    const CGPRect& n = node.node;
    const CGPRect& p = node.parent;
    const int64_t across = Centre(n.left, n.right);
    if (!node.column) {
        if (node.expand) {
            const int64_t y = Third(rect.top, rect.bottom);
            lines.Draw(across, y, rect.right, y, 0, 1);
        }
        if (node.root)
            return;
        const int64_t e = Third(p.top, n.top);
        lines.Draw(across, e, across, n.top, -1, 0);
        if (node.tail)
            lines.Draw(p.right, e, across, e, 0, 1);
        return;
    }
    if (node.expand)
        lines.Draw(across, rect.top, across, Third(rect.top, rect.bottom) + 1, 1, 0);
    if (node.root)
        return;
    const int64_t g = Third(p.bottom, n.top);
    lines.Draw(across, g - 1, across, n.top, 1, 0);
    if (node.head || node.tail)
        lines.Draw(Centre(p.left, p.right), g, across + 1, g, 0, -1);
}

// See note [tree lines].
void CLQTreePainterDefault::DrawStubs(Lines& lines, const TreeNodeParams& node) const
{
    const CGPRect& n = node.node;
    if (node.column) {
        if (!node.root)
            lines.Draw(Centre(node.parent.left, node.parent.right), node.parent.bottom,
                       Centre(n.left, n.right), n.top, 1, 0);
        return;
    }
    const int64_t d = Centre(n.left, n.right);
    const int64_t f = n.top + m_stubOffset / 2;
    lines.Draw(d, f, d, int64_t{n.top} + m_stubOffset + m_stubLength, -1, 0);
    if (node.root && node.head)
        return;
    lines.Draw(node.previous.right, f, node.tail ? d : n.right, f, 0, 1);
}

void CLQTreePainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr || m_lineStyle == 2)
        return;
    IBDPropBag* bag = context != nullptr ? context->params : nullptr;
    const bool vertical = bag == nullptr || !bag->GetBool("horz");
    const TreeNodeParams node = ReadNode(bag, vertical);
    CGPRect area(rect);
    if (vertical)
        area.Transpose();
    Lines lines(*surface, m_color, m_doubleLines, vertical);
    if (m_lineStyle == 1)
        DrawConnectors(lines, node, area);
    else
        DrawStubs(lines, node);
}
