#include <windows.h>

#include "QCD/QXVCommonDialogExports.h"
#include "common_dialog/entry/QcdLibrary.h"

class IGPResource;
class IQXVData;
class IQXVGui;
class IQXVPainter;
class IQXVSerializer;

// The resource library's instance, imported: the string lookups read the process's
// resource manager when no host handed this library one.
extern "C" __declspec(dllimport) IGPResource* GPResourceInstance();
// The painter library's factory, imported: the tab-page painters come from it.
extern "C" __declspec(dllimport) IQXVPainter* GetQXVPainterPtr();

// The data and serializer libraries' factories and the toolkit object, imported: the task
// store, the recent colours and the running panel's controls come from them.
extern "C" __declspec(dllimport) IQXVData* GetQXVDataPtr();
extern "C" __declspec(dllimport) IQXVSerializer* GetQXVSerializerPtr();
extern "C" __declspec(dllimport) IQXVGui* GetQXVGuiPtr();

// Thread notifications are switched off at load. The detach work runs when the library is
// unloaded, nothing when the process is ending: other libraries may be gone by then.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        SetQcdResourceSource(GPResourceInstance);
        SetQcdPainterSource(GetQXVPainterPtr);
        SetQcdDataSource(GetQXVDataPtr);
        SetQcdSerializerSource(GetQXVSerializerPtr);
        SetQcdToolkitSource(GetQXVGuiPtr);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        QXVCommonDialogProcessDetach();
    }
    return TRUE;
}
