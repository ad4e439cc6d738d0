#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// The parameter records the layout widgets hand to their layouters for one call. Seats and
// objects in them are borrowed for the call; the fields marked "out" are written back.

struct RichBoxWrap;

// A box's row: alignments of each direction (1 start, 2 centre, 3 end, 7 centre not beyond),
// the ellipsis mode (0 none, 1 clip, 2 front, 3 middle, 4 back) and the ellipsis seat.
struct BoxLayouterParams
{
    uint8_t horzAlign = 1;
    uint8_t vertAlign = 1;
    uint8_t ellipsisMode = 0;
    // Out (Measure): the largest reserves across the row, in its leading and trailing sides.
    uint8_t leadingReserve = 0;
    uint8_t trailingReserve = 0;
    int16_t spacing = 0;
    IGPWidgetSeatImpl* ellipsisSeat = nullptr;
    IQXVObject* extra = nullptr;
    // A rich box's wrap settings, owned by the rich box; null for a plain box.
    RichBoxWrap* wrap = nullptr;
};

// A flip: stacked shows every child over the others, else only the current seat shows.
struct FlipLayouterParams
{
    uint8_t stacked = 0;
    // Left, top, right, bottom; null for none. Out (stacked Measure): the largest reserves.
    uint8_t* reserves = nullptr;
    IGPWidgetSeatImpl* current = nullptr;
};

// A table: the second byte is the spacing between rows and between columns.
struct TableLayouterParams
{
    uint8_t flags = 0;
    uint8_t spacing = 0;
};

// A tree: the first byte is the spacing between its seats.
struct TreeLayouterParams
{
    uint8_t spacing = 0;
};

// A slider's three parts along its direction: before the thumb, the thumb, after it.
struct SliderLayouterParams
{
    int32_t thumbPosition = 0;
    int32_t thumbLength = 0;
    int32_t origin = 0;
    IGPWidgetSeatImpl* before = nullptr;
    IGPWidgetSeatImpl* thumb = nullptr;
    IGPWidgetSeatImpl* after = nullptr;
};

// A form's rows and columns of fields.
struct FormLayouterParams
{
    int16_t spacing = 0;
    uint8_t align = 1;
    // Out (measure operations): the largest reserves across.
    uint8_t leadingReserve = 0;
    uint8_t trailingReserve = 0;
};

// What a box's LocateAt looks for and finds.
struct LayouterLocateRecord
{
    // The offset sought along the box, in the box's coordinates.
    int32_t offset = 0;
    // Out: the seat found (borrowed) and its start along the box.
    IGPWidgetSeatImpl* seat = nullptr;
    int32_t start = 0;
};
