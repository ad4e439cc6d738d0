#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "gui/painting/pieces/IGPSurfacePiecesImpl.h"

// The pieces of a surface whose pixels are a plain buffer in memory: width x height
// pixels, rows top to bottom, borrowed from the surface that owns them. Every operation
// reads and writes only inside the buffer and inside the pieces it is given.
class CGPPixelPieces : public IGPSurfacePiecesImpl
{
public:
    // A null buffer or a side <= 0 gives pieces with no pixels: nothing is read or written.
    CGPPixelPieces(uint32_t* pixels, int width, int height);

    IGPPieceData* GetFullPiece() override;
    void GetPiece(const CGPRect* rect, IGPPieceData** out) override;
    void SetPiece(const CGPRect* rect, IGPPieceData* piece) override;
    void SetPiecePixel(int x, int y, uint32_t pixel) override;
    void UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece) override;
    void OverwritePiece(const CGPRect* rect, uint32_t pixel) override;
    void ZeroPiece(const CGPRect* rect) override { OverwritePiece(rect, 0); }

private:
    // The rectangle within the buffer; false when nothing is left.
    bool ClipToBuffer(const CGPRect& rect, CGPRect& out) const;
    uint32_t* At(int x, int y) const;

    uint32_t* m_pixels; // not owned
    int m_width;
    int m_height;
};
