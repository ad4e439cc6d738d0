/*
 * Checks the object tree format end to end: which bytes a save produces, what a load rebuilds from
 * them, and what both do when a stream is damaged or short, memory runs out or nesting goes too
 * deep. Write and Read each pair a fresh TreeSerializer with a memory stream and, unless given
 * another cluster, a CLQSerialClusterSingle over that serializer. Nodes record what is done to
 * them, and Describe turns a loaded tree into one line of text for comparison. On the stream a
 * node is its identifier, its properties, FF FF FF FF, its children and a closing 'e'.
 */
#include "common/runtime/CLQSerializeObject.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "common/support/NothrowNewFailure.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "common/support/TestSerialCluster.h"
#include "common/support/TestTreeNode.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Makes TestTreeNodes. Identifiers beginning with "x." make nothing; children whose
// identifier begins with "unwritable" are written as "could not be written".
class TreeSerializer final : public CLQSerializeObject
{
public:
    static RefPtr<TreeSerializer> Make() { return MakeRef<TreeSerializer>(); }

    IQXVObject* CreateObject(const char* identifier) override
    {
        made.emplace_back(identifier);
        if (std::strncmp(identifier, "x.", 2) == 0)
            return nullptr;
        // Leak gives up the local reference without releasing it, so the caller receives the node
        // together with one count to look after.
        return TestTreeNode::Make(identifier).Leak();
    }
    IQXVObject* MapChild(IQXVObject* child) override
    {
        // The comparison uses the pointer GetObjectId returns, not id itself. Its length of 10
        // covers just "unwritable", so "unwritable2" is refused as well. The null result puts an
        // 'n' on the stream where 'o' and a body would have gone.
        char id[256] = {};
        return std::strncmp(child->GetObjectId(id, sizeof id, 0), "unwritable", 10) == 0 ? nullptr : child;
    }

    std::vector<std::string> made;

private:
    // Private, so a serializer cannot be a local variable or be deleted directly; it goes away
    // with its last reference.
    ~TreeSerializer() override = default;
};

// A read tree as text: identifier(what was set and called; ...)[children]{object properties}.
std::string Describe(IQXVObject* object)
{
    if (object == nullptr)
        return "null";
    // The downcast is valid because the nodes of these trees all come from TestTreeNode::Make.
    auto* node = static_cast<TestTreeNode*>(object);
    std::string text = node->identifier + "(";
    for (size_t i = 0; i < node->log.size(); ++i)
        text += (i > 0 ? "; " : "") + node->log[i];
    text += ")";
    // The first child opens the bracket and the last one closes it, so a single child does both
    // and a childless node prints no brackets. X with Y and W ends in [Y(), W()].
    for (size_t i = 0; i < node->children.size(); ++i)
        text += (i == 0 ? "[" : ", ") + Describe(node->children[i].Get()) +
                (i + 1 == node->children.size() ? "]" : "");
    for (const RefPtr<IQXVObject>& value : node->objects)
        text += "{" + Describe(value.Get()) + "}";
    return text;
}

// The outcome of one save. The bytes are taken from the stream whether or not result is true.
struct Written
{
    std::string bytes;
    bool result;
};

// A null cluster selects the single cluster local to this call. That cluster is built from the
// serializer's raw pointer and declared after it, so it is destroyed first. The default writeLimit
// of -1 lets the whole tree through.
Written Write(IQXVObject* root, IBDSerialCluster* cluster = nullptr, int64_t writeLimit = -1)
{
    RefPtr<TreeSerializer> serializer = TreeSerializer::Make();
    CLQSerialClusterSingle single(serializer.Get());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    stream->SetWriteLimit(writeLimit);
    const bool result = serializer->Write(root, stream.Get(), cluster != nullptr ? cluster : &single);
    return {stream->GetBytes(), result};
}

