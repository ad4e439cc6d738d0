/*
 * Compares one widget shared by many seats with one widget for each seat, both arranged over the
 * same list of rectangles. The shared run seats a single CLOMultiSeater everywhere, arranges it
 * once for each rectangle, and then sends an arrange request up from the widget inside it. Both
 * runs must empty their seats through ReleasePlaces before they free the widget registry.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/references/CLOMultiSeater.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// A multi-seater shown in 1,000 seats of 10 distinct widths: every place arranged, then one
// arrange request from the shared widget; yardstick: 1,000 separate copies of the widget
// arranged in the same seats.

namespace {

constexpr int kPlaces = 1000;
constexpr int kWidths = 10;

class Leaf final : public CLQWidgetRect
{
public:
    Leaf() : CLQWidgetRect(1) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 8;
        *height = 12;
        return true;
    }
};

CGPRect PlaceRect(int index)
{
    // Widths cycle through 50, 60 and so on up to 140, so neighbouring places always differ. Index
    // 23 gives a width of 80 and the rectangle (0, 460, 80, 472).
    const int32_t width = 50 + 10 * (index % kWidths);
    return CGPRect(0, 20 * index, width, 20 * index + 12);
}

std::vector<RefPtr<IGPWidgetSeatImpl>> MakePlaces()
{
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats;
    // Adopt takes over the reference that the new seat starts with, so no extra one is left
    // behind.
    for (int index = 0; index < kPlaces; ++index)
        seats.push_back(RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1)));
    return seats;
}

// The caller still holds the widgets at this point, so each seat lets go of its child before the
// seats are destroyed.
void ReleasePlaces(std::vector<RefPtr<IGPWidgetSeatImpl>>& seats)
{
    for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
        seat->DetachChild();
        seat->ClearChild();
    }
    seats.clear();
}

void MultiSeaterInAllPlacesThenOneRequest(benchmark::State& state)
{
    RefPtr<Leaf> shared = MakeRef<Leaf>();
    RefPtr<CLOMultiSeater> seater = MakeRef<CLOMultiSeater>(shared.Get(), 1u);
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats = MakePlaces();
    for (const RefPtr<IGPWidgetSeatImpl>& seat : seats)
        seat->SetWidget(seater.Get());
    for (auto _ : state) {
        for (int index = 0; index < kPlaces; ++index) {
            const CGPRect rect = PlaceRect(index);
            // The same seater meets a different width on each call, whereas in the other benchmark
            // a copy gets the same rectangle in every iteration.
            ArrangeWidgetSimple(seater.Get(), &rect, nullptr);
        }
        // Sent once per iteration, after all the places; its cost is timed, but the item count
        // covers the places alone.
        CWidgetRequest request(shared.Get(), nullptr, 1);
        shared->BubbleRequest(kRequestArrange, &request);
        request.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kPlaces);
    ReleasePlaces(seats);
    seater = nullptr;
    FreeWidgetRegistry();
}
BENCHMARK(MultiSeaterInAllPlacesThenOneRequest)->Unit(benchmark::kMillisecond);

void SeparateCopiesInTheSamePlaces(benchmark::State& state)
{
    // Copy and seat share an index, so the copy in seat i is arranged in rectangle i.
    std::vector<RefPtr<Leaf>> copies;
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats = MakePlaces();
    for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
        copies.push_back(MakeRef<Leaf>());
        seat->SetWidget(copies.back().Get());
    }
    for (auto _ : state) {
        for (int index = 0; index < kPlaces; ++index) {
            const CGPRect rect = PlaceRect(index);
            ArrangeWidgetSimple(copies[index].Get(), &rect, nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlaces);
    ReleasePlaces(seats);
    FreeWidgetRegistry();
}
BENCHMARK(SeparateCopiesInTheSamePlaces)->Unit(benchmark::kMillisecond);

} // namespace
