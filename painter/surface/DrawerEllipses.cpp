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
//
// note [cutting the walk to the buffer]
// A walk point (x, y) is plotted at the centre plus or minus its offsets, so it matters
// only when some mirror lands in the buffer: x in the offsets that reach the buffer's
// columns, y in those that reach its rows (each one range, with a margin of 2 for the
// weighted neighbours). The walks are monotone (x never falls, y never rises), so the
// points that matter form one run of the walk per range, found by halving over the walk's
// closed forms and then walked as the whole walk would walk them, in the same order:
// - the midpoint circle's y in column x, up to the diagonal, is the largest y with
//   y (y - 1) < r^2 - x^2, and its other terms follow from x and y; an octant point also
//   lands at (y, x), which gives a second run;
// - the ellipse walk visits every point of its outline once: in region 1 the highest
//   outline point of each column, in region 2 the only outline point of each row. Region 1
//   ends at the first column after which neither next step is on the outline: no earlier
//   than one column before the point where the slope is -1 and no later than the point
//   where it is -4, and the walk from the first to the end is about the square root of the
//   radius long. It is taken only when the buffer reaches between those two points;
//   otherwise every point that matters is in the one region.
// So an outline of radius near 2^31 that crosses a small buffer costs steps in proportion
// to the buffer and the logarithm of the radius, plus the square root of the radius when
// the buffer lies where an ellipse's walk turns; never in proportion to the radius.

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

// A closed range of offsets from the centre; empty when lo > hi.
struct OffsetSpan
{
    int64_t lo;
    int64_t hi;

    bool IsEmpty() const { return lo > hi; }
    bool Holds(int64_t offset) const { return offset >= lo && offset <= hi; }
};

// The offsets d >= 0 at which centre + d or centre - d lies in [-margin, size - 1 + margin]:
// one range, since both sides reach offset 0 whenever both reach the buffer at all.
OffsetSpan ReachingOffsets(int64_t centre, int64_t size, int64_t margin)
{
    const int64_t low = -margin;
    const int64_t high = size - 1 + margin;
    if (centre < low)
        return {low - centre, high - centre};
    if (centre > high)
        return {centre - high, centre - low};
    return {0, std::max(high - centre, centre - low)};
}

// The first index of [lo, hi] where holds answers true, for a test that is false and then
// true along the range; hi + 1 when it never holds. Each probe counts a step.
template <typename Holds> int64_t FirstWhere(int64_t lo, int64_t hi, int64_t& steps, Holds holds)
{
    int64_t end = hi + 1;
    while (lo < end) {
        const int64_t middle = lo + (end - lo) / 2;
        ++steps;
        if (holds(middle))
            end = middle;
        else
            lo = middle + 1;
    }
    return lo;
}

// The midpoint circle walk: at column x its row y and its decision term
// f = (x + 1)^2 + y^2 - y - r^2, which decides whether the next column steps down. See note
// [cutting the walk to the buffer].
struct CircleWalk
{
    int64_t r;
    int64_t x;
    int64_t y;
    int64_t f;

    // The walk's row of column x, for x up to the diagonal.
    static int64_t RowAt(int64_t r, int64_t x)
    {
        const int64_t room = r * r - x * x;
        auto y = static_cast<int64_t>((1.0 + std::sqrt(1.0 + 4.0 * static_cast<double>(room))) / 2.0);
        while (y > 0 && y * (y - 1) >= room)
            --y;
        while ((y + 1) * y < room)
            ++y;
        return y;
    }
    static CircleWalk At(int64_t r, int64_t x)
    {
        const int64_t y = RowAt(r, x);
        return CircleWalk{r, x, y, (x + 1) * (x + 1) - r * r + y * y - y};
    }
    // The last column on or before the diagonal.
    static int64_t LastBeforeDiagonal(int64_t r, int64_t& steps)
    {
        return FirstWhere(0, r, steps, [r](int64_t x) { return x > RowAt(r, x); }) - 1;
    }

