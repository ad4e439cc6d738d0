#include "painter/surface/DrawerEllipses.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GP/IGPDrawer.h"
#include "painter/surface/CGPDrawerCanvas.h"

// note [software ellipses]
// The centre is left + width / 2, top + height / 2 and the radii |width / 2|, |height / 2|
// (integer division of the signed width and height); a rectangle without width or height
// draws nothing. Every point is plotted in all four quadrants (and, for a circle, with
// its offsets exchanged too), so the outline is symmetric about both axes (and the
// diagonals) whatever the mode.
// | shape   | mode 0                     | modes 1 and 2                                      |
// |---------|----------------------------|----------------------------------------------------|
// | circle  | midpoint circle            | the same walk; mode 1 blends the path pixel and   |
// |         |                            | its neighbour towards the exact circle by the     |
// |         |                            | fraction of their distance; mode 2 keeps running  |
// |         |                            | coverages of three rings and closes the octant    |
// | ellipse | midpoint ellipse, two      | the same walk; B = path coordinate - exact one,   |
// |         | regions                    | C = fraction of |B|: mode 1 blends the path pixel |
// |         |                            | by C and its neighbour towards the curve by 1 - C;|
// |         |                            | mode 2 adds both neighbours by 1 -+ C             |
// The ellipse walk's decision terms reach 4 r^4: 64-bit integers hold them exactly up to
// radius 2^14, beyond which they are doubles. An outline that misses the buffer entirely,
// or whose inner edge encloses the whole buffer, is not walked at all: none of its pixels
// would be stored.

namespace {

float Fraction(double value)
{
    return static_cast<float>(value - std::floor(value));
}

struct EllipsePlot
{
    CGPDrawerCanvas& canvas;
    uint32_t color;
    int64_t cx;
    int64_t cy;

