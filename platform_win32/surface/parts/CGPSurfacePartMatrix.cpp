#include "platform_win32/surface/parts/CGPSurfacePartMatrix.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform_win32/surface/parts/CGPPartCanvas.h"

namespace {

bool IsFinite(const CGPMatrix& m)
{
    const float values[] = {m.m11, m.m22, m.m12, m.m21, m.px, m.py, m.dx, m.dy};
    return std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
}

} // namespace

// Each destination offset (c, r) from the centre samples the drawing at the exact inverse
// of x' = (m11 x + m12 y + dx) / q, y' = (m21 x + m22 y + dy) / q, q = px x + py y + 1. A
// denominator within 0.01 of 0 stops the redraw there. See note [transformer part safety].
void CGPSurfaceTransformer::CGPSurfacePartMatrix::End(IGPSurface* surface)
{
    IGPSurfacePieces* pieces = TakeDrawing(surface);
    if (pieces == nullptr || !IsFinite(m_matrix))
        return;
    CGPPartCanvas canvas(pieces, m_rect, m_kept.Get());
    int width = 0;
    int height = 0;
    if (!m_matrix.GetTransformedSize(static_cast<int>(std::min<int64_t>(canvas.GetWidth(), INT_MAX)),
                                     static_cast<int>(std::min<int64_t>(canvas.GetHeight(), INT_MAX)), &width,
                                     &height))
        return;
    const CGPMatrix& m = m_matrix;
    const float centreX = static_cast<float>(canvas.GetCentreX() - m_rect.left);
    const float centreY = static_cast<float>(canvas.GetCentreY() - m_rect.top);
    canvas.Resample(canvas.GetCentreX(), canvas.GetCentreY(), {-(height / 2), height - height / 2 - 1},
                    {-(width / 2), width - width / 2 - 1},
                    [&](int64_t i, int64_t j, float* row, float* column) {
                        const auto r = static_cast<float>(i);
                        const auto c = static_cast<float>(j);
                        const float a = m.m22 - r * m.py;
                        const float b = m.m11 - c * m.px;
                        const float e = m.m21 - r * m.px;
                        const float f = m.m12 - c * m.py;
                        const float den = a * b - e * f;
                        if (!(std::fabs(den * 100.0f) >= 1.0f))
                            return CGPPartCanvas::Step::Stop;
                        *column = (a * (c - m.dx) - (r - m.dy) * f) / den + centreX;
                        *row = ((r - m.dy) * b - e * (c - m.dx)) / den + centreY;
                        return CGPPartCanvas::Step::Draw;
                    });
}
