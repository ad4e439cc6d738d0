#include <windows.h>

#include "QXV/QXVDataExports.h"
#include "data/library/DataLibraryExports.h"

extern "C" __declspec(dllexport) IQXVData* GetQXVDataPtr()
{
    return GetDataFactory();
}

extern "C" __declspec(dllexport) void QXVDataProcessDetach()
{
    DetachDataLibrary();
}

// The library starts no thread, so thread notices are not wanted. reserved is not null when
// the process is ending: the libraries whose objects the robots and the factory reach may
// already be gone, so nothing is freed then and the system takes the whole process back.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        if (reserved == nullptr)
            DetachDataLibrary();
        break;
    default:
        break;
    }
    return TRUE;
}
