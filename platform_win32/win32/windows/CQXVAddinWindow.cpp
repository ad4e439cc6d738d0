#include "platform_win32/win32/windows/CQXVAddinWindow.h"

#include <new>

#include "common/graphics/CGPRect.h"
#include "platform_win32/win32/WindowClasses.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/windows/QXVWindowMessages.h"

namespace {

HWND HandleOf(void* window)
{
    return static_cast<HWND>(window);
}

// The host of the owner's addin windows; null without a live owner.
HWND HostOf(IGPWindow* owner)
{
    auto* window = static_cast<CQXVWindowImpl*>(owner);
    return window != nullptr && window->GetHwnd() != nullptr ? window->GetAddinHost() : nullptr;
}

} // namespace

void* CQXVAddinWindow::CreateWindow(void* procedure)
{
    return ::CreateWindowExW(0, kAddinWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 1,
                             1, ::GetDesktopWindow(), nullptr, GetWindowClassInstance(), procedure);
}

void CQXVAddinWindow::SetParent(void* window, IGPWindow* owner)
{
    HWND addin = HandleOf(window);
    if (addin == nullptr)
        return;
    HWND host = HostOf(owner);
    if (host != nullptr && ::GetParent(addin) != host)
        ::PostMessageW(host, kMessageAddinReparent, 0, reinterpret_cast<LPARAM>(addin));
}

void CQXVAddinWindow::Hide(void* window)
{
    if (window != nullptr)
        ::ShowWindow(HandleOf(window), SW_HIDE);
}

void CQXVAddinWindow::GetRect(void* window, CGPRect* rect)
{
    if (rect == nullptr)
        return;
    RECT area{};
    if (window != nullptr)
        ::GetWindowRect(HandleOf(window), &area);
    *rect = CGPRect(area.left, area.top, area.right, area.bottom);
}

void CQXVAddinWindow::MoveTo(void* window, IGPWindow* owner, const CGPRect* rect)
{
    HWND addin = HandleOf(window);
    if (addin == nullptr || rect == nullptr)
        return;
    // The move places the child in its parent's client coordinates, so the window is already
    // there when its rectangle in those coordinates is the one asked for. Compared on the
    // screen it never was, and every drawing posted a move that showed a window hidden since.
    RECT current{};
    ::GetWindowRect(addin, &current);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(addin), reinterpret_cast<POINT*>(&current), 2);
    if (current.left == rect->left && current.top == rect->top && current.right == rect->right &&
        current.bottom == rect->bottom) {
        if (!::IsWindowVisible(addin))
            ::ShowWindow(addin, SW_SHOWNOACTIVATE);
        return;
    }
    HWND host = HostOf(owner);
    auto* copy = new (std::nothrow) CGPRect(*rect);
    if (host == nullptr || copy == nullptr ||
        !::PostMessageW(host, kMessageAddinMove, reinterpret_cast<WPARAM>(addin),
                        reinterpret_cast<LPARAM>(copy)))
        delete copy;
}

void CQXVAddinWindow::DestroyWindow(void* window)
{
    if (window != nullptr)
        ::DestroyWindow(HandleOf(window));
}

LRESULT CQXVAddinWindow::Reparent(HWND host, HWND addin)
{
    if (::IsWindow(addin) && ::GetParent(addin) != host)
        ::SetParent(addin, host);
    return 0;
}

LRESULT CQXVAddinWindow::Move(HWND addin, CGPRect* rect)
{
    if (rect != nullptr && ::IsWindow(addin)) {
        if (!::IsWindowVisible(addin))
            ::ShowWindow(addin, SW_SHOWNOACTIVATE);
        ::SetWindowPos(addin, nullptr, rect->left, rect->top, rect->right - rect->left,
                       rect->bottom - rect->top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    }
    delete rect;
    return 0;
}

LRESULT CALLBACK CQXVAddinWindow::CompanionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            return 1;
        ::SetActiveWindow(::GetWindow(window, GW_OWNER));
        return 0;
    case WM_ERASEBKGND: {
        RECT client{};
        ::GetClientRect(window, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, GetAddinBackground());
        return 1;
    }
    case WM_NCACTIVATE:
        return wParam == 1 ? 0 : 1;
    case kMessageAddinReparent:
        return Reparent(window, reinterpret_cast<HWND>(lParam));
    case kMessageAddinMove:
        return Move(reinterpret_cast<HWND>(wParam), reinterpret_cast<CGPRect*>(lParam));
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
    case 0x00AE:
    case 0x00AF:
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}
