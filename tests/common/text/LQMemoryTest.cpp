/*
 * Checks the bit-field accessors, the copy, fill and swap helpers, and the conversion from degrees
 * to radians. The helpers work on memory through pointers, and several checks pin that a null
 * pointer makes the call do nothing.
 */
#include "common/text/LQMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(LQMemoryTest, GetAndSetBits32)
{
    struct Case
    {
        const char* name;
        uint32_t value;
        uint32_t mask;
        uint32_t read;
        uint32_t field;
        uint32_t written;
    };
    // The field is counted from the lowest set bit of the mask. With mask 0x0F00 the value
    // 0x12345678 reads as 0x600 >> 8 = 6, and writing 0xA puts 0xA00 in its place. A field of 0x1F
    // becomes 0x1F00 and is cut to 0x0F00, so neighbouring bits survive.
    const Case cases[] = {
        {"middle nibble", 0x12345678, 0x0F00, 0x6, 0xA, 0x12345A78},
        {"top bit", 0x80000001, 0x80000000, 1, 0, 0x00000001},
        {"field wider than the mask", 0x00000000, 0x0F00, 0, 0x1F, 0x00000F00},
        {"mask of 0", 0xFFFFFFFF, 0, 0, 0x7, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t value = c.value;
        EXPECT_EQ(GetBits32(&value, c.mask), c.read);
        SetBits32(&value, c.mask, c.field);
        EXPECT_EQ(value, c.written);
    }
    EXPECT_EQ(GetBits32(nullptr, 0xF), 0u);
    SetBits32(nullptr, 0xF, 1);
}

TEST(LQMemoryTest, GetAndSetBitsNarrow)
{
    uint16_t word = 0x0F00;
    EXPECT_EQ(GetBits16(&word, 0x0F00), 0xF);
    SetBits16(&word, 0x00F0, 0x3);
    EXPECT_EQ(word, 0x0F30);
    uint8_t byte = 0x81;
    EXPECT_EQ(GetBits8(&byte, 0x80), 1);
    SetBits8(&byte, 0x80, 0);
    EXPECT_EQ(byte, 0x01);
    SetBits8(&byte, 0, 0xFF);
    EXPECT_EQ(byte, 0x01);
}

TEST(LQMemoryTest, CopySetAndSwap)
{
    uint8_t a[4] = {1, 2, 3, 4};
    uint8_t b[4] = {};
    MemCopy(b, a, 4);
    EXPECT_EQ(b[3], 4);
    // The null source must leave b as 1, 2, 3, 4. The 3 checked below depends on that, and on
    // MemSet stopping after two bytes.
    MemCopy(b, nullptr, 4);
    MemSet(b, 9, 2);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(b[2], 3);
    uint32_t x = 1, y = 2;
    SwapInt(&x, &y);
    EXPECT_EQ(x, 2u);
    EXPECT_EQ(y, 1u);
    uint16_t s = 5, t = 6;
    SwapShort(&s, &t);
    EXPECT_EQ(s, 6);
    SwapChar(&a[0], nullptr);
    EXPECT_EQ(a[0], 1);
}

TEST(LQMemoryTest, DegreesToRadians)
{
    EXPECT_FLOAT_EQ(DegToRadF(180.0f), 3.141593f);
    EXPECT_DOUBLE_EQ(DegToRad(90.0), 3.1415926535898 / 2);
}

} // namespace
