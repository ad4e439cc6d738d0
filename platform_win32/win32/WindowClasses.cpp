#include "platform_win32/win32/WindowClasses.h"

#include "platform_win32/win32/Win32Handles.h"

namespace {

// Made once at registration, deleted when the classes go.
GdiBrush s_addinBackground;

// FIXME: dispatch to the window object kept in the window's property once native
// windows exist; until then the classes behave as plain windows.
LRESULT CALLBACK NativeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// FIXME: the addin window procedure arrives with addin windows.
LRESULT CALLBACK AddinWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

bool RegisterWindowClasses(HINSTANCE instance)
{
    WNDCLASSEXW native{};
    native.cbSize = sizeof native;
    native.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    native.lpfnWndProc = NativeWindowProc;
    native.hInstance = instance;
    native.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    native.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    native.lpszClassName = kNativeWindowClass;
    bool registered = ::RegisterClassExW(&native) != 0;

    s_addinBackground.Reset(CountMade(::CreateSolidBrush(kAddinColorKey)));
    WNDCLASSEXW addin{};
    addin.cbSize = sizeof addin;
    addin.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    addin.lpfnWndProc = AddinWindowProc;
    addin.hInstance = instance;
    addin.hbrBackground = s_addinBackground.Get();
    addin.lpszClassName = kAddinWindowClass;
    return ::RegisterClassExW(&addin) != 0 && registered;
}

void UnregisterWindowClasses(HINSTANCE instance)
{
    ::UnregisterClassW(kNativeWindowClass, instance);
    ::UnregisterClassW(kAddinWindowClass, instance);
    s_addinBackground.Reset();
}