    void Step()
    {
        if (f < 0) {
            f += 2 * x + 3;
        } else {
            f += 2 * x + 5 - 2 * y;
            --y;
        }
        ++x;
    }
};

// The runs of columns 0 .. last (on or before the diagonal) whose octant point (x, y) or its
// mirror (y, x) can land in the buffer, merged and in increasing order: run(from, to).
template <typename Run>
void ForCircleRuns(int64_t r, int64_t last, OffsetSpan xs, OffsetSpan ys, int64_t& steps, Run run)
{
    // The columns in across whose row lies in down: the rows fall as the columns grow.
    auto columns = [&](OffsetSpan across, OffsetSpan down) {
        if (across.IsEmpty() || down.IsEmpty())
            return OffsetSpan{1, 0};
        const int64_t from =
            FirstWhere(0, last, steps, [&](int64_t x) { return CircleWalk::RowAt(r, x) <= down.hi; });
        const int64_t to =
            FirstWhere(0, last, steps, [&](int64_t x) { return CircleWalk::RowAt(r, x) < down.lo; }) - 1;
        return OffsetSpan{std::max(from, across.lo), std::min({to, across.hi, last})};
    };
    OffsetSpan first = columns(xs, ys);
    OffsetSpan second = columns(ys, xs);
    if (first.IsEmpty() || (!second.IsEmpty() && second.lo < first.lo))
        std::swap(first, second);
    if (first.IsEmpty())
        return;
    if (!second.IsEmpty() && second.lo <= first.hi + 1) {
        first.hi = std::max(first.hi, second.hi);
        second = OffsetSpan{1, 0};
    }
    run(first.lo, first.hi);
    if (!second.IsEmpty())
        run(second.lo, second.hi);
}

int64_t PlainCircle(const EllipsePlot& plot, int64_t r, OffsetSpan xs, OffsetSpan ys)
{
    int64_t steps = 0;
    // The step that crosses the diagonal is the other octant's to plot: plotting it too
    // would put a pixel beside the outline in every octant.
    const int64_t last = CircleWalk::LastBeforeDiagonal(r, steps);
    ForCircleRuns(r, last, xs, ys, steps, [&](int64_t from, int64_t to) {
        for (CircleWalk walk = CircleWalk::At(r, from);; walk.Step()) {
            ++steps;
            plot.Eight(walk.x, walk.y, 0.0f, true);
            if (walk.x == to)
                break;
        }
    });
    return steps;
}

void CoverageColumn(const EllipsePlot& plot, const CircleWalk& walk, double rr)
{
    if (walk.x == 0) {
        plot.Eight(0, walk.r, 0.0f);
        plot.Eight(0, walk.r + 1, 1.0f);
        return;
    }
    const double exact = std::sqrt(std::max(0.0, rr - static_cast<double>(walk.x * walk.x)));
    const float h = Fraction(std::fabs(static_cast<double>(walk.y) - exact));
    plot.Eight(walk.x, walk.y, h);
    plot.Eight(walk.x, static_cast<double>(walk.y) <= exact ? walk.y + 1 : walk.y - 1, 1.0f - h);
}

int64_t CoverageCircle(const EllipsePlot& plot, int64_t r, OffsetSpan xs, OffsetSpan ys)
{
    const double rr = static_cast<double>(r) * static_cast<double>(r);
    int64_t steps = 0;
    const int64_t last = CircleWalk::LastBeforeDiagonal(r, steps);
    ForCircleRuns(r, last, xs, ys, steps, [&](int64_t from, int64_t to) {
        for (CircleWalk walk = CircleWalk::At(r, from);; walk.Step()) {
            ++steps;
            CoverageColumn(plot, walk, rr);
            if (walk.x == to)
                break;
        }
    });
    // The walk ends with the first column past the diagonal.
    CircleWalk end = CircleWalk::At(r, last);
    end.Step();
    ++steps;
    CoverageColumn(plot, end, rr);
    return steps;
}

