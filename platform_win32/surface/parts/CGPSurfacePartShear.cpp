#include "platform_win32/surface/parts/CGPSurfacePartShear.h"

#include <cmath>

#include "platform_win32/surface/parts/CGPPartCanvas.h"

// The sheared box, centred on the rectangle; destination offset (j, i) samples the drawing
// at (j + i tan x, i + j tan y) from the centre. See note [transformer part safety]: an
// angle near 90 degrees gives a huge box that is clipped to the surface.
void CGPSurfaceTransformer::CGPSurfacePartShear::End(IGPSurface* surface)
{
    IGPSurfacePieces* pieces = TakeDrawing(surface);
    if (pieces == nullptr || !std::isfinite(m_xAngle) || !std::isfinite(m_yAngle) ||
        (m_xAngle == 0.0f && m_yAngle == 0.0f))
        return;
    CGPPartCanvas canvas(pieces, m_rect, m_kept.Get());
    const float tx = std::tan(m_xAngle / 180.0f * 3.141593f);
    const float ty = std::tan(m_yAngle / 180.0f * 3.141593f);
    const double w = static_cast<double>(canvas.GetWidth());
    const double h = static_cast<double>(canvas.GetHeight());
    const int64_t width = CGPPartCanvas::TruncateExtent(std::fabs(tx) * h + w);
    const int64_t height = CGPPartCanvas::TruncateExtent(std::fabs(ty) * w + h);
    const CGPPartCanvas::LinearSource source{static_cast<double>(canvas.GetCentreX() - m_rect.left), tx,  1.0,
                                             static_cast<double>(canvas.GetCentreY() - m_rect.top),  1.0, ty};
    canvas.ResampleLinear(canvas.GetCentreX(), canvas.GetCentreY(), {-(height / 2), height - height / 2 - 1},
                          {-(width / 2), width - width / 2 - 1}, source, CGPPartCanvas::Base::TowardZero);
}
