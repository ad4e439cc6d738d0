#include "gui/graph/editor/CLQSerializeGraph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/IGPGraphObjectIterator.h"
#include "GP/IGPGraphSublist.h"
#include "GraphEditorDoubles.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/patterns/IPATFactoryImpl.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "common/text/CLQString.h"
#include "common/text/LQSerialString.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphSerializer.h"
#include "gui/graph/editor/GraphFactoryTable.h"
#include "resource/support/HeapWorkCounter.h"
#include "tests/common/support/TestMemoryStream.h"

namespace graph_serial_test {

constexpr const char* kFactoryName = "GraphTestKinds";

// The test kinds: a rectangle and a layer that name the test factory and their kind.
template <typename Base> class NamedGraphKind final : public Base
{
public:
    explicit NamedGraphKind(const char* kind) : m_kind(kind) {}
    const char* GetObjectId(char*, uint32_t, uint32_t selector) override
    {
        return selector == 1 ? kFactoryName : selector == 2 ? m_kind : "";
    }

private:
    ~NamedGraphKind() override = default;
    const char* m_kind;
};

// The field serializer of "TestLinked": it asks for the identifier table and records, once
// the tree is read, how many identifiers it holds and whether its own names its object.
struct GraphLinkRecord
{
    int tables = 0;
    int count = -1;
    bool findsItself = false;
};

class GraphLinkingSerializer final : public CGraphSerializer
{
public:
    GraphLinkingSerializer(IGPGraphObjectImpl* object, GraphLinkRecord* record)
        : CGraphSerializer(object), m_record(record)
    {
    }
    bool NeedsSecondPass() override { return true; }
    void SecondPass(IBDPropBag* identifiers) override
    {
        ++m_record->tables;
        m_record->count = identifiers->GetCount();
        m_record->findsItself =
            identifiers->GetObject(Object()->GetId()) == static_cast<IGPGraphObject*>(Object());
    }

private:
    GraphLinkRecord* m_record; // not owned
};

class GraphTestFactory final : public IPATFactoryImpl
{
public:
    bool answerNull = false;
    GraphLinkRecord links;
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override
    {
        if (answerNull || name == nullptr)
            return nullptr;
        if (kind != nullptr && StrEqualNoCase(kind, "S")) {
            auto* rect = dynamic_cast<CGraphObjRect*>(reinterpret_cast<IGPGraphObject*>(argument));
            if (rect != nullptr && std::strcmp(name, "TestLinked") == 0)
                return new GraphLinkingSerializer(rect, &links);
            return rect != nullptr ? new CGraphSerializeRect(rect) : nullptr;
        }
        if (std::strcmp(name, "TestLinked") == 0)
            return static_cast<IGPGraphObject*>(new NamedGraphKind<CGraphObjRect>("TestLinked"));
        if (std::strcmp(name, "TestRect") == 0)
            return static_cast<IGPGraphObject*>(new NamedGraphKind<CGraphObjRect>("TestRect"));
        if (std::strcmp(name, "TestLayer") == 0)
            return static_cast<IGPGraphObject*>(new NamedGraphKind<CGraphLayerRect>("TestLayer"));
        return nullptr;
    }

private:
    ~GraphTestFactory() override = default;
};

// Writes a bag of texts as a count and name/value pairs; reads them into a new bag.
class GraphTestBagSerializer final : public IBDSerializerImpl
{
public:
    const char* GetObjectId(char*, uint32_t, uint32_t) override { return "TestBag"; }
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster*) override
    {
        uint8_t count = 0;
        if (stream->Read(&count, 1, 1) != 1)
            return nullptr;
        auto* bag = new CLQBDPropBag(CaseFold::Off);
        for (int i = 0; i < count; ++i) {
            SerialStringBuffer name;
            SerialStringBuffer value;
            if (!name.Read(stream) || !value.Read(stream))
                break;
            bag->SetString(name.Get(), value.Get(), BDSetMode::Replace);
        }
        return bag;
    }
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    }
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*) override
    {
        auto* bag = dynamic_cast<CLQBDPropBag*>(object);
        if (bag == nullptr)
            return false;
        std::vector<std::string> names;
        IQXVObjectIterator* walk = bag->CreateIterator();
        for (walk->First(0); !walk->IsEnd(0); walk->Next())
            names.emplace_back(static_cast<const char*>(walk->GetCurrent()));
        walk->Destroy();
        const auto count = static_cast<uint8_t>(names.size());
        (void)stream->Write(&count, 1, 1);
        for (const std::string& name : names) {
            (void)WriteSerialString(name.c_str(), stream);
            (void)WriteSerialString(bag->GetString(name.c_str()), stream);
        }
        return true;
    }
};

