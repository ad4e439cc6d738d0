#include "resource/manager/ResourceExports.h"

#include <new>

#include "resource/manager/IGPResourceImpl.h"
#include "resource/module/RangeLimitTable.h"
#include "resource/strings/LQIniStrings.h"

namespace {

IGPResource* g_resourceInstance = nullptr; // one reference, made on first use

} // namespace

IGPResource* NewResourceManager()
{
    return new (std::nothrow) IGPResourceImpl();
}

IGPResource* GetResourceInstance()
{
    if (g_resourceInstance == nullptr)
        g_resourceInstance = NewResourceManager();
    return g_resourceInstance;
}

void FreeResourceInstance()
{
    if (IGPResource* instance = g_resourceInstance) {
        g_resourceInstance = nullptr;
        instance->Release();
    }
}

// The PNG chunk registry and the WAVE chunk factory join here, before the string-file
// robot, when their readers are built.
void DetachResourceLibrary()
{
    FreeIniRobot();
    ReleaseRangeLimitTable();
    FreeResourceInstance();
}
