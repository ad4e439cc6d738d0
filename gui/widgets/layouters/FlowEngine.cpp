#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/layouters/CLQFoldStacker.h"
#include "gui/widgets/layouters/FlowScratch.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [flow engine]
// FlowArrangeSeats gives each seat of a row its length in named passes:
//   1. Visit: every seat that takes part and is not folded adds the spacing and is sized
//      by its arrange type (1 fixed, 2-3 per ten thousand of the row, 4 and 8 measured,
//      5 measured and compressible, 6 measured, compressible and growing with the first
//      fill tier, 7 fill from its minimum (measured only when equal-size seats need the
//      row's bounds), 9 equal size, 10-13 fill below / above a size,
//      14 and above measured, stored and counted without clamp or gap, 15 consulted). Grouped seats (type 9,
//      and gridding groups of types 8, 10 and 12) wait for their group.
//   2. Groups: each seat of a group gets minimum + value x (maximum - minimum) / 10000 of
//      its group's sizes; a group that saw no size above 0 gives 0.
//   3. The last spacing goes; free = row length - used.
//   4. Overflow: compress seats give up the deficit share by share down to their minima;
//      then shrink-flagged seats refit their content (ShrinkByRemeasure).
//   5. Free length: the first fill tier (with the compress-fill seats) and then the second
//      share what is left (DistributeFillSpace).
// A seat that consults another seat of the row waits in step 1 and is sized after step 2
// from the length the row gave that seat, not from its rectangle, which the row places
// only after the flow: so it follows the seat on either side of it, at the length it
// arranges it at. Followers go after the seats they follow (OrderFollowers), and each
// starts from the consulted seat's length before steps 4 and 5; a consulted seat that they
// shrink or grow takes its followers with it afterwards, which may carry the row past its
// length.
// Lists run against the seat order (new nodes go in front), which decides who gets the
// odd pixel. The running length is kept in 64 bits and every product of a length and a
// per-ten-thousand value too; results saturate at the ends of the 32-bit range, so values
// read from form files cannot overflow.

namespace {

constexpr int kGroupCount = 33;
constexpr int kEqualSizeEntry = 32;
constexpr uint8_t kTypeFixed = 1;
constexpr uint8_t kTypeSize = 8;
constexpr uint8_t kTypeEqualSize = 9;
constexpr uint8_t kTypeFillLessSize = 10;
constexpr uint8_t kTypeFillMoreSize = 12;

struct GroupEntry
{
    int32_t minimum = std::numeric_limits<int32_t>::max();
    int32_t maximum = 0;
    FlowList list; // value: the seat's place per ten thousand; mark: its arrange type
};

class Flow
{
public:
    // row: the seats that take part, in order (borrowed).
    Flow(uint8_t direction, int16_t spacing, int32_t available, ArrangeContext* context, const FlowList& row)
        : m_direction(direction), m_spacing(spacing), m_available(available), m_context(context), m_row(row)
    {
    }

