#include "gui/widgets/layouters/SeatEllipsis.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/CLQFoldStacker.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [ellipsis]
// After the flow a row that does not fit hides seats:
//   clip (1): walking forward, seats are shown while they fit; the first that does not
//     ends the walk and counts as hidden (clip policy 3 hides it, policy 2 hides it when
//     at least half of it fits and else shows it cut, any other policy shows it cut at the
//     limit); every later seat is hidden and counted.
//   back (4) and front (2, walking from the end): the same in the room the ellipsis seat
//     leaves; the seat where the walk was cut (the last one that fitted, when the policy
//     hides the one that did not) gets the ellipsis seat placed at it.
//   middle (3): a forward walk in half the room, then a walk from the end in what the
//     first left, ending where the first stopped; the first half's cut seat is then told
//     its visible part. The ellipsis seat is placed once.
// Hidden flags from an earlier pass are cleared before each walk, so that seats come back
// when the row grows. The hidden count of the scans is the number of seats left hidden.

namespace {

using SeatRow = std::vector<IGPWidgetSeatImpl*>;

int32_t EllipsisSeatLength(IGPWidgetSeatImpl* seat, uint8_t direction, int32_t limit, ArrangeContext* context)
{
    const bool vertical = direction != 0;
    const int32_t half = limit >> 1;
    const auto perTenThousand = [&] {
        return ClampToCoord(static_cast<int64_t>(seat->GetArrangeSize(context, direction)) * limit / 10000);
    };
    switch (seat->GetArrangeType(direction)) {
    case 1:
        return seat->GetFixedSize(false, direction, true);
    case 2:
        return perTenThousand();
    case 3: {
        const int32_t length = perTenThousand();
        return length < limit ? ClampToCoord(length + (static_cast<int64_t>(limit) - length) / 2) : length;
    }
    case 5:
    case 10:
        return std::min(seat->GetMeasuredSize(context, vertical), half);
    case 6:
    case 7:
        return half;
    case 11:
        return std::min(seat->GetStoredSize(direction), half);
    case 12:
        return std::max(seat->GetMeasuredSize(context, vertical), half);
    case 13:
        return std::max(seat->GetStoredSize(direction), half);
    case 15:
        return seat->GetConsultMeasure(direction);
    default:
        return seat->GetMeasuredSize(context, vertical);
    }
}

bool IsEllipsis(IGPWidgetSeatImpl* seat, const EllipsisRecord& record)
{
    return seat == record.ellipsisSeat || seat->IsEllipsisSeat();
}

// Walks a row in one direction, showing seats while they fit in the room.
class RowWalk
{
public:
    RowWalk(EllipsisRecord& record, ArrangeContext* context, int64_t room)
        : m_record(record), m_context(context), m_room(room), m_horizontal(record.direction == 0)
    {
    }

