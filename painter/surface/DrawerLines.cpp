#include "painter/surface/DrawerLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GP/IGPDrawer.h"
#include "painter/surface/CGPDrawerCanvas.h"

// note [software lines]
// Every mode draws a zero-length line as nothing, and a horizontal or vertical line as
// solid pixels from the start, one step at a time, stopping before the end point and at
// the first pixel outside the buffer. Otherwise:
// | mode | algorithm                                                                    |
// |------|------------------------------------------------------------------------------|
// | 0    | Bresenham; the end point is not drawn; stops at the first pixel outside      |
// | 1    | Wu-style coverage in single precision from the end with the smaller major    |
// |      | coordinate: both ends get a half-covered pair, the columns (rows) between    |
// |      | them two pixels whose coverages sum to 1; pixels outside do not stop it      |
// | 2    | Bresenham carrying the distance u of the centre pixel from the ideal line;  |
// |      | it and its two neighbours across the line get coverage 1 - |d| / sqrt(2)     |
// |      | (0 beyond sqrt(2)); stops after the step whose centre pixel is outside      |
// A blended pixel keeps the existing colour in the share w = 1 - coverage.
//
// Arithmetic is 64-bit: the span of two 32-bit endpoints overflows 32 bits. Mode 1 walks
// only the columns (rows) inside the buffer, so a line across the whole 32-bit range costs
// what its visible part does; the pixels are those the full walk would write.
//
// Mode 2 measures the neighbours' distances in the direction of the minor step, whichever
// way the line runs, so that a line and its mirror image get mirrored coverage.

namespace {

int Sign(int64_t value)
{
    return value < 0 ? -1 : 1;
}

// Solid pixels of a horizontal or vertical line, stopping at the first one outside;
// answers the pixels stepped.
int64_t DrawStraight(CGPDrawerCanvas& canvas, int64_t x, int64_t y, int64_t x2, int64_t y2, uint32_t color)
{
    const int sx = x2 == x ? 0 : Sign(x2 - x);
    const int sy = y2 == y ? 0 : Sign(y2 - y);
    if (canvas.GetHook() == nullptr && sy == 0 && canvas.Holds(x, y)) {
        // The run up to the end or the buffer's edge, whichever comes first.
        const int64_t end = sx > 0 ? std::min<int64_t>(x2, canvas.GetWidth()) : std::max<int64_t>(x2, -1);
        const int64_t from = sx > 0 ? x : end + 1;
        const int64_t run = (x - end) * -sx;
        std::fill_n(canvas.Row(static_cast<int>(y)) + from, run, CGPDrawerCanvas::SwapRedBlue(color));
        return run;
    }
    int64_t steps = 0;
    for (; x != x2 || y != y2; x += sx, y += sy) {
        ++steps;
        if (!canvas.Write(x, y, color))
            break;
    }
    return steps;
}

int64_t DrawBresenham(CGPDrawerCanvas& canvas, int64_t x, int64_t y, int64_t x2, int64_t y2, uint32_t color)
{
    const int64_t adx = std::llabs(x2 - x);
    const int64_t ady = std::llabs(y2 - y);
    const int sx = Sign(x2 - x);
    const int sy = Sign(y2 - y);
    int64_t steps = 0;
    if (adx < ady) {
        for (int64_t e = -ady; y != y2; y += sy) {
            ++steps;
            if (!canvas.Write(x, y, color))
                return steps;
            e += 2 * adx;
            if (e >= 0) {
                x += sx;
                e -= 2 * ady;
            }
        }
        return steps;
    }
    for (int64_t e = -adx; x != x2; x += sx) {
        ++steps;
        if (!canvas.Write(x, y, color))
            return steps;
        e += 2 * ady;
        if (e >= 0) {
            y += sy;
            e -= 2 * adx;
        }
    }
    return steps;
}

float Fraction(float value)
{
    return value - std::floor(value);
}

// Mode 1 along a primary axis: (u, v) are (x, y) for a shallow line and (y, x) for a steep
// one. Plot exchanges them back.
struct CoverageLine
{
    CGPDrawerCanvas& canvas;
    uint32_t color;
    bool steep;

    void Plot(int64_t u, int64_t v, float weight) const
    {
        if (steep)
            canvas.Blend(v, u, color, weight);
        else
            canvas.Blend(u, v, color, weight);
    }

    void PlotPair(int64_t u, float v, float gap) const
    {
        const auto whole = static_cast<int64_t>(std::floor(v));
        Plot(u, whole, Fraction(v) * gap);
        Plot(u, whole + 1, (1.0f - Fraction(v)) * gap);
    }

