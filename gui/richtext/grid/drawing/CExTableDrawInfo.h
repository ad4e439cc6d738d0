#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

class IBDPropBag;
class IGPPainter;
class IQXVObject;

// What a draw pass is given besides its rectangle. Borrowed for the pass.
struct CExTableDrawInfo
{
    // The drag parameters that the drag feedback reads (may be null).
    IBDPropBag* bag = nullptr;
    // With hasClip only what meets the clip is handed to the painter; the pass still walks
    // every row and column before it for their groups and hidden sets.
    bool hasClip = false;
    CGPRect clip{0, 0, 0, 0};
};

// What the drawing of one cell (or merge) knows about it. Borrowed for the call.
struct CExTableCellDrawInfo
{
    bool current = false; // the cell or merge being edited
    bool editing = false; // current and the edit state is editing; set by the cell drawing
    uint8_t hAlign = 0;   // the column's or the grid's default
    uint8_t vAlign = 0;   // the row's or the grid's default
    int32_t row = 0;
    int32_t column = 0;
    int32_t rowButtonWidth = 0;     // 0 unless the row heads a group
    int32_t columnButtonHeight = 0; // the draw pass leaves it 0: column groups never move row 0
    int32_t rowIndent = 0;
    int32_t columnIndent = 0;
    const CExTableDrawInfo* drawInfo = nullptr;
    IQXVObject* cellWidget = nullptr;  // the column's, else the row's; borrowed
    IGPPainter* cellPainter = nullptr; // likewise
};
