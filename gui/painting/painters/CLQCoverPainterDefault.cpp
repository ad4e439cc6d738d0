/*
 * Draws a mark that depends on the rectangle alone; the painter context is ignored.
 */
#include "gui/painting/painters/CLQCoverPainterDefault.h"

#include <cstdlib>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPen.h"
#include "gui/painting/surface/CGPHandierFor.h"

void CLQCoverPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext*)
{
    if (surface == nullptr || rect == nullptr)
        return;
    CGPRect mark(rect);
    // A quarter of each side, subtracted in 64 bits so that distant edges cannot overflow: a width
    // of 100 gives 25, which leaves the middle 50 once cut from both sides.
    const int32_t dx = static_cast<int32_t>(std::llabs(int64_t{mark.right} - mark.left) / 4);
    const int32_t dy = static_cast<int32_t>(std::llabs(int64_t{mark.bottom} - mark.top) / 4);
    mark.DeflateXY(dx, dy);

    CGPPen frame;
    frame.Set(1, 3, 0xFF008000, 0);
    CGPHandierFor(*surface)->DrawRect(mark, &frame);
    CGPPen diagonal;
    diagonal.Set(3, 1, 0xFF800000, 0);
    surface->DrawLine(mark.left + 1, mark.top + 1, mark.right, mark.bottom, &diagonal);
    surface->DrawLine(mark.left, mark.bottom, mark.right, mark.top, &diagonal);
}
