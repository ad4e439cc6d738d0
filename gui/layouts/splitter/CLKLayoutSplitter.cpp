/*
 * Divides a rectangle between two panes with a draggable bar between them. Arrange passes hand a
 * snapshot of the state to a layouter, while the drag callbacks only store a new position and
 * request another pass. The pass along the splitter's direction also records the content rectangle
 * that dragging measures against, so a drag relies on an arrangement having run before it.
 * Drawing, hit testing and drag steps read the bar's current rectangle back from its seat instead
 * of computing it from the position. Children beyond the second go into a nested splitter in the
 * second pane.
 */
#include "gui/layouts/splitter/CLKLayoutSplitter.h"

#include <algorithm>
#include <new>

#include "GP/IGPLayouterSplitter.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/lists/DrawInContent.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/layouters/CLQSplitterLayouterDefault.h"
#include "gui/widgets/layouters/SplitterLayouterParams.h"
#include "gui/widgets/lists/CLQWidgetArrayIterator.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [splitter dragging]
// The dragger moves its own seat (drag style 4) and asks the splitter:
//   GetChildMove(dragger's seat, from, to): kind 1 and dx = to.x - from.x for a horizontal
//     splitter, kind 0 and dy for a vertical one; handled 1.
//   AdjustChildMove(dragger, rect): the rectangle is moved, not resized, so that it lies
//     wholly inside the splitter along the direction (at the start when it is longer).
//   MoveChildSeat(record, rect, dragger, relative, final): a live step stores the rectangle's
//     start along the direction, less the content's start, as the position (through
//     CGPUnitLength::SetFromPixels against A = the content's length less the dragger's, and
//     the limits), keeping the position's unit and origin, then asks for arrangement. With
//     A of 0 or less the position stays. The limits resolved against A are kept from step
//     to step until A or the limits change. The final step answers true and does nothing: the
//     live steps have moved the division.
// Seats and widgets other than the splitter's own dragger are not answered.
//
// note [splitter drawing]
// Nothing when neither pane shows. The parts along the direction come from the dragger's
// current rectangle: the first pane from the content's start to the dragger's start, the
// dragger, the second pane from the dragger's end to the content's end (a lone pane has the
// whole content). Each seat draws with the context's clip limited to its part.

namespace {

// The dragger's inner widget: the bar itself draws nothing; its painter draws the feedback.
class CSplitterBar final : public CLQWidgetRect
{
public:
    CSplitterBar() : CLQWidgetRect(1) {}

private:
    // Private, so the bar cannot be put on the stack or deleted directly; its reference count ends
    // it.
    ~CSplitterBar() override = default;
};

// With SplitterAxisEnd and SplitterPart, lets one body of code serve both directions: axis 0 reads
// left and right, axis 1 top and bottom.
int32_t SplitterAxisStart(const CGPRect& rect, uint8_t axis)
{
    return axis == 0 ? rect.left : rect.top;
}

int32_t SplitterAxisEnd(const CGPRect& rect, uint8_t axis)
{
    return axis == 0 ? rect.right : rect.bottom;
}

// Replaces the extent along the axis and keeps the other one. The end is never put before the
// start: a start of 106 with an end of 100 gives the empty part 106 to 106, not an inverted
// rectangle.
CGPRect SplitterPart(const CGPRect& rect, uint8_t axis, int32_t start, int32_t end)
{
    CGPRect part = rect;
    (axis == 0 ? part.left : part.top) = start;
    (axis == 0 ? part.right : part.bottom) = std::max(start, end);
    return part;
}

} // namespace

CLKLayoutSplitter::CLKLayoutSplitter(uint8_t direction, uint32_t initialCount)
    : CLQWidgetRect(initialCount), m_direction(direction != 0 ? 1 : 0)
{
    // The member's initial value is 0 pixels, like the minimum, which would hold every drag at 0;
    // the largest value leaves the upper side open until SetLimits is called.
    m_maximum.Set(CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, CGPUnitLength::kMaxValue);
    for (int index = 0; index < 3; ++index) {
        m_seats[index] = MakeRef<IGPWidgetSeatImpl>(static_cast<IGPWidget2*>(this), 1u);
        m_seatList[index] = m_seats[index].Get();
    }
    // No protector here: nobody holds the splitter yet, and its count may be 0.
    RefPtr<CSplitterBar> bar = MakeRef<CSplitterBar>();
    RefPtr<CLQDragger> dragger = MakeRef<CLQDragger>(bar.Get(), kDragMove, 1u);
    // Either reference can be null here, and the splitter then lives on without a working dragger.
    // That is why the methods below test the dragger's seat before using it.
    if (m_seats[kDraggerSeat] && dragger)
        m_seats[kDraggerSeat]->SetWidget(dragger.Get());
}

