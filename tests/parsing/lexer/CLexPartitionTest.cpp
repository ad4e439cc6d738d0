/*
 * Tests the splitting of the 256 byte values into classes, such that each accepted condition is a
 * union of whole classes. Conditions are added one at a time, and each may split the classes
 * already there; FillClassMap then gives every covered byte the number of its class. Range makes
 * conditions of one range, while Classes and Make let the class list be compared with expected
 * ranges.
 */
#include "parsing/lexer/CLexPartition.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "parsing/lexer/CLexTransCondition.h"

namespace {

RefPtr<CLexTransCondition> Range(uint8_t low, uint8_t high, bool negated = false)
{
    RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(negated, 0);
    condition->AddRange(low, high);
    return condition;
}

// Lists the classes in chain order; the position plus one is the number that FillClassMap writes,
// so classes[2] is class 3.
std::vector<CLexCharRanges> Classes(const CLexPartition& partition)
{
    std::vector<CLexCharRanges> classes;
    for (const CLexPartition::Class* current = partition.GetFirstClass(); current != nullptr;
         current = current->m_next)
        classes.push_back(current->m_ranges);
    return classes;
}

CLexCharRanges Make(std::initializer_list<std::pair<int, int>> pairs)
{
    CLexCharRanges ranges;
    for (const auto& [low, high] : pairs)
        (void)ranges.AppendRange(static_cast<uint8_t>(low), static_cast<uint8_t>(high));
    return ranges;
}

TEST(CLexPartitionTest, RefinesFromAllBytes)
{
    CLexPartition partition(CLexPartition::Start::AllBytes);
    ASSERT_TRUE(partition.AddCondition(*Range('a', 'z')));
    // Splits a-z: the old class keeps a-l and q-z in place, and m-p becomes a new class at the end
    // of the chain.
    ASSERT_TRUE(partition.AddCondition(*Range('m', 'p')));

    const std::vector<CLexCharRanges> classes = Classes(partition);
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0], Make({{0, 'a' - 1}, {'z' + 1, 255}}));
    EXPECT_EQ(classes[1], Make({{'a', 'l'}, {'q', 'z'}}));
    EXPECT_EQ(classes[2], Make({{'m', 'p'}}));

    uint8_t map[256] = {};
    EXPECT_EQ(partition.FillClassMap(map), 3);
    EXPECT_EQ(map['n'], 3);
    EXPECT_EQ(map['b'], 2);
    EXPECT_EQ(map[0xE9], 1);
}

TEST(CLexPartitionTest, EmptyStartLeavesUnclaimedBytesAtZero)
{
    CLexPartition partition(CLexPartition::Start::Empty);
    ASSERT_TRUE(partition.AddCondition(*Range('0', '9')));
    // Splits 5 out of class 1 into class 2; no class covers the bytes outside 0-9.
    ASSERT_TRUE(partition.AddCondition(*Range('5', '5')));

    uint8_t map[256] = {};
    EXPECT_EQ(partition.FillClassMap(map), 2);
    EXPECT_EQ(map['a'], 0);
    EXPECT_EQ(map['0'], 1);
    EXPECT_EQ(map['5'], 2);
}

TEST(CLexPartitionTest, KnownSetAddsNoClass)
{
    CLexPartition partition(CLexPartition::Start::AllBytes);
    ASSERT_TRUE(partition.AddCondition(*Range('a', 'z')));
    ASSERT_TRUE(partition.AddCondition(*Range('a', 'z')));
    ASSERT_TRUE(partition.AddCondition(*Range('a', 'z', true))); // the rest, already a class
    EXPECT_EQ(partition.GetClassCount(), 2);
}

TEST(CLexPartitionTest, RefusesA256thClass)
{
    // Bytes 0..253 each alone, 254-255 together: 255 classes, the most a byte map numbers.
    CLexPartition partition(CLexPartition::Start::AllBytes);
    for (int c = 0; c < 254; ++c)
        ASSERT_TRUE(partition.AddCondition(*Range(static_cast<uint8_t>(c), static_cast<uint8_t>(c))));
    ASSERT_EQ(partition.GetClassCount(), 255);

    // Splitting 254 from 255 would need number 256, which a byte cannot hold. The refused call
    // must leave the classes as they were, so 254 and 255 still share one.
    EXPECT_FALSE(partition.AddCondition(*Range(254, 254)));
    EXPECT_EQ(partition.GetClassCount(), 255);
    uint8_t map[256] = {};
    EXPECT_EQ(partition.FillClassMap(map), 255);
    EXPECT_EQ(map[254], map[255]);
}

// Random conditions: the classes stay disjoint, cover every byte, and every condition
// added is a union of whole classes.
TEST(CLexPartitionTest, RandomConditionsAreUnionsOfClasses)
{
    // A fixed seed repeats the same conditions on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        CLexPartition partition(CLexPartition::Start::AllBytes);
        std::vector<RefPtr<CLexTransCondition>> added;
        for (int i = 0; i < 12; ++i) {
            RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(random() % 4 == 0, 0);
            for (unsigned r = random() % 4; r > 0; --r) {
                const auto low = static_cast<uint8_t>(random() % 256);
                // Clamped before the cast: 240 + 30 is 270, which would wrap to 14, below low.
                condition->AddRange(low, static_cast<uint8_t>(std::min<unsigned>(255, low + random() % 40)));
            }
            if (partition.AddCondition(*condition))
                added.push_back(condition);
        }
        int covered[256] = {};
        for (const CLexCharRanges& ranges : Classes(partition)) {
            uint8_t marks[256] = {};
            ranges.FillClassMap(marks, 1);
            for (int c = 0; c < 256; ++c)
                covered[c] += marks[c];
        }
        // A sum of 0 would mean a byte in no class, and 2 a byte in two classes.
        for (int c = 0; c < 256; ++c)
            ASSERT_EQ(covered[c], 1) << "byte " << c;
        uint8_t map[256] = {};
        (void)partition.FillClassMap(map);
        for (const RefPtr<CLexTransCondition>& condition : added) {
            uint8_t members[256] = {};
            (void)condition->ToCharTable(members, LexCharTable::Flags);
            for (int c = 0; c < 256; ++c) {
                for (int d = 0; d < 256; ++d) {
                    // Two bytes of one class must be both in the condition or both out of it; if
                    // they differed, the condition would cover only part of a class.
                    if (map[c] == map[d]) {
                        ASSERT_EQ(members[c], members[d]) << "bytes " << c << " and " << d;
                    }
                }
            }
        }
    }
}

} // namespace
