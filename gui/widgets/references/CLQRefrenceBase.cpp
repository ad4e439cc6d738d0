#include "gui/widgets/references/CLQRefrenceBase.h"

#include <algorithm>
#include <new>

#include "GP/IGPWidgetSeatPath.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/runtime/CLQDebugChannel.h"
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/registry/CGPRefrenceManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"

QXV_DEBUG_CHANNEL("widgets")

// note [reference requests]
// A request that climbs from the shared widget reaches the reference through the place it
// came from; at its stop widget it ends. Places requests go to OnPlacesRequest (note
// [reference places]). With a current seat in its path, that seat is offered to
// AcceptsPathSeat (not for code 8, whose path only records the climb): a refused seat
// ends the request here; an accepted one moves the path one step on. Then:
// - codes 1 to 3 (rectangles) climb on through the accepted seat and are then mapped
//   through this widget's recorders (note [reference rectangles]);
// - code 4 goes to OnRectRequest, 8 to OnArrangeRequest, 11 to OnRedrawRequest, 13 to
//   OnNamesRequest and every other code to OnOtherRequest, each with the accepted seat.

// note [reference rectangles]
// The shared widget keeps one set of positions per place length, so a rectangle that
// climbed out of it is mapped through the recorders of the lengths it has:
// 1. the request's seat path (the outer path) is put aside and a fresh one replaces it
//    while the request climbs through the accepted seat; then the outer path is back;
// 2. code 1: the rectangle takes the spans that the recorders of its width and height
//    keep for the outer path's current seat;
// 3. codes 2 and 3: for every seat the outer path holds from its cursor on, the rectangle
//    takes that seat's spans in the recorders of its width and height and is moved by
//    the request's origin (its point); each seat is held for its step and released after.
// An axis without a recorder of the rectangle's length keeps its span.

// note [reference places]
// A places request (code 2 or 3 with a stacker) collects every place its sender stands
// at. Inside the shared widget the seats it climbed (its seat path, innermost first) stand
// at other positions for each length of place, and this widget may itself stand at several
// places, so the request does not climb on as one: for each way up this widget has
// (OnPlacesRequest: a reference its owner, the multi-seater every owner), DrawAllPlaces
// 1. puts a fresh stacker and seat path into the request and sends it up the way: a seat
//    from its own rectangle, an owner widget from the corner of the area this widget fills;
//    the root (or a reference further up, the same way) pushes each place of this widget;
// 2. for each place collected, lays the seats of the request's own path out from the
//    place's corner, outermost first, each at its spans in the recorders of the place's
//    width and height (a seat without entry at its own rectangle), and pushes the
//    innermost seat's rectangle on the request's own stacker;
// 3. puts stacker, path, seat and rectangle back.
// The request's path records the climb here, so it is not offered to AcceptsPathSeat.

namespace {

int32_t LengthOf(const CGPRect& rect, bool horizontal)
{
    return horizontal ? rect.Width() : rect.Height();
}

IGPSeatRecorder*& RecorderField(SeatRecorderPair& pair, bool horizontal)
{
    return horizontal ? pair.horizontal : pair.vertical;
}

} // namespace

