#include "gui/widgets/references/CLOMultiSeater.h"

#include <algorithm>
#include <new>

#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [multi-seater requests]
// A request that climbs from the multi-seater must reach every place that shows it, yet
// the part of the way the places share must be climbed once:
// 1. the stop widget is set to the owners' common ancestor for the duration;
// 2. the request climbs each owner in list order and ends at that ancestor;
// 3. the stop widget is restored and the ancestor carries the request on.
// Arrangement and redraw requests go this way; rectangle, name and other requests climb
// the first owner only. Without owners the request ends here, as with any widget without
// an owner: the common ancestor of no owners is the multi-seater itself, and handing the
// request to it again would never end.

namespace {

IGPWidget2* OwnerKey(const IQXVObject* owner)
{
    return OwnerWidgetOf(const_cast<IQXVObject*>(owner));
}

bool OwnerLess(const RefPtr<IQXVObject>& entry, IQXVObject* owner)
{
    IGPWidget2* left = OwnerKey(entry.Get());
    IGPWidget2* right = OwnerKey(owner);
    return left != right ? left < right : entry.Get() < owner;
}

} // namespace

CLOMultiSeater::CLOMultiSeater(CLOMultiSeater& source, uint32_t initialCount)
    : CLQRefrenceBase(source.GetInnerWidget(), initialCount)
{
}

IQXVObject* CLOMultiSeater::Clone(uint32_t)
{
    return new (std::nothrow) CLOMultiSeater(*this, 1);
}

std::vector<RefPtr<IQXVObject>>::const_iterator CLOMultiSeater::LowerBound(IQXVObject* owner) const
{
    return std::lower_bound(m_owners.begin(), m_owners.end(), owner, OwnerLess);
}

bool CLOMultiSeater::HasOwner(IQXVObject* owner) const
{
    auto at = LowerBound(owner);
    return owner != nullptr && at != m_owners.end() && at->Get() == owner;
}

IGPWidget2* CLOMultiSeater::SetParent(IQXVObject* owner)
{
    if (owner == nullptr || HasOwner(owner))
        return GetParent();
    try {
        m_owners.insert(LowerBound(owner), RefPtr<IQXVObject>(owner));
    } catch (const std::bad_alloc&) {
        return GetParent();
    }
    if (IGPWidget2* widget = OwnerWidgetOf(owner))
        widget->OnChildAttached(this);
    return GetParent();
}

void CLOMultiSeater::DetachFromParent(IQXVObject* owner, bool tell)
{
    if (!HasOwner(owner))
        return;
    RefPtr<IQXVObject> leaving = *LowerBound(owner);
    m_owners.erase(LowerBound(owner));
    if (tell) {
        if (IGPWidget2* widget = OwnerWidgetOf(leaving.Get()))
            widget->OnChildDetached(this);
    }
    if (IGPWidgetImpl* referred = GetInnerWidget())
        referred->DropSizeCache(true);
}

IGPWidget2* CLOMultiSeater::ParentFrom(IGPWidget2* start)
{
    IGPWidget2* ancestor = start;
    for (const RefPtr<IQXVObject>& owner : m_owners)
        ancestor = CommonAncestorWidget(OwnerWidgetOf(owner.Get()), ancestor);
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
    RefPtr<IQXVObject> first = m_owners.front();
    request->lastWidget = this;
    ClimbOwner(first.Get(), code, request);
}

void CLOMultiSeater::BubbleToAll(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidget2> ancestor(ParentFrom(nullptr));
    // Copied first: a request may make an owner leave the list.
    const std::vector<RefPtr<IQXVObject>> owners = m_owners;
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
    BubbleToFirstOwner(kRequestDescribeLocation, request);
}

void CLOMultiSeater::OnOtherRequest(uint8_t code, IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleToFirstOwner(code, request);
}
