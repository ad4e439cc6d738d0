/*
 * Measures and arranges a table's rows and columns as two independent sets of seats, and places
 * single cells on request. Rows flow down the height and are stacked across the width; columns
 * flow along the width and are stacked across the height. The public methods only choose the seat
 * set and the direction, and three shared helpers for flowing, stacking and measuring do the work,
 * each walking a newly requested iterator. Cells bypass the iterators: the caller names the seat
 * and its rectangle.
 */
#include "gui/widgets/layouters/CLQTableLayouterDefault.h"

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// The kinds of the table's seat iterator (IGPWidget2::NewSeatIteratorFor): its plain seat
// iterator walks the cells, which the child routing and hit testing use.
constexpr uint32_t kRows = 1;
constexpr uint32_t kColumns = 2;

// Answers an empty iterator for a null table or when the table supplies none; the arranging
// helpers test for that before they touch a seat.
OwnedIterator NewTableSeats(IGPWidgetImpl* table, uint32_t which)
{
    return OwnedIterator(table != nullptr ? table->NewSeatIteratorFor(which) : nullptr);
}

int16_t Spacing(const TableLayouterParams* params)
{
    // Null params mean lines without gaps, so measuring and arranging agree on the default.
    return params != nullptr ? params->spacing : 0;
}

// Rows (direction 1) or columns (0) flowed from the rectangle's start, no limit.
int32_t FlowLines(IGPWidgetImpl* table, uint32_t which, const CGPRect* rect,
                  const TableLayouterParams* params, ArrangeContext* context, ArrangeContext* pass,
                  uint8_t direction)
{
    if (rect == nullptr)
        return 0;
    OwnedIterator seats = NewTableSeats(table, which);
    // With no seats to walk, the whole length is reported as used and nothing is placed.
    if (!seats)
        return direction == 0 ? rect->Width() : rect->Height();
    WalkedRow walked;
    // The order of the three steps matters: flowing fills the walked row, placing reads it to
    // position the seats, and only then do the seats run their own passes. Flowing and placing
    // must get the same spacing, or the positions would not match the length reported as used.
    const int64_t used = FlowArrangeSeats(seats.get(), direction, Spacing(params), *rect, context, &walked);
    PlaceSeatsAlong(walked, direction == 0 ? rect->left : rect->top, Spacing(params), direction, 0, context,
                    true);
    // What the seats' passes took back is deducted from the flowed length: 120 used with 20 taken
    // back answers 100. The difference is formed in 64 bits and clamped last.
    const int32_t taken = ArrangeSeatsIn(direction, seats.get(), *rect, context, pass, true);
    return ClampToCoord(used - taken);
}

// Rows across the width (direction 0) or columns across the height (1).
int32_t StackLines(IGPWidgetImpl* table, uint32_t which, const CGPRect* rect, ArrangeContext* context,
                   ArrangeContext* pass, uint8_t direction)
{
    if (rect == nullptr)
        return 0;
    // Across, the answer starts from the rectangle's full length, whatever the seats measure; a
    // width of 300 with 40 taken back answers 260. Spacing plays no part, because the lines lie
    // beside each other only in the other direction.
    const int64_t length = direction == 0 ? rect->Width() : rect->Height();
    OwnedIterator seats = NewTableSeats(table, which);
    if (!seats)
        return ClampToCoord(length);
    StackSeatsAcross(seats.get(), direction, *rect, context, true);
    const int32_t taken = ArrangeSeatsIn(direction, seats.get(), *rect, context, pass, true);
    return ClampToCoord(length - taken);
}

// Answers the length along the direction and writes the other one through across, which may be
// null. For rows (direction 1) a flow measured as 100 wide and 55 high answers 55 and writes 100;
// for columns (0) it would answer 100 and write 55.
int32_t MeasureLines(IGPWidgetImpl* table, uint32_t which, ArrangeContext* frame,
                     const TableLayouterParams* params, uint8_t direction, int32_t* across)
{
    OwnedIterator seats = NewTableSeats(table, which);
    // Takes its spacing from the same helper as arranging, so the gaps counted here are those
    // later laid out.
    FlowMeasureParams measure{.direction = direction, .spacing = Spacing(params), .companions = true};
    int32_t size[2] = {0, 0};
    MeasureFlow(seats.get(), frame, &size[0], &size[1], &measure);
    if (across != nullptr)
        *across = size[1 - direction];
    return size[direction];
}