    void Point(int64_t x, int64_t y, float weight, bool solid) const
    {
        if (solid)
            canvas.Write(x, y, color);
        else
            canvas.Blend(x, y, color, weight);
    }
    void Four(int64_t x, int64_t y, float weight, bool solid = false) const
    {
        Point(cx + x, cy + y, weight, solid);
        Point(cx - x, cy + y, weight, solid);
        Point(cx + x, cy - y, weight, solid);
        Point(cx - x, cy - y, weight, solid);
    }
    void Eight(int64_t x, int64_t y, float weight, bool solid = false) const
    {
        Four(x, y, weight, solid);
        Four(y, x, weight, solid);
    }
};

// Advances the midpoint circle walk by one column.
void StepCircle(int64_t& x, int64_t& y, int64_t& f)
{
    if (f < 0) {
        f += 2 * x + 3;
    } else {
        f += 2 * x + 5 - 2 * y;
        --y;
    }
    ++x;
}

void PlainCircle(const EllipsePlot& plot, int64_t r)
{
    int64_t x = 0;
    int64_t y = r;
    int64_t f = 1 - r;
    // The step that crosses the diagonal is the other octant's to plot: plotting it too
    // would put a pixel beside the outline in every octant.
    while (x <= y) {
        plot.Eight(x, y, 0.0f, true);
        StepCircle(x, y, f);
    }
}

void CoverageCircle(const EllipsePlot& plot, int64_t r)
{
    plot.Eight(0, r, 0.0f);
    plot.Eight(0, r + 1, 1.0f);
    const double rr = static_cast<double>(r) * static_cast<double>(r);
    int64_t x = 0;
    int64_t y = r;
    int64_t f = 1 - r;
    int64_t xx = 0; // x^2 as the running sum of the odd numbers
    for (;;) {
        StepCircle(x, y, f);
        xx += 2 * x - 1;
        const double exact = std::sqrt(std::max(0.0, rr - static_cast<double>(xx)));
        const float h = Fraction(std::fabs(static_cast<double>(y) - exact));
        plot.Eight(x, y, h);
        plot.Eight(x, static_cast<double>(y) <= exact ? y + 1 : y - 1, 1.0f - h);
        if (y < x)
            return;
    }
}

float Uncovered(double coverage)
{
    return static_cast<float>(1.0 - std::clamp(coverage, 0.0, 1.0));
}

void DistanceCircle(const EllipsePlot& plot, int64_t r)
{
    const double k = 1.0 / (static_cast<double>(std::max<int64_t>(r, 1)) * 2.8284);
    double path = 1.0;
    double outer = 0.2;
    double inner = 0.2;
    int64_t x = 0;
    int64_t y = r;
    int64_t f = 1 - r;
    int64_t s = 0;
    int64_t next = y;
    for (;;) {
        plot.Eight(x, y, Uncovered(path));
        plot.Eight(x, y + 1, Uncovered(outer));
        plot.Eight(x, y - 1, Uncovered(inner));
        next = f >= 0 ? y - 1 : y;
        s += f < 0 ? 2 * x + 1 : 2 * x + 2 - 2 * y;
        path = 1.0 - static_cast<double>(std::llabs(s)) * k;
        inner = static_cast<double>(s - 2 * next + 1) * k + 1.0;
        if (x >= y - 3)
            break;
        StepCircle(x, y, f);
        outer = 1.0 - static_cast<double>(2 * next + s + 1) * k;
    }
    // Closes the octant at the diagonal.
    const int64_t lastX = x + 1;
    const double beyond = 1.0 - static_cast<double>(s + 2 * next + 1) * k;
    if (lastX == next) {
        plot.Four(lastX, next, Uncovered(path));
    } else {
        plot.Four(lastX, lastX, Uncovered(inner));
        plot.Four(next, next, Uncovered(beyond));
        plot.Eight(lastX, next, Uncovered(path));
    }
    plot.Eight(lastX, next + 1, Uncovered(beyond));
}

// The midpoint ellipse walk: visit(x, y, region) for every point of the first quadrant,
// region 1 stepping x while the slope is below 1, region 2 stepping y down to 0. The
// decision terms are scaled by 4 to stay whole.
template <typename T, typename Visit> void WalkEllipse(int64_t rx, int64_t ry, Visit visit)
{
    const T rx2 = static_cast<T>(rx) * static_cast<T>(rx);
    const T ry2 = static_cast<T>(ry) * static_cast<T>(ry);
    int64_t x = 0;
    int64_t y = ry;
    T px = 0;
    T py = 2 * rx2 * static_cast<T>(y);
    T p = 4 * ry2 - 4 * rx2 * static_cast<T>(ry) + rx2;
    while (px < py) {
        visit(x, y, 1);
        ++x;
        px += 2 * ry2;
        if (p < 0) {
            p += 4 * (ry2 + px);
        } else {
            --y;
            py -= 2 * rx2;
            p += 4 * (ry2 + px - py);
        }
    }
    const T across = static_cast<T>(2 * x + 1);
    const T down = static_cast<T>(y - 1);
    p = ry2 * across * across + 4 * rx2 * down * down - 4 * rx2 * ry2;
    while (y >= 0) {
        visit(x, y, 2);
        --y;
        py -= 2 * rx2;
        if (p > 0) {
            p += 4 * (rx2 - py);
        } else {
            ++x;
            px += 2 * ry2;
            p += 4 * (rx2 - py + px);
        }
    }
}

template <typename Visit> void WalkEllipse(int64_t rx, int64_t ry, Visit visit)
{
    if (std::max(rx, ry) <= (int64_t{1} << 14))
        WalkEllipse<int64_t>(rx, ry, visit);
    else
        WalkEllipse<double>(rx, ry, visit);
}

// The distance B of a walk point from the exact curve along the region's stepping axis.
double OffCurve(int64_t rx, int64_t ry, int64_t x, int64_t y, int region)
{
    const double a = static_cast<double>(rx);
    const double b = static_cast<double>(ry);
    if (region == 1) {
        const double xd = static_cast<double>(x);
        return static_cast<double>(y) - b / a * std::sqrt(std::max(0.0, a * a - xd * xd));
    }
    const double yd = static_cast<double>(y);
    return static_cast<double>(x) - a / b * std::sqrt(std::max(0.0, b * b - yd * yd));
}

void WeightedEllipse(const EllipsePlot& plot, int64_t rx, int64_t ry, bool both)
{
    plot.Four(0, ry, 0.0f);
    plot.Four(0, ry + 1, 1.0f);
    if (both)
        plot.Four(0, ry - 1, 1.0f);
    bool first = true;
    WalkEllipse(rx, ry, [&](int64_t x, int64_t y, int region) {
        if (first) {
            first = false;
            return;
        }
        const double b = OffCurve(rx, ry, x, y, region);
        const float c = Fraction(std::fabs(b));
        // The neighbour on the side of the exact curve is one further out when B <= 0.
        const int toward = b <= 0 ? 1 : -1;
        const int64_t dx = region == 2 ? 1 : 0;
        const int64_t dy = region == 1 ? 1 : 0;
        plot.Four(x, y, c);
        if (!both) {
            plot.Four(x + toward * dx, y + toward * dy, 1.0f - c);
            return;
        }
        const float signedC = b <= 0 ? c : -c;
        plot.Four(x + dx, y + dy, std::clamp(1.0f - signedC, 0.0f, 1.0f));
        plot.Four(x - dx, y - dy, std::clamp(1.0f + signedC, 0.0f, 1.0f));
    });
}

// True when no pixel of the outline can land in the buffer: the outline's box misses it,
// or the buffer lies wholly inside the outline's inner edge.
bool MissesBuffer(const CGPDrawerCanvas& canvas, int64_t cx, int64_t cy, int64_t rx, int64_t ry)
{
    const int64_t reach = std::max(rx, ry) + 2;
    if (cx + reach < 0 || cy + reach < 0 || cx - reach >= canvas.GetWidth() ||
        cy - reach >= canvas.GetHeight())
        return true;
    if (std::min(rx, ry) < 8)
        return false;
    const double a = static_cast<double>(rx - 4);
    const double b = static_cast<double>(ry - 4);
    for (int64_t x : {int64_t{0}, int64_t{canvas.GetWidth()}}) {
        for (int64_t y : {int64_t{0}, int64_t{canvas.GetHeight()}}) {
            const double u = static_cast<double>(x - cx) / a;
            const double v = static_cast<double>(y - cy) / b;
            if (u * u + v * v >= 1.0)
                return false;
        }
    }
    return true;
}

} // namespace

void DrawDrawerEllipse(CGPDrawerCanvas& canvas, int left, int top, int right, int bottom, uint32_t color,
                       uint8_t mode)
{
    const int64_t width = int64_t{right} - left;
    const int64_t height = int64_t{bottom} - top;
    if (width == 0 || height == 0)
        return;
    const EllipsePlot plot{canvas, color, left + width / 2, top + height / 2};
    const int64_t rx = std::llabs(width / 2);
    const int64_t ry = std::llabs(height / 2);
    if (MissesBuffer(canvas, plot.cx, plot.cy, rx, ry))
        return;
    const bool circle = rx == ry;
    switch (mode) {
    case IGPDrawer::kLineCoverage:
        if (circle)
            CoverageCircle(plot, rx);
        else
            WeightedEllipse(plot, rx, ry, false);
        break;
    case IGPDrawer::kLineDistance:
        if (circle)
            DistanceCircle(plot, rx);
        else
            WeightedEllipse(plot, rx, ry, true);
        break;
    default:
        if (circle)
            PlainCircle(plot, rx);
        else
            WalkEllipse(rx, ry, [&](int64_t x, int64_t y, int) { plot.Four(x, y, 0.0f, true); });
        break;
    }
}
