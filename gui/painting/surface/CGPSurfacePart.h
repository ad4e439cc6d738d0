#pragma once

#include "GP/ForwardGP.h"
#include "GP/IGPPieceData.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/painting/surface/CGPSurfaceTransformer.h"

// One transformer part over a rectangle of a surface. The usual pair: Begin saves the
// rectangle's pixels as the kept piece and marks the rectangle NoPixel; the caller draws;
// End takes what was drawn, puts the background back and redraws the drawn pixels
// transformed, skipping those still NoPixel. After End the kept piece holds the drawing.
class CGPSurfaceTransformer::CGPSurfacePart
{
public:
    explicit CGPSurfacePart(const CGPRect& rect) : m_rect(rect) {}
    CGPSurfacePart(const CGPSurfacePart&) = delete;
    CGPSurfacePart& operator=(const CGPSurfacePart&) = delete;
    virtual ~CGPSurfacePart() = default;

    // The surface is borrowed for the call; a surface without pieces gives nothing to do.
    virtual void Begin(IGPSurface* surface) = 0;
    virtual void End(IGPSurface* surface) = 0;
    // Releases the kept piece.
    virtual void Drop() { m_kept.Reset(); }

    const CGPRect& GetRect() const { return m_rect; }
    // Borrowed; null before Begin, after Drop or when nothing could be saved.
    IGPPieceData* GetKeptPiece() const { return m_kept.Get(); }

protected:
    // Where a piece of the rectangle lies on the surface: the rectangle clamped to the
    // surface, as the surface clamps the pieces it hands out. The rectangle itself when
    // the surface has no full piece to measure.
    static CGPRect ClampToSurface(IGPSurfacePieces* pieces, const CGPRect& rect);
    // The usual Begin: keeps the rectangle's pixels and marks the rectangle NoPixel.
    void SaveBackground(IGPSurface* surface);
    // The first step of every End: the drawn pixels become the kept piece and the saved
    // background goes back where it was. Answers the surface's pieces when there is a
    // drawing to transform, null otherwise.
    IGPSurfacePieces* TakeDrawing(IGPSurface* surface);

    RefPtr<IGPPieceData> m_kept;
    CGPRect m_rect;
};
