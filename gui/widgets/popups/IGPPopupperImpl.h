#pragma once

#include <cstdint>

#include "GP/IGPPopupper.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/timers/CWidgetPlayTimer.h"

// The shared popupper: the anchor's service, the popup setting and a play timer that
// closes the popup after the setting's delay. The window side derives its popupper
// services from it. Made with count 1.
class IGPPopupperImpl : public CLQRefCountImpl<IGPPopupperImpl, IGPPopupper>
{
public:
    static constexpr uint32_t kMinCloseInterval = 90;

    IGPPopupperImpl();
    IGPPopupperImpl(const IGPPopupperImpl&) = delete;
    IGPPopupperImpl& operator=(const IGPPopupperImpl&) = delete;

    // IGPPopupperProvider: the shared base makes no popupper and hears nothing.
    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget*) override { return nullptr; }
    void OnPopupperClosed(IGPPopupper*) override {}

    // IGPPopupper
    uint32_t GetKind() override { return 0; }
    IGPPopupper* GetAnchorService() override { return m_anchorService.Get(); }
    bool Contains(const CGPPoint&) override { return false; }
    // True when a service up the anchor chain contains the point; false without a service.
    bool IsOwnedBy(const CGPPoint& point) override;
    // Marks the popup running; with a window and a delay, the play timer closes it after
    // the delay (see note [popup closing] in IGPPopupperImpl.cpp). Answers 0.
    int32_t Start(IGPWindow* window, const CGPRect* rect) override;
    // Clears the running mark; answers true.
    bool Close(uint32_t value) override;
    void Dismiss() override;

    // Keeps a reference to the service; the same one changes nothing.
    void SetAnchorService(IGPPopupper* service);
    // The provider told when this one goes; not counted: it outlives this popupper or
    // ends the link first (SetOwner with null).
    void SetOwner(IGPPopupperProvider* owner) { m_owner = owner; }
    IGPPopupperProvider* GetOwner() const { return m_owner; }
    bool IsRunning() const { return (m_flags & kRunning) != 0; }
    IGPPopupSettingImpl& GetSetting() { return m_setting; }
    bool IsCloseTimerRunning() { return m_timer.IsRunning(CWidgetPlayTimer::kPlayTimerId); }

    // The placement of the setting (see note [popup placement] in IGPPopupSettingImpl.cpp).
    void Place(const CGPRect& area, const CGPRect* callerRect, int32_t* width, int32_t* height,
               CGPPoint* point);
    // The same with width and height raised to at least 3 first.
    void PlacePopup(const CGPRect& area, const CGPRect* callerRect, int32_t* width, int32_t* height,
                    CGPPoint* point);

protected:
    // Tells the owner, lets the anchor's service go and stops the timer; the setting then
    // frees its anchor.
    virtual ~IGPPopupperImpl();

private:
    friend CLQRefCountImpl<IGPPopupperImpl, IGPPopupper>;

    static constexpr uint8_t kRunning = 0x80;

    // The close timer: its step closes the popup.
    class CloseTimer final : public CWidgetPlayTimer
    {
    public:
        explicit CloseTimer(IGPPopupperImpl& popupper) : m_popupper(popupper) {}
        uint32_t GetMinInterval() override { return kMinCloseInterval; }
        void OnTimer(uint16_t timerId, uint64_t tickCount) override;

    private:
        IGPPopupperImpl& m_popupper;
    };

    CloseTimer m_timer{*this};
    CLQRefCount m_count{1};
    RefPtr<IGPPopupper> m_anchorService;
    IGPPopupSettingImpl m_setting;
    uint8_t m_flags = 0;
    IGPPopupperProvider* m_owner = nullptr; // not counted
};
