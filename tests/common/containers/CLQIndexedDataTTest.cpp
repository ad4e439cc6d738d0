/*
 * Covers a table that swaps values for small indices. Distinct values get direct indices from 1
 * upwards, shared by all owners; once these run out, GetIndex answers the last index, and the
 * value is kept in an extension under its owner and key. GetValue therefore needs the same owner
 * and key to read an extension entry back, and gives the caller's default when nothing is found.
 * RemoveOwner and ReleaseIndex touch the extension only, while Clear drops both parts.
 */
#include "common/containers/CLQIndexedDataT.h"

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kDefault = -99;
constexpr uintptr_t kOwner = 0x1000;

// Three is the least that works: index 0 stands for no value, one index is direct, and the last is
// reserved for the extension.
TEST(CLQIndexedDataTTest, CapacityIsAtLeastThree)
{
    struct Case
    {
        const char* name;
        uint16_t given;
        uint16_t capacity;
    };
    const Case cases[] = {{"zero", 0, 3}, {"one", 1, 3}, {"three", 3, 3}, {"256", 256, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLQIndexedData32(c.given).GetCapacity(), c.capacity);
    }
}

// With capacity 3 the first value takes the direct index 1. 200 and 300 both answer 2, the
// extension, and are told apart by their keys 1 and 2. The second 100 finds its direct index again
// although its key differs.
TEST(CLQIndexedDataTTest, SmallestTableHasOneDirectIndex)
{
    CLQIndexedData32 table(1);
    const int32_t values[] = {100, 200, 300, 100};
    const uint16_t expected[] = {1, 2, 2, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table.GetIndex(&values[i], kOwner, static_cast<uint8_t>(i)), expected[i]) << i;
}

TEST(CLQIndexedDataTTest, DirectIndicesThenTheExtension)
{
    CLQIndexedData32 table(8);
    // Capacity 8 leaves 1 to 6 as direct indices, so six values fill them and the seventh distinct
    // one must answer 7.
    for (int32_t i = 1; i <= 6; ++i) {
        const int32_t value = i * 11;
        EXPECT_EQ(table.GetIndex(&value, kOwner, 0), i);
        EXPECT_EQ(table.GetIndex(&value, kOwner + 1, 9), i); // known values keep their index
    }
    const int32_t seventh = 77;
    EXPECT_EQ(table.GetIndex(&seventh, kOwner, 4), 7);

    struct Case
    {
        const char* name;
        uintptr_t owner;
        uint8_t key;
        int32_t expected;
    };
    const Case cases[] = {
        {"same owner and key", kOwner, 4, 77},
        {"another owner", kOwner + 1, 4, kDefault},
        {"another key", kOwner, 5, kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.GetValue(7, &kDefault, c.owner, c.key), c.expected);
        // An index beyond the capacity is looked up in the extension just like the reserved one,
        // so 200 gives the same answers as 7.
        EXPECT_EQ(table.GetValue(200, &kDefault, c.owner, c.key), c.expected);
    }

    const int32_t replacement = 88;
    // An owner and key hold one extension entry, so storing again overwrites: 88 takes the place
    // of 77 under the unchanged index.
    EXPECT_EQ(table.GetIndex(&replacement, kOwner, 4), 7);
    EXPECT_EQ(table.GetValue(7, &kDefault, kOwner, 4), 88);
}

TEST(CLQIndexedDataTTest, UnassignedIndicesReadTheDefault)
{
    CLQIndexedData32 table(8);
    const int32_t values[] = {5, 6};
    for (const int32_t& value : values)
        (void)table.GetIndex(&value, kOwner, 0);
    struct Case
    {
        const char* name;
        uint16_t index;
        int32_t expected;
    };
    // Two values are stored, so 3 to 6 are direct indices not yet given out, and 7 is the
    // extension, where this owner has no entry.
    const Case cases[] = {
        {"zero", 0, kDefault},
        {"first", 1, 5},
        {"second", 2, 6},
        {"count + 1", 3, kDefault},
        {"capacity - 2", 6, kDefault},
        {"extension without entry", 7, kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.GetValue(c.index, &kDefault, kOwner, 0), c.expected);
    }
    // Without a default to copy, the answer is a zero value. In the other direction a null value
    // gets index 0, the one that reads as the default.
    EXPECT_EQ(table.GetValue(0, nullptr, kOwner, 0), 0);
    EXPECT_EQ(table.GetIndex(nullptr, kOwner, 0), 0);
}

TEST(CLQIndexedDataTTest, ExtensionKeepsEveryOwnerApart)
{
    // The first 254 distinct values fill the direct table for good; many owners then
    // store values under the reserved index in random order.
    CLQIndexedData32 table(256);
    for (int32_t i = 0; i < 254; ++i)
        ASSERT_EQ(table.GetIndex(&i, kOwner, 0), i + 1);
    struct Entry
    {
        uintptr_t owner;
        uint8_t key;
        int32_t value;
    };
    std::vector<Entry> entries;
    for (uintptr_t owner = 1; owner <= 40; ++owner) {
        // The values run from 1010 to 1402, clear of the 0 to 253 stored directly; a value already
        // in the direct table would answer its own index instead of 255.
        for (uint8_t key = 0; key < 3; ++key)
            entries.push_back({owner * 0x4000000u, key, static_cast<int32_t>(1000 + owner * 10 + key)});
    }
    // The fixed seed keeps the order repeatable, while shuffling makes entries arrive between
    // others already in the sorted extension.
    std::shuffle(entries.begin(), entries.end(), std::mt19937(7));
    for (const Entry& e : entries)
        ASSERT_EQ(table.GetIndex(&e.value, e.owner, e.key), 255);
    for (const Entry& e : entries)
        EXPECT_EQ(table.GetValue(255, &kDefault, e.owner, e.key), e.value);
    // The owner just past the last one stored has no entry, so the search runs off the upper end
    // and must give the default.
    EXPECT_EQ(table.GetValue(255, &kDefault, 41 * 0x4000000u, 0), kDefault);
}

