/*
 * Turns a seat's arrange type and alignment into a length and a start on one axis, records that
 * span, and runs the seat's own pass where asked. Sizing comes first because alignment needs the
 * length the seat accepted; the recorder then gets the aligned start, and the pass runs last over
 * the recorded span. The steps talk through the context: passResult of the direction carries the
 * overflow of the sizing into the pass and is read again after it. Seats are handled one at a
 * time, as they share that slot.
 */
#include "gui/widgets/layouters/SeatSpace.h"

#include <algorithm>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [seat space]
// A seat's length in a space of A pixels follows its arrange type: 1 keeps the stored size,
// 2 and 3 take A per ten thousand of the value (formed in 64 bits, saturated), 5, 6 and 10
// the smaller of A and the measured size, 7 A, 11 the smaller of A and the stored size, 12
// the larger of A and the measured size, 13 the larger of A and the stored size, 15 the
// consulted seat's length; every other type the measured size.
// Each goes through the seat's SetSize, which clamps it to the bounds.
//
// Aligning a span of length L in a space from S to E (W = E - S): 1 starts at S, 3 at
// E - L, 2 at S + (extra + W - L) / 2, less extra / 2 when that would end past W; 7 at S
// when L >= W, else centred. Positions are formed in 64 bits and saturated.

namespace {

int32_t SpanStart(const CGPRect& rect, uint8_t direction)
{
    return direction == 0 ? rect.left : rect.top;
}

int32_t SpanLength(const CGPRect& rect, uint8_t direction)
{
    return direction == 0 ? rect.Width() : rect.Height();
}

// One call measures both axes; the direction only picks which of the two results is used.
int32_t MeasuredLength(IGPWidgetSeatImpl* seat, uint8_t direction, ArrangeContext* context)
{
    int32_t size[2] = {0, 0};
    seat->MeasureSeat(context, &size[0], &size[1]);
    return size[direction != 0 ? 1 : 0];
}

int32_t LengthForType(IGPWidgetSeatImpl* seat, uint8_t direction, int32_t available, ArrangeContext* context)
{
    switch (seat->GetArrangeType(direction)) {
    case 1:
        return seat->GetStoredSize(direction);
    case 2:
    case 3:
        // With 300 available and an arrange size of 2500 the length is 300 * 2500 / 10000 = 75;
        // the division drops any fraction.
        return ClampToCoord(static_cast<int64_t>(available) * seat->GetArrangeSize(context, direction) /
                            10000);
    case 5:
    case 6:
    case 10:
        return std::min(available, MeasuredLength(seat, direction, context));
    case 7:
        return available;
    case 11:
        return std::min(available, seat->GetStoredSize(direction));
    case 12:
        return std::max(available, MeasuredLength(seat, direction, context));
    case 13:
        return std::max(available, seat->GetStoredSize(direction));
    case 15:
        // This length depends on another seat, so that seat has to be dealt with first;
        // StackSeatsAcross puts such seats after the others for this reason.
        return ConsultedLength(seat, direction, context);
    default:
        return MeasuredLength(seat, direction, context);
    }
}

// Runs the pass of a seat that was placed earlier and answers how much length the recorder took
// back from it, which ArrangeSeats sums over the row.
int32_t ArrangeSeatOn(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                      ArrangeContext* pass, uint8_t direction)
{
    if (seat == nullptr || context == nullptr)
        return 0;
    // The context is shared by the whole row, so the origin is lent to this seat's pass and put
    // back afterwards.
    const CGPPoint origin = context->origin;
    context->origin = CGPPoint(rect.left, rect.top);
    if (direction == 0)
        seat->DoHorzArrange(context, pass);
    else
        seat->DoVertArrange(context, pass);
    context->origin = origin;
    int32_t taken = 0;
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    // Without this option the seat keeps its span and whatever the pass left in passResult is
    // dropped.
    if (recorder != nullptr && seat->GetAxisOptionB(direction == 0))
        taken = recorder->ShrinkAndPull(seat, context->passResult[direction]);
    // Cleared so that the next seat's pass does not start from this seat's result.
    context->passResult[direction] = 0;
    return taken;
}

int32_t PlaceAndArrange(const CGPRect& rect, IGPWidgetSeatImpl* seat, ArrangeContext* context,
                        ArrangeContext* pass, uint8_t direction)
{
    if (seat == nullptr || context == nullptr)
        return 0;
    // Placing must precede the pass: it stores the overflow in passResult. A length of 120 in a
    // space of 100 stores 20, and if the pass leaves that alone the answer is 100.
    const int32_t length = PlaceSeatAligned(seat, direction, rect, context);
    if (direction == 0)
        seat->DoHorzArrange(context, pass);
    else
        seat->DoVertArrange(context, pass);
    return ClampToCoord(static_cast<int64_t>(length) - context->passResult[direction]);
}

} // namespace

int32_t SizeSeatInSpace(IGPWidgetSeatImpl* seat, uint8_t direction, const CGPRect& rect,
                        ArrangeContext* context)
{
    if (seat == nullptr)
        return 0;
    direction = direction != 0 ? 1 : 0;
    const int32_t available = SpanLength(rect, direction);
    // SetSize may clamp the wish, so the length it answers is the one recorded and compared with
    // the space.
    const int32_t length = seat->SetSize(direction, LengthForType(seat, direction, available, context));
    if (IGPSeatRecorder* recorder = RecorderOf(context, direction))
        recorder->Place(seat, SpanStart(rect, direction), length);
    // Only an excess counts: 120 in 100 gives 20, while 80 in 100 gives 0 and not -20.
    if (context != nullptr)
        context->passResult[direction] =
            ClampToCoord(std::max<int64_t>(0, static_cast<int64_t>(length) - available));
    return length;
}

