/*
 * Covers the default behaviour of the object interfaces and the text that identifies a data
 * object. Minimal subclasses supply only what an interface demands, so the answers seen come from
 * the shared base classes. Three lifetimes are contrasted: objects counted by hand, a wrapper that
 * starts at zero references, and iterators that ignore counting and go away only through Destroy.
 * The identifier tests feed FormatObjectId fixed type names, versions and sub-names, and check the
 * text as well as the limits of the buffer.
 */
#include "BD/IBDDataObject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/IQXVObjectT.h"
#include "common/object/LQObjectId.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// An object that keeps every default and counts by hand.
class Plain : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }

private:
    int m_count = 1;
};

TEST(IQXVObjectTest, DefaultsAnswerNothing)
{
    Plain object;
    Plain other;
    EXPECT_EQ(object.GetProperty("x"), nullptr);
    // Setting a property and calling a method report kCallDone even though the object knows
    // neither name, so a caller cannot tell from the result that nothing happened.
    EXPECT_EQ(object.SetProperty("x", &other, 0, 0), kCallDone);
    EXPECT_EQ(object.Call("x", nullptr, nullptr, nullptr, 0), kCallDone);
    EXPECT_FALSE(object.IsKindOf("plain"));
    EXPECT_FALSE(object.IsTypeOf(13));
    EXPECT_EQ(object.GetAttachment("x"), nullptr);
    EXPECT_EQ(object.CreateMemento(), nullptr);
    // The default does not compare addresses: an object is not even equal to itself.
    EXPECT_FALSE(object.IsEqual(&object));
    EXPECT_EQ(object.Clone(0), nullptr);
    EXPECT_EQ(object.CreateChildIterator(), nullptr);
}

TEST(IQXVObjectTest, DefaultObjectIdLeavesBufferUntouched)
{
    Plain object;
    char buffer[kObjectIdBufferSize];
    std::memset(buffer, 'Z', sizeof buffer);
    // The answer is an empty text stored elsewhere, so callers must use the returned pointer and
    // not read their buffer.
    const char* id = object.GetObjectId(buffer, sizeof buffer, 0);
    EXPECT_STREQ(id, "");
    EXPECT_NE(id, buffer);
    EXPECT_EQ(buffer[0], 'Z');
}

// An ordinary struct without any counting; the wrapper adds that and passes its constructor
// argument through.
struct Tracked
{
    explicit Tracked(int* destroyed) : m_destroyed(destroyed) {}
    ~Tracked() { ++*m_destroyed; }
    int* m_destroyed;
};