std::string LittleEndian32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string SerialText(const std::string& text)
{
    return LittleEndian32(static_cast<uint32_t>(text.size())) + text;
}

std::string OwnTextOf(IGPGraphObject* object)
{
    CLQString text;
    return object->GetText(&text);
}

class GraphSerializationFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        factory = RefPtr<GraphTestFactory>::Adopt(new GraphTestFactory);
        RegisterGraphFactory(kFactoryName, factory.Get());
    }
    void TearDown() override { RegisterGraphFactory(kFactoryName, nullptr); }

    // The bytes of the object's tree; the write must succeed.
    std::string Write(IGPGraphObject* object)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create({}, "w+b");
        EXPECT_TRUE(serializer->Write(object, stream.Get(), &cluster));
        return stream->GetBytes();
    }
    RefPtr<IGPGraphObject> Read(const std::string& bytes)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes, "rb");
        IQXVObject* read = serializer->Read(stream.Get(), &cluster);
        return RefPtr<IGPGraphObject>::Adopt(dynamic_cast<IGPGraphObject*>(read));
    }
    static RefPtr<CGraphDefaultRoot> MakeRoot()
    {
        auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
        root->SetBounds(CGPRect{1, 2, 300, 400});
        return root;
    }
    static RefPtr<IGPGraphObject> MakeKind(const char* kind, const CGPRect& bounds)
    {
        IGPGraphObject* object = kind == std::string("TestRect")
                                     ? static_cast<IGPGraphObject*>(new NamedGraphKind<CGraphObjRect>(kind))
                                     : new NamedGraphKind<CGraphLayerRect>(kind);
        dynamic_cast<CGraphObjRect*>(object)->SetBounds(bounds);
        return RefPtr<IGPGraphObject>::Adopt(object);
    }
    // Three levels: a root with layers holding layers holding rectangles, 50 objects in all,
    // each with a text and every fifth with a bag.
    RefPtr<CGraphDefaultRoot> MakeThreeLevels()
    {
        RefPtr<CGraphDefaultRoot> root = MakeRoot();
        int made = 0;
        auto fill = [&made](IGPGraphObject* object) {
            object->SetText(("text " + std::to_string(made)).c_str());
            if (made % 5 == 0)
                object->GetPropertyBag()->SetString("n", std::to_string(made).c_str(), BDSetMode::Replace);
            ++made;
        };
        while (made < 50) {
            RefPtr<IGPGraphObject> layer = MakeKind("TestLayer", CGPRect{made, made, made + 90, made + 90});
            fill(layer.Get());
            PutGraphChild(root.Get(), layer.Get());
            for (int j = 0; j < 2 && made < 50; ++j) {
                RefPtr<IGPGraphObject> inner = MakeKind("TestLayer", CGPRect{j, made, j + 50, made + 50});
                fill(inner.Get());
                PutGraphChild(layer.Get(), inner.Get());
                for (int k = 0; k < 3 && made < 50; ++k) {
                    RefPtr<IGPGraphObject> leaf = MakeKind("TestRect", CGPRect{k, -k, k + 10, made});
                    fill(leaf.Get());
                    PutGraphChild(inner.Get(), leaf.Get());
                }
            }
        }
        return root;
    }

    RefPtr<GraphTestFactory> factory;
    RefPtr<CLQSerializeGraph> serializer = RefPtr<CLQSerializeGraph>::Adopt(new CLQSerializeGraph);
    RefPtr<GraphTestBagSerializer> bags = RefPtr<GraphTestBagSerializer>::Adopt(new GraphTestBagSerializer);
    CLQSerialClusterSingle cluster{bags.Get()};
};

