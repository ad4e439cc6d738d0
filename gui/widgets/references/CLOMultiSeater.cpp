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
// Arrangement requests go this way. A redraw cannot share its way: its first seat makes
// the rectangle its own and every later seat clips to itself, so one request would draw
// one place; each owner gets a copy that climbs to the root. Name requests climb every owner in full,
// each from the location record as it came in; rectangle and other requests climb the
// first owner only. Without owners the request ends here, as with any widget without an
// owner: the common ancestor of no owners is the multi-seater itself, and handing the
// request to it again would never end.

// The clone refers to the widget without taking it over: the widget keeps its owner.
CLOMultiSeater::CLOMultiSeater(CLOMultiSeater& source, uint32_t initialCount)
    : CLQRefrenceBase(source.GetInnerWidget(), initialCount, ReferOnly{})
{
}

IQXVObject* CLOMultiSeater::Clone(uint32_t)
{
    return new (std::nothrow) CLOMultiSeater(*this, 1);
}

CLOMultiSeater::Owner CLOMultiSeater::OwnerOf(IQXVObject* object)
{
    return Owner{object, object->IsTypeOf(kKindSeat) ? static_cast<IGPWidgetSeatImpl*>(object) : nullptr};
}

IGPWidget2* CLOMultiSeater::WidgetOf(const Owner& owner)
{
    return owner.seat != nullptr ? owner.seat->GetOwner() : static_cast<IGPWidget2*>(owner.object);
}

bool CLOMultiSeater::OwnerLess(const Owner& left, const Owner& right)
{
    IGPWidget2* leftKey = WidgetOf(left);
    IGPWidget2* rightKey = WidgetOf(right);
    return leftKey != rightKey ? leftKey < rightKey : left.object < right.object;
}

std::vector<CLOMultiSeater::Owner>::const_iterator CLOMultiSeater::FindOwner(IQXVObject* object) const
{
    // A plain search: an owner seat's widget may change after it was listed, which would
    // leave a search by the sort key blind to it.
    return std::find_if(m_owners.begin(), m_owners.end(),
                        [object](const Owner& owner) { return owner.object == object; });
}

bool CLOMultiSeater::HasOwner(IQXVObject* owner) const
{
    return owner != nullptr && FindOwner(owner) != m_owners.end();
}

std::vector<CLOMultiSeater::HeldOwner> CLOMultiSeater::HoldOwners() const
{
    std::vector<HeldOwner> held;
    held.reserve(m_owners.size());
    for (const Owner& owner : m_owners)
        held.push_back(HeldOwner{RefPtr<IQXVObject>(owner.object), owner});
    return held;
}

IGPWidget2* CLOMultiSeater::SetParent(IQXVObject* owner)
{
    if (owner == nullptr || HasOwner(owner))
        return GetParent();
    try {
        const Owner listed = OwnerOf(owner);
        m_owners.insert(std::lower_bound(m_owners.begin(), m_owners.end(), listed, OwnerLess), listed);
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
    auto at = owner != nullptr ? FindOwner(owner) : m_owners.end();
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
    for (const Owner& owner : m_owners) {
        if (IGPWidget2* widget = WidgetOf(owner))
            ancestor = CommonAncestorWidget(widget, ancestor);
    }
    return ancestor;
}

bool CLOMultiSeater::AcceptsPathSeat(IGPWidgetSeatImpl* seat)
{
    return HasOwner(seat);
}

void CLOMultiSeater::ClimbOwner(const Owner& owner, uint8_t code, CWidgetRequest* request)
{
    if (owner.seat != nullptr)
        owner.seat->BubbleRequest(code, request);
    else
        static_cast<IGPWidget2*>(owner.object)->BubbleRequest(code, request);
}

void CLOMultiSeater::BubbleToFirstOwner(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const Owner first = m_owners.front();
    RefPtr<IQXVObject> held(first.object);
    request->lastWidget = this;
    ClimbOwner(first, code, request);
}

void CLOMultiSeater::BubbleToAll(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidget2> ancestor(ParentFrom(nullptr));
    // Held first: a request may make an owner leave the list.
    const std::vector<HeldOwner> owners = HoldOwners();
    IGPWidget2* stop = request->stopWidget;
    request->stopWidget = ancestor.Get();
    for (const HeldOwner& held : owners) {
        request->lastWidget = this;
        ClimbOwner(held.owner, code, request);
    }
    request->stopWidget = stop;
    if (ancestor && ancestor.Get() != stop)
        ancestor->BubbleRequest(code, request);
}

void CLOMultiSeater::BubbleEachPlace(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const std::vector<HeldOwner> owners = HoldOwners();
    for (const HeldOwner& held : owners) {
        CWidgetRequest copy = *request;
        copy.lastWidget = this;
        ClimbOwner(held.owner, code, &copy);
        request->result |= copy.result;
    }
}

void CLOMultiSeater::BubbleCopies(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const std::vector<HeldOwner> owners = HoldOwners();
    WidgetLocation* location = request->location;
    const WidgetLocation saved = location != nullptr ? *location : WidgetLocation{};
    for (const HeldOwner& held : owners) {
        request->lastWidget = this;
        ClimbOwner(held.owner, code, request);
        if (location != nullptr)
            *location = saved;
    }
}

void CLOMultiSeater::NotifyAll(uint32_t code, WidgetStateRecord* record, void* detail, uintptr_t value)
{
    RefPtr<IGPWidgetImpl> protector(this);
    for (const HeldOwner& held : HoldOwners()) {
        IGPWidgetSeatImpl* seat = held.owner.seat != nullptr ? held.owner.seat : SeatOf(held.owner.object);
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
    BubbleEachPlace(kRequestRedraw, request);
}

void CLOMultiSeater::OnPlacesRequest(uint8_t code, CWidgetRequest* request)
{
    RefPtr<IGPWidgetImpl> protector(this);
    for (const HeldOwner& held : HoldOwners())
        DrawAllPlaces(held.owner.object, code, request);
}

void CLOMultiSeater::OnNamesRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleCopies(kRequestDescribeLocation, request);
}

void CLOMultiSeater::OnOtherRequest(uint8_t code, IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleToFirstOwner(code, request);
}
