/*
 * Builds and draws chat tabs and makes room for their curved end. BuildShape picks seven points by
 * position and AddChatOutline turns them into a closed path, while Draw passes the rectangles to
 * the base class's DrawShapedTab. The two adjusters work as a pair: AdjustItemSizes lengthens the
 * item by 0.618 of its thickness and AdjustItemRect takes the same share off the content's far
 * end, so the factor must stay the same in both.
 */
#include "painter/painters/CLQBackgroundPainterDefaultChat.h"

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/shapes/CGPPath.h"

namespace {

// The two shares add up to 1 (golden section). The larger one also serves as the limit below which
// a tab is too short for its curve.
constexpr double kChatRound = 0.618;
constexpr double kChatControl = 0.382;

// Shape arithmetic is done in 64 bits so that sums near the int32_t limits do not overflow;
// coordinates are narrowed only when they enter the path.
CGPPoint ChatPoint(int64_t x, int64_t y)
{
    return CGPPoint(NarrowToInt32(x), NarrowToInt32(y));
}

// Start, three lines, a Bezier through two control points to its end, and a line back.
void AddChatOutline(CGPPath& path, const TabPoint (&p)[7])
{
    // The order of the points matters: 0 to 3 are corners, 4 and 5 are the curve's control points
    // and 6 is its end. The curve starts where the third line stopped, at point 3.
    path.MoveTo(NarrowToInt32(p[0].x), NarrowToInt32(p[0].y));
    for (int i = 1; i <= 3; ++i)
        path.LineTo(NarrowToInt32(p[i].x), NarrowToInt32(p[i].y));
    path.BezierTo(ChatPoint(p[4].x, p[4].y), ChatPoint(p[5].x, p[5].y), ChatPoint(p[6].x, p[6].y));
    path.LineTo(NarrowToInt32(p[0].x), NarrowToInt32(p[0].y));
}

} // namespace

void CLQBackgroundPainterDefaultChat::BuildShape(const CGPRect& rect, CGPPath& path) const
{
    const int64_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int64_t w = r - l, h = b - t;
    const bool horizontal = !IsVertical();
    // A horizontal tab narrower than 0.618 of its height loses the curve. At height 20 the limit
    // is 12.36: width 13 keeps c = 20, while width 12 gives c = 0, and then start and control
    // points fall on one corner and the curve runs straight along the edge.
    const int64_t c = (horizontal && static_cast<double>(w) < kChatRound * static_cast<double>(h)) ? 0 : h;
    const int64_t d = (!horizontal && static_cast<double>(h) < kChatRound * static_cast<double>(w)) ? 0 : w;
    const int64_t e = ScaleTabMeasure(c, kChatControl);
    const int64_t f = ScaleTabMeasure(c, kChatRound);
    // The position decides which edge stays full and straight: right for 0, left for 2, top for 3
    // and bottom for the rest.
    switch (m_position) {
    case 0:
        AddChatOutline(path, {{r, t}, {l + 2, t}, {l, t + 2}, {l, b - d}, {l, b - e}, {l + f, b}, {r, b}});
        break;
    case 2:
        AddChatOutline(path, {{l, t}, {r - 2, t}, {r, t + 2}, {r, b - d}, {r, b - e}, {r - f, b}, {l, b}});
        break;
    case 3:
        AddChatOutline(path, {{l, t}, {l, b - 2}, {l + 2, b}, {r - c, b}, {r - e, b}, {r, b - f}, {r, t}});
        break;
    default:
        // With height 20 the curve leaves the top edge at r - 20, is pulled by control points near
        // (r - 8, t) and (r, t + 12), and ends at (r, b). The 2 pixel cut is at the top left.
        AddChatOutline(path, {{l, b}, {l, t + 2}, {l + 2, t}, {r - c, t}, {r - e, t}, {r, t + f}, {r, b}});
        break;
    }
}

void CLQBackgroundPainterDefaultChat::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    // The chat tabs ignore the draw byte.
    if (surface == nullptr || rect == nullptr)
        return;
    CGPRect line = *rect;
    // The line rectangle ends one pixel before the fill rectangle on the right: a tab from 0 to
    // 100 gets its line from 0 to 99.
    line.right = NarrowToInt32(static_cast<int64_t>(line.right) - 1);
    DrawShapedTab(*surface, context, *rect, line, nullptr, m_position <= 1);
}

void CLQBackgroundPainterDefaultChat::AdjustItemSizes(IGPWidget*, ArrangeContext*, int32_t width,
                                                      int32_t height, CGPRect* item, int32_t* added)
{
    // The thickness is the width for a vertical strip and the height otherwise. A height of 20
    // adds about 12 to the item's right edge.
    const int64_t grow = ScaleTabMeasure(IsVertical() ? width : height, kChatRound);
    if (item != nullptr) {
        if (IsVertical())
            item->bottom = NarrowToInt32(item->bottom + grow);
        else
            item->right = NarrowToInt32(item->right + grow);
    }
    // The growth is reported even when no item rectangle was given; the two outputs are
    // independent and either may be null.
    if (added != nullptr)
        *added = NarrowToInt32(grow);
}

void CLQBackgroundPainterDefaultChat::AdjustItemRect(IGPWidget*, uint8_t horizontal, CGPRect* rect)
{
    if (rect == nullptr)
        return;
    // The rectangle changes only when the flag agrees with the tab's own orientation; a mismatch
    // leaves it as it came.
    if (IsVertical() && horizontal == 0)
        rect->bottom = NarrowToInt32(
            rect->bottom - ScaleTabMeasure(static_cast<int64_t>(rect->right) - rect->left, kChatRound));
    else if (!IsVertical() && horizontal != 0)
        rect->right = NarrowToInt32(
            rect->right - ScaleTabMeasure(static_cast<int64_t>(rect->bottom) - rect->top, kChatRound));
}
