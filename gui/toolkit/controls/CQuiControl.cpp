/*
 * Carries out a control's operations by passing them to its widget and turning what comes back
 * into public controls, seats or plain values. Child controls go in through ChildWidgetOf, and
 * widgets that a search finds come out through ControlFromWidget. Properties and methods called by
 * name go instead to a table shared between controls, which is filled when first needed.
 * AttachWidget or HoldWidget has to come first, because an operation that needs the widget does
 * nothing or answers a fixed value without one. Application event handlers are wrapped in adapters
 * which the control owns and the widget only points at, so an adapter has to leave the widget
 * before it is freed.
 */
#include "gui/toolkit/controls/CQuiControl.h"

#include "gui/toolkit/controls/CQuiControlInner.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "BD/IBDValue.h"
#include "GP/IGPWindowObject.h"
#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "common/text/LQText.h"
#include "common/values/CLQValue.h"
#include "gui/toolkit/controls/CQuiControlEvent.h"
#include "gui/toolkit/controls/CQuiControlIteratorImpl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/toolkit/controls/SharedControlTable.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/toolkit/registry/CQuiConfiger.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [control ownership]
// The creator makes the outer object (count 1) and the widget, then AttachWidget: the widget
// keeps the outer object as its public control without adding a reference, so the widget
// owns the control's first reference and releases it when it goes. The public interface
// counts the widget, not the outer object. DestroyNow deletes the outer object at once:
// when the widget still names it, the widget first forgets it without releasing it, so the
// widget's end releases nothing freed; the event handlers the control added leave the
// widget first, and before them the kind takes back what it lent the widget (OnDestroyNow:
// a chooser the control owns). A CQuiAny is never attached: its widget does not know it.

namespace {

// Must stay equal to the code that CQuiControlEvent turns into OnCustomEvent; another number would
// reach a different operation of the handler, or none.
constexpr uint32_t kCustomEvent = 30;

// Empty when there is no registry; SetPropertyByName and CallMethodByName test for that and answer
// kCallNoProperty and kCallNoMethod.
RefPtr<IQuiConfiger> HoldSharedTable()
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    return RefPtr<IQuiConfiger>(registry != nullptr ? registry->GetControlTable() : nullptr);
}

IGPWidgetImpl* ChildWidgetOf(IQuiControl* child)
{
    return WidgetFromControl(child);
}

// Only a count: no other memory is ordered by it.
std::atomic<int32_t> g_liveControls{0};

} // namespace

bool ControlKindIsCheckControl(const char* kind)
{
    return kind != nullptr && StrEqualNoCase(kind, "check_control");
}

// The table is fetched once, here, so a control made while there is no registry stays without
// calls by name even if a registry appears later.
CQuiControl::CQuiControl() : m_sharedTable(HoldSharedTable())
{
    g_liveControls.fetch_add(1, std::memory_order_relaxed);
}

CQuiControl::~CQuiControl()
{
    g_liveControls.fetch_sub(1, std::memory_order_relaxed);
}

// A momentary figure: another thread may make or delete a control before the caller uses it.
int32_t CQuiControl::GetLiveCount()
{
    return g_liveControls.load(std::memory_order_relaxed);
}

// Null only clears this side's pointer; a widget attached earlier is not told.
void CQuiControl::AttachWidget(IGPWidgetImpl* widget)
{
    m_widget = widget;
    if (widget != nullptr)
        widget->SetControl(this, false);
}

// The reference count is not consulted: the object goes even if references are still held, so it
// must have been made with new, and no caller may use it or its inner object afterwards.
void CQuiControl::DestroyNow()
{
    if (m_widget != nullptr) {
        // Runs first, while m_widget is still set and the handlers are still registered, so that a
        // kind's override can still reach the widget.
        OnDestroyNow();
        // Only the widget's pointers are removed here. The adapters themselves live until the
        // delete below destroys m_eventHandlers, so the widget does not point at a freed one.
        for (const auto& handler : m_eventHandlers)
            m_widget->RemoveEventer(handler.get());
        // False for a control that merely holds the widget (HoldWidget): the widget then names
        // some other control, which must stay in place.
        if (m_widget->GetControl() == this)
            m_widget->SetControl(nullptr, false);
        m_widget = nullptr;
    }
    delete this;
}