TEST_F(GraphSerializationFixture, EmptyRootWritesItsFieldsByteForByte)
{
    RefPtr<CGraphDefaultRoot> root = MakeRoot();
    const std::string bytes = Write(root.Get());

    std::string expected = SerialText("") + SerialText("Root");
    expected += std::string{7, 0, 0, 0}; // handle size, layer, state bits
    expected += std::string(root->GetId(), 22) + std::string(1, '\0');
    expected += static_cast<char>(root->GetOptions());
    expected += SerialText("") + "n";
    expected += LittleEndian32(1) + LittleEndian32(2) + LittleEndian32(300) + LittleEndian32(400);
    expected += LittleEndian32(0);
    EXPECT_EQ(bytes, expected);
}

// A graph that holds every field the file stores: default and named kinds, layers inside
// layers, texts (one not ASCII), bags, options, layer numbers, state bits, handle sizes,
// negative bounds and a deleted child that is not written. Identifiers are fixed so that
// the bytes are too.
RefPtr<CGraphDefaultRoot> MakeGoldenGraph()
{
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    root->SetBounds(CGPRect{1, 2, 300, 400});
    root->SetText("root");
    root->GetPropertyBag()->SetString("colour", "red", BDSetMode::Replace);
    std::vector<IGPGraphObjectImpl*> all{root.Get()};
    auto defaultKind = [&all](IGPGraphObject* layer, const CGPRect& bounds) {
        auto object = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
        object->SetBounds(bounds);
        PutGraphChild(layer, object.Get());
        all.push_back(object.Get());
        return object.Get();
    };
    CGraphDefaultRoot* layer = defaultKind(root.Get(), CGPRect{-5, -6, 70, 80});
    layer->SetLayerNumber(3);
    layer->SetHidden(true);
    CGraphDefaultRoot* leaf = defaultKind(layer, CGPRect{10, 11, 12, 13});
    leaf->SetText("leaf one");
    leaf->SetSelectable(false);
    defaultKind(layer, CGPRect{0, 0, 1, 1})->SetDeleted(true);
    auto named = RefPtr<NamedGraphKind<CGraphObjRect>>::Adopt(new NamedGraphKind<CGraphObjRect>("TestRect"));
    named->SetBounds(CGPRect{-2147483647 - 1, 5, 2147483647, 6});
    named->SetText("named");
    PutGraphChild(layer, named.Get());
    all.push_back(named.Get());
    auto group =
        RefPtr<NamedGraphKind<CGraphLayerRect>>::Adopt(new NamedGraphKind<CGraphLayerRect>("TestLayer"));
    group->SetBounds(CGPRect{20, 30, 40, 50});
    group->SetText("gr\xC3\xB6\xC3\x9F"
                   "e");
    group->GetPropertyBag()->SetString("n", "7", BDSetMode::Replace);
    group->GetPropertyBag()->SetString("w", "", BDSetMode::Replace);
    PutGraphChild(root.Get(), group.Get());
    all.push_back(group.Get());
    CGraphDefaultRoot* inner = defaultKind(group.Get(), CGPRect{21, 31, 22, 32});
    inner->SetHandleSize(9);
    inner->SetPlaced(true);
    inner->SetSweepBits(5);
    inner->SetCenterHandle(false);
    defaultKind(root.Get(), CGPRect{});
    for (size_t i = 0; i < all.size(); ++i) {
        uint8_t fields[IGPGraphObjectImpl::kStoredFieldsSize];
        all[i]->GetStoredFields(fields);
        const std::string id = "GoldenGraphObjectId-" + std::to_string(10 + i);
        std::memcpy(fields + 4, id.data(), kGraphObjectIdLength);
        all[i]->SetStoredFields(fields);
    }
    return root;
}

