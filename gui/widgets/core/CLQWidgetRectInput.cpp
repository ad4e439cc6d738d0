#include <utility>

#include "GP/IGPWidget2Chooser.h"
#include "GP/IGPWidgetVisiter.h"
#include "common/object/IteratorGuard.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/registry/CWidgetMouseShower.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

// note [pointer input]
// OnMouse:
//   1. Pointer input: the hover registry records the widget with its hover level; on a
//      leave the capture holder is told OnMouseLeave, leaves the temporary mousers, and
//      the slot is cleared.
//   2. Wheel input outside the widget is not taken.
//   3. The second pass of a drag (detail 2) tells the capture holder the drag left and
//      clears the slot.
//   4. The children are offered the input twice, first with the event's first-pass byte
//      set, then clear, the event's current widget this widget each time; the first child
//      that takes it ends with true. The two passes belong to the walk, not to each widget:
//      the widget where the walk starts runs both, and a widget reached in one of them
//      offers its children that pass only (CWidgetInputEvent::RunPasses), so an input
//      reaches each widget at most once per pass.
//   5. Other input than a hit-test probe, and a probe that includes inactive widgets, is
//      not taken. A probe searching under this widget's content offers itself to the
//      floating seats it gathered, one after another at their places in the window, and
//      is taken; another probe is not.
// RouteMouseToChildren finds the child under the point (not deep): button input that hits
// the widget itself is taken; wheel input goes to the child on a copy of the event whose
// current widget is this one; in the second pass of a drag or of a pointer move a capture
// holder that is neither this widget nor above it, nor above the child, is told the drag
// or the pointer left and the slot is cleared (so a mouser's hover ends when the pointer
// moves onto a widget that takes no mouse, not only onto another mouser); otherwise the
// child takes the input when it accepts it (GiveMouseTo). The
// event's origin and rectangle, which the hit test moves to the child's seat, are put
// back before answering.

namespace {

CWidgetRegistry* Registry()
{
    return GetWidgetRegistry();
}

void ForgetCaptureHolder(IGPWidgetImpl** captureSlot)
{
    CWidgetRegistry* registry = Registry();
    CWidgetTemps* temps = registry != nullptr ? registry->GetTemps() : nullptr;
    CWidgetTempMousers* mousers = temps != nullptr ? temps->PeekMousers() : nullptr;
    if (mousers != nullptr)
        mousers->Forget(*captureSlot);
    *captureSlot = nullptr;
}

// The event's place, which hit tests move to the seat they hit.
class EventPlace
{
public:
    explicit EventPlace(CWidgetInputEvent* event)
        : m_event(event), m_origin(event->origin), m_rect(event->rect)
    {
    }
    ~EventPlace()
    {
        m_event->origin = m_origin;
        m_event->rect = m_rect;
    }
    EventPlace(const EventPlace&) = delete;
    EventPlace& operator=(const EventPlace&) = delete;

private:
    CWidgetInputEvent* m_event;
    CGPPoint m_origin;
    CGPRect m_rect;
};

} // namespace

// See note [pointer input].
bool CLQWidgetRect::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    const bool holderThere = captureSlot != nullptr && *captureSlot != nullptr;
    if (event->kind == kInputPointer) {
        CWidgetRegistry* registry = Registry();
        if (CWidgetMouseShower* shower = registry != nullptr ? registry->GetMouseShower(false) : nullptr)
            shower->OnPointer(this, event, GetHoverLevel());
        if (event->detail == kPointerLeave && holderThere) {
            RefPtr<IGPWidgetImpl> holder(*captureSlot);
            holder->OnMouseLeave(point, event);
            ForgetCaptureHolder(captureSlot);
        }
    } else if (event->kind == kInputWheel) {
        SeatStackRecord record;
        if (!HitTestPoint(point, EventSeatRecord(event, &record)))
            return false;
    } else if (event->kind == kInputDragDrop && event->detail == kPointerLeave && holderThere) {
        RefPtr<IGPWidgetImpl> holder(*captureSlot);
        holder->OnDragLeave(point, event);
        *captureSlot = nullptr;
    }
    const bool taken = event->RunPasses([&] {
        IGPWidgetImpl* current = event->currentWidget;
        event->currentWidget = this;
        const bool routed = RouteMouseToChildren(point, captureSlot, event);
        event->currentWidget = current;
        return routed;
    });
    if (taken)
        return true;
    if (event->kind != kInputHitProbe || event->includeInactive != 0)
        return false;
    if (event->searchRoot == nullptr || event->searchRoot->GetContentWidget() != this)
        return false;
    OfferProbeToFloatingSeats(point, captureSlot, event);
    return true;
}

SeatStackRecord* CLQWidgetRect::EventSeatRecord(CWidgetInputEvent* event, SeatStackRecord* record)
{
    // The event stands at this widget's seat: its origin is the seat's corner in the window.
    CGPRect local;
    ComputeSeatRectLocal(this, nullptr, &local, nullptr);
    record->origin = CGPPoint(event->origin.x - local.left, event->origin.y - local.top);
    record->rect = event->rect;
    return record;
}

