/*
 * Carries what a widget does before a class gives it a look or a layout. The owner link, a seat or
 * a widget, runs through it: questions a plain widget cannot answer climb from parent to parent
 * until an overriding ancestor answers or the top gives a default, and notices and requests climb
 * too. Owner, id and name change through setters that keep the name scopes, the temporaries and
 * the notes of changed climbs in step. Subscribers and totes are kept in the registry under the
 * widget, so without a registry there are none.
 */
#include "gui/widgets/core/IGPWidgetImpl.h"

#include <atomic>
#include <utility>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/IGPPainterManager.h"
#include "GP/IGPWidgetVisiter.h"
#include "GP/IGPWindow.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQText.h"
#include "gui/painting/lookup/CLQPainterManager.h"
#include "gui/widgets/core/CLQWidget.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WidgetCast.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/core/WidgetSupplierFlag.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WidgetVisitRecord.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/events/CWidgetEventers.h"
#include "gui/widgets/events/WidgetEventFiring.h"
#include "gui/widgets/names/CWidgetNameTable.h"
#include "gui/widgets/names/WidgetNameScope.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CWidgetEventersRegistry.h"
#include "gui/widgets/registry/CWidgetObjectTotes.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetRootersRegistry.h"
#include "gui/widgets/registry/CWidgetWeakSlots.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/requests/WidgetRequestRouting.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/state/WidgetStateFill.h"
#include "gui/widgets/temporaries/CWidgetTempFocusers.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

QXV_DEBUG_CHANNEL("widgets")

// note [request senders]
// Each sender builds a request on its stack with this widget as the sender, no seat and
// argument 1 unless said, bubbles it from this widget and finishes it. RequestArrange
// only drops the size caches up the chain while the supplier-being-asked flag is set, and
// asks no further when an open window root already holds the widget for code 8; otherwise
// it sends code 8 with an empty seat path of its own (the kept one unless another request
// holds it; kept again afterwards only when nobody else took a reference). The
// batch senders are skipped while the flag is set. UnlockRedraw makes sure of the window
// context first; UnlockRedrawQuick does not.
//
// note [visiting]
// Nothing is visited when the visitor has stopped, or when the record skips marked
// widgets and this one is marked (its fifth byte 2). Otherwise Enter decides whether to
// descend and AfterEnter follows; BeforeLeave comes before the children when the record's
// third byte is set, after them otherwise (unless the visitor stopped among them); Leave
// ends the visit of the widget.
//
// note [destruction]
// The public control is released (whether or not SetControl took a reference); the widget
// leaves every parked name table that lists it, before its name goes (the tables find it
// by name); the name is freed; the registry drops its tote, its subscriber list, its
// former-owner entry and every entry naming it as a former owner. The owner is not told:
// seats and layouts detach their children before releasing them.
//
// note [child copies]
// AddChildCopy inserts a copy of the source: a totes widget (kind 8) gives a clone of its
// first item, an object of kind 9 is inserted itself, any other widget is cloned. A null
// source, or a totes widget without items, adds nothing.

namespace {

CWidgetTemps* Temps()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetTemps() : nullptr;
}

CWidgetEventersRegistry* Eventers()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetEventers() : nullptr;
}

// Only AddEventer asks with create set. The other callers pass false and take null as a widget
// without subscribers.
CWidgetEventers* EventersOf(const IGPWidget2* widget, bool create)
{
    CWidgetEventersRegistry* eventers = Eventers();
    return eventers != nullptr ? eventers->Get(widget, create) : nullptr;
}

bool IsSeat(IQXVObject* owner)
{
    return owner != nullptr && owner->IsTypeOf(kKindSeat);
}

// The search is used as a plain loop: the lambda answers false for each child, so it never ends
// early. The step is a bare function pointer and cannot capture, hence the value handed along.
void ForEachChild(IGPWidgetImpl* widget, void (*step)(IGPWidgetImpl*, uintptr_t), uintptr_t value)
{
    FindChildWhere(widget, [step, value](IGPWidgetImpl* child) {
        step(child, value);
        return false;
    });
}

// Only a count: no other memory is ordered by it.
std::atomic<int32_t> g_liveWidgets{0};
// Atomic: loaders set insets off the user-interface thread.
std::atomic<int32_t> g_insetsReachingOut{0};

} // namespace

int32_t IGPWidgetImpl::GetLiveCount()
{
    return g_liveWidgets.load(std::memory_order_relaxed);
}

// Takes whether the insets reached out before and after a change. False to true adds 1, true to
// false takes 1 away, equal answers leave the count alone. A change reported on one side only
// would leave InsetsMayReachOut wrong for the rest of the run.
void IGPWidgetImpl::CountInsetsReachingOut(bool before, bool after)
{
    if (before != after)
        g_insetsReachingOut.fetch_add(after ? 1 : -1, std::memory_order_relaxed);
}

// The answer holds for the whole process, not for one widget: a single counted inset anywhere
// makes it true.
bool IGPWidgetImpl::InsetsMayReachOut()
{
    return g_insetsReachingOut.load(std::memory_order_relaxed) != 0;
}

IGPWidgetImpl::IGPWidgetImpl(uint32_t initialCount) : m_count(initialCount)
{
    g_liveWidgets.fetch_add(1, std::memory_order_relaxed);
}

// The copy gets the source's flags, name and subscribers. The name goes in raw, because the copy
// is not in a tree yet and has no scope to be registered in.
IGPWidgetImpl::IGPWidgetImpl(IGPWidgetImpl& source, uint32_t initialCount)
    : m_count(initialCount), m_flags(source.m_flags)
{
    g_liveWidgets.fetch_add(1, std::memory_order_relaxed);
    (void)SetNameRaw(source.m_name);
    if (CWidgetEventersRegistry* eventers = Eventers())
        eventers->CopyTo(&source, this);
}

