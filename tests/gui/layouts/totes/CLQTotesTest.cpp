/*
 * Checks a list of object and value pairs through the reference counts of the objects put in it.
 * The fixture hands out objects whose count starts at one, so a test works out the expected count
 * as its own reference plus one per entry and one for being the current object. The tests remove
 * entries, clone and drop the list, and compare counts, values and the number of objects
 * destroyed.
 */
#include "gui/layouts/totes/CLQTotes.h"

#include <gtest/gtest.h>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"

namespace {

// A counted object whose count the test reads; it counts its destruction in *gone.
class ToteObject final : public CLQRefCountImpl<ToteObject, CLQObjectImpl<IQXVObject>>
{
public:
    explicit ToteObject(int* gone) : m_gone(gone) {}
    int Count() const { return m_count; }

private:
    // The counting base gets this class as its template argument and works on the private count
    // and destructor below, so it has to be a friend.
    friend class CLQRefCountImpl<ToteObject, CLQObjectImpl<IQXVObject>>;
    ~ToteObject() { ++*m_gone; }

    int m_count = 1;
    int* m_gone;
};

class CLQTotesTest : public WidgetTest
{
protected:
    // Adopt takes over the count of one the object is born with, so Count() is 1 until the object
    // is put in a totes.
    RefPtr<ToteObject> Object() { return RefPtr<ToteObject>::Adopt(new ToteObject(&gone)); }
    // The entries as "value" per entry, in order.
    static std::vector<int> Values(CLQTotes* totes)
    {
        std::vector<int> values;
        for (int32_t i = 0; i < totes->GetCount(); ++i)
            values.push_back(totes->GetValueAt(i));
        return values;
    }

    // Declared before the totes because members are destroyed in reverse order: an object that
    // goes with the totes can still write here.
    int gone = 0;
    RefPtr<CLQTotes> totes = MakeRef<CLQTotes>(1u);
};

TEST_F(CLQTotesTest, RemovingAnObjectAddedTwiceRemovesItsFirstEntryOnly)
{
    RefPtr<ToteObject> o = Object();
    EXPECT_TRUE(totes->IsEmpty());
    EXPECT_TRUE(totes->IsTypeOf(kKindTotes));
    EXPECT_EQ(totes->GetNumber(), 0);
    EXPECT_EQ(totes->GetCurrent(), nullptr);
    EXPECT_TRUE(totes->Add(o.Get(), 1));
    EXPECT_TRUE(totes->Add(o.Get(), 2));
    // One for the test and one for each of the two entries: duplicates are not merged.
    EXPECT_EQ(o->Count(), 3);
    totes->Remove(o.Get());
    EXPECT_EQ(totes->GetCount(), 1);
    EXPECT_EQ(Values(totes.Get()), std::vector<int>{2});
    EXPECT_EQ(totes->GetObjectAt(0), o.Get());
    EXPECT_EQ(o->Count(), 2);
    totes->Remove(o.Get());
    EXPECT_TRUE(totes->IsEmpty());
    EXPECT_EQ(o->Count(), 1);
}

// The current object becomes a menu item's popupper: every totes holding it counts it.
TEST_F(CLQTotesTest, AClonedTotesReferencesEachObjectAndTheCurrentOneAgain)
{
    RefPtr<ToteObject> first = Object();
    RefPtr<ToteObject> second = Object();
    RefPtr<ToteObject> current = Object();
    totes->Add(first.Get(), 7);
    totes->Add(second.Get(), 3);
    totes->Add(first.Get(), 9);
    totes->SetCurrent(current.Get());
    totes->SetNumber(42);
    EXPECT_EQ(current->Count(), 2);

    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(totes->Clone(0));
    auto* clone = dynamic_cast<CLQTotes*>(made.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Values(clone), (std::vector<int>{7, 3, 9}));
    EXPECT_EQ(clone->GetObjectAt(0), first.Get());
    EXPECT_EQ(clone->GetObjectAt(1), second.Get());
    EXPECT_EQ(clone->GetObjectAt(2), first.Get());
    EXPECT_EQ(clone->GetCurrent(), current.Get());
    EXPECT_EQ(clone->GetNumber(), 42);
    // The test's own reference, two entries in the original and two in the clone make 5; second
    // has 1 + 1 + 1.
    EXPECT_EQ(first->Count(), 5);
    EXPECT_EQ(second->Count(), 3);
    EXPECT_EQ(current->Count(), 3);

    // Each totes releases its own entries when it goes.
    made = nullptr;
    EXPECT_EQ(first->Count(), 3);
    EXPECT_EQ(current->Count(), 2);
    totes = nullptr;
    EXPECT_EQ(first->Count(), 1);
    EXPECT_EQ(second->Count(), 1);
    EXPECT_EQ(current->Count(), 1);
    EXPECT_EQ(gone, 0);
}

TEST_F(CLQTotesTest, BadInputAndManyEntriesOfOneObject)
{
    RefPtr<ToteObject> o = Object();
    totes->Remove(nullptr);
    EXPECT_FALSE(totes->Add(nullptr, 1));
    totes->Remove(o.Get());
    EXPECT_TRUE(totes->IsEmpty());
    EXPECT_EQ(totes->GetObjectAt(-1), nullptr);
    EXPECT_EQ(totes->GetObjectAt(0), nullptr);
    EXPECT_EQ(totes->GetValueAt(INT32_MAX), 0);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(totes->Add(o.Get(), static_cast<uint8_t>(i)));
    EXPECT_EQ(o->Count(), 1001);
    // The value goes in as one byte, so 999 reads back as 999 - 3 * 256 = 231.
    EXPECT_EQ(totes->GetValueAt(999), static_cast<uint8_t>(999));
    totes->Remove(o.Get());
    EXPECT_EQ(totes->GetValueAt(0), 1);
    // The totes alone keeps the object now.
    ToteObject* kept = o.Get();
    // From here kept is a plain pointer that counts nothing, so it may be read only while the
    // totes is alive.
    o = nullptr;
    EXPECT_EQ(kept->Count(), 999);
    totes = nullptr;
    EXPECT_EQ(gone, 1);
}

TEST_F(CLQTotesTest, AWidgetIsHandedOnItselfOrAsAClone)
{
    RefPtr<DrawnLeaf> leaf = MakeRef<DrawnLeaf>(nullptr, "leaf", 10, 10);
    // Adopt adds no reference, so TakeWidget has to answer with a counted one even when it hands
    // back the same widget.
    RefPtr<IGPWidgetImpl> same = RefPtr<IGPWidgetImpl>::Adopt(CLQTotes::TakeWidget(false, leaf.Get()));
    EXPECT_EQ(same.Get(), leaf.Get());
    RefPtr<IGPWidgetImpl> copy = RefPtr<IGPWidgetImpl>::Adopt(CLQTotes::TakeWidget(true, leaf.Get()));
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_NE(copy.Get(), leaf.Get());
    EXPECT_EQ(CLQTotes::TakeWidget(true, nullptr), nullptr);
}

} // namespace
