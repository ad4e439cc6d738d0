#include <windows.h>
#include <ole2.h>

#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/WindowClasses.h"
#include "platform_win32/win32/net/QnaWinSock.h"
#include "platform_win32/win32/transfer/DragFormatRegistry.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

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

// A worker that has left its work still runs the last instructions of its procedure in
// this library (its object's release, the return) before it blocks on the loader lock,
// outside the library. Waiting for the thread itself would deadlock on that lock, so the
// unload gives such workers this long to get there before the library is unmapped: under
// heavy load one was seen executing here after the unmapping.
constexpr DWORD kWorkerTailMs = 100;

// FreeLibrary: the platform's threads and timer still run, and destroying the platform
// ends them and waits for them to leave their work.
void OnUnload()
{
    StopWinSock();
    UnregisterWindowClasses(s_instance);
    CQXVWindowManager::Destroy();
    DestroyPlatformObject();
    DestroyDragFormatRegistry();
    ::Sleep(kWorkerTailMs);
    s_instance = nullptr;
    ::OleUninitialize();
}

} // namespace

// reserved is not null when the process is ending: the system has then ended every other
// thread, wherever it stood, so waiting for the platform's threads or its timer would
// never return, and what they held may be in any state. Nothing is freed then; the
// system takes back the whole process.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        OnProcessAttach(instance);
        break;
    case DLL_PROCESS_DETACH:
        if (reserved == nullptr)
            OnUnload();
        break;
    default:
        break;
    }
    return TRUE;
}