// Places one seat in the given rectangle, runs its pass and answers the length that gave, or 0
// without a rectangle. Nothing is deducted here, unlike for rows and columns.
int32_t ArrangeCell(IGPWidgetSeatImpl* seat, const CGPRect* rect, ArrangeContext* context,
                    ArrangeContext* pass, uint8_t direction, bool counted)
{
    if (rect == nullptr)
        return 0;
    const int32_t length = direction == 0 ? PlaceAndArrangeHorz(*rect, seat, context, pass)
                                          : PlaceAndArrangeVert(*rect, seat, context, pass);
    // Runs after the placement, and only for the counted variants; the plain ones leave the float
    // count alone.
    if (counted)
        CountSeatFloat(seat, context, true);
    return length;
}

} // namespace

// Answers the rows' total height; their common width goes out through the pointer.
int32_t CLQTableLayouterDefault::MeasureRows(IGPWidgetImpl* table, ArrangeContext* frame,
                                             const TableLayouterParams* params, int32_t* width)
{
    return MeasureLines(table, kRows, frame, params, 1, width);
}

// The mirror of measuring rows: answers the total width and hands out the height.
int32_t CLQTableLayouterDefault::MeasureColumns(IGPWidgetImpl* table, ArrangeContext* frame,
                                                const TableLayouterParams* params, int32_t* height)
{
    return MeasureLines(table, kColumns, frame, params, 0, height);
}

// Takes no params, since spacing matters only in the direction the rows follow each other.
int32_t CLQTableLayouterDefault::ArrangeRowsHorz(IGPWidgetImpl* table, const CGPRect* rect,
                                                 ArrangeContext* context, ArrangeContext* pass)
{
    return StackLines(table, kRows, rect, context, pass, 0);
}

int32_t CLQTableLayouterDefault::ArrangeRowsVert(IGPWidgetImpl* table, const CGPRect* rect,
                                                 const TableLayouterParams* params, ArrangeContext* context,
                                                 ArrangeContext* pass)
{
    return FlowLines(table, kRows, rect, params, context, pass, 1);
}

int32_t CLQTableLayouterDefault::ArrangeColumnsHorz(IGPWidgetImpl* table, const CGPRect* rect,
                                                    const TableLayouterParams* params,
                                                    ArrangeContext* context, ArrangeContext* pass)
{
    return FlowLines(table, kColumns, rect, params, context, pass, 0);
}

int32_t CLQTableLayouterDefault::ArrangeColumnsVert(IGPWidgetImpl* table, const CGPRect* rect,
                                                    ArrangeContext* context, ArrangeContext* pass)
{
    return StackLines(table, kColumns, rect, context, pass, 1);
}

// The plain cell variants have no outer pass to hand on, so they give null for it.
int32_t CLQTableLayouterDefault::ArrangeCellHorz(IGPWidgetSeatImpl* seat, const CGPRect* rect,
                                                 ArrangeContext* context)
{
    return ArrangeCell(seat, rect, context, nullptr, 0, false);
}

int32_t CLQTableLayouterDefault::ArrangeCellVert(IGPWidgetSeatImpl* seat, const CGPRect* rect,
                                                 ArrangeContext* context)
{
    return ArrangeCell(seat, rect, context, nullptr, 1, false);
}

// The counted variants forward the caller's pass and also count the seat's float in the context.
int32_t CLQTableLayouterDefault::ArrangeCellHorzCounted(IGPWidgetSeatImpl* seat, const CGPRect* rect,
                                                        ArrangeContext* context, ArrangeContext* pass)
{
    return ArrangeCell(seat, rect, context, pass, 0, true);
}

int32_t CLQTableLayouterDefault::ArrangeCellVertCounted(IGPWidgetSeatImpl* seat, const CGPRect* rect,
                                                        ArrangeContext* context, ArrangeContext* pass)
{
    return ArrangeCell(seat, rect, context, pass, 1, true);
}
