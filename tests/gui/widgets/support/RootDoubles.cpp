/*
 * Provides a window object, a leaf widget and a container that note what reaches them. RootLeaf
 * logs its callbacks under its own name and stores arguments such as rectangles and clips for
 * later checks. RootBox builds on it: it keeps one seat per child and passes drawing and mouse
 * input on through those seats. Hooks such as m_onMouse run in the middle of a callback and may
 * change the widgets, so RootBox walks copies of its seat list.
 */
#include "gui/widgets/support/RootDoubles.h"

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/support/TestPieces.h"

const char* RootWindowObject::QueryText(const char* name)
{
    m_queries.emplace_back(name);
    if (m_queries.back() == "plugin_name@qxvsoft.com")
        return "plug";
    if (m_queries.back() == "window_name@qxvsoft.com")
        return "main";
    return nullptr;
}

IGPPopupper* RootWindowObject::QueryPopupper(const char* name)
{
    m_queries.emplace_back(name);
    return m_queries.back() == "popuper@qxvsoft.com" ? m_popupper : nullptr;
}

// The kind is only recorded; the answer is m_sizeable whatever was asked.
bool RootWindowObject::IsKindOf(const char* kind)
{
    m_queries.emplace_back(kind);
    return m_sizeable;
}

void RootLeaf::Log(const std::string& what)
{
    if (m_log != nullptr)
        m_log->push_back(m_name + "." + what);
}

void RootLeaf::DoHorzArrange(ArrangeContext* context, ArrangeContext*)
{
    Log("h");
    // Both passes add to the same vector, so one horizontal and one vertical pass leave two
    // entries, in that order.
    m_arrangeRects.push_back(context->rect);
}

void RootLeaf::DoVertArrange(ArrangeContext* context, ArrangeContext*)
{
    Log("v");
    m_arrangeRects.push_back(context->rect);
    if (m_onPass)
        m_onPass();
}

bool RootLeaf::Draw(IGPSurface*, WidgetDrawContext* context)
{
    Log("draw" + RectText(context->clip));
    m_drawClips.push_back(context->clip);
    m_drawStates.push_back(context->state);
    return true;
}

bool RootLeaf::OnMouse(const CGPPoint*, IGPWidgetImpl** slot, CWidgetInputEvent* event)
{
    Log("mouse" + std::to_string(event->kind));
    m_lastSlot = slot;
    if (m_onMouse)
        m_onMouse();
    // m_takesMouse is read after the hook, so a hook can still change both the slot and the
    // answer. Only pointer input claims the slot.
    if (slot != nullptr && event->kind == kInputPointer && m_takesMouse)
        *slot = this;
    return m_takesMouse;
}

bool RootLeaf::OnMouseLeave(const CGPPoint*, CWidgetInputEvent*)
{
    Log("leave");
    return true;
}

bool RootLeaf::OnKey(uint32_t code, uint32_t, uint32_t, CWidgetKeyEvent* event)
{
    Log("key" + std::to_string(code));
    m_dispatchSeen.push_back(event->dispatch);
    if (m_onKey)
        m_onKey();
    return m_handlesKey;
}

bool RootLeaf::OnChar(const char* text, CWidgetKeyEvent*)
{
    Log(std::string("text:") + text);
    return true;
}

void RootLeaf::OnStateChanged(uint32_t code, uint32_t a, uint32_t b)
{
    Log("state(" + std::to_string(code) + "," + std::to_string(a) + "," + std::to_string(b) + ")");
}

void RootLeaf::OnTimer(uint16_t id, uint64_t time)
{
    Log("timer(" + std::to_string(id) + "," + std::to_string(time) + ")");
}

RootBox::~RootBox()
{
    Clear();
}

void RootBox::Clear()
{
    // Someone else may still hold a reference to a seat, so each is emptied before the vector lets
    // go of it.
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
        seat->DetachChild();
        seat->ClearChild();
    }
    m_seats.clear();
}

// The returned pointer is borrowed: the box holds the reference until Clear.
IGPWidgetSeatImpl* RootBox::Add(IGPWidgetImpl* child, const CGPRect& rect)
{
    RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(this, 1u);
    seat->SetOwnRect(rect);
    seat->SetWidget(child);
    m_seats.push_back(seat);
    return seat.Get();
}

// Seats without a widget are skipped, and the iterator works on the children present at this
// moment.
IQXVObjectIterator* RootBox::NewChildIterator(uint32_t)
{
    std::vector<RefPtr<IGPWidgetImpl>> children;
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
        if (seat->GetWidget() != nullptr)
            children.emplace_back(seat->GetWidget());
    }
    return new SnapshotIterator(children);
}

bool RootBox::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    RootLeaf::Draw(surface, context);
    // The copy holds references, so a child that changes m_seats while drawing neither breaks the
    // loop nor frees a seat in use.
    for (const RefPtr<IGPWidgetSeatImpl>& seat : std::vector<RefPtr<IGPWidgetSeatImpl>>(m_seats))
        seat->Draw(surface, &context->clip, context, false);
    return true;
}

bool RootBox::OnMouse(const CGPPoint* point, IGPWidgetImpl** slot, CWidgetInputEvent* event)
{
    // Saved before the seats and the child see the event, and put back so that the caller finds
    // its own values again.
    const CGPPoint origin = event->origin;
    const CGPRect rect = event->rect;
    for (const RefPtr<IGPWidgetSeatImpl>& seat : std::vector<RefPtr<IGPWidgetSeatImpl>>(m_seats)) {
        if (seat->HitTest(point, event, nullptr)) {
            // Keeps the child alive should its handler remove it from the box.
            RefPtr<IGPWidgetImpl> child(seat->GetWidget());
            const bool handled = child->OnMouse(point, slot, event);
            // The innermost box fills the result first. With a leaf in box B inside box A, B
            // records the leaf, and A finds the result set and leaves it.
            if (event->kind == kInputHitProbe && handled && event->resultWidget == nullptr) {
                event->resultWidget = child.Get();
                event->resultSeat = seat.Get();
            }
            event->origin = origin;
            event->rect = rect;
            return handled;
        }
    }
    // Reached only when no seat was hit; a child that was hit but declines the event does not pass
    // it to the box.
    return RootLeaf::OnMouse(point, slot, event);
}
