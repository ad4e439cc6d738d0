#pragma once

#include <cstdint>

#include "QUI/IQuiAlert.h"
#include "QUI/IQuiArrangeSetting.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/timers/CWidgetPlayTimer.h"

class CLQWidgetBuddy;
class CQuiPopupper;
class IGPWidgetSeatBase;
class IQuiControl;
class IQuiWindow;

// The content control an alert shows, held with a reference. Made with count 1.
class CQuiAlert : public CLQRefCountImpl<CQuiAlert, CLQObjectImpl<IQuiAlert>>
{
public:
    explicit CQuiAlert(IQuiControl* content);
    CQuiAlert(const CQuiAlert&) = delete;
    CQuiAlert& operator=(const CQuiAlert&) = delete;

    IQuiControl* GetContent() const { return m_content.Get(); }

protected:
    friend class CLQRefCountImpl<CQuiAlert, CLQObjectImpl<IQuiAlert>>;
    ~CQuiAlert() override;

private:
    CLQRefCount m_count{1};
    RefPtr<IQuiControl> m_content;
};

// An alert on a control: a buddy widget around the content joins the arrangement and the
// drawing of the anchor's seat through the widget layer's alert manager, at most one
// alert per seat, and closes itself after its duration (see note [alert on a control] in
// CQuiAlert.cpp). Its arrangement setting places the content inside the buddy.
class CQuiAlertControl final : public CQuiAlert, public IQuiArrangeSetting
{
public:
    // Both controls borrowed (each held with a reference); seconds of 0 or less: no
    // automatic close.
    CQuiAlertControl(IQuiControl* anchor, IQuiControl* content, int16_t seconds);

    // IQuiAlert
    IQuiArrangeSetting* GetArrangeSetting() override { return this; }
    // Always 0.
    int32_t Show() override;
    // What the release of the showing reference answers; the manager's negative answer
    // when this alert does not show.
    int32_t Close() override;

    // IQuiArrangeSetting: to the buddy's placement of the content; margins do nothing.
    void SetHorzMode(uint8_t mode, int32_t value) override;
    void SetVertMode(uint8_t mode, int32_t value) override;
    void SetRelativeTo(bool horizontal, IQuiControl* control, uint8_t flag) override;
    void SetHorzAlign(uint8_t alignment) override;
    void SetVertAlign(uint8_t alignment) override;
    void SetMinSize(bool horizontal, int32_t minimum) override;
    void SetMaxSize(bool horizontal, int32_t maximum) override;
    void SetMargins(int8_t, int8_t, int8_t, int8_t) override {}

    CLQWidgetBuddy* GetBuddy() const { return m_buddy.Get(); }
    bool IsTimerRunning() { return m_timer.IsRunning(CWidgetPlayTimer::kPlayTimerId); }

private:
    ~CQuiAlertControl() override;

    class CloseTimer final : public CWidgetPlayTimer
    {
    public:
        explicit CloseTimer(CQuiAlertControl& alert) : m_alert(alert) {}
        void OnTimer(uint16_t timerId, uint64_t tickCount) override;

    private:
        CQuiAlertControl& m_alert;
    };

    // The anchor's seat (searching up) and the alert manager; false without either.
    bool FindSeat(IGPWidgetSeatBase** seat, class CGPAlertManager** manager) const;

    CloseTimer m_timer{*this};
    int16_t m_seconds;
    RefPtr<IQuiControl> m_anchor;
    RefPtr<CLQWidgetBuddy> m_buddy;
};

// An alert in a popup window (or a sash) of its own: a modal popupper around the content,
// sized to it and centred.
class CQuiAlertWindow final : public CQuiAlert
{
public:
    // owner: the window the popup shows for (borrowed, held with a reference, may be null);
    // settingWord: the popup setting's word.
    CQuiAlertWindow(IQuiWindow* owner, IQuiControl* content, uint32_t settingWord, bool sashMode);

    IQuiArrangeSetting* GetArrangeSetting() override;
    // The popupper's popup for the owner, without anchor.
    int32_t Show() override;
    // Closes the popup; 0.
    int32_t Close() override;

    CQuiPopupper* GetPopupper() const { return m_popupper; }
    IQuiWindow* GetOwner() const { return m_owner.Get(); }

private:
    ~CQuiAlertWindow() override;

    RefPtr<IQuiWindow> m_owner;
    CQuiPopupper* m_popupper; // one reference
};
