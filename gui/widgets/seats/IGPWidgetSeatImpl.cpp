#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

#include <algorithm>
#include <new>

#include "GP/IGPSeatRecorder.h"
#include "GP/IGPWidgetSeatPath.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/events/WidgetEventFiring.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/temporaries/CWidgetTempParents.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

// note [seating]
// Seating a widget: when the current child is an external seat (kind 6) the widget is
// handed to it (its wrapped-widget hook, which behaviours pass to their inner slot);
// otherwise the old child is detached (it remembers this seat as its former owner) and
// released, and the new one is attached with the seat as its owner. A clone of a seat
// copies the settings, has an empty rectangle, belongs to the given owner and holds a deep
// copy of the template's child, seated as above into the new, empty seat: the template and
// its child are left as they are. Seating, taking and cloning ask for the arrangement of an
// owner that is a widget; the window root, which owns the root seat, needs none.
//
// note [seat requests]
// A request climbing from the child steps at the seat, which then records itself as the
// request's last seat, hands the request to its owner and calls OnBubbled:
//   1  only with a guard object and the path mark: the seat joins the path; otherwise the
//      request stops here (no owner, no OnBubbled)
//   2, 3  the rectangle moves by the seat's origin (not at the request's own seat); the
//      seat joins the path
//   4  the point moves the same way; the seat joins the path
//   8  the child drops its cached size, both pass marks are set, the arranged result is 1,
//      the seat joins the path and the target search is armed again
//   11  see StepRedraw
//   16  the seat is referenced, or joins the request's list
//   17  the seat releases one reference, after everything else
//
// note [moving and wrapping]
// A widget moves into a container only when the container takes children, lies on this
// seat's owner chain and neither holds the widget nor lies inside it; without a container
// the widget is seated here, unless it holds this seat's owner. Wrapping puts the wrapper
// into the seat and the former child into the inner container (or the wrapper), holding
// the owner meanwhile; it refuses a container that does not take children or that lies
// inside the child. Nothing is moved when the move would make a widget its own ancestor.
//
// note [refitting]
// Remeasure follows the axis' scale mode and its extra value. A non-zero reset puts the
// scale back to 100 and ends there for modes 1 and 2. For modes 1 and 2 a mode argument
// other than the extra value is answered back; with the extra value mode 1 hides the seat
// on the axis (scale 0) and mode 2 takes the value as its scale (0-255) and drops the
// child's cached size. Mode 3 hands the four arguments to the child's seat sizes hook; mode
// 0 cannot refit (-3), nor can an empty seat.

namespace {

CWidgetTemps* Temps()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetTemps() : nullptr;
}

// The child belongs to its new seat: a seat of the same layout is set without notice, one
// of another layout as a new parent.
void MoveChildTo(IGPWidgetImpl* child, IGPWidgetSeatImpl* seat)
{
    if (child == nullptr)
        return;
    // A child without an owner of its own (one that lists several) is listed by SetParent.
    if (child->GetOwner() != nullptr && child->GetParent() == seat->GetOwner())
        child->ReplaceSeatOwner(seat);
    else
        child->SetParent(seat);
}

} // namespace

IGPWidgetSeatImpl::IGPWidgetSeatImpl(IGPWidget2* owner, uint32_t count)
    : IGPWidgetSeatBase(count), m_owner(owner)
{
}

IGPWidgetSeatImpl::IGPWidgetSeatImpl(IGPWidgetSeatImpl& source, IGPWidget2* owner)
    : IGPWidgetSeatBase(source), m_owner(owner)
{
    if (!source.m_child)
        return;
    // A widget's clone is a widget of its class, with one reference for the caller.
    auto clone = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(source.m_child->Clone(1)));
    if (!clone)
        return;
    SeatWidget(clone.Get());
    RequestOwnerArrange();
}

IGPWidgetSeatImpl::~IGPWidgetSeatImpl()
{
    LetChildGo();
    CWidgetRegistry* registry = GetWidgetRegistry();
    if (CWidgetTemps* temps = registry != nullptr ? registry->PeekTemps() : nullptr) {
        if (CWidgetTempParents* parents = temps->PeekParents())
            parents->ForgetParent(this);
    }
    m_child.Reset();
    m_owner = nullptr;
    NoteEventClimbChanged();
    NoteWidgetOwnersChanged();
}

IQXVObject* IGPWidgetSeatImpl::Clone(uint32_t)
{
    return CloneFor(m_owner);
}

IGPWidgetSeatImpl* IGPWidgetSeatImpl::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) IGPWidgetSeatImpl(*this, owner);
}

void IGPWidgetSeatImpl::GetRectByRequest(const CGPRect* rect, CGPRect* out)
{
    SendRectRequest(kRequestRectByPath, rect, out);
}