    void Visit(IGPWidgetSeatImpl* seat);
    void SizeGroups();
    void SizeFollowers();
    int32_t Finish();

private:
    int64_t Free() const { return static_cast<int64_t>(m_available) - m_used; }
    int32_t Clamp(IGPWidgetSeatImpl* seat, int64_t size)
    {
        return seat->SetSize(m_direction, ClampToCoord(size));
    }
    int32_t Gap(IGPWidgetSeatImpl* seat, int32_t length)
    {
        return seat->GetGap(m_direction != 0, length, true);
    }
    int32_t Measured(IGPWidgetSeatImpl* seat) { return seat->GetMeasuredSize(m_context, m_direction != 0); }
    uint8_t Tier(IGPWidgetSeatImpl* seat)
    {
        return seat->GetArrangeSize(m_context, m_direction) != 0 ? 1 : 0;
    }
    // Adds to the running length unless the seat is out of the flow; answers what it added.
    int64_t AddUsed(IGPWidgetSeatImpl* seat, int64_t amount);
    void NoteRowSize(int32_t size);
    bool JoinGroup(IGPWidgetSeatImpl* seat, uint8_t type, int32_t size);
    void SizeAsSize(IGPWidgetSeatImpl* seat, int32_t size, bool grouped);
    void JoinShrink(IGPWidgetSeatImpl* seat, int32_t size);
    void FillBelow(IGPWidgetSeatImpl* seat, int32_t size, uint8_t tier);
    void FillAbove(IGPWidgetSeatImpl* seat, int32_t size, uint8_t tier);
    void SizeOthers(IGPWidgetSeatImpl* seat, uint8_t type);
    void SizeFill(IGPWidgetSeatImpl* seat);
    void Compress();
    void Remeasure();
    void ShareFree();
    // The seat of the row the seat consults; null when it consults none of them.
    IGPWidgetSeatBase* FollowedInRow(IGPWidgetSeatImpl* seat) const;
    // The follower takes its length from the followed seat's stored one; answers what it
    // added to the running length.
    int64_t Follow(IGPWidgetSeatImpl* seat);
    void FollowArranged();

    uint8_t m_direction;
    int16_t m_spacing;
    int32_t m_available;
    ArrangeContext* m_context;
    const FlowList& m_row;
    int64_t m_used = 0;
    // The seats that consult a seat of the row, in the order they are sized, each with what
    // it added to the running length.
    std::vector<IGPWidgetSeatImpl*> m_followers;
    std::vector<int64_t> m_followed;
    // The fill tiers' lists, in storage kept between passes.
    FlowScratch<FillNode, 0> m_fillScratch0;
    FlowScratch<FillNode, 1> m_fillScratch1;
    FillList* const m_fill[2] = {&m_fillScratch0.Items(), &m_fillScratch1.Items()};
    int64_t m_fillSum[2] = {0, 0};
    FlowList m_compress;
    FlowList m_compressFill;
    bool m_compressFillUsed = false;
    FlowList m_shrink;
    int64_t m_shrinkTotal = 0;
    // The lengths the shrink-list seats added to the running length.
    int64_t m_shrinkCounted = 0;
    FlowList m_uncounted;
    // The fill seats, in seat order, whose measured sizes were not read (see SizeFill).
    FlowScratch<FlowNode, 2> m_unmeasuredScratch;
    FlowList& m_unmeasuredFill = m_unmeasuredScratch.Items();
    std::array<GroupEntry, kGroupCount> m_groups;
};

int64_t Flow::AddUsed(IGPWidgetSeatImpl* seat, int64_t amount)
{
    if (seat->IsOutOfFlow(m_direction))
        return 0;
    m_used += amount;
    return amount;
}

void Flow::NoteRowSize(int32_t size)
{
    if (size <= 0)
        return;
    GroupEntry& row = m_groups[kEqualSizeEntry];
    row.minimum = std::min(row.minimum, size);
    row.maximum = std::max(row.maximum, size);
}

bool Flow::JoinGroup(IGPWidgetSeatImpl* seat, uint8_t type, int32_t size)
{
    uint8_t group = kEqualSizeEntry;
    int32_t value = 0;
    if (type == kTypeEqualSize)
        value = seat->GetArrangeSize(m_context, m_direction);
    else if (GetGriddingGroup(seat, m_direction, &group, &value))
        group = std::min<uint8_t>(group, kEqualSizeEntry - 1);
    else
        return false;
    GroupEntry& entry = m_groups[group];
    entry.list.push_back({seat, value, type});
    // The equal-size entry's bounds are the whole row's (NoteRowSize).
    if (group != kEqualSizeEntry && size > 0) {
        entry.minimum = std::min(entry.minimum, size);
        entry.maximum = std::max(entry.maximum, size);
    }
    return true;
}

void Flow::JoinShrink(IGPWidgetSeatImpl* seat, int32_t size)
{
    seat->Remeasure(m_direction, 100, 0, 1);
    m_shrink.push_back({seat, size, 0});
    m_shrinkTotal += size;
}

void Flow::SizeAsSize(IGPWidgetSeatImpl* seat, int32_t size, bool grouped)
{
    const int32_t length = Clamp(seat, size);
    const int64_t counted = AddUsed(seat, static_cast<int64_t>(length) + Gap(seat, length));
    if (seat->GetArrangeType(m_direction) == kTypeSize && ShrinksByRemeasure(seat, m_direction)) {
        JoinShrink(seat, size);
        m_shrinkCounted += counted;
    }
    if (size == 0 && !grouped)
        m_used -= m_spacing;
}

void Flow::FillBelow(IGPWidgetSeatImpl* seat, int32_t size, uint8_t tier)
{
    if (size > Free()) {
        const int32_t minimum = seat->GetMinSize(m_direction);
        Clamp(seat, minimum);
        m_fillSum[tier] += minimum;
        m_fill[tier]->push_back(MakeFillNode(seat, m_direction));
    } else {
        Clamp(seat, size);
    }
    AddUsed(seat, seat->GetStoredSize(m_direction));
}

void Flow::FillAbove(IGPWidgetSeatImpl* seat, int32_t size, uint8_t tier)
{
    const int32_t length = Clamp(seat, size);
    const bool shrinks = ShrinksByRemeasure(seat, m_direction);
    if (!shrinks && length < Free()) {
        m_fillSum[tier] += length;
        m_fill[tier]->push_back(MakeFillNode(seat, m_direction));
    }
    const int64_t counted = AddUsed(seat, length);
    if (shrinks) {
        JoinShrink(seat, size);
        m_shrinkCounted += counted;
    }
}

void Flow::Visit(IGPWidgetSeatImpl* seat)
{
    if (!seat->IsCounted())
        m_uncounted.push_back({seat, 0, 0});
    m_used += m_spacing;
    CountSeatFloat(seat, m_context, true);
    if (FollowedInRow(seat) != nullptr) {
        m_followers.push_back(seat);
        return;
    }
    const uint8_t type = seat->GetArrangeType(m_direction);
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 15: {
        int32_t size = 0;
        if (type == kTypeFixed)
            size = seat->GetFixedSize(false, m_direction, true);
        else if (type == 4)
            size = Measured(seat);
        else if (type == 15)
            size = ConsultedLength(seat, m_direction, m_context);
        else
            size = ClampToCoord(static_cast<int64_t>(seat->GetArrangeSize(m_context, m_direction)) *
                                m_available / 10000);
        NoteRowSize(size);
        const int32_t length = Clamp(seat, size);
        AddUsed(seat, static_cast<int64_t>(length) + Gap(seat, length));
        return;
    }
    default:
        SizeOthers(seat, type);
    }
}

