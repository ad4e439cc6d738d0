/*
 * Works on the seats' own rectangles, one axis at a time, so a write takes effect on the seat at
 * once. The span setters compare with the old edges and, on a change, store the rectangle, set the
 * pass marks and tell the widget, in that order. The shifts move a single edge and raise no event.
 * ShouldArrange reads the same marks that these writes set and MarkArranged overwrites.
 */
#include "gui/widgets/arrange/CSeatRecorderNormal.h"

#include <limits>

#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/events/WidgetEventFiring.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr uint32_t kEventSpanChanged = 19;

void TellSpanChanged(IGPWidgetSeatImpl* seat, bool horizontal, int32_t oldStart, int32_t oldEnd,
                     int32_t start, int32_t end)
{
    // Nobody would read the bag; see note [who hears an event] in WidgetEventFiring.cpp.
    IGPWidgetImpl* seated = seat->GetWidget();
    if (seated == nullptr || !WidgetEventHasListener(seated))
        return;
    // Holds the widget until FireEvent returns, since a listener could drop the last other
    // reference to it.
    RefPtr<IGPWidgetImpl> widget(seated);
    RefPtr<CLQBDPropBag> params = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (!params)
        return;
    params->SetBool("horz", &horizontal);
    params->SetInt("old_pos1", &oldStart);
    params->SetInt("old_pos2", &oldEnd);
    params->SetInt("pos1", &start);
    params->SetInt("pos2", &end);
    widget->FireEvent(widget.Get(), kEventSpanChanged, params.Get(), false);
}

// The start (left or top) and end (right or bottom) of the rectangle on an axis.
int32_t* RectEdge(CGPRect& rect, bool horizontal, bool atStart)
{
    // For a rectangle (10, 20, 110, 50) the horizontal edges are 10 and 110, the vertical ones 20
    // and 50. The pointer leads into the caller's rectangle, so ShiftEdge can write through it.
    if (horizontal)
        return atStart ? &rect.left : &rect.right;
    return atStart ? &rect.top : &rect.bottom;
}

// Stores the span; false when it was already there.
bool StoreSpan(IGPWidgetSeatImpl* seat, bool horizontal, int32_t start, int32_t end, int32_t* oldStart,
               int32_t* oldEnd)
{
    CGPRect rect;
    seat->GetOwnRect(&rect);
    *oldStart = *RectEdge(rect, horizontal, true);
    *oldEnd = *RectEdge(rect, horizontal, false);
    // An unchanged span stops here, so that placing a seat again where it stands neither marks it
    // nor raises an event.
    if (*oldStart == start && *oldEnd == end)
        return false;
    // Made whole from the edges rather than patched in place: a rectangle patched by word
    // stores and copied on at once stalls every seat's pass.
    seat->SetOwnRect(horizontal ? CGPRect(start, rect.top, end, rect.bottom)
                                : CGPRect(rect.left, start, rect.right, end));
    return true;
}

// The opposite edge stays, so the length changes: the end of 10 to 110 shifted by 5 gives 10 to
// 115.
void ShiftEdge(IGPWidgetSeatImpl* seat, bool horizontal, int32_t amount, bool atStart)
{
    CGPRect rect;
    seat->GetOwnRect(&rect);
    int32_t* edge = RectEdge(rect, horizontal, atStart);
    *edge = AddCoord(*edge, amount);
    seat->SetOwnRect(rect);
}

} // namespace

void CSeatRecorderNormal::GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end)
{
    CGPRect rect;
    // Without a seat the answer is the edges of a default-made rectangle.
    if (seat != nullptr)
        seat->GetOwnRect(&rect);
    if (start != nullptr)
        *start = *RectEdge(rect, IsHorizontal(), true);
    if (end != nullptr)
        *end = *RectEdge(rect, IsHorizontal(), false);
}

bool CSeatRecorderNormal::ShouldArrange(IGPWidgetSeatImpl* seat)
{
    if (seat == nullptr)
        return false;
    return IsHorizontal() ? seat->GetHorzMark() : seat->GetVertMark();
}

void CSeatRecorderNormal::MarkArranged(IGPWidgetSeatImpl* seat, bool mustRun)
{
    if (seat == nullptr)
        return;
    if (IsHorizontal())
        seat->SetHorzMark(mustRun);
    else
        seat->SetVertMark(mustRun);
}

void CSeatRecorderNormal::SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    if (seat == nullptr)
        return;
    // Adjusted before StoreSpan compares, so that the same start given twice matches the stored
    // 2147483646 and is no change the second time.
    if (start == std::numeric_limits<int32_t>::max())
        start = std::numeric_limits<int32_t>::max() - 1;
    int32_t oldStart = 0;
    int32_t oldEnd = 0;
    if (!StoreSpan(seat, true, start, end, &oldStart, &oldEnd))
        return;
    // Marked before the event, so that a listener already finds the seat with its new rectangle
    // and its marks.
    seat->MarkDirty(true);
    TellSpanChanged(seat, true, oldStart, oldEnd, start, end);
}

void CSeatRecorderNormal::SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    if (seat == nullptr)
        return;
    int32_t oldStart = 0;
    int32_t oldEnd = 0;
    if (!StoreSpan(seat, false, start, end, &oldStart, &oldEnd))
        return;
    // The horizontal mark is left alone: a seat that only moved down does not ask for a horizontal
    // pass by this.
    seat->SetVertMark(true);
    TellSpanChanged(seat, false, oldStart, oldEnd, start, end);
}

void CSeatRecorderNormal::ShiftH(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart)
{
    if (seat == nullptr)
        return;
    ShiftEdge(seat, true, amount, atStart);
    // The edge has moved either way; mark only decides whether the seat asks for another pass.
    if (mark && amount != 0)
        seat->SetHorzMark(true);
}

void CSeatRecorderNormal::ShiftV(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart)
{
    if (seat == nullptr)
        return;
    ShiftEdge(seat, false, amount, atStart);
    if (mark && amount != 0)
        seat->SetVertMark(true);
}
