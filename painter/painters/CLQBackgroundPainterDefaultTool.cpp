/*
 * Draws tool tabs as plain rectangles, with no path and no DrawShapedTab. A selected tab is filled
 * and then framed on three sides in a colour taken from its brush; other tabs get a shrunken fill
 * and a separator line. The adjusters add the inset at both ends of the preferred length and take
 * it off the content again.
 */
#include "painter/painters/CLQBackgroundPainterDefaultTool.h"

#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQPainterArgs.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

// The room a tool tab keeps on each end along the strip.
constexpr int64_t kToolTabInset = 3;

} // namespace

void CLQBackgroundPainterDefaultTool::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr || m_draw == 0)
        return;
    CLQPainterArgs args(context);
    CGPBrush brush;
    if (args.GetState()->selected != 0) {
        // The fill must come before BrushColor, which reads the brush passed to FillWithStyle.
        FillWithStyle(surface, args.GetState(), rect, &brush, 0, false);
        const uint32_t color = BrushColor(brush, m_position >= 2);
        const CGPRect& r = *rect;
        // Position 3 has its horizontal line at the bottom and stays open at the top; the other
        // positions have it at the top and stay open at the bottom.
        const int32_t y = m_position == 3 ? r.bottom : r.top;
        // The right-hand line is drawn one pixel inside the rectangle's right edge.
        const int32_t inner = NarrowToInt32(static_cast<int64_t>(r.right) - 1);
        CGPHandierFor handier(*surface);
        handier->DrawLine(r.left, r.bottom, r.left, r.top, color);
        handier->DrawLine(r.left, y, r.right, y, color);
        handier->DrawLine(inner, r.top, inner, r.bottom, color);
        return;
    }
    CGPRect body = *rect;
    // Shrinks a copy, and both the fill and the separator line then use that same reduced body.
    ShrinkForLine(0, &body, nullptr, 0, 0);
    FillWithStyle(surface, args.GetState(), &body, &brush, 0, false);
    DrawSeparatorLine(surface, &body, m_position, m_lineColor);
}

void CLQBackgroundPainterDefaultTool::AdjustPreferredSize(IGPWidget*, ArrangeContext*, int32_t* width,
                                                          int32_t* height)
{
    // Adds the inset for both ends: a length of 50 becomes 56. The size across the strip is not
    // touched and may be null.
    int32_t* along = IsVertical() ? height : width;
    if (along != nullptr)
        *along = NarrowToInt32(static_cast<int64_t>(*along) + 2 * kToolTabInset);
}

void CLQBackgroundPainterDefaultTool::AdjustItemRect(IGPWidget*, uint8_t, CGPRect* rect)
{
    if (rect == nullptr)
        return;
    // The orientation flag is ignored here, so the inset is taken on each call. An item from 10 to
    // 66 leaves its content 13 to 63, the 50 pixels it asked for.
    if (IsVertical()) {
        rect->top = NarrowToInt32(rect->top + kToolTabInset);
        rect->bottom = NarrowToInt32(rect->bottom - kToolTabInset);
    } else {
        rect->left = NarrowToInt32(rect->left + kToolTabInset);
        rect->right = NarrowToInt32(rect->right - kToolTabInset);
    }
}
