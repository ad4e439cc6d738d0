/*
 * Checks a set of byte ranges used as a lexer condition: matching, adding, merging, copying,
 * printing, table export and stream input and output. The ranges form a linked list that grows at
 * the front, so they are listed in the reverse of the order in which they were added, and many
 * expectations here depend on that. MakeCondition builds a condition from pairs, while Listed and
 * Described turn one back into values gtest can compare. Each test builds its own conditions, so
 * no state passes between tests.
 */
#include "parsing/lexer/CLexTransCondition.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/text/CLQString.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;

// The 0 given to the constructor means no first character, so an empty list of pairs yields a
// condition without ranges. Pairs are added in order and each goes in front: {a-c}, {x-z} is
// listed as x-z, a-c.
RefPtr<CLexTransCondition> MakeCondition(const Ranges& ranges, bool negated = false)
{
    RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(negated, 0);
    for (const auto& [low, high] : ranges)
        condition->AddRange(static_cast<uint8_t>(low), static_cast<uint8_t>(high));
    return condition;
}

// The ranges in list order.
Ranges Listed(const CLexTransCondition& condition)
{
    Ranges ranges;
    for (const CLexTransCondition::Range* range = condition.GetFirstRange(); range != nullptr;
         range = range->m_next)
        ranges.emplace_back(range->m_low, range->m_high);
    return ranges;
}

std::string Described(const CLexTransCondition& condition)
{
    CLQString text;
    condition.Describe(text);
    return text.GetText();
}

TEST(CLexTransConditionTest, MatchComparesUnsignedBytes)
{
    struct Case
    {
        const char* name;
        Ranges ranges;
        bool negated;
        // Wider than a byte on purpose: a caller may hand over a sign-extended char. 0xE9 then
        // arrives as -23 and has to match like 233, inside 0x80-0xFF.
        int32_t input;
        bool expected;
    };
    const Case kCases[] = {
        {"negated a-z, a", {{'a', 'z'}}, true, 'a', false},
        {"negated a-z, 0", {{'a', 'z'}}, true, '0', true},
        {"0xE9 stepped as a signed byte", {{0x80, 0xFF}}, false, static_cast<int8_t>(0xE9), true},
        {"0xE9 as an unsigned value", {{0x80, 0xFF}}, false, 0xE9, true},
        {"0x7F below the high half", {{0x80, 0xFF}}, false, 0x7F, false},
        {"second range", {{'a', 'c'}, {'x', 'z'}}, false, 'y', true},
        {"no range", {}, false, 'a', false},
        {"no range, negated", {}, true, 'a', true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeCondition(c.ranges, c.negated)->Match(c.input), c.expected);
    }
}

TEST(CLexTransConditionTest, ConstructionAndAdding)
{
    RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(false, 'q');
    EXPECT_EQ(Listed(*condition), Ranges({{'q', 'q'}}));
    EXPECT_EQ(condition->GetRefCount(), 1u); // the holder's reference; it started at 0

    // AddString puts 'a' and then 'b' in front, giving b, a, q. OpenRange makes the next AddChar
    // the upper end of the front range, so 'k' turns b into b-k and closes it again. The later 'z'
    // is therefore a range of its own, the fourth.
    condition->AddString("ab");
    condition->OpenRange();
    condition->AddChar('k');
    EXPECT_EQ(Listed(*condition), Ranges({{'b', 'k'}, {'a', 'a'}, {'q', 'q'}}));
    EXPECT_FALSE(condition->IsRangeOpen());
    condition->AddChar('z');
    EXPECT_EQ(condition->GetRangeCount(), 4);

    condition->Reset(true);
    EXPECT_EQ(condition->GetRangeCount(), 0);
    EXPECT_TRUE(condition->IsNegated());
}

TEST(CLexTransConditionTest, CopyListsRangesInReverse)
{
    RefPtr<CLexTransCondition> original = MakeCondition({{'a', 'c'}, {'m', 'm'}, {'x', 'z'}}, true);
    // Left open before copying so that the copy has a pending flag to take over, besides the
    // ranges and the negation.
    original->OpenRange();
    RefPtr<CLexTransCondition> copy = MakeRef<CLexTransCondition>(*original);

    EXPECT_EQ(copy->GetRangeCount(), 3);
    EXPECT_EQ(Listed(*copy), Ranges({{'a', 'c'}, {'m', 'm'}, {'x', 'z'}}));
    EXPECT_EQ(Listed(*original), Ranges({{'x', 'z'}, {'m', 'm'}, {'a', 'c'}}));
    EXPECT_TRUE(copy->IsNegated());
    EXPECT_TRUE(copy->IsRangeOpen());
}