CLKLayoutSplitter::~CLKLayoutSplitter()
{
    for (RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
        if (seat)
            seat->ClearChild();
        // m_seatList still holds the borrowed pointers after this, so nothing later in the
        // destruction may go through it.
        seat.Reset();
    }
    // The owner flag sits inside m_position, so m_position must not be overwritten as a whole:
    // losing the flag would leak the layouter. SetPosition passes origin, unit and value one by
    // one for this reason.
    if (m_position.GetFlag())
        delete m_layouter;
}

IGPLayouterSplitter* CLKLayoutSplitter::GetLayouter()
{
    if (m_layouter == nullptr) {
        m_layouter = new (std::nothrow) CLQSplitterLayouterDefault();
        // After a failed allocation the flag stays false and the pointer null, so the next call
        // tries again.
        m_position.SetFlag(m_layouter != nullptr);
    }
    return m_layouter;
}

// A flag is not a seat index: flag 1 is seat 0 and flag 0 is seat 2, while seat 1 is the dragger.
// Using a flag directly as an index would reach the wrong seat.
int CLKLayoutSplitter::PaneIndex(int32_t flag)
{
    if (flag == 1)
        return kFirstSeat;
    if (flag == 0)
        return kSecondSeat;
    return -1;
}

SplitterLayouterParams CLKLayoutSplitter::MakeParams() const
{
    // Built anew for each measure or arrange call, so the layouter sees the directions, panes and
    // limits as they are at that moment. The seats in it are borrowed and stay owned by m_seats.
    SplitterLayouterParams params;
    params.direction = m_direction;
    params.firstShown = m_firstShown;
    params.secondShown = m_secondShown;
    params.first = m_seatList[kFirstSeat];
    params.dragger = m_seatList[kDraggerSeat];
    params.second = m_seatList[kSecondSeat];
    params.position = m_position;
    params.minimum = m_minimum;
    params.maximum = m_maximum;
    return params;
}

IQXVObjectIterator* CLKLayoutSplitter::NewChildIterator(uint32_t)
{
    // Differs from the seat iterator only in the last argument, which selects the seats themselves
    // instead of their widgets. Null when memory runs out.
    return new (std::nothrow) CLQWidgetArray2Iterator(m_seatList, 3, true, false);
}

IQXVObjectIterator* CLKLayoutSplitter::NewSeatIterator(uint32_t)
{
    return new (std::nothrow) CLQWidgetArray2Iterator(m_seatList, 3, true, true);
}

IGPWidgetSeatImpl* CLKLayoutSplitter::GetPaneSeat(int32_t flag)
{
    const int index = PaneIndex(flag);
    return index < 0 ? nullptr : m_seatList[index];
}

