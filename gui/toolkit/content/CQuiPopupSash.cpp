/*
 * Turns calls on a public sash object into operations on a popup sash widget and on the seat that
 * holds it. Hosted control, id and searches go to the widget, while placement, visibility and
 * close mode live in the fore layout under the seat, so they can be set once the widget has been
 * placed there. The content supplies the links in SetOwner and SetSeat, and these are plain
 * pointers. Events from the widget come back through OnEvent, which may end in the sash's removal.
 */
#include "gui/toolkit/content/CQuiPopupSash.h"

#include <new>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiControl.h"
#include "common/graphics/CGPRect.h"
#include "common/text/LQText.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/layouts/fore/CWidgetSeatForeNode.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/QuiContentWindow.h"
#include "gui/toolkit/content/QuiFraming.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/popuppers/CQuiSashPopupper.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [popup sash]
// The sash makes its popup sash widget and stays the widget's public control without a
// reference of the widget's (as a control's widget does), so the two never hold each
// other; the sash's end detaches itself from the widget before releasing it.
//
// A sash other than the main one listens to its widget (priority 2, not always):
//
//   event 9 sent by the sash's widget   close mode 1 hides the sash, 2 removes it, other
//                                       modes leave the event unhandled
//   event 2 raised with id 15           removes the sash (the id the raising widget
//                                       carries, RaisedEventId: a button's face raises
//                                       its button's clicks with the button's id)
//   anything else                       unhandled
//
// Removing the sash from its own handler releases the content's two references. The
// handler holds one of its own across the removal and lets it go as it returns; the widget
// being fired stays alive until its fire returns (the firing side holds it), and the
// widget's subscriber list only marks the departed handler while it fires, so nothing freed
// is touched.
//
// Every seat operation goes to the nearest fore layout above the widget, with the seat the
// content gave the sash; without either it does nothing and answers 0 or false.

namespace {

constexpr uint32_t kSashDeactivatedEvent = 9;
constexpr uint32_t kSashClickEvent = 2;
constexpr int32_t kSashCloseId = 15;
constexpr uint32_t kSashCustomEvent = 30;
constexpr char kSashPopupperAttachment[] = "popuper@" GP_WINDOW_QUERY_DOMAIN;

} // namespace

CQuiPopupSash::CQuiPopupSash(bool main) : m_main(main)
{
    m_widget = RefPtr<CLQPopupSash>::Adopt(new CLQPopupSash(nullptr));
    // The sash has two public faces, IQuiPopupSash and IQuiControl. The widget is given the first,
    // and the destructor compares against the same one.
    m_widget->SetControl(static_cast<IQuiPopupSash*>(this), false);
    // A main sash does not subscribe, so neither its close mode nor a click with the close id
    // reaches OnEvent through this widget.
    if (!m_main)
        m_widget->AddEventer(this, 2, false);
}

CQuiPopupSash::~CQuiPopupSash()
{
    // A reference held elsewhere can keep the popupper alive after the sash, so it is detached
    // before the sash's own reference is dropped.
    if (m_popupper) {
        m_popupper->Detach();
        m_popupper = nullptr;
    }
    // The handlers were registered on this widget, so they have to be dropped while the widget
    // pointer is still set.
    m_handlers.DropAll(m_widget.Get());
    m_widget->RemoveEventer(this);
    // The link is cleared only while it still names this sash; a control set on the widget since
    // then keeps its place.
    if (m_widget->GetControl() == static_cast<IQuiPopupSash*>(this))
        m_widget->SetControl(nullptr, false);
    m_widget = nullptr;
    m_window = nullptr;
    m_seat = nullptr;
}

void CQuiPopupSash::SetOwner(CQuiActivity* activity, QuiContentWindow* window)
{
    m_activity = activity;
    m_window = window;
}

int CQuiPopupSash::Call(const char* name, IBDValueList* arguments, IBDValue*, IQXVObject*, uintptr_t)
{
    if (name == nullptr || !StrEqualNoCase(name, "SetControl") || arguments == nullptr ||
        arguments->GetCount() < 1)
        return kCallDone;
    IBDValue* first = arguments->GetFirst();
    // An object that is no control casts to null, and SetControl then runs with null. A first
    // argument of another type leaves the hosted control as it was.
    if (first != nullptr && first->GetType() == kValueObject)
        SetControl(dynamic_cast<IQuiControl*>(first->GetObject()));
    return kCallDone;
}

