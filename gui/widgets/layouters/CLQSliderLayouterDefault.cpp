/*
 * Measures and arranges up to three seats that follow each other along the slider's row direction,
 * while across it each is fitted into the rectangle by itself. A horizontal and a vertical pass
 * share one helper, which compares its own direction with the row direction to choose between the
 * two placements. Places are recorded for all three seats before any seat's own pass runs.
 * Measuring adds lengths along the row and keeps the largest length across it.
 */
#include "gui/widgets/layouters/CLQSliderLayouterDefault.h"

#include <algorithm>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Along the slider from its start s, with t the thumb's offset (thumb position less the
// origin, 0 when not above 0): [s, s + t], [s + t, s + t + thumb length], and the rest to
// the end (length 0 when it starts past the end).
void PlaceAlong(const SliderLayouterParams& params, const CGPRect& rect, uint8_t direction,
                ArrangeContext* context)
{
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    // Without a recorder no place is noted, yet the caller still runs the seats' own passes.
    if (recorder == nullptr)
        return;
    const int64_t start = direction == 0 ? rect.left : rect.top;
    const int64_t end = direction == 0 ? rect.right : rect.bottom;
    // The subtraction is done in 64 bits so that far apart values cannot overflow. With start 10,
    // end 110, origin 5, position 25 and thumb length 12, the offset is 20 and the parts are [10,
    // 30], [30, 42] and [42, 110].
    const int64_t offset = std::max<int64_t>(0, static_cast<int64_t>(params.thumbPosition) - params.origin);
    const int64_t thumbEnd = start + offset + params.thumbLength;
    // Matters only for a negative thumb length larger than the offset: the rest then begins at the
    // slider's start, not before it.
    const int64_t restStart = std::max(thumbEnd, start);
    const auto place = [&](IGPWidgetSeatImpl* seat, int64_t from, int64_t length) {
        // The recorder takes a start and a length, not an end. A thumb ending at 130 in a slider
        // ending at 110 leaves -20 for the rest, recorded as length 0 at 130.
        if (seat != nullptr)
            recorder->Place(seat, ClampToCoord(from), ClampToCoord(std::max<int64_t>(0, length)));
    };
    place(params.before, start, offset);
    place(params.thumb, start + offset, params.thumbLength);
    place(params.after, restStart, end - restStart);
}

int32_t ArrangeSlider(IGPWidgetImpl* slider, const CGPRect* rect, const SliderLayouterParams* params,
                      ArrangeContext* context, ArrangeContext* pass, uint8_t direction)
{
    if (rect == nullptr || params == nullptr)
        return 0;
    IGPWidgetSeatImpl* const parts[] = {params->before, params->thumb, params->after};
    if (direction == RowDirection(slider)) {
        PlaceAlong(*params, *rect, direction, context);
    } else {
        for (IGPWidgetSeatImpl* seat : parts)
            PlaceSeatAligned(seat, direction, *rect, context);
    }
    // A separate loop, so that each seat's pass starts with all three places settled.
    for (IGPWidgetSeatImpl* seat : parts) {
        if (direction == 0)
            ArrangeSeatAt(seat, *rect, context, pass);
        else
            ArrangeSeatAtVert(seat, *rect, context, pass);
    }
    return 0;
}

} // namespace

void CLQSliderLayouterDefault::Measure(IGPWidgetImpl* slider, ArrangeContext* frame, int32_t* width,
                                       int32_t* height, const SliderLayouterParams* params)
{
    const uint8_t along = RowDirection(slider);
    int64_t main = 0;
    int32_t cross = 0;
    if (params != nullptr) {
        for (IGPWidgetSeatImpl* seat : {params->before, params->thumb, params->after}) {
            if (seat == nullptr)
                continue;
            int32_t size[2] = {0, 0};
            seat->MeasureSeat(frame, &size[0], &size[1]);
            // Summed in 64 bits and clamped once at the end, so long parts cannot wrap the total.
            main += size[along];
            cross = std::max(cross, size[1 - along]);
        }
    }
    // Held as along, then across; a vertical slider needs them swapped to become width and height.
    // Parts of 20x10, 30x40 and 20x10 stacked vertically give 60 and 30, hence width 30 and height
    // 60. Null params leave both 0.
    int32_t result[2] = {ClampToCoord(main), cross};
    if (along == 1)
        std::swap(result[0], result[1]);
    if (width != nullptr)
        *width = result[0];
    if (height != nullptr)
        *height = result[1];
}

int32_t CLQSliderLayouterDefault::ArrangeHorz(IGPWidgetImpl* slider, const CGPRect* rect,
                                              const SliderLayouterParams* params, ArrangeContext* context,
                                              ArrangeContext* pass)
{
    return ArrangeSlider(slider, rect, params, context, pass, 0);
}

int32_t CLQSliderLayouterDefault::ArrangeVert(IGPWidgetImpl* slider, const CGPRect* rect,
                                              const SliderLayouterParams* params, ArrangeContext* context,
                                              ArrangeContext* pass)
{
    return ArrangeSlider(slider, rect, params, context, pass, 1);
}
