/*
 * Connects a native window's callbacks to a widget tree and presents that tree to callers as
 * controls and sashes. Window input is wrapped in a record or passed on directly to the root,
 * which does the dispatching; painting arranges the tree first and then draws it. Lookup, naming,
 * ids, update batches and raised events act on the fore layout, while timers, key handlers and
 * activation act on the root. The sash list, the fore layout and the root are shared state set up
 * in the constructor, and they must be taken down in the order the destructor uses. Calls that can
 * run outside code hold a counted reference to the activity, so a callback that releases it cannot
 * delete it halfway through.
 */
#include "gui/toolkit/content/CQuiActivity.h"

#include <new>

#include "CO/ICOPlatform.h"
#include "GP/GPDragRecord.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiControl.h"
#include "common/graphics/CGPRect.h"
#include "gui/controls/fore/CQuiFore.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/layouts/fore/CWidgetSeatForeNode.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/content/CQuiPopupperTooltip.h"
#include "gui/toolkit/content/QuiContentWindow.h"
#include "gui/toolkit/content/QuiFraming.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/root/CWindowKeyHandlers.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [activity]
// An activity owns one window's widget tree: the fore layout, which stacks the sashes, sits
// in the root seat of the window root; the main sash (made first, before the root, whose
// popup-sash widget it becomes) holds the window's top control; further sashes are popups
// inside the window. Every sash made here is listed by address and holds two references of
// the activity's: RemoveSash and the activity's end release both, the main sash's
// included, so no sash outlives its activity unless someone else holds it (then it is
// told its activity and seat are gone).
//
// Input from the window becomes one input record each for the root:
//
//   OnMouseDown / Up / DoubleClick   kind 2, the button, 0 / 1 / 2
//   OnMouseEnter / Move / Leave      kind 3, 0, 0 / 1 / 2
//   OnClickOutside                   kind 1, the click kind (1 left, 3 right), 0
//   OnDragDrop                       kind 5, the drag's button, its phase; the drag's
//                                    modifiers as key state, its data as extra
//
// The key state is the platform's modifier keys (0 without a platform) and the extra 0,
// except for drag and drop. The window reports buttons as 1 left, 2 middle, 3 right, the
// record wants 1 left, 2 right, 3 middle: mouse buttons are mapped, click kinds agree.

namespace {

// Event number that RaiseEvent fires on the fore layout.
constexpr uint32_t kActivityCustomEvent = 30;

// The window's middle (2) and right (3) buttons as the input record numbers them.
uint8_t RecordButtonOf(uint8_t platformButton)
{
    // Only 2 and 3 trade places: a right press arrives as 3 and is recorded as 2, a middle press
    // arrives as 2 and is recorded as 3.
    if (platformButton == 2)
        return 3;
    if (platformButton == 3)
        return 2;
    // The left button, and any number other than 2 and 3, passes through unchanged.
    return platformButton;
}

// The address itself is the sort key, so list order is address order. It says nothing about
// creation or stacking order, and index 0 need not be the main sash.
int64_t SashKey(const CQuiPopupSash* sash)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(sash));
}

} // namespace

// The order of the steps matters. MakeSash appends to m_fore and hands out m_window, so both must
// be set before it runs, and the root takes the main sash's widget, so the sash must come before
// the root. If the main sash cannot be made, the activity still comes up, with a null sash widget
// given to the root.
CQuiActivity::CQuiActivity(QuiContentWindow* window, IGPWindow* nativeWindow) : m_window(window)
{
    m_fore = RefPtr<CLKLayoutFore>::Adopt(new CLKLayoutFore());
    m_mainSash = MakeSash(true, true);
    // The fore layout places only anchored or maximized seats: anchored with fill, the
    // window's content fills its client area from the start, as CenterWindow would leave it.
    if (m_mainSash != nullptr)
        m_mainSash->SetAlignment(7, true);
    m_tooltip = RefPtr<CQuiPopupperTooltip>(new CQuiPopupperTooltip());
    m_root = RefPtr<CLKLayoutRooter>::Adopt(
        new CLKLayoutRooter(m_fore.Get(), static_cast<IQXVObject*>(m_tooltip.Get()),
                            m_mainSash != nullptr ? m_mainSash->GetSashWidget() : nullptr));
    if (m_window != nullptr)
        m_root->SetWindowObject(m_window);
    if (nativeWindow != nullptr)
        m_root->SetGPWindow(nativeWindow);
}

