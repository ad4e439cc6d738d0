#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

class CEtDrawInfo;
class CExFlowInfo;
class CExTextRowHeader;
class CGPFont;
class IBDPropBag;
class IGPPainter;
class IGPSurface;

// Measures a painter piece with the font; answers {width, height}, both never below 0.
CGPRect MeasureHeaderPiece(IGPSurface* surface, IGPPainter* painter, CGPFont* font, IBDPropBag* bag);

// Paints the piece with the pass's painter (there must be one) and the font in the
// context's font place, as the text pieces carry it; the bag gets "n" = piece.
void PaintHeaderPiece(IGPSurface* surface, CEtDrawInfo* pass, const CGPRect& rect, const char* piece,
                      IBDPropBag* bag, CGPFont* font);

// The bullet counters of a draw pass: a bullet of the level (0-255) counts on at its level,
// and returning to a lower level restarts the level left; a paragraph without a bullet
// (type 0) restarts all numbering. Answers the bullet's index (0 without a bullet).
int32_t NumberBullet(CEtDrawInfo* pass, int32_t bulletType, int32_t level);

// The spacing a header brings: the space after the paragraph before and the space before
// this one wait to be added above the next row; the pass keeps the header's spacings.
void TakeSpacing(CExFlowInfo* pass, CExTextRowHeader* header);
