/*
 * Checks a cluster that keeps serializers by type identifier and sub-name, and frames what they
 * write with a header from which the right serializer is found again on reading. The first tests
 * use a serializer with a one-string payload, to look at lookup, reference counting, the exact
 * frame bytes and the refusal of bad input. The later ones register object-tree serializers that
 * call each other through the cluster, and check the shared depth limit and string arrays held as
 * properties. Expected bytes are built by hand, so a change of the format on both the writing and
 * the reading side still shows up.
 */
#include "resource/serial/CLQSerialCluster.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerializeObject.h"
#include "common/runtime/IBDSerializerImpl.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "common/support/TestTreeNode.h"
#include "common/tables/CLQStringArray.h"
#include "common/text/LQSerialString.h"
#include "resource/serial/CLQSerializeStringArray.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr char kTextType[] = "Text_1_@qxvsoft.com";

// An object of the type: a TestTreeNode named by it, holding one text.
RefPtr<TestTreeNode> MakeText(const std::string& text, const char* typeId = kTextType)
{
    RefPtr<TestTreeNode> object = TestTreeNode::Make(typeId);
    object->AddText("text", text);
    return object;
}

std::string TextOf(IQXVObject* object)
{
    // Relies on MakeText having added the text as the first saved entry; at() throws for a node
    // that holds none.
    return static_cast<TestTreeNode*>(object)->saved.at(0).text;
}

// Writes a text object as one serial string and reads it back; records ReadInto calls and
// whether it still lives.
class TextSerializer final : public IBDSerializerImpl
{
public:
    // The flag behind alive is written again by the destructor, so it must outlive the last
    // reference to the serializer, including the one a cluster holds.
    explicit TextSerializer(std::string subName = "", bool* alive = nullptr, std::string typeId = kTextType)
        : m_subName(std::move(subName)), m_typeId(std::move(typeId)), m_alive(alive)
    {
        if (m_alive != nullptr)
            *m_alive = true;
    }

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t) override
    {
        std::snprintf(buffer, bufferSize, "%s", m_typeId.c_str());
        return buffer;
    }
    const char* GetSubName() override { return m_subName.c_str(); }
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster*) override
    {
        SerialStringBuffer text;
        // Leak passes the only reference to the caller. A string that cannot be read in full gives
        // null, which is how a refused payload reaches the cluster.
        return text.Read(stream) ? MakeText(text.Get()).Leak() : nullptr;
    }
    void ReadInto(IQXVObject* object, ICOByteStream*, IBDSerialCluster* cluster, intptr_t value1,
                  intptr_t value2, intptr_t value3, intptr_t value4, intptr_t value5) override
    {
        // Only the raw pointers are kept, for comparison; no reference is taken. Entry i here
        // belongs to entry i of values.
        readInto.push_back({object, cluster});
        values.push_back({value1, value2, value3, value4, value5});
    }
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*) override
    {
        return WriteSerialString(TextOf(object).c_str(), stream);
    }

    std::vector<std::pair<IQXVObject*, IBDSerialCluster*>> readInto;
    std::vector<std::vector<intptr_t>> values;

private:
    ~TextSerializer() override
    {
        if (m_alive != nullptr)
            *m_alive = false;
    }

    std::string m_subName;
    std::string m_typeId;
    bool* m_alive;
};

std::string Frame(const std::string& typeId, const std::string& subName, const std::string& payload)
{
    // The header is 16 bytes: 8 of magic and two 4-byte lengths. Both names follow without
    // terminators, then the payload. For the 19-character text type with an empty sub-name the
    // payload starts at byte 35, and with "hello" as a serial string (4 + 5 bytes) the whole frame
    // is 44 bytes long.
    return "QXVOBDSL" + Le32(static_cast<uint32_t>(typeId.size())) +
           Le32(static_cast<uint32_t>(subName.size())) + typeId + subName + payload;
}