IGPWidgetImpl::~IGPWidgetImpl()
{
    g_liveWidgets.fetch_sub(1, std::memory_order_relaxed);
    // The member is emptied before the release, so code that runs while the control ends finds no
    // control here instead of one that is going away.
    if (IQXVObject* control = std::exchange(m_control, nullptr))
        control->Release();
    // Before the name goes: the parked tables find the widget by it.
    if (CWidgetTemps* temps = Temps())
        temps->ForgetWidget(this);
    FreeAndNull(m_name);
    if (CWidgetRegistry* registry = GetWidgetRegistry()) {
        if (CWidgetObjectTotes* totes = registry->GetObjectTotes())
            totes->Remove(this);
        if (CWidgetEventersRegistry* eventers = registry->GetEventers())
            eventers->Remove(this);
        if (CWidgetWeakSlots* weakSlots = registry->GetWeakSlots(false))
            weakSlots->ClearWidget(this);
    }
    // The owner is cleared before the changes are noted, the order SetParent and ReplaceSeatOwner
    // keep too, so that whoever looks again after a note finds the new state.
    m_owner = nullptr;
    NoteEventClimbChanged();
    NoteWidgetOwnersChanged();
    ForgetWidgetBase(this);
}

bool IGPWidgetImpl::IsKindOf(const char* kind)
{
    return kind != nullptr && CompareWidgetNames(kind, "check_widget") == 0;
}

// Both entries are written even when the widget has neither: an id of 0 and a null name go to the
// bag as they are.
void IGPWidgetImpl::SaveProperties(IBDPropBag* properties)
{
    if (properties == nullptr)
        return;
    const uint32_t id = GetId();
    properties->SetUInt("id", &id);
    properties->SetString("name", m_name, BDSetMode::Replace);
}

IQXVObjectIterator* IGPWidgetImpl::CreateChildIterator()
{
    return NewSeatIterator(1);
}

// The widget has to have come from new, and nothing may touch it after this call.
void IGPWidgetImpl::Destroy()
{
    delete this;
}

// Bits outside the mask are dropped first, so an id that differs only there counts as unchanged.
// The scope is handed the widget and not the id, so the widget leaves while the old id is still
// set and enters once the new one is. An id of 0 stands for none and is not registered.
void IGPWidgetImpl::SetId(uint32_t id)
{
    id &= kWidgetIdMask;
    if (id == GetId())
        return;
    if (GetId() != 0)
        RegisterInScope(this, kNamesIds, true);
    SetIdRaw(id);
    if (id != 0)
        RegisterInScope(this, kNamesIds, false);
    CGPOverlayManager::NoteLocationChange();
}

void IGPWidgetImpl::SetName(const char* name)
{
    if (m_name != nullptr && name != nullptr && CompareWidgetNames(m_name, name) == 0)
        return;
    // The copy is made before the old name is given up: if it fails, the old name and its
    // registration stay as they were. It also lets the argument point into the old name, which is
    // freed below.
    char* copy = nullptr;
    StrDup(name, &copy);
    // A null copy counts as a failure only for a text with characters. Null or an empty text goes
    // on and takes the old name away.
    if (copy == nullptr && name != nullptr && name[0] != '\0')
        return;
    // The widget leaves the scope while it still carries the old name, because the scope finds it
    // by that name.
    if (HasName())
        RegisterInScope(this, kNamesNames, true);
    FreeAndNull(m_name);
    m_name = copy;
    if (HasName())
        RegisterInScope(this, kNamesNames, false);
    CGPOverlayManager::NoteLocationChange();
}

// Swaps the string as SetName does but leaves the scopes and the location note alone, so a widget
// in a tree should be renamed through SetName. False means the copy failed and the old name stays.
bool IGPWidgetImpl::SetNameRaw(const char* name)
{
    char* copy = nullptr;
    StrDup(name, &copy);
    if (copy == nullptr && name != nullptr && name[0] != '\0')
        return false;
    FreeAndNull(m_name);
    m_name = copy;
    return true;
}

IGPWindow* IGPWidgetImpl::GetGPWindow()
{
    WindowWidgetContext* context = GetWindowContext();
    return context != nullptr ? context->gpWindow : nullptr;
}

IQXVObject* IGPWidgetImpl::GetSeatObject()
{
    IGPWidgetSeatImpl* seat = GetEnclosingSeat();
    return seat != nullptr ? seat->ApplyToSelf(nullptr) : nullptr;
}

// An own direction of 2 means inherit. A widget with 2 under a parent that answers 1 gives 1; a
// widget with 2 and no parent gives 2 itself, so callers have to expect that value.
uint8_t IGPWidgetImpl::GetDirection()
{
    const uint8_t own = GetOwnDirection();
    IGPWidget2* parent = own == 2 ? GetParent() : nullptr;
    return parent != nullptr ? parent->GetDirection() : own;
}

void IGPWidgetImpl::NotifyParentShort(uint32_t code, void* record, uintptr_t value)
{
    NotifyParent(code, record, nullptr, value);
}

int32_t IGPWidgetImpl::GetOwnerSeatCount()
{
    IGPWidgetSeatImpl* seat = GetEnclosingSeat();
    IGPWidget2* layout = seat != nullptr ? seat->GetOwner() : nullptr;
    return layout != nullptr ? layout->GetSeatCount() : 0;
}

