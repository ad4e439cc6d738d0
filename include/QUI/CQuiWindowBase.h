#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"
#include "QUI/IQuiWindowEvent.h"

class IGPPopupper;
class IQXVGuiPlugin;

// The base of every application window: holds one reference to its window object, made
// by the toolkit object for the plug-in. Every event has a default but
// OnBeforeCreateWindow. It does not add itself to its window's event objects: a derived
// class calls GetQuiWindow()->AddWindowEvent(this) in its constructor; the destructor
// takes it out again. A copy, or a base assigned another's window, shares that window
// object with a reference of its own and is none of its event objects; assignment takes
// the base out of the events of the window it held. The window's content, its main sash
// (an IQuiPopupSash: GetQuiWindow()->GetParent()), fills the client area from the start.
// User-interface thread only.
class QXV_GUI_CLASS CQuiWindowBase : public IQuiWindowEvent
{
public:
    CQuiWindowBase();
    explicit CQuiWindowBase(IQXVGuiPlugin* plugin);
    // The two controls are not used.
    CQuiWindowBase(IQuiControl* caption, IQuiControl* body, IQXVGuiPlugin* plugin);
    CQuiWindowBase(const CQuiWindowBase& other);
    CQuiWindowBase& operator=(const CQuiWindowBase& other);
    ~CQuiWindowBase() override;

    void OnLoadFromConfig(ICOPlatform* platform) override;
    void PrepareCreateWindow(ICOPlatform* platform, void** userData) override;
    void OnAfterCreateWindow(IGPWindow* window, ICOPlatform* platform, void* userData) override;
    void OnWindowRearrange(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record) override;
    void OnWindowActivate(IGPWindow* window) override;
    void OnWindowInactivate(IGPWindow* window) override;
    bool OnWindowLeave() override;
    void OnBeforeSizeChange(const CGPRect& oldRect, const CGPRect& newRect) override;
    void OnAfterSizeChange(const CGPRect& oldRect, const CGPRect& newRect, bool drawn) override;
    void OnBeforeDestroy() override;
    void OnAfterDestroy() override;
    void OnWillClose(IGPWindow* window, uint32_t code) override;
    void OnClose() override;
    void OnRunning() override;

    // Modeless: runs the loop level when it is the level's first window. -1 when no native
    // window can be made.
    int32_t Show(IGPWindow* parent, void* userData, bool activate);
    // Modal: answers the close code once the window's loop level ended.
    int32_t Popup(IGPWindow* parent, void* userData);
    // Closes with code 0.
    void Close();
    // Anchors the main sash to fill the client area, as it does from the start; for a
    // window whose main sash was placed or anchored otherwise since.
    void CenterWindow();
    // Null without a window object (also for GetPopupper and GetTransparence).
    IGPWindow* GetGPWindow();
    int32_t GetID();
    void SetID(int32_t id);
    IGPPopupper* GetPopupper();
    IQuiControl* GetTopControl();
    CGPTransparence* GetTransparence();
    // Borrowed; null when the toolkit made none.
    IQuiWindow* GetQuiWindow();
    // The toolkit object, as GetQXVGuiPtr answers it.
    static IQXVGui* GetQXVGui();
    // Answer null; the setters do nothing.
    IQuiControl* GetBodyControl();
    IQuiControl* GetCaptionControl();
    void SetBodyControl(IQuiControl* control);
    void SetCaptionControl(IQuiControl* control);

private:
    IQuiWindow* m_window; // one reference
};