std::string HexOf(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

// Everything the file stores of the two trees, compared object by object.
void ExpectSameGraph(IGPGraphObject* expected, IGPGraphObject* actual, const std::string& path)
{
    SCOPED_TRACE(path);
    ASSERT_NE(actual, nullptr);
    EXPECT_TRUE(typeid(*actual) == typeid(*expected));
    EXPECT_STREQ(actual->GetId(), expected->GetId());
    EXPECT_EQ(OwnTextOf(actual), OwnTextOf(expected));
    auto* want = dynamic_cast<CGraphObjRect*>(expected);
    auto* got = dynamic_cast<CGraphObjRect*>(actual);
    ASSERT_NE(want, nullptr);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->GetStoredBounds(), want->GetStoredBounds());
    EXPECT_EQ(got->GetOptions(), want->GetOptions());
    EXPECT_EQ(got->GetStateBits(), want->GetStateBits());
    EXPECT_EQ(got->GetHandleSize(), want->GetHandleSize());
    EXPECT_EQ(got->GetLayerNumber(), want->GetLayerNumber());
    ASSERT_EQ(got->PeekPropertyBag() != nullptr, want->PeekPropertyBag() != nullptr);
    if (want->PeekPropertyBag() != nullptr) {
        EXPECT_EQ(got->PeekPropertyBag()->GetCount(), want->PeekPropertyBag()->GetCount());
        for (const char* name : {"colour", "n", "w"}) {
            const char* value = want->PeekPropertyBag()->GetString(name);
            EXPECT_STREQ(got->PeekPropertyBag()->GetString(name), value) << name;
        }
    }
    IGPGraphSublist* wantChildren = expected->GetChildren();
    IGPGraphSublist* gotChildren = actual->GetChildren();
    ASSERT_EQ(gotChildren != nullptr, wantChildren != nullptr);
    if (wantChildren == nullptr)
        return;
    std::vector<IGPGraphObject*> wantList = WalkGraphObjects(wantChildren->CreateIterator(true));
    std::vector<IGPGraphObject*> gotList = WalkGraphObjects(gotChildren->CreateIterator(true));
    ASSERT_EQ(gotList.size(), wantList.size());
    for (size_t i = 0; i < wantList.size(); ++i) {
        EXPECT_EQ(gotList[i]->GetParent(), actual);
        ExpectSameGraph(wantList[i], gotList[i], path + "/" + std::to_string(i));
    }
}

// The bytes of MakeGoldenGraph as the file format has always written them.
constexpr const char kGoldenGraphHex[] =
    "0000000004000000526f6f7407000000476f6c64656e47726170684f626a65637449642d3130000604000000726f6f74"
    "6f000000001900000049424450726f704261675f315f40717876736f66742e636f6d0106000000636f6c6f7572030000"
    "0072656401000000020000002c01000090010000030000000000000004000000526f6f7407030000476f6c64656e4772"
    "6170684f626a65637449642d31310007000000006efbfffffffaffffff46000000500000000200000000000000040000"
    "00526f6f7407000000476f6c64656e47726170684f626a65637449642d31320004080000006c656166206f6e656e0a00"
    "00000b0000000c0000000d000000000000000e0000004772617068546573744b696e6473080000005465737452656374"
    "07000000476f6c64656e47726170684f626a65637449642d31340006050000006e616d65646e0000008005000000ffff"
    "ff7f06000000000000000e0000004772617068546573744b696e647309000000546573744c6179657207000000476f6c"
    "64656e47726170684f626a65637449642d31350006070000006772c3b6c39f656f000000001900000049424450726f70"
    "4261675f315f40717876736f66742e636f6d02010000006e0100000037010000007700000000140000001e0000002800"
    "000032000000010000000000000004000000526f6f7409005200476f6c64656e47726170684f626a65637449642d3136"
    "0002000000006e150000001f0000001600000020000000000000000000000004000000526f6f7407000000476f6c6465"
    "6e47726170684f626a65637449642d31370006000000006e0000000000000000000000000000000000000000";

