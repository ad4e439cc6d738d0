/*
 * Draws the tab shapes that derived painters describe through BuildShape and holds the helpers
 * they share. DrawShapedTab fills the shape, strokes it and ends with the separator line towards
 * the pages; the fill comes first because it also yields the brush whose colour a selected tab's
 * separator takes. Edge arithmetic is done in 64 bits and then narrowed, so rectangles near the
 * 32-bit limits do not overflow.
 */
#include "painter/painters/CLQTabPagesPainterBase.h"

#include <new>

#include "GP/IGPSurface.h"
#include "GP/IGPWidget2.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQPainterArgs.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/shapes/CGPPath.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

// Opaque magenta: a tab whose owner never set its brush style shows plainly.
constexpr uint32_t kTabDefaultBrushColor = 0xFFFF00FF;
constexpr uint32_t kTwoColorBrushKind = 2;

} // namespace

// The first point is read before the loop, so count must be at least 1. Callers need not repeat it
// at the end.
void AddClosedTabOutline(CGPPath& path, const TabPoint* points, int count)
{
    path.MoveTo(NarrowToInt32(points[0].x), NarrowToInt32(points[0].y));
    for (int i = 1; i < count; ++i)
        path.LineTo(NarrowToInt32(points[i].x), NarrowToInt32(points[i].y));
    path.LineTo(NarrowToInt32(points[0].x), NarrowToInt32(points[0].y));
}

TabPlace GetTabPlace(IGPWidget* widget)
{
    // Every widget a painter draws answers the full widget interface.
    auto* full = static_cast<IGPWidget2*>(widget);
    const int32_t index = full != nullptr ? full->GetIndex() : -1;
    if (index < 0)
        return {false, false, false};
    IGPWidget2* parent = full->GetParent();
    const int32_t count = parent != nullptr ? parent->GetSeatCount() : 0;
    // With 3 seats, index 2 is last (3 >= 3). Without a parent the count is 0, so any valid index
    // counts as last, and index 0 as both first and last.
    return {true, index == 0, static_cast<int64_t>(index) + 1 >= count};
}

int64_t ScaleTabMeasure(int64_t value, double factor)
{
    return static_cast<int64_t>(static_cast<double>(value) * factor);
}

CLQTabPagesPainterBase::CLQTabPagesPainterBase(uint8_t position)
    : CLQPainterImpl("background", ""), m_position(position)
{
    CGPSimpleBrushStyle* style = new (std::nothrow) CGPSimpleBrushStyle;
    if (style == nullptr)
        return;
    style->GetBrush()->SetKind(1);
    style->GetBrush()->SetColor(kTabDefaultBrushColor);
    CLQPainterStyleBrush::SetBrushStyle(style);
    style->Release();
}

// The direction is answered even without a rectangle. For stacked tabs a right edge of 100 becomes
// 99 and the bottom stays.
void CLQTabPagesPainterBase::ShrinkForLine(uintptr_t, CGPRect* rect, bool* vertical, uintptr_t, uintptr_t)
{
    const bool isVertical = IsVertical();
    if (vertical != nullptr)
        *vertical = isVertical;
    if (rect == nullptr)
        return;
    if (isVertical)
        rect->right = NarrowToInt32(static_cast<int64_t>(rect->right) - 1);
    else
        rect->bottom = NarrowToInt32(static_cast<int64_t>(rect->bottom) - 1);
}

// The line lies on the edge facing the pages, chosen by the argument and not by m_position. The
// offset moves just the start, and the end goes one past the corner: for 0,0 to 50,20 at position
// 1 with offset 2 it runs from (2,20) to (51,20).
void CLQTabPagesPainterBase::DrawSeparatorLine(IGPSurface* surface, const CGPRect* rect, uint8_t position,
                                               uint32_t color)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const CGPRect& r = *rect;
    const int32_t alongTop = NarrowToInt32(static_cast<int64_t>(r.top) + m_lineOffset);
    const int32_t alongLeft = NarrowToInt32(static_cast<int64_t>(r.left) + m_lineOffset);
    const int32_t pastBottom = NarrowToInt32(static_cast<int64_t>(r.bottom) + 1);
    const int32_t pastRight = NarrowToInt32(static_cast<int64_t>(r.right) + 1);
    CGPHandierFor handier(*surface);
    switch (position) {
    case 0:
        handier->DrawLine(r.right, alongTop, r.right, pastBottom, color);
        break;
    case 2:
        handier->DrawLine(r.left, alongTop, r.left, pastBottom, color);
        break;
    case 3:
        handier->DrawLine(alongLeft, r.top, pastRight, r.top, color);
        break;
    default:
        handier->DrawLine(alongLeft, r.bottom, pastRight, r.bottom, color);
        break;
    }
}

uint32_t CLQTabPagesPainterBase::BrushColor(const CGPBrush& brush, bool secondOfTwo)
{
    return secondOfTwo && brush.GetKind() == kTwoColorBrushKind ? brush.GetColor2() : brush.GetColor();
}

void CLQTabPagesPainterBase::DrawShapedTab(IGPSurface& surface, PainterContext* context,
                                           const CGPRect& fillRect, const CGPRect& lineRect,
                                           const CGPRect* selectedLineRect, bool secondOfTwo)
{
    CLQPainterArgs args(context);
    CGPPath fillShape;
    BuildShape(fillRect, fillShape);
    CGPBrush brush;
    GPClipToken* token = surface.BeginClipPath(&fillShape, true);
    FillWithStyle(&surface, args.GetState(), &fillRect, &brush, 0, false);
    // The clip ends before the outline is drawn, or it would cut off what lies outside the fill
    // shape.
    surface.EndClip(token);

    CGPPath lineShape;
    BuildShape(lineRect, lineShape);
    CGPHandierFor handier(surface);
    handier->DrawPath(&lineShape, m_lineColor);

    const bool selected = args.GetState()->selected != 0;
    // A selected tab's separator takes the fill colour, so the tab seems to run into the pages.
    const CGPRect& separator = selected && selectedLineRect != nullptr ? *selectedLineRect : lineRect;
    DrawSeparatorLine(&surface, &separator, m_position,
                      selected ? BrushColor(brush, secondOfTwo) : m_lineColor);
}