// The top widget supplies the context and this base version gives null without a parent, so a root
// has to override it. The offset and the adjusting ancestor are written into the record the top
// hands out: they describe the widget that asked last and should be read before another one asks.
WindowWidgetContext* IGPWidgetImpl::GetWindowContext()
{
    IGPWidget2* parent = GetParent();
    if (parent == nullptr)
        return nullptr;
    CGPPoint offset;
    IGPWidget2* adjusting = nullptr;
    IGPWidget2* top = parent;
    for (IGPWidget2* ancestor = parent; ancestor != nullptr; ancestor = ancestor->GetParent()) {
        // The walk goes outward and a later answer replaces an earlier one, so this ends as the
        // topmost ancestor that answered true, while the offset has passed through all of them.
        if (ancestor->AdjustContextOffset(&offset))
            adjusting = ancestor;
        top = ancestor;
    }
    WindowWidgetContext* context = top->GetWindowContext();
    if (context != nullptr) {
        context->offset = offset;
        context->adjustingAncestor = adjusting;
    }
    return context;
}

// Without searchUp only a seat that holds this widget directly counts. With it, a widget owned by
// another widget passes the question on until one of the owners stands in a seat.
IGPWidgetSeatImpl* IGPWidgetImpl::GetSeat(bool searchUp)
{
    if (IGPWidgetSeatImpl* seat = OwnerSeat())
        return seat;
    IGPWidget2* owner = OwnerWidget();
    return searchUp && owner != nullptr ? owner->GetSeat(true) : nullptr;
}

// The second answer tells whether the enclosing seat names another seat as the one it stands for.
// Without an enclosing seat both are null, so it is false.
IGPWidgetSeatImpl* IGPWidgetImpl::GetEffectiveSeat(bool* isOther)
{
    IGPWidgetSeatImpl* seat = GetEnclosingSeat();
    IGPWidgetSeatImpl* standing = seat != nullptr ? seat->GetSelf() : nullptr;
    if (isOther != nullptr)
        *isOther = standing != seat;
    return standing;
}

IGPPopupper* IGPWidgetImpl::GetPopupper()
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->GetPopupper() : nullptr;
}

// Goes one step, to whatever holds the widget; a plain widget passes the notice on, so it climbs
// until a class on the way stops it. When the owner is a seat the record must be a
// WidgetStateRecord or null, since the cast is not checked. Without an owner, or with code 0,
// nothing is sent.
void IGPWidgetImpl::NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value)
{
    if (m_owner == nullptr || code == 0)
        return;
    // A seat takes the record as the widget state it fills.
    if (IGPWidgetSeatImpl* seat = OwnerSeat())
        seat->NotifyParent(code, static_cast<WidgetStateRecord*>(record), detail, value);
    else
        OwnerWidget()->NotifyParent(code, record, detail, value);
}

void IGPWidgetImpl::FillArrangedState(WidgetStateRecord* state)
{
    NotifyParent(kFillArrangedState, state, nullptr, 0);
}

void IGPWidgetImpl::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    RouteWidgetRequest(this, code, request);
}

// A plain widget takes nothing itself, so input that no ancestor takes ends with false at the top.
bool IGPWidgetImpl::OnMouseBubble(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                  CWidgetInputEvent* event)
{
    if (event != nullptr && event->kind == kInputWheel && event->passOn == 0)
        return false;
    IGPWidget2* parent = GetParent();
    return parent != nullptr && parent->OnMouseBubble(point, captureSlot, event);
}

bool IGPWidgetImpl::HitTestPoint(const CGPPoint* point, SeatStackRecord* seatRecord)
{
    if (point == nullptr)
        return false;
    CGPRect rect;
    ComputeSeatRect(this, seatRecord, &rect, nullptr);
    // This comes before the painter is asked, so a widget without area cannot be hit whatever its
    // painter would say. With an area, the painter's answer is final and may differ from the
    // rectangle.
    if (rect.IsEmpty() || rect.IsInverted())
        return false;
    if (IGPPainter* painter = GetPainter(0, nullptr))
        return painter->HitTest(this, &rect, point->x, point->y);
    return rect.PtInRect(point->x, point->y, CGPRect::Edges::Exclusive);
}

IGPWidgetImpl* IGPWidgetImpl::FindWidgetAt(const CGPPoint* point, IGPWidgetImpl* start, uint32_t flag,
                                           IGPWidgetSeatImpl** seat)
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->FindWidgetAt(point, start, flag, seat) : nullptr;
}

IGPWidget2* IGPWidgetImpl::GetParent()
{
    return OwnerWidgetOf(m_owner);
}

// Works through the seat that holds the child directly. A child owned by a widget without a seat
// between them is not removed here.
void IGPWidgetImpl::RemoveChild(IGPWidgetImpl* child)
{
    if (child == nullptr)
        return;
    if (IGPWidgetSeatImpl* seat = child->GetSeat(false))
        RemoveSeat(seat);
}

// Writes nothing when the owner is a seat or there is none, so the caller has to set both values
// beforehand.
void IGPWidgetImpl::GetScrollOffset(int32_t* x, int32_t* y)
{
    if (IGPWidget2* owner = OwnerWidget())
        owner->GetScrollOffset(x, y);
}

// Counts from 1 at the top: a root's child gives 2 and its grandchild 3.
int32_t IGPWidgetImpl::GetDepth()
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->GetDepth() + 1 : 1;
}

IQXVObject* IGPWidgetImpl::GetPager()
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->GetPager() : nullptr;
}

IGPWidget2Chooser* IGPWidgetImpl::GetChildChooser(uintptr_t a, uintptr_t b)
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->GetChildChooser(a, b) : nullptr;
}

// Clears this widget and its ancestors, the top included, whereas DropSizeCachesUpward spares the
// root and marks seats as well.
void IGPWidgetImpl::DropSizeCacheUp()
{
    DropSizeCache(false);
    if (IGPWidget2* parent = GetParent())
        parent->DropSizeCacheUp();
}