IGPWidgetImpl* CLKLayoutSplitter::GetPaneWidget(int32_t flag)
{
    IGPWidgetSeatImpl* seat = GetPaneSeat(flag);
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

// Leaves the fill state alone. AddChild goes by that state and not by which panes are occupied, so
// after seating the first pane here, a first AddChild still targets the first pane.
void CLKLayoutSplitter::SetPaneWidget(int32_t flag, IGPWidgetImpl* widget)
{
    IGPWidgetSeatImpl* seat = GetPaneSeat(flag);
    if (seat == nullptr)
        return;
    // Seating may release the last reference a caller had to this splitter through its old child.
    RefPtr<IGPWidgetImpl> protector(this);
    seat->SetWidget(widget);
}

CLQDragger* CLKLayoutSplitter::GetDraggerWidget()
{
    IGPWidgetSeatImpl* seat = m_seatList[kDraggerSeat];
    // The cast gives null when the seat holds some other kind of widget, which is possible because
    // GetDraggerSeat hands the seat out.
    return seat != nullptr ? dynamic_cast<CLQDragger*>(seat->GetWidget()) : nullptr;
}

CLKLayoutSplitter* CLKLayoutSplitter::NestedSplitter()
{
    IGPWidgetSeatImpl* second = m_seatList[kSecondSeat];
    if (second == nullptr)
        return nullptr;
    // The pane must still hold the splitter made here; once SetPaneWidget has put something else
    // there, a new nested splitter is made and that widget moves into it.
    if (m_nested && second->GetWidget() == m_nested.Get())
        return m_nested.Get();
    RefPtr<CLKLayoutSplitter> nested = MakeRef<CLKLayoutSplitter>(m_direction, 1u);
    if (!nested)
        return nullptr;
    // The nested splitter exists by now, so a failed allocation has left the pane untouched. The
    // adopted reference keeps the old widget alive between leaving this seat and entering the
    // nested splitter.
    RefPtr<IGPWidgetImpl> moved = RefPtr<IGPWidgetImpl>::Adopt(second->TakeWidget());
    second->SetWidget(nested.Get());
    if (moved)
        (void)nested->AddChild(moved.Get());
    m_nested = nested;
    return m_nested.Get();
}

// For children A, B, C and D: A and B take the two panes. C makes a nested splitter, which
// receives B in its first pane and C in its second. D finds the nested splitter full, so that one
// nests in turn, holding C and D.
IGPWidgetSeatImpl* CLKLayoutSplitter::AddChild(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    if (m_fillState < 2) {
        IGPWidgetSeatImpl* seat = m_seatList[m_fillState == 0 ? kFirstSeat : kSecondSeat];
        if (seat == nullptr)
            return nullptr;
        seat->SetWidget(widget);
        // Counted only once a seat has taken the widget, so a missing seat does not use up a
        // place.
        ++m_fillState;
        return seat;
    }
    CLKLayoutSplitter* nested = NestedSplitter();
    if (nested == nullptr)
        return nullptr;
    // States 2 and 3 both lead to the nested path; 3 records that nesting has begun. It is set
    // only after the nested splitter was obtained, so a failure leaves the state as it was and the
    // next call tries again.
    m_fillState = 3;
    return nested->AddChild(widget);
}

bool CLKLayoutSplitter::IsPaneShown(int32_t flag)
{
    const int index = PaneIndex(flag);
    if (index < 0)
        return false;
    return (index == kFirstSeat ? m_firstShown : m_secondShown) != 0;
}

void CLKLayoutSplitter::TogglePane(int32_t flag)
{
    const int index = PaneIndex(flag);
    if (index < 0)
        return;
    uint8_t& shown = index == kFirstSeat ? m_firstShown : m_secondShown;
    // Only the shown mark flips; the pane's widget and the division's position are kept, so
    // showing it again needs no restoring.
    shown = shown != 0 ? 0 : 1;
    RequestArrange();
}

void CLKLayoutSplitter::GetPosition(CGPUnitLength* position) const
{
    if (position != nullptr)
        *position = CGPUnitLength(m_position.GetOrigin(), m_position.GetUnit(), m_position.GetValue());
}

void CLKLayoutSplitter::SetPosition(const CGPUnitLength& position)
{
    m_position.Set(position.GetOrigin(), position.GetUnit(), position.GetValue());
    MarkArrangementChanged(this);
}

void CLKLayoutSplitter::GetLimits(CGPUnitLength* minimum, CGPUnitLength* maximum) const
{
    if (minimum != nullptr)
        *minimum = CGPUnitLength(m_minimum.GetOrigin(), m_minimum.GetUnit(), m_minimum.GetValue());
    if (maximum != nullptr)
        *maximum = CGPUnitLength(m_maximum.GetOrigin(), m_maximum.GetUnit(), m_maximum.GetValue());
}

void CLKLayoutSplitter::SetLimits(const CGPUnitLength& minimum, const CGPUnitLength& maximum)
{
    m_minimum.Set(minimum.GetOrigin(), minimum.GetUnit(), minimum.GetValue());
    m_maximum.Set(maximum.GetOrigin(), maximum.GetUnit(), maximum.GetValue());
    // No real total is negative, so the next drag step must resolve the new limits even when the
    // room has the same length as before.
    m_limitsTotal = -1;
    MarkArrangementChanged(this);
}

void CLKLayoutSplitter::SetDirection(uint8_t direction)
{
    // Normalised before comparing, so passing 5 to a splitter that is already vertical counts as
    // no change.
    const uint8_t normalised = direction != 0 ? 1 : 0;
    if (normalised == m_direction)
        return;
    m_direction = normalised;
    RequestArrange();
}

void CLKLayoutSplitter::OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag)
{
    // The dragger's seat is left out: only the panes are told.
    for (int index : {kFirstSeat, kSecondSeat}) {
        if (IGPWidgetSeatImpl* seat = m_seatList[index])
            seat->OnStateChanged(code, previous, flag);
    }
}

// A pane without a widget counts as empty, and a seated widget is asked in turn, so nested
// splitters answer for their own panes. The dragger is not asked and cannot make an empty splitter
// count as filled.
bool CLKLayoutSplitter::IsSeatListEmpty()
{
    for (int index : {kFirstSeat, kSecondSeat}) {
        IGPWidgetImpl* widget = m_seatList[index] != nullptr ? m_seatList[index]->GetWidget() : nullptr;
        if (widget != nullptr && !widget->IsSeatListEmpty())
            return false;
    }
    return true;
}

