#include "common/tables/CLQHashIndex.h"

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Items are the addresses of these numbers; the test's match compares the numbers.
bool SameNumber(const void* item, const void* wanted)
{
    return *static_cast<const int*>(item) == *static_cast<const int*>(wanted);
}

TEST(CLQHashIndexTest, FindsInsertedItemsThroughCollisions)
{
    std::vector<int> numbers(200);
    CLQHashIndex index;
    EXPECT_FALSE(index.IsInUse());
    for (int i = 0; i < 200; ++i) {
        numbers[i] = i;
        ASSERT_TRUE(index.Insert(static_cast<uint32_t>(i % 3), &numbers[i])); // three hashes only
    }
    EXPECT_TRUE(index.IsInUse());
    EXPECT_EQ(index.GetCount(), 200);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(index.Find(static_cast<uint32_t>(i % 3), SameNumber, &numbers[i]), &numbers[i]);
    int missing = 500;
    EXPECT_EQ(index.Find(1, SameNumber, &missing), nullptr);
    EXPECT_EQ(index.Find(7, SameNumber, &numbers[7]), nullptr); // filed under another hash
    index.Clear();
    EXPECT_FALSE(index.IsInUse());
    EXPECT_EQ(index.Find(1, SameNumber, &numbers[1]), nullptr);
}

// Random inserts and erases against a plain multimap: the index must agree after every step,
// in particular after erases that shift later items back into freed slots.
TEST(CLQHashIndexTest, AgreesWithAMultimapUnderChurn)
{
    std::vector<int> numbers(512);
    for (int i = 0; i < 512; ++i)
        numbers[i] = i;
    std::multimap<uint32_t, int*> reference;
    std::vector<bool> present(512, false);
    CLQHashIndex index;
    std::mt19937 random(11);
    for (int step = 0; step < 20000; ++step) {
        const int n = static_cast<int>(random() % 512);
        const uint32_t hash = static_cast<uint32_t>(n) * 2654435761u % 37; // heavy clustering
        if (present[n]) {
            index.Erase(hash, &numbers[n]);
            for (auto at = reference.lower_bound(hash); at != reference.upper_bound(hash); ++at) {
                if (at->second == &numbers[n]) {
                    reference.erase(at);
                    break;
                }
            }
        } else {
            ASSERT_TRUE(index.Insert(hash, &numbers[n]));
            reference.emplace(hash, &numbers[n]);
        }
        present[n] = !present[n];
        const int probe = static_cast<int>(random() % 512);
        const uint32_t probeHash = static_cast<uint32_t>(probe) * 2654435761u % 37;
        EXPECT_EQ(index.Find(probeHash, SameNumber, &numbers[probe]) != nullptr, present[probe]) << step;
    }
    EXPECT_EQ(index.GetCount(), static_cast<int32_t>(reference.size()));
}

TEST(CLQHashIndexTest, EraseOfAnAbsentItemChangesNothing)
{
    int a = 1;
    int b = 2;
    CLQHashIndex index;
    index.Erase(5, &a); // not in use yet
    ASSERT_TRUE(index.Insert(5, &a));
    index.Erase(5, &b);
    index.Erase(6, &a);
    EXPECT_EQ(index.GetCount(), 1);
    EXPECT_EQ(index.Find(5, SameNumber, &a), &a);
    EXPECT_TRUE(index.Insert(9, nullptr)); // null items are not filed
    EXPECT_EQ(index.GetCount(), 1);
}

} // namespace
