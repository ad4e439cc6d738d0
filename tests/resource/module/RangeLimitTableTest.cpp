/*
 * Pins down a clamping table that is read with signed indexes from -256 to 1151, and the pairing
 * of the calls that build and free it. A build is matched by one free, and the table has to stay
 * readable until the last of them.
 */
#include "resource/module/RangeLimitTable.h"

#include <gtest/gtest.h>

TEST(RangeLimitTableTest, ClampsEveryIndexOfItsRange)
{
    const uint8_t* table = BuildRangeLimitTable();
    ASSERT_NE(table, nullptr);
    struct Case
    {
        const char* name;
        int index;
        int expected;
    };
    // The samples sit at the steps of the table: 0 up to index 0, the index itself up to 255, 255
    // up to 639, 0 up to 1024, then index - 1024, so 1100 gives 76.
    const Case cases[] = {
        {"lowest", -256, 0},    {"-1", -1, 0},     {"0", 0, 0},       {"255", 255, 255},
        {"256", 256, 255},      {"300", 300, 255}, {"639", 639, 255}, {"640", 640, 0},
        {"900", 900, 0},        {"1023", 1023, 0}, {"1024", 1024, 0}, {"1100", 1100, 76},
        {"highest", 1151, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table[c.index], c.expected);
    }
    FreeRangeLimitTable();
}

// Two decoders built and freed in crossed order: each reads a valid table throughout.
TEST(RangeLimitTableTest, StaysValidForDecodersFreedInCrossedOrder)
{
    const uint8_t* first = BuildRangeLimitTable();
    const uint8_t* second = BuildRangeLimitTable();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "one table for every decoder";
    FreeRangeLimitTable(); // the first decoder goes
    EXPECT_EQ(second[300], 255);
    EXPECT_EQ(second[100], 100);
    const uint8_t* third = BuildRangeLimitTable();
    FreeRangeLimitTable(); // the second goes
    EXPECT_EQ(third[-1], 0);
    EXPECT_EQ(third[900], 0);
    FreeRangeLimitTable();
    EXPECT_EQ(GetRangeLimitTable(), first);
}