void IGPWidgetSeatImpl::GetRectInWindow(const CGPRect* rect, CGPRect* out)
{
    SendRectRequest(kRequestRectInWindow, rect, out);
}

void IGPWidgetSeatImpl::GetRectInRoot(const CGPRect* rect, CGPRect* out)
{
    SendRectRequest(kRequestRectInRoot, rect, out);
}

void IGPWidgetSeatImpl::GetPlacesInWindow(IGPSeatStackerImpl* stacker)
{
    if (stacker == nullptr)
        return;
    const bool wasEmpty = stacker->IsEmpty();
    CGPRect arrived;
    SendRectRequest(kRequestRectInWindow, nullptr, &arrived, stacker);
    // A climb kept below the top (an emerger ends rectangle requests) still gives the
    // rectangle it carried, as GetRectInWindow does.
    if (wasEmpty && stacker->IsEmpty())
        stacker->Push(SeatStackRecord{CGPPoint(), arrived});
}

void IGPWidgetSeatImpl::GetDrawablePlacesInWindow(std::vector<CGPRect>* places)
{
    // A hidden seat keeps the rectangle it last stood at: the passes leave it out.
    for (IGPWidgetSeatImpl* seat = this; seat != nullptr;) {
        if (seat->IsHidden(true) || seat->IsHidden(false))
            return;
        IGPWidget2* owner = seat->GetOwner();
        seat = owner != nullptr ? owner->GetSeat(false) : nullptr;
    }
    IGPSeatStackerImpl stacker;
    GetPlacesInWindow(&stacker);
    std::vector<CGPRect> found;
    stacker.PopPlaces(&found);
    for (const CGPRect& place : found) {
        if (!place.IsEmpty() && !place.IsInverted())
            places->push_back(place);
    }
}

void IGPWidgetSeatImpl::SendRectRequest(uint8_t code, const CGPRect* rect, CGPRect* out,
                                        IGPSeatStackerImpl* stacker)
{
    CWidgetRequest request(m_child.Get(), this, 1);
    request.rect = rect != nullptr ? *rect : m_rect;
    request.stacker = stacker;
    RefPtr<IGPWidgetSeatPathImpl> path;
    if (code != kRequestRectByPath) {
        path = MakeRef<IGPWidgetSeatPathImpl>();
        request.seatPath = path.Get();
    }
    BubbleRequest(code, &request);
    if (out != nullptr)
        *out = request.rect;
    request.Finish();
}

uint8_t IGPWidgetSeatImpl::ClassifyInOwner(bool horizontal)
{
    IGPWidgetSeatImpl* ownerSeat = m_owner != nullptr ? m_owner->GetSeat(true) : nullptr;
    if (ownerSeat == nullptr)
        return 0;
    const uint8_t axis = horizontal ? 0 : 1;
    CGPRect ownerRect;
    ownerSeat->GetRect(&ownerRect, nullptr, nullptr, 0);
    int32_t visible = horizontal ? ownerRect.Width() : ownerRect.Height();
    if (ownerSeat->GetArrangeType(axis) == kModeFixed && ownerSeat->GetFixedValue(axis) > 0)
        visible = ownerSeat->GetFixedValue(axis);
    visible = ownerSeat->ClampToBounds(axis, visible);
    const int32_t start = horizontal ? m_rect.left : m_rect.top;
    const int32_t end = horizontal ? m_rect.right : m_rect.bottom;
    if (visible < 0 || !m_child)
        return 0;
    if (end <= 0)
        return 2;
    if (start < 0)
        return 1;
    // Starting at or past the visible length is tested before ending past it, which would
    // otherwise take every seat that starts past it.
    if (start >= visible)
        return 2;
    return end > visible ? 1 : 0;
}

void IGPWidgetSeatImpl::GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl*, uint32_t)
{
    GetRectThrough(out, context != nullptr ? &context->recorders : nullptr);
}

int32_t IGPWidgetSeatImpl::Remeasure(uint8_t axis, int32_t value, int32_t mode, int32_t reset)
{
    RefPtr<IGPWidgetImpl> child = m_child;
    if (!child)
        return -3;
    uint8_t extra = 0;
    const uint8_t scaleMode = GetScaleMode(axis == 0, &extra);
    if (reset != 0) {
        ResetScale(axis);
        if (scaleMode == 1 || scaleMode == 2)
            return 0;
    }
    switch (scaleMode) {
    case 1:
    case 2:
        if (mode != extra)
            return mode;
        if (scaleMode == 1) {
            SetScale(axis, 0);
        } else {
            SetScale(axis, static_cast<uint8_t>(std::clamp(value, 0, 255)));
            child->DropSizeCache(true);
        }
        return 0;
    case 3:
        child->ResetSeatSizes(axis, static_cast<uintptr_t>(value), static_cast<uintptr_t>(mode),
                              static_cast<uintptr_t>(reset));
        return 0;
    default:
        return -3;
    }
}

