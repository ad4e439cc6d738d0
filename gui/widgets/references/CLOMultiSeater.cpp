#include "gui/widgets/references/CLOMultiSeater.h"

#include <algorithm>
#include <new>

#include "GP/WidgetStateRecord.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [multi-seater requests]
// A request that climbs from the multi-seater must reach every place that shows it, yet
// the part of the way the places share must be climbed once:
// 1. the stop widget is set to the owners' common ancestor for the duration;
// 2. the request climbs each owner in list order and ends at that ancestor;
// 3. the stop widget is restored and the ancestor carries the request on.
// Arrangement and redraw requests go this way. Name requests climb every owner in full,
// each from the location record as it came in; rectangle and other requests climb the
// first owner only. Without owners the request ends here, as with any widget without an
// owner: the common ancestor of no owners is the multi-seater itself, and handing the
// request to it again would never end.

namespace {

bool OwnerLess(IQXVObject* left, IQXVObject* right)
{
    IGPWidget2* leftKey = OwnerWidgetOf(left);
    IGPWidget2* rightKey = OwnerWidgetOf(right);
    return leftKey != rightKey ? leftKey < rightKey : left < right;
}

} // namespace

// The clone refers to the widget without taking it over: the widget keeps its owner.
CLOMultiSeater::CLOMultiSeater(CLOMultiSeater& source, uint32_t initialCount)
    : CLQRefrenceBase(source.GetInnerWidget(), initialCount, ReferOnly{})
{
}

IQXVObject* CLOMultiSeater::Clone(uint32_t)
{
    return new (std::nothrow) CLOMultiSeater(*this, 1);
}

bool CLOMultiSeater::HasOwner(IQXVObject* owner) const
{
    // A plain search: an owner seat's widget may change after it was listed, which would
    // leave a search by the sort key blind to it.
    return owner != nullptr && std::find(m_owners.begin(), m_owners.end(), owner) != m_owners.end();
}

std::vector<RefPtr<IQXVObject>> CLOMultiSeater::HoldOwners() const
{
    return std::vector<RefPtr<IQXVObject>>(m_owners.begin(), m_owners.end());
}

IGPWidget2* CLOMultiSeater::SetParent(IQXVObject* owner)
{
    if (owner == nullptr || HasOwner(owner))
        return GetParent();
    try {
        m_owners.insert(std::lower_bound(m_owners.begin(), m_owners.end(), owner, OwnerLess), owner);
    } catch (const std::bad_alloc&) {
        return GetParent();
    }
    CGPOverlayManager::NoteLocationChange();
    if (IGPWidget2* widget = OwnerWidgetOf(owner))
        widget->OnChildAttached(this);
    return GetParent();
}

void CLOMultiSeater::DetachFromParent(IQXVObject* owner, bool tell)
{
    auto at = owner != nullptr ? std::find(m_owners.begin(), m_owners.end(), owner) : m_owners.end();
    if (at == m_owners.end())
        return;
    m_owners.erase(at);
    CGPOverlayManager::NoteLocationChange();
    if (tell) {
        RefPtr<IGPWidgetImpl> protector(this);
        if (IGPWidget2* widget = OwnerWidgetOf(owner))
            widget->OnChildDetached(this);
    }
    if (IGPWidgetImpl* referred = GetInnerWidget())
        referred->DropSizeCache(true);
}

IGPWidget2* CLOMultiSeater::ParentFrom(IGPWidget2* start)
{
    // An owner without a widget leaves the ancestor as it is (CommonAncestorWidget of null
    // and b is b), so it is passed over without the call.
    IGPWidget2* ancestor = start;
    for (IQXVObject* owner : m_owners) {
        if (IGPWidget2* widget = OwnerWidgetOf(owner))
            ancestor = CommonAncestorWidget(widget, ancestor);
    }
    return ancestor;
}

bool CLOMultiSeater::AcceptsPathSeat(IGPWidgetSeatImpl* seat)
{
    return HasOwner(seat);
}

void CLOMultiSeater::ClimbOwner(IQXVObject* owner, uint8_t code, CWidgetRequest* request)
{
    if (owner->IsTypeOf(kKindSeat))
        static_cast<IGPWidgetSeatImpl*>(owner)->BubbleRequest(code, request);
    else
        static_cast<IGPWidget2*>(owner)->BubbleRequest(code, request);
}

void CLOMultiSeater::BubbleToFirstOwner(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IQXVObject> first(m_owners.front());
    request->lastWidget = this;
    ClimbOwner(first.Get(), code, request);
}

void CLOMultiSeater::BubbleToAll(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidget2> ancestor(ParentFrom(nullptr));
    // Held first: a request may make an owner leave the list.
    const std::vector<RefPtr<IQXVObject>> owners = HoldOwners();
    IGPWidget2* stop = request->stopWidget;
    request->stopWidget = ancestor.Get();
    for (const RefPtr<IQXVObject>& owner : owners) {
        request->lastWidget = this;
        ClimbOwner(owner.Get(), code, request);
    }
    request->stopWidget = stop;
    if (ancestor && ancestor.Get() != stop)
        ancestor->BubbleRequest(code, request);
}

void CLOMultiSeater::BubbleCopies(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const std::vector<RefPtr<IQXVObject>> owners = HoldOwners();
    WidgetLocation* location = request->location;
    const WidgetLocation saved = location != nullptr ? *location : WidgetLocation{};
    for (const RefPtr<IQXVObject>& owner : owners) {
        request->lastWidget = this;
        ClimbOwner(owner.Get(), code, request);
        if (location != nullptr)
            *location = saved;
    }
}

void CLOMultiSeater::NotifyAll(uint32_t code, WidgetStateRecord* record, void* detail, uintptr_t value)
{
    RefPtr<IGPWidgetImpl> protector(this);
    for (const RefPtr<IQXVObject>& owner : HoldOwners()) {
        IGPWidgetSeatImpl* seat = SeatOf(owner.Get());
        if (seat != nullptr)
            seat->NotifyParent(code, record, detail, value);
    }
}

void CLOMultiSeater::NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value)
{
    if (code != 0)
        NotifyAll(code, static_cast<WidgetStateRecord*>(record), detail, value);
}

void CLOMultiSeater::OnRectRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleToFirstOwner(kRequestFindRect, request);
}

void CLOMultiSeater::OnArrangeRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleToAll(kRequestArrange, request);
}

void CLOMultiSeater::OnRedrawRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleToAll(kRequestRedraw, request);
}

void CLOMultiSeater::OnNamesRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleCopies(kRequestDescribeLocation, request);
}

void CLOMultiSeater::OnOtherRequest(uint8_t code, IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleToFirstOwner(code, request);
}
