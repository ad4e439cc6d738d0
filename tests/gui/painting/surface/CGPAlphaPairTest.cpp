/*
 * Checks how one 16-bit word holds a 14-bit value above two flag bits, and that changing the
 * value, the flags or the two alphas leaves the others alone.
 */
#include "gui/painting/surface/CGPAlphaPair.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

// Both flags set first: the value lands in bits 2-15 and the flags stay.
TEST(CGPAlphaPairTest, SetValueStoresFourteenBitsAndKeepsTheFlags)
{
    struct Case
    {
        const char* name;
        int32_t value;
        uint16_t bits; // bits 2-15, shifted down
    };
    // Values from -0x4000 to 0x3FFF keep their low 14 bits, so -1 gives 0x3FFF; anything outside
    // stores 0. The range is tested on the full 32 bits: 0x13FFF cut to 16 bits first would pass
    // as 0x3FFF.
    const Case cases[] = {
        {"zero", 0, 0},
        {"minus one", -1, 0x3FFF},
        {"largest", 0x3FFF, 0x3FFF},
        {"least", -0x4000, 0},
        {"one above", 0x4000, 0},
        {"one below", -0x4001, 0},
        {"wraps to 0x7FFF in 16 bits", 0x13FFF, 0},
        {"int max", INT32_MAX, 0},
        {"int min", INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPAlphaPair pair;
        pair.word = 0xFFFF;
        pair.SetValue(c.value);
        EXPECT_EQ(pair.word >> 2, c.bits);
        EXPECT_EQ(pair.word & 3, 3);
    }
}

TEST(CGPAlphaPairTest, FlagAndAlphas)
{
    CGPAlphaPair pair;
    pair.word = 0x1232;
    // 0x1232 ends in binary 10; the argument 3 turns that into 11 and 2 turns it back, with the
    // upper 14 bits untouched.
    pair.SetFlag(3);
    EXPECT_EQ(pair.word, 0x1233);
    pair.SetFlag(2);
    EXPECT_EQ(pair.word, 0x1232);
    pair.SetAlphas(1, 2);
    EXPECT_EQ(pair.first, 1);
    EXPECT_EQ(pair.second, 2);
    EXPECT_EQ(pair.word, 0x1232);

    CGPAlphaPair copy;
    copy = pair;
    EXPECT_EQ(copy.first, 1);
    EXPECT_EQ(copy.second, 2);
    EXPECT_EQ(copy.word, 0x1232);
}

} // namespace