std::string Read(const std::string& bytes, IBDSerialCluster* cluster = nullptr)
{
    RefPtr<TreeSerializer> serializer = TreeSerializer::Make();
    CLQSerialClusterSingle single(serializer.Get());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    // Adopt takes over the reference Read returns without adding one, so the tree is released when
    // this function ends and only its text leaves.
    RefPtr<IQXVObject> root =
        RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), cluster != nullptr ? cluster : &single));
    return Describe(root.Get());
}

// Root X with a = 1 and b = 2, the object property p (node P with q = 3), and the children
// Y (with its child Z), an unwritable one and W.
RefPtr<TestTreeNode> ExampleTree()
{
    RefPtr<TestTreeNode> root = TestTreeNode::Make("X");
    root->AddText("a", "1");
    root->AddText("b", "2");
    RefPtr<TestTreeNode> property = TestTreeNode::Make("P");
    property->AddText("q", "3");
    root->AddObject("p", property.Get());
    RefPtr<TestTreeNode> y = TestTreeNode::Make("Y");
    y->AddChild(TestTreeNode::Make("Z").Get());
    root->AddChild(y.Get());
    // Stands between Y and W, so the 'n' written for it has to leave the following sibling
    // readable.
    root->AddChild(TestTreeNode::Make("unwritable").Get());
    root->AddChild(TestTreeNode::Make("W").Get());
    return root;
}

// Properties come out in bucket order (p, b, a) and not in the order ExampleTree added them, while
// the children keep theirs. The unwritable child leaves no trace, not even an AddChild call.
const char kExampleRead[] =
    "X(p=object P 0 0; b=2; a=1; AddChild(null, null, Y, 0); AddChild(null, null, W, 0))"
    "[Y(AddChild(null, null, Z, 0))[Z()], W()]{P(q=3)}";