struct Fixture
{
    Fixture()
    {
        // Both serializers report the same type identifier and differ in sub-name only, "" against
        // "v2", so neither replaces the other. The fixture keeps its own pointers to them so that
        // tests can compare identities and look at the recorded calls.
        cluster->Add(plain.Get());
        cluster->Add(variant.Get());
    }

    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    RefPtr<TextSerializer> plain = MakeRef<TextSerializer>();
    RefPtr<TextSerializer> variant = MakeRef<TextSerializer>("v2");
};

TEST(CLQSerialClusterTest, FindsSerializersBySubNameAndTypeIdentifier)
{
    Fixture f;
    RefPtr<TestTreeNode> object = MakeText("x");
    RefPtr<TestTreeNode> stranger = MakeText("x", "Other_1_@qxvsoft.com");
    struct Case
    {
        const char* name;
        IBDSerializer* found;
        IBDSerializer* expected;
    };
    // The lookups run here, while the table is built; the loop only compares pointers. The case
    // with an empty type and the type's text inside the sub-name makes sure that the two parts of
    // the key cannot be shifted into each other to reach the default variant.
    const Case cases[] = {
        {"default variant", f.cluster->Find(kTextType, ""), f.plain.Get()},
        {"null sub-name is the default", f.cluster->Find(kTextType, nullptr), f.plain.Get()},
        {"named variant", f.cluster->Find(kTextType, "v2"), f.variant.Get()},
        {"unknown variant", f.cluster->Find(kTextType, "v3"), nullptr},
        {"unknown type", f.cluster->Find("Other_1_@qxvsoft.com", ""), nullptr},
        {"key is sub-name + type", f.cluster->Find("", std::string("+").append(kTextType).c_str()), nullptr},
        {"for an object", f.cluster->FindFor(object.Get(), "v2"), f.variant.Get()},
        {"for an object of another type", f.cluster->FindFor(stranger.Get(), ""), nullptr},
        {"for null", f.cluster->FindFor(nullptr, ""), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.found, c.expected);
    }
}

TEST(CLQSerialClusterTest, KeepsOneReferencePerSerializerAndReplacesUnderTheSameKey)
{
    bool firstAlive = false;
    bool secondAlive = false;
    // Raw pointers are used so that each reference is given up at a visible point. An object
    // starts with one reference, its creator's, and Add takes another.
    auto* first = new TextSerializer("", &firstAlive);
    auto* second = new TextSerializer("", &secondAlive);
    auto* cluster = new CLQSerialCluster;
    cluster->Add(first);
    // A null serializer must leave the entry just added untouched.
    cluster->Add(nullptr);
    first->Release(); // the cluster's reference keeps it
    EXPECT_TRUE(firstAlive);
    EXPECT_EQ(cluster->Find(kTextType, ""), first);
    // Has the same empty sub-name and type as the first, so it takes over that key. The cluster
    // held the last reference to the first serializer, which is therefore destroyed within this
    // call.
    cluster->Add(second);
    second->Release();
    EXPECT_FALSE(firstAlive) << "the replaced serializer is released";
    EXPECT_EQ(cluster->Find(kTextType, ""), second);
    // Destroys the cluster, and with it goes the last reference to the second serializer.
    cluster->Release();
    EXPECT_FALSE(secondAlive);
}

TEST(CLQSerialClusterTest, WritesTheFrameAndReadsItBack)
{
    struct Case
    {
        const char* name;
        const char* subName;
        std::string expected;
    };
    const Case cases[] = {
        {"default variant", "", Frame(kTextType, "", Le32(5) + "hello")},
        {"null sub-name", nullptr, Frame(kTextType, "", Le32(5) + "hello")},
        {"named variant", "v2", Frame(kTextType, "v2", Le32(5) + "hello")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        RefPtr<TestTreeNode> object = MakeText("hello");
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        ASSERT_TRUE(f.cluster->Write(object.Get(), stream.Get(), c.subName));
        EXPECT_EQ(stream->GetBytes(), c.expected);
        // The 1 is the test's own pointer; a higher count would mean that the cluster or the
        // serializer had kept the stream.
        EXPECT_EQ(stream->GetRefCount(), 1u) << "the stream's reference is given back";
        EXPECT_GE(stream->GetFlushCount(), 2);
        // Writing left the position at the end of the frame, and Read starts from the current
        // position.
        stream->Seek(0);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.cluster->Read(stream.Get()));
        ASSERT_TRUE(read);
        EXPECT_EQ(TextOf(read.Get()), "hello");
        EXPECT_EQ(static_cast<TestTreeNode*>(read.Get())->GetCount(), 1);
    }
}