CLQRefrenceBase::CLQRefrenceBase(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQWidgetIncarnate(inner, initialCount)
{
    Register(true);
}

CLQRefrenceBase::CLQRefrenceBase(IGPWidgetImpl* inner, uint32_t initialCount, ReferOnly)
    : CLQWidgetIncarnate(uint8_t{0}, initialCount)
{
    InnerSlot() = inner;
    Register(true);
}

CLQRefrenceBase::CLQRefrenceBase(CLQRefrenceBase& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount)
{
    Register(true);
}

CLQRefrenceBase::~CLQRefrenceBase()
{
    Register(false);
    LetGoOfForeignInner();
}

bool CLQRefrenceBase::OwnsInner()
{
    IGPWidgetImpl* inner = GetInnerWidget();
    return inner != nullptr &&
           inner->GetOwner() == static_cast<IQXVObject*>(static_cast<IGPWidgetImpl*>(this));
}

void CLQRefrenceBase::LetGoOfForeignInner()
{
    if (GetInnerWidget() != nullptr && !OwnsInner())
        InnerSlot().Reset();
}

void CLQRefrenceBase::Register(bool add)
{
    IGPWidgetImpl* inner = GetInnerWidget();
    CWidgetRegistry* registry = inner != nullptr ? GetWidgetRegistry() : nullptr;
    CGPRefrenceManager* manager = registry != nullptr ? registry->GetRefrenceManager() : nullptr;
    if (manager == nullptr)
        return;
    if (add)
        manager->Add(inner, this);
    else
        manager->Remove(inner, this);
}

void CLQRefrenceBase::SetInnerWidget(IGPWidgetImpl* widget)
{
    Register(false);
    LetGoOfForeignInner();
    CLQWidgetIncarnate::SetInnerWidget(widget);
    Register(true);
}

CLQRefrenceBase::Entry* CLQRefrenceBase::FindEntry(bool horizontal, int32_t length, bool create)
{
    RecorderTable& table = Table(horizontal);
    auto at = std::lower_bound(table.begin(), table.end(), length,
                               [](const Entry& entry, int32_t key) { return entry.length < key; });
    if (at != table.end() && at->length == length)
        return &*at;
    if (!create)
        return nullptr;
    auto recorder =
        RefPtr<CSeatRecorderPolymorphic>::Adopt(new (std::nothrow) CSeatRecorderPolymorphic(horizontal));
    if (recorder.Get() == nullptr)
        return nullptr;
    try {
        return &*table.insert(at, Entry{length, 0, std::move(recorder)});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

IGPSeatRecorder* CLQRefrenceBase::Install(bool horizontal, SeatRecorderPair& pair, const CGPRect& rect,
                                          bool create)
{
    IGPSeatRecorder*& field = RecorderField(pair, horizontal);
    IGPSeatRecorder* previous = field;
    if (Entry* entry = FindEntry(horizontal, LengthOf(rect, horizontal), create)) {
        if (create)
            ++entry->uses;
        field = entry->recorder.Get();
    }
    return previous;
}

IGPSeatRecorder* CLQRefrenceBase::UseRecorder(bool horizontal, ArrangeContext* context)
{
    return context != nullptr ? Install(horizontal, context->recorders, context->rect, true) : nullptr;
}

IGPSeatRecorder* CLQRefrenceBase::UseDrawRecorder(bool horizontal, WidgetDrawContext* context)
{
    return context != nullptr ? Install(horizontal, context->recorders, context->rect, false) : nullptr;
}

CSeatRecorderPolymorphic* CLQRefrenceBase::FindRecorder(bool horizontal, int32_t length) const
{
    const Entry* entry = const_cast<CLQRefrenceBase*>(this)->FindEntry(horizontal, length, false);
    return entry != nullptr ? entry->recorder.Get() : nullptr;
}

uint32_t CLQRefrenceBase::GetUseCount(bool horizontal, int32_t length) const
{
    const Entry* entry = const_cast<CLQRefrenceBase*>(this)->FindEntry(horizontal, length, false);
    return entry != nullptr ? entry->uses : 0;
}

void CLQRefrenceBase::Prune(bool horizontal, const std::vector<IQXVObject*>& places)
{
    RecorderTable& table = Table(horizontal);
    if (table.empty() || places.size() == table.size())
        return;
    for (Entry& entry : table)
        entry.uses = 0;
    for (IQXVObject* place : places) {
        IGPWidgetSeatImpl* seat = SeatOf(place);
        if (seat == nullptr)
            continue;
        CGPRect rect;
        seat->GetRect(&rect, nullptr, nullptr, 0);
        if (Entry* entry = FindEntry(horizontal, LengthOf(rect, horizontal), false))
            ++entry->uses;
    }
    table.erase(
        std::remove_if(table.begin(), table.end(), [](const Entry& entry) { return entry.uses == 0; }),
        table.end());
}

void CLQRefrenceBase::ForgetSeats(IQXVObjectIterator* seats)
{
    if (seats == nullptr)
        return;
    for (seats->First(0); !seats->IsEnd(0); seats->Next()) {
        IGPWidgetSeatImpl* seat = SeatOf(static_cast<IQXVObject*>(seats->GetCurrent()));
        for (const RecorderTable* table : {&m_horizontal, &m_vertical})
            for (const Entry& entry : *table)
                entry.recorder->MarkArranged(seat, true);
    }
}

IGPWidgetSeatImpl* CLQRefrenceBase::SeatOf(IQXVObject* object)
{
    if (object == nullptr)
        return nullptr;
    if (object->IsTypeOf(kKindSeat))
        return static_cast<IGPWidgetSeatImpl*>(object);
    return static_cast<IGPWidgetImpl*>(object)->GetSeat(true);
}

void CLQRefrenceBase::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    if (context == nullptr)
        return;
    IGPSeatRecorder* horizontal = UseRecorder(true, context);
    CLQWidgetIncarnate::DoHorzArrange(context, parent);
    context->recorders.horizontal = horizontal;
}

void CLQRefrenceBase::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    if (context == nullptr)
        return;
    IGPSeatRecorder* horizontal = UseRecorder(true, context);
    IGPSeatRecorder* vertical = UseRecorder(false, context);
    CLQWidgetIncarnate::DoVertArrange(context, parent);
    context->recorders.horizontal = horizontal;
    context->recorders.vertical = vertical;
}

bool CLQRefrenceBase::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return GetInnerWidget() != nullptr;
    const SeatRecorderPair saved = context->recorders;
    BeforeDraw(surface, context);
    (void)CLQWidgetIncarnate::Draw(surface, context);
    context->recorders = saved;
    return GetInnerWidget() != nullptr;
}

