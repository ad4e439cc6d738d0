#include <windows.h>

#include "QXV/QXVResourceExports.h"
#include "resource/manager/ResourceExports.h"

extern "C" __declspec(dllexport) IGPResource* CreateGPResource()
{
    return NewResourceManager();
}

extern "C" __declspec(dllexport) IGPResource* GPResourceInstance()
{
    return GetResourceInstance();
}

extern "C" __declspec(dllexport) void FreeGPResource()
{
    FreeResourceInstance();
}

extern "C" __declspec(dllexport) void QXVResourceProcessDetach()
{
    DetachResourceLibrary();
}

// The library starts no thread, so thread notices are not wanted. reserved is not null when
// the process is ending: the libraries whose objects the manager holds may already be
// gone, so nothing is freed then and the system takes the whole process back.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        if (reserved == nullptr)
            DetachResourceLibrary();
        break;
    default:
        break;
    }
    return TRUE;
}
