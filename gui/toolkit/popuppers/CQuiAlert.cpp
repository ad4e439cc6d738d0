#include "gui/toolkit/popuppers/CQuiAlert.h"

#include <new>

#include "GP/IGPWidget2.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [alert on a control]
// Show finds the anchor's seat (searching up) and the widget layer's alert manager; when
// either is missing, or the seat already shows an alert, nothing happens. Otherwise, with a
// platform window and a positive duration, the timer is set to close the alert after the
// duration in seconds, the alert takes a reference to itself (a showing alert keeps itself
// alive), the buddy is hosted by the seat and registered with the manager, which makes it
// take part in the seat's arrangement and drawing. Close undoes this for the alert that
// shows on the seat, and only for it (another alert's node is not this alert's to remove),
// releasing the reference Show took. The timer's step stops the timer and closes the
// alert, holding a reference across the close, which may otherwise free the alert inside
// its own callback.

namespace {

constexpr uint8_t kAlertCentre = 2;
constexpr uint32_t kAlertMillisecondsPerSecond = 1000;

// The manager's alert takes part only in passes that reach the anchor's seat, and a seat
// whose widget did not change is skipped: the anchor asks for a pass and a redraw, so that
// the alert shows (or leaves) at once rather than with the next change nearby.
void RefreshAnchor(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return;
    (void)widget->RequestArrange();
    widget->RedrawLater();
}

} // namespace

CQuiAlert::CQuiAlert(IQuiControl* content) : m_content(content) {}

CQuiAlert::~CQuiAlert() = default;

CQuiAlertControl::CQuiAlertControl(IQuiControl* anchor, IQuiControl* content, int16_t seconds)
    : CQuiAlert(content), m_seconds(seconds), m_anchor(anchor)
{
    m_buddy = RefPtr<CLQWidgetBuddy>::Adopt(new (std::nothrow) CLQWidgetBuddy(WidgetFromControl(content), 1));
    if (IGPWidgetSeatImpl* seat = m_buddy ? m_buddy->GetPrivateSeat() : nullptr) {
        seat->SetAlign(true, kAlertCentre);
        seat->SetAlign(false, kAlertCentre);
    }
}

CQuiAlertControl::~CQuiAlertControl()
{
    m_anchor = nullptr;
    m_buddy = nullptr;
    m_timer.StopPlay(CWidgetPlayTimer::kPlayTimerId);
}

bool CQuiAlertControl::FindSeat(IGPWidgetSeatBase** seat, CGPAlertManager** manager) const
{
    IGPWidgetImpl* widget = WidgetFromControl(m_anchor.Get());
    *seat = widget != nullptr ? dynamic_cast<IGPWidgetSeatBase*>(widget->GetSeat(true)) : nullptr;
    CWidgetRegistry* registry = GetWidgetRegistry();
    *manager = registry != nullptr ? registry->GetAlertManager() : nullptr;
    return *seat != nullptr && *manager != nullptr && m_buddy;
}

int32_t CQuiAlertControl::Show()
{
    IGPWidgetSeatBase* seat = nullptr;
    CGPAlertManager* manager = nullptr;
    if (!FindSeat(&seat, &manager) || manager->IndexOf(seat) >= 0)
        return 0;
    IGPWidgetImpl* widget = WidgetFromControl(m_anchor.Get());
    if (IGPWindow* window = widget->GetGPWindow(); window != nullptr && m_seconds > 0)
        m_timer.StartPlay(window, static_cast<uint32_t>(m_seconds) * kAlertMillisecondsPerSecond, true);
    AddRef();
    m_buddy->SetParent(seat);
    if (!manager->Add(seat, m_buddy.Get())) {
        m_buddy->SetParent(nullptr);
        m_timer.StopPlay(CWidgetPlayTimer::kPlayTimerId);
        Release();
        return 0;
    }
    RefreshAnchor(widget);
    return 0;
}

