/*
 * Manages one shared manager and the library's load and unload work. Serializer registration runs
 * from a static initializer, while the manager waits for the first GetResourceInstance call.
 * DetachResourceLibrary frees the helper objects first and the manager last.
 */
#include "resource/manager/ResourceExports.h"

#include <new>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "resource/audio/wave/CLQWaveObjFactory.h"
#include "resource/images/png/CPngDataChunks.h"
#include "resource/manager/IGPResourceImpl.h"
#include "resource/module/RangeLimitTable.h"
#include "resource/serial/CLQSerializePropBag.h"
#include "resource/serial/CLQSerializeStringArray.h"
#include "resource/strings/LQIniStrings.h"

namespace {

IGPResource* g_resourceInstance = nullptr; // one reference, made on first use

// The library's serializers are registered as it loads.
const bool g_serializersRegistered = (RegisterResourceSerializers(), true);

} // namespace

void RegisterResourceSerializers()
{
    // A null result skips only this serializer; the next is still tried.
    if (RefPtr<CLQSerializeStringArray> strings = MakeRef<CLQSerializeStringArray>())
        RegisterSerializer(strings.Get());
    if (RefPtr<CLQSerializePropBag> bags = MakeRef<CLQSerializePropBag>())
        RegisterSerializer(bags.Get());
}

IGPResource* NewResourceManager()
{
    return new (std::nothrow) IGPResourceImpl();
}

IGPResource* GetResourceInstance()
{
    // A failed creation leaves the pointer null, so the next call tries again.
    if (g_resourceInstance == nullptr)
        g_resourceInstance = NewResourceManager();
    return g_resourceInstance;
}

void FreeResourceInstance()
{
    if (IGPResource* instance = g_resourceInstance) {
        // Cleared before the release, so a nested call during Release finds null and cannot
        // release the same reference twice.
        g_resourceInstance = nullptr;
        instance->Release();
    }
}

void DetachResourceLibrary()
{
    FreePngChunkRegistry();
    FreeWaveObjFactory();
    FreeIniRobot();
    ReleaseRangeLimitTable();
    FreeResourceInstance();
}
