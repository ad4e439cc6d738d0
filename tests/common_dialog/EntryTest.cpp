/*
 * Checks that the library keeps the first platform it is given and passes on to its cluster, once,
 * the serializers registered before. The steps stand in one test because the platform is state of
 * the whole process: each step relies on the one before, and even the detach call leaves the
 * platform set.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDSerializer.h"
#include "QCD/QXVCommonDialogExports.h"
#include "common/object/CLQObjectImpl.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/support/FakePlatform.h"
#include "common/support/LookupCluster.h"

// The library's platform hand-over, in a process of its own: the first platform stays.

namespace {

// Only the reference count and the name matter here. Release never deletes, so the object can live
// on the stack.
class EntryTestSerializer final : public CLQObjectImpl<IBDSerializer>
{
public:
    void AddRef() override { ++count; }
    int Release() override { return --count; }
    const char* GetSubName() override { return "queued"; }
    IQXVObject* Read(ICOByteStream*, IBDSerialCluster*) override { return nullptr; }
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    }
    bool Write(IQXVObject*, ICOByteStream*, IBDSerialCluster*) override { return false; }
    IQXVObject* ReadTyped(ICOByteStream*, IBDSerialCluster*) override { return nullptr; }
    bool WriteTyped(IQXVObject*, ICOByteStream*, IBDSerialCluster*, const char*, bool) override
    {
        return false;
    }

    // The one reference is the test's own.
    int count = 1;
};

class EntryTestCluster final : public LookupCluster
{
public:
    // Notes the name and takes no reference, so the serializer's count shows what the queue alone
    // holds.
    void Add(IBDSerializer* serializer) override { added.push_back(serializer->GetSubName()); }
    IBDSerializer* Find(const char*, const char*) override { return nullptr; }

    std::vector<std::string> added;
};

TEST(QXVCommonDialogEntryTest, FirstPlatformStaysAndTakesTheQueuedRegistrations)
{
    EXPECT_EQ(QXVCommonDialogGetPlatform(), nullptr);
    // A null platform before any hand-over changes nothing and is no crash.
    EXPECT_EQ(QXVCommonDialogSetPlatform(nullptr), nullptr);

    EntryTestSerializer serializer;
    // No platform is set yet, so the registration waits in a queue that holds a reference, and the
    // count becomes 2.
    RegisterSerializer(&serializer);
    EXPECT_EQ(serializer.count, 2);

    EntryTestCluster firstCluster;
    EntryTestCluster secondCluster;
    FakePlatform first;
    FakePlatform second;
    first.cluster = &firstCluster;
    second.cluster = &secondCluster;

    EXPECT_EQ(QXVCommonDialogSetPlatform(&first), &first);
    EXPECT_EQ(firstCluster.added, std::vector<std::string>{"queued"});
    EXPECT_EQ(serializer.count, 1); // the queue let its reference go

    // The answer is the platform in force, not the one passed in. The second cluster gets nothing,
    // as the queue was emptied by the first.
    EXPECT_EQ(QXVCommonDialogSetPlatform(&second), &first);
    EXPECT_TRUE(secondCluster.added.empty());
    EXPECT_EQ(QXVCommonDialogSetPlatform(nullptr), &first);
    EXPECT_EQ(QXVCommonDialogGetPlatform(), &first);

    QXVCommonDialogProcessDetach();
    // The second call shows that detaching twice does no harm.
    QXVCommonDialogProcessDetach();
    EXPECT_EQ(QXVCommonDialogGetPlatform(), &first);
}

} // namespace