IQXVObject* CQuiPopupSash::GetAttachment(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // This name is answered before the generic store is asked, so an object attached under it
    // cannot be read back here. The answer stays null until GetPopupper has made the popupper.
    if (StrEqualNoCase(name, kSashPopupperAttachment))
        return m_widget ? m_popupper.Get() : nullptr; // not made here
    return m_attachments.Get(name);
}

void CQuiPopupSash::SetAttachment(const char* name, IQXVObject* object)
{
    m_attachments.Set(name, object);
}

void CQuiPopupSash::AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority,
                                    bool always)
{
    m_handlers.Add(m_widget.Get(), GetControl(), handler, context, priority, always);
}

void CQuiPopupSash::RemoveEventHandler(IQuiControlEvent* handler)
{
    m_handlers.Remove(m_widget.Get(), handler);
}

// Fires code 30 with the sash's own widget as sender. OnEvent acts on codes 9 and 2 alone, so the
// sash leaves its own raised events to other handlers.
void CQuiPopupSash::RaiseEvent(IBDPropBag* parameters)
{
    (void)m_widget->FireEvent(m_widget.Get(), kSashCustomEvent, parameters, true);
}

IQXVGui* CQuiPopupSash::GetGui()
{
    return GetToolkitObject();
}

IGPWindow* CQuiPopupSash::GetGPWindow()
{
    WindowWidgetContext* context = m_widget->GetWindowContext();
    return context != nullptr ? context->gpWindow : nullptr;
}

int32_t CQuiPopupSash::GetID()
{
    return static_cast<int32_t>(m_widget->GetId());
}

void CQuiPopupSash::SetID(int32_t id)
{
    m_widget->SetId(static_cast<uint32_t>(id));
}

IQXVObject* CQuiPopupSash::FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t)
{
    return point != nullptr ? m_widget->FindWidgetAt(point, nullptr, static_cast<uint32_t>(a), nullptr)
                            : nullptr;
}

IQuiControl* CQuiPopupSash::FindControlAt(const CGPPoint* point, uintptr_t word)
{
    if (point == nullptr)
        return nullptr;
    // The search is run for the seat it reports; the widget it returns is dropped, and the control
    // is taken from the seat.
    IGPWidgetSeatImpl* seat = nullptr;
    (void)m_widget->FindWidgetAt(point, nullptr, static_cast<uint32_t>(word), &seat);
    return SeatControlOf(seat);
}

IQuiControl* CQuiPopupSash::FindControlByPath(const char* path, bool numeric)
{
    return path != nullptr ? ControlFromWidget(m_widget->FindByPath(path, numeric), false) : nullptr;
}

IQuiControl* CQuiPopupSash::FindControl(const char* name, const char* path, bool)
{
    // The last parameter is ignored: whether the sash itself may match is not the caller's choice
    // here.
    return name != nullptr ? ControlFromWidget(m_widget->FindByName(name, path), false) : nullptr;
}

IQuiControl* CQuiPopupSash::FindControlById(int32_t id, uint32_t)
{
    return ControlFromWidget(m_widget->FindById(static_cast<uint32_t>(id), nullptr), false);
}

bool CQuiPopupSash::TestWidget(uint32_t value)
{
    return m_widget->TestWidget(value);
}

IQXVObject* CQuiPopupSash::GetWindow()
{
    return m_seat;
}

IQuiControl* CQuiPopupSash::GetControl()
{
    // Answers the hosted control, not the sash: the sash is the control of the outer widget, while
    // this asks the inner one.
    return ControlFromWidget(m_widget->GetInnerWidget(), false);
}

void CQuiPopupSash::SetControl(IQuiControl* control)
{
    m_widget->SetInnerWidget(WidgetFromControl(control));
}

bool CQuiPopupSash::SetFrameControl(IQuiControl* frame, IQuiControl* container)
{
    IGPWidgetImpl* holder = QuiFrameContainerOf(frame, container, m_widget.Get());
    // A sash without a seat cannot be framed, and neither can one for which no holder was found;
    // both answer false before any widget is wrapped.
    return holder != nullptr && m_seat != nullptr &&
           m_seat->WrapWidget(WidgetFromControl(frame), holder, m_widget.Get());
}

