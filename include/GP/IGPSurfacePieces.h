#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The pixel value that marks a pixel as not drawn: the transformer parts paint their
// rectangle with it before the caller draws, and the drawing layers of the back ends
// open with it.
constexpr uint32_t NoPixel = 0x01010001;

// Raw pixel pieces of a surface (pixels, not colours: blue in bits 0-7). Owned by its
// surface (IGPSurface::GetPieces). Rectangles are clipped to the surface; an empty clip
// does nothing. Pieces handed out carry one reference for the caller; pieces passed in
// are borrowed for the call.
class IGPSurfacePieces
{
public:
    // The whole surface as a piece that shares the surface's buffer (valid until the
    // surface changes size); null where the surface has no buffer.
    virtual IGPPieceData* GetFullPiece() = 0;
    // A new piece owning a copy of the rectangle's pixels, the rectangle clamped to the
    // surface; out becomes null when nothing is left. A null out does nothing.
    virtual void GetPiece(const CGPRect* rect, IGPPieceData** out) = 0;
    // Writes the piece's pixels at the rectangle's top-left corner, row by row with the
    // piece's own width as the row length, only where the rectangle, the piece and the
    // surface all overlap.
    virtual void SetPiece(const CGPRect* rect, IGPPieceData* piece) = 0;
    // One pixel, inside the surface only.
    virtual void SetPiecePixel(int x, int y, uint32_t pixel) = 0;
    // Copies the surface's pixels under source into the piece, which stands for target:
    // at the offset of source within target, the piece's own width as the row length,
    // only where the surface, the piece and both rectangles overlap.
    virtual void UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece) = 0;
    // Every pixel of the rectangle becomes the pixel value.
    virtual void OverwritePiece(const CGPRect* rect, uint32_t pixel) = 0;
    virtual void ZeroPiece(const CGPRect* rect) = 0;
    // One GetPiece per rectangle, in list order, into a new list for the caller; out
    // becomes null for an empty or null list.
    virtual void GetPieces(const CGPRectList* rects, IGPPieceDatas** out) = 0;
    // SetPiece for every entry in order; null does nothing.
    virtual void SetPieces(IGPPieceDatas* pieces) = 0;
    // A new bitmap holding the rectangle's pixels, owned by the caller; null where
    // unsupported.
    virtual IGPBitmap* CopyToBitmap(const CGPRect* rect) = 0;

    virtual ~IGPSurfacePieces() = default;
};
