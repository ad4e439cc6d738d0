/*
 * Splits each signed edge width into a positive part and a negative amount and shrinks rectangles
 * by them. The positive part feeds the measure, the margins and the border hit test, so these
 * agree on how much room the edges take; the negative amount is used just by ApplyNegativeEdges.
 * Widths are stored as given, and their sign is sorted out at each use.
 */
#include "gui/layouts/decorations/CLQEdgeBase.h"

#include <new>

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/core/WidgetTree.h"

namespace {

int32_t PositiveEdge(int16_t width)
{
    return width > 0 ? width : 0;
}

int32_t NegativeEdgeAmount(int16_t width)
{
    // Negated as a 32-bit value: -32768 gives 32768, which int16_t could not hold.
    return width < 0 ? -static_cast<int32_t>(width) : 0;
}

// The code of a point outside the inner rectangle: corners first, then the sides.
uint8_t BorderRegionCode(const CGPRect& inner, int32_t x, int32_t y)
{
    const bool left = x < inner.left;
    // Right and bottom are exclusive: with inner.right at 99, x = 99 already counts as right, x =
    // 98 does not.
    const bool right = x >= inner.right;
    const bool top = y < inner.top;
    const bool bottom = y >= inner.bottom;
    if (top)
        return left ? 5 : right ? 7 : 1;
    if (bottom)
        return left ? 6 : right ? 8 : 3;
    // Callers must rule out inner points first, since one would fall through to 2 as if it lay to
    // the right.
    return left ? 0 : 2;
}

} // namespace

CLQEdgeBase::CLQEdgeBase(IGPWidgetImpl* wrapped, uint32_t initialCount)
    : CLQWidgetBuddy(wrapped, initialCount)
{
}

CLQEdgeBase::CLQEdgeBase(CLQEdgeBase& source, uint32_t initialCount)
    : CLQWidgetBuddy(source, initialCount), m_left(source.m_left), m_top(source.m_top),
      m_right(source.m_right), m_bottom(source.m_bottom)
{
}

IQXVObject* CLQEdgeBase::Clone(uint32_t)
{
    return new (std::nothrow) CLQEdgeBase(*this, 1);
}

void CLQEdgeBase::SetEdges(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

void CLQEdgeBase::SetEdgesHV(int16_t horizontal, int16_t vertical)
{
    SetEdges(horizontal, vertical, horizontal, vertical);
}

void CLQEdgeBase::GetInnerRect(CGPRect* rect) const
{
    if (rect != nullptr)
        rect->DeflateSides(PositiveEdge(m_left), PositiveEdge(m_top), PositiveEdge(m_right),
                           PositiveEdge(m_bottom));
}

void CLQEdgeBase::ApplyNegativeEdges(CGPRect* rect) const
{
    if (rect != nullptr)
        rect->DeflateSides(NegativeEdgeAmount(m_left), NegativeEdgeAmount(m_top), NegativeEdgeAmount(m_right),
                           NegativeEdgeAmount(m_bottom));
}

bool CLQEdgeBase::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t size[2] = {0, 0};
    const bool answered = CLQWidgetBuddy::GetContentSize(context, &size[0], &size[1]);
    // Content 100 wide with left 3 and right -2 measures 103; the widths are added even when the
    // base answers false.
    if (width != nullptr)
        *width = AddCoord(size[0], static_cast<int64_t>(PositiveEdge(m_left)) + PositiveEdge(m_right));
    if (height != nullptr)
        *height = AddCoord(size[1], static_cast<int64_t>(PositiveEdge(m_top)) + PositiveEdge(m_bottom));
    return answered;
}

void CLQEdgeBase::ApplyMargins(CGPRect* rect)
{
    GetInnerRect(rect);
    CLQWidgetBuddy::ApplyMargins(rect);
}

bool CLQEdgeBase::BorderRegionAt(const CGPPoint* point, uint8_t* code, SeatStackRecord* frame)
{
    if (point == nullptr || !HitTestPoint(point, frame))
        return false;
    CGPRect inner;
    ComputeSeatRect(this, frame, &inner, nullptr);
    GetInnerRect(&inner);
    if (inner.PtInRect(point->x, point->y, CGPRect::Edges::Exclusive))
        return false;
    // Written only when the answer is true. With inner running from 1 to 99 on both axes, (99, 50)
    // gives 2 and (0, 0) gives 5.
    if (code != nullptr)
        *code = BorderRegionCode(inner, point->x, point->y);
    return true;
}

bool CLQEdgeBase::IsOnBorder(const CGPPoint* point, SeatStackRecord* frame)
{
    return BorderRegionAt(point, nullptr, frame);
}