TEST(CLQSerialClusterTest, RefusesWhatItCannotWrite)
{
    Fixture f;
    RefPtr<TestTreeNode> stranger = MakeText("x", "Other_1_@qxvsoft.com");
    RefPtr<TestTreeNode> nameless = MakeText("x", "");
    RefPtr<TestTreeNode> object = MakeText("hello");
    auto anonymous = MakeRef<CLQSerialCluster>();
    auto untyped = MakeRef<TextSerializer>("", nullptr, "");
    struct Case
    {
        const char* name;
        IBDSerialCluster* cluster;
        IQXVObject* object;
        int64_t writeLimit;
        // True where the refusal has to come before the first byte. A stream that fills up midway
        // may keep a partial frame, so its contents are not checked.
        bool writesNothing;
    };
    // The limits are placed by the 44-byte frame of "hello": 10 bytes end inside the 16-byte
    // header, two past the magic, while 40 bytes get past the 35 bytes of header and type and the
    // payload's 4-byte length, and stop one letter into the text.
    const Case cases[] = {
        {"no serializer for the type", f.cluster.Get(), stranger.Get(), -1, true},
        {"no type identifier", anonymous.Get(), nameless.Get(), -1, true},
        {"null object", f.cluster.Get(), nullptr, -1, true},
        {"stream full in the header", f.cluster.Get(), object.Get(), 10, false},
        {"stream full in the payload", f.cluster.Get(), object.Get(), 40, false},
    };
    // A serializer registered under the empty identifier is found for the nameless object,
    // but its frame could not be read back.
    anonymous->Add(untyped.Get());
    // Makes sure that a serializer is really found, so that the refusal below is owed to the empty
    // identifier and not to a failed lookup.
    ASSERT_EQ(anonymous->FindFor(nameless.Get(), ""), untyped.Get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        stream->SetWriteLimit(c.writeLimit);
        EXPECT_FALSE(c.cluster->Write(c.object, stream.Get(), ""));
        EXPECT_EQ(stream->GetRefCount(), 1u);
        if (c.writesNothing) {
            EXPECT_EQ(stream->GetBytes(), "");
        }
    }
    EXPECT_FALSE(f.cluster->Write(object.Get(), nullptr, ""));
}

TEST(CLQSerialClusterTest, RefusesBadFrames)
{
    const std::string type = kTextType;
    // The frame that most cases damage in one place. It is 41 bytes long: 16 of header, 19 of
    // type, and 6 of payload.
    const std::string good = Frame(type, "", Le32(2) + "hi");
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The cuts fall at chosen points. 15 bytes are one short of the header, 20 leave 4 of the 19
    // type characters, and 16 + 19 + 1 leave one of the two characters of "v2". The length
    // FFFFFFFF is -1 when taken as signed and 7FFFFFFF is the largest positive value, so both
    // signs of a wrong length are covered. The last payload announces 9 characters and holds 2.
    const Case cases[] = {
        {"empty", ""},
        {"short header", good.substr(0, 15)},
        {"wrong magic", "QXVOBDSX" + good.substr(8)},
        {"no type identifier", Frame("", "", Le32(2) + "hi")},
        {"type length FF FF FF FF", "QXVOBDSL" + Le32(0xFFFFFFFF) + Le32(0) + type},
        {"type length 7FFFFFFF", "QXVOBDSL" + Le32(0x7FFFFFFF) + Le32(0) + type},
        {"sub-name length FF FF FF FF",
         "QXVOBDSL" + Le32(static_cast<uint32_t>(type.size())) + Le32(0xFFFFFFFF) + type},
        {"truncated identifier", good.substr(0, 20)},
        {"truncated sub-name", Frame(type, "v2", "").substr(0, 16 + type.size() + 1)},
        {"unknown type", Frame("Other_1_@qxvsoft.com", "", Le32(2) + "hi")},
        {"unknown sub-name", Frame(type, "v9", Le32(2) + "hi")},
        {"payload the serializer refuses", Frame(type, "", Le32(9) + "hi")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes);
        EXPECT_EQ(f.cluster->Read(stream.Get()), nullptr);
    }
    Fixture f;
    EXPECT_EQ(f.cluster->Read(nullptr), nullptr);
}

