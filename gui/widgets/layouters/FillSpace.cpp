#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [fill sharing]
// DistributeFillSpace hands an amount A to N fill seats. A seat's fair share is R / n
// without weights (R not yet handed out, n seats not settled) and B x weight / W with
// them (W the sum of the weights, B the base of the step):
//   1. Sweeps with B = A settle every seat whose fair share is not above its stored size:
//      it keeps that size. Repeated until a sweep settles nobody.
//   2. Seats whose maximum is not above A / N take their maximum and leave; A and N lose
//      them. When any left, back to 1. A sweep of 1 or 2 that could close no seat (the
//      even share above every stored size, the average below every maximum) is not made.
//   3. With B = R, each unsettled seat grows to its fair share (never shrinks below the
//      size it has).
//   4. What truncation left is offered round by round, one pixel per seat per round, in
//      list order, to the seats that still have room. Whole rounds are handed out at once
//      (each seat takes the rounds' pixels up to its room), so a large rest costs no more
//      than one walk per seat that fills up.
// The weights are summed in 64 bits: 0xFFFF per seat overflows 32 bits past 65,537 seats.
//
// note [shrinking by remeasure]
// Up to 32 rounds while a deficit D remains of a total T: the round's percentage is
// (T - D) x 100 / T, clamped to 0..100 (no round runs while T is not above 0), and every
// unmarked seat refits to it (IGPWidgetSeatBase::Remeasure with the round number) and is
// measured again. Equal-size seats and gridding seats take their group's size of the new
// measures; the others their new measure. What a seat lost comes off D (and off T for the
// ungrouped); a seat that lost nothing is marked and asked no more.

namespace {

constexpr uint8_t kUnsettled = 0;
constexpr int kShrinkRounds = 32;

// note [even shares]
// Growing seats one after another to R / n divides once per seat, and the division is the
// step's largest cost. When a seat takes exactly q = R / n (R = q n + r, 0 <= r < n), the
// next quotient needs none: R - q = q (n - 1) + r, so it is q while r < n - 1 and q + 1
// with remainder 0 when r = n - 1. Any other take (a maximum, a stored size above q, a
// negative R) divides afresh.
class EvenQuotient
{
public:
    int64_t Of(int64_t rest, int64_t left)
    {
        if (!m_known) {
            m_quotient = rest / left;
            m_remainder = rest % left;
            m_known = rest >= 0;
        }
        return m_quotient;
    }
    // left is the count of open seats after the take.
    void AfterTaking(int64_t taken, int64_t left)
    {
        if (!m_known || taken != m_quotient || left <= 0) {
            m_known = false;
            return;
        }
        if (m_remainder == left) {
            ++m_quotient;
            m_remainder = 0;
        }
    }

private:
    bool m_known = false;
    int64_t m_quotient = 0;
    int64_t m_remainder = 0;
};

class FillShare
{
public:
    // Shares among the last count nodes of list in list order: the list becomes the open
    // list, in that order.
    FillShare(FillList& list, int32_t amount, int32_t count, uint8_t direction)
        : m_direction(direction), m_amount(amount), m_count(count), m_rest(amount), m_open(list)
    {
        const size_t taken = std::min<size_t>(list.size(), static_cast<size_t>(std::max(count, 0)));
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(taken));
        std::reverse(list.begin(), list.end());
        for (const FillNode& node : list) {
            m_weights += node.weight;
            m_largestStored = std::max(m_largestStored, node.stored);
            m_smallestMaximum = std::min(m_smallestMaximum, node.maximum);
        }
        m_count = static_cast<int64_t>(taken);
        m_left = m_count;
    }

    int32_t Run();

private:
    int64_t FairShare(uint16_t weight, int64_t base) const;
    int64_t EvenShare() const { return m_left > 0 ? m_rest / m_left : 0; }
    void Settle();
    bool TakeMaxima();
    void GrowToShares();
    void HandOutRest();

