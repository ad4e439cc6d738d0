/*
 * Swaps pixels between a surface and the part's kept piece. SaveBackground stores what lies under
 * the rectangle, and TakeDrawing later exchanges it for what was drawn there. They share m_kept,
 * so they must run in that order.
 */
#include "gui/painting/surface/CGPSurfacePart.h"

#include "GP/IGPSurface.h"
#include "GP/IGPSurfacePieces.h"

CGPRect CGPSurfaceTransformer::CGPSurfacePart::ClampToSurface(IGPSurfacePieces* pieces, const CGPRect& rect)
{
    RefPtr<IGPPieceData> full = RefPtr<IGPPieceData>::Adopt(pieces->GetFullPiece());
    if (!full)
        return rect;
    CGPRect clamped(rect);
    // On a surface 100 wide, a rectangle from x 90 to 130 becomes 90 to 100.
    clamped.IntersectWith(0, 0, full->GetWidth(), full->GetHeight());
    return clamped;
}

void CGPSurfaceTransformer::CGPSurfacePart::SaveBackground(IGPSurface* surface)
{
    IGPSurfacePieces* pieces = surface != nullptr ? surface->GetPieces() : nullptr;
    if (pieces == nullptr)
        return;
    IGPPieceData* background = nullptr;
    // The pixels must be read before the rectangle is overwritten, or the NoPixel marks would be
    // saved as the background.
    pieces->GetPiece(&m_rect, &background);
    m_kept = RefPtr<IGPPieceData>::Adopt(background);
    pieces->OverwritePiece(&m_rect, NoPixel);
}

IGPSurfacePieces* CGPSurfaceTransformer::CGPSurfacePart::TakeDrawing(IGPSurface* surface)
{
    IGPSurfacePieces* pieces = surface != nullptr ? surface->GetPieces() : nullptr;
    if (pieces == nullptr)
        return nullptr;
    IGPPieceData* drawn = nullptr;
    // Read before the background goes back, which would otherwise replace the drawing.
    pieces->GetPiece(&m_rect, &drawn);
    if (m_kept) {
        // The background was clamped to the surface when it was saved: it goes back at
        // the clamped corner, not at the rectangle's.
        CGPRect at = ClampToSurface(pieces, m_rect);
        pieces->SetPiece(&at, m_kept.Get());
    }
    m_kept = RefPtr<IGPPieceData>::Adopt(drawn);
    if (m_rect.IsEmpty() || !m_kept)
        return nullptr;
    return pieces;
}