// The handlers are dropped while the root they were registered with still exists. The sashes
// follow, and only then are the root, the fore layout and the tooltip let go.
CQuiActivity::~CQuiActivity()
{
    // A bound root is held by its window's timers: unbound, it goes with the activity.
    m_root->Close();
    m_handlers.DropAll(m_root.Get());
    while (m_sashes.GetCount() > 0) {
        // The entry leaves the list before the sash is touched, so nothing that runs during the
        // releases can find a half-dismantled sash through GetSashAt. Taking the last entry each
        // time also keeps the loop correct if the list shrinks in the meantime.
        CQuiPopupSash* sash = GetSashAt(m_sashes.GetCount() - 1);
        (void)m_sashes.RemoveAt(m_sashes.GetCount() - 1);
        // Owner and seat are cleared before the releases, because a sash that someone else still
        // holds would otherwise keep pointers into a deleted activity.
        sash->SetOwner(nullptr, nullptr);
        sash->SetSeat(nullptr);
        // The two releases match the reference from creation and the AddRef in MakeSash.
        sash->Release();
        sash->Release();
    }
    m_mainSash = nullptr;
    m_root = nullptr;
    m_fore = nullptr;
    m_tooltip = nullptr;
}

// Reverses SashKey. An index outside the list gives null, which GetWindow relies on; the pointer
// returned carries no reference for the caller.
CQuiPopupSash* CQuiActivity::GetSashAt(int32_t index) const
{
    if (index < 0 || index >= m_sashes.GetCount())
        return nullptr;
    return reinterpret_cast<CQuiPopupSash*>(static_cast<intptr_t>(m_sashes.GetAt(index)));
}

// Searches by address alone and does not dereference the sash. Null is never listed.
bool CQuiActivity::Lists(CQuiPopupSash* sash) const
{
    const int64_t key = SashKey(sash);
    int32_t index = 0;
    return sash != nullptr && m_sashes.FindSorted(&key, &index);
}

// Makes, lists and seats a sash, or returns null with nothing changed. Both references belong to
// the activity, so a caller who wants to keep the sash past RemoveSash must add one.
CQuiPopupSash* CQuiActivity::MakeSash(bool show, bool main)
{
    auto* sash = new (std::nothrow) CQuiPopupSash(main);
    if (sash == nullptr)
        return nullptr;
    const int64_t key = SashKey(sash);
    // A negative result means the key was not inserted. At this point the sash has only its
    // creation reference and no seat, so one Release undoes everything.
    if (m_sashes.InsertSorted(&key) < 0) {
        sash->Release();
        return nullptr;
    }
    // Second reference: the count goes from 1 to 2, which RemoveSash and the destructor pay back
    // with two releases.
    sash->AddRef();
    sash->SetOwner(this, m_window);
    // The owner is set before the sash gets its seat, and visibility is applied last, once the
    // sash has both.
    sash->SetSeat(m_fore->AppendChildAfterLast(sash->GetSashWidget(), false));
    sash->SetVisible(show);
    return sash;
}

IQuiPopupSash* CQuiActivity::CreateSash(bool show)
{
    return MakeSash(show, false);
}

// Undoes MakeSash for one sash; the main sash may be removed too, after which GetParent returns
// null.
void CQuiActivity::RemoveSash(IQuiPopupSash* sash)
{
    auto* own = dynamic_cast<CQuiPopupSash*>(sash);
    // Ignores null, a sash of another implementation, one that belongs to another activity and one
    // already removed. A second call for the same sash must stop here, or the two references would
    // be released twice.
    if (own == nullptr || own->GetActivity() != this || !Lists(own))
        return;
    // Declared before the widget reference, so it is released last, after everything below has
    // finished with the activity's members.
    RefPtr<CQuiActivity> protector(this);
    // The sash forgets its seat before the fore layout removes it, so it never points at a removed
    // seat.
    if (IGPWidgetSeatImpl* seat = own->GetSeat()) {
        own->SetSeat(nullptr);
        m_fore->RemoveSeat(seat);
    }
    const int64_t key = SashKey(own);
    (void)m_sashes.RemoveSorted(&key);
    if (own == m_mainSash)
        m_mainSash = nullptr;
    // Keeps the widget alive on its own account, since the root still needs it below after the
    // sash has lost its owner.
    RefPtr<CLQPopupSash> widget(own->GetSashWidget());
    own->SetOwner(nullptr, nullptr);
    // Not the last reference: the activity's second one keeps the sash alive while the root drops
    // its widget.
    own->Release();
    m_root->DropPopupSashWidget(widget.Get());
    own->Release();
}

