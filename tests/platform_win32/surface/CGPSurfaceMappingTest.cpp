#include "platform_win32/surface/CGPSurfaceMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform_win32/support/SinglePrecision.h"

namespace {

// Each step of the mapping rounded to single precision, independently of the hardware.
int ExpectedCoord(int value, float scale, int centre, int origin)
{
    float scaled = RoundToSingle(static_cast<double>(value - centre) * scale);
    float mapped =
        RoundToSingle(RoundToSingle(static_cast<double>(scaled) + centre) + static_cast<double>(origin));
    return static_cast<int>(std::trunc(mapped));
}

// Extended precision (the x87 unit of 32-bit code) puts a tenth of the coordinates one
// pixel off at zoom 70 %: 10 x 0.7f is 6.99999988, which single precision rounds to 7.
TEST(CGPSurfaceMappingTest, MapsInSinglePrecision)
{
    struct Case
    {
        const char* name;
        int zoom;
        int centre;
        int origin;
    };
    const Case cases[] = {
        {"zoom 70 %", 70, 0, 0},
        {"zoom 70 % about a centre, moved", 70, 300, 17},
        {"zoom 33 %", 33, 0, 0},
        {"zoom 110 % about a centre, moved back", 110, 51, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPSurfaceMapping mapping;
        mapping.SetScaleCentre(c.centre, c.centre);
        mapping.PushOrigin(c.origin, c.origin);
        mapping.PushZoom(c.zoom, c.zoom);
        float scale = RoundToSingle(c.zoom / 100.0);
        std::vector<std::string> off;
        for (int x = 0; x <= 600; ++x) {
            CGPPoint mapped = mapping.Map(x, x);
            int expected = ExpectedCoord(x, scale, c.centre, c.origin);
            if (mapped.x != expected || mapped.y != expected)
                off.push_back(std::to_string(x) + " -> " + std::to_string(mapped.x) + " for " +
                              std::to_string(expected));
        }
        EXPECT_TRUE(off.empty()) << off.size() << " of 601 off, the first " << off.front();
    }
    CGPSurfaceMapping mapping;
    mapping.PushZoom(70, 70);
    EXPECT_EQ(mapping.Map(10, 10).x, 7);
    EXPECT_EQ(mapping.ScaleWidth(10), 7);
}

// Each step of the unscaled mapping in single precision, held to the 32-bit range.
int ExpectedUnscaled(int value, int centre, int origin)
{
    float distance = RoundToSingle(static_cast<double>(static_cast<int64_t>(value) - centre));
    float sum = RoundToSingle(static_cast<double>(distance) + RoundToSingle(centre));
    float mapped = RoundToSingle(static_cast<double>(sum) + RoundToSingle(origin));
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(mapped)), -2147483648.0, 2147483647.0));
}

// Unscaled, a point is still moved in single precision: beyond 2^24 the sum rounds to
// an even step, near the range's ends it sticks there, and a zoom pushed and popped leaves
// the scale exactly 1 again.
TEST(CGPSurfaceMappingTest, MapsUnscaledPointsInSinglePrecision)
{
    struct Case
    {
        const char* name;
        int value;
        int centre;
        int origin;
        int zoomedAndBack; // a zoom percentage pushed and popped first, 0 for none
    };
    const Case cases[] = {
        {"small, moved", 37, 0, 5, 0},
        {"negative, about a centre", -4097, 250, -13, 0},
        {"value at 2^22", 1 << 22, 0, 3, 0},
        {"value just past 2^22", (1 << 22) + 1, 0, 3, 0},
        {"value odd past 2^24", (1 << 24) + 3, 0, 0, 0},
        {"origin takes the sum past 2^24", (1 << 23) + 1, 0, (1 << 23) + 2, 0},
        {"centre far away", 5, -(1 << 25) - 1, 0, 0},
        {"origin far away, negative", -3, 0, -(1 << 26) - 3, 0},
        {"near the range's end", 0x7FFFFF00, 0, 0x7FFFFF00, 0},
        {"after zoom 200 % and back", 1001, 17, 9, 200},
        {"past 2^24 after zoom 50 % and back", (1 << 24) + 1, 0, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPSurfaceMapping mapping;
        mapping.SetScaleCentre(c.centre, -c.centre);
        mapping.PushOrigin(c.origin, -c.origin);
        if (c.zoomedAndBack != 0) {
            mapping.PushZoom(c.zoomedAndBack, c.zoomedAndBack);
            mapping.PopZoom();
        }
        ASSERT_TRUE(mapping.IsUnscaled());
        CGPPoint mapped = mapping.Map(c.value, -c.value);
        EXPECT_EQ(mapped.x, ExpectedUnscaled(c.value, c.centre, c.origin));
        EXPECT_EQ(mapped.y, ExpectedUnscaled(-c.value, -c.centre, -c.origin));
    }
}

} // namespace
