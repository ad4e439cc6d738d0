/*
 * Checks that the helpers of CLQBitField find a field's place in a word from its mask alone. Get
 * and Set run through tables of 32-bit cases and then a few 16-bit calls, while Test and Put work
 * on flag bytes. No case uses the result of an earlier one, so cases can be added or reordered
 * freely.
 */
#include "common/values/CLQBitField.h"

#include <gtest/gtest.h>

namespace {

// The packed words of the seats: an alignment code in bits 12-15 of a 16-bit word, a
// two-bit state in bits 24-25 of a 32-bit word, the lowest and the highest bits.
TEST(CLQBitFieldTest, ReadsTheBitsUnderTheMask)
{
    struct Case
    {
        const char* name;
        uint32_t word;
        uint32_t mask;
        uint32_t expected;
    };
    constexpr Case kCases[] = {
        {"state in 24-25", 0x02C00000, 0x03000000, 2},
        {"top two bits", 0xC0000000, 0xC0000000, 3},
        {"bit 0", 0x00000001, 0x00000001, 1},
        {"other bits ignored", 0xFCFFFFFF, 0x03000000, 0},
        {"no field", 0xFFFFFFFF, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLQBitField::Get(c.word, c.mask), c.expected);
    }
    // The field is moved down to bit 0: 0x7123 under 0xF000 leaves 0x7000, and twelve places down
    // that is 7.
    EXPECT_EQ(CLQBitField::Get(uint16_t{0x7123}, uint16_t{0xF000}), 7);
    EXPECT_EQ(CLQBitField::Get(uint16_t{0x8000}, uint16_t{0x8000}), 1);
}

TEST(CLQBitFieldTest, WritesUnderTheMaskAndKeepsTheRest)
{
    struct Case
    {
        const char* name;
        uint32_t word;
        uint32_t mask;
        uint32_t value;
        uint32_t expected;
    };
    constexpr Case kCases[] = {
        {"into 24-25", 0x00C00000, 0x03000000, 2, 0x02C00000},
        {"cleared", 0xFFFFFFFF, 0x03000000, 0, 0xFCFFFFFF},
        {"wider value cut", 0x00000000, 0x03000000, 0xFF, 0x03000000},
        {"top bits", 0x00000001, 0xC0000000, 3, 0xC0000001},
        {"no field", 0x12345678, 0, 7, 0x12345678},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLQBitField::Set(c.word, c.mask, c.value), c.expected);
    }
    EXPECT_EQ(CLQBitField::Set(uint16_t{0x1000}, uint16_t{0xF000}, 3), 0x3000);
    // Excess value bits must not spill out: 0x1F moved up by 12 is 0x1F000, the mask leaves
    // 0xF000, and the kept 0x0FFF completes 0xFFFF.
    EXPECT_EQ(CLQBitField::Set(uint16_t{0x0FFF}, uint16_t{0xF000}, 0x1F), 0xFFFF);
}

TEST(CLQBitFieldTest, FlagsOfAByte)
{
    EXPECT_TRUE(CLQBitField::Test(0x22, 0x20));
    EXPECT_FALSE(CLQBitField::Test(0x22, 0x04));
    // One shared bit is enough: 0x22 and 0x06 have only 0x02 in common.
    EXPECT_TRUE(CLQBitField::Test(0x22, 0x06));
    EXPECT_EQ(CLQBitField::Put(0x02, 0x80, true), 0x82);
    EXPECT_EQ(CLQBitField::Put(0x82, 0x80, false), 0x02);
    EXPECT_EQ(CLQBitField::Put(0x82, 0x80, true), 0x82);
}

} // namespace
