/*
 * Wraps one widget by standing between it and the rectangle widget's passes. Key, text, state,
 * hover and draw calls go through the private seat, while focus changes, forwarded keys and visits
 * go straight to the wrapped widget. Measuring works outwards from the wrapped widget, adding the
 * seat's gaps and then the spacing; arranging is left to the layouter, which receives the content
 * rectangle and the seat. Without a seat or wrapped widget, the calls passed on do nothing or
 * answer false, null or 0.
 */
#include "gui/widgets/buddy/CLQWidgetBuddy.h"

#include <new>

#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/iterators/CLQOneIterator.h"
#include "gui/widgets/layouters/CLQBuddyLayouterDefault.h"

// note [drawing the wrapped widget]
//   1. When the draw context says to skip the children this time, that is the answer.
//   2. The context's clip and current rectangles are saved and both limited to the
//      rectangle shrunk by the inner spacing and the margins.
//   3. The private seat draws the wrapped widget.
//   4. The clip and current rectangles are put back, whatever the seat did to them.

CLQWidgetBuddy::CLQWidgetBuddy(IGPWidgetImpl* wrapped, uint32_t initialCount)
    : CLQWidgetRect(initialCount), m_helper(this)
{
    // No protector here: nobody else holds the buddy yet, and a buddy made with count 0
    // would be freed by the protector's release.
    m_helper.SetWidget(wrapped);
}

CLQWidgetBuddy::CLQWidgetBuddy(CLQWidgetBuddy& source, uint32_t initialCount)
    : CLQWidgetRect(source, initialCount), m_helper(source.m_helper, this)
{
    // Only a borrowed layouter is shared. One the source made dies with the source, so the copy
    // starts with none and GetLayouter makes its own on first need.
    if (!source.OwnsLayouter())
        m_layouter = source.m_layouter;
    // The copy's m_ownLayouter is empty here in either case, and the bit has to agree with it.
    SetOwnsLayouter(false);
}

CLQWidgetBuddy::~CLQWidgetBuddy()
{
    // The seat names this buddy as its owner, so it is let go while the buddy's members still
    // stand. The helper's destructor then finds no seat left to release.
    m_helper.Release();
}

IQXVObject* CLQWidgetBuddy::Clone(uint32_t)
{
    return new (std::nothrow) CLQWidgetBuddy(*this, 1);
}

IGPLayouterBuddy* CLQWidgetBuddy::GetLayouter()
{
    if (m_layouter == nullptr) {
        // When memory runs out both pointers stay null and the bit stays clear, so the next call
        // simply tries again.
        m_ownLayouter.reset(new (std::nothrow) CLQBuddyLayouterDefault());
        m_layouter = m_ownLayouter.get();
        SetOwnsLayouter(m_layouter != nullptr);
    }
    return m_layouter;
}

void CLQWidgetBuddy::SetLayouter(IGPLayouterBuddy* layouter)
{
    // This test also protects the default layouter: handing back what GetLayouter returned would
    // otherwise free it below and then store the dead pointer.
    if (layouter == m_layouter)
        return;
    m_ownLayouter.reset();
    // Null is accepted and brings the default back, since the next GetLayouter makes a new one.
    m_layouter = layouter;
    SetOwnsLayouter(false);
}

void CLQWidgetBuddy::SetWrappedWidget(IGPWidgetImpl* widget)
{
    // Seating may release the last reference a caller had to this buddy through its old child.
    RefPtr<IGPWidgetImpl> protector(this);
    m_helper.SetWidget(widget);
}

IGPWidgetSeatImpl* CLQWidgetBuddy::InsertChild(IGPWidgetImpl* widget, bool)
{
    // There is only one place, so inserting replaces the wrapped widget instead of adding a
    // sibling.
    SetWrappedWidget(widget);
    return GetPrivateSeat();
}

IQXVObjectIterator* CLQWidgetBuddy::NewChildIterator(uint32_t)
{
    return new (std::nothrow) CLQWidgetOneIterator(GetWrappedWidget());
}

IQXVObjectIterator* CLQWidgetBuddy::NewSeatIterator(uint32_t)
{
    return new (std::nothrow) CLQPlacerOneIterator(GetPrivateSeat());
}

void CLQWidgetBuddy::RemoveChild(IGPWidgetImpl* child)
{
    // The null test is needed as well as the comparison: with nothing wrapped, null would match
    // and request an arrangement for no change.
    if (child == nullptr || child != GetWrappedWidget())
        return;
    // Emptying the seat may drop the last reference to this buddy, and RequestArrange still needs
    // it afterwards.
    RefPtr<IGPWidgetImpl> protector(this);
    m_helper.SetWidget(nullptr);
    RequestArrange();
}

void CLQWidgetBuddy::OnFocusChanged(bool focused)
{
    // Held by a reference for the call, so that the wrapped widget outlives it even if its focus
    // handling unseats it.
    if (RefPtr<IGPWidgetImpl> wrapped = GetWrappedWidget())
        wrapped->OnFocusChanged(focused);
}