    uint8_t m_direction;
    int64_t m_amount;
    int64_t m_count;
    int64_t m_rest;
    int64_t m_left = 0;
    int64_t m_grown = 0;
    uint64_t m_weights = 0;
    // Bounds over the open seats: no stored size is larger and no maximum smaller. Stored
    // sizes do not change before the growing step and seats only leave the open list, so
    // the bounds hold; a sweep that could close no seat is not made.
    int32_t m_largestStored = std::numeric_limits<int32_t>::min();
    int32_t m_smallestMaximum = std::numeric_limits<int32_t>::max();
    // The unsettled seats in list order, each with its stored size as the share's own calls
    // left it; a sweep keeps only the seats it left open, so that the repeated sweeps walk
    // only those.
    FillList& m_open;
};

int64_t FillShare::FairShare(uint16_t weight, int64_t base) const
{
    if (m_weights == 0)
        return EvenShare();
    return ClampToCoord(static_cast<double>(base) * static_cast<double>(weight) /
                        static_cast<double>(m_weights));
}

void FillShare::Settle()
{
    // Without weights the fair share changes only when a seat settles, so it is divided
    // out again only then. With weights it does not change during the sweeps at all: a
    // second sweep would settle nobody.
    const bool even = m_weights == 0;
    while (m_left >= 1 && !(even && EvenShare() > m_largestStored)) {
        const int64_t before = m_left;
        int64_t share = even ? EvenShare() : 0;
        auto kept = m_open.begin();
        for (const FillNode& open : m_open) {
            if ((even ? share : FairShare(open.weight, m_amount)) > open.stored) {
                *kept++ = open;
                continue;
            }
            m_rest -= open.stored;
            --m_left;
            if (even)
                share = EvenShare();
        }
        m_open.erase(kept, m_open.end());
        if (m_left == before || !even)
            return;
    }
}

bool FillShare::TakeMaxima()
{
    const int64_t average = m_count > 0 ? m_amount / m_count : 0;
    if (m_smallestMaximum > average)
        return false;
    const size_t before = m_open.size();
    auto kept = m_open.begin();
    m_smallestMaximum = std::numeric_limits<int32_t>::max();
    for (const FillNode& open : m_open) {
        if (open.maximum > average) {
            m_smallestMaximum = std::min(m_smallestMaximum, open.maximum);
            *kept++ = open;
            continue;
        }
        open.seat->SetSize(m_direction, open.maximum);
        m_grown += static_cast<int64_t>(open.maximum) - open.stored;
        m_rest -= open.maximum;
        m_amount -= open.maximum;
        --m_left;
        --m_count;
    }
    m_open.erase(kept, m_open.end());
    return m_open.size() != before;
}

void FillShare::GrowToShares()
{
    const int64_t base = m_rest;
    // Without weights: R / n and its remainder, while they are known (see note [even
    // shares]).
    EvenQuotient even;
    for (FillNode& open : m_open) {
        if (m_left <= 0)
            break;
        int64_t share = 0;
        if (m_weights != 0)
            share = FairShare(open.weight, base);
        else
            share = even.Of(m_rest, m_left);
        const int64_t wanted = std::max<int64_t>(0, share - open.stored);
        const int32_t growth = open.seat->GrowSize(m_direction, ClampToCoord(wanted));
        const int64_t taken = static_cast<int64_t>(growth) + open.stored;
        open.stored = AddCoord(open.stored, growth);
        m_grown += growth;
        m_rest -= taken;
        --m_left;
        even.AfterTaking(taken, m_left);
    }
}

void FillShare::HandOutRest()
{
    // The open list is not read after this step: the seats that still have room stay in it.
    while (m_rest > 0) {
        std::erase_if(m_open, [](const FillNode& open) { return open.stored >= open.maximum; });
        if (m_open.empty())
            return;
        const int64_t rounds = m_rest / static_cast<int64_t>(m_open.size());
        for (FillNode& open : m_open) {
            if (m_rest <= 0)
                break;
            const int32_t growth = open.seat->GrowSize(m_direction, ClampToCoord(rounds > 0 ? rounds : 1));
            open.stored = AddCoord(open.stored, growth);
            m_grown += growth;
            m_rest -= growth;
        }
    }
}