float Uncovered(double coverage)
{
    return static_cast<float>(1.0 - std::clamp(coverage, 0.0, 1.0));
}

// The distance walk's coverages at column x, as the walk carries them from the column
// before: s = x^2 + y^2 - r^2 is the path's error.
struct DistanceTerms
{
    double path;
    double outer;
    double inner;
};

DistanceTerms DistanceTermsAt(const CircleWalk& walk, double k)
{
    if (walk.x == 0)
        return DistanceTerms{1.0, 0.2, 0.2};
    const int64_t s = walk.x * walk.x - walk.r * walk.r + walk.y * walk.y;
    return DistanceTerms{1.0 - static_cast<double>(std::llabs(s)) * k,
                         1.0 - static_cast<double>(2 * walk.y + s + 1) * k,
                         static_cast<double>(s - 2 * walk.y + 1) * k + 1.0};
}

void DistanceColumn(const EllipsePlot& plot, const CircleWalk& walk, double k)
{
    const DistanceTerms terms = DistanceTermsAt(walk, k);
    plot.Eight(walk.x, walk.y, Uncovered(terms.path));
    plot.Eight(walk.x, walk.y + 1, Uncovered(terms.outer));
    plot.Eight(walk.x, walk.y - 1, Uncovered(terms.inner));
}

// Closes the octant at the diagonal from the walk's last column.
void CloseDistanceOctant(const EllipsePlot& plot, CircleWalk walk, double k)
{
    walk.Step();
    const int64_t lastX = walk.x;
    const int64_t next = walk.y;
    const DistanceTerms terms = DistanceTermsAt(walk, k);
    const int64_t s = lastX * lastX - walk.r * walk.r + next * next;
    const double beyond = 1.0 - static_cast<double>(s + 2 * next + 1) * k;
    if (lastX == next) {
        plot.Four(lastX, next, Uncovered(terms.path));
    } else {
        plot.Four(lastX, lastX, Uncovered(terms.inner));
        plot.Four(next, next, Uncovered(beyond));
        plot.Eight(lastX, next, Uncovered(terms.path));
    }
    plot.Eight(lastX, next + 1, Uncovered(beyond));
}

