#include <algorithm>
#include <cstdint>
#include <vector>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/CLQFoldStacker.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [placing a row]
// PlaceSeatsAlong records the seats from start, each after its leading margin and its gap
// (the recorder's PlaceNext), the position moving to the seat's end less its trailing
// margin, plus the spacing unless the seat took no room. With a limit, the first seat that
// carries the position past start + limit leaves the context's end slack 0 and its cut
// length the room that was left before it; a row that stays inside leaves the end slack
// the room after its last seat and the cut length 0. A seat's companion is centred, at its
// measured length, in the gap after the seat: up to the next seat's start, or up to the
// final position for the last seat.
//
// note [stretch seats]
// ArrangeSeatsHorz / Vert run the pass of every seat that is not a stretch seat first. The
// context's stretch slack is then shared among the stretch seats in order, slack / count
// each and one more for the first slack % count; a second walk moves every seat by the
// shares given before it and lengthens each stretch seat at its end by its share before
// its own pass runs. The slack is 0 afterwards.
//
// note [walked row]
// A row is flowed and then placed over the same seats: both walks ask each seat whether it
// is a fold marker (three questions, each through the seated widget) and whether it takes
// part. The flow records the seats it walked with its fold answers (WalkedRow), and the
// placing that follows reads them there instead of walking the iterator and asking again;
// a folded seat was already given its empty span by the flow. Whether a seat takes part is
// asked again: the placing's rule differs from the flow's, and a step between the two (an
// ellipsis) may hide seats. A caller that may change the row's seats or folds between the
// two places over the iterator instead.

namespace {

// A walk over the seats that take part in the pass of the direction and are not folded.
class PassWalk
{
public:
    PassWalk(IQXVObjectIterator* iterator, uint8_t direction, ArrangeContext* context)
        : m_walk(iterator, context), m_direction(direction), m_context(context)
    {
    }

    IGPWidgetSeatImpl* First() { return Skip(m_walk.First()); }
    IGPWidgetSeatImpl* Next() { return Skip(m_walk.Next()); }

private:
    IGPWidgetSeatImpl* Skip(IGPWidgetSeatImpl* seat)
    {
        while (seat != nullptr && (m_folds.IsFolded(m_direction == 0, seat, m_context) ||
                                   !seat->TakesPart(m_direction, m_context)))
            seat = m_walk.Next();
        return seat;
    }

    SeatWalk m_walk;
    CLQFoldStacker m_folds;
    uint8_t m_direction;
    ArrangeContext* m_context;
};

// The same walk over the seats a flow recorded, with its fold answers; see note [walked row].
class WalkedPassWalk
{
public:
    WalkedPassWalk(const WalkedRow& walked, uint8_t direction, ArrangeContext* context)
        : m_seats(walked.seats.Items()), m_direction(direction), m_context(context)
    {
    }

