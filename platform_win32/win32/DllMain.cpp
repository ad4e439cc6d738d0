#include <windows.h>
#include <ole2.h>

#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/WindowClasses.h"

namespace {

HINSTANCE s_instance = nullptr;

// The loading thread is the one that makes windows, runs loops and uses the clipboard
// and drag-and-drop, so OLE is initialised for it here.
void OnProcessAttach(HINSTANCE instance)
{
    s_instance = instance;
    ::DisableThreadLibraryCalls(instance);
    RegisterWindowClasses(instance);
    ::OleInitialize(nullptr);
}

void OnProcessDetach()
{
    UnregisterWindowClasses(s_instance);
    DestroyPlatformObject();
    s_instance = nullptr;
    ::OleUninitialize();
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        OnProcessAttach(instance);
        break;
    case DLL_PROCESS_DETACH:
        OnProcessDetach();
        break;
    default:
        break;
    }
    return TRUE;
}
