/*
 * Checks that a measured text size is replaced by the size of the box around the text once turned
 * by an angle in degrees.
 */
#include "platform_win32/surface/GPRotatedMeasure.h"

#include <gtest/gtest.h>

namespace {

TEST(GPRotatedMeasureTest, TurnsTheMeasuredBox)
{
    struct Case
    {
        int angle;
        int width, height;
    };
    // A text measured 100 x 20 unrotated.
    const Case cases[] = {
        {0, 100, 20},   {180, 100, 20}, {360, 100, 20}, {90, 20, 100}, {270, 20, 100},
        {450, 20, 100}, {-90, 20, 100}, {45, 85, 85},   {30, 97, 67},  {10, 102, 37},
    };
    // Slanted boxes add both sides' shares: at 30 degrees the width is 100 x 0.866 + 20 x 0.5 =
    // 96.6, rounded to 97.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        int size[2] = {100, 20};
        RotateMeasuredSize(c.angle, size);
        EXPECT_EQ(size[0], c.width);
        EXPECT_EQ(size[1], c.height);
    }
    // A null size has to be tolerated.
    RotateMeasuredSize(90, nullptr);
}

} // namespace