// The adjuster comes down only through seats that pass it: the first seat on the way up that does
// not pass it ends the search with null.
IQXVObject* IGPWidgetImpl::GetInheritedAdjuster()
{
    IGPWidgetSeatImpl* seat = GetEnclosingSeat();
    IGPWidget2* layout = seat != nullptr && seat->GetPassAdjuster() ? seat->GetOwner() : nullptr;
    return layout != nullptr ? layout->GetInheritedAdjuster() : nullptr;
}

CWidgetNameTable* IGPWidgetImpl::GetNameSpace(uint8_t mode)
{
    IGPWidget2* parent = GetParent();
    return parent != nullptr ? parent->GetNameSpace(mode) : nullptr;
}

bool IGPWidgetImpl::RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                               IQXVObject** result)
{
    return RaiseWidgetEvent(this, record, code, params, result);
}

// Runs on one ancestor after another, so each of them learns that a focuser may stand below it.
// OnChildDetached does not take the flag back, so it means that there may be one, not that there
// is. The temporaries hear of the newcomer from the top alone, where the climb ends.
void IGPWidgetImpl::OnChildAttached(IGPWidgetImpl* newcomer)
{
    if (newcomer != nullptr && (newcomer->IsTypeOf(kKindFocusBehaviour) || newcomer->HasFocuserBelow()))
        SetFocuserBelow(true);
    if (IGPWidget2* parent = GetParent())
        parent->OnChildAttached(newcomer);
    else if (CWidgetTemps* temps = Temps())
        temps->OnAttachedAtTop(newcomer, this);
}

// Unlike attaching, the temporaries are told before the climb goes on, so a deep detachment
// reaches them once for each ancestor that uses this version.
void IGPWidgetImpl::OnChildDetached(IGPWidgetImpl* widget)
{
    if (CWidgetTemps* temps = Temps())
        temps->OnDetached(widget);
    if (IGPWidget2* parent = GetParent())
        parent->OnChildDetached(widget);
}

// The request climbs to the top, which is the widget the focuser is recorded under; the widgets
// between keep nothing.
void IGPWidgetImpl::AddFocuser(IGPWidgetImpl* focuser)
{
    if (IGPWidget2* parent = GetParent()) {
        parent->AddFocuser(focuser);
        return;
    }
    CWidgetTemps* temps = Temps();
    if (CWidgetTempFocusers* focusers = temps != nullptr ? temps->GetFocusers() : nullptr)
        focusers->SetFocuser(this, focuser);
}

void IGPWidgetImpl::AskParent(uintptr_t a, uintptr_t b, uintptr_t c)
{
    if (IGPWidget2* parent = GetParent())
        parent->AskParent(a, b, c);
}

void IGPWidgetImpl::Refresh(bool rearrange)
{
    if (rearrange)
        RequestArrange();
    else
        RedrawLater();
}

void IGPWidgetImpl::SetFocuserBelow(bool below)
{
    SetFlag(kWidgetFocuserBelow, below);
}

// The record's state, not the widget, says whether it is hidden. A hidden widget's children are
// not offered the key either, as they are reached through OnKey.
bool IGPWidgetImpl::OfferKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    if (record != nullptr && record->state.display == kDisplayHidden)
        return false;
    // A widget that took the key through a seat marks the record, the seat answering false.
    return OnKey(code, flags, extra, record) || (record != nullptr && record->handled != 0);
}

bool IGPWidgetImpl::OfferChar(const char* text, CWidgetKeyEvent* record)
{
    if (record != nullptr && record->state.display == kDisplayHidden)
        return false;
    return OnChar(text, record) || (record != nullptr && record->handled != 0);
}

bool IGPWidgetImpl::AcceptsInput(CWidgetInputEvent* event)
{
    return event == nullptr || event->kind != kInputHitProbe || event->includeInactive != 0;
}

void IGPWidgetImpl::SetCaptureWidget(const CGPPoint* point, CWidgetInputEvent* event)
{
    if (event == nullptr || event->pressedSlot == nullptr)
        return;
    // The former holder is told while the slot still names it, and is kept alive because its
    // answer may drop the last reference to it. A widget that takes the slot from itself tells
    // nobody.
    IGPWidgetImpl* pressed = *event->pressedSlot;
    if (pressed != nullptr && pressed != this) {
        RefPtr<IGPWidgetImpl> protector(pressed);
        pressed->OnPressTaken(point, event);
    }
    *event->pressedSlot = this;
}

// The widget's own painter draws first and the manager's extra painters after it, on the same
// rectangle and context. The extra painters run even when the widget has no painter of its own.
void IGPWidgetImpl::DrawWithPainter(IGPSurface* surface, IGPWidget* owner, const CGPRect* rect,
                                    WidgetStateRecord* state, void* item, IBDPropBag* params)
{
    PainterContext context{0, owner, state, item, params};
    CLQPainterManager* manager = GetPainterManager();
    if (IGPPainter* painter = GetPainter(0, manager))
        painter->Draw(surface, rect, &context);
    if (manager != nullptr)
        manager->DrawExtraPainters(surface, rect, &context);
}

// A plain widget is focusable when some child is, and the search stops at the first one. Without
// children the answer is false.
bool IGPWidgetImpl::IsFocusable()
{
    return FindChildWhere(this, [](IGPWidgetImpl* child) { return child->IsFocusable(); }) != nullptr;
}

// Keeps nothing here but hands the setting down, so it has an effect only where a class below
// overrides this method.
void IGPWidgetImpl::SetFocusable(bool focusable)
{
    ForEachChild(
        this, [](IGPWidgetImpl* child, uintptr_t value) { child->SetFocusable(value != 0); },
        focusable ? 1 : 0);
}