// Matches on the application handler's address, not the adapter's. The answer is borrowed and ends
// with DropEventHandler or with the control.
CQuiControlEvent* CQuiControl::FindEventHandler(IQuiControlEvent* handler) const
{
    for (const auto& own : m_eventHandlers) {
        if (own->GetHandler() == handler)
            return own.get();
    }
    return nullptr;
}

void CQuiControl::AdoptEventHandler(std::unique_ptr<CQuiControlEvent> handler)
{
    // When the vector cannot grow, push_back leaves it unchanged and the parameter still owns the
    // adapter, which is then freed on return.
    try {
        m_eventHandlers.push_back(std::move(handler));
    } catch (const std::bad_alloc&) {
        // Not kept, so not added to the widget either: the caller checks FindEventHandler.
    }
}

// Erasing frees the adapter, so the widget must have let go of it before this runs. A handler that
// is not in the list changes nothing.
void CQuiControl::DropEventHandler(IQuiControlEvent* handler)
{
    const auto own = std::find_if(m_eventHandlers.begin(), m_eventHandlers.end(),
                                  [handler](const auto& entry) { return entry->GetHandler() == handler; });
    if (own != m_eventHandlers.end())
        m_eventHandlers.erase(own);
}

void CQuiControl::AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority, bool always)
{
    // The handler's address is its identity, so adding the same handler twice keeps the first
    // registration, with its first context and priority.
    if (m_widget == nullptr || handler == nullptr ||
        m_widget->HasEventer(CQuiControlEvent::IdentityOf(handler)))
        return;
    // A failed allocation gives null instead of an exception, and the handler is then simply not
    // added.
    auto adapter =
        std::unique_ptr<CQuiControlEvent>(new (std::nothrow) CQuiControlEvent(GetInner(), handler, context));
    if (!adapter)
        return;
    // Kept because the move below empties the smart pointer, while the widget still needs the
    // address.
    CQuiControlEvent* added = adapter.get();
    AdoptEventHandler(std::move(adapter));
    // The widget gets the adapter only once this control owns it. After a failed adoption the
    // adapter is already freed, and its address is compared but not followed.
    if (FindEventHandler(handler) == added)
        m_widget->AddEventer(added, priority, always);
}

void CQuiControl::RemoveEventHandler(IQuiControlEvent* handler)
{
    if (m_widget == nullptr || handler == nullptr)
        return;
    // The widget lets go first, because DropEventHandler frees the adapter; the other way round
    // would leave the widget a dangling pointer for a moment.
    m_widget->RemoveEventerById(CQuiControlEvent::IdentityOf(handler));
    DropEventHandler(handler);
}

void CQuiControl::RaiseEvent(IBDPropBag* parameters)
{
    // The widget names itself as the sender, and CQuiControlEvent looks up the control for the
    // handler's record from that sender.
    if (m_widget != nullptr)
        m_widget->FireEvent(m_widget, kCustomEvent, parameters, true);
}

IGPWindow* CQuiControl::GetGPWindow()
{
    return m_widget != nullptr ? m_widget->GetGPWindow() : nullptr;
}

// The widget keeps ids unsigned and the interface signed: SetID(-1) stores 4294967295, which reads
// back here as -1. An answer of 0 also stands for no widget.
int32_t CQuiControl::GetID()
{
    return m_widget != nullptr ? static_cast<int32_t>(m_widget->GetId()) : 0;
}

void CQuiControl::SetID(int32_t id)
{
    if (m_widget != nullptr)
        m_widget->SetId(static_cast<uint32_t>(id));
}

