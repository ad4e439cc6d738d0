#include <windows.h>

#include "QXV/IQXVPainter.h"
#include "QXV/QXVPainterExports.h"
#include "painter/entry/PainterLibrary.h"

extern "C" __declspec(dllexport) IQXVPainter* GetQXVPainterPtr()
{
    return GetPainterLibraryFactory();
}

extern "C" __declspec(dllexport) void QXVPainterProcessDetach()
{
    ReleasePainterLibrary();
}

// The library starts no thread, so thread notices are not wanted. reserved is not null when
// the process is ending: the library whose provider is chained may already be gone, so
// nothing is freed then and the system takes the whole process back.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        if (reserved == nullptr)
            ReleasePainterLibrary();
        break;
    default:
        break;
    }
    return TRUE;
}
