/*
 * Tests a set of 32-bit integers kept as sorted inclusive ranges, where ranges that overlap or
 * touch are merged as they are added. Tables of fixed cases cover merging and lookup, one test
 * covers growth of the storage, and a randomised test compares the set with a plain std::set of
 * the same values. Results are read back by index, so the checks cover the order and merging of
 * the ranges as well as membership.
 */
#include "common/containers/CIntRangeSet.h"

#include <climits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

Ranges RangesOf(const CIntRangeSet& set)
{
    Ranges ranges;
    for (int32_t i = 0; i < set.GetCount(); ++i)
        ranges.emplace_back(set.GetRange(i).low, set.GetRange(i).high);
    return ranges;
}

TEST(CIntRangeSetTest, AddMergesOverlappingAndTouchingRanges)
{
    struct Case
    {
        const char* name;
        Ranges added;
        Ranges expected;
    };
    // Ranges are added left to right, so the order within a case matters. In "gap filled", 4 to 6
    // touches both 1 to 3 and 7 to 9, and all three become 1 to 9. The cases at INT32_MIN and
    // INT32_MAX need a touching test that does not wrap: "extremes apart" would wrongly join if
    // INT32_MAX + 1 came out as INT32_MIN.
    const Case cases[] = {
        {"gap filled", {{1, 3}, {7, 9}, {4, 6}}, {{1, 9}}},
        {"swapped ends", {{5, 2}}, {{2, 5}}},
        {"adjacent", {{1, 5}, {6, 8}}, {{1, 8}}},
        {"adjacent below", {{6, 8}, {1, 5}}, {{1, 8}}},
        {"one apart", {{1, 5}, {7, 8}}, {{1, 5}, {7, 8}}},
        {"inside", {{1, 10}, {3, 4}}, {{1, 10}}},
        {"spanning several", {{1, 2}, {4, 5}, {7, 8}, {20, 21}, {0, 10}}, {{0, 10}, {20, 21}}},
        {"right neighbour only", {{1, 3}, {10, 12}, {5, 9}}, {{1, 3}, {5, 12}}},
        {"sorted insertion", {{10, 12}, {1, 2}, {5, 6}}, {{1, 2}, {5, 6}, {10, 12}}},
        {"lowest values", {{INT32_MIN, INT32_MIN}, {INT32_MIN + 1, 0}}, {{INT32_MIN, 0}}},
        {"highest values", {{INT32_MAX, INT32_MAX}, {0, INT32_MAX - 1}}, {{0, INT32_MAX}}},
        {"extremes apart",
         {{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}},
         {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}}},
        {"whole range", {{INT32_MIN, INT32_MAX}, {5, 5}, {INT32_MIN, INT32_MIN}}, {{INT32_MIN, INT32_MAX}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIntRangeSet set;
        for (const auto& [low, high] : c.added)
            ASSERT_TRUE(set.AddRange(low, high));
        EXPECT_EQ(RangesOf(set), c.expected);
    }
}

TEST(CIntRangeSetTest, ContainsTestsInclusiveBounds)
{
    struct Case
    {
        const char* name;
        int32_t value;
        bool contained;
    };
    const Case cases[] = {
        {"below all", -10, false},
        {"low end", 1, true},
        {"inside", 2, true},
        {"high end", 3, true},
        {"in the gap", 5, false},
        {"second", 8, true},
        {"above all", 11, false},
        {"INT32_MIN", INT32_MIN, false},
        {"INT32_MAX", INT32_MAX, false},
    };
    CIntRangeSet set;
    // An empty set contains nothing, not even 0.
    EXPECT_FALSE(set.Contains(0));
    ASSERT_TRUE(set.AddRange(1, 3));
    ASSERT_TRUE(set.AddRange(7, 9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(set.Contains(c.value), c.contained);
    }
}

TEST(CIntRangeSetTest, GrowsBySixteenRanges)
{
    CIntRangeSet set;
    EXPECT_EQ(set.GetCapacity(), 16);
    // Added from the highest down, so each new range belongs in front of those already stored. The
    // ranges lie four values apart (0 to 5, then 10 to 15), so none merge, and the seventeenth no
    // longer fits the first 16 places.
    for (int32_t i = 19; i >= 0; --i)
        ASSERT_TRUE(set.AddRange(i * 10, i * 10 + 5));
    EXPECT_EQ(set.GetCount(), 20);
    EXPECT_EQ(set.GetCapacity(), 32);
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(set.GetRange(i).low, i * 10);
        EXPECT_TRUE(set.Contains(i * 10 + 5));
        EXPECT_FALSE(set.Contains(i * 10 + 6));
    }
}

TEST(CIntRangeSetTest, AgreesWithASetOfValues)
{
    // Differential: random ranges against the plain set of their values.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int32_t> point(0, 199);
    std::uniform_int_distribution<int32_t> length(0, 6);
    for (int round = 0; round < 50; ++round) {
        CIntRangeSet set;
        std::set<int32_t> values;
        for (int i = 0; i < 25; ++i) {
            const int32_t low = point(random);
            const int32_t high = low + length(random);
            // Half of the calls on average pass the ends swapped, which must give the same range.
            ASSERT_TRUE(random() % 2 ? set.AddRange(low, high) : set.AddRange(high, low));
            for (int32_t v = low; v <= high; ++v)
                values.insert(v);
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        // The highest value that can be added is 199 + 6 = 205, so the scan also covers values
        // outside on both sides.
        for (int32_t v = -1; v <= 210; ++v)
            ASSERT_EQ(set.Contains(v), values.count(v) == 1) << v;
        // Membership alone would not notice ranges left unmerged. After a range ending at 5 the
        // next must start at 7 or later, as 6 would touch it; the 64-bit sum keeps the + 1 from
        // overflowing.
        for (int32_t i = 1; i < set.GetCount(); ++i)
            ASSERT_GT(set.GetRange(i).low, static_cast<int64_t>(set.GetRange(i - 1).high) + 1);
    }
}

} // namespace