void Flow::SizeOthers(IGPWidgetSeatImpl* seat, uint8_t type)
{
    if (type == 7) {
        SizeFill(seat);
        return;
    }
    const bool stored = type == 11 || type == 13;
    const int32_t size = stored ? seat->GetStoredSize(m_direction) : Measured(seat);
    NoteRowSize(size);
    switch (type) {
    case 5: {
        const int32_t length = Clamp(seat, size);
        AddUsed(seat, static_cast<int64_t>(length) + Gap(seat, length));
        m_compress.push_back({seat, 0, 0});
        return;
    }
    case 6:
        m_fillSum[0] += size;
        AddUsed(seat, Clamp(seat, size));
        m_compressFill.push_back({seat, 0, 0});
        return;
    case kTypeSize:
        if (!JoinGroup(seat, type, size))
            SizeAsSize(seat, size, false);
        return;
    case kTypeEqualSize:
        JoinGroup(seat, type, size);
        return;
    case kTypeFillLessSize:
        if (!JoinGroup(seat, type, size))
            FillBelow(seat, size, Tier(seat));
        return;
    case 11:
        FillBelow(seat, size, 0);
        return;
    case kTypeFillMoreSize:
        if (!JoinGroup(seat, type, size))
            FillAbove(seat, size, Tier(seat));
        return;
    case 13: {
        // A shrink-flagged seat of this type keeps its length: it is on no list that
        // would count it again after the shrink step.
        const int32_t length = Clamp(seat, size);
        if (!ShrinksByRemeasure(seat, m_direction) && length < Free()) {
            m_fillSum[0] += length;
            m_fill[0]->push_back(MakeFillNode(seat, m_direction));
        }
        AddUsed(seat, length);
        return;
    }
    default:
        // The row counts the measured length as it is (14 "subscribe"), and the seat takes
        // that length: left at what it held before, it would lie 0 long after a load.
        if (SeatAxisRecord* axis = seat->EnsureAxisRecord(m_direction))
            axis->current = size;
        AddUsed(seat, size);
    }
}