TEST_F(GraphSerializationFixture, KnownGraphWritesItsFileByteForByteAndReadsBackEqual)
{
    RefPtr<CGraphDefaultRoot> root = MakeGoldenGraph();
    const std::string bytes = Write(root.Get());
    EXPECT_EQ(HexOf(bytes), kGoldenGraphHex);
    RefPtr<IGPGraphObject> read = Read(bytes);
    ASSERT_TRUE(read);
    ExpectSameGraph(root.Get(), read.Get(), "root");
    EXPECT_EQ(Write(read.Get()), bytes);
}

TEST_F(GraphSerializationFixture, RootReadsBackWithItsFields)
{
    RefPtr<CGraphDefaultRoot> root = MakeRoot();
    root->SetHidden(true);
    RefPtr<IGPGraphObject> read = Read(Write(root.Get()));
    auto* copy = dynamic_cast<CGraphDefaultRoot*>(read.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetId(), root->GetId());
    EXPECT_EQ(copy->GetOptions(), root->GetOptions());
    EXPECT_EQ(copy->GetStoredBounds(), root->GetStoredBounds());
    EXPECT_NE(copy->GetOwnText(), nullptr); // every loaded object has a text of its own
    EXPECT_EQ(OwnTextOf(copy), "");
    EXPECT_EQ(copy->PeekPropertyBag(), nullptr);
}

TEST_F(GraphSerializationFixture, PropertyBagTravelsAsATypedObject)
{
    RefPtr<CGraphDefaultRoot> root = MakeRoot();
    root->GetPropertyBag()->SetString("colour", "red", BDSetMode::Replace);
    root->GetPropertyBag()->SetString("width", "3", BDSetMode::Replace);
    const std::string bytes = Write(root.Get());
    // After the fixed fields and the empty text comes the marker, the sub-name and the type.
    char typeId[IBDSerializerImpl::kObjectIdSize] = {};
    const std::string typed =
        "o" + SerialText("") + SerialText(root->GetPropertyBag()->GetObjectId(typeId, sizeof typeId, 0));
    EXPECT_EQ(bytes.substr(4 + 8 + 28 + 4, typed.size()), typed);

    RefPtr<IGPGraphObject> read = Read(bytes);
    ASSERT_TRUE(read);
    auto* copy = dynamic_cast<CGraphDefaultRoot*>(read.Get());
    ASSERT_NE(copy->PeekPropertyBag(), nullptr);
    EXPECT_STREQ(copy->PeekPropertyBag()->GetString("colour"), "red");
    EXPECT_STREQ(copy->PeekPropertyBag()->GetString("width"), "3");
    EXPECT_EQ(Write(copy), bytes);
}

TEST_F(GraphSerializationFixture, DeletedChildIsNeitherWrittenNorCounted)
{
    RefPtr<CGraphDefaultRoot> root = MakeRoot();
    RefPtr<IGPGraphObject> kept = MakeKind("TestRect", CGPRect{0, 0, 5, 5});
    RefPtr<IGPGraphObject> gone = MakeKind("TestRect", CGPRect{9, 9, 19, 19});
    PutGraphChild(root.Get(), gone.Get());
    PutGraphChild(root.Get(), kept.Get());
    gone->SetDeleted(true);
    RefPtr<IGPGraphObject> read = Read(Write(root.Get()));
    ASSERT_TRUE(read);
    std::vector<IGPGraphObject*> children = WalkGraphObjects(read->GetChildren()->CreateIterator(true));
    ASSERT_EQ(children.size(), 1U);
    EXPECT_STREQ(children[0]->GetId(), kept->GetId());
    EXPECT_EQ(children[0]->GetParent(), read.Get());
}

