/*
 * Checks a property bag that is made the first time its variable is used, by a read as well as by
 * a write, and is reused after that. The bag holds a reference to each object stored in it, and
 * whoever owns the variable must release the bag.
 */
#include "common/values/LQLazyBag.h"

#include "BD/IBDPropBag.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/ProbeObject.h"

#include <gtest/gtest.h>

namespace {

TEST(LQLazyBagTest, MadeOnFirstUse)
{
    IBDPropBag* bag = nullptr;
    EXPECT_EQ(LazyBagGetObject(&bag, "x"), nullptr);
    ASSERT_NE(bag, nullptr);
    IBDPropBag* first = bag;

    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    LazyBagSetObject(&bag, "Seat", probe.Get());
    EXPECT_EQ(bag, first);
    EXPECT_EQ(LazyBagGetObject(&bag, "Seat"), probe.Get());
    // One reference is the test's and one the bag's; the lookup above added none, so its result is
    // borrowed.
    EXPECT_EQ(record.count, 2);
    LazyBagSetObject(&bag, "Seat", nullptr);
    EXPECT_EQ(record.count, 1);
    bag->Release(); // the owner's duty
}

TEST(LQLazyBagTest, SetMakesTheBagAndNullVariablesAreIgnored)
{
    IBDPropBag* bag = nullptr;
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    LazyBagSetObject(&bag, "a", probe.Get());
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(LazyBagGetObject(&bag, "A"), nullptr); // no case folding
    bag->Release();
    EXPECT_EQ(record.count, 1);

    EXPECT_EQ(LazyBagGetObject(nullptr, "a"), nullptr);
    LazyBagSetObject(nullptr, "a", probe.Get());
    EXPECT_EQ(record.count, 1);
}

} // namespace
