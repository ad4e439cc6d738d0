/*
 * Tests an array that appends objects in call order, takes a reference for each non-null entry and
 * releases them all when destroyed.
 */
#include "common/containers/CLQObjectArray.h"

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(CLQObjectArrayTest, AddTakesAReferenceAndTheArrayReleasesIt)
{
    RefProbe first;
    RefProbe second;
    {
        CLQObjectArray array;
        EXPECT_EQ(array.Add(&first), 0);
        EXPECT_EQ(array.Add(nullptr), 1);
        EXPECT_EQ(array.Add(&second), 2);
        // Duplicates are kept: the same object gets a second slot and a second reference. The null
        // before it also took a slot, hence index 3.
        EXPECT_EQ(array.Add(&first), 3);
        EXPECT_EQ(first.Held(), 2);
        EXPECT_EQ(second.Held(), 1);
        EXPECT_EQ(first.m_releases, 0);
    }
    EXPECT_EQ(first.Held(), 0);
    EXPECT_EQ(second.Held(), 0);
    EXPECT_EQ(second.m_releases, 1);
}

TEST(CLQObjectArrayTest, GrowsPastOneStep)
{
    // Twenty entries force the buffer to grow; each probe must still be released exactly once, so
    // growing may not repeat or lose a reference.
    RefProbe probes[20];
    {
        CLQObjectArray array;
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(array.Add(&probes[i]), i);
    }
    for (const RefProbe& probe : probes)
        EXPECT_EQ(probe.m_releases, 1);
}

} // namespace
