/*
 * Checks the state that data objects carry: a change count, a user value, an attribute bag and a
 * held object. Small subclasses open up what the public interface hides, such as a count already
 * at its limit or a bag that may not exist yet. Ownership is observed from outside, through
 * counters that outlive the object under test.
 */
#include "common/object/CLQDataBase.h"

#include "BD/IBDPropBag.h"
#include "common/object/CLQDataObject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/support/ProbeObject.h"

#include <gtest/gtest.h>

namespace {

TEST(CLQDataBaseTest, ChangeCountWrapsToOne)
{
    struct Case
    {
        const char* name;
        int touches;
        int expected;
    };
    // A new object already counts 1, so three touches give 4.
    const Case cases[] = {{"new", 0, 1}, {"one touch", 1, 2}, {"three touches", 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQDataObject object(nullptr, 1);
        for (int i = 0; i < c.touches; ++i)
            object.Touch();
        EXPECT_EQ(object.GetChangeCount(), c.expected);
    }
}

// Starts at the limit, so that a single Touch shows the wrap.
class AtLimit : public CLQDataObject
{
public:
    AtLimit() : CLQDataObject(nullptr, 1) { m_changeCount = kMaxChangeCount; }
};

// A data object that keeps the attribute bag of its base part.
class AttributeOwner : public CLQDataObjectImpl<IBDDataObject>
{
public:
    AttributeOwner() : CLQDataObjectImpl<IBDDataObject>(1) {}
    const char* GetTypeName() override { return "AttributeOwner"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    // Reads the member without creating the bag; GetAttributes would make one and hide whether it
    // was there before.
    IBDPropBag* PeekAttributes() const { return m_attributes.Get(); }
};

TEST(CLQDataBaseTest, ChangeCountNeverReachesTheTopValue)
{
    AtLimit object;
    object.Touch();
    // The count restarts at 1, the value of a new object, and skips 0.
    EXPECT_EQ(object.GetChangeCount(), 1);
}

TEST(CLQDataBaseTest, DataObjectDefaults)
{
    CLQDataObject object(nullptr, 1);
    EXPECT_EQ(object.GetUserValue(), 1u);
    object.SetUserValue(42);
    EXPECT_EQ(object.GetUserValue(), 42u);
    EXPECT_EQ(object.GetVersion(), 1);
    EXPECT_STREQ(object.GetSubName(), "");
    EXPECT_STREQ(object.GetTypeName(), "CLQDataObject");
    EXPECT_EQ(object.GetAttributes(), nullptr);
    EXPECT_EQ(object.CreateIterator(), nullptr);
    EXPECT_EQ(object.GetExtra(), nullptr);
}

// The attribute bag is made on first use, answered again afterwards, and released with the
// data object (the probe stored in it loses the bag's reference).
TEST(CLQDataBaseTest, AttributeBagIsLazyAndReleasedWithTheObject)
{
    ProbeRecord record;
    auto* probe = new ProbeObject(record);
    auto* owner = new AttributeOwner();
    EXPECT_EQ(owner->PeekAttributes(), nullptr);
    IBDPropBag* bag = owner->GetAttributes();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(owner->GetAttributes(), bag);
    bag->SetObject("held", probe);
    // One reference is the test's own, the other the bag's.
    EXPECT_EQ(record.count, 2);
    // The owner has one reference, so this frees it together with the bag. The bag pointer was
    // only borrowed and must not be used from here on.
    owner->Release();
    EXPECT_EQ(record.count, 1);
    probe->Release();
    EXPECT_TRUE(record.deleted);
}

// Release only counts and deletes nothing, so the object can live on the stack and be read after
// its holder is gone.
class CountedThing : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++count; }
    int Release() override { return --count; }
    int count = 1;
};

TEST(CLQDataObjectTest, HoldsOneReferenceForItsLifetime)
{
    CountedThing thing;
    auto* object = new CLQDataObject(&thing, 1);
    EXPECT_EQ(thing.count, 2);
    EXPECT_EQ(object->GetHeld(), &thing);
    // References to the holder are its own matter: the held object's count stays at 2 until the
    // holder goes.
    object->AddRef();
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(thing.count, 2);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(thing.count, 1);
}

} // namespace
