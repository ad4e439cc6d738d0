#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"
#include "gui/widgets/layouters/FlowScratch.h"

// The routines every row layouter is built from: the flow engine that gives each seat of a
// row its length, the fill and shrink steps it uses, and the routines that place, stack,
// overlay, measure and pass the seats of a row. direction is 0 for widths and 1 for heights;
// iterators walk seats (GetCurrent answers IGPWidgetSeatImpl*) and every routine walks only
// the range the context restricts the pass to (ChildRangeBegin / ChildRangeEnd). Iterators,
// seats, rectangles and contexts are borrowed for the call; null ones give 0 and do
// nothing. See note [flow engine] in FlowEngine.cpp.

// One seat in a working list of the flow engine: the seat, a value (a size), and a mark.
struct FlowNode
{
    IGPWidgetSeatImpl* seat = nullptr; // borrowed
    int32_t value = 0;
    uint8_t mark = 0;
};

// A working list. Nodes are put in front, so the list runs against the seat order: the
// vector keeps them in the order they came and list order walks it from the back.
using FlowList = std::vector<FlowNode>;

// A seat of a fill list with what the fill share reads of it, read when the seat joined the
// list: during a flow its weight and maximum do not change and a seat on a fill list is not
// resized before the share. So the share goes to each seat once, to give it its size,
// instead of reading every seat first in a walk of its own over scattered objects.
struct FillNode
{
    IGPWidgetSeatImpl* seat = nullptr; // borrowed
    int32_t stored = 0;
    int32_t maximum = 0;
    uint16_t weight = 0;
};

// A fill list, in the order of a FlowList: list order walks it from the back.
using FillList = std::vector<FillNode>;

// The node of a seat joining a fill list of the direction: its stored size, maximum and
// fill weight as they are now.
FillNode MakeFillNode(IGPWidgetSeatImpl* seat, uint8_t direction);

// The seats a row's flow walked, in order, each marked when a fold hid it (see note [walked
// row] in SeatRows.cpp). Its storage is kept for the next row, as the flow's lists are.
struct WalkedRow
{
    FlowScratch<FlowNode, 3> seats;
};

// Gives every seat of the row its length for the pass and answers the length used,
// spacing included, saturated to the 32-bit range. With walked, the seats walked are
// recorded there for the placing that follows.
int32_t FlowArrangeSeats(IQXVObjectIterator* iterator, uint8_t direction, int16_t spacing,
                         const CGPRect& rect, ArrangeContext* context);
int32_t FlowArrangeSeats(IQXVObjectIterator* iterator, uint8_t direction, int16_t spacing,
                         const CGPRect& rect, ArrangeContext* context, WalkedRow* walked);
// Shares amount among the first count seats of the list (in list order) by their fill
// weights; answers by how much the seats grew in all.
int32_t DistributeFillSpace(FlowList& list, int32_t amount, int32_t count, uint8_t direction,
                            ArrangeContext* context);
// The same over nodes that carry what the share reads of their seats (see FillNode). The
// share works in the list itself: its content is left unspecified.
int32_t DistributeFillSpace(FillList& list, int32_t amount, int32_t count, uint8_t direction);
// Asks the seats of the list to refit their content until the deficit is gone (at most 32
// rounds); each node's value becomes the seat's new size.
void ShrinkByRemeasure(FlowList& list, int32_t deficit, int32_t total, uint8_t direction,
                       ArrangeContext* context);

// Keeps the seat's stored length and records it at the aligned start plus its gap.
void PlaceSeatSized(IGPWidgetSeatImpl* seat, uint8_t direction, const CGPRect& rect, ArrangeContext* context);
// Every seat (and with companions its companion) takes the whole length of the direction;
// answers the largest length.
int32_t StackSeatsAcross(IQXVObjectIterator* iterator, uint8_t direction, const CGPRect& rect,
                         ArrangeContext* context, bool companions);
// Every seat is sized and aligned in the whole rectangle.
void OverlaySeats(IQXVObjectIterator* iterator, uint8_t direction, const CGPRect& rect,
                  ArrangeContext* context, bool countPassModes);
// Records the seats one after the other from start; limit above 0 sets the context's end
// slack and cut length (see note [placing a row] in SeatRows.cpp).
void PlaceSeatsAlong(IQXVObjectIterator* iterator, int32_t start, int16_t spacing, uint8_t direction,
                     int32_t limit, ArrangeContext* context, bool companions);
// The same over the seats the flow just walked, with the fold answers it found: valid only
// while no seat joined or left the row and no fold opened or shut since the flow.
void PlaceSeatsAlong(const WalkedRow& walked, int32_t start, int16_t spacing, uint8_t direction,
                     int32_t limit, ArrangeContext* context, bool companions);
// The fore layout's placement: seats with an arrange record are sized and aligned, the
// others keep their rectangles.
void PlaceForeSeats(IQXVObjectIterator* iterator, uint8_t direction, const CGPRect& rect,
                    ArrangeContext* context);
// Run every seat's own pass and share the context's stretch slack among the stretch seats;
// answer the lengths the recorders took back.
int32_t ArrangeSeatsHorz(IQXVObjectIterator* iterator, const CGPRect& rect, ArrangeContext* context,
                         ArrangeContext* pass, bool companions);
int32_t ArrangeSeatsVert(IQXVObjectIterator* iterator, const CGPRect& rect, ArrangeContext* context,
                         ArrangeContext* pass, bool companions);
// ArrangeSeatsHorz for direction 0, ArrangeSeatsVert otherwise.
int32_t ArrangeSeatsIn(uint8_t direction, IQXVObjectIterator* iterator, const CGPRect& rect,
                       ArrangeContext* context, ArrangeContext* pass, bool companions);
// For the layouters that place every seat in the whole rectangle: the widget's seats are
// placed by place, then their passes run; answers the rectangle's length of the direction
// less what the passes took back (the length alone when the widget gives no iterator).
using SeatPlacer = void (*)(IQXVObjectIterator*, uint8_t, const CGPRect&, ArrangeContext*);
int32_t PlaceInRectAndPass(IGPWidgetImpl* widget, const CGPRect* rect, ArrangeContext* context,
                           ArrangeContext* pass, uint8_t direction, SeatPlacer place);

// What MeasureFlow takes and gives back for a row.
struct FlowMeasureParams
{
    uint8_t direction = 0;
    int16_t spacing = 0;
    bool companions = false;
    // Out: the largest leading and trailing reserves across the row.
    uint8_t leadingReserve = 0;
    uint8_t trailingReserve = 0;
};

// The preferred size of a row (direction 0) or column (1) of seats.
void MeasureFlow(IQXVObjectIterator* iterator, ArrangeContext* context, int32_t* width, int32_t* height,
                 FlowMeasureParams* params);
// The preferred size of seats laid over each other; reserves (may be null) gets the four
// largest side reserves (left, top, right, bottom).
void MeasureOverlay(IQXVObjectIterator* iterator, ArrangeContext* context, int32_t* width, int32_t* height,
                    uint8_t reserves[4]);

// The first seat and the end seat (walked no more) of the range the context restricts a
// pass to; null without a context or a range.
IGPWidgetSeatImpl* ChildRangeBegin(const ArrangeContext* context);
IGPWidgetSeatImpl* ChildRangeEnd(const ArrangeContext* context);