    IGPWidgetSeatImpl* First()
    {
        m_next = 0;
        return Next();
    }
    IGPWidgetSeatImpl* Next()
    {
        while (m_next < m_seats.size()) {
            const FlowNode& node = m_seats[m_next++];
            if (node.mark == 0 && node.seat->TakesPart(m_direction, m_context))
                return node.seat;
        }
        return nullptr;
    }

private:
    const FlowList& m_seats;
    size_t m_next = 0;
    uint8_t m_direction;
    ArrangeContext* m_context;
};

void PlaceCompanion(IGPWidgetSeatImpl* companion, uint8_t direction, int64_t from, int64_t to,
                    ArrangeContext* context)
{
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    if (companion == nullptr || recorder == nullptr)
        return;
    const int32_t length = companion->SetSize(direction, companion->GetMeasuredSize(context, direction != 0));
    recorder->Place(companion, ClampToCoord(from + (to - from - length) / 2), length);
}

int32_t RunPass(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context, ArrangeContext* pass,
                uint8_t direction)
{
    return direction == 0 ? ArrangeSeatAt(seat, rect, context, pass)
                          : ArrangeSeatAtVert(seat, rect, context, pass);
}

int32_t ArrangeSeats(IQXVObjectIterator* iterator, const CGPRect& rect, ArrangeContext* context,
                     ArrangeContext* pass, bool companions, uint8_t direction)
{
    if (iterator == nullptr || context == nullptr)
        return 0;
    int64_t taken = 0;
    int64_t stretchCount = 0;
    PassWalk first(iterator, direction, context);
    for (IGPWidgetSeatImpl* seat = first.First(); seat != nullptr; seat = first.Next()) {
        if (seat->IsStretch()) {
            ++stretchCount;
            continue;
        }
        taken += RunPass(seat, rect, context, pass, direction);
        if (companions)
            taken += RunPass(seat->GetCompanion(), rect, context, pass, direction);
    }
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    if (stretchCount > 0 && recorder != nullptr) {
        const int64_t slack = context->stretchSlack;
        int64_t moved = 0;
        int64_t index = 0;
        PassWalk second(iterator, direction, context);
        for (IGPWidgetSeatImpl* seat = second.First(); seat != nullptr; seat = second.Next()) {
            IGPWidgetSeatImpl* companion = companions ? seat->GetCompanion() : nullptr;
            if (moved != 0) {
                recorder->MoveBy(seat, ClampToCoord(moved), true);
                if (companion != nullptr)
                    recorder->MoveBy(companion, ClampToCoord(moved), true);
            }
            if (!seat->IsStretch())
                continue;
            const int64_t share = slack / stretchCount + (index < slack % stretchCount ? 1 : 0);
            ++index;
            recorder->Shift(seat, ClampToCoord(share), true, false);
            taken += RunPass(seat, rect, context, pass, direction);
            moved += share;
        }
    }
    context->stretchSlack = 0;
    return ClampToCoord(taken);
}

} // namespace

void PlaceSeatSized(IGPWidgetSeatImpl* seat, uint8_t direction, const CGPRect& rect, ArrangeContext* context)
{
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    if (seat == nullptr || recorder == nullptr)
        return;
    const int32_t length = seat->GetStoredSize(direction);
    const int32_t start = AlignInSpace(seat->GetAlign(direction == 0), direction, length, rect, 0);
    recorder->PlaceNext(seat, AddCoord(start, seat->GetLeadingMargin(direction)), 0);
}

int32_t StackSeatsAcross(IQXVObjectIterator* iterator, uint8_t direction, const CGPRect& rect,
                         ArrangeContext* context, bool companions)
{
    direction = direction != 0 ? 1 : 0;
    int32_t largest = 0;
    auto stack = [&](IGPWidgetSeatImpl* seat) {
        for (IGPWidgetSeatImpl* one : {seat, companions ? seat->GetCompanion() : nullptr}) {
            if (one == nullptr)
                continue;
            largest = std::max(largest, SizeSeatInSpace(one, direction, rect, context));
            PlaceSeatSized(one, direction, rect, context);
        }
    };
    // A seat that consults another reads its span: it comes after the others, so that a
    // sibling it follows is placed in this pass first, wherever it stands in the row.
    std::vector<IGPWidgetSeatImpl*> followers;
    PassWalk walk(iterator, direction, context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        if (ConsultedSeatOf(seat, direction) != nullptr)
            followers.push_back(seat);
        else
            stack(seat);
    }
    OrderFollowers(followers, direction);
    for (IGPWidgetSeatImpl* seat : followers)
        stack(seat);
    return largest;
}

void OverlaySeats(IQXVObjectIterator* iterator, uint8_t direction, const CGPRect& rect,
                  ArrangeContext* context, bool countPassModes)
{
    direction = direction != 0 ? 1 : 0;
    PassWalk walk(iterator, direction, context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        PlaceSeatAligned(seat, direction, rect, context);
        CountSeatFloat(seat, context, countPassModes);
    }
}