TEST_F(GraphSerializationFixture, RecordsNoFactoryMakesAreSkippedWithTheirChildren)
{
    // A child of an unknown kind holding a child of its own, then a known one.
    RefPtr<CGraphDefaultRoot> root = MakeRoot();
    std::string bytes = Write(root.Get());
    bytes.resize(bytes.size() - 4);
    bytes += LittleEndian32(2);
    bytes += SerialText("") + SerialText("") + LittleEndian32(1);
    RefPtr<IGPGraphObject> nested = MakeKind("TestRect", CGPRect{3, 3, 4, 4});
    bytes += Write(nested.Get());
    RefPtr<IGPGraphObject> after = MakeKind("TestRect", CGPRect{7, 8, 9, 10});
    after->SetText("after");
    bytes += Write(after.Get());

    RefPtr<IGPGraphObject> read = Read(bytes);
    ASSERT_TRUE(read);
    std::vector<IGPGraphObject*> children = WalkGraphObjects(read->GetChildren()->CreateIterator(true));
    ASSERT_EQ(children.size(), 1U);
    EXPECT_STREQ(children[0]->GetId(), after->GetId());
    EXPECT_EQ(OwnTextOf(children[0]), "after");
    CGPRect bounds;
    children[0]->GetBounds(&bounds);
    EXPECT_EQ(bounds, (CGPRect{7, 8, 9, 10}));
}

TEST_F(GraphSerializationFixture, ThreeLevelGraphWritesTheSameBytesAfterReading)
{
    RefPtr<CGraphDefaultRoot> root = MakeThreeLevels();
    const std::string bytes = Write(root.Get());
    RefPtr<IGPGraphObject> read = Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(Write(read.Get()), bytes);
}

// A loaded object's texter is made when the text is first asked for, the default
// factory's objects are read and written without a field serializer made per object, and
// the identifier table is made only for a serializer that asks for it: the allocations of
// a read or a write grow by the same few per object at both sizes.
TEST_F(GraphSerializationFixture, ReadingAndWritingAllocateFewBlocksPerObject)
{
    struct Work
    {
        uint64_t write;
        uint64_t read;
    };
    auto work = [this](int count) {
        RefPtr<CGraphDefaultRoot> root = MakeRoot();
        for (int i = 0; i < count; ++i) {
            auto* child = new CGraphDefaultRoot; // a kind the default factory reads back
            child->SetBounds(CGPRect{i, i, i + 5, i + 5});
            PutGraphChild(root.Get(), static_cast<IGPGraphObject*>(child));
            static_cast<IGPGraphObject*>(child)->Release();
        }
        const HeapWorkCounter writeCounter;
        const std::string bytes = Write(root.Get());
        const uint64_t written = writeCounter.Get().m_blocks;
        const HeapWorkCounter readCounter;
        RefPtr<IGPGraphObject> read = Read(bytes);
        const uint64_t readBlocks = readCounter.Get().m_blocks;
        EXPECT_TRUE(read);
        return Work{written, readBlocks};
    };
    const Work small = work(100);
    const Work large = work(400);
    // Per object: the object (its list entry lives in it, the names of its record are read
    // into buffers kept for the read) and its share of the growing list of objects read,
    // where a texter would add four, a field serializer one and an identifier table's
    // entry nearly one; its share of the stream to write it, its children being walked
    // without an iterator and its fields gathered without a heap block.
    EXPECT_LE(2 * (large.read - small.read), 300u * 3u);
    EXPECT_LE(2 * (large.write - small.write), 300u);
}

// A serializer that asks for the identifier table gets every object read, its own among
// them, once the whole tree is read; a tree without one reads without a table.
TEST_F(GraphSerializationFixture, SecondPassFindsEveryObjectRead)
{
    RefPtr<CGraphDefaultRoot> root = MakeThreeLevels();
    ASSERT_TRUE(Read(Write(root.Get())));
    EXPECT_EQ(factory->links.tables, 0);
    PutGraphChild(root.Get(), MakeKind("TestLinked", CGPRect{1, 1, 2, 2}).Get());
    ASSERT_TRUE(Read(Write(root.Get())));
    EXPECT_EQ(factory->links.tables, 1);
    EXPECT_EQ(factory->links.count, 52); // the root, 50 objects under it and the linked one
    EXPECT_TRUE(factory->links.findsItself);
}

