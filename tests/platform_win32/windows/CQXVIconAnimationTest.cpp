/*
 * Checks the timing and the icon order of an animation that is started with a number of ticks and
 * then asked at each tick which icon to show. Tick returns false once the ticks are used up, after
 * Stop, or when Start was never called.
 */
#include "platform_win32/windows/CQXVIconAnimation.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(CQXVIconAnimationTest, IntervalsBelowSixtyBecomeHalfASecond)
{
    // 59 and 60 pin the boundary: 60 is the first value kept as it is.
    EXPECT_EQ(CQXVIconAnimation::Interval(10), 500u);
    EXPECT_EQ(CQXVIconAnimation::Interval(59), 500u);
    EXPECT_EQ(CQXVIconAnimation::Interval(60), 60u);
}

// Five ticks show five icons, cycling through the list; the sixth stops.
TEST(CQXVIconAnimationTest, ShowsOneIconPerTickUntilTheLimit)
{
    struct Case
    {
        const char* name;
        int iconCount;
        std::vector<int> shown;
    };
    const Case kCases[] = {
        {"three icons", 3, {0, 1, 2, 0, 1}},
        {"one icon", 1, {0, 0, 0, 0, 0}},
        {"no icons", 0, {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CQXVIconAnimation animation;
        animation.Start(5);
        std::vector<int> shown;
        // No row expects this value, so a Tick that returned true without writing an icon would
        // show up in the list.
        int icon = 0xDEAD;
        while (animation.Tick(c.iconCount, &icon))
            shown.push_back(icon);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(CQXVIconAnimationTest, StopAndZeroTicksEndAtOnce)
{
    CQXVIconAnimation animation;
    int icon = 0;
    EXPECT_FALSE(animation.Tick(2, &icon));
    animation.Start(3);
    animation.Stop();
    EXPECT_FALSE(animation.Tick(2, &icon));
}

} // namespace
