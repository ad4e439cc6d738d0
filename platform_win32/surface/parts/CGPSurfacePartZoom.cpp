#include "platform_win32/surface/parts/CGPSurfacePartZoom.h"

#include <cmath>

#include "platform_win32/surface/parts/CGPPartCanvas.h"

// The scaled box is centred on the rectangle (rounding the centre up); destination pixel
// (j, i) of the box samples the drawing at (j / x factor, i / y factor). See note
// [transformer part safety].
void CGPSurfaceTransformer::CGPSurfacePartZoom::End(IGPSurface* surface)
{
    IGPSurfacePieces* pieces = TakeDrawing(surface);
    if (pieces == nullptr || !std::isfinite(m_xFactor) || !std::isfinite(m_yFactor) || m_xFactor == 0.0f ||
        m_yFactor == 0.0f)
        return;
    CGPPartCanvas canvas(pieces, m_rect, m_kept.Get());
    const CGPRect& r = canvas.GetRect();
    const int64_t width = CGPPartCanvas::TruncateExtent(static_cast<double>(m_xFactor) * canvas.GetWidth());
    const int64_t height = CGPPartCanvas::TruncateExtent(static_cast<double>(m_yFactor) * canvas.GetHeight());
    const int64_t x0 = (static_cast<int64_t>(r.left) + r.right + 1) / 2 - width / 2;
    const int64_t y0 = (static_cast<int64_t>(r.top) + r.bottom + 1) / 2 - height / 2;
    const CGPPartCanvas::LinearSource source{0.0, 0.0, 1.0 / m_xFactor, 0.0, 1.0 / m_yFactor, 0.0};
    canvas.ResampleLinear(x0, y0, {0, height - 1}, {0, width - 1}, source, CGPPartCanvas::Base::Floor);
}