// The text read stays the object's own and reads back the same, once asked for.
TEST_F(GraphSerializationFixture, LoadedTextsAreMadeWhenAskedFor)
{
    RefPtr<CGraphDefaultRoot> root = MakeRoot();
    root->SetText("first line");
    RefPtr<IGPGraphObject> read = Read(Write(root.Get()));
    auto* copy = dynamic_cast<CGraphDefaultRoot*>(read.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(OwnTextOf(copy), "first line");
    copy->SetText(" and more"); // appended to the texter made from the loaded text
    EXPECT_EQ(OwnTextOf(copy), "first line and more");
    EXPECT_NE(copy->GetOwnText(), nullptr);

    RefPtr<IGPGraphObject> again = Read(Write(root.Get()));
    again->SetText("!"); // due text and a later one, before anything asked
    EXPECT_EQ(OwnTextOf(again.Get()), "first line!");
    RefPtr<IGPGraphObject> shared = Read(Write(root.Get()));
    auto* sharer = dynamic_cast<CGraphDefaultRoot*>(shared.Get());
    sharer->SetSharedText(copy->GetOwnText()); // the due text is dropped unmade
    EXPECT_EQ(sharer->GetOwnText(), nullptr);
    EXPECT_EQ(OwnTextOf(sharer), "first line and more");
}

// A graph inside a longer stream: reading it leaves the stream where the graph ends, so
// the bytes after it are still there for their reader, whichever kind its last record is.
TEST_F(GraphSerializationFixture, ReadingStopsWhereTheGraphEnds)
{
    RefPtr<CGraphDefaultRoot> ownKinds = MakeRoot();
    for (int i = 0; i < 3; ++i) {
        auto layer = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
        PutGraphChild(ownKinds.Get(), layer.Get());
        for (int j = 0; j < i; ++j)
            PutGraphChild(layer.Get(), RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot).Get());
    }
    struct Case
    {
        const char* name;
        RefPtr<CGraphDefaultRoot> root;
    };
    const Case cases[] = {
        {"own kinds", ownKinds}, {"three levels", MakeThreeLevels()}, {"empty root", MakeRoot()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string graph = Write(c.root.Get());
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(graph + "tail", "rb");
        auto read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), &cluster));
        ASSERT_TRUE(read);
        EXPECT_EQ(stream->Tell(), static_cast<int64_t>(graph.size()));
        EXPECT_EQ(Write(dynamic_cast<IGPGraphObject*>(read.Get())), graph);
    }
}

