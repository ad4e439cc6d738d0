/*
 * Checks the whole-number size that a matrix gives to a transformed width and height, and that
 * sizes which cannot be computed or held in an int are refused.
 */
#include "gui/painting/shapes/CGPMatrix.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

// Takes both diagonal terms before m12 and m21, so the arguments are not in row order.
CGPMatrix Make(float m11, float m22, float m12, float m21, float px, float py, float dx, float dy)
{
    CGPMatrix m;
    m.m11 = m11, m.m22 = m22, m.m12 = m12, m.m21 = m21, m.px = px, m.py = py, m.dx = dx, m.dy = dy;
    return m;
}

TEST(CGPMatrixTest, TransformedSize)
{
    struct Case
    {
        const char* name;
        CGPMatrix matrix;
        int width, height;
        bool ok;
        int outWidth, outHeight;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // At half size, 7 by 3 becomes 3.5 by 1.5 and is expected as 4 by 2. The refused rows expect
    // -1, the value set before the call.
    const Case cases[] = {
        {"identity, even", CGPMatrix(), 100, 50, true, 100, 50},
        {"identity, odd", CGPMatrix(), 7, 3, true, 7, 3},
        {"half size rounds half up", Make(0.5f, 0.5f, 0, 0, 0, 0, 0, 0), 7, 3, true, 4, 2},
        {"quarter turn swaps", Make(0, 0, -1, 1, 0, 0, 0, 0), 100, 50, true, 50, 100},
        {"a vanishing denominator fails", Make(1, 1, 0, 0, 0.01f, 0, 0, 0), 200, 10, false, -1, -1},
        {"an infinite term fails", Make(inf, 1, 0, 0, 0, 0, 0, 0), 10, 10, false, -1, -1},
        {"not a number fails", Make(1, 1, 0, 0, nan, 0, 0, 0), 10, 10, false, -1, -1},
        {"a size past 2^31 fails", Make(1e30f, 1, 0, 0, 0, 0, 0, 0), 10, 10, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Preset so that a failing call which still writes its outputs is noticed.
        int w = -1, h = -1;
        EXPECT_EQ(c.matrix.GetTransformedSize(c.width, c.height, &w, &h), c.ok);
        EXPECT_EQ(w, c.outWidth);
        EXPECT_EQ(h, c.outHeight);
    }
}

} // namespace