// Callers that already have the manager pass it to spare a second lookup; null makes the widget
// ask for its own. Null comes back when there is no manager at all.
IGPPainter* IGPWidgetImpl::GetPainter(int index, IGPPainterManager* manager)
{
    if (manager == nullptr)
        manager = GetPainterManager();
    return manager != nullptr ? manager->CreatePainter(this, index) : nullptr;
}

void IGPWidgetImpl::SetBoundValue(IGPWidgetImpl*, uint32_t, int32_t value, bool flag)
{
    SetValue(value, flag);
}

// The id and name are filled in before the request climbs, so those above find them in the
// location. The request names no sender.
void IGPWidgetImpl::DescribeLocation(WidgetLocation* location)
{
    if (location == nullptr)
        return;
    location->widgetId = GetId();
    location->widgetName = m_name;
    CWidgetRequest request(nullptr, nullptr, 1);
    request.location = location;
    SendRequest(kRequestDescribeLocation, request);
}

void IGPWidgetImpl::RegisterChildNames(CWidgetNameTable* table, uint8_t mode, bool remove)
{
    FindChildWhere(this, [table, mode, remove](IGPWidgetImpl* child) {
        child->RegisterNames(table, mode, remove);
        return false;
    });
}

// A child matches by any one of id, kind or name, not by all of them together; flags is read as a
// kind. An id of 0, flags of 0 and an empty name match nothing, so unset arguments do not catch
// children by accident. The path is only handed down.
IGPWidgetImpl* IGPWidgetImpl::FindChild(uint32_t id, const char* name, const char* path, uint32_t flags)
{
    id &= kWidgetIdMask;
    const bool byName = name != nullptr && name[0] != '\0';
    if (IGPWidgetImpl* match = FindChildWhere(this, [id, name, byName, flags](IGPWidgetImpl* child) {
            return (id != 0 && child->GetId() == id) ||
                   (flags != 0 && child->IsTypeOf(static_cast<int>(flags))) ||
                   (byName && child->IsNamed(name));
        }))
        return match;
    // Deeper levels are searched only after the direct children have failed, so a direct child
    // wins over a match inside an earlier sibling. The same order holds again at each level below.
    IGPWidgetImpl* found = nullptr;
    FindChildWhere(this, [&found, id, name, path, flags](IGPWidgetImpl* child) {
        found = child->FindChild(id, name, path, flags);
        return found != nullptr;
    });
    return found;
}

void IGPWidgetImpl::CopyFlags(IGPWidgetImpl* other)
{
    if (other != nullptr)
        SetControlFlag(other->GetControlFlag());
}

void IGPWidgetImpl::AddChildCopy(uintptr_t, IGPWidgetImpl* source)
{
    if (source == nullptr)
        return;
    if (source->IsTypeOf(kKindInsertedAsIs)) {
        InsertChild(source, false);
        return;
    }
    IGPWidgetImpl* original = source;
    if (source->IsTypeOf(kKindTotes))
        original = FindChildWhere(source, [](IGPWidgetImpl*) { return true; });
    if (original == nullptr)
        return;
    // A widget's clone is a widget of its class, with one reference for the caller.
    auto clone = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(original->Clone(1)));
    // The local reference ends with this method, so the clone lives on only through what
    // InsertChild took.
    if (clone)
        InsertChild(clone.Get(), false);
}

void IGPWidgetImpl::Visit(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                          uintptr_t c, uintptr_t d)
{
    if (record == nullptr || visitor == nullptr || visitor->IsStopped())
        return;
    if (record->skipMarked != 0 && record->mark == 2)
        return;
    const bool descend = visitor->Enter(this, a, b, c, d);
    visitor->AfterEnter(this, a, b, c, d);
    if (record->leaveFirst != 0) {
        visitor->BeforeLeave(this, a, b, c, d);
        if (descend)
            VisitChildren(record, visitor, a, b, c, d);
    } else {
        if (descend)
            VisitChildren(record, visitor, a, b, c, d);
        if (!visitor->IsStopped())
            visitor->BeforeLeave(this, a, b, c, d);
    }
    // Comes even when Enter refused to descend or the visitor stopped below, so a visitor can pair
    // it with Enter.
    visitor->Leave(this, a, b, c, d);
}

// Compares the parent widgets and not the owners: an owner with the same parent widget changes
// nothing, not even m_owner. ReplaceSeatOwner is there for exchanging the seat. Answers the parent
// after the call.
IGPWidget2* IGPWidgetImpl::SetParent(IQXVObject* owner)
{
    IGPWidget2* newParent = OwnerWidgetOf(owner);
    IGPWidget2* oldParent = GetParent();
    if (newParent == oldParent)
        return oldParent;
    // The old parent may drop its reference on being told, and the new parent still has to be
    // handed a living widget.
    RefPtr<IGPWidgetImpl> protector(this);
    // The owner changes before either parent is told, so GetParent gives the new parent inside
    // both calls.
    m_owner = owner;
    NoteEventClimbChanged();
    NoteWidgetOwnersChanged();
    CGPOverlayManager::NoteLocationChange();
    if (oldParent != nullptr)
        oldParent->OnChildDetached(this);
    if (newParent != nullptr)
        newParent->OnChildAttached(this);
    return newParent;
}

void IGPWidgetImpl::DetachFromParent()
{
    // The former owner has to be remembered first, as SetParent clears it.
    if (m_owner != nullptr) {
        if (CWidgetTemps* temps = Temps())
            temps->RememberParent(this, m_owner);
    }
    SetParent(nullptr);
}

void IGPWidgetImpl::ResetSelection(bool reset)
{
    if (reset)
        ForEachChild(
            this, [](IGPWidgetImpl* child, uintptr_t) { child->ResetSelection(true); }, 0);
}