TEST(CLQSerialClusterTest, RefusesOverlongNamesBeforeReadingThem)
{
    // The long name is really present in the stream, so the two 2048-character cases are refused
    // for their length and not because the data runs out.
    const std::string longName(2048, 'n');
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"type length FF FF FF FF", "QXVOBDSL" + Le32(0xFFFFFFFF) + Le32(0) + longName},
        {"type of 2048 characters", Frame(longName, "", Le32(2) + "hi")},
        {"sub-name of 2048 characters", Frame(kTextType, longName, Le32(2) + "hi")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes);
        EXPECT_EQ(f.cluster->Read(stream.Get()), nullptr);
        // Nothing past the header was read, so nothing was allocated for the names.
        EXPECT_EQ(stream->Tell(), 16);
    }
}

TEST(CLQSerialClusterTest, ReadIntoGoesToTheObjectsSerializer)
{
    Fixture f;
    RefPtr<TestTreeNode> object = MakeText("x");
    RefPtr<TestTreeNode> stranger = MakeText("x", "Other_1_@qxvsoft.com");
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    f.cluster->ReadInto(object.Get(), stream.Get(), 1, 2, 3, 4, 5, "");
    // The -1 checks that the values travel as signed numbers, and the differing ones that they
    // keep their order.
    f.cluster->ReadInto(object.Get(), stream.Get(), 6, 7, 8, 9, -1, "v2");
    f.cluster->ReadInto(object.Get(), stream.Get(), 0, 0, 0, 0, 0, "v3");
    f.cluster->ReadInto(stranger.Get(), stream.Get(), 0, 0, 0, 0, 0, "");
    f.cluster->ReadInto(nullptr, stream.Get(), 0, 0, 0, 0, 0, "");
    // Of the five calls only the first two have a matching serializer. The unknown sub-name, the
    // unknown type and the null object must reach nobody, so each list holds exactly one entry.
    ASSERT_EQ(f.plain->readInto.size(), 1u);
    EXPECT_EQ(f.plain->readInto[0].first, object.Get());
    EXPECT_EQ(f.plain->readInto[0].second, f.cluster.Get());
    EXPECT_EQ(f.plain->values[0], (std::vector<intptr_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(f.variant->readInto.size(), 1u);
    EXPECT_EQ(f.variant->values[0], (std::vector<intptr_t>{6, 7, 8, 9, -1}));
}

// An object-tree serializer registered under its own type identifier; a node whose
// identifier begins with "x." makes nothing, every other one a TestTreeNode.
class TreeSerializer final : public CLQSerializeObject
{
public:
    explicit TreeSerializer(std::string typeId) : m_typeId(std::move(typeId)) {}

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t) override
    {
        std::snprintf(buffer, bufferSize, "%s", m_typeId.c_str());
        return buffer;
    }
    IQXVObject* CreateObject(const char* identifier) override
    {
        // rfind from position 0 can only match at the very start, which makes this a prefix test:
        // "X" gets a node, "x.skipped" does not. A null result lets tests see how the bytes of a
        // node without an object are passed over.
        if (std::string(identifier).rfind("x.", 0) == 0)
            return nullptr;
        return TestTreeNode::Make(identifier).Leak();
    }

private:
    ~TreeSerializer() override = default;

    std::string m_typeId;
};

// Nodes down the chain of first object properties.
int PropertyDepth(IQXVObject* object)
{
    int depth = 0;
    // Follows objects[0] alone, so it measures a chain and not a branching tree. The root counts
    // as 1, and null gives 0.
    for (auto* node = static_cast<TestTreeNode*>(object); node != nullptr;
         node = node->objects.empty() ? nullptr : static_cast<TestTreeNode*>(node->objects[0].Get()))
        ++depth;
    return depth;
}

TEST(CLQSerialClusterTest, TreeDepthIsLimitedAcrossSerializers)
{
    // Each node's object property is read by the other of two serializers. Counted per
    // serializer, as it once was, the limit let through a tree of twice its depth.
    Fixture f;
    f.cluster->Add(MakeRef<TreeSerializer>("A").Get());
    f.cluster->Add(MakeRef<TreeSerializer>("B").Get());
    // Ten more than twice the limit, so the chain is long enough to show the difference between a
    // shared count and one per serializer. The number is even, which the choice of types in the
    // loop depends on.
    constexpr int kNodes = 2 * CLQSerializeObject::kMaxDepth + 10;
    // Built from the innermost node outwards. A node is its identifier, its property records, the
    // end of the properties, and "e" closing its children.
    std::string node = Str("N") + kPropertiesEnd + "e";
    // Each round wraps the text so far in a node whose property "p" names the serializer for it.
    // The last round has an odd i, so the outermost property names "B" while the frame names "A";
    // from there the two take turns all the way down.
    for (int i = 1; i < kNodes; ++i)
        node =
            Str("N") + Str("p") + "o" + Str("") + Str(i % 2 == 0 ? "A" : "B") + node + kPropertiesEnd + "e";
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(Frame("A", "", node));
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.cluster->Read(stream.Get()));
    EXPECT_EQ(PropertyDepth(read.Get()), CLQSerializeObject::kMaxDepth);
    EXPECT_EQ(stream->Tell(), stream->GetSize()) << "the nodes below the limit were walked through";
}

