/*
 * Draws a horizontal bar at half the rectangle's height, then a ring over its left end. The height
 * also serves as the ring's width, so the rectangle's width only decides how far the bar runs.
 */
#include "painter/painters/CLQDropperPainterDefault.h"

#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

constexpr uint32_t kDropperBarColor = 0xFF008000;
constexpr uint32_t kDropperRingColor = 0xFF000080;
// From this height on the ring is two pixels wide and at most 13 high.
constexpr int64_t kDropperThickRing = 14;
constexpr int64_t kDropperRingHeight = 13;

} // namespace

CLQDropperPainterDefault::CLQDropperPainterDefault() : CLQPainterImpl("dropper", "dropper") {}

void CLQDropperPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext*)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const int64_t left = rect->left;
    const int64_t top = rect->top;
    const int64_t h = static_cast<int64_t>(rect->bottom) - top;
    CGPHandierFor handier(*surface);
    // The bar starts one pixel inside the ring's right edge, so the two meet. Height 20 at 0, 0
    // puts it at x 19, from y 9 to 11.
    handier->FillRect(NarrowToInt32(left + h - 1), NarrowToInt32(top + h / 2 - 1), rect->right,
                      NarrowToInt32(top + h / 2 + 1), kDropperBarColor);
    const int32_t ringRight = NarrowToInt32(left + h);
    if (h < kDropperThickRing) {
        handier->DrawEllipse(rect->left, rect->top, ringRight, rect->bottom, kDropperRingColor);
        return;
    }
    // Trims top and bottom equally, rounding down: height 21 gives 4 and a box 13 high, height 20
    // gives 3 and a box 14 high.
    const int64_t shrink = (h - kDropperRingHeight) / 2;
    CGPPen pen;
    pen.Set(1, 2, kDropperRingColor, 0);
    handier->DrawEllipse(CGPRect(rect->left, NarrowToInt32(top + shrink), ringRight,
                                 NarrowToInt32(static_cast<int64_t>(rect->bottom) - shrink)),
                         &pen);
}
