/*
 * Lets a painter serve as a brush drawing by forwarding size and draw calls to it. GetSize stores
 * the first measure, whatever surface is passed later, and DrawAt builds its rectangle from that
 * stored size.
 */
#include "painter/painters/CLQBrushDrawingPainter.h"

#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/PainterNarrow.h"

CLQBrushDrawingPainter::CLQBrushDrawingPainter(IGPPainter* painter, uint32_t count)
    : m_count(count), m_painter(painter)
{
}

void CLQBrushDrawingPainter::GetSize(IGPSurface* surface, int* width, int* height)
{
    if (!m_measured && m_painter != nullptr) {
        m_painter->Measure(surface, &m_width, &m_height, nullptr);
        m_measured = true;
    }
    if (width != nullptr)
        *width = m_width;
    if (height != nullptr)
        *height = m_height;
}

// Relies on an earlier GetSize: until then the size is 0 x 0. Measured as 30 x 8, a draw at (10,
// 20) covers 10, 20, 40, 28.
void CLQBrushDrawingPainter::DrawAt(IGPSurface* surface, int x, int y)
{
    const CGPRect rect(x, y, NarrowToInt32(static_cast<int64_t>(x) + m_width),
                       NarrowToInt32(static_cast<int64_t>(y) + m_height));
    DrawInRect(surface, &rect);
}

void CLQBrushDrawingPainter::DrawInRect(IGPSurface* surface, const CGPRect* rect)
{
    if (surface == nullptr || rect == nullptr || m_painter == nullptr)
        return;
    PainterContext empty{};
    m_painter->Draw(surface, rect, &empty);
}