TEST(CLQSerializeObjectTest, WritesTheExactBytes)
{
    RefPtr<TestTreeNode> empty = TestTreeNode::Make("X");
    RefPtr<TestTreeNode> pair = TestTreeNode::Make("X");
    pair->AddText("a", "1");
    pair->AddText("b", "2");
    pair->AddChild(TestTreeNode::Make("Y").Get());
    pair->AddChild(TestTreeNode::Make("unwritable").Get());
    RefPtr<TestTreeNode> emptyText = TestTreeNode::Make("X");
    emptyText->AddText("t", "");
    RefPtr<TestTreeNode> withObject = TestTreeNode::Make("X");
    withObject->AddObject("p", TestTreeNode::Make("P").Get());
    struct Case
    {
        const char* name;
        // Borrowed; the RefPtr variables above keep the trees alive while the cases run.
        IQXVObject* root;
        std::string bytes;
    };
    // In the object property case P appears twice: first as the type that selects a serializer,
    // then as the identifier that opens P's own body. That body has its own FF FF FF FF and 'e',
    // after which the outer node adds its pair. An empty text is still written, as a length of
    // zero with no bytes behind it.
    const Case cases[] = {
        {"no properties, no children", empty.Get(), Str("X") + kPropertiesEnd + "e"},
        // Bucket order puts b (bucket 84) before a (bucket 85).
        {"two texts, a child and an unwritable child", pair.Get(),
         Str("X") + Str("b") + "S" + Str("2") + Str("a") + "S" + Str("1") + kPropertiesEnd + "o" + Str("Y") +
             kPropertiesEnd + "e" + "n" + "e"},
        {"an empty text", emptyText.Get(), Str("X") + Str("t") + "S" + Le32(0) + kPropertiesEnd + "e"},
        {"an object property", withObject.Get(),
         Str("X") + Str("p") + "o" + Str("") + Str("P") + Str("P") + kPropertiesEnd + "e" + kPropertiesEnd +
             "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Written written = Write(c.root);
        EXPECT_TRUE(written.result);
        EXPECT_EQ(written.bytes, c.bytes);
    }
}

TEST(CLQSerializeObjectTest, FlushesAfterTheProperties)
{
    RefPtr<TreeSerializer> serializer = TreeSerializer::Make();
    CLQSerialClusterSingle single(serializer.Get());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    RefPtr<TestTreeNode> root = TestTreeNode::Make("X");
    RefPtr<TestTreeNode> child = TestTreeNode::Make("Y");
    root->AddText("a", "1");
    root->AddChild(child.Get());
    std::vector<std::string> seen;
    root->onSaveProperties = [&] {
        seen.push_back("save, flushes " + std::to_string(stream->GetFlushCount()));
    };
    // The child's identifier is asked for by MapChild and then written after its 'o'.
    child->onGetObjectId = [&] {
        // Lets only the second request through, because at the first one the marker is not yet on
        // the stream. By then the stream holds 5 bytes for X, 5 for a, 1 for S, 5 for the value, 4
        // of FF and the 'o', 21 in all, so substr(16, 4) is the four bytes just before the marker.
        if (stream->GetBytes().back() == 'o')
            seen.push_back("child, flushes " + std::to_string(stream->GetFlushCount()) + " after " +
                           (stream->GetBytes().substr(stream->GetBytes().size() - 5, 4) == kPropertiesEnd
                                ? "FF FF FF FF"
                                : "?"));
    };
    ASSERT_TRUE(serializer->Write(root.Get(), stream.Get(), &single));
    EXPECT_EQ(seen, (std::vector<std::string>{"save, flushes 0", "child, flushes 1 after FF FF FF FF"}));
    // One flush came before the child, so exactly one more happens before the save of these two
    // nodes returns.
    EXPECT_EQ(stream->GetFlushCount(), 2);
}

TEST(CLQSerializeObjectTest, AsksForTheChildrenBeforeTheIdentifierAndTheProperties)
{
    struct Case
    {
        const char* name;
        bool withChild;
    };
    const Case cases[] = {{"with a child", true}, {"without children", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestTreeNode> root = TestTreeNode::Make("X");
        root->AddText("a", "1");
        if (c.withChild)
            root->AddChild(TestTreeNode::Make("Y").Get());
        std::vector<std::string> seen;
        root->onCreateChildIterator = [&] { seen.emplace_back("children"); };
        root->onGetObjectId = [&] { seen.emplace_back("identifier"); };
        root->onSaveProperties = [&] { seen.emplace_back("properties"); };
        ASSERT_TRUE(Write(root.Get()).result);
        // Comparing the whole vector also proves that each of the three is asked for once, and
        // that the iterator is requested even when there is no child to walk.
        EXPECT_EQ(seen, (std::vector<std::string>{"children", "identifier", "properties"}));
    }
}

// Each allocation that can fail, in turn (a bag and the walk over it for each of the five
// nodes): the save or the load fails, with the stream still followed to its end and
// nothing leaked.
TEST(CLQSerializeObjectTest, RunningOutOfMemoryFailsTheSaveOrTheLoad)
{
    RefPtr<TestTreeNode> root = ExampleTree();
    const Written whole = Write(root.Get());
    ASSERT_TRUE(whole.result);
    RefPtr<TreeSerializer> serializer = TreeSerializer::Make();
    CLQSerialClusterSingle single(serializer.Get());
    int failures = 0;
    // Each pass lets skip allocations succeed and fails the next, moving the failure one
    // allocation further on. The loop ends at the first pass that needs no more than skip
    // allocations; 100 only bounds it should that never happen.
    for (int skip = 0; skip < 100; ++skip) {
        SCOPED_TRACE(skip);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        // Armed after the stream is made, so the failure lands in the save and not in the setup.
        NothrowNewFailure failure(skip);
        const bool written = serializer->Write(root.Get(), stream.Get(), &single);
        // Nothing was left to fail, so this pass is an ordinary save. Matching the baseline shows
        // that the failed passes did not change what the tree and the reused serializer produce.
        if (!failure.Happened()) {
            EXPECT_TRUE(written);
            EXPECT_EQ(stream->GetBytes(), whole.bytes);
            break;
        }
        ++failures;
        EXPECT_FALSE(written);
    }
    // Five nodes (X, P, Y, Z and W) with two allocations each make 10 failing passes. The
    // unwritable child is not counted, as it gets no body.
    EXPECT_GE(failures, 10);

    failures = 0;
    for (int skip = 0; skip < 100; ++skip) {
        SCOPED_TRACE(skip);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(whole.bytes);
        NothrowNewFailure failure(skip);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), &single));
        // Holds for failing passes too: the load walks the remaining bytes even when it has
        // nothing to return.
        EXPECT_EQ(stream->Tell(), stream->GetSize());
        if (!failure.Happened()) {
            EXPECT_EQ(Describe(read.Get()), kExampleRead);
            break;
        }
        ++failures;
        // Running out of memory discards the whole tree, whereas a stream cut short still yields
        // the part read so far.
        EXPECT_EQ(read.Get(), nullptr);
    }
    EXPECT_GE(failures, 10);
}

