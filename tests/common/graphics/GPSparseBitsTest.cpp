/*
 * Exercises a compact store in which a 32-bit word tells which values are present and an array
 * holds just those values, ordered by bit. CountSetBitsBelow counts the set bits under a limit,
 * SparseIndexOfBit gives the array position of a bit, and SetSparseValue inserts or overwrites a
 * value and updates the word. The first two are checked with independent cases, the last with a
 * chain of steps that share one word and one array.
 */
#include "common/graphics/GPSparseBits.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(GPSparseBitsTest, CountSetBitsBelowCountsThePowersOfTwoUnderTheLimit)
{
    struct Case
    {
        const char* name;
        uint32_t mask;
        uint32_t limit;
        int expected;
    };
    // The limit is compared with the value of a bit, not with its number: under limit 5 lie the
    // bits 1, 2 and 4, hence 3.
    constexpr Case kCases[] = {
        {"limit 0", 0xFFFFFFFF, 0, 0},
        {"limit 1 leaves bit 0 out", 0xFFFFFFFF, 1, 0},
        {"below a bit", 0x3F, 0x10, 4},
        {"a limit between powers of two", 0xFF, 5, 3},
        {"only set bits count", 0x2A, 0x20, 2},
        {"limit 2^31 leaves the top bit out", 0xFFFFFFFF, 0x80000000, 31},
        {"the largest limit takes the top bit", 0xFFFFFFFF, 0xFFFFFFFF, 32},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountSetBitsBelow(c.mask, c.limit), c.expected);
    }
}

TEST(GPSparseBitsTest, SparseIndexOfBitIsThePositionAmongTheSetBits)
{
    struct Case
    {
        const char* name;
        uint32_t mask;
        uint32_t bit;
        int expected;
    };
    // 0x2A has the bits 0x2, 0x8 and 0x20 set, so 0x20 is at position 2.
    constexpr Case kCases[] = {
        {"lowest set bit", 0x2A, 0x2, 0},         {"third set bit", 0x2A, 0x20, 2},
        {"clear bit", 0x2A, 0x4, kNoSparseIndex}, {"no bit", 0x2A, 0, kNoSparseIndex},
        {"top bit", 0x80000001, 0x80000000, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SparseIndexOfBit(c.mask, c.bit), c.expected);
    }
    EXPECT_EQ(kNoSparseIndex, 255);
}

// Each step stores one value and shows the presence word and the array after it. The
// bits above the sparse ones are the caller's and stay as they are.
TEST(GPSparseBitsTest, SetSparseValueKeepsOneSlotPerSetBitInBitOrder)
{
    struct Step
    {
        const char* name;
        uint32_t bit;
        uint32_t value;
        bool stored;
        uint32_t presence;
        std::vector<uint32_t> values;
    };
    // The order of the steps matters, as each starts from the result of the one before. Storing
    // 0x8 finds 0x1 and 0x2 below it, so 40 lands at index 2 and 60 moves up.
    const Step steps[] = {
        {"first value", 0x2, 20, true, 0x6400'0102, {20}},
        {"a lower bit goes in front", 0x1, 10, true, 0x6400'0103, {10, 20}},
        {"a higher bit goes behind", 0x20, 60, true, 0x6400'0123, {10, 20, 60}},
        {"a bit between", 0x8, 40, true, 0x6400'012B, {10, 20, 40, 60}},
        {"a set bit is overwritten", 0x2, 21, true, 0x6400'012B, {10, 21, 40, 60}},
        {"a plain bit is refused", 0x100, 1, false, 0x6400'012B, {10, 21, 40, 60}},
        {"bit 6 is not sparse", 0x40, 1, false, 0x6400'012B, {10, 21, 40, 60}},
        {"two bits at once are refused", 0x14, 1, false, 0x6400'012B, {10, 21, 40, 60}},
        {"no bit is refused", 0, 1, false, 0x6400'012B, {10, 21, 40, 60}},
    };
    uint32_t presence = 0x6400'0100; // a plain attribute and a scale in the top byte
    uint32_t* values = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(SetSparseValue(presence, step.bit, values, step.value), step.stored);
        EXPECT_EQ(presence, step.presence);
        // The comparison below reads through the pointer, so the test has to stop here if it is
        // null.
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(std::vector<uint32_t>(values, values + step.values.size()), step.values);
    }
    std::free(values);
}

} // namespace
