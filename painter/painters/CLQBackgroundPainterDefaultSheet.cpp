/*
 * Draws sheet tabs as slanted shapes that reach into their neighbours, and sizes them to match.
 * GetTabPlace tells whether a tab is first or last among its siblings, and Draw and both adjusters
 * depend on that answer. Draw stretches the rectangle first and derives the fill and line
 * rectangles from the stretched one, which DrawShapedTab then receives. The adjusters measure with
 * the same two factors, so changing a factor moves both the drawing and the layout.
 */
#include "painter/painters/CLQBackgroundPainterDefaultSheet.h"

#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/shapes/CGPPath.h"

// note [sheet tabs]
// A sheet tab is a trapezoid whose slants take 0.382 of its height (the golden section).
// Neighbouring tabs overlap: before the shape is built the rectangle is lengthened along
// the strip by 0.191 of its thickness toward every neighbour it has (not before the first
// tab, not past the last, and not past a tab that has no place among its siblings). The
// arrange adjuster reserves the matching lengths.

namespace {

// The overlap is half the slant, so two neighbours that each reach out by 0.191 share a zone of
// 0.382.
constexpr double kSheetSlant = 0.382;
constexpr double kSheetOverlap = 0.191;

} // namespace

void CLQBackgroundPainterDefaultSheet::BuildShape(const CGPRect& rect, CGPPath& path) const
{
    // Widened to 64 bits so that the differences and offsets below cannot overflow for extreme
    // coordinates.
    const int64_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const int64_t w = r - l, h = b - t;
    switch (m_position) {
    case 3: {
        // Both slants are equal here: a height of 100 moves each bottom corner inward by about 38.
        const int64_t slant = ScaleTabMeasure(h, kSheetSlant);
        const TabPoint points[] = {{l, t}, {l + slant, b}, {r - slant, b}, {r, t}};
        AddClosedTabOutline(path, points, 4);
        break;
    }
    case 2: {
        // The slants here come from the full width: the lower one drops by w and the upper one by
        // half of w, rounded up. A width of 21 gives 21 and 11.
        const TabPoint points[] = {{l, b}, {r, b - w}, {r, t + (w + 1) / 2}, {l, t}};
        AddClosedTabOutline(path, points, 4);
        break;
    }
    case 0: {
        const TabPoint points[] = {{r, b}, {l, b - w}, {l, t + (w + 1) / 2}, {r, t}};
        AddClosedTabOutline(path, points, 4);
        break;
    }
    default: {
        // The left slant takes the whole height and the right one half of it, rounded up, so a
        // height of 20 puts the top edge between l + 20 and r - 10.
        const TabPoint points[] = {{l, b}, {l + h, t}, {r - (h + 1) / 2, t}, {r, b}};
        AddClosedTabOutline(path, points, 4);
        break;
    }
    }
}

