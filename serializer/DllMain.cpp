#include <windows.h>

#include "QXV/QXVSerializerExports.h"
#include "serializer/SerializerExports.h"

extern "C" __declspec(dllexport) IQXVSerializer* GetQXVSerializerPtr()
{
    return GetSerializerFactory();
}

extern "C" __declspec(dllexport) void QXVSerializerProcessDetach()
{
    DetachSerializerLibrary();
}

// The library starts no thread, so thread notices are not wanted. reserved is not null when
// the process is ending: the libraries whose objects the factory holds may already be gone,
// so nothing is freed then and the system takes the whole process back.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(instance);
        break;
    case DLL_PROCESS_DETACH:
        if (reserved == nullptr)
            DetachSerializerLibrary();
        break;
    default:
        break;
    }
    return TRUE;
}
