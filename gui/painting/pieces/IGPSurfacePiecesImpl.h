#pragma once

#include "GP/IGPSurfacePieces.h"

// The part every pieces implementation shares: the list forms in terms of the single
// GetPiece and SetPiece of the derived surface, and no bitmap copies.
class IGPSurfacePiecesImpl : public IGPSurfacePieces
{
public:
    void GetPieces(const CGPRectList* rects, IGPPieceDatas** out) override;
    void SetPieces(IGPPieceDatas* pieces) override;
    IGPBitmap* CopyToBitmap(const CGPRect*) override { return nullptr; }
};
