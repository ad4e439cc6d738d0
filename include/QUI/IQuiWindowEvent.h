#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/QXVGuiClass.h"

class ICOPlatform;
struct tagQuiCreateParam;

// What a window tells the event objects added to it (IQuiWindow::AddWindowEvent) about its
// life cycle, newest object first. Not counted: the application keeps an object alive while
// it is added. Arguments are borrowed for the call; user-interface thread only. The order
// of the operations is part of the contract between separately built libraries.
class QXV_GUI_CLASS IQuiWindowEvent
{
public:
    // Before OnBeforeCreateWindow, while the native window is made.
    virtual void OnLoadFromConfig(ICOPlatform* platform) = 0;
    // Before the native window is made; userData is the address of the user data given to
    // Show, which the handler may change.
    virtual void PrepareCreateWindow(ICOPlatform* platform, void** userData) = 0;
    // The native window is about to be made; the handler may change the record.
    virtual void OnBeforeCreateWindow(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record,
                                      ICOPlatform* platform) = 0;
    virtual void OnAfterCreateWindow(IGPWindow* window, ICOPlatform* platform, void* userData) = 0;
    // A new rectangle was computed for an existing window.
    virtual void OnWindowRearrange(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record) = 0;
    virtual void OnWindowActivate(IGPWindow* window) = 0;
    virtual void OnWindowInactivate(IGPWindow* window) = 0;
    // A press outside the window of the current loop level; true swallows it.
    virtual bool OnWindowLeave() = 0;
    virtual void OnBeforeSizeChange(const CGPRect& oldRect, const CGPRect& newRect) = 0;
    // drawn: false after the arrangement, true after the drawing.
    virtual void OnAfterSizeChange(const CGPRect& oldRect, const CGPRect& newRect, bool drawn) = 0;
    virtual void OnBeforeDestroy() = 0;
    virtual void OnAfterDestroy() = 0;
    // Close starts; the window is null when no native window exists.
    virtual void OnWillClose(IGPWindow* window, uint32_t code) = 0;
    // The native window has left its loop level.
    virtual void OnClose() = 0;
    // The running command when the content has no running splitter.
    virtual void OnRunning() = 0;
    virtual ~IQuiWindowEvent();
};