const char* CQuiControl::GetName()
{
    // A widget without a name and a control without a widget both give the empty text, so callers
    // need no null test.
    const char* name = m_widget != nullptr ? m_widget->GetName() : nullptr;
    return name != nullptr ? name : "";
}

void CQuiControl::SetName(const char* name)
{
    if (m_widget != nullptr)
        m_widget->SetName(name);
}

IBDPropBag* CQuiControl::GetUserBag(bool create)
{
    return m_widget != nullptr ? m_widget->GetTote(create) : nullptr;
}

// Only the first extra word is used, cut to its low 32 bits; the second is ignored.
IQXVObject* CQuiControl::FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t)
{
    if (m_widget == nullptr || point == nullptr)
        return nullptr;
    return m_widget->FindWidgetAt(point, nullptr, static_cast<uint32_t>(a), nullptr);
}

IQuiControl* CQuiControl::FindControlAt(const CGPPoint* point, uintptr_t word)
{
    if (m_widget == nullptr || point == nullptr)
        return nullptr;
    // The seat is the wanted result and the returned widget is dropped. It starts as null so that
    // a search which sets nothing hands null to SeatControlOf.
    IGPWidgetSeatImpl* seat = nullptr;
    (void)m_widget->FindWidgetAt(point, nullptr, static_cast<uint32_t>(word), &seat);
    return SeatControlOf(seat);
}

IQuiControl* CQuiControl::FindControlByPath(const char* path, bool numeric)
{
    if (m_widget == nullptr || path == nullptr)
        return nullptr;
    return ControlFromWidget(m_widget->FindByPath(path, numeric), false);
}

IQuiControl* CQuiControl::FindControl(const char* name, const char* path, bool includeSelf)
{
    if (m_widget == nullptr || name == nullptr)
        return nullptr;
    // The control itself can match only without a path. With name "ok", no path and includeSelf
    // set, a widget named "ok" answers at once; with path "page" this test is skipped and
    // FindByName decides.
    if (includeSelf && (path == nullptr || path[0] == '\0') && m_widget->IsNamed(name))
        return GetInner();
    return ControlFromWidget(m_widget->FindByName(name, path), false);
}

IQuiControl* CQuiControl::FindControlById(int32_t id, uint32_t)
{
    if (m_widget == nullptr)
        return nullptr;
    // The same conversion as in SetID, so an id set as -1 is also found as -1. The flag parameter
    // is not used.
    return ControlFromWidget(m_widget->FindById(static_cast<uint32_t>(id), nullptr), false);
}

bool CQuiControl::TestWidget(uint32_t value)
{
    return m_widget != nullptr && m_widget->TestWidget(value);
}

// The search starts at the parent widget because FindParentControl also accepts a control at its
// starting point; starting at m_widget could find this control itself.
IQuiControl* CQuiControl::GetParentControl()
{
    return m_widget != nullptr ? FindParentControl(m_widget->GetParent()) : nullptr;
}

IQXVObject* CQuiControl::GetWindowObject()
{
    // Null also for a widget that has no window context, which SetPropertyShown takes as not being
    // in a window yet.
    WindowWidgetContext* context = m_widget != nullptr ? m_widget->GetWindowContext() : nullptr;
    return context != nullptr ? dynamic_cast<IQXVObject*>(context->windowObject) : nullptr;
}

IGPWidgetSeat* CQuiControl::GetSeat()
{
    return m_widget != nullptr ? m_widget->GetSeat(true) : nullptr;
}

IQuiControlEvent* CQuiControl::GetEventHandler(uintptr_t* context)
{
    // Cleared first, so that the early return below leaves 0 and not the caller's old value.
    if (context != nullptr)
        *context = 0;
    // Only the widget's first eventer is looked at. If it is not a CQuiControlEvent the answer is
    // null, even when an application handler comes after it.
    auto* first =
        m_widget != nullptr ? dynamic_cast<CQuiControlEvent*>(m_widget->GetFirstEventer()) : nullptr;
    if (first == nullptr)
        return nullptr;
    if (context != nullptr)
        *context = first->GetContext();
    return first->GetHandler();
}