void CLQRefrenceBase::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (request == nullptr || request->stopWidget == this)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if ((code == kRequestRectInWindow || code == kRequestRectInRoot) && request->stacker != nullptr) {
        OnPlacesRequest(code, request);
        return;
    }
    IGPWidgetSeatImpl* seat = nullptr;
    // The path of an arrangement records the seats it climbed, its cursor on the first: it
    // names no place to route by, and offering it would stop every arrangement asked from
    // a seat inside the shared widget here.
    IQXVObject* current =
        request->seatPath != nullptr && code != kRequestArrange ? request->seatPath->GetCurrent() : nullptr;
    if (current != nullptr) {
        seat = current->IsTypeOf(kKindSeat) ? static_cast<IGPWidgetSeatImpl*>(current) : nullptr;
        if (seat == nullptr || !AcceptsPathSeat(seat))
            return;
        request->seatPath->Next();
    }
    RouteAccepted(code, seat, request);
}

void CLQRefrenceBase::RouteAccepted(uint8_t code, IGPWidgetSeatImpl* seat, CWidgetRequest* request)
{
    switch (code) {
    case kRequestRectByPath:
    case kRequestRectInWindow:
    case kRequestRectInRoot:
        RouteRect(code, seat, request);
        return;
    case kRequestFindRect:
        OnRectRequest(seat, request);
        return;
    case kRequestArrange:
        OnArrangeRequest(seat, request);
        return;
    case kRequestRedraw:
        OnRedrawRequest(seat, request);
        return;
    case kRequestDescribeLocation:
        OnNamesRequest(seat, request);
        return;
    default:
        OnOtherRequest(code, seat, request);
        return;
    }
}

void CLQRefrenceBase::RouteRect(uint8_t code, IGPWidgetSeatImpl* seat, CWidgetRequest* request)
{
    IGPWidgetSeatPath* outer = request->seatPath;
    if (seat != nullptr) {
        RefPtr<IGPWidgetSeatPathImpl> own =
            RefPtr<IGPWidgetSeatPathImpl>::Adopt(new (std::nothrow) IGPWidgetSeatPathImpl());
        request->seatPath = own.Get();
        seat->BubbleRequest(code, request);
        request->seatPath = outer;
    }
    if (outer == nullptr)
        return;
    if (code == kRequestRectByPath) {
        RefPtr<IQXVObject> current(outer->GetCurrent());
        if (current && current->IsTypeOf(kKindSeat))
            MapThroughRecorders(static_cast<IGPWidgetSeatImpl*>(current.Get()), &request->rect);
        return;
    }
    for (; !outer->IsAtEnd(); outer->Next()) {
        RefPtr<IQXVObject> held(outer->GetCurrent());
        if (!held || !held->IsTypeOf(kKindSeat))
            continue;
        MapThroughRecorders(static_cast<IGPWidgetSeatImpl*>(held.Get()), &request->rect);
        request->rect.Offset(request->point.x, request->point.y);
    }
}

