/*
 * Feeds UTF-16 units with repeat counts to a joiner and checks the UTF-8 text returned after each.
 * A high surrogate gives no text and is held until the next unit settles it.
 */
#include "platform_win32/windows/CQXVCharJoiner.h"

#include <gtest/gtest.h>

namespace {

TEST(CQXVCharJoinerTest, ConvertsUnitsAndJoinsSurrogatePairs)
{
    struct Step
    {
        char16_t unit;
        uint32_t count;
        const char* expected;
    };
    struct Case
    {
        const char* name;
        Step steps[3];
        int stepCount;
    };
    // The pair D83D DE00 is 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, four bytes in UTF-8. A low
    // half on its own is encoded as three bytes.
    const Case kCases[] = {
        {"ascii letter", {{u'a', 1, "a"}}, 1},
        {"repeated", {{u'b', 3, "bbb"}}, 1},
        {"two-byte character", {{u'\u00e9', 1, "\xC3\xA9"}}, 1},
        {"three-byte character", {{u'\u20ac', 1, "\xE2\x82\xAC"}}, 1},
        {"pair in two messages", {{0xD83D, 1, ""}, {0xDE00, 1, "\xF0\x9F\x98\x80"}}, 2},
        {"high half replaced by a letter", {{0xD83D, 1, ""}, {u'x', 1, "x"}}, 2},
        {"lone low half", {{0xDE00, 1, "\xED\xB8\x80"}}, 1},
        {"count zero", {{u'a', 0, ""}}, 1},
        {"second high half wins", {{0xD83D, 1, ""}, {0xD83C, 1, ""}, {0xDF89, 1, "\xF0\x9F\x8E\x89"}}, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh joiner per case keeps a held half out of the next one.
        CQXVCharJoiner joiner;
        for (int i = 0; i < c.stepCount; ++i)
            EXPECT_EQ(joiner.Take(c.steps[i].unit, c.steps[i].count), c.steps[i].expected) << "step " << i;
    }
}

} // namespace
