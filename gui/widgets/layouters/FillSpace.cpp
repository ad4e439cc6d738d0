#include <algorithm>
#include <array>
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
constexpr uint8_t kSettled = 1;
constexpr uint8_t kLeft = 2;
constexpr int kShrinkRounds = 32;

class FillShare
{
public:
    FillShare(FlowList& list, int32_t amount, int32_t count, uint8_t direction)
        : m_direction(direction), m_amount(amount), m_count(count), m_rest(amount)
    {
        const size_t taken = std::min<size_t>(list.size(), static_cast<size_t>(std::max(count, 0)));
        for (size_t index = 0; index < taken; ++index) {
            FlowNode& node = list[list.size() - 1 - index];
            m_nodes.push_back(&node);
            m_weights += GetFillWeight(node.seat, direction);
        }
        m_count = static_cast<int64_t>(m_nodes.size());
        m_left = m_count;
        m_open = m_nodes;
    }

    int32_t Run();

private:
    int64_t FairShare(IGPWidgetSeatImpl* seat, int64_t base) const;
    void Settle();
    bool TakeMaxima();
    void GrowToShares();
    void HandOutRest();
    int32_t Stored(IGPWidgetSeatImpl* seat) const { return seat->GetStoredSize(m_direction); }

    uint8_t m_direction;
    int64_t m_amount;
    int64_t m_count;
    int64_t m_rest;
    int64_t m_left = 0;
    int64_t m_grown = 0;
    uint64_t m_weights = 0;
    std::vector<FlowNode*> m_nodes; // in list order
    // The unsettled nodes in list order; settled ones leave after each sweep, so that the
    // repeated sweeps only walk what is still open.
    std::vector<FlowNode*> m_open;
};

int64_t FillShare::FairShare(IGPWidgetSeatImpl* seat, int64_t base) const
{
    if (m_weights == 0)
        return m_left > 0 ? m_rest / m_left : 0;
    const double weight = GetFillWeight(seat, m_direction);
    return ClampToCoord(static_cast<double>(base) * weight / static_cast<double>(m_weights));
}

void FillShare::Settle()
{
    bool settled = true;
    while (settled && m_left >= 1) {
        settled = false;
        for (FlowNode* node : m_open) {
            const int32_t stored = Stored(node->seat);
            if (FairShare(node->seat, m_amount) > stored)
                continue;
            node->mark = kSettled;
            m_rest -= stored;
            --m_left;
            settled = true;
        }
        std::erase_if(m_open, [](const FlowNode* node) { return node->mark != kUnsettled; });
    }
}

bool FillShare::TakeMaxima()
{
    const int64_t average = m_count > 0 ? m_amount / m_count : 0;
    bool took = false;
    for (FlowNode* node : m_open) {
        const int32_t maximum = node->seat->GetMaxSize(m_direction);
        if (maximum > average)
            continue;
        const int32_t before = Stored(node->seat);
        node->seat->SetSize(m_direction, maximum);
        m_grown += static_cast<int64_t>(maximum) - before;
        m_rest -= maximum;
        m_amount -= maximum;
        --m_left;
        --m_count;
        node->mark = kLeft;
        took = true;
    }
    std::erase_if(m_open, [](const FlowNode* node) { return node->mark != kUnsettled; });
    return took;
}

void FillShare::GrowToShares()
{
    const int64_t base = m_rest;
    for (FlowNode* node : m_open) {
        if (m_left <= 0)
            break;
        const int32_t stored = Stored(node->seat);
        const int64_t wanted = std::max<int64_t>(0, FairShare(node->seat, base) - stored);
        const int32_t growth = node->seat->GrowSize(m_direction, ClampToCoord(wanted));
        m_grown += growth;
        m_rest -= static_cast<int64_t>(growth) + stored;
        --m_left;
    }
}

void FillShare::HandOutRest()
{
    std::vector<FlowNode*> open;
    while (m_rest > 0) {
        open.clear();
        for (FlowNode* node : m_open) {
            if (Stored(node->seat) < node->seat->GetMaxSize(m_direction))
                open.push_back(node);
        }
        if (open.empty())
            return;
        const int64_t rounds = m_rest / static_cast<int64_t>(open.size());
        for (FlowNode* node : open) {
            if (m_rest <= 0)
                break;
            const int32_t growth = node->seat->GrowSize(m_direction, ClampToCoord(rounds > 0 ? rounds : 1));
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
    for (FlowNode* node : m_nodes)
        node->mark = kUnsettled;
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