    // Shows the seat when it takes part; answers its length, or -1 when it takes no part.
    int32_t Take(IGPWidgetSeatImpl* seat)
    {
        seat->SetHidden(m_horizontal, false);
        if (m_folds.IsFolded(m_horizontal, seat, m_context) ||
            !seat->TakesPart(m_record.direction, m_context)) {
            seat->SetHidden(m_horizontal, true);
            return -1;
        }
        return seat->GetExtent(m_context, !m_horizontal);
    }
    bool Fits(int32_t length) const { return m_position + length <= m_room; }
    void Advance(int32_t length)
    {
        m_position += length;
        if (m_position + m_record.spacing <= m_room)
            m_position += m_record.spacing;
    }
    // Whether the seat that does not fit is hidden rather than shown cut.
    bool HidesCut(IGPWidgetSeatImpl* seat, int32_t length) const
    {
        const uint8_t policy = seat->GetClipPolicy(m_horizontal);
        return policy == 3 || (policy == 2 && m_room - m_position >= length / 2);
    }
    void Hide(IGPWidgetSeatImpl* seat) { seat->SetHidden(m_horizontal, true); }
    // Hides a seat after the cut when it takes part; answers whether it did.
    bool HideLater(IGPWidgetSeatImpl* seat)
    {
        if (Take(seat) < 0)
            return false;
        Hide(seat);
        return true;
    }
    int64_t Position() const { return m_position; }
    void SetPosition(int64_t position) { m_position = position; }
    int64_t Room() const { return m_room; }

private:
    EllipsisRecord& m_record;
    ArrangeContext* m_context;
    CLQFoldStacker m_folds;
    int64_t m_room;
    int64_t m_position = 0;
    bool m_horizontal;
};

void Clip(const SeatRow& row, EllipsisRecord& record, ArrangeContext* context, int32_t* used)
{
    RowWalk walk(record, context, record.limit);
    bool cut = false;
    for (IGPWidgetSeatImpl* seat : row) {
        if (cut) {
            record.hiddenCount += walk.HideLater(seat) ? 1 : 0;
            continue;
        }
        const int32_t length = walk.Take(seat);
        if (length < 1)
            continue;
        if (walk.Fits(length)) {
            walk.Advance(length);
            continue;
        }
        cut = true;
        ++record.hiddenCount;
        if (walk.HidesCut(seat, length))
            walk.Hide(seat);
        else
            walk.SetPosition(walk.Room());
    }
    if (used != nullptr)
        *used = ClampToCoord(walk.Position());
}

// One scan of modes 2-4; secondHalf is the middle mode's walk from the end. Answers the
// position reached plus the ellipsis length.
int64_t Scan(const SeatRow& row, std::vector<uint8_t>& hidden, EllipsisRecord& record,
             ArrangeContext* context, bool backwards, bool secondHalf)
{
    const int64_t room =
        (static_cast<int64_t>(record.limit) - record.ellipsisLength) / std::max<uint8_t>(record.divisor, 1);
    RowWalk walk(record, context, room);
    const bool middle = record.mode == kEllipsisMiddle && !secondHalf;
    bool cut = false;
    IGPWidgetSeatImpl* lastFit = nullptr;
    int64_t lastFitStart = 0;
    const size_t count = row.size();
    for (size_t index = 0; index < count; ++index) {
        const size_t at = backwards ? count - 1 - index : index;
        IGPWidgetSeatImpl* seat = row[at];
        if (secondHalf && seat == record.markerSeat) {
            if (record.cutSeat != nullptr)
                record.cutSeat->SetCutPart(record.direction, record.cutOffset, record.cutLength,
                                           record.cutEllipsisLength, record.ellipsisSeat);
            break;
        }
        if (IsEllipsis(seat, record)) {
            seat->ResetEllipsis();
            continue;
        }
        if (cut) {
            hidden[at] = walk.HideLater(seat) ? 1 : 0;
            continue;
        }
        hidden[at] = 0;
        const int32_t length = walk.Take(seat);
        if (length < 1)
            continue;
        if (walk.Fits(length)) {
            lastFit = seat;
            lastFitStart = walk.Position();
            walk.Advance(length);
            continue;
        }
        cut = true;
        IGPWidgetSeatImpl* cutSeat = seat;
        int64_t cutStart = walk.Position();
        int64_t visible = room - cutStart;
        if (walk.HidesCut(seat, length) || (middle && cutStart == room)) {
            walk.Hide(seat);
            hidden[at] = 1;
            cutSeat = lastFit;
            cutStart = lastFitStart;
            visible = lastFit != nullptr ? lastFit->GetExtent(context, record.direction != 0) : 0;
        } else {
            record.overlap = ClampToCoord(walk.Position() + length - room + record.spacing);
            walk.SetPosition(room);
        }
        if (cutSeat == nullptr || secondHalf)
            continue;
        if (middle) {
            record.cutSeat = cutSeat;
            record.cutOffset = ClampToCoord(cutStart);
            record.cutLength = ClampToCoord(visible);
            record.cutEllipsisLength = record.ellipsisLength;
            record.markerSeat = cutSeat;
        }
        if (record.ellipsisSeat != nullptr)
            record.ellipsisSeat->PlaceEllipsisAt(cutSeat, record.direction == 0, record.overlap, !backwards);
    }
    return walk.Position() + record.ellipsisLength;
}

int32_t CountHidden(const std::vector<uint8_t>& hidden)
{
    return static_cast<int32_t>(std::min<size_t>(std::count(hidden.begin(), hidden.end(), 1), INT32_MAX));
}

void Middle(const SeatRow& row, std::vector<uint8_t>& hidden, EllipsisRecord& record, ArrangeContext* context,
            int32_t* used)
{
    record.divisor = 2;
    const int64_t first = Scan(row, hidden, record, context, false, false);
    record.limit = ClampToCoord(static_cast<int64_t>(record.limit) - first);
    record.divisor = 1;
    record.ellipsisLength = 0;
    int64_t total = first;
    if (record.markerSeat != nullptr)
        total += Scan(row, hidden, record, context, true, true);
    if (used != nullptr)
        *used = ClampToCoord(total);
}

} // namespace

void PrepareEllipsis(IQXVObjectIterator* iterator, EllipsisRecord* record)
{
    if (record == nullptr)
        return;
    if (record->ellipsisSeat != nullptr)
        record->ellipsisSeat->ResetEllipsis();
    SeatWalk walk(iterator, nullptr);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        seat->SetEllipsisSeat(record->ellipsisSeat);
        seat->SetHidden(record->direction == 0, false);
    }
}

void ApplyEllipsis(IQXVObjectIterator* iterator, EllipsisRecord* record, ArrangeContext* context,
                   int32_t* used)
{
    if (record == nullptr)
        return;
    if (IGPWidgetSeatImpl* seat = record->ellipsisSeat) {
        const int32_t length = seat->SetSize(
            record->direction, EllipsisSeatLength(seat, record->direction, record->limit, context));
        record->ellipsisLength = seat->IsOutOfFlow(record->direction) ? 0 : length;
    }
    switch (record->mode) {
    case kEllipsisClip:
        ClipOverflow(iterator, record, context, used);
        return;
    case kEllipsisFront:
    case kEllipsisBack:
        ScanEllipsis(iterator, record, context, used, record->mode == kEllipsisFront);
        return;
    case kEllipsisMiddle: {
        const SeatRow row = CollectSeats(iterator, context);
        std::vector<uint8_t> hidden(row.size(), 0);
        Middle(row, hidden, *record, context, used);
        record->hiddenCount = CountHidden(hidden);
        return;
    }
    default:
        if (used != nullptr && *used > record->limit)
            ++record->hiddenCount;
    }
}

void ClipOverflow(IQXVObjectIterator* iterator, EllipsisRecord* record, ArrangeContext* context,
                  int32_t* used)
{
    if (record != nullptr)
        Clip(CollectSeats(iterator, context), *record, context, used);
}

void ScanEllipsis(IQXVObjectIterator* iterator, EllipsisRecord* record, ArrangeContext* context,
                  int32_t* used, bool backwards)
{
    if (record == nullptr)
        return;
    const SeatRow row = CollectSeats(iterator, context);
    std::vector<uint8_t> hidden(row.size(), 0);
    const int64_t reached = Scan(row, hidden, *record, context, backwards, false);
    record->hiddenCount = CountHidden(hidden);
    if (used != nullptr)
        *used = ClampToCoord(reached);
}
