/*
 * Times many smooth scrolls driven to their end by repeated timer calls, next to a bare float loop
 * doing comparable stepping. Both benchmarks take their moves from one seeded generator, so a
 * given count yields the same ranges, starts and targets in each. Each goes round by round,
 * stepping the whole set once per round until a round finds nothing left to animate.
 */
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"

// Smooth scroll animations stepped to their end: N scroller widgets (250, 500, 1000) each
// start a move to an irregular target and the timer steps every one until none animates.
// The time per animation should stay flat as N grows; the yardstick steps the same moves
// over plain floats.

namespace {

// Irregular targets inside the ranges, some up and some down from irregular starts.
struct AnimationMove
{
    int32_t range;
    float start;
    float target;
};

std::vector<AnimationMove> MakeAnimationMoves(int64_t count)
{
    std::mt19937 random(41);
    std::uniform_int_distribution<int32_t> range(200, 4000);
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    std::vector<AnimationMove> moves(static_cast<size_t>(count));
    for (AnimationMove& move : moves) {
        move.range = range(random);
        // The cast to int32_t drops the fraction, so positions are whole numbers that float holds
        // exactly: a share of 0.7349 of range 1000 gives 734.
        move.start = static_cast<float>(static_cast<int32_t>(share(random) * move.range));
        move.target = static_cast<float>(static_cast<int32_t>(share(random) * move.range));
    }
    return moves;
}

// A scroller whose ranges are set directly.
class AnimatedScroller final : public CLMMoveScroller
{
public:
    explicit AnimatedScroller(int32_t range) : CLMMoveScroller(1, 1) { SetRange(nullptr, 1, range, 0); }
};

void BM_SmoothScrollAnimations(benchmark::State& state)
{
    const std::vector<AnimationMove> moves = MakeAnimationMoves(state.range(0));
    for (auto _ : state) {
        // Building the scrollers and placing them at their starts stays out of the timing.
        // Smoothing is turned on only after the start is set, so the timed move to the target is
        // the smooth one.
        state.PauseTiming();
        std::vector<RefPtr<AnimatedScroller>> scrollers;
        for (const AnimationMove& move : moves) {
            scrollers.push_back(MakeRef<AnimatedScroller>(move.range));
            scrollers.back()->SetSmooth(0);
            scrollers.back()->ScrollTo(nullptr, 1, move.start, false);
            scrollers.back()->SetSmooth(1);
        }
        state.ResumeTiming();
        for (size_t index = 0; index < moves.size(); ++index)
            scrollers[index]->ScrollTo(nullptr, 1, moves[index].target, false);
        bool animating = true;
        uint64_t tick = 0;
        while (animating) {
            animating = false;
            for (const RefPtr<AnimatedScroller>& scroller : scrollers) {
                // The timer call stands apart from the test below, whose || stops asking once one
                // scroller is animating; merged into it, later scrollers would miss their step.
                // The tick rises with each call, not each round.
                scroller->OnTimer(kScrollerTimer, ++tick);
                animating = animating || scroller->IsAnimating(1);
            }
        }
        benchmark::DoNotOptimize(scrollers.front()->GetPosition(1));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SmoothScrollAnimations)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SmoothScrollYardstick(benchmark::State& state)
{
    const std::vector<AnimationMove> moves = MakeAnimationMoves(state.range(0));
    for (auto _ : state) {
        std::vector<float> positions;
        for (const AnimationMove& move : moves)
            positions.push_back(move.start);
        bool animating = true;
        while (animating) {
            animating = false;
            for (size_t index = 0; index < moves.size(); ++index) {
                const float target = moves[index].target;
                float& position = positions[index];
                if (position == target)
                    continue;
                const float step = target > position ? 16.0f : -16.0f;
                // The last step is cut to land exactly on the target, which the equality test
                // above relies on. From 100 to 150 the position goes 116, 132, 148, 150; from 40
                // to 10 it goes 24, 10.
                position = (step > 0 ? position + step >= target : position + step <= target)
                               ? target
                               : position + step;
                animating = true;
            }
            // Makes the compiler treat the positions as observed after each round, so the rounds
            // cannot be folded together.
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(positions.front());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SmoothScrollYardstick)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