void CLQWidgetRect::OfferProbeToFloatingSeats(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                              CWidgetInputEvent* event)
{
    EventPlace place(event);
    // Each floating seat starts a walk of its own, with both passes.
    const uint8_t inPasses = std::exchange(event->inPasses, uint8_t{0});
    const uint8_t firstPass = event->firstPass;
    while (!event->floatingSeats.empty()) {
        RefPtr<IGPWidgetSeatImpl> seat(event->floatingSeats.front());
        event->floatingSeats.erase(event->floatingSeats.begin());
        RefPtr<IGPWidgetImpl> widget(seat->GetWidget());
        if (!widget)
            continue;
        CGPRect inWindow;
        seat->GetRectInWindow(nullptr, &inWindow);
        event->rect = inWindow;
        event->origin = CGPPoint(inWindow.left, inWindow.top);
        widget->OnMouse(point, captureSlot, event);
    }
    event->inPasses = inPasses;
    event->firstPass = firstPass;
}

bool CLQWidgetRect::RouteMouseToChildren(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                         CWidgetInputEvent* event)
{
    if (event == nullptr)
        return false;
    EventPlace place(event);
    RefPtr<IGPWidgetImpl> child(ChildAt(point, false, event));
    if (event->kind == kInputButton && child.Get() == this)
        return true;
    if (event->kind == kInputWheel) {
        if (!child)
            return false;
        CWidgetInputEvent copy = *event;
        copy.currentWidget = this;
        return child->OnMouse(point, captureSlot, &copy);
    }
    if (event->firstPass == 0 && captureSlot != nullptr && *captureSlot != nullptr) {
        RefPtr<IGPWidgetImpl> holder(*captureSlot);
        const bool away =
            !IsAncestorWidget(this, holder.Get()) && (!child || !IsAncestorWidget(child.Get(), holder.Get()));
        if (away && event->kind == kInputDragDrop) {
            holder->OnDragLeave(point, event);
            *captureSlot = nullptr;
        } else if (away && event->kind == kInputPointer && event->detail != kPointerLeave) {
            holder->OnMouseLeave(point, event);
            ForgetCaptureHolder(captureSlot);
        }
    }
    return GiveMouseTo(child.Get(), point, captureSlot, event);
}

bool CLQWidgetRect::GiveMouseTo(IGPWidgetImpl* widget, const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                CWidgetInputEvent* event)
{
    if (widget == nullptr || event == nullptr || !widget->AcceptsInput(event))
        return false;
    RefPtr<IGPWidgetImpl> protector(widget);
    IGPWidgetImpl* current = event->currentWidget;
    event->currentWidget = this;
    event->targetWidget = widget;
    const bool taken = widget->OnMouse(point, captureSlot, event);
    event->currentWidget = current;
    return taken;
}

IGPWidgetImpl* CLQWidgetRect::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    IteratorGuard seats(NewSeatIterator(1));
    return seats ? HitTestChildSeats(seats.Get(), point, deep, event) : nullptr;
}

bool CLQWidgetRect::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    return FindChildWhere(this, [&](IGPWidgetImpl* child) {
               return child->OfferKey(code, flags, extra, record);
           }) != nullptr;
}

bool CLQWidgetRect::OnChar(const char* text, CWidgetKeyEvent* record)
{
    RefPtr<IGPWidgetImpl> protector(this);
    return FindChildWhere(this, [&](IGPWidgetImpl* child) { return child->OfferChar(text, record); }) !=
           nullptr;
}

void CLQWidgetRect::ForwardKey(uintptr_t value, uint8_t* stop)
{
    if (stop == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    FindChildWhere(this, [&](IGPWidgetImpl* child) {
        child->ForwardKey(value, stop);
        return *stop != 0;
    });
}

void CLQWidgetRect::VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a,
                                  uintptr_t b, uintptr_t c, uintptr_t d)
{
    if (record == nullptr || visitor == nullptr)
        return;
    IteratorGuard seats(NewSeatIterator(record->iteratorFlag));
    if (!seats)
        return;
    for (seats->First(0); !seats->IsEnd(0) && !visitor->IsStopped(); seats->Next()) {
        auto* seat = static_cast<IGPWidgetSeatImpl*>(seats->GetCurrent());
        RefPtr<IGPWidgetImpl> widget(seat != nullptr ? seat->GetWidget() : nullptr);
        if (widget)
            widget->Visit(record, visitor, a, b, c, d);
    }
}

void CLQWidgetRect::ResetSelection(bool reset)
{
    if (IGPWidget2Chooser* chooser = GetChildChooser(0, 0))
        chooser->Clear(true);
    CLQWidget::ResetSelection(reset);
}