TEST(CLQSerialClusterTest, TreeDepthIsLimitedAcrossSerializersWhenWriting)
{
    // The same alternating chain, written: the writer stops at the reader's limit, so what
    // is written is what reads back. Counted per serializer it wrote twice the depth.
    Fixture f;
    f.cluster->Add(MakeRef<TreeSerializer>("TypeA").Get());
    f.cluster->Add(MakeRef<TreeSerializer>("TypeB").Get());
    constexpr int kNodes = 2 * CLQSerializeObject::kMaxDepth + 10;
    RefPtr<TestTreeNode> root = TestTreeNode::Make("TypeA");
    // A plain pointer is enough to walk down, because each node is held by the saved entry of the
    // one above it, and the root by its own pointer.
    TestTreeNode* node = root.Get();
    for (int i = 1; i < kNodes; ++i) {
        RefPtr<TestTreeNode> next = TestTreeNode::Make(i % 2 == 0 ? "TypeA" : "TypeB");
        node->saved.push_back({"p", "", next});
        node = next.Get();
    }
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(f.cluster->Write(root.Get(), stream.Get(), ""));
    // A nested node names its type twice (the typed record and the node itself), and so
    // does the root (the frame and the node).
    const std::string& bytes = stream->GetBytes();
    // Counts how many nodes were written without reading them back. "Type" begins both type
    // identifiers and occurs in none of the other texts written, so each written node adds 2.
    int named = 0;
    for (size_t at = bytes.find("Type"); at != std::string::npos; at = bytes.find("Type", at + 1))
        ++named;
    EXPECT_EQ(named, 2 * CLQSerializeObject::kMaxDepth);
    stream->Seek(0);
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.cluster->Read(stream.Get()));
    EXPECT_EQ(PropertyDepth(read.Get()), CLQSerializeObject::kMaxDepth);
}

// A cluster of tree serializers for the types "X" and "P", the one children are read with
// (type ""), one that writes the child "Y", and, unless left out, the string arrays'.
struct TreeCluster
{
    // Without the array serializer the cluster cannot resolve an array property, but arrayId is
    // still filled in, so the same bytes can be given to both kinds of cluster.
    explicit TreeCluster(bool arrays = true)
    {
        for (const char* type : {"X", "P", "Y", ""})
            cluster->Add(MakeRef<TreeSerializer>(type).Get());
        if (arrays)
            cluster->Add(arraySerializer.Get());
        char id[256] = {};
        // The returned text is copied into the string member here, before the local buffer goes
        // out of scope.
        arrayId = arraySerializer->GetObjectId(id, sizeof id, 0);
    }

