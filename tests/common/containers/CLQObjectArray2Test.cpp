/*
 * Checks a set of object pointers sorted by address, in which references are counted by Add and
 * Remove but not by the sorted inserts. Add takes a reference even when the object is already
 * present, Remove gives back one, and the destructor gives back none, so balancing them is left to
 * the user of the array. InsertAll merges another array in without touching any count.
 */
#include "common/containers/CLQObjectArray2.h"

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(CLQObjectArray2Test, KeepsObjectsInAddressOrder)
{
    RefProbe probes[3]; // consecutive addresses
    CLQObjectArray2 array;
    // Added from the highest address down, so the ascending result comes from sorting and not from
    // the order of the calls.
    for (int i = 2; i >= 0; --i)
        (void)array.Add(&probes[i]);
    ASSERT_EQ(array.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(array.GetAt(i), &probes[i]);
    // The destructor releases nothing, so the references are given back here by removing the first
    // entry until none is left.
    while (array.GetCount() > 0)
        array.Remove(array.GetAt(0));
}

TEST(CLQObjectArray2Test, AddOfAPresentObjectStillAddsAReference)
{
    RefProbe probe;
    CLQObjectArray2 array;
    EXPECT_EQ(array.Add(&probe), 0);
    EXPECT_EQ(array.Add(&probe), 0);
    EXPECT_EQ(array.GetCount(), 1);
    EXPECT_EQ(probe.m_addRefs, 2);

    // Two adds took two references for a single entry. One Remove drops that entry and releases
    // once, and the next finds nothing, so the array can't give back the other reference.
    EXPECT_TRUE(array.Remove(&probe));
    EXPECT_EQ(probe.m_releases, 1);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_FALSE(array.Remove(&probe));
    EXPECT_EQ(probe.m_releases, 1);
}

TEST(CLQObjectArray2Test, NullIsStoredWithoutCounting)
{
    CLQObjectArray2 array;
    EXPECT_EQ(array.Add(nullptr), 0);
    EXPECT_EQ(array.GetCount(), 1);
    EXPECT_TRUE(array.Remove(nullptr));
    EXPECT_EQ(array.GetCount(), 0);
}

TEST(CLQObjectArray2Test, DestroyingReleasesNothing)
{
    RefProbe probe;
    {
        CLQObjectArray2 array;
        (void)array.Add(&probe);
    }
    EXPECT_EQ(probe.m_releases, 0);
}

TEST(CLQObjectArray2Test, InsertAllMergesWithoutReferences)
{
    RefProbe probes[4];
    CLQObjectArray2 target;
    CLQObjectArray2 source;
    IQXVObjectRef* none = nullptr;
    (void)target.InsertSorted(&none);
    IQXVObjectRef* objects[] = {&probes[3], &probes[1], &probes[0]};
    for (IQXVObjectRef* object : objects)
        (void)source.InsertSorted(&object);
    // The object is in both arrays, so the merge has to skip it: null, 0, 1 and 3 make four
    // entries, not five.
    IQXVObjectRef* existing = &probes[1];
    (void)target.InsertSorted(&existing);

    EXPECT_EQ(target.InsertAll(&source), &source);
    EXPECT_EQ(target.InsertAll(nullptr), nullptr);
    ASSERT_EQ(target.GetCount(), 4);
    EXPECT_EQ(target.GetAt(0), nullptr);
    EXPECT_EQ(target.GetAt(1), &probes[0]);
    EXPECT_EQ(target.GetAt(2), &probes[1]);
    EXPECT_EQ(target.GetAt(3), &probes[3]);
    EXPECT_EQ(source.GetCount(), 3);
    for (const RefProbe& probe : probes)
        EXPECT_EQ(probe.m_addRefs + probe.m_releases, 0);
}

} // namespace
