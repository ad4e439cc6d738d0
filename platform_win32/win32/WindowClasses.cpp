/*
 * Registers the two window classes and keeps the module handle and the addin background brush for
 * the accessors. Messages of native windows go straight to CQXVWindowImpl::WindowProc. Those of
 * addin windows pass through AddinWindowProc, which looks up a procedure for each window, so one
 * class serves creators with different procedures. Both accessors give null before registration
 * and after unregistration.
 */
#include "platform_win32/win32/WindowClasses.h"

#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"

namespace {

constexpr wchar_t kProcedureProperty[] = L"QXV_RES_WINDOW_UNIQUE_TAG";

HINSTANCE s_instance = nullptr;
// Made once at registration, deleted when the classes go.
GdiBrush s_addinBackground;

// Every message of an addin window goes to the procedure its creator gave (kept in the
// window's property from WM_NCCREATE on); without one, default handling.
LRESULT CALLBACK AddinWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The creation parameter of the window is the procedure itself. It is stored before the lookup
    // below, so the procedure also receives this WM_NCCREATE; messages sent earlier find no
    // property and get default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        if (create->lpCreateParams == nullptr)
            return ::DefWindowProcW(window, message, wParam, lParam);
        ::SetPropW(window, kProcedureProperty, create->lpCreateParams);
    }
    auto procedure = reinterpret_cast<WNDPROC>(::GetPropW(window, kProcedureProperty));
    if (procedure == nullptr)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // The last message of a window: its property must go before the window does. The procedure was
    // read above, so it still receives this message.
    if (message == WM_NCDESTROY)
        ::RemovePropW(window, kProcedureProperty);
    return ::CallWindowProcW(procedure, window, message, wParam, lParam);
}

} // namespace

bool RegisterWindowClasses(HINSTANCE instance)
{
    s_instance = instance;
    WNDCLASSEXW native{};
    native.cbSize = sizeof native;
    native.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    native.lpfnWndProc = &CQXVWindowImpl::WindowProc;
    // Room for one pointer in each window, at kNativeWindowObjectSlot.
    native.cbWndExtra = sizeof(LONG_PTR);
    native.hInstance = instance;
    native.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    native.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    native.lpszClassName = kNativeWindowClass;
    bool registered = ::RegisterClassExW(&native) != 0;

    // The brush comes first because the class below stores its handle.
    s_addinBackground.Reset(CountMade(::CreateSolidBrush(kAddinColorKey)));
    WNDCLASSEXW addin{};
    addin.cbSize = sizeof addin;
    addin.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    addin.lpfnWndProc = AddinWindowProc;
    addin.hInstance = instance;
    addin.hbrBackground = s_addinBackground.Get();
    addin.lpszClassName = kAddinWindowClass;
    // The addin class is registered even if the native one failed; the result is true only when
    // both succeeded.
    return ::RegisterClassExW(&addin) != 0 && registered;
}

void UnregisterWindowClasses(HINSTANCE instance)
{
    ::UnregisterClassW(kNativeWindowClass, instance);
    ::UnregisterClassW(kAddinWindowClass, instance);
    s_addinBackground.Reset();
    s_instance = nullptr;
}

HINSTANCE GetWindowClassInstance()
{
    return s_instance;
}

HBRUSH GetAddinBackground()
{
    return s_addinBackground.Get();
}
