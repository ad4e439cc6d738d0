/*
 * Checks a cluster that holds a single serializer and gives it as the answer to any lookup,
 * whatever identifier, sub-name or object is asked for. The cluster only borrows that serializer,
 * so the caller must keep it alive. Its own stream calls do nothing and report failure.
 */
#include "common/runtime/CLQSerialClusterSingle.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/IBDSerializerImpl.h"
#include "common/support/TestMemoryStream.h"
#include "common/support/TestTreeNode.h"

#include <gtest/gtest.h>

namespace {

// Write succeeds here, so when the cluster's Write returns false the refusal must come from the
// cluster itself.
class NullSerializer final : public IBDSerializerImpl
{
public:
    IQXVObject* Read(ICOByteStream*, IBDSerialCluster*) override { return nullptr; }
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    }
    bool Write(IQXVObject*, ICOByteStream*, IBDSerialCluster*) override { return true; }
};

TEST(CLQSerialClusterSingleTest, AnswersEveryLookupWithItsSerializer)
{
    auto first = MakeRef<NullSerializer>();
    auto second = MakeRef<NullSerializer>();
    RefPtr<TestTreeNode> object = TestTreeNode::Make("Anything_1_@qxvsoft.com");
    CLQSerialClusterSingle cluster(first.Get());
    struct Case
    {
        const char* name;
        IBDSerializer* found;
    };
    // The lookups run while this table is built, before Add changes the answer below.
    const Case cases[] = {
        {"find", cluster.Find("IBDPropBag_1_@qxvsoft.com", "")},
        {"find with a sub-name", cluster.Find("", "v2")},
        {"find with nulls", cluster.Find(nullptr, nullptr)},
        {"find for an object", cluster.FindFor(object.Get(), "v2")},
        {"find for null", cluster.FindFor(nullptr, nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.found, first.Get());
    }
    // Adding null keeps the current serializer; adding a real one replaces it.
    cluster.Add(nullptr);
    EXPECT_EQ(cluster.Find("", ""), first.Get());
    cluster.Add(second.Get());
    EXPECT_EQ(cluster.Find("", ""), second.Get());
    // The count goes from 1 to 2 and back to 1; a reference held by the cluster would leave 2.
    second->AddRef();
    EXPECT_EQ(second->Release(), 1) << "the cluster holds no reference";
}

TEST(CLQSerialClusterSingleTest, CarriesNoFramedStreams)
{
    auto serializer = MakeRef<NullSerializer>();
    RefPtr<TestTreeNode> object = TestTreeNode::Make("X");
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("QXVOBDSL");
    // Made with new because its life ends through Release: it starts with one reference, AddRef
    // makes two, and the two releases return 1 and 0.
    auto* cluster = new CLQSerialClusterSingle(serializer.Get());
    EXPECT_EQ(cluster->Read(stream.Get()), nullptr);
    EXPECT_FALSE(cluster->Write(object.Get(), stream.Get(), ""));
    cluster->ReadInto(object.Get(), stream.Get(), 1, 2, 3, 4, 5, "");
    // Neither reading call may consume input and Write may add none, so position and bytes are as
    // they were at the start.
    EXPECT_EQ(stream->Tell(), 0);
    EXPECT_EQ(stream->GetBytes(), "QXVOBDSL");
    cluster->AddRef();
    EXPECT_EQ(cluster->Release(), 1);
    EXPECT_EQ(cluster->Release(), 0);
}

} // namespace
