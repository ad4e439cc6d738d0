#include "platform_win32/surface/parts/CGPSurfacePartHistogram.h"

#include "GP/IGPSurface.h"
#include "GP/IGPSurfacePieces.h"
#include "resource/images/CLQHistogramStrategyNormal.h"
#include "resource/images/CLQImageTemporary.h"
#include "resource/images/transforms/CLQImageTransformer.h"

void CGPSurfaceTransformer::CGPSurfacePartHistogram::Begin(IGPSurface* surface)
{
    if (m_layer)
        SaveBackground(surface);
}

// The surface's pixels under the rectangle are the destination. With the layer flag the
// drawing is the source and pixels left undrawn are skipped, so the background shows
// through them; without it the surface is equalised in place.
void CGPSurfaceTransformer::CGPSurfacePartHistogram::End(IGPSurface* surface)
{
    IGPSurfacePieces* pieces =
        m_layer ? TakeDrawing(surface) : (surface != nullptr ? surface->GetPieces() : nullptr);
    if (pieces == nullptr)
        return;
    RefPtr<IGPPieceData> full = RefPtr<IGPPieceData>::Adopt(pieces->GetFullPiece());
    if (!full)
        return;
    CLQImageTemporary onSurface(full->GetPixels(), full->GetWidth(), full->GetHeight(), m_rect);
    CLQHistogramStrategyNormal strategy(m_layer, m_grey);
    if (!m_layer) {
        CLQImageTransformer::EqualizeHistogram(onSurface, strategy, nullptr);
        return;
    }
    IGPPieceData* drawn = m_kept.Get();
    CLQImageTemporary drawing(drawn->GetPixels(), drawn->GetWidth(), drawn->GetHeight(),
                              CGPRect(0, 0, drawn->GetWidth(), drawn->GetHeight()));
    CLQImageTransformer::EqualizeHistogram(drawing, strategy, &onSurface);
}
