#pragma once

#include <cstdint>

class IGPWidgetSeatImpl;

// The face a block in a text offers its host: the seat shown in the block's area and how
// that area is placed and kept. Borrowed from the text; valid while the block is in it.
// User-interface thread only.
class IGPTextBlock
{
public:
    // The seat shown in the block, borrowed; null when the block has none.
    virtual IGPWidgetSeatImpl* GetSeat() = 0;
    // 0 not placed nor drawn; 1 over the union of the block's rectangles; 2 over the span
    // from the first rectangle's top-left to the last one's bottom-right; 3 as 1, keeping
    // the rectangles after the layout. Any value is stored.
    virtual uint8_t GetPlacement() = 0;
    virtual void SetPlacement(uint8_t placement) = 0;
    // A fixed right edge stops at the layout's right edge instead of the rows' width.
    virtual bool IsFixedRight() = 0;
    virtual void SetFixedRight(bool fixed) = 0;
    // Each edge of the area moves inwards by its margin.
    virtual void SetMargins(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) = 0;
    virtual void SetMargins2(uint8_t horizontal, uint8_t vertical) = 0;
    // The width the rows give up while the block is open; with takesRoom the block's mark
    // also reports it as its own width.
    virtual uint8_t GetWidth() = 0;
    virtual void SetWidth(uint8_t width, bool takesRoom) = 0;
    // Room given up beside the width.
    virtual uint8_t GetGap() = 0;
    virtual void SetGap(uint8_t gap) = 0;

protected:
    ~IGPTextBlock() = default;
};