int32_t CQuiAlertControl::Close()
{
    IGPWidgetSeatBase* seat = nullptr;
    CGPAlertManager* manager = nullptr;
    if (!FindSeat(&seat, &manager))
        return -1;
    const int32_t index = manager->IndexOf(seat);
    if (index < 0)
        return index;
    if (manager->Get(seat) != m_buddy.Get())
        return -1;
    m_timer.StopPlay(CWidgetPlayTimer::kPlayTimerId);
    m_buddy->SetParent(nullptr);
    manager->Remove(seat);
    RefreshAnchor(WidgetFromControl(m_anchor.Get()));
    return Release();
}

void CQuiAlertControl::CloseTimer::OnTimer(uint16_t, uint64_t)
{
    RefPtr<CQuiAlertControl> protector(&m_alert);
    StopPlay(kPlayTimerId);
    (void)m_alert.Close();
}

void CQuiAlertControl::SetHorzMode(uint8_t mode, int32_t value)
{
    if (IGPWidgetSeatImpl* seat = m_buddy ? m_buddy->GetPrivateSeat() : nullptr)
        seat->SetHorzMode(mode, value);
}

void CQuiAlertControl::SetVertMode(uint8_t mode, int32_t value)
{
    if (IGPWidgetSeatImpl* seat = m_buddy ? m_buddy->GetPrivateSeat() : nullptr)
        seat->SetVertMode(mode, value);
}

void CQuiAlertControl::SetRelativeTo(bool horizontal, IQuiControl* control, uint8_t flag)
{
    if (IGPWidgetSeatImpl* seat = m_buddy ? m_buddy->GetPrivateSeat() : nullptr)
        seat->SetConsult(horizontal, WidgetFromControl(control), flag);
}

void CQuiAlertControl::SetHorzAlign(uint8_t alignment)
{
    if (IGPWidgetSeatImpl* seat = m_buddy ? m_buddy->GetPrivateSeat() : nullptr)
        seat->SetAlign(true, alignment);
}

void CQuiAlertControl::SetVertAlign(uint8_t alignment)
{
    if (IGPWidgetSeatImpl* seat = m_buddy ? m_buddy->GetPrivateSeat() : nullptr)
        seat->SetAlign(false, alignment);
}

void CQuiAlertControl::SetMinSize(bool horizontal, int32_t minimum)
{
    if (IGPWidgetSeatImpl* seat = m_buddy ? m_buddy->GetPrivateSeat() : nullptr)
        seat->SetMinSize(horizontal, minimum);
}

void CQuiAlertControl::SetMaxSize(bool horizontal, int32_t maximum)
{
    if (IGPWidgetSeatImpl* seat = m_buddy ? m_buddy->GetPrivateSeat() : nullptr)
        seat->SetMaxSize(horizontal, maximum);
}

CQuiAlertWindow::CQuiAlertWindow(IQuiWindow* owner, IQuiControl* content, uint32_t settingWord, bool sashMode)
    : CQuiAlert(content), m_owner(owner), m_popupper(new (std::nothrow) CQuiPopupper(sashMode, content, 1))
{
    if (m_popupper == nullptr)
        return;
    IQuiArrangeSetting* arrangement = m_popupper->GetArrangeSetting();
    arrangement->SetHorzMode(8, 0);
    arrangement->SetVertMode(8, 0);
    arrangement->SetHorzAlign(kAlertCentre);
    arrangement->SetVertAlign(kAlertCentre);
    m_popupper->SetExtendRB(false);
    m_popupper->SetDoModal(true);
    static_cast<IGPPopupSettingImpl*>(m_popupper->GetPopupSetting())->SetWord(settingWord);
}

CQuiAlertWindow::~CQuiAlertWindow()
{
    if (m_popupper != nullptr)
        m_popupper->Release();
}

IQuiArrangeSetting* CQuiAlertWindow::GetArrangeSetting()
{
    return m_popupper != nullptr ? m_popupper->GetArrangeSetting() : nullptr;
}

int32_t CQuiAlertWindow::Show()
{
    return m_popupper != nullptr ? m_popupper->Popup(m_owner.Get(), nullptr) : -1;
}

int32_t CQuiAlertWindow::Close()
{
    if (m_popupper != nullptr)
        m_popupper->Close();
    return 0;
}
