#pragma once

#include <cstdint>

class CGPBrush;
class IQXVObject;

// How a caller describes the border of a grid cell or range; the grid packs it into one
// 32-bit word, replacing the whole word. The byte fields are masked to their widths.
struct GPCellBorderDesc
{
    // The places of the line flags, in the order of the word's bits 18 to 31.
    enum Line : uint8_t
    {
        kLeft,
        kTop,
        kRight,
        kBottom,
        kOwnVertical,    // the range decides the vertical lines between its cells
        kHideVertical,   // and those lines are hidden
        kOwnHorizontal,  // the range decides the horizontal lines between its cells
        kHideHorizontal, // and those lines are hidden
        kDiagonalUp,     // bottom-left to top-right
        kDiagonalDown,   // top-left to bottom-right
        kLeftToTop,      // middle of the left side to the middle of the top side
        kBottomToRight,
        kLeftToBottom,
        kTopToRight,
        kLineCount
    };

    uint32_t color;            // 0x01010001: no border is drawn
    uint8_t style;             // 4 bits, kept, not used in drawing
    uint8_t thickness;         // 0-3 strokes of the outer edges; 0 draws nothing
    uint8_t innerThickness;    // 0-3 strokes of the inner lines of a wide border
    uint8_t widthLessOne;      // 0-3: a border is wide when this is not 0
    uint8_t lines[kLineCount]; // non-zero: the line is on
};

// How a caller describes the fill of a grid cell or range. The fill kind, passed beside it,
// says which fields count: 0 the colour fields, 1 the brush (copied), 2 the object (the
// receiver keeps a reference of its own).
struct GPCellFillDesc
{
    uint8_t gradient;      // kind 0: the two colours make a gradient
    uint32_t color;        // kind 0: the first colour
    uint32_t color2;       // kind 0: the second colour
    uint8_t param;         // kind 0: 5 bits
    const CGPBrush* brush; // kind 1, borrowed for the call
    IQXVObject* object;    // kind 2, borrowed for the call
};
