#include <windows.h>

#include "QUI/IQXVGui.h"
#include "QXV/QXVGuiExports.h"
#include "gui/toolkit/ToolkitSingletons.h"
#include "gui/toolkit/object/ToolkitObject.h"

// Each export reaches the toolkit object, made when it does not exist yet.

extern "C" __declspec(dllexport) void QXVGuiProcessDetach()
{
    ReleaseToolkitSingletons();
}

extern "C" __declspec(dllexport) IQXVGui* GetQXVGuiPtr()
{
    return GetToolkitObject();
}

extern "C" __declspec(dllexport) void FreeQXVGuiPtr()
{
    FreeToolkitObject();
}

extern "C" __declspec(dllexport) IGPAnimatorFactory* GetAnimatorFactory()
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr ? gui->GetAnimatorFactory() : nullptr;
}

extern "C" __declspec(dllexport) IGPStyleFactory* GetStyleFactory()
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr ? gui->GetStyleFactory() : nullptr;
}

extern "C" __declspec(dllexport) CQuiOverlayManager* GetOverlayManager()
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr ? gui->GetOverlayManager() : nullptr;
}

extern "C" __declspec(dllexport) IQuiControl* GetSeatControl(IGPWidgetSeat* seat)
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr ? gui->GetSeatControl(seat) : nullptr;
}

extern "C" __declspec(dllexport) void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    if (IQXVGui* gui = GetToolkitObject())
        gui->SetSeatControl(seat, control);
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