    // The root node of the bytes, read with the tree serializer of type "X".
    RefPtr<TestTreeNode> Read(const std::string& bytes) const
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
        // Calls the serializer directly, so the bytes start at the root node and carry no frame.
        // The cluster is still passed along, since properties and children find their serializers
        // through it.
        IQXVObject* root = cluster->Find("X", "")->Read(stream.Get(), cluster.Get());
        return RefPtr<TestTreeNode>::Adopt(static_cast<TestTreeNode*>(root));
    }

    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    RefPtr<CLQSerializeStringArray> arraySerializer = MakeRef<CLQSerializeStringArray>();
    std::string arrayId;
};

RefPtr<CLQStringArray> ArrayOf(const std::vector<std::string>& items)
{
    RefPtr<CLQStringArray> array = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, nullptr);
    for (const std::string& item : items)
        array->Add(item.c_str());
    return array;
}

std::vector<std::string> ItemsIn(IQXVObject* object)
{
    std::vector<std::string> items;
    auto* array = static_cast<IBDStringArray*>(object);
    for (int i = 0; i < array->GetCount(); ++i)
        items.emplace_back(array->GetAt(i));
    return items;
}

// The string array a read node was given under the name, or null.
IQXVObject* ArrayProperty(TestTreeNode* node, const std::string& name, const std::string& arrayId)
{
    // The line a node logs when it is given an object; the array's type identifier is part of it,
    // so a property of the same name but another type does not match.
    const std::string entry = name + "=object " + arrayId + " 0 0";
    // Counts the object lines passed so far, which is the index into node->objects, as that list
    // holds objects only. With the log "a=a!", "list=object ...", "p=object ...", the list is
    // found at index 0 and p at index 1.
    size_t object = 0;
    for (const std::string& line : node->log) {
        if (line == entry)
            return node->objects.at(object).Get();
        if (line.find("=object ") != std::string::npos)
            ++object;
    }
    return nullptr;
}

bool Logged(TestTreeNode* node, const std::string& entry)
{
    return std::find(node->log.begin(), node->log.end(), entry) != node->log.end();
}

// A string array among a node's properties, written through the cluster and read back:
// the properties after it, the nodes of object properties after it and the children keep
// their values, and so does an array in a nested node.
TEST(CLQSerialClusterTest, TreesKeepWhatFollowsAnArrayProperty)
{
    TreeCluster f;
    const std::vector<std::string> items = {"one", "\xE4\xBA\x8C", "three"};
    RefPtr<TestTreeNode> nested = TestTreeNode::Make("P");
    // The array comes before "q", so the nested node also has a property that would be lost if the
    // array's lines were read too far.
    nested->AddObject("words", ArrayOf({"w"}).Get());
    nested->AddText("q", "3");
    RefPtr<TestTreeNode> root = TestTreeNode::Make("X");
    // The array sits in the middle: "a" to "d" show that what precedes it is kept, and "e" to "h"
    // that reading resumes at the right byte.
    const char* names[] = {"a", "b", "c", "d", "list", "e", "f", "g", "h"};
    for (const char* name : names) {
        if (std::string(name) == "list")
            root->AddObject(name, ArrayOf(items).Get());
        else
            root->AddText(name, std::string(name) + "!");
    }
    root->AddObject("p", nested.Get());
    RefPtr<TestTreeNode> child = TestTreeNode::Make("Y");
    // An empty array writes no lines at all, so the end of the property list follows its type
    // identifier directly.
    child->AddObject("empty", ArrayOf({}).Get());
    root->AddChild(child.Get());

    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(f.cluster->Write(root.Get(), stream.Get(), ""));
    stream->Seek(0);
    RefPtr<IQXVObject> readObject = RefPtr<IQXVObject>::Adopt(f.cluster->Read(stream.Get()));
    ASSERT_TRUE(readObject);
    auto* read = static_cast<TestTreeNode*>(readObject.Get());
    for (const char* name : names) {
        const bool text = std::string(name) != "list";
        // Passes for "list", which is no text property and is checked on its own below. The others
        // must have logged lines such as "a=a!".
        EXPECT_TRUE(!text || Logged(read, std::string(name) + "=" + name + "!")) << name;
    }
    IQXVObject* list = ArrayProperty(read, "list", f.arrayId);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ItemsIn(list), items);
    ASSERT_TRUE(Logged(read, "p=object P 0 0"));
    // The nested node was added after the array, so it is the last object the root received.
    auto* readNested = static_cast<TestTreeNode*>(read->objects.back().Get());
    EXPECT_TRUE(Logged(readNested, "q=3"));
    ASSERT_NE(ArrayProperty(readNested, "words", f.arrayId), nullptr);
    EXPECT_EQ(ItemsIn(ArrayProperty(readNested, "words", f.arrayId)), std::vector<std::string>{"w"});
    ASSERT_EQ(read->children.size(), 1u);
    auto* readChild = static_cast<TestTreeNode*>(read->children[0].Get());
    ASSERT_NE(ArrayProperty(readChild, "empty", f.arrayId), nullptr);
    EXPECT_TRUE(ItemsIn(ArrayProperty(readChild, "empty", f.arrayId)).empty());
}

