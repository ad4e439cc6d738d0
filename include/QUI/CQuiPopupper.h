#pragma once

#include <cstdint>

#include "QUI/IQuiPopupper.h"
#include "QUI/QXVGuiClass.h"
#include "QXV/ForwardQXV.h"

class IGPWidgetImpl;
struct QuiPopupperRecord;

// A popup's settings and body, which shows the body beside an anchor in a sash of the owner
// window or in a popup window of its own (see note [popupper record] in CQuiPopupper.cpp).
// Exported with its virtual table, so that an application library derives its own
// popuppers (OnPrepare fills the body before each new popup). Copies share one record with
// their source. User-interface thread only.
class QXV_GUI_CLASS CQuiPopupper : public IQuiPopupper
{
public:
    // initialCount: the count the popupper starts with (0 for one its maker releases
    // never). body: a control (its widget is kept) or a widget (kept as it is); any other
    // object leaves no body. Borrowed.
    CQuiPopupper(bool sashMode, int32_t initialCount);
    CQuiPopupper(bool sashMode, IQXVObject* body, int32_t initialCount);
    CQuiPopupper(const CQuiPopupper& other);
    CQuiPopupper& operator=(const CQuiPopupper& other);
    ~CQuiPopupper() override;

    // IGPPopupperProvider
    void AddRef() override;
    // The release that reaches 0 deletes the popupper; answers the remaining count.
    int Release() override;
    IGPPopupper* GetGPPopupper(uint32_t a, int32_t b, IGPWidget* anchor) override;
    void OnPopupperClosed(IGPPopupper* closed) override;

    // IQuiPopupper
    IGPPopupSetting* GetPopupSetting() override;
    IQuiArrangeSetting* GetArrangeSetting() override;
    bool IsDocking() override;
    void SetDocking(bool docking) override;
    bool IgnoreClickActive() override;
    void SetIgnoreClickActive(bool ignore) override;
    bool IsExtendRB() override;
    void SetExtendRB(bool extend) override;
    bool IsDoModal() override;
    void SetDoModal(bool modal) override;
    int32_t Popup(IQuiWindow* owner, IQuiControl* anchor) override;
    void Close() override;

    // Keeps the current body unless replace is set; marks the body as set either way.
    void SetBodyControl(IQuiControl* body, bool replace);
    // The body widget's own control, none made; null without one.
    IQuiControl* GetBodyControl();
    // Whether SetBodyControl was called; the body widget goes to *body (may be null).
    bool BodyHaveSet(void** body);
    bool IsSashMode();
    void SetSashMode(bool sashMode);
    // The platform popupper while its popup is open, else null; never makes one. Borrowed.
    IGPPopupper* GetOpenPopupper();
    // Closes the open popup with 0; false, making nothing, when none is open.
    bool CloseOpenPopup();
    // The body given to the constructor while SetBodyControl has not been called, else null.
    IGPWidgetImpl* GetInitialBody();
    // Popuppers alive in the process, copies sharing a record counted once. User-interface
    // thread only.
    static int32_t GetLiveCount();
    // Sashes and popup windows that popuppers have made in the process so far, kept or
    // closed since. User-interface thread only.
    struct MadeCount
    {
        int32_t sashes;
        int32_t windows;
    };
    static MadeCount GetMadeCount();

protected:
    // Run before a newly made platform popupper is first used, by GetGPPopupper and by
    // Popup alike: once for each new popup, never for one open already; nothing here.
    virtual void OnPrepare() {}
    // False: GetGPPopupper then works without an anchor widget.
    virtual bool NeedCheckWidget() { return false; }

    QuiPopupperRecord& Record() { return *m_record; }
    // SetBodyControl for a widget (borrowed; null clears the body when replacing).
    void SetBodyWidget(IGPWidgetImpl* body, bool replace);

private:
    // See note [platform popupper] in CQuiPopupper.cpp. owner may be null.
    IGPPopupper* MakePopupper(IQuiContent* owner, IGPWidget* anchor, bool check, bool* existed);
    IGPPopupper* MakeSashPopupper(IQuiContent* owner);
    IGPPopupper* MakeWindowPopupper();
    // This object stops pointing at the record; the last one frees it.
    void LeaveRecord();

    QuiPopupperRecord* m_record; // shared with copies; see note [popupper record]
};
