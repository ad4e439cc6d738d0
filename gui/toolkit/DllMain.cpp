#include <windows.h>

#include "QXV/QXVGuiExports.h"
#include "gui/toolkit/ToolkitAnimatorFactory.h"
#include "gui/toolkit/ToolkitSingletons.h"
#include "gui/toolkit/ToolkitStyleFactory.h"

extern "C" __declspec(dllexport) void QXVGuiProcessDetach()
{
    ReleaseToolkitSingletons();
}

extern "C" __declspec(dllexport) IGPAnimatorFactory* GetAnimatorFactory()
{
    return GetToolkitAnimatorFactory();
}

extern "C" __declspec(dllexport) IGPStyleFactory* GetStyleFactory()
{
    return GetToolkitStyleFactory();
}

// The toolkit starts no thread, so thread notices are not wanted. reserved is not null when
// the process is ending: the libraries whose objects the registry would release may already
// be gone, so nothing is freed then and the system takes the whole process back.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        if (reserved == nullptr)
            ReleaseToolkitSingletons();
        break;
    default:
        break;
    }
    return TRUE;
}
