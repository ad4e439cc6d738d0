#include <windows.h>

#include "QCD/QXVCommonDialogExports.h"
#include "common_dialog/entry/QcdLibrary.h"

class IGPResource;
class IQXVPainter;

// The resource library's instance, imported: the string lookups read the process's
// resource manager when no host handed this library one.
extern "C" __declspec(dllimport) IGPResource* GPResourceInstance();
// The painter library's factory, imported: the tab-page painters come from it.
extern "C" __declspec(dllimport) IQXVPainter* GetQXVPainterPtr();

// Thread notifications are switched off at load. The detach work runs when the library is
// unloaded, nothing when the process is ending: other libraries may be gone by then.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        SetQcdResourceSource(GPResourceInstance);
        SetQcdPainterSource(GetQXVPainterPtr);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        QXVCommonDialogProcessDetach();
    }
    return TRUE;
}
