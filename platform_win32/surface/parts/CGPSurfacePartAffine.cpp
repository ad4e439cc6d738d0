#include "platform_win32/surface/parts/CGPSurfacePartAffine.h"

#include <algorithm>
#include <cmath>

#include "platform_win32/surface/parts/CGPPartCanvas.h"

// Each destination offset (j, i) from the centre samples the drawing at the inverse map
// of (j, i). A determinant within 0.01 of 0 removes the drawing. See note [transformer
// part safety].
void CGPSurfaceTransformer::CGPSurfacePartAffine::End(IGPSurface* surface)
{
    IGPSurfacePieces* pieces = TakeDrawing(surface);
    if (pieces == nullptr || !std::isfinite(m_m11) || !std::isfinite(m_m22) || !std::isfinite(m_m12) ||
        !std::isfinite(m_m21))
        return;
    const float det = m_m11 * m_m22 - m_m12 * m_m21;
    if (!(std::fabs(det * 100.0f) >= 1.0f))
        return;
    CGPPartCanvas canvas(pieces, m_rect, m_kept.Get());
    const double w = static_cast<double>(canvas.GetWidth());
    const double h = static_cast<double>(canvas.GetHeight());
    const int64_t width = CGPPartCanvas::TruncateExtent(std::fabs(m_m11) * w + std::fabs(m_m12) * h - 0.5);
    const int64_t height = CGPPartCanvas::TruncateExtent(std::fabs(m_m21) * w + std::fabs(m_m22) * h - 0.5);
    const int64_t cropX = m_cropX;
    const int64_t cropY = m_cropY;
    const CGPPartCanvas::Range columns{std::max<int64_t>(-cropX, 0) - width / 2,
                                       width - std::max<int64_t>(cropX, 0) - width / 2 - 1};
    const CGPPartCanvas::Range rows{std::max<int64_t>(-cropY, 0) - height / 2,
                                    height - std::max<int64_t>(cropY, 0) - height / 2 - 1};
    // The inverse map: column (m22 j - m12 i) / det, row (m11 i - m21 j) / det.
    const CGPPartCanvas::LinearSource source{
        static_cast<double>(canvas.GetCentreX() - m_rect.left), -m_m12 / det, m_m22 / det,
        static_cast<double>(canvas.GetCentreY() - m_rect.top),  m_m11 / det,  -m_m21 / det};
    canvas.ResampleLinear(canvas.GetCentreX(), canvas.GetCentreY(), rows, columns, source,
                          CGPPartCanvas::Base::TowardZero);
}