bool CQuiControl::GetPassEventsToParent()
{
    return m_widget != nullptr && m_widget->GetPassEvents();
}

void CQuiControl::SetPassEventsToParent(bool pass)
{
    if (m_widget != nullptr)
        m_widget->SetPassEvents(pass);
}

bool CQuiControl::GetMark()
{
    return m_widget != nullptr && m_widget->GetControlFlag();
}

void CQuiControl::SetMark(bool mark)
{
    if (m_widget != nullptr)
        m_widget->SetControlFlag(mark);
}

// Answers true without a widget, unlike GetMark and GetListed, which answer false.
bool CQuiControl::GetStateFlag()
{
    return m_widget == nullptr || m_widget->IsFocusable();
}

void CQuiControl::SetStateFlag(bool flag)
{
    if (m_widget != nullptr)
        m_widget->SetFocusable(flag);
}

// Any nonzero word counts as gaining focus: 2 and 1 have the same effect.
void CQuiControl::PassOption(uintptr_t value)
{
    if (m_widget != nullptr)
        m_widget->OnFocusChanged(value != 0);
}

IQuiControlIterator* CQuiControl::NewChildIterator(uint32_t flag)
{
    return CreateControlIterator(m_widget != nullptr ? m_widget->NewChildIterator(flag) : nullptr);
}

IGPWidgetSeat* CQuiControl::AddChild(IQuiControl* child, bool userValue)
{
    IGPWidgetImpl* widget = ChildWidgetOf(child);
    if (m_widget == nullptr || widget == nullptr)
        return nullptr;
    return m_widget->InsertChild(widget, userValue);
}

IGPWidgetSeat* CQuiControl::AddChildFront(IQuiControl* child, bool userValue)
{
    IGPWidgetImpl* widget = ChildWidgetOf(child);
    if (m_widget == nullptr || widget == nullptr)
        return nullptr;
    return m_widget->InsertChildFront(widget, userValue);
}

IGPWidgetImpl* CQuiControl::ReplaceSeatWidget(IGPWidgetSeat* seat, IQuiControl* child)
{
    IGPWidgetImpl* widget = ChildWidgetOf(child);
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    // The seat must belong to this very widget, or the call would change another widget's
    // children.
    if (m_widget == nullptr || widget == nullptr || impl == nullptr ||
        impl->GetOwner() != static_cast<IGPWidget2*>(m_widget))
        return nullptr;
    m_widget->SetSeatWidget(impl, widget);
    // SetSeatWidget's outcome is read back from the seat: the widget is answered only if the seat
    // really holds it now.
    return impl->GetWidget() == widget ? widget : nullptr;
}

IGPWidgetSeat* CQuiControl::InsertChild(IGPWidgetSeat* after, IQuiControl* child, bool userValue)
{
    IGPWidgetImpl* widget = ChildWidgetOf(child);
    if (m_widget == nullptr || widget == nullptr)
        return nullptr;
    IGPWidgetSeatImpl* seat = SeatImplOf(after);
    // A null position is passed on as a null seat, but a position that has no seat implementation
    // is refused, so the two are not confused.
    if (after != nullptr && seat == nullptr)
        return nullptr;
    return m_widget->InsertAfterSeat(seat, widget, userValue);
}

void CQuiControl::RemoveSeat(IGPWidgetSeat* seat)
{
    if (m_widget != nullptr && SeatImplOf(seat) != nullptr)
        m_widget->RemoveSeat(SeatImplOf(seat));
}

void CQuiControl::AddChildCopy(uintptr_t seatOrWidget, IQuiControl* child)
{
    if (m_widget != nullptr)
        m_widget->AddChildCopy(seatOrWidget, ChildWidgetOf(child));
}