IGPWidgetImpl* CLKLayoutSplitter::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    IGPWidgetSeatImpl* dragger = m_seatList[kDraggerSeat];
    if (point == nullptr || dragger == nullptr)
        return nullptr;
    if (dragger->HitTest(point, event, nullptr))
        return FindDeepestChildAt(dragger->GetWidgetInPlace(), point, deep, event);
    // The point is in the window's coordinates, the event's origin the splitter's corner there.
    CGPRect bar;
    dragger->GetOwnRect(&bar);
    // The seat's rectangle is relative to the splitter, so it must be shifted before it is
    // compared with the point. Without an event there is no origin, and the point is compared as
    // it stands.
    if (event != nullptr)
        bar.Offset(event->origin.x, event->origin.y);
    const int32_t at = Axis() == 0 ? point->x : point->y;
    // The dragger has already declined the point. With the bar at 100 to 106, 99 goes to the first
    // pane, and 100 or more to the second.
    IGPWidgetSeatImpl* pane = m_seatList[at < SplitterAxisStart(bar, Axis()) ? kFirstSeat : kSecondSeat];
    if (pane == nullptr || pane->GetWidget() == nullptr || !pane->HitTest(point, event, nullptr))
        return nullptr;
    return FindDeepestChildAt(pane->GetWidgetInPlace(), point, deep, event);
}

bool CLKLayoutSplitter::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    IGPLayouterSplitter* layouter = GetLayouter();
    if (layouter == nullptr)
        return true;
    // Holds the splitter for as long as the layouter works on it, in case a callback drops the
    // last outside reference.
    RefPtr<IGPWidgetImpl> protector(this);
    SplitterLayouterParams params = MakeParams();
    layouter->Measure(this, context, width, height, &params);
    return true;
}

int32_t CLKLayoutSplitter::ArrangePass(const CGPRect* content, ArrangeContext* context,
                                       ArrangeContext* parent, uint8_t axis)
{
    IGPLayouterSplitter* layouter = GetLayouter();
    if (layouter == nullptr || content == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    // Each arrangement has a pass per axis; only the one along the direction counts here, because
    // dragging reads just that extent of m_content. Storing the other pass as well would replace
    // the extent with one meant for the cross axis.
    if (axis == Axis())
        m_content = *content;
    SplitterLayouterParams params = MakeParams();
    return axis == 0 ? layouter->ArrangeHorz(this, content, &params, context, parent)
                     : layouter->ArrangeVert(this, content, &params, context, parent);
}

int32_t CLKLayoutSplitter::OnHorzArrange(const CGPRect* content, ArrangeContext* context,
                                         ArrangeContext* parent)
{
    return ArrangePass(content, context, parent, 0);
}

int32_t CLKLayoutSplitter::OnVertArrange(const CGPRect* content, ArrangeContext* context,
                                         ArrangeContext* parent)
{
    return ArrangePass(content, context, parent, 1);
}

// See note [splitter drawing].
bool CLKLayoutSplitter::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (m_firstShown == 0 && m_secondShown == 0)
        return context != nullptr && rect != nullptr;
    return DrawInContent(this, rect, context, [&] {
        const uint8_t axis = Axis();
        CGPRect bar;
        if (m_seatList[kDraggerSeat] != nullptr)
            m_seatList[kDraggerSeat]->GetOwnRect(&bar);
        // From the splitter's coordinates to those of the rectangle being drawn, in which the
        // parts below are expressed.
        bar.Offset(rect->left, rect->top);
        const int32_t start = SplitterAxisStart(*rect, axis);
        const int32_t end = SplitterAxisEnd(*rect, axis);
        const bool both = m_firstShown != 0 && m_secondShown != 0;
        struct Part
        {
            int index;
            CGPRect part;
        };
        // With content 0 to 300 and the bar at 100 to 106, the parts are 0 to 100, 100 to 106 and
        // 106 to 300. With one pane hidden, the other's part is 0 to 300 and the bar is skipped
        // below.
        const Part parts[] = {
            {kFirstSeat, SplitterPart(*rect, axis, start, both ? SplitterAxisStart(bar, axis) : end)},
            {kDraggerSeat, bar},
            {kSecondSeat, SplitterPart(*rect, axis, both ? SplitterAxisEnd(bar, axis) : start, end)},
        };
        const CGPRect clip = context->clip;
        for (const Part& part : parts) {
            const bool shown = part.index == kFirstSeat    ? m_firstShown != 0
                               : part.index == kSecondSeat ? m_secondShown != 0
                                                           : both;
            IGPWidgetSeatImpl* seat = m_seatList[part.index];
            if (!shown || seat == nullptr || seat->GetWidget() == nullptr)
                continue;
            // Starts again from the saved clip for each part. The parts do not overlap, so
            // intersecting with the previous part's clip would leave nothing to draw.
            context->clip = clip;
            context->clip.Intersect(part.part);
            (void)seat->Draw(surface, &context->clip, context, false);
        }
        // The context belongs to the caller, who gets its clip back unchanged.
        context->clip = clip;
    });
}

