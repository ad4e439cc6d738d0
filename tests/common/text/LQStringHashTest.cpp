/*
 * Pins the buckets StringHash gives for known names, and how the two values of HashString depend
 * on letter case. A change to the hash function would show here as changed numbers.
 */
#include "common/text/LQStringHash.h"

#include <gtest/gtest.h>

namespace {

TEST(LQStringHashTest, BucketsOfKnownNames)
{
    struct Case
    {
        const char* text;
        uint32_t plain;
        uint32_t folded;
    };
    // All three spellings of "name" fold to 65, the plain bucket of the lower-case one, so folding
    // goes to lower case. Null gives 0, unlike the empty text, which gives 97.
    const Case cases[] = {
        {"", 97, 97},  {"Name", 44, 65}, {"name", 65, 65}, {"NAME", 3, 65},    {"a", 85, 85},
        {"b", 84, 84}, {"c", 87, 87},    {nullptr, 0, 0},  {"\xC3\xA9", 7, 7}, // bytes from 0x80 count
                                                                               // negative (unsigned they
                                                                               // would give 15)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(StringHash(c.text, 128, CaseFold::Off), c.plain);
        EXPECT_EQ(StringHash(c.text, 128, CaseFold::On), c.folded);
    }
    // The same full hash explains the 97 above: 0xD2D84A61 % 128 is 0x61. A count of 1000 shows
    // that sizes other than powers of two work, and 0 must give 0 instead of a division by zero.
    EXPECT_EQ(StringHash("", 1000, CaseFold::Off), 0xD2D84A61u % 1000);
    EXPECT_EQ(StringHash("name", 0, CaseFold::Off), 0u);
}

TEST(LQStringHashTest, FoldedHashIgnoresLetterCase)
{
    // The folded hash ignores case even with folding off; only the bucket hash follows the mode.
    EXPECT_EQ(HashString("MiXeD", CaseFold::Off).foldedHash, HashString("mixed", CaseFold::Off).foldedHash);
    EXPECT_NE(HashString("MiXeD", CaseFold::Off).bucketHash, HashString("mixed", CaseFold::Off).bucketHash);
    EXPECT_EQ(HashString("MiXeD", CaseFold::On).bucketHash, HashString("mixed", CaseFold::On).bucketHash);
}

} // namespace