// For a space from 10 of length 100 and a span of 40, the end alignment gives 70 and the centre
// 40.
int32_t AlignInSpace(uint8_t align, uint8_t direction, int32_t length, const CGPRect& rect, int32_t extra)
{
    const int64_t start = SpanStart(rect, direction);
    const int64_t space = SpanLength(rect, direction);
    const int64_t centred = start + (static_cast<int64_t>(extra) + space - length) / 2;
    switch (align) {
    case kAlignEnd:
        return ClampToCoord(start + space - length);
    case kAlignCentre:
        // Extra 20 with length 90 in a space of 100 gives offset 15 and would end at 105, so half
        // the extra comes off and the offset is 5, the plain centre. A span longer than the space
        // still starts before it here, unlike in the next case.
        if (centred - start + length > space)
            return ClampToCoord(centred - extra / 2);
        return ClampToCoord(centred);
    case kAlignCentreNotBeyond:
        return ClampToCoord(length >= space ? start : start + (space - length) / 2);
    default:
        return ClampToCoord(start);
    }
}

int32_t PlaceSeatAligned(IGPWidgetSeatImpl* seat, uint8_t direction, const CGPRect& rect,
                         ArrangeContext* context)
{
    if (seat == nullptr)
        return 0;
    direction = direction != 0 ? 1 : 0;
    const int32_t length = SizeSeatInSpace(seat, direction, rect, context);
    const int32_t start = AlignInSpace(seat->GetAlign(direction == 0), direction, length, rect, 0);
    // Sizing recorded the seat at the start of the space; this second record moves it to its
    // aligned start.
    if (IGPSeatRecorder* recorder = RecorderOf(context, direction))
        recorder->PlaceNext(seat, start, length);
    return length;
}

int32_t ArrangeSeatAt(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                      ArrangeContext* pass)
{
    return ArrangeSeatOn(seat, rect, context, pass, 0);
}

int32_t ArrangeSeatAtVert(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                          ArrangeContext* pass)
{
    return ArrangeSeatOn(seat, rect, context, pass, 1);
}

// Modes 1 and 3 share the first counter, mode 2 has the second, and other modes are not counted.
void CountFloatingSeat(uint8_t passMode, ArrangeContext* context, bool count)
{
    if (!count || context == nullptr || context->hoverCounters == nullptr)
        return;
    if (passMode == 1 || passMode == 3)
        ++context->hoverCounters[0];
    else if (passMode == 2)
        ++context->hoverCounters[1];
}

// The mode is answered even when nothing is counted.
uint8_t CountSeatFloat(IGPWidgetSeatImpl* seat, ArrangeContext* context, bool count)
{
    if (seat == nullptr)
        return 0;
    const uint8_t mode = seat->GetPassMode();
    CountFloatingSeat(mode, context, count);
    return mode;
}

int32_t PlaceAndArrangeHorz(const CGPRect& rect, IGPWidgetSeatImpl* seat, ArrangeContext* context,
                            ArrangeContext* pass)
{
    return PlaceAndArrange(rect, seat, context, pass, 0);
}

int32_t PlaceAndArrangeVert(const CGPRect& rect, IGPWidgetSeatImpl* seat, ArrangeContext* context,
                            ArrangeContext* pass)
{
    return PlaceAndArrange(rect, seat, context, pass, 1);
}

int32_t ArrangeSeatInGap(const CGPRect* rect, IGPWidgetSeatImpl* seat, ArrangeContext* context,
                         ArrangeContext* pass, uint8_t direction)
{
    if (seat == nullptr || rect == nullptr || context == nullptr)
        return 0;
    direction = direction != 0 ? 1 : 0;
    // A copy is narrowed through the two references, so the caller's rectangle stays as it was.
    CGPRect space = *rect;
    int32_t& near = direction == 0 ? space.left : space.top;
    int32_t& far = direction == 0 ? space.right : space.bottom;
    const int32_t gap = seat->GetGap(direction != 0, direction == 0 ? space.Width() : space.Height(), true);
    // The sign picks the side: in 0 to 200 a gap of 30 leaves 0 to 170, and -30 leaves 30 to 200.
    // Negating in 64 bits keeps the lowest 32-bit value from overflowing.
    if (gap < 0)
        near = AddCoord(near, -static_cast<int64_t>(gap));
    else
        far = AddCoord(far, -static_cast<int64_t>(gap));
    const int32_t length = PlaceSeatAligned(seat, direction, space, context);
    if (direction == 0)
        seat->DoHorzArrange(context, pass);
    else
        seat->DoVertArrange(context, pass);
    CountSeatFloat(seat, context, true);
    const int32_t answer = ClampToCoord(static_cast<int64_t>(length) - context->passResult[direction]);
    // The answer also stays in passResult for the caller, where ArrangeSeatOn would leave 0.
    context->passResult[direction] = answer;
    return answer;
}