    // Answers the columns (rows) stepped, the two ends included.
    int64_t Draw(int64_t u1, int64_t v1, int64_t u2, int64_t v2) const;
};

int64_t CoverageLine::Draw(int64_t u1, int64_t v1, int64_t u2, int64_t v2) const
{
    if (u2 < u1) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const float g = static_cast<float>(v2 - v1) / static_cast<float>(u2 - u1);
    // The ends sit on pixel centres: integer part of u + 0.5 is u, the gap 1 - 0.5.
    const float firstV = static_cast<float>(v1);
    PlotPair(u1, firstV, 0.5f);
    PlotPair(u2, static_cast<float>(v2), 0.5f);
    // The columns between the ends that lie inside the buffer.
    const int64_t limit = steep ? canvas.GetHeight() : canvas.GetWidth();
    const int64_t from = std::max<int64_t>(u1 + 1, 0);
    const int64_t to = std::min<int64_t>(u2 - 1, limit - 1);
    if (from > to)
        return 2;
    float v = firstV + g;
    if (from > u1 + 1)
        v = firstV + g * static_cast<float>(from - u1);
    for (int64_t u = from; u <= to; ++u, v += g) {
        const auto whole = static_cast<int64_t>(std::floor(v));
        Plot(u, whole, Fraction(v));
        Plot(u, whole + 1, 1.0f - Fraction(v));
    }
    return 2 + (to - from + 1);
}

// Mode 2 along a primary axis, as CoverageLine names the axes.
struct DistanceLine
{
    CGPDrawerCanvas& canvas;
    uint32_t color;
    bool steep;

    bool Plot(int64_t u, int64_t v, double distance) const
    {
        const double d = std::fabs(distance);
        const double coverage = d > 1.4142136 ? 0.0 : 1.0 - d * 0.70711;
        const auto weight = static_cast<float>(1.0 - coverage);
        return steep ? canvas.Blend(v, u, color, weight) : canvas.Blend(u, v, color, weight);
    }

    // Answers the steps along the primary axis.
    int64_t Draw(int64_t u, int64_t v, int64_t u2, int64_t v2) const;
};

int64_t DistanceLine::Draw(int64_t u, int64_t v, int64_t u2, int64_t v2) const
{
    const int64_t adu = std::llabs(u2 - u);
    const int64_t adv = std::llabs(v2 - v);
    const int su = Sign(u2 - u);
    const int sv = Sign(v2 - v);
    const double du = static_cast<double>(adu);
    const double dv = static_cast<double>(adv);
    const double length = std::sqrt(du * du + dv * dv);
    const double m = 1.0 / (2.0 * length);
    const double across = du / length;
    int64_t t = 2 * adv - adu;
    int64_t e = 0;
    int64_t steps = 0;
    for (; u != u2; u += su) {
        ++steps;
        const double offset = static_cast<double>(e) * m;
        const bool centreWritten = Plot(u, v, offset);
        Plot(u, v + sv, across - offset);
        Plot(u, v - sv, across + offset);
        if (!centreWritten)
            return steps;
        if (t < 0) {
            e = adu + t;
            t += 2 * adv;
        } else {
            e = t - adu;
            t += 2 * adv - 2 * adu;
            v += sv;
        }
    }
    return steps;
}

} // namespace

int64_t DrawDrawerLine(CGPDrawerCanvas& canvas, int x1, int y1, int x2, int y2, uint32_t color, uint8_t mode)
{
    if (x1 == x2 && y1 == y2)
        return 0;
    if (x1 == x2 || y1 == y2)
        return DrawStraight(canvas, x1, y1, x2, y2, color);
    const int64_t adx = std::llabs(int64_t{x2} - x1);
    const int64_t ady = std::llabs(int64_t{y2} - y1);
    // A diagonal counts as steep in mode 1 and as shallow in mode 2.
    const bool steep = adx < ady;
    switch (mode) {
    case IGPDrawer::kLineCoverage:
        if (adx <= ady)
            return CoverageLine{canvas, color, true}.Draw(y1, x1, y2, x2);
        return CoverageLine{canvas, color, false}.Draw(x1, y1, x2, y2);
    case IGPDrawer::kLineDistance:
        if (steep)
            return DistanceLine{canvas, color, true}.Draw(y1, x1, y2, x2);
        return DistanceLine{canvas, color, false}.Draw(x1, y1, x2, y2);
    default:
        return DrawBresenham(canvas, x1, y1, x2, y2, color);
    }
}
