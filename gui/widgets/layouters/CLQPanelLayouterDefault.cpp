#include "gui/widgets/layouters/CLQPanelLayouterDefault.h"

#include <algorithm>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [anchors]
// A panel child starts at its own rectangle; each of its anchors (kind, value v) then
// applies in order: 0 left = v, 1 top = v, 2 right = panel width - v, 3 bottom = panel
// height - v, 4 right = left + preferred width - v, 5 bottom = top + preferred height - v.
// A child aligned on an axis (codes 2, 3 and 7; 1, the start, leaves the anchors' place)
// is then aligned in the panel on it. Measuring applies kinds 4 and 5 only. Edges are
// formed in 64 bits and saturate.

namespace {

struct Edges
{
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

// measuring: only kinds 4 and 5 apply, the panel is not known yet.
Edges Anchored(IGPWidgetSeatImpl* seat, const CGPRect& panel, bool measuring, ArrangeContext* context)
{
    CGPRect own;
    seat->GetOwnRect(&own);
    Edges edges{own.left, own.top, own.right, own.bottom};
    int32_t preferred[2] = {0, 0};
    seat->MeasureSeat(context, &preferred[0], &preferred[1]);
    uint8_t kind = 0;
    uint16_t value = 0;
    for (int32_t index = 0; seat->GetAnchor(index, &kind, &value); ++index) {
        if (measuring && kind < 4)
            continue;
        switch (kind) {
        case 0:
            edges.left = value;
            break;
        case 1:
            edges.top = value;
            break;
        case 2:
            edges.right = static_cast<int64_t>(panel.Width()) - value;
            break;
        case 3:
            edges.bottom = static_cast<int64_t>(panel.Height()) - value;
            break;
        case 4:
            edges.right = edges.left + preferred[0] - value;
            break;
        case 5:
            edges.bottom = edges.top + preferred[1] - value;
            break;
        default:
            break;
        }
    }
    return edges;
}

void RecordAxis(IGPWidgetSeatImpl* seat, const CGPRect& panel, int64_t start, int64_t end, uint8_t direction,
                ArrangeContext* context)
{
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    if (recorder == nullptr)
        return;
    const int32_t length = ClampToCoord(std::max<int64_t>(0, end - start));
    const uint8_t align = seat->GetAlign(direction == 0);
    const bool aligned = align == kAlignCentre || align == kAlignEnd || align == kAlignCentreNotBeyond;
    const int32_t at = aligned ? AlignInSpace(align, direction, length, panel, 0) : ClampToCoord(start);
    recorder->Place(seat, at, length);
}

} // namespace

void CLQPanelLayouterDefault::Measure(IGPWidgetImpl* panel, ArrangeContext* frame, int32_t* width,
                                      int32_t* height)
{
    OwnedIterator seats = NewSeats(panel, 0);
    int64_t right = 0;
    int64_t bottom = 0;
    SeatWalk walk(seats.get(), frame);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        const Edges edges = Anchored(seat, CGPRect(), true, frame);
        right = std::max(right, edges.right);
        bottom = std::max(bottom, edges.bottom);
    }
    if (width != nullptr)
        *width = ClampToCoord(right);
    if (height != nullptr)
        *height = ClampToCoord(bottom);
}

int32_t CLQPanelLayouterDefault::Arrange(IGPWidgetImpl* panel, const CGPRect* rect, ArrangeContext* context,
                                         ArrangeContext* pass)
{
    if (rect == nullptr)
        return 0;
    OwnedIterator seats = NewSeats(panel, 0);
    if (!seats)
        return rect->Width();
    SeatWalk walk(seats.get(), context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        const Edges edges = Anchored(seat, *rect, false, context);
        RecordAxis(seat, *rect, edges.left, edges.right, 0, context);
        RecordAxis(seat, *rect, edges.top, edges.bottom, 1, context);
    }
    ArrangeSeatsHorz(seats.get(), *rect, context, pass, false);
    ArrangeSeatsVert(seats.get(), *rect, context, pass, false);
    return 0;
}