void CQuiControl::MergeChildren(IQuiControl* source, bool byId)
{
    IGPWidgetImpl* widget = ChildWidgetOf(source);
    if (m_widget != nullptr && widget != nullptr)
        m_widget->MergeChildren(widget, byId);
}

IQuiControl* CQuiControl::CloneControl()
{
    if (m_widget == nullptr)
        return nullptr;
    IQXVObject* copy = m_widget->Clone(1);
    // The cast gives null both for a failed clone and for a copy that is not a widget; the release
    // below tells them apart by looking at copy.
    IQuiControl* control = ControlFromWidget(dynamic_cast<IGPWidgetImpl*>(copy), false);
    // The kind name lives in the outer object, so it is carried over here; without it the copy
    // would not answer the same object identifier.
    if (CQuiControl* outer = OuterFromInterface(control); outer != nullptr && outer != this)
        outer->SetKindName(m_kindName.c_str());
    // The copy's reference goes with its control; a copy without one would be left alone.
    if (control == nullptr && copy != nullptr)
        copy->Release();
    return control;
}

IQuiControl* CQuiControl::GetChildByName(const char* name)
{
    if (m_widget == nullptr || name == nullptr)
        return nullptr;
    return ControlFromWidget(
        FindChildWhere(m_widget, [name](IGPWidgetImpl* child) { return child->IsNamed(name); }), false);
}

IQuiControl* CQuiControl::GetChildById(int32_t id)
{
    if (m_widget == nullptr)
        return nullptr;
    // Converted once to the widget's unsigned type, so -1 is compared as 4294967295, the value
    // SetID stores.
    const auto wanted = static_cast<uint32_t>(id);
    return ControlFromWidget(
        FindChildWhere(m_widget, [wanted](IGPWidgetImpl* child) { return child->HasId(wanted); }), false);
}

IGPWidgetSeat* CQuiControl::FindSeatOfKind(int32_t kind)
{
    return m_widget != nullptr ? m_widget->FindSeatOfKind(kind) : nullptr;
}

void CQuiControl::PropagateToChildren(bool value)
{
    if (m_widget != nullptr)
        m_widget->ResetSelection(value);
}

int8_t CQuiControl::GetVisiblePercent(bool horizontal)
{
    // Values stored by SetVisiblePercent lie between -1 and 100 and so survive the narrowing to
    // int8_t.
    return m_widget != nullptr ? static_cast<int8_t>(m_widget->GetVisiblePercent(horizontal ? 1 : 0)) : 0;
}

void CQuiControl::SetVisiblePercent(bool horizontal, int32_t percent)
{
    if (m_widget == nullptr)
        return;
    // -1 is kept as a value of its own, and everything else is limited to 0 to 100: 150 becomes
    // 100, while -5 becomes 0 and not -1.
    const int32_t stored = percent == -1 ? -1 : std::clamp<int32_t>(percent, 0, 100);
    m_widget->SetVisiblePercent(horizontal ? 1 : 0, stored);
}

uint8_t CQuiControl::GetVisibility()
{
    return m_widget != nullptr ? m_widget->GetVisibility() : 0;
}

void CQuiControl::SetVisibility(uint8_t mode)
{
    if (m_widget != nullptr)
        m_widget->SetVisibility(mode);
}

bool CQuiControl::GetListed()
{
    return m_widget != nullptr && m_widget->IsHoverTracked();
}

void CQuiControl::SetListed(bool listed)
{
    // SetHoverTracked is called only on a real change, so setting the same value again costs the
    // widget nothing.
    if (m_widget != nullptr && m_widget->IsHoverTracked() != listed)
        m_widget->SetHoverTracked(listed);
}