void CLQBackgroundPainterDefaultSheet::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr || m_draw == 0)
        return;
    const bool vertical = IsVertical();
    const TabPlace place = GetTabPlace(context != nullptr ? context->widget : nullptr);
    // Thickness is measured across the strip, while nearEnd and farEnd run along it; vertical tabs
    // swap the axes.
    const int64_t thickness = vertical ? static_cast<int64_t>(rect->right) - rect->left
                                       : static_cast<int64_t>(rect->bottom) - rect->top;
    const int64_t overlap = ScaleTabMeasure(thickness, kSheetOverlap);
    int64_t nearEnd = vertical ? rect->top : rect->left;
    int64_t farEnd = vertical ? rect->bottom : rect->right;
    // The far end needs a known index as well as a following sibling; the near end looks at the
    // first flag alone. A middle tab from 100 to 200 with thickness 100 reaches from about 81 to
    // 219.
    if (place.hasIndex && !place.last)
        farEnd += overlap;
    if (!place.first)
        nearEnd -= overlap;

    // Works on a copy, since the caller's rectangle is const and also describes the tab without
    // its overlap.
    CGPRect extended = *rect;
    (vertical ? extended.top : extended.left) = NarrowToInt32(nearEnd);
    (vertical ? extended.bottom : extended.right) = NarrowToInt32(farEnd);
    CGPRect fill = extended;
    // The fill goes one pixel further right and down than the stretched rectangle, on both axes
    // whatever the orientation.
    fill.right = NarrowToInt32(static_cast<int64_t>(fill.right) + 1);
    fill.bottom = NarrowToInt32(static_cast<int64_t>(fill.bottom) + 1);
    // The line rectangle keeps the stretched ends and gives up one pixel of thickness, at the
    // right for vertical tabs and at the bottom for horizontal ones.
    CGPRect line = extended;
    (vertical ? line.right : line.bottom) =
        NarrowToInt32(static_cast<int64_t>(vertical ? line.right : line.bottom) - 1);
    // Selected, the separator leaves the ends to the neighbours' outlines.
    CGPRect selectedLine = line;
    (vertical ? selectedLine.top : selectedLine.left) = NarrowToInt32(nearEnd + 1);
    (vertical ? selectedLine.bottom : selectedLine.right) = NarrowToInt32(farEnd - 2);
    // With ends at 81 and 219 the selected line rectangle runs from 82 to 217, inside the ordinary
    // one.
    DrawShapedTab(*surface, context, fill, line, &selectedLine, m_position <= 1);
}

void CLQBackgroundPainterDefaultSheet::AdjustPreferredSize(IGPWidget* widget, ArrangeContext*, int32_t* width,
                                                           int32_t* height)
{
    // Both sizes are required, because the length along the strip is computed from the size across
    // it.
    if (width == nullptr || height == nullptr)
        return;
    int32_t* along = IsVertical() ? height : width;
    const int64_t other = IsVertical() ? *width : *height;
    // With a length of 50 and a thickness of 100, a middle tab asks for about 50 + 38 + 1 = 89.
    // Being first adds about 19, and being last with a known index adds about 19 more, so a lone
    // tab asks for about 127.
    int64_t length = static_cast<int64_t>(*along) + ScaleTabMeasure(other, kSheetSlant) + 1;
    const TabPlace place = GetTabPlace(widget);
    if (place.first)
        length += ScaleTabMeasure(other, kSheetOverlap);
    if (place.hasIndex && place.last)
        length += ScaleTabMeasure(other, kSheetOverlap);
    *along = NarrowToInt32(length);
}

void CLQBackgroundPainterDefaultSheet::AdjustItemRect(IGPWidget* widget, uint8_t horizontal, CGPRect* rect)
{
    if (rect == nullptr)
        return;
    // The place decides how far the content moves in at the near end: by 0.382 of the thickness
    // for the first tab and by 0.191 for later ones, plus one pixel. A thickness of 100 gives
    // about 39 or 20.
    const TabPlace place = GetTabPlace(widget);
    if (IsVertical() && horizontal == 0) {
        const int64_t pa = static_cast<int64_t>(rect->right) - rect->left;
        rect->top =
            NarrowToInt32(rect->top + ScaleTabMeasure(pa, place.first ? kSheetSlant : kSheetOverlap) + 1);
        rect->bottom =
            NarrowToInt32(rect->bottom - ScaleTabMeasure(pa, place.last ? kSheetOverlap : kSheetSlant));
    } else if (!IsVertical() && horizontal != 0) {
        const int64_t pb = static_cast<int64_t>(rect->bottom) - rect->top;
        rect->left =
            NarrowToInt32(rect->left + ScaleTabMeasure(pb, place.first ? kSheetSlant : kSheetOverlap) + 1);
        rect->right =
            NarrowToInt32(rect->right - ScaleTabMeasure(pb, place.last ? kSheetSlant : kSheetOverlap));
    }
}