// Removing an owner drops only its extension entries: its neighbours in the sorted
// extension and every direct value stay.
TEST(CLQIndexedDataTTest, RemoveOwnerDropsOnlyThatOwnersEntries)
{
    CLQIndexedData32 table(3); // one direct index, then the extension
    const int32_t direct = 1;
    ASSERT_EQ(table.GetIndex(&direct, kOwner, 0), 1);
    // Adjacent owner numbers put the removed entries in the middle of the extension, with three
    // entries on either side that must survive.
    const uintptr_t owners[] = {kOwner - 1, kOwner, kOwner + 1};
    for (uintptr_t owner : owners) {
        for (uint8_t key = 0; key < 3; ++key) {
            const int32_t value = static_cast<int32_t>(owner) * 10 + key;
            ASSERT_EQ(table.GetIndex(&value, owner, key), 2);
        }
    }
    // The answer is the number of extension entries dropped. The direct value stored by this owner
    // isn't counted, and a second call finds nothing left.
    EXPECT_EQ(table.RemoveOwner(kOwner), 3);
    EXPECT_EQ(table.RemoveOwner(kOwner), 0);
    for (uint8_t key = 0; key < 3; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(table.GetValue(2, &kDefault, kOwner, key), kDefault);
        EXPECT_EQ(table.GetValue(2, &kDefault, kOwner - 1, key), static_cast<int32_t>(kOwner - 1) * 10 + key);
        EXPECT_EQ(table.GetValue(2, &kDefault, kOwner + 1, key), static_cast<int32_t>(kOwner + 1) * 10 + key);
    }
    EXPECT_EQ(table.GetValue(1, &kDefault, kOwner, 0), direct);
}

// Releasing forgets one (owner, key) entry of the extension; direct indexes are never
// released, and releasing what is not there changes nothing.
TEST(CLQIndexedDataTTest, ReleaseIndexForgetsOneExtensionEntry)
{
    CLQIndexedData32 table(4); // direct 1 and 2, the extension at 3
    const int32_t values[] = {5, 6, 7, 8};
    ASSERT_EQ(table.GetIndex(&values[0], kOwner, 0), 1);
    ASSERT_EQ(table.GetIndex(&values[1], kOwner, 0), 2);
    ASSERT_EQ(table.GetIndex(&values[2], kOwner, 0), 3);
    ASSERT_EQ(table.GetIndex(&values[3], kOwner, 1), 3);
    table.ReleaseIndex(1, kOwner, 0);
    // Index 2 is direct, yet the owner and key name a real extension entry, the 8. It must
    // survive, so the index is what decides whether anything is released.
    table.ReleaseIndex(2, kOwner, 1);
    EXPECT_EQ(table.GetValue(1, &kDefault, kOwner, 0), 5) << "a direct index stays";
    EXPECT_EQ(table.GetValue(3, &kDefault, kOwner, 0), 7);
    EXPECT_EQ(table.GetValue(3, &kDefault, kOwner, 1), 8);
    table.ReleaseIndex(3, kOwner, 0);
    EXPECT_EQ(table.GetValue(3, &kDefault, kOwner, 0), kDefault);
    EXPECT_EQ(table.GetValue(3, &kDefault, kOwner, 1), 8) << "the owner's other key stays";
    table.ReleaseIndex(3, kOwner, 0);
    // Key 1 exists, but under another owner, so both parts must match before an entry is dropped.
    table.ReleaseIndex(3, kOwner + 1, 1);
    EXPECT_EQ(table.GetValue(3, &kDefault, kOwner, 1), 8);
    // Of the two extension entries one was released above, which leaves one to remove.
    EXPECT_EQ(table.RemoveOwner(kOwner), 1);
}

TEST(CLQIndexedDataTTest, AClearedTableStartsAgainFromOne)
{
    CLQIndexedData32 table(4);
    for (const int32_t value : {5, 6, 7}) // 5 and 6 direct, 7 in the extension
        (void)table.GetIndex(&value, kOwner, 1);
    table.Clear();
    EXPECT_EQ(table.GetValue(1, &kDefault, kOwner, 1), kDefault);
    EXPECT_EQ(table.GetValue(3, &kDefault, kOwner, 1), kDefault) << "the extension is gone too";
    const int32_t fresh = 9;
    // Numbering restarts, so index 1 now means 9 where it meant 5 before. Indices obtained before
    // a Clear must not be used after it.
    EXPECT_EQ(table.GetIndex(&fresh, kOwner, 1), 1);
    EXPECT_EQ(table.GetValue(1, &kDefault, kOwner, 1), 9);
    table.Clear();
    // Clearing a table that is already empty is allowed.
    table.Clear();
}

} // namespace
