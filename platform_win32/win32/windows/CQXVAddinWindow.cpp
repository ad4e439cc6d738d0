#include "platform_win32/win32/windows/CQXVAddinWindow.h"

#include <commctrl.h>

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

using DestroyNotice = void (*)(void* context, void* window);

// A destroy watch: one subclass of the window per watching context (the subclass id), whose
// reference data is the notice. The common controls' subclass chain lets any number of
// watches and the window's own later subclasses come and go in any order, and puts the
// window's procedure back when the last one goes.
LRESULT CALLBACK WatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR context,
                                DWORD_PTR notice)
{
    if (message != WM_NCDESTROY)
        return ::DefSubclassProc(window, message, wParam, lParam);
    ::RemoveWindowSubclass(window, &WatchProcedure, context);
    // The window's own procedure ends first, so that the watcher hears of a window that is gone.
    LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    reinterpret_cast<DestroyNotice>(notice)(reinterpret_cast<void*>(context), window);
    return result;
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

bool CQXVAddinWindow::SetDestroyNotice(void* window, DestroyNotice notice, void* context)
{
    HWND watched = HandleOf(window);
    // The subclass chain belongs to the window's thread and cannot be changed from another.
    if (watched == nullptr || ::GetWindowThreadProcessId(watched, nullptr) != ::GetCurrentThreadId())
        return false;
    auto id = reinterpret_cast<UINT_PTR>(context);
    if (notice == nullptr)
        return ::RemoveWindowSubclass(watched, &WatchProcedure, id) != FALSE;
    return ::SetWindowSubclass(watched, &WatchProcedure, id, reinterpret_cast<DWORD_PTR>(notice)) != FALSE;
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
