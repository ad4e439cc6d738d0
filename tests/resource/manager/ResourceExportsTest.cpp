/*
 * Checks the lifetime of the resource manager and the library's load-time services through its
 * free functions. Two notions are kept apart: the process-wide instance, which GetResourceInstance
 * makes on demand, and the current manager, which GetGPResource reads and which the latest manager
 * made takes over. The tests share process-wide state, so the first two finish by freeing what
 * they made.
 */
#include "resource/manager/ResourceExports.h"

#include <gtest/gtest.h>

#include "QXV/QXVObjectDomain.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "resource/manager/IGPResourceImpl.h"
#include "resource/module/RangeLimitTable.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/strings/LQIniStrings.h"
#include "resource/support/TestFileSystem.h"

TEST(ResourceExportsTest, InstanceIsMadeOnceAndFreedOnRequest)
{
    IGPResource* instance = GetResourceInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(GetResourceInstance(), instance);
    EXPECT_EQ(GetGPResource(), instance);
    // The root folder marks the first manager: a new one may land at the same address, so only its
    // empty folder proves it is new.
    instance->SetRootFolder("C:/first/", nullptr);
    FreeResourceInstance();
    EXPECT_EQ(GetGPResource(), nullptr);
    FreeResourceInstance(); // none: nothing happens
    IGPResource* renewed = GetResourceInstance();
    ASSERT_NE(renewed, nullptr);
    EXPECT_STREQ(static_cast<IGPResourceImpl*>(renewed)->GetRootFolder(), "") << "a new manager";

    IGPResource* created = NewResourceManager();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, renewed);
    EXPECT_EQ(GetGPResource(), created) << "the manager made last is current";
    EXPECT_EQ(GetResourceInstance(), renewed) << "the process-wide one stays";
    EXPECT_EQ(created->Release(), 0);
    EXPECT_EQ(GetGPResource(), nullptr) << "the destroyed manager's pointer is cleared";
    FreeResourceInstance();
}

TEST(ResourceExportsTest, DetachFreesTheLibraryObjects)
{
    ASSERT_NE(GetResourceInstance(), nullptr);
    ASSERT_NE(GetIniRobot(), nullptr);
    // Builds the table, while GetRangeLimitTable below only reads it and so can show that the
    // detach freed it.
    ASSERT_NE(BuildRangeLimitTable(), nullptr);
    DetachResourceLibrary();
    EXPECT_EQ(GetRangeLimitTable(), nullptr);
    EXPECT_EQ(GetGPResource(), nullptr);
    DetachResourceLibrary(); // a second detach finds nothing to free
}

TEST(ResourceExportsTest, RegistersStringArrayAndBagSerializersWithThePlatform)
{
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    SharedResourcePlatform().cluster = cluster.Get();
    SetPlatform(&SharedResourcePlatform());
    RegisterResourceSerializers();
    // The platform holds a plain pointer, so it is cleared before the cluster goes; the registered
    // serializers stay reachable through the cluster itself.
    SharedResourcePlatform().cluster = nullptr;
    for (const char* typeId : {"IBDStringArray_1_@" QXV_OBJECT_DOMAIN, "IBDPropBag_1_@" QXV_OBJECT_DOMAIN}) {
        SCOPED_TRACE(typeId);
        IBDSerializer* serializer = cluster->Find(typeId, "");
        ASSERT_NE(serializer, nullptr);
        char id[256] = {};
        EXPECT_STREQ(serializer->GetObjectId(id, sizeof id, 0), typeId);
    }
}
