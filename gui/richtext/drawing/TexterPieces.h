#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

class CEtDrawInfo;
class CExParagraphFormat;
class CExTextRow;
class CExTexter;
class CGPFont;
class IGPPainter;
class IGPSurface;

// The named painter pieces a draw pass hands out for what is not a glyph. Each builds a
// fresh parameter bag with "n" = the piece name and the piece's own parameters, and paints
// it with the record's painter; without a record or a painter nothing is drawn. Rectangles
// are in surface pixels.

// "baseline" over the rectangle, unless it has no width.
void DrawBaselinePiece(IGPSurface* surface, const CGPRect& rect, CEtDrawInfo* record);
// "num" for one line number between top and bottom in the record's number gutter, in the
// font given (none: the item data of the record).
void DrawNumberPiece(IGPSurface* surface, int32_t top, int32_t bottom, int32_t index, CEtDrawInfo* record,
                     const CGPFont* font);
// The number of a row that starts a paragraph, or of every row when the gutter says so;
// answers whether it drew.
bool DrawRowNumber(CExTexter* texter, CExTextRow* row, IGPSurface* surface, CEtDrawInfo* record);
// A number element of the text draws itself in the pass's current font.
void DrawNumberElement(IGPSurface* surface, int32_t top, int32_t bottom, int32_t index, CEtDrawInfo* record);
// The whole gutter column ("num.back" before the rows, "num.cover" after them).
void DrawNumberColumn(IGPSurface* surface, CExParagraphFormat* format, int32_t textHeight,
                      CEtDrawInfo* record, const char* piece);
// "sel.back" or "sel.cover" over (x, y - row height, x + width, y).
void DrawSelectionPiece(IGPSurface* surface, int32_t x, int32_t y, int32_t width, CEtDrawInfo* record,
                        const char* piece);
// "shortcut" under a prefixed character: (x, y, x + length, y); nothing for length <= 0.
void DrawShortcutPiece(IGPSurface* surface, int32_t x, int32_t y, int32_t length, CEtDrawInfo* record);
// "underline" and "strikeout" of a run, from the kinds the pass font stores.
void DrawLinePieces(IGPSurface* surface, int32_t x, int32_t y, int32_t width, CEtDrawInfo* record);

// What a host without a drawer hands DrawTexterInRect: where, with which painter (may be
// null) and the two alignment codes. Borrowed for the call.
struct CExTexterDrawRequest
{
    CGPRect rect;
    IGPPainter* painter = nullptr;
    uint8_t horizontalAlign = 0;
    uint8_t verticalAlign = 0;
};

// Draws a laid-out texter through its engine without a drawer: no text batch, no paragraph
// decorations, every factor 1.0. Nothing without a texter.
void DrawTexterInRect(CExTexter* texter, IGPSurface* surface, const CExTexterDrawRequest& request);
// The same with no painter and the two alignments of a plain widget.
void DrawTexterPlain(CExTexter* texter, IGPSurface* surface, const CGPRect& rect, uint8_t vertical,
                     uint8_t horizontal);
// Lays the texter out in unlimited room with factors 1.0: its natural size.
void LayoutTexterUnbounded(CExTexter* texter, IGPSurface* surface, bool minimumRowHeight);