CLKLayoutFore* CQuiPopupSash::FindLayout() const
{
    // The walk starts at the parent and stops at the first fore layout, so with nested layouts the
    // inner one is used. A widget that has not been placed has no parent and yields null.
    for (IGPWidget2* at = m_widget->GetParent(); at != nullptr; at = at->GetParent()) {
        if (auto* fore = dynamic_cast<CLKLayoutFore*>(at))
            return fore;
    }
    return nullptr;
}

void CQuiPopupSash::GetRect(CGPRect* out)
{
    if (out == nullptr)
        return;
    // Emptied first, so a sash without a seat reports an empty rectangle rather than the caller's
    // old values.
    out->SetEmpty();
    if (IGPWidgetSeatImpl* seat = m_widget->GetSeat(false))
        seat->GetOwnRect(out);
}

void CQuiPopupSash::SetRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->SetSeatRect(m_seat, x, y, width, height);
}

void CQuiPopupSash::SetRectFrom(const CGPRect* rect)
{
    // SetRect takes sizes, not edges: a rectangle at left 10 and top 20 that is 100 wide and 50
    // high becomes SetRect(10, 20, 100, 50).
    if (rect != nullptr)
        SetRect(rect->left, rect->top, rect->Width(), rect->Height());
}

void CQuiPopupSash::ResetRect()
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->ResetSeatRect(m_seat);
}

void CQuiPopupSash::SetPosition(int32_t x, int32_t y)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->SetSeatPosition(m_seat, x, y);
}

void CQuiPopupSash::ClearPosition()
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->ClearSeatPosition(m_seat);
}

void CQuiPopupSash::SetAlignment(uint8_t anchor, bool fill)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->SetSeatAnchor(m_seat, anchor, fill);
}

void CQuiPopupSash::ClearAlignment()
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->ClearSeatAnchor(m_seat);
}

uint8_t CQuiPopupSash::GetMouserOption()
{
    // This is the same widget value that GetPassToContent reads as a bool, so the two pairs of
    // accessors are not independent.
    return m_widget->GetPassToContent();
}

void CQuiPopupSash::SetMouserOption(uint8_t option)
{
    m_widget->SetPassToContent(option);
}

bool CQuiPopupSash::IsTopGroup()
{
    CLKLayoutFore* layout = FindLayout();
    return layout != nullptr && layout->IsSeatTopGroup(m_seat);
}

void CQuiPopupSash::SetTopGroup(bool topGroup)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->SetSeatTopGroup(m_seat, topGroup);
}

uint8_t CQuiPopupSash::GetCloseMode()
{
    CLKLayoutFore* layout = FindLayout();
    // The mode is kept as the seat's user byte, not in the sash. Without a layout the answer is 0,
    // which equals kCloseNone.
    return layout != nullptr ? layout->GetSeatUserByte(m_seat) : 0;
}

void CQuiPopupSash::SetCloseMode(uint8_t mode)
{
    // With no layout above the widget the mode is not remembered, so it has to be set after the
    // sash is seated.
    if (CLKLayoutFore* layout = FindLayout())
        layout->SetSeatUserByte(m_seat, mode);
}

bool CQuiPopupSash::IsExclusive()
{
    CLKLayoutFore* layout = FindLayout();
    return layout != nullptr && layout->IsSeatExclusive(m_seat);
}

void CQuiPopupSash::SetExclusive(bool exclusive)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->SetSeatExclusive(m_seat, exclusive);
}

bool CQuiPopupSash::IsNoActivate()
{
    CLKLayoutFore* layout = FindLayout();
    return layout != nullptr && layout->IsSeatNoActivate(m_seat);
}

void CQuiPopupSash::SetNoActivate(bool noActivate)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->SetSeatNoActivate(m_seat, noActivate);
}

bool CQuiPopupSash::IsMinimized()
{
    CLKLayoutFore* layout = FindLayout();
    return layout != nullptr && layout->IsSeatMinimized(m_seat);
}

bool CQuiPopupSash::IsMaximized(uint8_t axis)
{
    CLKLayoutFore* layout = FindLayout();
    return layout != nullptr && layout->IsSeatMaximized(m_seat, axis);
}

bool CQuiPopupSash::IsVisible()
{
    CLKLayoutFore* layout = FindLayout();
    return layout != nullptr && layout->IsSeatShown(m_seat);
}

