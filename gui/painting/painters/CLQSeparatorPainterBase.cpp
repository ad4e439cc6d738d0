/*
 * Holds a separator's two colours and draws the pair of adjacent one-step lines for derived
 * painters, which choose the position and the colours passed to DrawPair.
 */
#include "gui/painting/painters/CLQSeparatorPainterBase.h"

#include "gui/painting/surface/CGPHandierFor.h"

namespace {

constexpr int32_t kKindSeparator = 1007;

} // namespace

int32_t CLQSeparatorPainterBase::GetKind()
{
    return kKindSeparator;
}

uint32_t CLQSeparatorPainterBase::GetFirstColor()
{
    return m_firstColor;
}

void CLQSeparatorPainterBase::SetFirstColor(uint32_t color)
{
    m_firstColor = color;
}

uint32_t CLQSeparatorPainterBase::GetSecondColor()
{
    return m_secondColor;
}

void CLQSeparatorPainterBase::SetSecondColor(uint32_t color)
{
    m_secondColor = color;
}

void CLQSeparatorPainterBase::DrawPair(IGPSurface& surface, const CGPRect& r, bool vertical, int32_t at,
                                       uint32_t first, uint32_t second)
{
    CGPHandierFor handier(surface);
    // Widened so that the largest at does not overflow; at + 1 below is computed only once this is
    // known to lie inside the rectangle.
    const int64_t next = static_cast<int64_t>(at) + 1;
    if (vertical) {
        handier->DrawLine(at, r.top, at, r.bottom, first);
        // The second line is dropped when it would reach the edge: with right 10 and at 9 only the
        // first is drawn. The first line is not tested, so at must already lie inside.
        if (next < r.right)
            handier->DrawLine(at + 1, r.top, at + 1, r.bottom, second);
    } else {
        handier->DrawLine(r.left, at, r.right, at, first);
        if (next < r.bottom)
            handier->DrawLine(r.left, at + 1, r.right, at + 1, second);
    }
}