namespace {

// See note [placing a row].
template <typename Walk>
void PlaceAlong(Walk& walk, int32_t start, int16_t spacing, uint8_t direction, int32_t limit,
                ArrangeContext* context, bool companions)
{
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    if (recorder == nullptr)
        return;
    int64_t position = start;
    bool passed = false;
    IGPWidgetSeatImpl* companion = nullptr;
    int64_t companionFrom = start;
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        const int64_t before = position;
        const int32_t begin = ClampToCoord(position + seat->GetLeadingMargin(direction));
        const int32_t end = recorder->PlaceNext(seat, begin, 0);
        if (companion != nullptr) {
            int32_t seatStart = 0;
            int32_t seatEnd = 0;
            recorder->GetSpan(seat, &seatStart, &seatEnd);
            PlaceCompanion(companion, direction, companionFrom, seatStart, context);
        }
        position = static_cast<int64_t>(end) - seat->GetTrailingMargin(direction);
        companion = companions ? seat->GetCompanion() : nullptr;
        companionFrom = end;
        if (end != begin)
            position += spacing;
        if (limit > 0 && !passed && position > static_cast<int64_t>(start) + limit) {
            passed = true;
            context->endSlack = 0;
            context->cutLength = ClampToCoord(static_cast<int64_t>(limit) - (before - start));
        }
    }
    PlaceCompanion(companion, direction, companionFrom, position, context);
    if (limit > 0 && !passed) {
        context->endSlack = ClampToCoord(static_cast<int64_t>(limit) - (position - start));
        context->cutLength = 0;
    }
}

} // namespace

void PlaceSeatsAlong(IQXVObjectIterator* iterator, int32_t start, int16_t spacing, uint8_t direction,
                     int32_t limit, ArrangeContext* context, bool companions)
{
    direction = direction != 0 ? 1 : 0;
    PassWalk walk(iterator, direction, context);
    PlaceAlong(walk, start, spacing, direction, limit, context, companions);
}

void PlaceSeatsAlong(const WalkedRow& walked, int32_t start, int16_t spacing, uint8_t direction,
                     int32_t limit, ArrangeContext* context, bool companions)
{
    direction = direction != 0 ? 1 : 0;
    WalkedPassWalk walk(walked, direction, context);
    PlaceAlong(walk, start, spacing, direction, limit, context, companions);
}

void PlaceForeSeats(IQXVObjectIterator* iterator, uint8_t direction, const CGPRect& rect,
                    ArrangeContext* context)
{
    direction = direction != 0 ? 1 : 0;
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    if (recorder == nullptr)
        return;
    PassWalk walk(iterator, direction, context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        int32_t held = 0;
        int32_t heldEnd = 0;
        recorder->GetSpan(seat, &held, &heldEnd);
        const uint8_t align = seat->GetAlign(direction == 0);
        int32_t length = ClampToCoord(static_cast<int64_t>(heldEnd) - held);
        // A seat without an arrange record keeps its rectangle whatever its alignment says:
        // aligning it would move a popup placed beside its anchor to the middle.
        if (seat->GetArrangeInfo() == nullptr) {
            recorder->Place(seat, held, length);
            continue;
        }
        length = SizeSeatInSpace(seat, direction, rect, context);
        if (align != 0)
            recorder->PlaceNext(seat, AlignInSpace(align, direction, length, rect, 0), 0);
        else
            recorder->Place(seat, held, length);
    }
}

int32_t ArrangeSeatsHorz(IQXVObjectIterator* iterator, const CGPRect& rect, ArrangeContext* context,
                         ArrangeContext* pass, bool companions)
{
    return ArrangeSeats(iterator, rect, context, pass, companions, 0);
}

int32_t ArrangeSeatsVert(IQXVObjectIterator* iterator, const CGPRect& rect, ArrangeContext* context,
                         ArrangeContext* pass, bool companions)
{
    return ArrangeSeats(iterator, rect, context, pass, companions, 1);
}

int32_t ArrangeSeatsIn(uint8_t direction, IQXVObjectIterator* iterator, const CGPRect& rect,
                       ArrangeContext* context, ArrangeContext* pass, bool companions)
{
    return ArrangeSeats(iterator, rect, context, pass, companions, direction != 0 ? 1 : 0);
}

int32_t PlaceInRectAndPass(IGPWidgetImpl* widget, const CGPRect* rect, ArrangeContext* context,
                           ArrangeContext* pass, uint8_t direction, SeatPlacer place)
{
    if (rect == nullptr)
        return 0;
    const int64_t length = direction == 0 ? rect->Width() : rect->Height();
    OwnedIterator seats = NewSeats(widget, 0);
    if (!seats)
        return ClampToCoord(length);
    place(seats.get(), direction, *rect, context);
    return ClampToCoord(length - ArrangeSeatsIn(direction, seats.get(), *rect, context, pass, false));
}