// A fill seat starts from its minimum; its measured size only counts towards the row's
// bounds, which only equal-size seats read (see SizeGroups).
void Flow::SizeFill(IGPWidgetSeatImpl* seat)
{
    m_unmeasuredFill.push_back({seat, 0, 0});
    const uint8_t tier = Tier(seat);
    const int32_t minimum = seat->GetMinSize(m_direction);
    m_fillSum[tier] += minimum;
    AddUsed(seat, Clamp(seat, minimum));
    m_fill[tier]->push_back(MakeFillNode(seat, m_direction));
}

void Flow::SizeGroups()
{
    // The fill seats' measured sizes count towards the row's bounds only when an
    // equal-size group reads them.
    if (!m_groups[kEqualSizeEntry].list.empty()) {
        for (const FlowNode& node : m_unmeasuredFill)
            NoteRowSize(Measured(node.seat));
    }
    for (const GroupEntry& entry : m_groups) {
        for (auto node = entry.list.rbegin(); node != entry.list.rend(); ++node) {
            const int32_t size = SizeInGroup(entry.minimum, entry.maximum, node->value);
            if (node->mark == kTypeFillLessSize)
                FillBelow(node->seat, size, Tier(node->seat));
            else if (node->mark == kTypeFillMoreSize)
                FillAbove(node->seat, size, 0);
            else
                SizeAsSize(node->seat, size, true);
        }
    }
}

IGPWidgetSeatBase* Flow::FollowedInRow(IGPWidgetSeatImpl* seat) const
{
    IGPWidgetSeatBase* consulted = ConsultedSeatOf(seat, m_direction);
    if (consulted == nullptr || consulted == seat)
        return nullptr;
    auto inRow = std::find_if(m_row.begin(), m_row.end(),
                              [consulted](const FlowNode& node) { return node.seat == consulted; });
    return inRow != m_row.end() ? consulted : nullptr;
}

int64_t Flow::Follow(IGPWidgetSeatImpl* seat)
{
    const int32_t size = seat->GetConsultSizeAt(m_direction, FollowedInRow(seat)->GetStoredSize(m_direction));
    const int32_t length = Clamp(seat, size);
    return AddUsed(seat, static_cast<int64_t>(length) + Gap(seat, length));
}

// See note [flow engine].
void Flow::SizeFollowers()
{
    OrderFollowers(m_followers, m_direction);
    for (IGPWidgetSeatImpl* seat : m_followers)
        m_followed.push_back(Follow(seat));
}

void Flow::FollowArranged()
{
    for (size_t index = 0; index < m_followers.size(); ++index) {
        m_used -= m_followed[index];
        m_followed[index] = Follow(m_followers[index]);
    }
}

void Flow::Compress()
{
    if (Free() >= 0 || (m_compress.empty() && m_compressFill.empty()))
        return;
    m_compressFillUsed = true;
    // In list order: the compress-fill seats, then the compress seats.
    int64_t deficit = -Free();
    int64_t left = static_cast<int64_t>(m_compress.size() + m_compressFill.size());
    int64_t given = 0;
    for (const FlowList* list : {&m_compressFill, &m_compress}) {
        for (auto node = list->rbegin(); node != list->rend(); ++node, --left) {
            IGPWidgetSeatImpl* seat = node->seat;
            const int64_t size = seat->GetStoredSize(m_direction);
            const int64_t room = std::max<int64_t>(0, size - seat->GetMinSize(m_direction));
            const int64_t share = std::min(deficit / left, room);
            deficit -= share;
            given += share;
            Clamp(seat, size - share);
        }
    }
    m_used -= given;
}