CSeatsArrangeSetting* IGPWidgetSeatImpl::GetSharedSetting()
{
    return m_owner != nullptr ? m_owner->GetArrangeSetting(this) : nullptr;
}

void IGPWidgetSeatImpl::ClearChild()
{
    IGPWidgetSeatBase::ClearChild();
    LetChildGo();
    m_child.Reset();
    m_owner = nullptr;
    NoteEventClimbChanged();
    NoteWidgetOwnersChanged();
}

void IGPWidgetSeatImpl::LetChildGo()
{
    if (!m_child)
        return;
    m_child->UnregisterName();
    // A child still owned here would name a seat that may go before it.
    if (m_child->GetOwner() == static_cast<IQXVObject*>(this))
        m_child->ReplaceSeatOwner(nullptr);
    m_child->ForgetOwner(static_cast<IQXVObject*>(this));
}

void IGPWidgetSeatImpl::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (request == nullptr || !StepRequest(code, request))
        return;
    request->lastSeat = this;
    if (m_owner != nullptr)
        m_owner->BubbleRequest(code, request);
    OnBubbled(code, request);
    // Last: the release may end the seat.
    if (code == kRequestRelease)
        Release();
}

// Always inline: every request passes it at every seat on its way.
[[gnu::always_inline]] inline bool IGPWidgetSeatImpl::StepRequest(uint8_t code, CWidgetRequest* request)
{
    const bool ownSeat = request->seat == this;
    CGPRect own;
    switch (code) {
    case kRequestRectByPath:
        if (request->guard == nullptr || !GetPathMark())
            return false;
        break;
    case kRequestRectInWindow:
    case kRequestRectInRoot:
        GetRect(&own, nullptr, nullptr, 0);
        if (!ownSeat)
            request->rect.Offset(own.left, own.top);
        break;
    case kRequestFindRect:
        GetRect(&own, nullptr, nullptr, 0);
        if (!ownSeat)
            request->point.Offset(own.left, own.top);
        break;
    case kRequestArrange:
        if (m_child)
            m_child->DropSizeCache(true);
        MarkDirty(true);
        request->arrangedResult = 1;
        request->needsTarget = 1;
        break;
    case kRequestRedraw:
        StepRedraw(request);
        return true;
    case kRequestHold:
        if (request->referenceList != nullptr)
            (void)request->referenceList->AddTail(this);
        else
            AddRef();
        return true;
    default:
        return true;
    }
    if (request->seatPath != nullptr)
        request->seatPath->Add(this);
    return true;
}

// Code 11: the seat rectangle is set to the seat's own (when asked) or moved by its
// origin; the first seat makes its rectangle the request's and becomes the request's seat,
// every later one moves the request's rectangle by its origin and clips it to itself.
void IGPWidgetSeatImpl::StepRedraw(CWidgetRequest* request)
{
    CGPRect own;
    GetRect(&own, nullptr, nullptr, 0);
    if (request->resetSeatRect != 0) {
        request->seatRect = own;
        request->resetSeatRect = 0;
    } else {
        request->seatRect.Offset(own.left, own.top);
    }
    if (request->resetRect != 0) {
        request->rect = own;
        request->resetRect = 0;
        request->resetSeatRect = 1;
        request->seat = this;
    } else {
        request->rect.Offset(own.left, own.top);
        request->rect.Intersect(own);
    }
}

uint32_t IGPWidgetSeatImpl::GetWindowEnableUp()
{
    IGPWidgetSeatImpl* ownerSeat = m_owner != nullptr ? m_owner->GetSeat(true) : nullptr;
    return ownerSeat != nullptr ? ownerSeat->GetWindowEnableUp() : 0;
}

void IGPWidgetSeatImpl::GetOwnRect(CGPRect* out)
{
    if (out != nullptr)
        *out = m_rect;
}

void IGPWidgetSeatImpl::GetRectThrough(CGPRect* out, const SeatRecorderPair* recorders)
{
    if (out == nullptr)
        return;
    *out = m_rect;
    if (recorders == nullptr)
        return;
    if (recorders->horizontal != nullptr)
        recorders->horizontal->GetSpan(this, &out->left, &out->right);
    if (recorders->vertical != nullptr)
        recorders->vertical->GetSpan(this, &out->top, &out->bottom);
}

void IGPWidgetSeatImpl::ChildHook1(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag)
{
    if (m_child)
        m_child->SetBoundValue(button, argument, value, flag);
}

void IGPWidgetSeatImpl::ChildHook2(IGPWidgetImpl* button, uint32_t argument, int32_t* value)
{
    if (m_child)
        m_child->GetBoundValue(button, argument, value);
}

void IGPWidgetSeatImpl::ChildHook3(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool* hidden)
{
    if (m_child)
        m_child->IsBoundHidden(button, argument, value, hidden);
}

