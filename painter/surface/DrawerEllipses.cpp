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
// | ellipse | two-region walk through    | the same walk; B = path coordinate - exact one,   |
// |         | the pixel nearest the      | C = fraction of |B|: mode 1 blends the path pixel |
// |         | curve in each column and   | by C and its neighbour towards the curve by 1 - C;|
// |         | row, corners cut           | mode 2 adds both neighbours by 1 -+ C             |
// The ellipse walk's terms reach 4 r^4: 64-bit integers hold them exactly up to radius
// 2^14, beyond which they are doubles. An outline that misses the buffer entirely,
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

// The terms of the ellipse walk: F(x, y) = ry^2 x^2 + rx^2 y^2 - rx^2 ry^2, negative inside
// the curve. Between two neighbouring pixels the walk weighs the sum of F over both, twice
// F at their midpoint plus half the coefficient of their axis: compared with the midpoint
// alone it leans a little towards the inner pixel, and being whole it breaks every tie the
// same way in both directions of the walk.
template <typename T> class EllipseTerms
{
public:
    EllipseTerms(int64_t rx, int64_t ry)
        : m_rx(rx), m_ry(ry), m_rx2(static_cast<T>(rx) * static_cast<T>(rx)),
          m_ry2(static_cast<T>(ry) * static_cast<T>(ry))
    {
    }

    // True when (x, y) belongs to the outline and is no corner cut off it.
    bool Kept(int64_t x, int64_t y) const
    {
        if (!On(x, y))
            return false;
        // A corner between outline pixels on its left and below it is dropped when the
        // diagonal between those two follows the curve: the outline stays one pixel thin.
        return !(x > 0 && y > 0 && On(x - 1, y) && On(x, y - 1) && Column(x - 1, y - 1) <= 0 &&
                 Row(x - 1, y) >= 0);
    }

private:
    T F(int64_t x, int64_t y) const
    {
        const T tx = static_cast<T>(x);
        const T ty = static_cast<T>(y);
        return m_ry2 * tx * tx + m_rx2 * ty * ty - m_rx2 * m_ry2;
    }
    // Row y across columns x and x + 1; column x across rows y and y + 1.
    T Row(int64_t x, int64_t y) const { return F(x, y) + F(x + 1, y); }
    T Column(int64_t x, int64_t y) const { return F(x, y) + F(x, y + 1); }

    // The pixel of its column nearest where the curve crosses it, or of its row.
    bool On(int64_t x, int64_t y) const
    {
        if (x < 0 || y < 0 || x > m_rx || y > m_ry)
            return false;
        if ((y == 0 || Column(x, y - 1) <= 0) && Column(x, y) > 0)
            return true;
        return (x == 0 || Row(x - 1, y) < 0) && Row(x, y) >= 0;
    }

    int64_t m_rx;
    int64_t m_ry;
    T m_rx2;
    T m_ry2;
};

// The ellipse walk: visit(x, y, region) for every point of the first quadrant from
// (0, ry) to (rx, 0), region 1 stepping x (along the row or diagonally down) while the
// outline goes on to the right, region 2 stepping y (straight or diagonally) down to 0.
// The outline holds the pixel nearest the curve in every column and every row, so thin
// ellipses keep their ends; every point is visited once.
template <typename T, typename Visit> void WalkEllipse(int64_t rx, int64_t ry, Visit visit)
{
    const EllipseTerms<T> terms(rx, ry);
    int64_t x = 0;
    int64_t y = ry;
    for (;;) {
        visit(x, y, 1);
        if (terms.Kept(x + 1, y)) {
            ++x;
        } else if (terms.Kept(x + 1, y - 1)) {
            ++x;
            --y;
        } else {
            break;
        }
    }
    while (y > 0) {
        if (!terms.Kept(x, y - 1))
            ++x;
        --y;
        visit(x, y, 2);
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