void IGPWidgetImpl::RedrawLater()
{
    Redraw(true);
}

namespace {

// The one seat path arrangement requests reuse: live drags ask for an arrangement at every
// step. Kept here rather than in the registry, so that neither taking it nor keeping it
// again asks for the registry; it is empty whenever it is kept, so it holds nothing.
RefPtr<IGPWidgetSeatPathImpl> s_spareArrangePath;

// A path for a request made while another one has the spare.
[[gnu::noinline]] RefPtr<IGPWidgetSeatPathImpl> MakeArrangePath()
{
    return MakeRef<IGPWidgetSeatPathImpl>();
}

// Keeps the path for the next request when the caller's reference is the only one, so that
// nobody who kept it sees it reused, and none is kept yet. Emptying releases seats, whose
// ends may run requests of their own: the slot is looked at only afterwards. Apart from the
// request's way, which finds the path empty and the slot free after most requests.
[[gnu::noinline]] void KeepArrangePath(RefPtr<IGPWidgetSeatPathImpl> path)
{
    if (!path || !path->IsHeldOnce())
        return;
    if (!path->IsLikeNew())
        path->MakeLikeNew();
    if (!s_spareArrangePath)
        s_spareArrangePath = std::move(path);
}

} // namespace

// The value is 0 while a supplier is being asked, 1 when an open root already holds the widget,
// and else what the request brought back.
uint8_t IGPWidgetImpl::RequestArrange()
{
    if (IsSupplierBeingAsked()) {
        DropSizeCacheUp();
        return 0;
    }
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetRootersRegistry* rooters = registry != nullptr ? registry->PeekRooters() : nullptr;
    if (rooters != nullptr && rooters->AnyHolds(this, kRequestArrange)) {
        // The request goes no further, so nothing on its way forgets the kept arrangement.
        if (auto* laidOut = WidgetAs<CLQWidget>(this))
            laidOut->ForgetKeptArrangement();
        return 1;
    }
    // Moving the spare out leaves the slot empty, so an arrangement asked for while this one runs
    // makes a path of its own instead of sharing this one.
    RefPtr<IGPWidgetSeatPathImpl> path = std::move(s_spareArrangePath);
    if (!path)
        path = MakeArrangePath();
    CWidgetRequest request(this, nullptr, 1);
    request.seatPath = path.Get();
    request.registry = registry;
    SendRequest(kRequestArrange, request);
    // The short way for a path that came back unshared and empty with the slot still free. In
    // other cases KeepArrangePath empties it first or lets it go.
    if (path && path->IsHeldOnce() && path->IsLikeNew() && !s_spareArrangePath)
        s_spareArrangePath = std::move(path);
    else
        KeepArrangePath(std::move(path));
    // Read after SendRequest has finished the request, so Finish has to leave this field alone.
    return request.arrangedResult;
}

void IGPWidgetImpl::Redraw(bool deferred)
{
    CWidgetRequest request(this, nullptr, deferred ? 1 : 0);
    SendRequest(kRequestRedraw, request);
}

// Beginning and ending each look at the supplier flag for themselves. If it changed between the
// two calls, only one half of the pair would be sent.
void IGPWidgetImpl::BeginArrangeBatch()
{
    if (IsSupplierBeingAsked())
        return;
    CWidgetRequest request(this, nullptr, 1);
    SendRequest(kRequestBeginArrangeBatch, request);
}

void IGPWidgetImpl::EndArrangeBatch(bool flush)
{
    if (IsSupplierBeingAsked())
        return;
    CWidgetRequest request(this, nullptr, 1);
    request.flush = flush ? 1 : 0;
    SendRequest(kRequestEndArrangeBatch, request);
}

void IGPWidgetImpl::LockRedraw()
{
    CWidgetRequest request(this, nullptr, 1);
    SendRequest(kRequestLockRedraw, request);
}

void IGPWidgetImpl::UnlockRedraw()
{
    // The result is not needed: the call is made because it brings the context's offset and
    // adjusting ancestor up to date for this widget before the unlock climbs.
    GetWindowContext();
    UnlockRedrawQuick();
}

void IGPWidgetImpl::UnlockRedrawQuick()
{
    CWidgetRequest request(this, nullptr, 1);
    SendRequest(kRequestUnlockRedraw, request);
}

// A release with a list empties the list and sends nothing, so it does not depend on the widget
// still having the ancestors it had when they were held. Without a list the release climbs as a
// request of its own.
void IGPWidgetImpl::HoldAncestors(bool hold, CLQObjectList* list)
{
    if (!hold && list != nullptr) {
        list->RemoveAll();
        return;
    }
    CWidgetRequest request(this, nullptr, 1);
    request.referenceList = list;
    SendRequest(hold ? kRequestHold : kRequestRelease, request);
}

IGPWidgetImpl* IGPWidgetImpl::GetCurrentMouser()
{
    CWidgetRequest request(nullptr, nullptr, 1);
    BubbleRequest(kRequestCurrentMouser, &request);
    // Taken out before the request is finished. The caller gets a plain pointer and has to take a
    // reference if it keeps it.
    IGPWidgetImpl* mouser = request.mouser;
    request.Finish();
    return mouser;
}

// The request stands on the caller's stack, so nobody it passes may keep a pointer to it.
void IGPWidgetImpl::SendRequest(uint8_t code, CWidgetRequest& request)
{
    BubbleRequest(code, &request);
    request.Finish();
}

bool IGPWidgetImpl::FireEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, bool throughRaiseEvent)
{
    return FireWidgetEvent(this, sender, code, params, throughRaiseEvent);
}