// The argument is a selector and not a mask: 11, 12 and 13 are known, and any other number reads
// as false here and is ignored by SetOption.
bool CQuiControl::GetOption(uint8_t bit)
{
    if (m_widget == nullptr)
        return false;
    switch (bit) {
    case 11:
        return m_widget->GetOption11();
    case 12:
        return m_widget->GetOption12();
    case 13:
        return m_widget->GetOption13();
    default:
        return false;
    }
}

void CQuiControl::SetOption(uint8_t bit, bool option)
{
    if (m_widget == nullptr)
        return;
    switch (bit) {
    case 11:
        m_widget->SetOption11(option);
        break;
    case 12:
        m_widget->SetOption12(option);
        break;
    case 13:
        m_widget->SetOption13(option);
        break;
    default:
        break;
    }
}

void CQuiControl::Redraw()
{
    if (m_widget != nullptr)
        m_widget->Redraw(true);
}

IQuiControl* CQuiControl::GetWrappedControl()
{
    return m_widget != nullptr ? ControlFromWidget(m_widget->GetInnerWidget(), false) : nullptr;
}

void CQuiControl::SetWrappedControl(IQuiControl* control)
{
    if (m_widget != nullptr)
        m_widget->SetWrappedWidget(ChildWidgetOf(control));
}

void CQuiControl::GetWidgetValue(IBDValue* value)
{
    if (m_widget != nullptr && value != nullptr)
        m_widget->ReportState(0, value);
}

void CQuiControl::SetPropertyText(const char* name, const char* text)
{
    // The value lives on the stack and ends with this call, so its address must not be kept. The
    // status is dropped, and a name the table does not know goes unreported.
    CLQValue value(text, CLQValue::Flag::Set);
    (void)SetPropertyShown(name, &value, 0);
}

int CQuiControl::SetPropertyShown(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status = SetPropertyByName(name, value, extra);
    // Holds the widget across both calls below, so that it is still there for Redraw whatever
    // RequestArrange sets off.
    RefPtr<IGPWidgetImpl> widget(m_widget);
    if (status == kCallDone && widget && widget->GetWindowContext() != nullptr) {
        (void)widget->RequestArrange();
        widget->Redraw(true);
    }
    return status;
}

void CQuiControl::SetWidgetValue(IBDValue* value)
{
    if (m_widget != nullptr && value != nullptr)
        m_widget->AcceptState(0, value);
}

bool CQuiControl::IsWidgetFlagged()
{
    return m_widget != nullptr && m_widget->IsOpaque();
}

int CQuiControl::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    if (!m_sharedTable)
        return kCallNoProperty;
    // The first property set through any control that shares the table fills it for the others;
    // the test keeps later calls from registering everything again.
    if (m_sharedTable->IsPropertyTableEmpty())
        RegisterSharedControlProperties(m_sharedTable.Get());
    return m_sharedTable->SetProperty(name, GetInner(), value, extra);
}

int CQuiControl::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                  uintptr_t extra)
{
    if (!m_sharedTable)
        return kCallNoMethod;
    // Tested apart from the properties, because filling one table leaves the other empty.
    if (m_sharedTable->IsMethodTableEmpty())
        RegisterSharedControlMethods(m_sharedTable.Get());
    return m_sharedTable->CallMethod(name, GetInner(), arguments, result, extra);
}

void CQuiControl::PassToSeats(uintptr_t value)
{
    if (m_widget != nullptr)
        m_widget->BroadcastToSeats(value);
}

// The base constructor has already taken its own hold on the table. This one is separate and is
// released first, as members of the derived class go before the base.
CQuiControlX::CQuiControlX() : m_sharedTableX(HoldSharedTable()) {}

void CQuiControlX::SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    // The widget pointer is private to the base class, hence GetWidget. Margins set before a
    // widget is there are lost, not remembered.
    if (GetWidget() != nullptr)
        GetWidget()->SetMargins(left, top, right, bottom);
}

CQuiControlY::CQuiControlY() : m_sharedTableY(HoldSharedTable()) {}
