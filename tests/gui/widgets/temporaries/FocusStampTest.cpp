/*
 * Checks the ordering of focus stamps, which run in a cycle so that a small stamp after the wrap
 * still counts as newer.
 */
#include "gui/widgets/temporaries/FocusStamp.h"

#include <gtest/gtest.h>

namespace {

TEST(FocusStampTest, ComparesOverTheCycle)
{
    struct Case
    {
        const char* name;
        uint32_t a;
        uint32_t b;
        bool newer;
    };
    // From 1, a stamp kFocusStampMax / 2 steps ahead is still newer, and one step more turns it
    // older. Stamp 0 loses to a valid one, and a stamp above the maximum is not newer.
    const Case cases[] = {
        {"later", 9, 5, true},
        {"earlier", 5, 9, false},
        {"equal", 7, 7, false},
        {"after the wrap", 1, kFocusStampMax, true},
        {"before the wrap", kFocusStampMax, 1, false},
        {"half a cycle on", 1 + kFocusStampMax / 2, 1, true},
        {"just past half a cycle", 2 + kFocusStampMax / 2, 1, false},
        {"valid against none", 1, 0, true},
        {"none against valid", 0, 1, false},
        {"out of range", kFocusStampMax + 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsFocusStampNewer(c.a, c.b), c.newer);
    }
}

} // namespace