// Texts and names of every length: short ones travel in the records' small reads and
// writes, long ones past the write batch and the reader's own buffers. A factory name no
// factory is registered under selects the default factory, so the root still reads.
TEST_F(GraphSerializationFixture, LongTextsAndFactoryNamesReadBack)
{
    struct Case
    {
        const char* name;
        size_t length;
    };
    constexpr Case kCases[] = {
        {"short", 3}, {"past the name buffer", 300}, {"past the batch", 5000}, {"past a direct read", 70000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CGraphDefaultRoot> root = MakeRoot();
        const std::string text(c.length, 't');
        root->SetText(text.c_str());
        const std::string bytes = Write(root.Get());
        EXPECT_EQ(bytes.substr(4 + 8 + 28, 4), LittleEndian32(static_cast<uint32_t>(c.length)));
        RefPtr<IGPGraphObject> read = Read(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(OwnTextOf(read.Get()), text);
        EXPECT_EQ(Write(read.Get()), bytes);

        const std::string renamed = SerialText(std::string(c.length, 'f')) + bytes.substr(4);
        RefPtr<IGPGraphObject> again = Read(renamed);
        ASSERT_TRUE(again);
        EXPECT_STREQ(again->GetId(), root->GetId());
        EXPECT_EQ(OwnTextOf(again.Get()), text);
    }
}

TEST_F(GraphSerializationFixture, CutStreamsAnswerNullAndLeakNothing)
{
    RefPtr<CGraphDefaultRoot> root = MakeThreeLevels();
    const std::string bytes = Write(root.Get());
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(Read(bytes.substr(0, length))) << "cut at " << length;
}

TEST_F(GraphSerializationFixture, GraphsNestedTooDeepAnswerNull)
{
    struct Case
    {
        int levels;
        bool read;
    };
    for (const Case& c : {Case{256, true}, Case{300, false}}) {
        RefPtr<IGPGraphObject> top = MakeKind("TestLayer", CGPRect{});
        IGPGraphObject* parent = top.Get();
        for (int i = 1; i < c.levels; ++i) {
            RefPtr<IGPGraphObject> child = MakeKind("TestLayer", CGPRect{});
            PutGraphChild(parent, child.Get());
            parent = child.Get();
        }
        EXPECT_EQ(static_cast<bool>(Read(Write(top.Get()))), c.read) << c.levels;
    }
}

TEST_F(GraphSerializationFixture, IdentifierEndsAfterTwentyTwoCharacters)
{
    RefPtr<CGraphDefaultRoot> root = MakeRoot();
    std::string bytes = Write(root.Get());
    bytes[4 + 8 + 4 + 22] = 'x'; // the terminator
    RefPtr<IGPGraphObject> read = Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(std::strlen(read->GetId()), 22U);
    EXPECT_STREQ(read->GetId(), root->GetId());
}

TEST_F(GraphSerializationFixture, BadArgumentsAndFactoriesFailQuietly)
{
    RefPtr<CGraphDefaultRoot> root = MakeRoot();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create({}, "w+b");
    EXPECT_FALSE(serializer->Write(nullptr, stream.Get(), &cluster));
    EXPECT_FALSE(serializer->Write(root.Get(), nullptr, &cluster));
    EXPECT_FALSE(serializer->Write(bags.Get(), stream.Get(), &cluster)); // not a graph object
    EXPECT_EQ(serializer->Read(nullptr, &cluster), nullptr);
    stream->SetWriteLimit(10);
    EXPECT_FALSE(serializer->Write(root.Get(), stream.Get(), &cluster));

    // A factory that makes nothing, on both sides: its records carry no fields and are
    // dropped, the root still reads.
    RefPtr<IGPGraphObject> child = MakeKind("TestRect", CGPRect{0, 0, 1, 1});
    PutGraphChild(root.Get(), child.Get());
    factory->answerNull = true;
    const std::string bytes = Write(root.Get());
    RefPtr<IGPGraphObject> read = Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetChildren()->GetCount(), 0);

    // Without a cluster the bag is written as absent.
    root->GetPropertyBag()->SetString("a", "b", BDSetMode::Replace);
    RefPtr<TestMemoryStream> bare = TestMemoryStream::Create({}, "w+b");
    EXPECT_TRUE(serializer->Write(root.Get(), bare.Get(), nullptr));
    EXPECT_EQ(bare->GetBytes()[4 + 8 + 28 + 4], 'n');
}

TEST(GraphFactoryTable, FindsRegisteredFactoriesElseTheDefault)
{
    IPATFactory* fallback = FindGraphFactory("none here");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(FindGraphFactory(nullptr), fallback);
    EXPECT_FALSE(fallback->IsNameEmpty());

    auto own = RefPtr<GraphTestFactory>::Adopt(new GraphTestFactory);
    RegisterGraphFactory("mine", own.Get());
    EXPECT_EQ(FindGraphFactory("mine"), own.Get());
    RegisterGraphFactory("mine", nullptr);
    EXPECT_EQ(FindGraphFactory("mine"), fallback);

    struct Case
    {
        const char* name;
        const char* kind;
        bool makes;
    };
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    const auto argument = reinterpret_cast<uintptr_t>(static_cast<IGPGraphObject*>(root.Get()));
    for (const Case& c : {Case{"Root", "", true}, Case{"rOOT", "x", true}, Case{"Root", "s", true},
                          Case{"", "", false}, Case{"Layer", "S", false}, Case{nullptr, "S", false}}) {
        auto made = RefPtr<IQXVObject>::Adopt(fallback->Create(c.name, argument, c.kind));
        EXPECT_EQ(static_cast<bool>(made), c.makes) << (c.name != nullptr ? c.name : "null") << " " << c.kind;
    }
    auto none = RefPtr<IQXVObject>::Adopt(fallback->Create("Root", 0, "S"));
    EXPECT_FALSE(none);
}

} // namespace graph_serial_test
