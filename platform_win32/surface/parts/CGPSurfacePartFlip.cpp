#include "platform_win32/surface/parts/CGPSurfacePartFlip.h"

#include "platform_win32/surface/parts/CGPPartCanvas.h"

// Each pixel of the rectangle takes the drawn pixel at its mirrored place; the middle
// column or row of an odd size stays. Undrawn pixels leave the background showing, as
// with the other kinds.
void CGPSurfaceTransformer::CGPSurfacePartFlip::End(IGPSurface* surface)
{
    IGPSurfacePieces* pieces = TakeDrawing(surface);
    if (pieces == nullptr)
        return;
    CGPPartCanvas canvas(pieces, m_rect, m_kept.Get());
    const int64_t lastColumn = canvas.GetWidth() - 1;
    const int64_t lastRow = canvas.GetHeight() - 1;
    const bool mirrorColumns = m_mode != 1;
    const bool mirrorRows = m_mode != 0;
    canvas.Copy([&](int64_t x, int64_t y, int64_t* sourceX, int64_t* sourceY) {
        *sourceX = mirrorColumns ? lastColumn - x : x;
        *sourceY = mirrorRows ? lastRow - y : y;
    });
}
