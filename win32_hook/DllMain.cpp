#include <windows.h>

#include "win32_hook/HookModule.h"
#include "win32_hook/QXVHookRecord.h"

// Answers true for every reason; thread notices need nothing.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        StoreHookModule(instance);
        break;
    case DLL_PROCESS_DETACH:
        ReleaseHookRecord();
        break;
    default:
        break;
    }
    return TRUE;
}