void IGPWidgetSeatImpl::SetWidget(IGPWidgetImpl* widget)
{
    SeatWidget(widget);
    RequestOwnerArrange();
}

void IGPWidgetSeatImpl::SetWidgetQuietly(IGPWidgetImpl* widget)
{
    SeatWidget(widget);
    if (m_owner != nullptr)
        m_owner->DropSizeCacheUp();
}

IGPWidgetImpl* IGPWidgetSeatImpl::TakeWidget()
{
    RefPtr<IGPWidgetImpl> former = m_child;
    SeatWidget(nullptr);
    RequestOwnerArrange();
    return former.Leak();
}

void IGPWidgetSeatImpl::SeatWidget(IGPWidgetImpl* widget)
{
    if (m_child && m_child->IsTypeOf(kKindExternalSeat))
        m_child->SetWrappedWidget(widget);
    else
        AttachChildWidget(m_child, widget, this);
}

void IGPWidgetSeatImpl::RequestOwnerArrange()
{
    if (IGPWidgetImpl* owner = WidgetBaseOf(m_owner))
        owner->RequestArrange();
}

bool IGPWidgetSeatImpl::MoveWidgetInto(IGPWidgetImpl* container, IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return false;
    if (container == nullptr && widget == m_child.Get())
        return true;
    RefPtr<IGPWidgetImpl> moving(widget);
    if (container == nullptr) {
        if (m_owner != nullptr && IsAncestorWidget(m_owner, widget))
            return false;
        widget->Detach();
        SetWidget(widget);
        return true;
    }
    const bool onOwnerChain = m_owner != nullptr && IsAncestorWidget(m_owner, container);
    if (!container->IsContainer() || !onOwnerChain || IsAncestorWidget(widget, container) ||
        IsAncestorWidget(container, widget))
        return false;
    widget->Detach();
    return container->InsertChild(widget, false) != nullptr;
}

bool IGPWidgetSeatImpl::WrapWidget(IGPWidgetImpl* wrapper, IGPWidgetImpl* inner, IGPWidgetImpl* widget)
{
    IGPWidgetImpl* container = inner != nullptr ? inner : wrapper;
    if (wrapper == nullptr || widget == nullptr || widget != m_child.Get() || !container->IsContainer() ||
        IsAncestorWidget(container, widget) || IsAncestorWidget(wrapper, widget))
        return false;
    RefPtr<IGPWidget2> ownerHeld(m_owner);
    RefPtr<IGPWidgetImpl> wrapped(widget);
    SetWidget(wrapper);
    if (container->InsertChild(widget, false) != nullptr)
        return true;
    // The container refused: the child goes back.
    SetWidget(widget);
    return false;
}

void IGPWidgetSeatImpl::SwapWith(IGPWidgetSeatImpl* other)
{
    if (other == nullptr || other == this)
        return;
    SwapSettingsWith(*other);
    std::swap(m_child, other->m_child);
    if (m_child)
        m_child->ForgetOwner(static_cast<IQXVObject*>(other));
    if (other->m_child)
        other->m_child->ForgetOwner(static_cast<IQXVObject*>(this));
    MoveChildTo(m_child.Get(), this);
    MoveChildTo(other->m_child.Get(), other);
}

void IGPWidgetSeatImpl::DetachChild()
{
    if (!m_child)
        return;
    if (m_owner != nullptr) {
        if (CWidgetTemps* temps = Temps())
            temps->RememberParent(m_child.Get(), m_owner);
    }
    m_child->SetParent(nullptr);
}

IQXVObjectIterator* IGPWidgetSeatImpl::NewContentIterator(uint32_t direction)
{
    IGPWidgetImpl* content = m_child ? m_child->GetContentWidget() : nullptr;
    return content != nullptr && content->IsContainer() ? content->NewChildIterator(direction) : nullptr;
}

IGPFindRectCallback* IGPWidgetSeatImpl::FindRect(IGPFindRectCallback* callback)
{
    CWidgetRequest request(m_child.Get(), this, 1);
    request.callback = callback;
    request.point = CGPPoint(m_rect.left, m_rect.top);
    BubbleRequest(kRequestFindRect, &request);
    IGPFindRectCallback* found = request.callback;
    request.Finish();
    return found;
}

IGPWidgetSeatImpl* IGPWidgetSeatImpl::GetOwnerSeat(bool searchUp)
{
    return m_owner != nullptr ? m_owner->GetSeat(searchUp) : nullptr;
}

void IGPWidgetSeatImpl::SeatRectInContext(const CGPPoint* origin, ArrangeContext* context, CGPRect* out)
{
    if (out == nullptr)
        return;
    GetRectThrough(out, context != nullptr ? &context->recorders : nullptr);
    if (origin != nullptr)
        out->Offset(origin->x, origin->y);
}
