#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/FlowScratch.h"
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
//      them. When any left, back to 1.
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

// An open seat of the fill share with what the steps read of it, read once: its weight
// and maximum never change during the share, and its stored size only through the share's
// own calls, which keep it here.
struct FillOpenSeat
{
    IGPWidgetSeatImpl* seat;
    int32_t stored;
    int32_t maximum;
    uint16_t weight;
    bool closed;
};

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
    FillShare(FlowList& list, int32_t amount, int32_t count, uint8_t direction)
        : m_direction(direction), m_amount(amount), m_count(count), m_rest(amount), m_list(list)
    {
        m_taken = std::min<size_t>(list.size(), static_cast<size_t>(std::max(count, 0)));
        m_open.reserve(m_taken);
        for (size_t index = 0; index < m_taken; ++index) {
            IGPWidgetSeatImpl* seat = list[list.size() - 1 - index].seat;
            const uint16_t weight = GetFillWeight(seat, direction);
            m_weights += weight;
            m_open.push_back({seat, Stored(seat), seat->GetMaxSize(direction), weight, false});
        }
        m_count = static_cast<int64_t>(m_taken);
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
    int32_t Stored(IGPWidgetSeatImpl* seat) const { return seat->GetStoredSize(m_direction); }
    void DropClosed()
    {
        std::erase_if(m_open, [](const FillOpenSeat& open) { return open.closed; });
    }

    uint8_t m_direction;
    int64_t m_amount;
    int64_t m_count;
    int64_t m_rest;
    int64_t m_left = 0;
    int64_t m_grown = 0;
    uint64_t m_weights = 0;
    FlowList& m_list;
    size_t m_taken = 0; // the nodes shared among: the last m_taken of m_list
    // The unsettled seats in list order; settled ones leave after each sweep, so that the
    // repeated sweeps only walk what is still open.
    FlowScratch<FillOpenSeat, 0> m_openScratch;
    std::vector<FillOpenSeat>& m_open = m_openScratch.Items();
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
    while (m_left >= 1) {
        bool settled = false;
        int64_t share = even ? EvenShare() : 0;
        for (FillOpenSeat& open : m_open) {
            if ((even ? share : FairShare(open.weight, m_amount)) > open.stored)
                continue;
            open.closed = true;
            m_rest -= open.stored;
            --m_left;
            settled = true;
            if (even)
                share = EvenShare();
        }
        if (!settled)
            return;
        DropClosed();
        if (!even)
            return;
    }
}

bool FillShare::TakeMaxima()
{
    const int64_t average = m_count > 0 ? m_amount / m_count : 0;
    bool took = false;
    for (FillOpenSeat& open : m_open) {
        if (open.maximum > average)
            continue;
        open.seat->SetSize(m_direction, open.maximum);
        m_grown += static_cast<int64_t>(open.maximum) - open.stored;
        m_rest -= open.maximum;
        m_amount -= open.maximum;
        --m_left;
        --m_count;
        open.closed = true;
        took = true;
    }
    if (took)
        DropClosed();
    return took;
}

void FillShare::GrowToShares()
{
    const int64_t base = m_rest;
    // Without weights: R / n and its remainder, while they are known (see note [even
    // shares]).
    EvenQuotient even;
    for (FillOpenSeat& open : m_open) {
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
        std::erase_if(m_open, [this](const FillOpenSeat& open) { return Stored(open.seat) >= open.maximum; });
        if (m_open.empty())
            return;
        const int64_t rounds = m_rest / static_cast<int64_t>(m_open.size());
        for (FillOpenSeat& open : m_open) {
            if (m_rest <= 0)
                break;
            const int32_t growth = open.seat->GrowSize(m_direction, ClampToCoord(rounds > 0 ? rounds : 1));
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
    for (size_t index = 0; index < m_taken; ++index)
        m_list[m_list.size() - 1 - index].mark = kUnsettled;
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

int32_t DistributeFillSpace(FlowList& list, int32_t amount, int32_t count, uint8_t direction, ArrangeContext*)
{
    FillShare share(list, amount, count, direction != 0 ? 1 : 0);
    return share.Run();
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
