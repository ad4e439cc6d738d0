/*
 * Lays out a form as a column of rows, using two shared routines for both axes. FlowLine places
 * seats one after another along a line, for the column vertically and for a row horizontally;
 * StackLine gives them the length across it. MeasureLine stores the reserves in the params, and
 * StackLine reads them from there, so the measure has to run first on the same record. Column
 * methods make their own seat iterator from the form, while row methods borrow the caller's.
 */
#include "gui/widgets/layouters/CLQFormLayouterDefault.h"

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"

namespace {

// Without params the line is measured with no spacing, and the reserves that MeasureFlow finds are
// dropped.
void MeasureLine(IQXVObjectIterator* seats, ArrangeContext* frame, int32_t* width, int32_t* height,
                 FormLayouterParams* params, uint8_t direction)
{
    FlowMeasureParams measure{.direction = direction,
                              .spacing = params != nullptr ? params->spacing : int16_t{0},
                              .companions = true};
    MeasureFlow(seats, frame, width, height, &measure);
    if (params != nullptr) {
        params->leadingReserve = measure.leadingReserve;
        params->trailingReserve = measure.trailingReserve;
    }
}

// The fields flowed along the direction, aligned in the rectangle with its length as limit.
int32_t FlowLine(IQXVObjectIterator* seats, const CGPRect* rect, const FormLayouterParams* params,
                 ArrangeContext* context, ArrangeContext* pass, uint8_t direction)
{
    if (rect == nullptr)
        return 0;
    const int32_t length = direction == 0 ? rect->Width() : rect->Height();
    // A known rectangle with another argument missing answers its whole length and places nothing;
    // only a null rectangle answers 0.
    if (seats == nullptr || params == nullptr || context == nullptr)
        return length;
    // FlowArrangeSeats fills this row and PlaceSeatsAlong reads it, so the placing goes over the
    // seats already walked instead of the iterator. The flow must therefore come first.
    WalkedRow walked;
    const int32_t used = FlowArrangeSeats(seats, direction, params->spacing, *rect, context, &walked);
    // The used length decides the start, so the alignment has to wait for the flow. The reserves
    // play no part along the line: both steps take the full rectangle.
    const int32_t start = AlignInSpace(params->align, direction, used, *rect, 0);
    PlaceSeatsAlong(walked, start, params->spacing, direction, length, context, true);
    // Widening before the subtraction keeps it from overflowing, and the clamp brings it back into
    // range: a used length of 200 with 30 answered by ArrangeSeatsIn gives 170.
    return ClampToCoord(static_cast<int64_t>(used) -
                        ArrangeSeatsIn(direction, seats, *rect, context, pass, true));
}

// Every field takes the length of the direction inside the reserves.
int32_t StackLine(IQXVObjectIterator* seats, const CGPRect* rect, const FormLayouterParams* params,
                  ArrangeContext* context, ArrangeContext* pass, uint8_t direction)
{
    if (rect == nullptr)
        return 0;
    if (seats == nullptr || params == nullptr)
        return direction == 0 ? rect->Width() : rect->Height();
    CGPRect inset = *rect;
    int32_t& start = direction == 0 ? inset.left : inset.top;
    int32_t& end = direction == 0 ? inset.right : inset.bottom;
    // Only the chosen axis of the copy shrinks: in direction 1, top 0 and bottom 40 with reserves
    // 3 and 5 become 3 and 35, and left and right stay.
    start = AddCoord(start, params->leadingReserve);
    end = AddCoord(end, -static_cast<int64_t>(params->trailingReserve));
    const int32_t largest = StackSeatsAcross(seats, direction, inset, context, true);
    // The seats were sized in the inset rectangle, but their own passes run against the full one.
    return ClampToCoord(static_cast<int64_t>(largest) -
                        ArrangeSeatsIn(direction, seats, *rect, context, pass, true));
}

} // namespace

void CLQFormLayouterDefault::MeasureRow(IQXVObjectIterator* seats, ArrangeContext* frame, int32_t* width,
                                        int32_t* height, FormLayouterParams* params)
{
    MeasureLine(seats, frame, width, height, params, 0);
}

void CLQFormLayouterDefault::MeasureColumn(IGPWidgetImpl* form, ArrangeContext* frame, int32_t* width,
                                           int32_t* height, FormLayouterParams* params)
{
    OwnedIterator seats = NewSeats(form, 0);
    MeasureLine(seats.get(), frame, width, height, params, 1);
}

// The column runs vertically, so its horizontal pass is the cross one and uses the reserves left
// by MeasureColumn.
int32_t CLQFormLayouterDefault::ArrangeCrossHorz(IGPWidgetImpl* form, const CGPRect* rect,
                                                 const FormLayouterParams* params, ArrangeContext* context,
                                                 ArrangeContext* pass)
{
    OwnedIterator seats = NewSeats(form, 0);
    return StackLine(seats.get(), rect, params, context, pass, 0);
}

int32_t CLQFormLayouterDefault::ArrangeColumnVert(IGPWidgetImpl* form, const CGPRect* rect,
                                                  const FormLayouterParams* params, ArrangeContext* context,
                                                  ArrangeContext* pass)
{
    OwnedIterator seats = NewSeats(form, 0);
    return FlowLine(seats.get(), rect, params, context, pass, 1);
}

int32_t CLQFormLayouterDefault::ArrangeRowHorz(IQXVObjectIterator* seats, const CGPRect* rect,
                                               const FormLayouterParams* params, ArrangeContext* context,
                                               ArrangeContext* pass)
{
    return FlowLine(seats, rect, params, context, pass, 0);
}

// For a row the axes swap: the vertical pass is the cross one, with the reserves left by
// MeasureRow. A null iterator is allowed and answers the height of the rectangle.
int32_t CLQFormLayouterDefault::ArrangeCrossVert(IQXVObjectIterator* seats, const CGPRect* rect,
                                                 const FormLayouterParams* params, ArrangeContext* context,
                                                 ArrangeContext* pass)
{
    return StackLine(seats, rect, params, context, pass, 1);
}
