#include "gui/widgets/layouters/CLQSplitterLayouterDefault.h"

#include <algorithm>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/layouters/SplitterLayouterParams.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [splitter arrangement]
// A = the splitter's length along its direction less the dragger's length (what its seat's
// arrange type gives it there), 0 when that leaves nothing. The split length is the position resolved against
// A, kept between the minimum and the maximum resolved against A. Along the direction, from the rectangle's
// start S to its end E:
//   both panes shown   first [S, S + split], dragger [that, + its length], second to E
//   first pane only    first [S, E], dragger and second empty at E
//   second pane only   first and dragger empty at S, second [S, E]
//   neither            all three empty at S
// The panes are placed (sized by their arrange type and aligned) in their spans; the
// dragger's span is recorded as it is. Across the direction all three take the whole
// length. Then every seat runs its own pass. Along, the answer is the panes' lengths plus
// the dragger's when it shows; across, the rectangle's length; both less what the passes
// took back.

int32_t SplitLength(const SplitterLayouterParams& params, int32_t available)
{
    return params.position.ResolveClamped(std::max(available, 0), params.minimum, params.maximum);
}

namespace {

// The dragger's length as its seat's arrange type gives it in the whole rectangle (a fixed
// seat its set length, a plain one its measured length); the pass result it leaves is not
// this pass' report.
int32_t SplitterDraggerLength(IGPWidgetSeatImpl* seat, const CGPRect& rect, uint8_t direction,
                              ArrangeContext* context)
{
    if (seat == nullptr)
        return 0;
    const int32_t length = SizeSeatInSpace(seat, direction, rect, context);
    context->passResult[direction] = 0;
    return std::max(length, 0);
}

CGPRect SplitterSpan(const CGPRect& rect, uint8_t direction, int64_t start, int64_t end)
{
    CGPRect span = rect;
    (direction == 0 ? span.left : span.top) = ClampToCoord(start);
    (direction == 0 ? span.right : span.bottom) = ClampToCoord(std::max(start, end));
    return span;
}

void RecordSplitterSpan(IGPWidgetSeatImpl* seat, uint8_t direction, int64_t start, int64_t end,
                        ArrangeContext* context)
{
    if (IGPSeatRecorder* recorder = RecorderOf(context, direction); recorder != nullptr && seat != nullptr)
        recorder->Place(seat, ClampToCoord(start), ClampToCoord(std::max<int64_t>(0, end - start)));
}

// Along the direction; answers the lengths the shown seats took.
int64_t PlaceSplitterAlong(const SplitterLayouterParams& params, const CGPRect& rect, uint8_t direction,
                           ArrangeContext* context)
{
    const int64_t start = direction == 0 ? rect.left : rect.top;
    const int64_t end = std::max(start, static_cast<int64_t>(direction == 0 ? rect.right : rect.bottom));
    const int32_t draggerLength = SplitterDraggerLength(params.dragger, rect, direction, context);
    if (params.firstShown != 0 && params.secondShown != 0) {
        const int64_t available = end - start - draggerLength;
        const int64_t split = SplitLength(params, ClampToCoord(available));
        const int64_t draggerEnd = std::min(end, start + split + draggerLength);
        int64_t used = PlaceSeatAligned(params.first, direction,
                                        SplitterSpan(rect, direction, start, start + split), context);
        RecordSplitterSpan(params.dragger, direction, start + split, draggerEnd, context);
        used += draggerEnd - (start + split);
        used += PlaceSeatAligned(params.second, direction, SplitterSpan(rect, direction, draggerEnd, end),
                                 context);
        return used;
    }
    IGPWidgetSeatImpl* whole = params.firstShown != 0    ? params.first
                               : params.secondShown != 0 ? params.second
                                                         : nullptr;
    const int64_t emptyAt = params.firstShown != 0 ? end : start;
    for (IGPWidgetSeatImpl* seat : {params.first, params.dragger, params.second}) {
        if (seat != whole)
            RecordSplitterSpan(seat, direction, emptyAt, emptyAt, context);
    }
    return whole != nullptr ? PlaceSeatAligned(whole, direction, rect, context) : 0;
}

int32_t ArrangeSplitter(const CGPRect* rect, void* params, ArrangeContext* context, ArrangeContext* pass,
                        uint8_t direction)
{
    auto* splitter = static_cast<SplitterLayouterParams*>(params);
    if (rect == nullptr || splitter == nullptr || context == nullptr)
        return 0;
    int64_t used = 0;
    if (direction == (splitter->direction != 0 ? 1 : 0)) {
        used = PlaceSplitterAlong(*splitter, *rect, direction, context);
    } else {
        const int64_t start = direction == 0 ? rect->left : rect->top;
        const int64_t end = direction == 0 ? rect->right : rect->bottom;
        for (IGPWidgetSeatImpl* seat : {splitter->first, splitter->dragger, splitter->second})
            RecordSplitterSpan(seat, direction, start, end, context);
        used = std::max<int64_t>(0, end - start);
    }
    for (IGPWidgetSeatImpl* seat : {splitter->first, splitter->dragger, splitter->second}) {
        if (seat != nullptr)
            used -= direction == 0 ? ArrangeSeatAt(seat, *rect, context, pass)
                                   : ArrangeSeatAtVert(seat, *rect, context, pass);
    }
    return ClampToCoord(used);
}

} // namespace

void CLQSplitterLayouterDefault::Measure(IGPWidgetImpl*, ArrangeContext* frame, int32_t* width,
                                         int32_t* height, void* params)
{
    int64_t along = 0;
    int32_t across = 0;
    auto* splitter = static_cast<SplitterLayouterParams*>(params);
    if (splitter != nullptr) {
        const uint8_t direction = splitter->direction != 0 ? 1 : 0;
        for (IGPWidgetSeatImpl* seat : {splitter->first, splitter->dragger, splitter->second}) {
            // A pane without a widget adds nothing; the dragger seat always counts.
            if (seat == nullptr || (seat != splitter->dragger && seat->GetWidget() == nullptr))
                continue;
            int32_t size[2] = {0, 0};
            seat->MeasureSeat(frame, &size[0], &size[1]);
            along += size[direction];
            across = std::max(across, size[1 - direction]);
        }
        const bool vertical = direction != 0;
        if (width != nullptr)
            *width = vertical ? across : ClampToCoord(along);
        if (height != nullptr)
            *height = vertical ? ClampToCoord(along) : across;
        return;
    }
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
}

int32_t CLQSplitterLayouterDefault::ArrangeHorz(IGPWidgetImpl*, const CGPRect* rect, void* params,
                                                ArrangeContext* context, ArrangeContext* pass)
{
    return ArrangeSplitter(rect, params, context, pass, 0);
}

int32_t CLQSplitterLayouterDefault::ArrangeVert(IGPWidgetImpl*, const CGPRect* rect, void* params,
                                                ArrangeContext* context, ArrangeContext* pass)
{
    return ArrangeSplitter(rect, params, context, pass, 1);
}
