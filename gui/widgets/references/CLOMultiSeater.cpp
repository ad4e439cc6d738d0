#include "gui/widgets/references/CLOMultiSeater.h"

#include <algorithm>
#include <new>

#include "GP/WidgetStateRecord.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/state/WidgetStateFill.h"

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
// Notifications reach the seat of every place. The state an arrangement of the
// multi-seater by itself starts from is the first place's alone: that arrangement lays out
// one place, and asking every place would make arranging each of n places cost n.

// note [walking the owners]
// A step of a walk calls out, and the call may make owners join or leave. The walk reads
// the array as it started, without a copy: a change while a walk runs first moves that
// array aside (it lives until the last walk ends) and changes a copy. Owners are not
// counted, but each leaves the list before it goes (see the class comment), so an owner
// still listed is alive: once an owner left, the walk asks the list before each step.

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

// See note [walking the owners].
template <typename Step> void CLOMultiSeater::ForEachOwner(Step step)
{
    const Owner* const owners = m_owners.data();
    const size_t count = m_owners.size();
    const uint32_t removals = m_removals;
    ++m_walks;
    for (size_t index = 0; index < count; ++index) {
        const Owner owner = owners[index];
        if (removals != m_removals && FindOwner(owner.object) == m_owners.end())
            continue;
        RefPtr<IQXVObject> held(owner.object);
        step(owner);
    }
    if (--m_walks == 0)
        m_walkedArrays.clear();
}

void CLOMultiSeater::KeepWalkedArray()
{
    if (m_walks == 0)
        return;
    // Copied first, so that running out of memory leaves the list as it was; moving the
    // vector keeps its array where the walks read it.
    std::vector<Owner> copy = m_owners;
    m_walkedArrays.push_back(std::move(m_owners));
    m_owners = std::move(copy);
}

void CLOMultiSeater::NoteOwnersChanged()
{
    NoteWidgetOwnersChanged();
    CGPOverlayManager::NoteLocationChange();
}

IGPWidget2* CLOMultiSeater::GetParent()
{
    const uint64_t stamp = GetWidgetOwnersStamp();
    if (m_parentStamp != stamp) {
        m_parent = ParentFrom(nullptr);
        m_parentStamp = stamp;
    }
    return m_parent;
}

IGPWidget2* CLOMultiSeater::SetParent(IQXVObject* owner)
{
    if (owner == nullptr || HasOwner(owner))
        return GetParent();
    try {
        const Owner listed = OwnerOf(owner);
        KeepWalkedArray();
        m_owners.insert(std::lower_bound(m_owners.begin(), m_owners.end(), listed, OwnerLess), listed);
    } catch (const std::bad_alloc&) {
        return GetParent();
    }
    NoteOwnersChanged();
    if (IGPWidget2* widget = OwnerWidgetOf(owner))
        widget->OnChildAttached(this);
    return GetParent();
}

void CLOMultiSeater::DetachFromParent(IQXVObject* owner, bool tell)
{
    auto at = owner != nullptr ? FindOwner(owner) : m_owners.end();
    if (at == m_owners.end())
        return;
    const IQXVObject* const leaving = at->object;
    try {
        KeepWalkedArray();
    } catch (const std::bad_alloc&) {
        // Out of memory, the owner still leaves: a running walk may then pass one owner
        // over or meet one twice, but none that left.
    }
    m_owners.erase(std::find_if(m_owners.begin(), m_owners.end(),
                                [leaving](const Owner& listed) { return listed.object == leaving; }));
    ++m_removals;
    NoteOwnersChanged();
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
    RefPtr<IGPWidget2> ancestor(GetParent());
    IGPWidget2* stop = request->stopWidget;
    request->stopWidget = ancestor.Get();
    ForEachOwner([this, code, request](const Owner& owner) {
        request->lastWidget = this;
        ClimbOwner(owner, code, request);
    });
    request->stopWidget = stop;
    if (ancestor && ancestor.Get() != stop)
        ancestor->BubbleRequest(code, request);
}

void CLOMultiSeater::BubbleEachPlace(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    ForEachOwner([this, code, request](const Owner& owner) {
        CWidgetRequest copy = *request;
        copy.lastWidget = this;
        ClimbOwner(owner, code, &copy);
        request->result |= copy.result;
    });
}

void CLOMultiSeater::BubbleCopies(uint8_t code, CWidgetRequest* request)
{
    if (m_owners.empty() || request == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    WidgetLocation* location = request->location;
    const WidgetLocation saved = location != nullptr ? *location : WidgetLocation{};
    ForEachOwner([this, code, request, location, &saved](const Owner& owner) {
        request->lastWidget = this;
        ClimbOwner(owner, code, request);
        if (location != nullptr)
            *location = saved;
    });
}

void CLOMultiSeater::NotifyAll(uint32_t code, WidgetStateRecord* record, void* detail, uintptr_t value)
{
    RefPtr<IGPWidgetImpl> protector(this);
    ForEachOwner([code, record, detail, value](const Owner& owner) {
        IGPWidgetSeatImpl* seat = owner.seat != nullptr ? owner.seat : SeatOf(owner.object);
        if (seat != nullptr)
            seat->NotifyParent(code, record, detail, value);
    });
}

void CLOMultiSeater::NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value)
{
    if (code != 0)
        NotifyAll(code, static_cast<WidgetStateRecord*>(record), detail, value);
}

void CLOMultiSeater::FillArrangedState(WidgetStateRecord* state)
{
    if (m_owners.empty())
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const Owner first = m_owners.front();
    RefPtr<IQXVObject> held(first.object);
    IGPWidgetSeatImpl* seat = first.seat != nullptr ? first.seat : SeatOf(first.object);
    if (seat != nullptr)
        seat->NotifyParent(kFillArrangedState, state, nullptr, 0);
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
    ForEachOwner([this, code, request](const Owner& owner) { DrawAllPlaces(owner.object, code, request); });
}

void CLOMultiSeater::OnNamesRequest(IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleCopies(kRequestDescribeLocation, request);
}

void CLOMultiSeater::OnOtherRequest(uint8_t code, IGPWidgetSeatImpl*, CWidgetRequest* request)
{
    BubbleToFirstOwner(code, request);
}