bool CQuiPopupSash::IsActive()
{
    CLKLayoutFore* layout = FindLayout();
    return layout != nullptr && layout->IsSeatActive(m_seat);
}

void CQuiPopupSash::Minimize()
{
    // A main sash stands for its whole window, so the window is minimized instead of the seat. If
    // the content gave no window object, even a main sash falls back to its seat.
    if (m_main && m_window != nullptr)
        m_window->MinimizeWindow();
    else if (CLKLayoutFore* layout = FindLayout())
        layout->MinimizeSeat(m_seat);
}

void CQuiPopupSash::Restore()
{
    // Must choose its target by the same test as Minimize, or a minimized window would be answered
    // by restoring a seat.
    if (m_main && m_window != nullptr)
        m_window->RestoreWindow();
    else if (CLKLayoutFore* layout = FindLayout())
        layout->UnminimizeSeat(m_seat);
}

void CQuiPopupSash::Maximize(uint8_t axis)
{
    // Unlike Minimize, this goes to the seat for a main sash too; the window is not involved.
    if (CLKLayoutFore* layout = FindLayout())
        layout->MaximizeSeat(m_seat, axis);
}

void CQuiPopupSash::RestoreMaximized(uint8_t axis)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->RestoreSeat(m_seat, axis);
}

void CQuiPopupSash::SetVisible(bool visible)
{
    // Hiding keeps the seat and the content's references, so the sash can be shown again;
    // RemoveSelf is the way to give them up.
    if (CLKLayoutFore* layout = FindLayout())
        layout->ShowSeat(m_seat, visible, false);
}

void CQuiPopupSash::Activate(bool activate)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->ActivateSeat(m_seat, activate, false);
}

void CQuiPopupSash::RemoveSelf()
{
    // The content drops its references in this call, which may end the sash, so a caller that uses
    // the sash afterwards needs a reference of its own. Once the activity has ended the pointer is
    // null and nothing happens.
    if (m_activity != nullptr)
        m_activity->RemoveSash(this);
}

IQuiControl* CQuiPopupSash::GetIconControl()
{
    // The icon belongs to the fore layout's kind of seat; no seat, or a seat of another kind,
    // casts to null and gives no icon.
    auto* fore = dynamic_cast<CWidgetSeatForeNode*>(m_seat);
    return fore != nullptr ? ControlFromWidget(fore->GetIconWidget(), false) : nullptr;
}

void CQuiPopupSash::SetIconControl(IQuiControl* icon)
{
    if (CLKLayoutFore* layout = FindLayout())
        layout->SetSeatIcon(m_seat, WidgetFromControl(icon));
}

bool CQuiPopupSash::GetPassToContent()
{
    return m_widget->GetPassToContent() != 0;
}

void CQuiPopupSash::SetPassToContent(bool pass)
{
    // Overwrites the whole mouser option: if SetMouserOption stored 2, GetPassToContent answers
    // true, and passing true here then leaves 1, not 2.
    m_widget->SetPassToContent(pass ? 1 : 0);
}

IGPPopupper* CQuiPopupSash::GetPopupper()
{
    // Made once and kept, so later calls give the same object. A failed allocation leaves the
    // pointer null, and the next call tries again.
    if (!m_popupper)
        m_popupper = RefPtr<CQuiSashPopupper>::Adopt(new (std::nothrow) CQuiSashPopupper(this));
    return m_popupper.Get();
}

bool CQuiPopupSash::OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag*, IQXVObject**)
{
    // The sender is compared because a deactivation sent by some other widget says nothing about
    // this sash; such an event ends in the unhandled return below.
    if (code == kSashDeactivatedEvent && sender == m_widget.Get()) {
        const uint8_t mode = GetCloseMode();
        if (mode == kCloseHide) {
            SetVisible(false);
            return true;
        }
        // Mode 2 passes this test and goes on to the removal below. Mode 0, which is also the
        // answer when no layout is found, leaves the event unhandled.
        if (mode != kCloseRemove)
            return false;
    } else if (code != kSashClickEvent || sender == nullptr ||
               RaisedEventId(sender, nullptr) != kSashCloseId) {
        // For example, code 2 with id 15 skips this return and removes the sash, while code 2 with
        // id 14, or code 30, stops here.
        return false;
    }
    RefPtr<CQuiPopupSash> protector(this);
    RemoveSelf();
    return true;
}
