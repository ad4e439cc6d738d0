#include "painter/painters/CLQGridPainterDefault.h"

#include <cmath>
#include <numbers>

#include "GP/IGPSurface.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/PainterNarrow.h"

// note [line families]
// A family at angle a (degrees, 0 <= a < 180) with spacing s fills the rectangle with
// parallel lines s apart, measured across the lines. 0 and 90 are plain rows and columns
// at offsets s, 2s, ... below the height or width. Any other angle walks the offset acc
// along the base edge's axis (the top edge for a < 90, the bottom edge above 90) by
// s / cos(a): each line enters at the left edge (y = base + acc) or, once acc passes the
// height, at the far horizontal edge, and leaves at the base edge (x = left + acc / tan a)
// or, once that passes the width, at the right edge. The walk ends when the entry point
// reaches the right edge; the line whose entry lies there or beyond is not drawn, since it
// lies wholly outside the rectangle. Coordinates are worked out in doubles and held to the 32-bit
// range, so no line wraps around for rectangles at the ends of the range.

namespace {

constexpr uint16_t kGridMinSpacing = 2;

struct GridSegment
{
    int64_t x1, y1, x2, y2;
};

void DrawGridLine(IGPSurface& surface, const GridSegment& line)
{
    surface.DrawLine(NarrowToInt32(line.x1), NarrowToInt32(line.y1), NarrowToInt32(line.x2),
                     NarrowToInt32(line.y2), nullptr);
}

// Rows (horizontal) or columns at every spacing below the extent.
void DrawStraightFamily(IGPSurface& surface, const CGPRect& r, int64_t spacing, bool horizontal)
{
    const int64_t extent =
        horizontal ? static_cast<int64_t>(r.bottom) - r.top : static_cast<int64_t>(r.right) - r.left;
    for (int64_t offset = spacing; offset < extent; offset += spacing) {
        if (horizontal)
            DrawGridLine(surface, {r.left, r.top + offset, r.right, r.top + offset});
        else
            DrawGridLine(surface, {r.left + offset, r.top, r.left + offset, r.bottom});
    }
}

void DrawSlantedFamily(IGPSurface& surface, const CGPRect& r, int64_t spacing, int angle)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const double t = std::tan(radians);
    const double step = static_cast<double>(spacing) / std::cos(radians);
    const double width = static_cast<double>(static_cast<int64_t>(r.right) - r.left);
    const double height = static_cast<double>(static_cast<int64_t>(r.bottom) - r.top);
    const bool down = angle < 90;
    const double sign = down ? 1.0 : -1.0;
    const int64_t base = down ? r.top : r.bottom;
    double acc = 0.0;
    GridSegment line{r.left, base, r.right, base};
    while (line.x1 < r.right) {
        acc += step;
        if (acc / t > width) {
            line.x2 = r.right;
            line.y2 = base + static_cast<int64_t>(acc - width * t);
        } else {
            line.x2 = r.left + static_cast<int64_t>(acc / t);
        }
        if (sign * acc > height) {
            line.x1 = r.left + static_cast<int64_t>((acc - sign * height) / t);
            line.y1 = down ? r.bottom : r.top;
        } else {
            line.y1 = base + static_cast<int64_t>(acc);
        }
        // The walk has left the rectangle: this line would lie wholly outside it.
        if (line.x1 >= r.right)
            break;
        DrawGridLine(surface, line);
    }
}

} // namespace

CLQGridPainterDefault::CLQGridPainterDefault() : CLQPainterImpl("grid", "grid") {}

CGPPen* CLQGridPainterDefault::GetPen()
{
    IGPPenStyle* style = m_pen.GetPenStyle();
    return style != nullptr ? style->GetNormalPen() : nullptr;
}

void CLQGridPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr || m_spacing < kGridMinSpacing)
        return;
    CGPPen pen;
    if (context != nullptr)
        m_pen.ApplyPen(context->state, &pen);
    surface->SelectPen(&pen);
    if (m_firstAngle != kNoLines)
        DrawFamily(*surface, *rect, m_firstAngle);
    if (m_secondAngle != kNoLines)
        DrawFamily(*surface, *rect, m_secondAngle);
    surface->RevertPen();
}

void CLQGridPainterDefault::DrawFamily(IGPSurface& surface, const CGPRect& rect, uint8_t angle) const
{
    const int reduced = angle >= 180 ? angle - 180 : angle;
    if (reduced == 0 || reduced == 90)
        DrawStraightFamily(surface, rect, m_spacing, reduced == 0);
    else
        DrawSlantedFamily(surface, rect, m_spacing, reduced);
}