void IGPWidgetImpl::AddEventer(IGPWidgetEventer* eventer, int8_t priority, bool always)
{
    if (eventer == nullptr)
        return;
    if (CWidgetEventers* subscribers = EventersOf(this, true))
        subscribers->Add(eventer, priority, always);
}

void IGPWidgetImpl::RemoveEventer(IGPWidgetEventer* eventer)
{
    if (CWidgetEventers* subscribers = EventersOf(this, false))
        subscribers->RemoveEventer(eventer);
}

void IGPWidgetImpl::RemoveEventerById(uint64_t id)
{
    if (CWidgetEventers* subscribers = EventersOf(this, false))
        subscribers->RemoveById(id);
}

bool IGPWidgetImpl::HasEventer(uint64_t id)
{
    CWidgetEventers* subscribers = EventersOf(this, false);
    return subscribers != nullptr && subscribers->Contains(id);
}

IGPWidgetEventer* IGPWidgetImpl::GetFirstEventer()
{
    CWidgetEventers* subscribers = EventersOf(this, false);
    return subscribers != nullptr ? subscribers->GetFirst() : nullptr;
}

// The extra reference carries the widget through its removal, and the last line gives it back.
// When the parent held the only other one the widget is gone on return, so a caller that goes on
// using it needs a reference of its own. Without a parent the answer is 0 as well, though nothing
// happened.
int IGPWidgetImpl::Detach()
{
    IGPWidget2* parent = GetParent();
    if (parent == nullptr)
        return 0;
    AddRef();
    parent->RemoveChild(this);
    SetParent(nullptr);
    return Release();
}

// With addReference false the caller's own reference passes to the widget, and the destructor
// gives it up in the end.
void IGPWidgetImpl::SetControl(IQXVObject* control, bool addReference)
{
    if (!addReference) {
        m_control = control;
        return;
    }
    // The new control is counted before the old one is released, so setting the same control again
    // cannot end it in between.
    if (control != nullptr)
        control->AddRef();
    if (IQXVObject* old = std::exchange(m_control, control))
        old->Release();
}

IBDPropBag* IGPWidgetImpl::GetTote(bool create)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetObjectTotes* totes = registry != nullptr ? registry->GetObjectTotes() : nullptr;
    return totes != nullptr ? totes->GetTote(this, create) : nullptr;
}

// A widget without a name matches nothing, not even a null name.
bool IGPWidgetImpl::IsNamed(const char* name)
{
    return m_name != nullptr && name != nullptr && CompareWidgetNames(m_name, name) == 0;
}

bool IGPWidgetImpl::IsSeated()
{
    return OwnerIsSeat();
}

IGPSurface* IGPWidgetImpl::GetSurface()
{
    IGPWindow* window = GetGPWindow();
    return window != nullptr ? window->GetSurface() : nullptr;
}

IGPWidgetImpl* IGPWidgetImpl::FindById(uint32_t id, const char* path)
{
    return FindInScope(this, id, nullptr, path);
}

IGPWidgetImpl* IGPWidgetImpl::FindByName(const char* name, const char* path)
{
    return FindInScope(this, 0, name, path);
}

IGPWidgetImpl* IGPWidgetImpl::FindByPath(const char* text, bool numeric)
{
    return FindInScopeByPath(this, text, numeric);
}

IGPWidget2* IGPWidgetImpl::FindAncestorById(uint32_t id)
{
    return FindAncestorInScope(this, id & kWidgetIdMask, nullptr);
}

IGPWidget2* IGPWidgetImpl::FindAncestorByName(const char* name)
{
    return FindAncestorInScope(this, 0, name);
}

// Finds the child of self through which descendant is reached. With root, panel, row and button
// nested in that order, self root and descendant button give panel. A null self stands for the
// place above the top, so the answer is then the topmost widget. A widget is not below itself:
// self equal to descendant gives false. The out argument may be null when only the answer counts.
bool IGPWidgetImpl::GetChildOnPath(IGPWidgetImpl* self, IGPWidgetImpl* descendant, IGPWidget2** child)
{
    if (descendant == nullptr)
        return false;
    IGPWidget2* current = descendant;
    for (IGPWidget2* parent = current->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (parent == self) {
            if (child != nullptr)
                *child = current;
            return true;
        }
        current = parent;
    }
    if (self != nullptr)
        return false;
    if (child != nullptr)
        *child = current;
    return true;
}

// kNamesIds limits the work to ids and kNamesNames to names; another mode does both. Adding skips
// a missing id or name, while removing asks for no such check.
void IGPWidgetImpl::RegisterNames(CWidgetNameTable* table, uint8_t mode, bool remove)
{
    if (table == nullptr)
        return;
    const bool ids = mode != kNamesNames;
    const bool names = mode != kNamesIds;
    if (remove) {
        if (ids)
            table->Remove(kNamesIds, this);
        if (names)
            table->Remove(kNamesNames, this);
    } else {
        if (ids && GetId() != 0)
            table->Add(kNamesIds, this);
        if (names && HasName())
            table->Add(kNamesNames, this);
    }
    // The children follow through RegisterChildNames, which calls back here for each of them, so a
    // whole subtree enters or leaves the table in one call.
    SetFlag(kWidgetNamesRemoved, remove);
    RegisterChildNames(table, mode, remove);
}