// Property records laid out byte by byte: the array's lines end where the next record
// begins, whatever the bytes of the next name's length, and the child after the records is
// read. The writer lays out a node holding only the array the same way.
TEST(CLQSerialClusterTest, TreeArrayPropertyEndsBeforeTheNextRecord)
{
    TreeCluster f;
    struct Case
    {
        const char* name;
        std::vector<std::string> items;
        std::string next;     // the records between the array and the end of the list
        std::string expected; // what the next record sets; empty for none
    };
    const std::string after = "S" + Str("after");
    // Makes a case whose next record has a name of the given length. Its label is left empty and
    // filled in by the loop that adds it.
    auto named = [&](size_t length) {
        return Case{"", {"one"}, Str(std::string(length, 'n')) + after, std::string(length, 'n') + "=after"};
    };
    // Array lines carry neither a count nor an end mark, so the reader has to tell the next record
    // from more text. The cases vary what comes next: a text, an object, a record of kind "n" that
    // sets nothing and is followed by one that does, or the end of the list.
    std::vector<Case> cases = {
        {"one-letter name", {"one", "two"}, Str("b") + after, "b=after"},
        {"empty name", {"one"}, Str("") + after, "=after"},
        {"could not be written", {"one"}, Str("b") + "n" + Str("c") + after, "c=after"},
        {"an object property",
         {"one"},
         Str("b") + "o" + Str("") + Str("P") + Str("P") + kPropertiesEnd + "e",
         "b=object P 0 0"},
        {"the list's end", {"one", "two"}, "", ""},
        {"empty array", {}, Str("b") + after, "b=after"},
        {"items of other scripts", {"\xE4\xB8\xAD", "\xC3\xA9t\xC3\xA9"}, Str("b") + after, "b=after"},
    };
    // The lengths are chosen for the bytes they put right behind the last item, low byte first. 65
    // is 41 00 00 00 and 321 is 41 01 00 00, both starting like a letter "A"; 10 and 13 start like
    // a line break; 255 starts with FF, and 256 (00 01 00 00) with a zero byte.
    const std::pair<const char*, size_t> lengths[] = {
        {"name length reads as A", 65},
        {"name length reads as a line feed", 10},
        {"name length reads as a carriage return", 13},
        {"name length's low byte FF", 255},
        {"name length's low byte 0", 256},
        {"name length of two bytes", 321},
    };
    for (auto [name, length] : lengths) {
        cases.push_back(named(length));
        cases.back().name = name;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string lines;
        // Each item is preceded by a line break, not followed by one, so "one" and "two" become
        // "\r\none\r\ntwo" and the next record touches the last letter.
        for (const std::string& item : c.items)
            lines += "\r\n" + item;
        // After the records come the end of the properties, a child "Y" with no properties, marked
        // by "o" and closed by "e", and the root's own closing "e". If the array took a byte too
        // many or too few, the child would be lost.
        const std::string bytes = Str("X") + Str("list") + "o" + Str("") + Str(f.arrayId) + lines + c.next +
                                  kPropertiesEnd + "o" + Str("Y") + kPropertiesEnd + "e" + "e";
        RefPtr<TestTreeNode> read = f.Read(bytes);
        ASSERT_TRUE(read);
        IQXVObject* list = ArrayProperty(read.Get(), "list", f.arrayId);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ItemsIn(list), c.items);
        // The log has one line for the array and one for the added child, plus one for the next
        // record if there is one that sets something.
        EXPECT_EQ(read->log.size(), c.expected.empty() ? 2u : 3u);
        if (!c.expected.empty()) {
            EXPECT_TRUE(Logged(read.Get(), c.expected));
        }
        ASSERT_EQ(read->children.size(), 1u);
        EXPECT_EQ(static_cast<TestTreeNode*>(read->children[0].Get())->identifier, "Y");
        // The rest compares against the writer, whose tree holds only the array and the child, so
        // it applies just to the cases with no further record.
        if (!c.next.empty())
            continue;
        RefPtr<TestTreeNode> root = TestTreeNode::Make("X");
        root->AddObject("list", ArrayOf(c.items).Get());
        root->AddChild(TestTreeNode::Make("Y").Get());
        RefPtr<TestMemoryStream> written = TestMemoryStream::Create();
        // Written by the serializer itself and not through the cluster's Write, because the
        // expected bytes have no frame.
        ASSERT_TRUE(f.cluster->Find("X", "")->Write(root.Get(), written.Get(), f.cluster.Get()));
        EXPECT_EQ(written->GetBytes(), bytes);
    }
}