IQXVObject* CQuiActivity::GetWindow()
{
    for (int32_t index = 0; index < m_sashes.GetCount(); ++index) {
        if (GetSashAt(index)->IsActive())
            return static_cast<IQuiPopupSash*>(GetSashAt(index));
    }
    // With an empty list the index is -1, GetSashAt returns null and the cast leaves it null.
    return static_cast<IQuiPopupSash*>(GetSashAt(m_sashes.GetCount() - 1));
}

IQuiPopupSash* CQuiActivity::FindSash(IQuiControl* icon)
{
    IGPWidgetImpl* widget = WidgetFromControl(icon);
    // Without this check, a seat that has no icon widget would compare equal to null and be
    // returned as a match.
    if (widget == nullptr)
        return nullptr;
    for (int32_t index = 0; index < m_sashes.GetCount(); ++index) {
        CQuiPopupSash* sash = GetSashAt(index);
        // The cast also covers a sash without a seat: null stays null and the sash is skipped.
        auto* seat = dynamic_cast<CWidgetSeatForeNode*>(sash->GetSeat());
        if (seat != nullptr && seat->GetIconWidget() == widget)
            return sash;
    }
    return nullptr;
}

IQuiControl* CQuiActivity::GetMinimizeBar()
{
    return ControlFromWidget(m_fore->GetMinimizedBar(), false);
}

void CQuiActivity::SetMinimizeBar(IQuiControl* bar)
{
    m_fore->SetMinimizedBar(WidgetFromControl(bar));
}

// The code is ignored. Only the root is closed here; sashes and handlers stay until the
// destructor, which closes the root again, so the root's Close must tolerate repeated calls.
void CQuiActivity::Close(uint32_t)
{
    m_root->Close();
}

// Read from the root seat on each call rather than remembered, and false while there is no root
// seat.
bool CQuiActivity::IsActive()
{
    CWidgetSeatRootNode* seat = m_root->GetWindowContext()->rootSeat.Get();
    return seat != nullptr && seat->GetWindowEnable() != 0;
}

IGPWidgetSeat* CQuiActivity::SetActive(bool active)
{
    return m_root->SetActive(active);
}

void CQuiActivity::AddKeyHandler(const char* keys, IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (keys != nullptr && widget != nullptr)
        m_root->GetKeyHandlers()->AddCharKeys(keys, widget);
}

void CQuiActivity::RemoveKeyHandler(const char* keys, IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    // Unlike GetKeyHandlers in the adding methods, FindKeyHandlers may give null; then there is
    // nothing to remove.
    if (keys != nullptr && widget != nullptr && m_root->FindKeyHandlers() != nullptr)
        m_root->FindKeyHandlers()->RemoveCharKeys(keys, widget);
}

void CQuiActivity::AddNamedKeyHandler(const char* names, IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (names != nullptr && widget != nullptr)
        m_root->GetKeyHandlers()->AddWordKeys(names, widget);
}

void CQuiActivity::RemoveNamedKeyHandler(const char* names, IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (names != nullptr && widget != nullptr && m_root->FindKeyHandlers() != nullptr)
        m_root->FindKeyHandlers()->RemoveWordKeys(names, widget);
}

IQuiControl* CQuiActivity::GetParent()
{
    return m_mainSash;
}

// Looks for a control already tied to the fore layout and makes one only if there is none, so even
// AddEventHandler, which calls this, can create it. Null means the allocation failed.
IQuiControl* CQuiActivity::GetTopControl()
{
    if (IQuiControl* control = ControlFromWidget(m_fore.Get(), false))
        return control;
    auto* fore = new (std::nothrow) CQuiFore(m_fore.Get());
    if (fore == nullptr)
        return nullptr;
    fore->GetInner()->SetName("fore");
    return fore->GetInner();
}

bool CQuiActivity::SetFrameControl(IQuiControl* frame, IQuiControl* container)
{
    IGPWidgetImpl* holder = QuiFrameContainerOf(frame, container, m_fore.Get());
    // Without a holder the root is not asked at all, so the present top widget stays in place and
    // the call returns false.
    return holder != nullptr && m_root->SetTopWidget(WidgetFromControl(frame), holder, m_fore.Get());
}

IGPResource* CQuiActivity::GetResource()
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr ? gui->GetResource() : nullptr;
}

IQuiControl* CQuiActivity::CreateControl(const char* kind, const char* name, IBDValueList* arguments)
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr ? gui->CreateControlByKind(kind, name, arguments) : nullptr;
}