TEST(CLQSerializeObjectTest, ReadsBackWhatItWrote)
{
    RefPtr<TestTreeNode> root = ExampleTree();
    const Written written = Write(root.Get());
    ASSERT_TRUE(written.result);
    EXPECT_EQ(Read(written.bytes), kExampleRead);
}

TEST(CLQSerializeObjectTest, SkipsNodesItCannotMakeAndReadsTheNextSibling)
{
    // The skipped node x.gone holds texts, an object property with a child, a child that
    // holds another skipped node, and an unwritable child.
    RefPtr<TestTreeNode> root = TestTreeNode::Make("X");
    RefPtr<TestTreeNode> gone = TestTreeNode::Make("x.gone");
    gone->AddText("t", "text");
    RefPtr<TestTreeNode> property = TestTreeNode::Make("P");
    property->AddChild(TestTreeNode::Make("PC").Get());
    gone->AddObject("p", property.Get());
    RefPtr<TestTreeNode> inner = TestTreeNode::Make("I");
    inner->AddChild(TestTreeNode::Make("x.deeper").Get());
    gone->AddChild(inner.Get());
    gone->AddChild(TestTreeNode::Make("unwritable").Get());
    // Added ahead of W, so W is found only if the skip stops exactly behind the closing 'e' of
    // x.gone. The 'e' of each node nested in it must not end the skip early.
    root->AddChild(gone.Get());
    root->AddChild(TestTreeNode::Make("W").Get());
    RefPtr<TestTreeNode> skippedProperty = TestTreeNode::Make("x.prop");
    skippedProperty->AddText("s", "1");
    root->AddObject("q", skippedProperty.Get());
    root->AddText("r", "after");

    const Written written = Write(root.Get());
    ASSERT_TRUE(written.result);
    EXPECT_EQ(Read(written.bytes), "X(r=after; AddChild(null, null, W, 0))[W()]");
    EXPECT_EQ(Read(Str("x.root") + kPropertiesEnd + "e"), "null");
}

TEST(CLQSerializeObjectTest, SkipsObjectsOfTypesTheClusterLacks)
{
    RefPtr<TreeSerializer> serializer = TreeSerializer::Make();
    TestSerialCluster writing;
    writing.Register("", "", serializer.Get());
    writing.Register("P", "", serializer.Get());
    writing.Register("PC", "", serializer.Get()); // children are written by their own type
    writing.Register("Y", "", serializer.Get());
    // Has no entry for P, PC or Y. The property p needs a lookup by type, so it is lost together
    // with its child, while Y, an ordinary child, still loads.
    TestSerialCluster reading;
    reading.Register("", "", serializer.Get());
    RefPtr<TestTreeNode> root = TestTreeNode::Make("X");
    RefPtr<TestTreeNode> property = TestTreeNode::Make("P");
    property->AddText("q", "3");
    property->AddChild(TestTreeNode::Make("PC").Get());
    root->AddObject("p", property.Get());
    root->AddText("r", "kept");
    root->AddObject("o", TestTreeNode::Make("Unknown").Get()); // no serializer: written 'n'
    root->AddChild(TestTreeNode::Make("Y").Get());
    const Written written = Write(root.Get(), &writing);
    ASSERT_TRUE(written.result);
    // The name o stays on the stream with 'n' in place of a value, and the save still counts as
    // successful. On loading, such a property sets nothing.
    EXPECT_NE(written.bytes.find(Str("o") + "n"), std::string::npos);
    EXPECT_EQ(Read(written.bytes, &writing),
              "X(p=object P 0 0; r=kept; AddChild(null, null, Y, 0))[Y()]{P(q=3; "
              "AddChild(null, null, PC, 0))[PC()]}");
    EXPECT_EQ(Read(written.bytes, &reading), "X(r=kept; AddChild(null, null, Y, 0))[Y()]");
}