void CLQRefrenceBase::MapThroughRecorders(IGPWidgetSeatImpl* seat, CGPRect* rect) const
{
    CSeatRecorderPolymorphic* horizontal = FindRecorder(true, rect->Width());
    CSeatRecorderPolymorphic* vertical = FindRecorder(false, rect->Height());
    if (horizontal != nullptr)
        horizontal->GetSpan(seat, &rect->left, &rect->right);
    if (vertical != nullptr)
        vertical->GetSpan(seat, &rect->top, &rect->bottom);
}

// See note [reference places].
void CLQRefrenceBase::DrawAllPlaces(IQXVObject* way, uint8_t code, CWidgetRequest* request)
{
    if (way == nullptr || request == nullptr || request->stacker == nullptr)
        return;
    RefPtr<IQXVObject> held(way);
    IGPSeatStackerImpl* const stacker = request->stacker;
    IGPWidgetSeatPath* const path = request->seatPath;
    IGPWidgetSeatImpl* const seat = request->seat;
    const CGPRect rect = request->rect;
    IGPSeatStackerImpl places;
    auto ownPath = RefPtr<IGPWidgetSeatPathImpl>::Adopt(new (std::nothrow) IGPWidgetSeatPathImpl());
    request->stacker = &places;
    request->seatPath = ownPath.Get();
    request->lastWidget = this;
    if (way->IsTypeOf(kKindSeat)) {
        auto* waySeat = static_cast<IGPWidgetSeatImpl*>(way);
        request->seat = waySeat;
        waySeat->GetRect(&request->rect, nullptr, nullptr, 0);
        waySeat->BubbleRequest(code, request);
    } else {
        CGPRect area;
        if (IGPWidgetSeatImpl* areaSeat = SeatOf(way))
            areaSeat->GetRect(&area, nullptr, nullptr, 0);
        request->seat = nullptr;
        request->rect = CGPRect(0, 0, area.Width(), area.Height());
        static_cast<IGPWidget2*>(way)->BubbleRequest(code, request);
    }
    std::vector<CGPRect> found;
    places.PopPlaces(&found);
    request->stacker = stacker;
    request->seatPath = path;
    request->seat = seat;
    request->rect = rect;
    for (const CGPRect& place : found)
        stacker->Push(SeatStackRecord{CGPPoint(), PlaceOfPath(path, place)});
}

CGPRect CLQRefrenceBase::PlaceOfPath(IGPWidgetSeatPath* path, const CGPRect& place) const
{
    std::vector<IGPWidgetSeatImpl*> seats;
    for (int32_t index = 0; path != nullptr; ++index) {
        IQXVObject* listed = path->GetAt(index);
        if (listed == nullptr)
            break;
        if (listed->IsTypeOf(kKindSeat))
            seats.push_back(static_cast<IGPWidgetSeatImpl*>(listed));
    }
    CSeatRecorderPolymorphic* const recorders[2] = {FindRecorder(true, place.Width()),
                                                    FindRecorder(false, place.Height())};
    CGPRect at = place;
    for (auto seat = seats.rbegin(); seat != seats.rend(); ++seat) {
        CGPRect own;
        (*seat)->GetRect(&own, nullptr, nullptr, 0);
        int32_t* const spans[2][2] = {{&own.left, &own.right}, {&own.top, &own.bottom}};
        for (int axis = 0; axis < 2; ++axis) {
            int32_t start = 0;
            int32_t end = 0;
            if (recorders[axis] != nullptr)
                recorders[axis]->GetSpan(*seat, &start, &end);
            // A polymorphic recorder answers (0, 0) for a seat it has no entry for.
            if (start != 0 || end != 0) {
                *spans[axis][0] = start;
                *spans[axis][1] = end;
            }
        }
        own.Offset(at.left, at.top);
        at = own;
    }
    return at;
}