// Must be paired with EndUpdate, which undoes the two steps in reverse: the arrange batch ends
// while redraw is still locked, and only then is drawing allowed again.
void CQuiActivity::BeginUpdate()
{
    m_fore->LockRedraw();
    m_fore->BeginArrangeBatch();
}

void CQuiActivity::EndUpdate()
{
    m_fore->EndArrangeBatch(false);
    m_fore->UnlockRedraw();
}

void CQuiActivity::AddTimer(uint16_t timerId, uint32_t interval, IQXVObject* target)
{
    m_root->AddTimerTask(timerId, interval, target);
}

void CQuiActivity::RemoveTimer(uint16_t timerId, IQXVObject* target)
{
    m_root->RemoveTimerTask(timerId, target);
}

// Handlers are registered against the root together with the top control; a null handler is
// ignored.
void CQuiActivity::AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority, bool always)
{
    if (handler != nullptr)
        m_handlers.Add(m_root.Get(), GetTopControl(), handler, context, priority, always);
}

void CQuiActivity::RemoveEventHandler(IQuiControlEvent* handler)
{
    m_handlers.Remove(m_root.Get(), handler);
}

void CQuiActivity::RaiseEvent(IBDPropBag* parameters)
{
    (void)m_fore->FireEvent(m_fore.Get(), kActivityCustomEvent, parameters, true);
}

IQXVGui* CQuiActivity::GetGui()
{
    return GetToolkitObject();
}

IGPWindow* CQuiActivity::GetGPWindow()
{
    return m_root->GetGPWindow();
}

// The id lives on the fore layout's widget as an unsigned number. The casts keep negative ids
// intact: -1 is stored as 4294967295 and read back as -1.
int32_t CQuiActivity::GetID()
{
    return static_cast<int32_t>(m_fore->GetId());
}

void CQuiActivity::SetID(int32_t id)
{
    m_fore->SetId(static_cast<uint32_t>(id));
}

IQXVObject* CQuiActivity::FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t)
{
    if (point == nullptr)
        return nullptr;
    return m_root->FindWidgetAt(point, m_fore.Get(), static_cast<uint32_t>(a), nullptr);
}

IQuiControl* CQuiActivity::FindControlAt(const CGPPoint* point, uintptr_t word)
{
    if (point == nullptr)
        return nullptr;
    // The same hit test as FindWidgetAt, but the seat it reports is what matters here; the
    // returned widget is dropped and the seat is turned into its control.
    IGPWidgetSeatImpl* seat = nullptr;
    (void)m_root->FindWidgetAt(point, m_fore.Get(), static_cast<uint32_t>(word), &seat);
    return SeatControlOf(seat);
}

IQuiControl* CQuiActivity::FindControlByPath(const char* path, bool numeric)
{
    return path != nullptr ? ControlFromWidget(m_fore->FindByPath(path, numeric), false) : nullptr;
}

IQuiControl* CQuiActivity::FindControl(const char* name, const char* path, bool)
{
    return name != nullptr ? ControlFromWidget(m_fore->FindByName(name, path), false) : nullptr;
}

IQuiControl* CQuiActivity::FindControlById(int32_t id, uint32_t)
{
    return ControlFromWidget(m_fore->FindById(static_cast<uint32_t>(id), nullptr), false);
}

// Runs as old rectangle, before notice, arrange, first after notice (false), draw, second after
// notice (true). Growing from 800 by 600 to 1024 by 768 sends all three notices; repainting at an
// unchanged rectangle only arranges and draws.
void CQuiActivity::OnPaint(IGPWindow*, IGPSurface* surface, const CGPRect* windowRect,
                           const CGPRect* arrangeRect)
{
    if (surface == nullptr || windowRect == nullptr || arrangeRect == nullptr)
        return;
    RefPtr<CQuiActivity> protector(this);
    // Read before Arrange, which may change the seat's rectangle. Without a seat it stays as
    // default-constructed.
    CGPRect old;
    if (IGPWidgetSeatImpl* seat = m_fore->GetSeat(false))
        seat->GetOwnRect(&old);
    // A copy, so that the notices and the drawing agree even if a callback changes the caller's
    // rectangle.
    const CGPRect now(*windowRect);
    // Decided once: comparing again after Arrange could lose the after notices that belong to a
    // before notice already sent.
    const bool tell = old != now && m_window != nullptr;
    if (tell)
        m_window->OnBeforeSizeChange(old, now);
    m_root->Arrange(surface, arrangeRect);
    if (tell)
        m_window->OnAfterSizeChange(old, now, false);
    m_root->Draw(surface, &now);
    if (tell)
        m_window->OnAfterSizeChange(old, now, true);
}

