/*
 * Draws page tabs as four-cornered shapes with one long and one short slant, and reserves the
 * length the slants take. BuildShape chooses the corners by position, and Draw hands the
 * rectangles to DrawShapedTab. AdjustItemSizes adds one and a half thicknesses to the item, and
 * AdjustItemRect later removes one at the near end and a half at the far end, so the two must be
 * changed together.
 */
#include "painter/painters/CLQBackgroundPainterDefaultTabPages.h"

#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/shapes/CGPPath.h"

void CLQBackgroundPainterDefaultTabPages::BuildShape(const CGPRect& rect, CGPPath& path) const
{
    const int64_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int64_t w = r - l, h = b - t;
    // The slants: the side toward the pages leans by the tab's thickness, unless the tab
    // is too short for it.
    const int64_t a = (m_position != 0 && 2 * h < 3 * w) ? 0 : w;
    const int64_t c = (m_position == 0 && 2 * w < 3 * h) ? 0 : h;
    // Half of the long slant, rounded up: 21 gives 11.
    const int64_t f = (c + 1) / 2;
    switch (m_position) {
    case 3: {
        // The top edge keeps its full length. With a height of 20 the bottom edge runs from l + 20
        // to r - 10.
        const TabPoint points[] = {{l, t}, {l + c, b}, {r - f, b}, {r, t}};
        AddClosedTabOutline(path, points, 4);
        break;
    }
    case 2: {
        // The two slants together need one and a half widths. At width 20 and height 30 they meet
        // in one point, at b - 20 and t + 10; at height 28 the test 56 < 60 sets a to 0 and the
        // outline becomes the plain rectangle.
        const TabPoint points[] = {{l, b}, {r, b - a}, {r, t + (a + 1) / 2}, {l, t}};
        AddClosedTabOutline(path, points, 4);
        break;
    }
    case 0: {
        const TabPoint points[] = {{r, b}, {l, b - a}, {l, t + (a + 1) / 2}, {r, t}};
        AddClosedTabOutline(path, points, 4);
        break;
    }
    default: {
        const TabPoint points[] = {{l, b}, {l + c, t}, {r - f, t}, {r, b}};
        AddClosedTabOutline(path, points, 4);
        break;
    }
    }
}

void CLQBackgroundPainterDefaultTabPages::Draw(IGPSurface* surface, const CGPRect* rect,
                                               PainterContext* context)
{
    // A zero draw byte leaves the surface untouched.
    if (surface == nullptr || rect == nullptr || m_draw == 0)
        return;
    CGPRect line = *rect;
    // The line rectangle is one pixel shorter at the bottom than the fill rectangle, in every
    // position.
    line.bottom = NarrowToInt32(static_cast<int64_t>(line.bottom) - 1);
    DrawShapedTab(*surface, context, *rect, line, nullptr, m_position <= 1);
}

// The item grows along the strip by one and a half times its thickness, room for the
// slants; the item rectangle gives the content back its place between them.
void CLQBackgroundPainterDefaultTabPages::AdjustItemSizes(IGPWidget*, ArrangeContext*, int32_t width,
                                                          int32_t height, CGPRect* item, int32_t* added)
{
    // Multiplies before dividing, in 64 bits, so an odd thickness loses only the last half pixel:
    // 21 gives 63 / 2 = 31.
    const int64_t grow =
        IsVertical() ? static_cast<int64_t>(width) * 3 / 2 : static_cast<int64_t>(height) * 3 / 2;
    if (item != nullptr) {
        if (IsVertical())
            item->bottom = NarrowToInt32(item->bottom + grow);
        else
            item->right = NarrowToInt32(item->right + grow);
    }
    // The caller can ask for the growth alone by passing a null item.
    if (added != nullptr)
        *added = NarrowToInt32(grow);
}

void CLQBackgroundPainterDefaultTabPages::AdjustItemRect(IGPWidget*, uint8_t horizontal, CGPRect* rect)
{
    if (rect == nullptr)
        return;
    // Nothing moves unless the flag matches the strip's orientation.
    if (IsVertical() && horizontal == 0) {
        const int64_t pa = static_cast<int64_t>(rect->right) - rect->left;
        rect->top = NarrowToInt32(rect->top + pa);
        rect->bottom = NarrowToInt32(rect->bottom - pa / 2);
    } else if (!IsVertical() && horizontal != 0) {
        const int64_t pb = static_cast<int64_t>(rect->bottom) - rect->top;
        // A height of 21 takes 21 off the left and 10 off the right, 31 in all, which equals the
        // growth added for that height even though both halves round down.
        rect->left = NarrowToInt32(rect->left + pb);
        rect->right = NarrowToInt32(rect->right - pb / 2);
    }
}
