#include "platform_win32/surface/parts/CGPSurfacePartRotate.h"

#include <cmath>

#include "platform_win32/surface/parts/CGPPartCanvas.h"

// The box around the turned rectangle, centred on the rectangle's centre; each destination
// pixel samples the point it came from. The box runs from -(W / 2) to W - W / 2 - 1, as
// with the other kinds, so that an odd size keeps its last column and row (a turn by 0
// gives the drawing back whole). See note [transformer part safety].
void CGPSurfaceTransformer::CGPSurfacePartRotate::End(IGPSurface* surface)
{
    IGPSurfacePieces* pieces = TakeDrawing(surface);
    if (pieces == nullptr || !std::isfinite(m_degrees))
        return;
    CGPPartCanvas canvas(pieces, m_rect, m_kept.Get());
    const float theta = m_degrees / 180.0f * 3.141593f;
    const float sine = std::sin(theta);
    const float cosine = std::cos(theta);
    const double w = static_cast<double>(canvas.GetWidth());
    const double h = static_cast<double>(canvas.GetHeight());
    const int64_t width = CGPPartCanvas::TruncateExtent(std::fabs(sine) * h + std::fabs(cosine) * w);
    const int64_t height = CGPPartCanvas::TruncateExtent(std::fabs(cosine) * h + std::fabs(sine) * w);
    // Offset (j, i) from the centre comes from (j cos + i sin, i cos - j sin).
    const CGPPartCanvas::LinearSource source{
        static_cast<double>(canvas.GetCentreX() - m_rect.left), sine,   cosine,
        static_cast<double>(canvas.GetCentreY() - m_rect.top),  cosine, -sine};
    canvas.ResampleLinear(canvas.GetCentreX(), canvas.GetCentreY(), {-(height / 2), height - height / 2 - 1},
                          {-(width / 2), width - width / 2 - 1}, source, CGPPartCanvas::Base::Floor);
}