TEST(CLexTransConditionTest, InsertCharKeepsRangesAscendingAndMerged)
{
    struct Case
    {
        const char* name;
        Ranges before; // ascending, listed in this order
        char c;
        Ranges after;
    };
    const Case kCases[] = {
        {"joins two ranges", {{'a', 'b'}, {'d', 'f'}}, 'c', {{'a', 'f'}}},
        {"already held", {{'a', 'f'}}, 'c', {{'a', 'f'}}},
        {"extends upwards", {{'a', 'b'}, {'x', 'z'}}, 'c', {{'a', 'c'}, {'x', 'z'}}},
        {"extends downwards", {{'a', 'b'}, {'x', 'z'}}, 'w', {{'a', 'b'}, {'w', 'z'}}},
        {"new in the middle", {{'a', 'b'}, {'x', 'z'}}, 'm', {{'a', 'b'}, {'m', 'm'}, {'x', 'z'}}},
        {"new in front", {{'m', 'n'}}, 'a', {{'a', 'a'}, {'m', 'n'}}},
        {"new at the end", {{'a', 'b'}}, 'z', {{'a', 'b'}, {'z', 'z'}}},
        {"into nothing", {}, 'k', {{'k', 'k'}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The list has to start out ascending for InsertChar. Adding d-f first and a-b second
        // gives a-b, d-f, and inserting 'c' then closes the gap to a-f.
        Ranges reversed(c.before.rbegin(), c.before.rend()); // AddRange puts each in front
        RefPtr<CLexTransCondition> condition = MakeCondition(reversed);
        RefPtr<CLexTransCondition> single = MakeRef<CLexTransCondition>(false, static_cast<uint8_t>(c.c));
        condition->InsertChar(*single);
        EXPECT_EQ(Listed(*condition), c.after);
        // The count is checked apart from the list, because a merge must lower it too: joining a-b
        // and d-f through 'c' takes it from 2 to 1.
        EXPECT_EQ(condition->GetRangeCount(), static_cast<int32_t>(c.after.size()));
    }
}

TEST(CLexTransConditionTest, DescribeTexts)
{
    struct Case
    {
        Ranges ranges; // listed in reverse of this order
        bool negated;
        const char* expected;
    };
    // Brackets are dropped only for a single plain character. In the last row 'x' is added first
    // and a-c second, so a-c is printed first.
    const Case kCases[] = {
        {{{'a', 'z'}}, true, "[^a-z]"},
        {{{'a', 'a'}}, false, "a"},
        {{{'a', 'c'}}, false, "[a-c]"},
        {{}, false, "[]"},
        {{}, true, "[^]"},
        {{{'x', 'x'}, {'a', 'c'}}, false, "[a-cx]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Described(*MakeCondition(c.ranges, c.negated)), c.expected);
    }
}

TEST(CLexTransConditionTest, ToCharTableFlagsAndCompacts)
{
    uint8_t table[256];
    std::fill(std::begin(table), std::end(table), 0);
    RefPtr<CLexTransCondition> plain = MakeCondition({{'x', 'z'}, {'a', 'b'}});
    // Flags mode puts a 1 at the index of each member and returns 0, so the four cells tested add
    // up to 4.
    EXPECT_EQ(plain->ToCharTable(table, LexCharTable::Flags), 0);
    EXPECT_EQ(table['a'] + table['b'] + table['x'] + table['z'], 4);
    EXPECT_EQ(table['c'], 0);

    std::fill(std::begin(table), std::end(table), 0);
    // Compact mode writes the members themselves to the front of the table and returns how many
    // there are: two from a-b and three from x-z.
    EXPECT_EQ(plain->ToCharTable(table, LexCharTable::Compact), 5);
    EXPECT_EQ(std::string(table, table + 5), "abxyz");

    // Negating 0x01-0xFF leaves byte 0 as the one member. The table still holds 'a' in its first
    // cell from the call before, so reading 0 there shows that the member was written.
    RefPtr<CLexTransCondition> negated = MakeCondition({{0x01, 0xFF}}, true);
    EXPECT_EQ(negated->ToCharTable(table, LexCharTable::Compact), 1);
    EXPECT_EQ(table[0], 0);
}

TEST(CLexTransConditionTest, CompoundSingleRangeAndSameSet)
{
    // All three differ in shape: a-c as one range, the same characters as two ranges, and a pair
    // without 'b'. SameSet compares ranges, not members, so the first two count as different,
    // while the order of the ranges does not matter.
    RefPtr<CLexTransCondition> one = MakeCondition({{'a', 'c'}});
    RefPtr<CLexTransCondition> two = MakeCondition({{'a', 'b'}, {'c', 'c'}});
    RefPtr<CLexTransCondition> other = MakeCondition({{'a', 'a'}, {'c', 'c'}});
    EXPECT_TRUE(one->IsSingleRange());
    EXPECT_FALSE(one->IsCompound());
    EXPECT_TRUE(two->IsCompound());
    // Negation alone makes a condition compound, even with one character in it.
    EXPECT_TRUE(MakeCondition({{'a', 'a'}}, true)->IsCompound());
    EXPECT_FALSE(MakeCondition({{'a', 'a'}}, true)->IsSingleRange());

    EXPECT_TRUE(one->SameSet(*one));
    EXPECT_FALSE(one->SameSet(*two)); // same members, different number of ranges
    EXPECT_FALSE(two->SameSet(*other));
    EXPECT_TRUE(two->SameSet(*MakeCondition({{'c', 'c'}, {'a', 'b'}})));
}

TEST(CLexTransConditionTest, PrivateCopyOnlyPastTheLimit)
{
    RefPtr<CLexTransCondition> condition = MakeCondition({{'a', 'a'}});
    // Held only to raise the reference count to 2. A limit of 2 is not exceeded, so the call
    // succeeds without making a copy; a limit of 1 is exceeded and the copy appears.
    RefPtr<CLexTransCondition> second = condition;
    ASSERT_TRUE(condition->MakePrivateCopy(2));
    EXPECT_EQ(condition->GetPrivateCopy(), nullptr);
    ASSERT_TRUE(condition->MakePrivateCopy(1));
    ASSERT_NE(condition->GetPrivateCopy(), nullptr);
    EXPECT_EQ(Listed(*condition->GetPrivateCopy()), Ranges({{'a', 'a'}}));
    EXPECT_FALSE(condition->IsCompound());
}

TEST(CLexTransConditionTest, WriteRangesInListOrder)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(MakeCondition({{'x', 'z'}, {0x80, 0xFF}})->WriteRanges(stream.Get(), false));
    // Each range is written as its low byte and then its high byte. The escape \xFF ends before
    // 'x', which is no hex digit.
    EXPECT_EQ(stream->GetBytes(), std::string("\x80\xFFxz", 4));

    stream->SetWriteLimit(1);
    EXPECT_FALSE(MakeCondition({{'a', 'b'}})->WriteRanges(stream.Get(), false));
}

TEST(CLexTransConditionTest, ReadRangesAddsAllOrNothing)
{
    RefPtr<CLexTransCondition> condition = MakeCondition({});
    RefPtr<TestMemoryStream> whole = TestMemoryStream::Create(std::string("az09", 4));
    ASSERT_TRUE(condition->ReadRanges(whole.Get(), 2));
    EXPECT_EQ(Listed(*condition), Ranges({{'0', '9'}, {'a', 'z'}}));

    RefPtr<CLexTransCondition> truncated = MakeCondition({});
    // Three bytes hold one and a half ranges. The complete a-z must not stay behind when the
    // second range cannot be read.
    RefPtr<TestMemoryStream> shortStream = TestMemoryStream::Create(std::string("az0", 3));
    EXPECT_FALSE(truncated->ReadRanges(shortStream.Get(), 2));
    EXPECT_EQ(truncated->GetRangeCount(), 0);
    EXPECT_FALSE(truncated->ReadRanges(nullptr, 1));
    // Zero ranges succeed because nothing has to be read, even from a stream that has just run
    // short.
    EXPECT_TRUE(truncated->ReadRanges(shortStream.Get(), 0));
}

} // namespace