// Lines that no record follows cannot be told from a cut array: the array is not given,
// and the read ends there with what came before, as at any short read. An array the
// cluster has no serializer for, in a node that makes an object or in one that makes none,
// is passed over to the record after it.
TEST(CLQSerialClusterTest, TreeArrayPropertiesThatCannotBeReadArePassedOver)
{
    TreeCluster f;
    TreeCluster withoutArrays(false);
    // The record without its name, which each case puts in front: kind, empty sub-name, type and
    // two lines.
    const std::string array = "o" + Str("") + Str(f.arrayId) + "\r\none\r\ntwo";
    const std::string child = "o" + Str("Y") + kPropertiesEnd + "e";
    struct Case
    {
        const char* name;
        const TreeCluster* cluster;
        std::string bytes;
        std::vector<std::string> log; // of the root
        size_t children;
    };
    // In the first two cases "a" is kept, and the child bytes that do follow in the second are not
    // reached. There the length 40 in front of "b" does not make a record that fits. In the last
    // two the read must go on: "b" sets its value in the root, while in the skipped node it has no
    // object to go to, and the child "Y" is added after either.
    const Case cases[] = {
        {"the stream ends in the lines",
         &f,
         Str("X") + Str("a") + "S" + Str("1") + Str("list") + array,
         {"a=1"},
         0},
        {"no record fits after the lines",
         &f,
         Str("X") + Str("a") + "S" + Str("1") + Str("list") + array + Le32(40) + "b" + kPropertiesEnd +
             child + "e",
         {"a=1"},
         0},
        {"no serializer for arrays",
         &withoutArrays,
         Str("X") + Str("list") + array + Str("b") + "S" + Str("2") + kPropertiesEnd + child + "e",
         {"b=2", "AddChild(null, null, Y, 0)"},
         1},
        {"in a node that makes no object",
         &f,
         Str("X") + kPropertiesEnd + "o" + Str("x.skipped") + Str("list") + array + Str("b") + "S" +
             Str("2") + kPropertiesEnd + child + "e" + child + "e",
         {"AddChild(null, null, Y, 0)"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestTreeNode> read = c.cluster->Read(c.bytes);
        ASSERT_TRUE(read);
        // Compares the whole log, so a "list" line for an array that was not given, or a value
        // from the skipped node, would fail the case.
        EXPECT_EQ(read->log, c.log);
        // The child that makes no object is not counted, which leaves 1 in the last case although
        // two children are in the bytes.
        EXPECT_EQ(read->children.size(), c.children);
    }
}

} // namespace