int64_t DistanceCircle(const EllipsePlot& plot, int64_t r, OffsetSpan xs, OffsetSpan ys)
{
    const double k = 1.0 / (static_cast<double>(std::max<int64_t>(r, 1)) * 2.8284);
    int64_t steps = 0;
    // The walk stops three rows short of the diagonal and closes the octant from there.
    const int64_t last = FirstWhere(0, r, steps, [r](int64_t x) { return x >= CircleWalk::RowAt(r, x) - 3; });
    ForCircleRuns(r, last, xs, ys, steps, [&](int64_t from, int64_t to) {
        for (CircleWalk walk = CircleWalk::At(r, from);; walk.Step()) {
            ++steps;
            DistanceColumn(plot, walk, k);
            if (walk.x == to)
                break;
        }
    });
    ++steps;
    CloseDistanceOctant(plot, CircleWalk::At(r, last), k);
    return steps;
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

    // The highest outline point of column x near the curve: the region-1 point of the
    // column; -1 when none is near.
    int64_t ColumnTop(int64_t x) const
    {
        const double across = static_cast<double>(x) / static_cast<double>(m_rx);
        const auto near = static_cast<int64_t>(
            std::llround(static_cast<double>(m_ry) * std::sqrt(std::max(0.0, 1.0 - across * across))));
        for (int64_t y = std::min(m_ry, near + kNear); y >= std::max<int64_t>(0, near - kNear); --y) {
            if (Kept(x, y))
                return y;
        }
        return -1;
    }

    // The outline point of row y near the curve: the region-2 point of the row; -1 when
    // none is near.
    int64_t RowPoint(int64_t y) const
    {
        const double down = static_cast<double>(y) / static_cast<double>(m_ry);
        const auto near = static_cast<int64_t>(
            std::llround(static_cast<double>(m_rx) * std::sqrt(std::max(0.0, 1.0 - down * down))));
        for (int64_t x = std::max<int64_t>(0, near - kNear); x <= std::min(m_rx, near + kNear); ++x) {
            if (Kept(x, y))
                return x;
        }
        return -1;
    }

private:
    // Outline points lie within a pixel or two of the curve.
    static constexpr int64_t kNear = 4;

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

// Where region 1 of the ellipse walk ends: its last column and that column's row.
struct EllipseTurn
{
    int64_t x;
    int64_t y;
};

// The ellipse walk: visit(x, y, region) for every point of the first quadrant from
// (0, ry) to (rx, 0) that can land in the buffer (see note [cutting the walk to the
// buffer]), region 1 stepping x (along the row or diagonally down) while the outline goes
// on to the right, region 2 stepping y (straight or diagonally) down to 0. The outline holds
// the pixel nearest the curve in every column and every row, so thin ellipses keep their
// ends; every point is visited once. Answers the steps taken.
template <typename T> class EllipseWalk
{
public:
    EllipseWalk(int64_t rx, int64_t ry) : m_terms(rx, ry), m_rx(rx), m_ry(ry) {}

    template <typename Visit> int64_t Walk(OffsetSpan xs, OffsetSpan ys, Visit visit)
    {
        xs = OffsetSpan{std::max<int64_t>(xs.lo, 0), std::min(xs.hi, m_rx)};
        ys = OffsetSpan{std::max<int64_t>(ys.lo, 0), std::min(ys.hi, m_ry)};
        if (xs.IsEmpty() || ys.IsEmpty())
            return m_steps;
        // Region 1 ends no earlier than a column before the slope is -1 and no later than
        // where it is -4.
        const double rx2 = static_cast<double>(m_rx) * static_cast<double>(m_rx);
        const double ry2 = static_cast<double>(m_ry) * static_cast<double>(m_ry);
        const int64_t turnsAfter = std::max<int64_t>(0, static_cast<int64_t>(rx2 / std::sqrt(rx2 + ry2)) - 1);
        const auto turnsBefore =
            std::min(m_rx, static_cast<int64_t>(std::ceil(4.0 * rx2 / std::sqrt(ry2 + 16.0 * rx2))));
        if (xs.hi < turnsAfter) {
            WalkColumns(xs, ys, xs.hi, visit);
        } else if (ys.hi < m_terms.ColumnTop(turnsBefore)) {
            WalkRows(xs, ys, ys.hi, visit);
        } else {
            const EllipseTurn turn = FindTurn(turnsAfter);
            WalkColumns(xs, ys, turn.x, visit);
            WalkRows(xs, ys, turn.y - 1, visit);
        }
        return m_steps;
    }

private:
    // From a column of region 1 on, the walk's steps to its last.
    EllipseTurn FindTurn(int64_t from)
    {
        int64_t x = from;
        int64_t y = m_terms.ColumnTop(from);
        for (;; ++m_steps) {
            if (m_terms.Kept(x + 1, y)) {
                ++x;
            } else if (m_terms.Kept(x + 1, y - 1)) {
                ++x;
                --y;
            } else {
                return EllipseTurn{x, y};
            }
        }
    }

    // Region 1 over the columns 0 .. last, which all belong to it.
    template <typename Visit> void WalkColumns(OffsetSpan xs, OffsetSpan ys, int64_t last, Visit& visit)
    {
        const int64_t from = std::max(
            xs.lo, FirstWhere(0, last, m_steps, [&](int64_t x) { return m_terms.ColumnTop(x) <= ys.hi; }));
        const int64_t to = std::min(
            xs.hi, FirstWhere(0, last, m_steps, [&](int64_t x) { return m_terms.ColumnTop(x) < ys.lo; }) - 1);
        if (from > to)
            return;
        int64_t x = from;
        int64_t y = m_terms.ColumnTop(from);
        for (;;) {
            ++m_steps;
            visit(x, y, 1);
            if (x == to)
                return;
            if (m_terms.Kept(x + 1, y)) {
                ++x;
            } else if (m_terms.Kept(x + 1, y - 1)) {
                ++x;
                --y;
            } else {
                return;
            }
        }
    }

    // Region 2 over the rows top .. 0, which all belong to it, from the top down.
    template <typename Visit> void WalkRows(OffsetSpan xs, OffsetSpan ys, int64_t top, Visit& visit)
    {
        // The row points move right as the rows go down.
        const int64_t bottom = std::max(
            ys.lo, FirstWhere(0, top, m_steps, [&](int64_t y) { return m_terms.RowPoint(y) <= xs.hi; }));
        const int64_t first = std::min(
            ys.hi, FirstWhere(0, top, m_steps, [&](int64_t y) { return m_terms.RowPoint(y) < xs.lo; }) - 1);
        if (first < bottom)
            return;
        int64_t x = m_terms.RowPoint(first);
        ++m_steps;
        visit(x, first, 2);
        for (int64_t y = first; y > bottom; --y) {
            if (!m_terms.Kept(x, y - 1))
                ++x;
            ++m_steps;
            visit(x, y - 1, 2);
        }
    }

    EllipseTerms<T> m_terms;
    int64_t m_rx;
    int64_t m_ry;
    int64_t m_steps = 0;
};

template <typename Visit>
int64_t WalkEllipse(int64_t rx, int64_t ry, OffsetSpan xs, OffsetSpan ys, Visit visit)
{
    if (std::max(rx, ry) <= (int64_t{1} << 14))
        return EllipseWalk<int64_t>(rx, ry).Walk(xs, ys, visit);
    return EllipseWalk<double>(rx, ry).Walk(xs, ys, visit);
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

int64_t WeightedEllipse(const EllipsePlot& plot, int64_t rx, int64_t ry, OffsetSpan xs, OffsetSpan ys,
                        bool both)
{
    plot.Four(0, ry, 0.0f);
    plot.Four(0, ry + 1, 1.0f);
    if (both)
        plot.Four(0, ry - 1, 1.0f);
    return WalkEllipse(rx, ry, xs, ys, [&](int64_t x, int64_t y, int region) {
        // The walk's first point is the top, plotted above.
        if (x == 0 && y == ry && region == 1)
            return;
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

int64_t DrawDrawerEllipse(CGPDrawerCanvas& canvas, int left, int top, int right, int bottom, uint32_t color,
                          uint8_t mode)
{
    const int64_t width = int64_t{right} - left;
    const int64_t height = int64_t{bottom} - top;
    if (width == 0 || height == 0)
        return 0;
    const EllipsePlot plot{canvas, color, left + width / 2, top + height / 2};
    const int64_t rx = std::llabs(width / 2);
    const int64_t ry = std::llabs(height / 2);
    if (MissesBuffer(canvas, plot.cx, plot.cy, rx, ry))
        return 0;
    // The weighted modes also plot the neighbours of a walk point.
    const OffsetSpan xs = ReachingOffsets(plot.cx, canvas.GetWidth(), 2);
    const OffsetSpan ys = ReachingOffsets(plot.cy, canvas.GetHeight(), 2);
    const bool circle = rx == ry;
    switch (mode) {
    case IGPDrawer::kLineCoverage:
        return circle ? CoverageCircle(plot, rx, xs, ys) : WeightedEllipse(plot, rx, ry, xs, ys, false);
    case IGPDrawer::kLineDistance:
        return circle ? DistanceCircle(plot, rx, xs, ys) : WeightedEllipse(plot, rx, ry, xs, ys, true);
    default:
        if (circle)
            return PlainCircle(plot, rx, xs, ys);
        return WalkEllipse(rx, ry, xs, ys, [&](int64_t x, int64_t y, int) { plot.Four(x, y, 0.0f, true); });
    }
}
