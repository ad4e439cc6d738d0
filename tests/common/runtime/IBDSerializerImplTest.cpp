/*
 * Checks the frame that WriteTyped puts around an object's body and the lookup ReadTyped makes
 * from it. IdSerializer writes nothing but the object's identifier, so whatever else is on the
 * stream is the frame: a marker, then the sub-name and type identifier unless raw is asked for. A
 * TestSerialCluster maps type and sub-name to a serializer, and that one, not necessarily the one
 * WriteTyped was called on, handles the body.
 */
#include "common/runtime/IBDSerializerImpl.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "common/support/TestSerialCluster.h"
#include "common/support/TestTreeNode.h"
#include "common/text/LQSerialString.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Writes an object as its identifier and reads it back as a TestTreeNode of that identifier.
class IdSerializer final : public IBDSerializerImpl
{
public:
    explicit IdSerializer(std::string subName = "") : m_subName(std::move(subName)) {}

    // The pointer leads into m_subName, so it is good only while this serializer lives.
    const char* GetSubName() override { return m_subName.c_str(); }
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster*) override
    {
        SerialStringBuffer identifier;
        // An identifier that cannot be read gives null; otherwise the caller takes over the new
        // node's reference.
        return identifier.Read(stream) ? TestTreeNode::Make(identifier.Get()).Leak() : nullptr;
    }
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    }
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*) override
    {
        char identifier[64] = {};
        return WriteSerialString(object->GetObjectId(identifier, sizeof identifier, 0), stream);
    }

private:
    ~IdSerializer() override = default;

    std::string m_subName;
};

TEST(IBDSerializerImplTest, WritesNestedObjects)
{
    auto plain = MakeRef<IdSerializer>();
    auto variant = MakeRef<IdSerializer>("v2");
    TestSerialCluster cluster;
    cluster.Register("P", "", plain.Get());
    cluster.Register("Q", "v2", variant.Get());
    // Q has both variants and P only the default one, which is what separates a direct match from
    // a fallback in the cases below.
    cluster.Register("Q", "", plain.Get());
    RefPtr<TestTreeNode> p = TestTreeNode::Make("P");
    RefPtr<TestTreeNode> q = TestTreeNode::Make("Q");
    RefPtr<TestTreeNode> unknown = TestTreeNode::Make("U");
    struct Case
    {
        const char* name;
        IBDSerializer* writer;
        IQXVObject* object;
        const char* marker;
        bool raw;
        bool result;
        std::string bytes;
    };
    // A typed P is written twice, once as the type in the frame and once as the body. The sub-name
    // on the stream belongs to the serializer that was found: variant writing P falls back and
    // records an empty sub-name, not v2. When no serializer is found, not even the marker is
    // written, which leaves the caller free to write something else in its place.
    const Case cases[] = {
        {"typed", plain.Get(), p.Get(), "o", false, true, "o" + Str("") + Str("P") + Str("P")},
        {"raw omits sub-name and identifier", plain.Get(), p.Get(), "o", true, true, "o" + Str("P")},
        {"the writer's own variant", variant.Get(), q.Get(), "o", false, true,
         "o" + Str("v2") + Str("Q") + Str("Q")},
        {"raw looks for the default variant", variant.Get(), q.Get(), "o", true, true, "o" + Str("Q")},
        // The cluster has no v2 serializer of P: the default one writes, under its own sub-name.
        {"falls back to the default variant", variant.Get(), p.Get(), "o", false, true,
         "o" + Str("") + Str("P") + Str("P")},
        {"longer marker", plain.Get(), p.Get(), "obj", true, true, "obj" + Str("P")},
        {"no serializer writes nothing", plain.Get(), unknown.Get(), "o", false, false, ""},
        {"null object", plain.Get(), nullptr, "o", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        EXPECT_EQ(c.writer->WriteTyped(c.object, stream.Get(), &cluster, c.marker, c.raw), c.result);
        EXPECT_EQ(stream->GetBytes(), c.bytes);
    }
}

TEST(IBDSerializerImplTest, ReadsWhatWriteTypedWrote)
{
    auto plain = MakeRef<IdSerializer>();
    auto variant = MakeRef<IdSerializer>("v2");
    TestSerialCluster cluster;
    cluster.Register("P", "", plain.Get());
    RefPtr<TestTreeNode> p = TestTreeNode::Make("P");
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    // The marker is empty because ReadTyped begins at the sub-name and expects any marker to have
    // been consumed. The fallback to plain also means the reading side needs no v2 entry.
    ASSERT_TRUE(variant->WriteTyped(p.Get(), stream.Get(), &cluster, "", false));
    stream->Seek(0);
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(plain->ReadTyped(stream.Get(), &cluster));
    ASSERT_TRUE(read);
    EXPECT_EQ(static_cast<TestTreeNode*>(read.Get())->identifier, "P");
    // A count of 1 shows that read holds the sole reference to the new node.
    EXPECT_EQ(static_cast<TestTreeNode*>(read.Get())->GetCount(), 1);
}

TEST(IBDSerializerImplTest, ReadTypedRefusesWhatItCannotFind)
{
    auto plain = MakeRef<IdSerializer>();
    TestSerialCluster cluster;
    cluster.Register("P", "", plain.Get());
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Unlike writing, reading has no fallback: P is registered under the default sub-name, yet v9
    // of P gives null. The body depends on the exact variant that wrote it. The two oversized
    // lengths must fail as well, since far fewer bytes follow.
    const Case cases[] = {
        {"unknown type", Str("") + Str("U") + Str("U")},
        {"unknown variant", Str("v9") + Str("P") + Str("P")},
        {"no type identifier", Str("")},
        {"sub-name length FF FF FF FF", "\xFF\xFF\xFF\xFF" + Str("P")},
        {"type length 7FFFFFFF", Str("") + "\xFF\xFF\xFF\x7F" + "P"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes);
        EXPECT_EQ(plain->ReadTyped(stream.Get(), &cluster), nullptr);
    }
    // These bytes are well formed and P is registered, so the missing cluster alone causes the
    // null.
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(Str("") + Str("P") + Str("P"));
    EXPECT_EQ(plain->ReadTyped(stream.Get(), nullptr), nullptr);
    EXPECT_STREQ(plain->GetSubName(), "");
}

} // namespace