int32_t FillShare::Run()
{
    do {
        Settle();
    } while (m_left > 0 && TakeMaxima());
    GrowToShares();
    HandOutRest();
    return ClampToCoord(m_grown);
}

struct ShrinkGroup
{
    int32_t minimum = std::numeric_limits<int32_t>::max();
    int32_t maximum = 0;
    std::vector<std::pair<FlowNode*, int32_t>> nodes; // with the seat's place per ten thousand
};

uint8_t ShrinkPercentage(int64_t total, int64_t deficit)
{
    return static_cast<uint8_t>(std::clamp<int64_t>((total - deficit) * 100 / total, 0, 100));
}

} // namespace

FillNode MakeFillNode(IGPWidgetSeatImpl* seat, uint8_t direction)
{
    return {seat, seat->GetStoredSize(direction), seat->GetMaxSize(direction),
            GetFillWeight(seat, direction)};
}

int32_t DistributeFillSpace(FillList& list, int32_t amount, int32_t count, uint8_t direction)
{
    FillShare share(list, amount, count, direction != 0 ? 1 : 0);
    return share.Run();
}

int32_t DistributeFillSpace(FlowList& list, int32_t amount, int32_t count, uint8_t direction, ArrangeContext*)
{
    direction = direction != 0 ? 1 : 0;
    const size_t taken = std::min<size_t>(list.size(), static_cast<size_t>(std::max(count, 0)));
    FillList nodes;
    nodes.reserve(taken);
    for (size_t index = list.size() - taken; index < list.size(); ++index)
        nodes.push_back(MakeFillNode(list[index].seat, direction));
    const int32_t grown = DistributeFillSpace(nodes, amount, count, direction);
    for (size_t index = list.size() - taken; index < list.size(); ++index)
        list[index].mark = kUnsettled;
    return grown;
}

void ShrinkByRemeasure(FlowList& list, int32_t deficit, int32_t total, uint8_t direction,
                       ArrangeContext* context)
{
    direction = direction != 0 ? 1 : 0;
    int64_t need = deficit;
    int64_t sum = total;
    for (FlowNode& node : list)
        node.mark = 0;
    for (int round = 0; round < kShrinkRounds && need > 0 && sum > 0; ++round) {
        const uint8_t percentage = ShrinkPercentage(sum, need);
        std::array<ShrinkGroup, 33> groups;
        for (auto node = list.rbegin(); node != list.rend(); ++node) {
            IGPWidgetSeatImpl* seat = node->seat;
            const bool fresh = WantsFreshPercentage(seat, direction);
            if (node->mark != 0 || (fresh && need <= 0))
                continue;
            seat->Remeasure(direction, fresh && sum > 0 ? ShrinkPercentage(sum, need) : percentage, round, 0);
            const int32_t measured = seat->GetMeasuredSize(context, direction != 0);
            uint8_t group = 32;
            int32_t value = 0;
            if (seat->GetArrangeType(direction) == 9)
                value = seat->GetArrangeSize(context, direction);
            else if (GetGriddingGroup(seat, direction, &group, &value))
                group = std::min<uint8_t>(group, 31);
            else {
                const int64_t lost = static_cast<int64_t>(node->value) - measured;
                node->value = measured;
                if (lost > 0) {
                    need -= lost;
                    sum -= lost;
                } else {
                    node->mark = 1;
                }
                continue;
            }
            ShrinkGroup& entry = groups[group];
            entry.nodes.emplace_back(&*node, value);
            if (measured > 0) {
                entry.minimum = std::min(entry.minimum, measured);
                entry.maximum = std::max(entry.maximum, measured);
            }
        }
        for (ShrinkGroup& entry : groups) {
            for (auto& [node, value] : entry.nodes) {
                const int32_t size = SizeInGroup(entry.minimum, entry.maximum, value);
                if (size < node->value) {
                    need -= static_cast<int64_t>(node->value) - size;
                    node->value = size;
                } else {
                    node->mark = 1;
                }
            }
        }
    }
    for (FlowNode& node : list)
        node.mark = 0;
}