TEST(CLQSerializeObjectTest, ForgedObjectTextsStayText)
{
    RefPtr<TestTreeNode> victim = TestTreeNode::Make("V");
    // The text is '$', the byte 1, '$' and the decimal address of a live object; the hex escape
    // stops at the second '$' because that is no hex digit. Were the text taken for an object, the
    // count of victim could change, so the test checks both the text and the count.
    const std::string forged = "$\x01$" + std::to_string(reinterpret_cast<intptr_t>(victim.Get()));
    RefPtr<TestTreeNode> root = TestTreeNode::Make("X");
    root->AddText("s", forged);
    const Written written = Write(root.Get());
    EXPECT_EQ(Read(written.bytes), "X(s=" + forged + ")");
    EXPECT_EQ(victim->GetCount(), 1);
}

TEST(CLQSerializeObjectTest, RefusesBadStreams)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string read;
    };
    // Damage in the root's identifier leaves nothing to return, so the result is null; damage
    // further on returns what was read before it. An unknown marker takes no value with it: after
    // a and '?' the next bytes are read as the name b, and among the children '?' and 'x' are
    // stepped over until 'o'. In the last case the length announces 10 bytes but only 3 follow, so
    // the property is dropped and not set to abc.
    const Case cases[] = {
        {"empty", "", "null"},
        {"identifier length FF FF FF FF", kPropertiesEnd + kPropertiesEnd + "e", "null"},
        {"identifier length 7FFFFFFF", Le32(0x7FFFFFFF) + "X", "null"},
        {"name length 7FFFFFFF", Str("X") + Le32(0x7FFFFFFF) + "ab", "X()"},
        {"unknown markers are passed over",
         Str("X") + Str("a") + "?" + Str("b") + "S" + Str("2") + kPropertiesEnd + "?xo" + Str("Y") +
             kPropertiesEnd + "e" + "e",
         "X(b=2; AddChild(null, null, Y, 0))[Y()]"},
        {"children without end", Str("X") + kPropertiesEnd + "o" + Str("Y") + kPropertiesEnd,
         "X(AddChild(null, null, Y, 0))[Y()]"},
        {"property value cut short", Str("X") + Str("a") + "S" + Le32(10) + "abc", "X()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.bytes), c.read);
    }
}

TEST(CLQSerializeObjectTest, SurvivesTheExampleTreeCutAtEveryByte)
{
    RefPtr<TestTreeNode> root = ExampleTree();
    const std::string bytes = Write(root.Get()).bytes;
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string read = Read(bytes.substr(0, length));
        // The identifier X takes 5 bytes, a 4-byte length and one character. With 4 bytes or fewer
        // there is no root; from 5 on there is one, even if nothing behind it can be read.
        if (length < 5) {
            EXPECT_EQ(read, "null") << "the root's identifier is cut";
        } else {
            // Only the start is compared, since the rest depends on where the cut fell.
            EXPECT_EQ(read.substr(0, 2), "X(") << "the tree read so far comes back";
        }
    }
    EXPECT_EQ(Read(bytes), kExampleRead);
}