TEST(IQXVObjectTTest, CountStartsAtZeroAndFreesAtZero)
{
    int destroyed = 0;
    auto* object = new IQXVObjectT<Tracked>(&destroyed);
    // Nobody holds a new object yet, so the first AddRef takes the count to 1. After two of them
    // it needs two releases to go away.
    EXPECT_EQ(object->GetCount(), 0);
    object->AddRef();
    object->AddRef();
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

// Walks over three positions without any elements: IsEnd turns true once the position is 3.
class CountingIterator : public CLQObjectIterator
{
public:
    explicit CountingIterator(int* destroyed) : m_destroyed(destroyed) {}
    ~CountingIterator() override { ++*m_destroyed; }

    void First(uint32_t) override { m_position = 0; }
    void Next() override { ++m_position; }
    bool IsEnd(uint32_t) override { return m_position >= 3; }
    void* GetCurrent() override { return nullptr; }

private:
    int* m_destroyed;
    int m_position = 0;
};

TEST(CLQObjectIteratorTest, OnlyDestroyFrees)
{
    int destroyed = 0;
    IQXVObjectIterator* iterator = new CountingIterator(&destroyed);
    // One AddRef and two releases would free an object that starts with one reference; here they
    // must have no effect, and the iterator is still usable in the loop below.
    iterator->AddRef();
    iterator->Release();
    iterator->Release();
    EXPECT_EQ(destroyed, 0);
    int steps = 0;
    for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
        ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(iterator->IsForward());
    EXPECT_EQ(iterator->GetCount(), 0);
    EXPECT_EQ(iterator->GetCurrentValue(), 0u);
    iterator->Destroy();
    EXPECT_EQ(destroyed, 1);
}

// Keeps the given pointers without copying the texts, so these must outlive the object; the tests
// pass literals. AddRef and Release do nothing, which suits objects on the stack.
class NamedData : public CLQObjectImpl<IBDDataObject>
{
public:
    NamedData(const char* type, const char* sub, int version) : m_type(type), m_sub(sub), m_version(version)
    {
    }
    void AddRef() override {}
    int Release() override { return 1; }
    uintptr_t GetUserValue() override { return 0; }
    void SetUserValue(uintptr_t) override {}
    int GetChangeCount() override { return 1; }
    void Touch() override {}
    int GetVersion() override { return m_version; }
    const char* GetTypeName() override { return m_type; }
    const char* GetSubName() override { return m_sub; }
    IBDPropBag* GetAttributes() override { return nullptr; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

private:
    const char* m_type;
    const char* m_sub;
    int m_version;
};

TEST(LQObjectIdTest, FormatsTypeVersionSubNameAndDomain)
{
    struct Case
    {
        const char* name;
        const char* type;
        const char* sub;
        int version;
        std::string expected;
    };
    // The parts are type, version, sub-name and domain. An empty sub-name still leaves its
    // underscore, as in "IBDPropBag_1_@". Only the low 16 bits of the version are printed, so
    // 0x10002 appears as 2.
    const Case cases[] = {
        {"property bag", "IBDPropBag", "", 1, std::string("IBDPropBag_1_@") + kObjectDomain},
        {"value list", "IBDValueList", "", 1, std::string("IBDValueList_1_@") + kObjectDomain},
        {"sub-name", "IGPGraphObject", "tree", 1, std::string("IGPGraphObject_1_tree@") + kObjectDomain},
        {"16-bit version", "X", "", 0x10002, std::string("X_2_@") + kObjectDomain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NamedData object(c.type, c.sub, c.version);
        char buffer[kObjectIdBufferSize];
        // Success returns the buffer itself, which lets a caller use the result directly in an
        // expression.
        EXPECT_EQ(FormatObjectId(&object, buffer, sizeof buffer), buffer);
        EXPECT_EQ(std::string(buffer), c.expected);
    }
}

TEST(LQObjectIdTest, NullObjectOrBufferGivesEmptyText)
{
    char buffer[8] = "ZZZZZZZ";
    EXPECT_STREQ(FormatObjectId(nullptr, buffer, sizeof buffer), "");
    // With no object to describe, the buffer must keep its old contents, so again only the
    // returned text counts.
    EXPECT_STREQ(buffer, "ZZZZZZZ");
    NamedData object("IBDPropBag", "", 1);
    EXPECT_STREQ(FormatObjectId(&object, nullptr, 64), "");
}

TEST(LQObjectIdTest, NeverWritesPastTheBuffer)
{
    NamedData object("AVeryLongTypeNameIndeed", "", 1);
    // The buffer is larger than the size passed below, so that a write past the stated end lands
    // in memory the test can inspect.
    char buffer[12];
    std::memset(buffer, 'Z', sizeof buffer);
    FormatObjectId(&object, buffer, 8);
    // A size of 8 leaves room for seven characters and the terminator; the rest of the name is cut
    // off.
    EXPECT_STREQ(buffer, "AVeryLo");
    // Index 8 is the first byte beyond the stated size.
    EXPECT_EQ(buffer[8], 'Z');
}

TEST(LQObjectIdTest, FormatTextNamesTheDomain)
{
    EXPECT_EQ(std::string(GetObjectIdFormat()), std::string("%s_%d_%s@") + kObjectDomain);
}

} // namespace
