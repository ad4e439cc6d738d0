/*
 * Wraps one inner widget and passes nearly everything on: input, drawing, measuring and arranging
 * go down to m_inner, while questions about the supplier, the scroller, focus and seat moves go up
 * to the parent. An object made with a kind in the behaviour range carries that kind instead, and
 * SetInnerWidget then refuses it a widget. The wrapper keeps no size, margins or seats of its own.
 * Where the inner widget or the parent is absent, the methods give an empty answer or do nothing.
 */
#include "gui/widgets/core/CLQWidgetIncarnate.h"

#include <new>

#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/iterators/CLQOneIterator.h"

namespace {

// Children mode 2 leaves out the wrapped widget (decorations draw only themselves).
constexpr uint8_t kChildrenModeSkipInner = 2;

bool IsBehaviourKind(uint8_t kind)
{
    // Both ends belong to the range.
    return kind >= kBehaviourKindFirst && kind <= kBehaviourKindLast;
}

} // namespace

CLQWidgetIncarnate::CLQWidgetIncarnate(IGPWidgetImpl* inner, uint32_t initialCount)
    : IGPWidgetImpl(initialCount)
{
    AttachChildWidget(m_inner, inner, this);
}

// A kind outside the range becomes 0, which leaves an ordinary wrapper that can be given its inner
// widget later.
CLQWidgetIncarnate::CLQWidgetIncarnate(uint8_t kind, uint32_t initialCount)
    : IGPWidgetImpl(initialCount), m_kind(IsBehaviourKind(kind) ? kind : 0)
{
}

CLQWidgetIncarnate::CLQWidgetIncarnate(CLQWidgetIncarnate& source, uint32_t initialCount)
    : IGPWidgetImpl(source, initialCount), m_kind(source.m_kind)
{
    if (source.m_inner) {
        // The copy gets an inner widget of its own, since a widget has one parent. Clone(1) hands
        // over a widget that already counts one reference; Adopt takes that one over without
        // adding another and releases it at the end of the block, when m_inner holds its own.
        auto copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(source.m_inner->Clone(1)));
        AttachChildWidget(m_inner, copy.Get(), this);
    }
}

CLQWidgetIncarnate::~CLQWidgetIncarnate()
{
    if (m_inner) {
        // Others may still hold the inner widget, so its links back to this object are cut before
        // the reference goes; otherwise it would point at a destroyed parent.
        m_inner->SetParent(nullptr);
        m_inner->ForgetOwner(static_cast<IQXVObject*>(this));
        m_inner = nullptr;
    }
}

// As a seat that takes another widget does: the layouts above measure the new content, and
// what they arrange again is drawn again.
void CLQWidgetIncarnate::SetInnerWidget(IGPWidgetImpl* widget)
{
    // A behaviour never takes an inner widget; the call is ignored and the caller is not told.
    if (m_kind != 0)
        return;
    // Compared before attaching, because afterwards m_inner is the new widget already. Setting the
    // same widget again asks for no arrangement.
    const bool changed = m_inner.Get() != widget;
    AttachChildWidget(m_inner, widget, this);
    if (changed)
        RequestArrange();
}

bool CLQWidgetIncarnate::HoldsKind1(const CLQWidgetIncarnate* behaviour)
{
    return behaviour != nullptr && behaviour->GetBehaviourKind() == 1;
}

// Both draw methods ask this; without a context the inner widget is drawn.
bool CLQWidgetIncarnate::SkipsInner(const WidgetDrawContext* context)
{
    return context != nullptr && context->childrenMode == kChildrenModeSkipInner;
}

IGPGridding* CLQWidgetIncarnate::GetGridding(uint8_t* overScroller)
{
    // Without an inner widget overScroller stays as the caller left it.
    return m_inner ? m_inner->GetGridding(overScroller) : nullptr;
}

IQXVObjectIterator* CLQWidgetIncarnate::NewChildIterator(uint32_t)
{
    if (m_kind != 0)
        return nullptr;
    // An empty wrapper still gets an iterator, made over null. Null comes back for a behaviour and
    // also when memory runs out, so callers must expect it.
    return new (std::nothrow) CLQWidgetOneIterator(m_inner.Get());
}

