#include "gui/painting/painters/CLQLinkPainterDefault.h"

#include "BD/IBDPropBag.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

int32_t Middle(int32_t a, int32_t b)
{
    return static_cast<int32_t>((int64_t{a} + b) / 2);
}

// The last pixel before a right or bottom edge.
int32_t Before(int32_t edge)
{
    return static_cast<int32_t>(int64_t{edge} - 1);
}

// The end of the line on the second rectangle when it lies below or above the first: its
// right middle when it lies left of the first, its facing middle when the two overlap
// horizontally, else its left middle.
CGPPoint FacingEnd(const CGPRect& first, const CGPRect& second, int32_t facingY)
{
    const int32_t middleY = Middle(second.top, second.bottom);
    if (second.right < first.left)
        return CGPPoint(Before(second.right), middleY);
    if (second.left <= first.right)
        return CGPPoint(Middle(second.left, second.right), facingY);
    return CGPPoint(second.left, middleY);
}

// Table of the ends (P1 on the first, P2 on the second rectangle):
//   second below          P1 bottom middle          P2 by FacingEnd, its top
//   second above          P1 top middle             P2 by FacingEnd, its bottom
//   second left           P1 left middle            P2 right middle
//   second right          P1 right middle           P2 left middle
//   overlapping, b2 < b1  P1 bottom middle          P2 left middle
//   overlapping, b1 < b2  P1 bottom middle          P2 right middle
//   overlapping, b1 = b2  centre to centre
void LinkEnds(const CGPRect& r1, const CGPRect& r2, CGPPoint& p1, CGPPoint& p2)
{
    const int32_t mx1 = Middle(r1.left, r1.right);
    const int32_t my1 = Middle(r1.top, r1.bottom);
    const int32_t my2 = Middle(r2.top, r2.bottom);
    if (r1.bottom < r2.top) {
        p1 = CGPPoint(mx1, Before(r1.bottom));
        p2 = FacingEnd(r1, r2, r2.top);
    } else if (r1.top > r2.bottom) {
        p1 = CGPPoint(mx1, r1.top);
        p2 = FacingEnd(r1, r2, Before(r2.bottom));
    } else if (r2.right < r1.left) {
        p1 = CGPPoint(r1.left, my1);
        p2 = CGPPoint(Before(r2.right), my2);
    } else if (r1.right < r2.left) {
        p1 = CGPPoint(Before(r1.right), my1);
        p2 = CGPPoint(r2.left, my2);
    } else if (r2.bottom < r1.bottom) {
        p1 = CGPPoint(mx1, Before(r1.bottom));
        p2 = CGPPoint(r2.left, my2);
    } else if (r1.bottom < r2.bottom) {
        p1 = CGPPoint(mx1, Before(r1.bottom));
        p2 = CGPPoint(Before(r2.right), my2);
    } else {
        p1 = CGPPoint(mx1, my1);
        p2 = CGPPoint(Middle(r2.left, r2.right), my2);
    }
}

} // namespace

void CLQLinkPainterDefault::Draw(IGPSurface* surface, const CGPRect*, PainterContext* context)
{
    if (surface == nullptr)
        return;
    CGPRect first;
    CGPRect second;
    if (context != nullptr && context->params != nullptr) {
        context->params->GetRect("rect1", first);
        context->params->GetRect("rect2", second);
    }
    CGPPoint p1;
    CGPPoint p2;
    LinkEnds(first, second, p1, p2);
    CGPHandierFor(*surface)->DrawLine(p1.x, p1.y, p2.x, p2.y, m_color);
}
