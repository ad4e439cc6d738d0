/*
 * Sets hooks that only pass messages on, limited to the calling thread, and reports whether a
 * removal succeeded.
 */
#include "win32_hook/HookTestSupport.h"

namespace {

LRESULT CALLBACK PassOnHook(int code, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

HHOOK InstallTestHook(int kind)
{
    return ::SetWindowsHookExW(kind, PassOnHook, nullptr, ::GetCurrentThreadId());
}

bool RemoveTestHook(HHOOK hook)
{
    return ::UnhookWindowsHookEx(hook) != FALSE;
}
