/*
 * Checks where a window of a given size lands when it is centred in one rectangle and kept inside
 * another.
 */
#include "platform_win32/windows/QXVWindowPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(QXVWindowPlacementTest, CentresInsideTheClampRectangle)
{
    struct Case
    {
        const char* name;
        CGPRect area;
        CGPRect clamp;
        int width;
        int height;
        CGPPoint expected;
    };
    // Near the right edge, the centre 800 less half the width gives 650, which is pulled back to
    // 800 - 300 = 500. A window too wide for the clamp rectangle starts at its left edge: 500 -
    // 500 = 0 becomes 100 with the offset work area, while its height still centres at 340 - 25 =
    // 315.
    const Case kCases[] = {
        {"fits", CGPRect(0, 0, 800, 600), CGPRect(0, 0, 800, 600), 200, 100, CGPPoint(300, 250)},
        {"larger than the work area", CGPRect(0, 0, 800, 600), CGPRect(0, 0, 800, 600), 1000, 700,
         CGPPoint(0, 0)},
        {"larger with an offset work area", CGPRect(100, 40, 900, 640), CGPRect(100, 40, 900, 640), 1000, 50,
         CGPPoint(100, 315)},
        {"parent near the right edge", CGPRect(700, 0, 900, 100), CGPRect(0, 0, 800, 600), 300, 50,
         CGPPoint(500, 25)},
        {"parent above the top", CGPRect(100, -200, 300, 0), CGPRect(0, 0, 800, 600), 100, 100,
         CGPPoint(150, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CGPPoint at = CenterInArea(c.area, c.clamp, c.width, c.height);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

} // namespace
