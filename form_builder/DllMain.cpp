#include <windows.h>

#include "QXV/QXVPluginEntry.h"
#include "form_builder/entry/FormBuilderEntry.h"
#include "form_builder/entry/FormBuilderLibrary.h"

class IGPResource;
class IQXVData;
class IQXVPainter;

// The resource, data and painter libraries' exports, imported: the designer reads the process's
// resource manager and the data library's factory through them.
extern "C" __declspec(dllimport) IGPResource* GPResourceInstance();
extern "C" __declspec(dllimport) void FreeGPResource();
extern "C" __declspec(dllimport) IQXVData* GetQXVDataPtr();
extern "C" __declspec(dllimport) IQXVPainter* GetQXVPainterPtr();

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform* platform, IQXVGui* gui)
{
    return FormBuilderGetGuiPlugin(platform, gui);
}

extern "C" __declspec(dllexport) int QXVUI_Main(ICOPlatform* platform, IQXVGui* gui)
{
    return FormBuilderMain(platform, gui);
}

// Thread notifications are switched off at load. The designer's objects go when the library
// is freed, nothing when the process is ending: the libraries they reach may be gone.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        ::DisableThreadLibraryCalls(instance);
        SetFormBuilderResourceSource(GPResourceInstance);
        SetFormBuilderResourceRelease(FreeGPResource);
        SetFormBuilderDataSource(GetQXVDataPtr);
        SetFormBuilderPainterSource(GetQXVPainterPtr);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        DetachFormBuilder();
    }
    return TRUE;
}
