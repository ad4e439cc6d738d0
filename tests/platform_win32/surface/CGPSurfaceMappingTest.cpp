#include "platform_win32/surface/CGPSurfaceMapping.h"

#include <cmath>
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

} // namespace