void Flow::Remeasure()
{
    if (Free() >= 0 || m_shrink.empty())
        return;
    ShrinkByRemeasure(m_shrink, ClampToCoord(-Free()), ClampToCoord(m_shrinkTotal), m_direction, m_context);
    m_used -= m_shrinkCounted;
    for (auto node = m_shrink.rbegin(); node != m_shrink.rend(); ++node) {
        const int32_t length = Clamp(node->seat, node->value);
        if (length < Free()) {
            m_fillSum[0] += length;
            m_fill[0]->push_back(MakeFillNode(node->seat, m_direction));
        }
        AddUsed(node->seat, length);
    }
}

void Flow::ShareFree()
{
    // The first tier's list is not read again: the compress-fill seats join it in place.
    FillList& first = *m_fill[0];
    if (!m_compressFillUsed) {
        for (const FlowNode& node : m_compressFill)
            first.push_back(MakeFillNode(node.seat, m_direction));
    }
    if (Free() > 0 && !first.empty())
        m_used +=
            DistributeFillSpace(first, ClampToCoord(m_fillSum[0] + Free()),
                                static_cast<int32_t>(std::min<size_t>(first.size(), INT32_MAX)), m_direction);
    if (Free() > 0 && !m_fill[1]->empty())
        m_used += DistributeFillSpace(*m_fill[1], ClampToCoord(m_fillSum[1] + Free()),
                                      static_cast<int32_t>(std::min<size_t>(m_fill[1]->size(), INT32_MAX)),
                                      m_direction);
}

int32_t Flow::Finish()
{
    if (m_used > 0)
        m_used -= m_spacing;
    Compress();
    Remeasure();
    ShareFree();
    FollowArranged();
    if (m_context != nullptr) {
        int64_t uncounted = m_context->uncountedLength;
        for (const FlowNode& node : m_uncounted)
            uncounted += node.seat->GetStoredSize(m_direction);
        m_context->uncountedLength = ClampToCoord(uncounted);
    }
    return ClampToCoord(m_used);
}

} // namespace

int32_t FlowArrangeSeats(IQXVObjectIterator* iterator, uint8_t direction, int16_t spacing,
                         const CGPRect& rect, ArrangeContext* context)
{
    return FlowArrangeSeats(iterator, direction, spacing, rect, context, nullptr);
}

int32_t FlowArrangeSeats(IQXVObjectIterator* iterator, uint8_t direction, int16_t spacing,
                         const CGPRect& rect, ArrangeContext* context, WalkedRow* walked)
{
    direction = direction != 0 ? 1 : 0;
    if (walked != nullptr)
        walked->seats.Items().clear();
    // The seats that take part are known before any is sized, so that a seat knows whether
    // the one it consults belongs to the row (see note [flow engine]).
    FlowScratch<FlowNode, 4> taking;
    FlowList& row = taking.Items();
    CLQFoldStacker folds;
    SeatWalk walk(iterator, context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        const bool folded = folds.IsFolded(direction == 0, seat, context);
        if (walked != nullptr)
            walked->seats.Items().push_back({seat, 0, static_cast<uint8_t>(folded ? 1 : 0)});
        if (!folded && seat->TakesPartInFlow(direction, &rect, context, true))
            row.push_back({seat, 0, 0});
    }
    Flow flow(direction, spacing, direction == 0 ? rect.Width() : rect.Height(), context, row);
    for (const FlowNode& node : row)
        flow.Visit(node.seat);
    flow.SizeGroups();
    flow.SizeFollowers();
    return flow.Finish();
}