IGPWidgetSupplier* CLQWidgetIncarnate::GetSupplier()
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->GetSupplier() : nullptr;
}

IGPScroller* CLQWidgetIncarnate::GetSuppliedScroller()
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->GetSuppliedScroller() : nullptr;
}

IBDStringArray* CLQWidgetIncarnate::GetStringArray()
{
    return m_inner ? m_inner->GetStringArray() : nullptr;
}

// Focus is asked for upwards through the parents, while news of a focus change travels down
// through OnFocusChanged.
void CLQWidgetIncarnate::RequestFocus(bool focus)
{
    if (IGPWidget2* parent = GetParent())
        parent->RequestFocus(focus);
}

bool CLQWidgetIncarnate::HasRole(uint32_t role)
{
    return m_inner && m_inner->HasRole(role);
}

bool CLQWidgetIncarnate::DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    // A skipped inner widget gives false, the same answer as a missing one.
    return m_inner && !SkipsInner(context) && m_inner->DrawInRect(surface, rect, context);
}

// The wrapper lists no seats, so this and the next two methods pass the question to the parent; at
// the top of a tree the answer is false.
bool CLQWidgetIncarnate::MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover,
                                       bool relative, bool final)
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr && parent->MoveChildSeat(seatRecord, rect, mover, relative, final);
}

bool CLQWidgetIncarnate::AdjustChildMove(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d)
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr && parent->AdjustChildMove(a, b, c, d);
}

bool CLQWidgetIncarnate::GetChildMove(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, uintptr_t e)
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr && parent->GetChildMove(a, b, c, d, e);
}

bool CLQWidgetIncarnate::IsDisplayable()
{
    return m_inner && m_inner->IsDisplayable();
}

bool CLQWidgetIncarnate::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    // Written before the inner widget is asked, so a handler further in can still put itself
    // there.
    if (event != nullptr)
        event->currentWidget = this;
    // The inner widget may be replaced while it handles the input.
    RefPtr<IGPWidgetImpl> inner = m_inner;
    return inner && inner->OnMouse(point, captureSlot, event);
}

bool CLQWidgetIncarnate::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    return m_inner && m_inner->OfferKey(code, flags, extra, record);
}

bool CLQWidgetIncarnate::OnChar(const char* text, CWidgetKeyEvent* record)
{
    return m_inner && m_inner->OfferChar(text, record);
}

void CLQWidgetIncarnate::OnFocusChanged(bool focused)
{
    if (m_inner)
        m_inner->OnFocusChanged(focused);
}

void CLQWidgetIncarnate::OnStateChanged(uint32_t code, uint32_t previous, uint32_t current)
{
    if (m_inner)
        m_inner->OnStateChanged(code, previous, current);
}

void CLQWidgetIncarnate::OnStateChangedQuiet(uint32_t oldValue, uint32_t newValue, int32_t* counter)
{
    if (m_inner)
        m_inner->OnStateChangedQuiet(oldValue, newValue, counter);
}

bool CLQWidgetIncarnate::ScrollBy(float horizontal, float vertical, bool flag)
{
    return m_inner && m_inner->ScrollBy(horizontal, vertical, flag);
}

bool CLQWidgetIncarnate::SelectInRect(const CGPRect* rect, CWidgetInputEvent* event, bool flag)
{
    return m_inner && m_inner->SelectInRect(rect, event, flag);
}

IGPWidgetImpl* CLQWidgetIncarnate::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    // The wrapper never names itself: a point over an empty wrapper finds nothing.
    return m_inner ? m_inner->ChildAt(point, deep, event) : nullptr;
}

bool CLQWidgetIncarnate::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    return m_inner && !SkipsInner(context) && m_inner->Draw(surface, context);
}

void CLQWidgetIncarnate::DropSizeCache(bool flag)
{
    // The flag asks to reach through the wrapper, which has no cache to drop. It is passed on as
    // true, so the request also gets through wrappers nested inside this one.
    if (flag && m_inner)
        m_inner->DropSizeCache(true);
}

void CLQWidgetIncarnate::GetCachedSize(int32_t* width, int32_t* height, bool flag)
{
    // Zeroed first, so the caller gets defined values when the flag is off or no inner widget is
    // there.
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    // Passed on as false, unlike in DropSizeCache, so the question goes one level down only: a
    // wrapper directly inside this one answers 0 by 0, while a CLQWidget ignores the flag and
    // gives its cached size.
    if (flag && m_inner)
        m_inner->GetCachedSize(width, height, false);
}