void CLQWidgetBuddy::OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag)
{
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat())
        seat->OnStateChanged(code, previous, flag);
}

IGPWidgetImpl* CLQWidgetBuddy::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    IGPWidgetSeatImpl* seat = GetPrivateSeat();
    // The seat decides first whether the point is its own, so a miss there ends the search before
    // the wrapped widget's children are looked at.
    if (seat == nullptr || !seat->HitTest(point, event, nullptr))
        return nullptr;
    return FindDeepestChildAt(seat->GetWidgetInPlace(), point, deep, event);
}

bool CLQWidgetBuddy::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    IGPWidgetSeatImpl* seat = GetPrivateSeat();
    return seat != nullptr && seat->OnKey(code, flags, extra, record);
}

bool CLQWidgetBuddy::OnChar(const char* text, CWidgetKeyEvent* record)
{
    IGPWidgetSeatImpl* seat = GetPrivateSeat();
    return seat != nullptr && seat->OnText(text, record);
}

void CLQWidgetBuddy::OnHoverChanged(CWidgetHoverNode*, uint32_t oldValue, uint32_t newValue, int32_t* counter)
{
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat())
        seat->OnStateChangedQuiet(oldValue, newValue, counter);
}

void CLQWidgetBuddy::ForwardKey(uintptr_t value, uint8_t* stop)
{
    if (IGPWidgetImpl* wrapped = GetWrappedWidget())
        wrapped->ForwardKey(value, stop);
}

void CLQWidgetBuddy::VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a,
                                   uintptr_t b, uintptr_t c, uintptr_t d)
{
    if (IGPWidgetImpl* wrapped = GetWrappedWidget())
        wrapped->Visit(record, visitor, a, b, c, d);
}

bool CLQWidgetBuddy::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t size[2] = {0, 0};
    // A missing context or state record counts as shown; only display 2 leaves the size at (0, 0),
    // without gaps or spacing.
    if (context == nullptr || context->state == nullptr || context->state->display != 2) {
        if (IGPWidgetImpl* wrapped = GetWrappedWidget())
            wrapped->MeasureSize(context, &size[0], &size[1]);
        if (IGPWidgetSeatImpl* seat = GetPrivateSeat()) {
            // The gap is asked for with the wrapped widget's own length, before the spacing joins
            // it. For a width of 100, a gap of 6 and spacings of 2 and 3, the result is 100 + 6 +
            // 5 = 111. With nothing wrapped the length is 0, but gaps and spacing still count.
            size[0] = AddCoord(size[0], seat->GetGap(false, size[0], false));
            size[1] = AddCoord(size[1], seat->GetGap(true, size[1], false));
        }
        size[0] = AddCoord(size[0], static_cast<int64_t>(m_helper.GetSpacing(0)) + m_helper.GetSpacing(2));
        size[1] = AddCoord(size[1], static_cast<int64_t>(m_helper.GetSpacing(1)) + m_helper.GetSpacing(3));
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
    return true;
}

void CLQWidgetBuddy::ApplyMargins(CGPRect* rect)
{
    // Takes off the same spacing that GetContentSize adds. The two must change together, or the
    // wrapped widget gets a different room from the one it was measured for.
    m_helper.ApplySpacing(rect);
    CLQWidgetRect::ApplyMargins(rect);
}

int32_t CLQWidgetBuddy::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterBuddy* layouter = GetLayouter();
    // Without a layouter nothing is placed and the answer is 0.
    return layouter != nullptr ? layouter->ArrangeHorz(this, content, GetPrivateSeat(), context, parent) : 0;
}

int32_t CLQWidgetBuddy::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterBuddy* layouter = GetLayouter();
    return layouter != nullptr ? layouter->ArrangeVert(this, content, GetPrivateSeat(), context, parent) : 0;
}

// See note [drawing the wrapped widget].
bool CLQWidgetBuddy::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    if (SkipChildrenOnce(context))
        return true;
    const CGPRect savedClip = context->clip;
    const CGPRect savedRect = context->rect;
    // ClipToContent shrinks by ApplyMargins, which for a buddy takes the spacing too.
    CGPRect previousClip;
    ClipToContent(&previousClip, &context->clip, &context->rect, rect);
    bool drew = false;
    // The seat is handed the full rectangle; the narrowing reaches it only through the context's
    // clip and current rectangle.
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat())
        drew = seat->Draw(surface, rect, context, false);
    // The context is shared by the whole draw pass, so limits left in it would also cut whatever
    // is drawn after this buddy.
    context->clip = savedClip;
    context->rect = savedRect;
    return drew;
}

CGPRect CLQWidgetBuddy::SeatRect()
{
    CGPRect rect;
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat())
        seat->GetRectByRequest(nullptr, &rect);
    return rect;
}

int32_t CLQWidgetBuddy::GetRowHeight(int32_t)
{
    // The index is ignored: the wrapped widget is the only cell, so each row has the seat's
    // height.
    return SeatRect().Height();
}

int32_t CLQWidgetBuddy::GetColumnWidth(int32_t)
{
    return SeatRect().Width();
}