TEST(CLQSerializeObjectTest, ReportsBytesTheStreamRefused)
{
    RefPtr<TestTreeNode> root = ExampleTree();
    const Written whole = Write(root.Get());
    ASSERT_TRUE(whole.result);
    // Each limit is at least one byte too small. The last pass loses only the final 'e', and even
    // that must turn the result false.
    for (size_t limit = 0; limit < whole.bytes.size(); ++limit) {
        SCOPED_TRACE(limit);
        const Written cut = Write(root.Get(), nullptr, static_cast<int64_t>(limit));
        EXPECT_FALSE(cut.result);
    }
    RefPtr<TreeSerializer> serializer = TreeSerializer::Make();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    // Both calls pass a null cluster as well, so the missing root or stream has to be enough to
    // fail them.
    EXPECT_FALSE(serializer->Write(nullptr, stream.Get(), nullptr));
    EXPECT_FALSE(serializer->Write(root.Get(), nullptr, nullptr));
    EXPECT_EQ(stream->GetBytes(), "");
}

// Counts the nodes along the first children, with 0 for null; siblings are ignored. It loops
// instead of recursing, so a deep tree costs no stack here.
int Depth(IQXVObject* object)
{
    int depth = 0;
    for (auto* node = static_cast<TestTreeNode*>(object); node != nullptr;
         node = node->children.empty() ? nullptr : static_cast<TestTreeNode*>(node->children[0].Get()))
        ++depth;
    return depth;
}

TEST(CLQSerializeObjectTest, TreesAreAtMostkMaxDepthDeep)
{
    // A hostile stream nesting far deeper than the stack could follow, never closed.
    std::string hostile;
    // Each round adds 10 bytes (5 of identifier, 4 of FF and the 'o'), 200,000 in all, and opens a
    // child without closing the level above.
    for (int i = 0; i < 20000; ++i)
        hostile += Str("N") + kPropertiesEnd + "o";
    RefPtr<TreeSerializer> serializer = TreeSerializer::Make();
    CLQSerialClusterSingle single(serializer.Get());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(hostile);
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), &single));
    EXPECT_EQ(Depth(read.Get()), CLQSerializeObject::kMaxDepth);
    EXPECT_EQ(stream->Tell(), stream->GetSize()) << "the rest was walked through";

    // A chain deeper than the limit is written cut where the reader would stop.
    RefPtr<TestTreeNode> chain = TestTreeNode::Make("N");
    TestTreeNode* last = chain.Get();
    // Starts at 1 because chain is already the first node. A limit of 100, for example, would give
    // 109 rounds and 110 nodes, 10 too many.
    for (int i = 1; i < CLQSerializeObject::kMaxDepth + 10; ++i) {
        RefPtr<TestTreeNode> next = TestTreeNode::Make("N");
        last->AddChild(next.Get());
        // A raw pointer is enough, because the parent's reference keeps the node alive once next
        // goes out of scope.
        last = next.Get();
    }
    const Written written = Write(chain.Get());
    // Leaving out the levels beyond the limit does not count as a failed save.
    EXPECT_TRUE(written.result);
    stream = TestMemoryStream::Create(written.bytes);
    read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), &single));
    EXPECT_EQ(Depth(read.Get()), CLQSerializeObject::kMaxDepth);
    EXPECT_EQ(stream->Tell(), stream->GetSize());
}

// The texts share one buffer: clearing its whole capacity behind each short text made this
// stream (4 MB, then 100k empty texts) take minutes. The buffer is a SerialStringBuffer, and
// LQSerialStringTest counts the bytes it clears behind each short text after a long one;
// here the stream reads back whole. How long it takes is for the benchmarks.
TEST(CLQSerializeObjectTest, ReadsALongPropertyThenManyShortOnes)
{
    constexpr int kShortProperties = 100000;
    constexpr size_t kLongLength = 4 << 20;
    std::string bytes = Str("X") + Str("long") + "S" + Str(std::string(kLongLength, 'L'));
    // Each round adds 14 bytes: 9 for the name, 1 for the marker and 4 for a length of zero.
    for (int i = 0; i < kShortProperties; ++i)
        bytes += Str("short") + "S" + Str("");
    bytes += kPropertiesEnd + "e";
    // The 100,000 values share one name, so each replaces the one before and short is set once. It
    // is reported ahead of long although it came later, because properties are gathered first and
    // then handed to the node in bucket order.
    EXPECT_EQ(Read(bytes), "X(short=; long=" + std::string(kLongLength, 'L') + ")");
}

} // namespace