void CLQWidgetIncarnate::SetCachedSize(int32_t width, int32_t height, bool flag)
{
    if (flag && m_inner)
        m_inner->SetCachedSize(width, height, false);
}

bool CLQWidgetIncarnate::IsSizeCached()
{
    // The cached mark lives in the inner widget alone, so a new inner widget brings its own.
    return m_inner && m_inner->IsSizeCached();
}

void CLQWidgetIncarnate::SetSizeCached(bool cached)
{
    if (m_inner)
        m_inner->SetSizeCached(cached);
}

void CLQWidgetIncarnate::ResetSeatSizes(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d)
{
    // The four values go on unchanged; a CLQWidget inside forgets its size only when d is 0.
    if (m_inner)
        m_inner->ResetSeatSizes(a, b, c, d);
}

void CLQWidgetIncarnate::OnSeatClamp(int32_t* value, uint8_t axis, bool flag)
{
    if (m_inner)
        m_inner->OnSeatClamp(value, axis, flag);
}

bool CLQWidgetIncarnate::LocateAt(uintptr_t a, uintptr_t b)
{
    return m_inner && m_inner->LocateAt(a, b);
}

void CLQWidgetIncarnate::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    // The inner widget gets the wrapper's own context and parent context, so the wrapper adds no
    // level to the layout.
    if (m_inner)
        m_inner->DoHorzArrange(context, parent);
}

void CLQWidgetIncarnate::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    if (m_inner)
        m_inner->DoVertArrange(context, parent);
}

bool CLQWidgetIncarnate::IsSeatListEmpty()
{
    // No inner widget counts as an empty list, so here the answer without one is true.
    return !m_inner || m_inner->IsSeatListEmpty();
}

CGPFont* CLQWidgetIncarnate::GetFont()
{
    return m_inner ? m_inner->GetFont() : nullptr;
}

// There is one place and no seat: inserting A and then B leaves only B. The null answer therefore
// does not mean failure; it comes back whether or not the widget was taken.
IGPWidgetSeatImpl* CLQWidgetIncarnate::InsertChild(IGPWidgetImpl* widget, bool)
{
    SetInnerWidget(widget);
    return nullptr;
}

// The seat to insert after is ignored, and the inner widget is replaced as in InsertChild.
IGPWidgetSeatImpl* CLQWidgetIncarnate::InsertAfterSeat(IGPWidgetSeatImpl*, IGPWidgetImpl* widget, bool)
{
    SetInnerWidget(widget);
    return nullptr;
}

void CLQWidgetIncarnate::SetWrappedWidget(IGPWidgetImpl* widget)
{
    SetInnerWidget(widget);
}

void CLQWidgetIncarnate::ForwardKey(uintptr_t value, uint8_t* stop)
{
    // Without an inner widget stop is not written, so the caller must set it beforehand.
    if (m_inner)
        m_inner->ForwardKey(value, stop);
}

void CLQWidgetIncarnate::Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                               uintptr_t c, uintptr_t d)
{
    // The visitor goes straight to the inner widget; the wrapper does not present itself.
    if (m_inner)
        m_inner->Visit(record, visitor, a, b, c, d);
}

IGPWidgetImpl* CLQWidgetIncarnate::GetContentWidget()
{
    // Asks the inner widget for its content instead of answering m_inner, so nested wrappers are
    // looked through.
    return m_inner ? m_inner->GetContentWidget() : nullptr;
}

void* CLQWidgetIncarnate::GetItemData()
{
    return m_inner ? m_inner->GetItemData() : nullptr;
}

void CLQWidgetIncarnate::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // Zeroed before the inner widget measures, so an empty wrapper takes up 0 by 0.
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    if (m_inner)
        m_inner->MeasureSize(context, width, height);
}

void CLQWidgetIncarnate::ApplyMarginsForChildren(CGPRect* rect)
{
    // The wrapper adds no margins of its own; when empty it leaves the rectangle as it is.
    if (m_inner)
        m_inner->ApplyMarginsForChildren(rect);
}
