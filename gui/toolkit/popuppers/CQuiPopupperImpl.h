#pragma once

#include <cstdint>

#include "QUI/CQuiWindowBase.h"

class CQuiWindowImpl;
class CQuiWindowPopupper;

// The event object of a popup window: places the window beside its anchor, closes a
// docking popup when it loses activation and deletes itself once its native window is
// destroyed, releasing its window object with it. Made with new; adds itself to its own
// window's event objects. User-interface thread only.
class CQuiPopupperImpl final : public CQuiWindowBase
{
public:
    CQuiPopupperImpl(bool docking, bool ignoreClickActive, bool extendRightBottom);

    void OnBeforeCreateWindow(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record,
                              ICOPlatform* platform) override;
    void OnWindowRearrange(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record) override;
    void OnWindowInactivate(IGPWindow* window) override;
    // Answers the docking flag: a docking popup swallows the press outside it.
    bool OnWindowLeave() override { return m_docking; }
    // Deletes the event object.
    void OnAfterDestroy() override;
    // A window closed before it was ever shown gets no destroy notice: without a native
    // window the event object deletes itself here.
    void OnWillClose(IGPWindow* window, uint32_t code) override;

    // The window object and its popupper (borrowed); null when the toolkit made none.
    CQuiWindowImpl* GetWindowImpl();
    CQuiWindowPopupper* GetWindowPopupper();
    bool IsDocking() const { return m_docking; }
    bool IgnoresClickActive() const { return m_ignoreClickActive; }
    bool ExtendsRightBottom() const { return m_extendRightBottom; }

private:
    ~CQuiPopupperImpl() override;

    // Places the window as the creation record asks (see note [popup window]).
    void Place(IGPWindow* window, tagQuiCreateParam& record);

    bool m_docking;
    bool m_ignoreClickActive;
    bool m_extendRightBottom;
};