// Merges children with the same key and moves the rest. If this widget has a child 5 and the
// source has 5, holding 7, and 9, then 7 moves into the existing 5 and 9 is inserted here, while
// the source keeps its own 5.
void IGPWidgetImpl::MergeChildren(IGPWidgetImpl* source, bool byId)
{
    if (source == nullptr)
        return;
    CopyFlags(source);
    // Inserting a child of the source here takes it out of the source's children.
    std::vector<RefPtr<IGPWidgetImpl>> children;
    FindChildWhere(source, [&children](IGPWidgetImpl* child) {
        children.emplace_back(child);
        return false;
    });
    for (const RefPtr<IGPWidgetImpl>& child : children) {
        // The match is sought in the whole subtree, not only among direct children. A child
        // without the key in use finds no match and is inserted.
        IGPWidgetImpl* match = nullptr;
        if (byId && child->GetId() != 0)
            match = FindChild(child->GetId(), nullptr, nullptr, 0);
        else if (!byId && child->HasName())
            match = FindChild(0, child->GetName(), nullptr, 0);
        if (match != nullptr)
            match->MergeChildren(child.Get(), byId);
        else
            InsertChild(child.Get(), false);
    }
}

// The flag bears on how events climb, so changing it calls for the same note as a change of owner.
void IGPWidgetImpl::SetPassEvents(bool pass)
{
    SetFlag(kWidgetPassEvents, pass);
    NoteEventClimbChanged();
}

// Exchanges the owner of a seated widget without telling any parent of a detachment or an
// attachment. A widget that is not in a seat is left as it is.
void IGPWidgetImpl::ReplaceSeatOwner(IQXVObject* owner)
{
    if (OwnerIsSeat()) {
        m_owner = owner;
        NoteEventClimbChanged();
        NoteWidgetOwnersChanged();
    }
}

// Starts at the enclosing seat and goes outward from seat to seat, so the nearest of the kind is
// found.
IGPWidgetSeatImpl* IGPWidgetImpl::FindSeatOfKind(int kind)
{
    for (IGPWidgetSeatImpl* seat = GetSeat(true); seat != nullptr; seat = seat->GetOwnerSeat(true)) {
        if (seat->IsTypeOf(kind))
            return seat;
    }
    return nullptr;
}

// Asking the chain gives the record's initial mark when no seat fills it. Asking directly reads
// the enclosing seat alone and gives 3 when there is none.
uint8_t IGPWidgetImpl::GetSeatMark(bool askChain)
{
    if (askChain) {
        // Notice 32 climbs until a seat has filled the mark.
        WidgetStateRecord state;
        NotifyParentShort(kNoticeMark, &state, 0);
        return state.mark;
    }
    IGPWidgetSeatImpl* seat = GetEnclosingSeat();
    return seat != nullptr ? seat->GetMark() : 3;
}

void IGPWidgetImpl::SetSeatMark(uint8_t mark)
{
    if (IGPWidgetSeatImpl* seat = GetEnclosingSeat())
        seat->SetMark(mark);
}

// Without an enclosing seat the widget has no place in the window and the answer is an empty
// rectangle, so the output is written in that case too.
void IGPWidgetImpl::GetRectInWindow(const CGPRect* rect, CGPRect* out)
{
    if (IGPWidgetSeatImpl* seat = GetEnclosingSeat())
        seat->GetRectInWindow(rect, out);
    else if (out != nullptr)
        *out = CGPRect();
}

IGPFindRectCallback* IGPWidgetImpl::FindRectViaSeat(IGPFindRectCallback* callback)
{
    IGPWidgetSeatImpl* seat = GetEnclosingSeat();
    return seat != nullptr ? seat->FindRect(callback) : nullptr;
}

void IGPWidgetImpl::UnregisterName()
{
    WithdrawFromScope(this);
}

IGPWidgetSeatImpl* IGPWidgetImpl::OwnerSeat() const
{
    // Only the seat implementation makes itself a widget's owner.
    return OwnerIsSeat() ? static_cast<IGPWidgetSeatImpl*>(m_owner) : nullptr;
}

// An owner that is not a seat is taken for a widget without a check, so m_owner must hold nothing
// but a seat, a widget or null.
IGPWidget2* IGPWidgetImpl::OwnerWidget() const
{
    return m_owner != nullptr && !OwnerIsSeat() ? static_cast<IGPWidget2*>(m_owner) : nullptr;
}

bool IGPWidgetImpl::OwnerIsSeat() const
{
    return IsSeat(m_owner);
}

void IGPWidgetImpl::ReleaseWindowMouser(const CGPPoint* point)
{
    WindowWidgetContext* context = GetWindowContext();
    if (context == nullptr || context->currentMouser == nullptr)
        return;
    // The leave notice may drop the last reference to either widget, and both are needed after it.
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> mouser(context->currentMouser);
    // No real input stands behind this leave: the event carries the window context and kind 0,
    // which is none of the input kinds, so a mouser cannot rely on the other fields.
    CWidgetInputEvent event(0, 0, 0, 0, context, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    mouser->OnMouseLeave(point, &event);
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetTemps* temps = registry != nullptr ? registry->GetTemps() : nullptr;
    if (CWidgetTempMousers* mousers = temps != nullptr ? temps->GetMousers() : nullptr)
        mousers->Forget(mouser.Get());
    // The mouser may have changed during the notice, and a newer one must stay in place.
    if (context->currentMouser == mouser.Get())
        context->currentMouser = nullptr;
}

// Clears the size cache of the widget and of each ancestor below the root, and marks the seats
// that hold them dirty. For a button in a panel in the root, the button and the panel are cleared.
// A widget without a parent is left untouched, as it counts as the root.
void DropSizeCachesUpward(IGPWidgetImpl* widget)
{
    for (IGPWidgetImpl* at = widget; at != nullptr;) {
        auto* parent = dynamic_cast<IGPWidgetImpl*>(at->GetParent());
        if (parent == nullptr)
            return; // the root keeps its size
        at->DropSizeCache(false);
        if (IGPWidgetSeatImpl* seat = at->GetSeat(false))
            seat->MarkDirty(true);
        at = parent;
    }
}
