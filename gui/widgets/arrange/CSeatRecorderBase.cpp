/*
 * Builds the placing, moving and shrinking of seats along one axis from reading and writing a
 * seat's span. m_horizontal selects the axis, and SetSpan and Shift use it to choose between the
 * horizontal and vertical primitives. Seats are laid in a row by feeding each result of PlaceNext
 * into the next call as its start.
 */
#include "gui/widgets/arrange/CSeatRecorderBase.h"

#include <algorithm>

#include "common/graphics/GPCoord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

int32_t CSeatRecorderBase::GetLength(IGPWidgetSeatImpl* seat)
{
    int32_t start = 0;
    int32_t end = 0;
    GetSpan(seat, &start, &end);
    return ClampToCoord(static_cast<int64_t>(end) - start);
}

void CSeatRecorderBase::Place(IGPWidgetSeatImpl* seat, int32_t start, int32_t length)
{
    // A negative length counts as 0, so the end does not fall before the start.
    SetSpan(seat, start, AddCoord(start, std::max(length, 0)));
}

int32_t CSeatRecorderBase::PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t)
{
    if (seat == nullptr)
        return start;
    const bool vertical = !m_horizontal;
    const int32_t length = seat->GetExtent(nullptr, vertical);
    // With start 10, gap 4 and length 50 the seat spans 14 to 64, and 64 is returned.
    const int32_t begin = AddCoord(start, seat->GetGap(vertical, length, true));
    Place(seat, begin, length);
    return AddCoord(begin, std::max(length, 0));
}

void CSeatRecorderBase::Shift(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart)
{
    if (m_horizontal)
        ShiftH(seat, amount, mark, atStart);
    else
        ShiftV(seat, amount, mark, atStart);
}

void CSeatRecorderBase::MoveBy(IGPWidgetSeatImpl* seat, int32_t delta, bool mark)
{
    if (seat == nullptr)
        return;
    int32_t start = 0;
    int32_t end = 0;
    GetSpan(seat, &start, &end);
    // Both ends move by the same delta, which keeps the length.
    SetSpan(seat, AddCoord(start, delta), AddCoord(end, delta));
    if (mark)
        seat->MarkDirty(true);
}

int32_t CSeatRecorderBase::ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength)
{
    if (seat == nullptr)
        return 0;
    int32_t start = 0;
    int32_t end = 0;
    GetSpan(seat, &start, &end);
    // A span of 10 to 110 cut to 60 removes 40: the seat ends at 70 and its followers move by -40.
    // A new length that is not shorter changes nothing and answers 0.
    const int64_t removed = static_cast<int64_t>(end) - start - std::max(newLength, 0);
    if (removed <= 0)
        return 0;
    // Positive at this point, so negating it below cannot overflow. The followers are moved
    // without being marked dirty.
    const int32_t pulled = ClampToCoord(removed);
    SetSpan(seat, start, AddCoord(start, std::max(newLength, 0)));
    // A ring of seats leads back to the first one: stop there.
    for (IGPWidgetSeatImpl* next = seat->GetNextSeat(false); next != nullptr && next != seat;
         next = next->GetNextSeat(false))
        MoveBy(next, -pulled, false);
    return pulled;
}

void CSeatRecorderBase::SetSpan(IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    if (m_horizontal)
        SetSpanH(seat, start, end);
    else
        SetSpanV(seat, start, end);
}
