/*
 * Tests a bounded, ordered list of inclusive byte ranges: trimming, removal, comparison, overlap,
 * the three-way split, and conversion from a flag table and to a class map or text. Make builds a
 * list from int pairs and Listed reads one back, so expected results can be written as plain
 * pairs. A pair is addressed by the index of its low end, which is twice its position.
 */
#include "parsing/lexer/CLexCharRanges.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/text/CLQString.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Takes ints so that tests can write 'a' - 1 without a cast; each value must lie in 0..255, since
// the cast to uint8_t would wrap it.
CLexCharRanges Make(const Pairs& pairs)
{
    CLexCharRanges ranges;
    for (const auto& [low, high] : pairs)
        EXPECT_TRUE(ranges.AppendRange(static_cast<uint8_t>(low), static_cast<uint8_t>(high)));
    return ranges;
}

Pairs Listed(const CLexCharRanges& ranges)
{
    Pairs pairs;
    for (int i = 0; i < 2 * ranges.GetCount(); i += 2)
        pairs.emplace_back(ranges.GetLow(i), ranges.GetHigh(i));
    return pairs;
}

TEST(CLexCharRangesTest, SubtractRangeCases)
{
    struct Case
    {
        const char* name;
        int low;
        int high;
        bool countChanged;
        Pairs after;
    };
    const Case kCases[] = {
        {"whole pair", 3, 9, true, {{1, 1}, {12, 12}}},
        {"same low", 3, 5, false, {{1, 1}, {6, 9}, {12, 12}}},
        {"same high", 7, 9, false, {{1, 1}, {3, 6}, {12, 12}}},
        {"strictly inside", 5, 6, true, {{1, 1}, {3, 4}, {7, 9}, {12, 12}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CLexCharRanges ranges = Make({{1, 1}, {3, 9}, {12, 12}});
        // Index 2 is the pair 3-9. The result tells whether the number of pairs changed: taking
        // out 3-9 leaves two pairs and 5-6 splits it into 3-4 and 7-9, while 3-5 only moves the
        // low end to 6 and returns false.
        EXPECT_EQ(ranges.SubtractRange(2, static_cast<uint8_t>(c.low), static_cast<uint8_t>(c.high)),
                  c.countChanged);
        EXPECT_EQ(Listed(ranges), c.after);
    }
}

TEST(CLexCharRangesTest, CapacityIsKept)
{
    CLexCharRanges ranges;
    for (int i = 0; i < CLexCharRanges::kCapacity; ++i)
        ASSERT_TRUE(ranges.AppendRange(static_cast<uint8_t>(2 * i), static_cast<uint8_t>(2 * i)));
    EXPECT_FALSE(ranges.AppendRange(1, 1));
    EXPECT_EQ(ranges.GetCount(), CLexCharRanges::kCapacity);
    EXPECT_EQ(ranges.GetLow(0), 0);

    // Cutting 4-5 out of 0-10 would need the pairs 0-3 and 6-10, one more than a full list can
    // hold.
    CLexCharRanges wide = Make({{0, 10}});
    for (int i = 1; i < CLexCharRanges::kCapacity; ++i)
        ASSERT_TRUE(wide.AppendRange(static_cast<uint8_t>(100 + i), static_cast<uint8_t>(100 + i)));
    EXPECT_FALSE(wide.SubtractRange(0, 4, 5)); // no room for the upper part: unchanged
    EXPECT_EQ(wide.GetHigh(0), 10);
}

TEST(CLexCharRangesTest, RemoveAtAndEquality)
{
    CLexCharRanges ranges = Make({{1, 2}, {4, 5}, {7, 8}});
    ranges.RemoveAt(2);
    EXPECT_EQ(ranges, Make({{1, 2}, {7, 8}}));
    ranges.RemoveAt(40); // past the last pair
    EXPECT_EQ(ranges.GetCount(), 2);
    // Equality goes by stored order: the same two pairs the other way round do not match.
    EXPECT_FALSE(ranges == Make({{7, 8}, {1, 2}}));
}

TEST(CLexCharRangesTest, Overlaps)
{
    struct Case
    {
        const char* name;
        Pairs a;
        Pairs b;
        bool expected;
    };
    const Case kCases[] = {
        {"empty", {}, {{1, 5}}, false},
        {"wholly below", {{1, 5}}, {{6, 9}}, false},
        {"interleaved, apart", {{1, 2}, {8, 9}}, {{4, 5}}, false},
        {"touching one byte", {{1, 5}}, {{5, 9}}, true},
        {"second pair meets", {{1, 2}, {8, 9}}, {{4, 5}, {9, 12}}, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Make(c.a).Overlaps(Make(c.b)), c.expected);
        EXPECT_EQ(Make(c.b).Overlaps(Make(c.a)), c.expected);
    }
}

TEST(CLexCharRangesTest, SplitWithCases)
{
    struct Case
    {
        const char* name;
        Pairs existing;
        Pairs added;
        Pairs existingAfter;
        Pairs intersection;
        Pairs addedAfter;
    };
    const Case kCases[] = {
        {"added inside", {{0, 255}}, {{'a', 'z'}}, {{0, 'a' - 1}, {'z' + 1, 255}}, {{'a', 'z'}}, {}},
        {"existing inside", {{'m', 'p'}}, {{'a', 'z'}}, {{'m', 'p'}}, {}, {{'a', 'l'}, {'q', 'z'}}},
        {"identical", {{'a', 'z'}}, {{'a', 'z'}}, {{'a', 'z'}}, {}, {}},
        {"apart", {{'a', 'c'}}, {{'x', 'z'}}, {{'a', 'c'}}, {}, {{'x', 'z'}}},
        {"overlapping ends", {{'a', 'm'}}, {{'k', 'z'}}, {{'a', 'j'}}, {{'k', 'm'}}, {{'n', 'z'}}},
        {"two pairs each",
         {{1, 5}, {10, 15}},
         {{4, 11}, {20, 30}},
         {{1, 3}, {12, 15}},
         {{4, 5}, {10, 11}},
         {{6, 9}, {20, 30}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CLexCharRanges existing = Make(c.existing);
        CLexCharRanges added = Make(c.added);
        CLexCharRanges intersection = Make({{7, 7}}); // replaced
        // Common bytes move to the intersection and each side keeps its rest: 1-5, 10-15 against
        // 4-11, 20-30 has 4-5, 10-11 in common. When existing lies wholly inside added, it stays
        // as it is and the intersection is empty, as there is nothing to split; only added loses
        // those bytes.
        existing.SplitWith(added, intersection);
        EXPECT_EQ(Listed(existing), c.existingAfter);
        EXPECT_EQ(Listed(intersection), c.intersection);
        EXPECT_EQ(Listed(added), c.addedAfter);
    }
}

TEST(CLexCharRangesTest, FromTableCollectsRuns)
{
    uint8_t table[256] = {};
    for (int c : {0, 1, 2, int{'a'}, int{'c'}, int{'d'}, 254, 255})
        table[c] = 1;
    // A run ends at the first zero byte or at the table's end, so 'a' becomes a pair of one byte
    // and 254-255 is closed without a zero after it.
    EXPECT_EQ(Listed(CLexCharRanges::FromTable(table)), Pairs({{0, 2}, {'a', 'a'}, {'c', 'd'}, {254, 255}}));

    uint8_t map[256] = {};
    CLexCharRanges::FromTable(table).FillClassMap(map, 4);
    EXPECT_EQ(map['c'], 4);
    EXPECT_EQ(map['b'], 0);
}

TEST(CLexCharRangesTest, PrintListsCharacters)
{
    CLQString text;
    // Text already there must survive, since Print appends to it.
    text.Append(">");
    Make({{'a', 'z'}, {'_', '_'}}).Print(text);
    EXPECT_STREQ(text.GetText(), ">a - z, _");
}

} // namespace