uint32_t CQuiActivity::ModifierKeys()
{
    IQXVGui* gui = GetToolkitObject();
    ICOPlatform* platform = gui != nullptr ? gui->GetPlatform() : nullptr;
    return platform != nullptr ? static_cast<uint32_t>(platform->GetModifierKeys()) : 0;
}

// Common exit for mouse, outside-click and drag records. The record sits on the caller's stack and
// is passed by pointer, so it is valid only during this call.
bool CQuiActivity::SendInput(IGPWindow* window, const CGPPoint* point, CRootInputEvent& event)
{
    if (point == nullptr)
        return false;
    RefPtr<CQuiActivity> protector(this);
    return m_root->OnInput(window, point, &event);
}

bool CQuiActivity::SendMouse(IGPWindow* window, const CGPPoint* point, uint8_t kind, uint8_t detail,
                             uint8_t second)
{
    CRootInputEvent event(kind, detail, second, ModifierKeys(), 0);
    return SendInput(window, point, event);
}

bool CQuiActivity::OnMouseDown(IGPWindow* window, const CGPPoint* point, uint8_t button)
{
    return SendMouse(window, point, kInputButton, RecordButtonOf(button), 0);
}

bool CQuiActivity::OnMouseUp(IGPWindow* window, const CGPPoint* point, uint8_t button)
{
    return SendMouse(window, point, kInputButton, RecordButtonOf(button), 1);
}

bool CQuiActivity::OnMouseDoubleClick(IGPWindow* window, const CGPPoint* point, uint8_t button)
{
    return SendMouse(window, point, kInputButton, RecordButtonOf(button), 2);
}

bool CQuiActivity::OnMouseEnter(IGPWindow* window, const CGPPoint* point)
{
    return SendMouse(window, point, kInputPointer, 0, 0);
}

bool CQuiActivity::OnMouseMove(IGPWindow* window, const CGPPoint* point)
{
    return SendMouse(window, point, kInputPointer, 0, 1);
}

bool CQuiActivity::OnMouseLeave(IGPWindow* window, const CGPPoint* point)
{
    return SendMouse(window, point, kInputPointer, 0, 2);
}

bool CQuiActivity::OnClickOutside(IGPWindow* window, const CGPPoint* point, uint8_t kind)
{
    return SendMouse(window, point, kInputClickOutside, kind, 0);
}

bool CQuiActivity::OnDragDrop(IGPWindow* window, const CGPPoint* point, const GPDragRecord* drag)
{
    if (drag == nullptr)
        return false;
    // The data pointer travels as a plain integer with no reference taken here, so the drag's
    // owner must keep it alive until the call returns.
    CRootInputEvent event(kInputDragDrop, drag->button, drag->phase, drag->modifiers,
                          reinterpret_cast<uintptr_t>(drag->data));
    return SendInput(window, point, event);
}

// The wheel goes to a widget, not just a point: the first active seat in the fore layout's order
// receives it, and later seats are not tried even if the root answers false. With no active seat
// the event is reported as unhandled.
bool CQuiActivity::OnMouseWheel(IGPWindow* window, const CGPPoint* point, int32_t delta)
{
    for (IGPWidgetSeatImpl* seat = m_fore->GetFirstSeat(); seat != nullptr;
         seat = m_fore->GetNextSeat(seat)) {
        if (m_fore->IsSeatActive(seat)) {
            RefPtr<CQuiActivity> protector(this);
            return m_root->OnWheel(seat->GetWidget(), window, point, delta, ModifierKeys());
        }
    }
    return false;
}

// The modifiers come from the caller here, not from ModifierKeys as they do for mouse and wheel
// input.
bool CQuiActivity::OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, uint32_t state)
{
    RefPtr<CQuiActivity> protector(this);
    return m_root->OnKey(window, code, modifiers, state);
}

bool CQuiActivity::OnText(IGPWindow* window, const char* text)
{
    RefPtr<CQuiActivity> protector(this);
    return text != nullptr && m_root->OnKey2(window, text);
}

// The seat returned by the root's SetActive is dropped, since the window expects no answer.
void CQuiActivity::OnActivation(IGPWindow*, bool active)
{
    m_root->SetActive(active);
}

void CQuiActivity::Finish()
{
    m_root->Close();
}
