#pragma once

#include <windows.h>

#include "GP/IGPAddinWindow.h"

#ifdef CreateWindow
#undef CreateWindow // the operation's own name, not the Windows headers' macro
#endif

// The factory of addin windows (ICOPlatform::GetAddinWindow): makes them, hides them and
// moves them into their owner's host window. Placement changes are posted to the host,
// whose thread runs them through the receivers below.
class CQXVAddinWindow final : public IGPAddinWindow
{
public:
    void* CreateWindow(void* procedure) override;
    void SetParent(void* window, IGPWindow* owner) override;
    void Hide(void* window) override;
    void GetRect(void* window, CGPRect* rect) override;
    void MoveTo(void* window, IGPWindow* owner, const CGPRect* rect) override;
    void DestroyWindow(void* window) override;
    bool SetDestroyNotice(void* window, void (*notice)(void* context, void* window), void* context) override;

    // The receivers of the reparent and move messages, for native and companion windows.
    // A window handle that is gone is ignored; the move frees its rectangle either way.
    static LRESULT Reparent(HWND host, HWND addin);
    static LRESULT Move(HWND addin, CGPRect* rect);
    // The procedure of a companion window, the layered pop-up that hosts the addin windows
    // of a window presented with per-pixel alpha.
    static LRESULT CALLBACK CompanionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