// See note [splitter dragging].
bool CLKLayoutSplitter::GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record,
                                     uintptr_t)
{
    const auto* start = reinterpret_cast<const CGPPoint*>(from);
    const auto* end = reinterpret_cast<const CGPPoint*>(to);
    auto* move = reinterpret_cast<ChildMoveRecord*>(record);
    // The test for 0 matters when the splitter has no dragger seat: a null seat would otherwise
    // match the null entry.
    if (reinterpret_cast<IGPWidgetSeatImpl*>(seat) != m_seatList[kDraggerSeat] || seat == 0 ||
        start == nullptr || end == nullptr || move == nullptr)
        return false;
    const bool vertical = Axis() != 0;
    move->handled = 1;
    move->kind = vertical ? kChildMoveVertical : kChildMoveHorizontal;
    // Subtracted in 64 bits, since the difference of two 32-bit coordinates can exceed 32 bits,
    // and then brought back into the coordinate range.
    move->dx = vertical ? 0 : ClampToCoord(static_cast<int64_t>(end->x) - start->x);
    move->dy = vertical ? ClampToCoord(static_cast<int64_t>(end->y) - start->y) : 0;
    return true;
}

bool CLKLayoutSplitter::AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t, uintptr_t)
{
    auto* moved = reinterpret_cast<CGPRect*>(rect);
    IGPWidgetSeatImpl* seat = m_seatList[kDraggerSeat];
    if (moved == nullptr || seat == nullptr || widget == 0 ||
        reinterpret_cast<IGPWidgetImpl*>(widget) != seat->GetWidget())
        return false;
    const uint8_t axis = Axis();
    const int64_t low = SplitterAxisStart(m_content, axis);
    const int64_t high = SplitterAxisEnd(m_content, axis);
    int32_t& near = axis == 0 ? moved->left : moved->top;
    int32_t& far = axis == 0 ? moved->right : moved->bottom;
    const int64_t length = std::max<int64_t>(0, static_cast<int64_t>(far) - near);
    // The lower bound is applied last so that it wins. With content 0 to 300, a bar 6 long at 298
    // goes to 294; with content 0 to 4, the upper bound is -2 and the bar starts at 0, sticking
    // out at the end.
    const int64_t at = std::max(low, std::min<int64_t>(near, high - length));
    near = ClampToCoord(at);
    far = ClampToCoord(at + length);
    return true;
}

bool CLKLayoutSplitter::MoveChildSeat(SeatStackRecord*, const CGPRect* rect, IGPWidgetImpl* mover, bool,
                                      bool final)
{
    IGPWidgetSeatImpl* seat = m_seatList[kDraggerSeat];
    if (rect == nullptr || seat == nullptr || mover == nullptr || mover != seat->GetWidget())
        return false;
    if (final)
        return true;
    const uint8_t axis = Axis();
    CGPRect bar;
    seat->GetOwnRect(&bar);
    // The room the panes share. Content 10 to 310 with a bar 6 long gives 294, and a rectangle
    // starting at 110 is then stored as 100 out of 294.
    const int64_t available =
        static_cast<int64_t>(SplitterAxisEnd(m_content, axis)) - SplitterAxisStart(m_content, axis) -
        (static_cast<int64_t>(SplitterAxisEnd(bar, axis)) - SplitterAxisStart(bar, axis));
    if (available <= 0)
        return true;
    const int64_t at =
        static_cast<int64_t>(SplitterAxisStart(*rect, axis)) - SplitterAxisStart(m_content, axis);
    const int32_t total = ClampToCoord(available);
    // The total is above 0 here, so the -1 that stands for no kept limits can never match it.
    if (total != m_limitsTotal) {
        CGPUnitLength::ResolveLimits(total, m_minimum, m_maximum, &m_limitLow, &m_limitHigh);
        m_limitsTotal = total;
    }
    m_position.SetFromPixelsWithin(ClampToCoord(at), total, m_limitLow, m_limitHigh);
    // The bar and panes move only when this arrangement reads the new position; the step itself
    // sets no seat's rectangle.
    RequestArrange();
    return true;
}
