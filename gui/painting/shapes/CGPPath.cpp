#include "gui/painting/shapes/CGPPath.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "common/graphics/CGPRect.h"
#include "gui/painting/shapes/CGPPathIterator.h"

// note [cloud outline]
//
// A cloud is drawn as four ellipses laid across the rectangle (w x h, top-left (L, T),
// R = L + w; integer divisions):
//
//   E0 = (L,          T + h/4, L + w/4,    T + 3h/4)   the left puff
//   E1 = (L + w/8,    T,       R - 3w/8,   T + h)      the left middle
//   E2 = (L + 3w/8,   T,       R - w/8,    T + h)      the right middle
//   E3 = (L + 3w/4,   T + h/4, L + w,      T + 3h/4)   the right puff
//
// Neighbouring ellipses share a vertical centre, so each pair crosses in an upper and a
// lower point of one x: P0 and P1 for E0/E1, P5 and P2 for E1/E2, P4 and P3 for E2/E3
// (upper first). The outline is a move to P0 and six arcs: E0 from P0 to P1, E1 to P2,
// E2 to P3, E3 to P4, E2 to P5 and E1 back to P0.
//
// The crossing of A and B: semi-axes ax = (width + 1) / 2 and ay = (height + 1) / 2 and
// centre x cx = (left + right) / 2 (integers), centre y cy = (top + bottom) / 2 (exact);
// k = ay^2 / ax^2. Equating (y - cy)^2 = ay^2 - k (x - cx)^2 for both ellipses gives,
// with t = ayB^2 - ayA^2 - (cxB^2 kB - cxA^2 kA),
//   kA != kB: x^2 + r x = t / (kB - kA), r = 2 (cxA kA - cxB kB) / (kB - kA), so
//             x = v - r/2 with v = sqrt(t / (kB - kA) + r^2 / 4), or -v - r/2 when the
//             first lies right of A's box;
//   kA == kB: x = t / (2 kA (cxA - cxB)); equal centres do not cross.
// Then dy = sqrt((1 - (x - cxA)^2 / axA^2) ayA^2) and the points are (x, cyA -+ dy),
// truncated. Small rectangles make ellipses that do not cross: a negative or non-finite
// radicand, or an x outside A's box, fails the crossing, and the cloud is not drawn.

namespace {

struct Ellipse
{
    CGPRect box;
    double ax, ay; // semi-axes, integers
    double cx;     // centre x, an integer
    double cy;     // centre y, exact
    double k;      // ay^2 / ax^2
};

Ellipse MakeEllipse(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    Ellipse e;
    e.box = CGPRect(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                    static_cast<int32_t>(bottom));
    e.ax = static_cast<double>((right - left + 1) / 2);
    e.ay = static_cast<double>((bottom - top + 1) / 2);
    e.cx = static_cast<double>((left + right) / 2);
    e.cy = static_cast<double>(top + bottom) / 2.0;
    e.k = (e.ay * e.ay) / (e.ax * e.ax);
    return e;
}

// Truncates toward zero; false when the value is not a 32-bit coordinate.
bool ToCoord(double value, int32_t& out)
{
    if (!(value > static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0 &&
          value < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0))
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// The x where A and B cross; false when they do not. See note [cloud outline].
bool CrossingX(const Ellipse& a, const Ellipse& b, double& x)
{
    const double t = b.ay * b.ay - a.ay * a.ay - (b.cx * b.cx * b.k - a.cx * a.cx * a.k);
    if (a.k != b.k) {
        const double r = 2.0 * (a.cx * a.k - b.cx * b.k) / (b.k - a.k);
        const double radicand = t / (b.k - a.k) + r * r / 4.0;
        if (!std::isfinite(radicand) || radicand < 0.0)
            return false;
        const double v = std::sqrt(radicand);
        x = v - r / 2.0;
        if (x > a.box.right)
            x = -v - r / 2.0;
    } else {
        if (a.cx == b.cx)
            return false;
        x = t / (2.0 * a.k * (a.cx - b.cx));
    }
    return std::isfinite(x) && x >= a.box.left && x <= a.box.right;
}

// The upper and lower points where A and B cross.
bool Cross(const Ellipse& a, const Ellipse& b, CGPPoint& upper, CGPPoint& lower)
{
    double x = 0.0;
    if (!CrossingX(a, b, x))
        return false;
    const double across = (x - a.cx) / a.ax;
    const double radicand = (1.0 - across * across) * a.ay * a.ay;
    if (!std::isfinite(radicand) || radicand < 0.0)
        return false;
    const double dy = std::sqrt(radicand);
    return ToCoord(x, upper.x) && ToCoord(a.cy - dy, upper.y) && ToCoord(x, lower.x) &&
           ToCoord(a.cy + dy, lower.y);
}

} // namespace

CGPPath::CGPPath() = default;

CGPPath::CGPPath(const CGPPath& other)
{
    *this = other;
}

CGPPath& CGPPath::operator=(const CGPPath& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    for (const Segment* s = other.m_sentinel.next; s != &other.m_sentinel; s = s->next)
        AppendSegment(s->flags, s->command, s->points, s->extra[0], s->extra[1]);
    return *this;
}

CGPPath::~CGPPath()
{
    RemoveAll();
}

void CGPPath::MoveTo(int32_t x, int32_t y)
{
    CGPPoint point(x, y);
    AppendSegment(0, kMove, CGPPointArray(&point, 1), 0.0f, 0.0f);
}

void CGPPath::LineTo(int32_t x, int32_t y)
{
    CGPPoint point(x, y);
    AppendSegment(0, kLine, CGPPointArray(&point, 1), 0.0f, 0.0f);
}

void CGPPath::BezierTo(const CGPPoint& first, const CGPPoint& second, const CGPPoint& end)
{
    const CGPPoint points[3] = {first, second, end};
    AppendSegment(0, kBezier, CGPPointArray(points, 3), 0.0f, 0.0f);
}

void CGPPath::Append(const CGPPath& other)
{
    // Walking the path being appended to would never reach its end.
    if (&other == this) {
        CGPPath copy(other);
        Append(copy);
        return;
    }
    CGPPathIterator segment(other);
    for (segment.First(); !segment.IsEnd(); segment.Next())
        AppendCopy(segment);
}

// Appends the segment the iterator stands on when it carries what its command needs:
//
// | command               | needs                           | copies                        |
// |-----------------------|---------------------------------|-------------------------------|
// | move, line            | a point                         | the first point               |
// | Bezier                | exactly three points            | the three points              |
// | polyline, polygon     | -                               | every point                   |
// | arc, pie, chord       | a box, and the extra values     | the box and the extra values, |
// |                       | (flag word set) or four points  | or the box and radial points  |
// | rectangle, ellipse    | a box                           | the box                       |
// | round rectangle       | a box and a corner size         | the box and the corner size   |
// | anything else         | -                               | nothing                       |
void CGPPath::AppendCopy(CGPPathIterator& segment)
{
    const auto command = static_cast<uint16_t>(segment.GetCommand());
    CGPPointArray points;
    segment.GetPoints(&points);
    CGPRect box;
    const bool hasBox = segment.GetBox(&box);
    CGPPoint copy[4] = {{box.left, box.top}, {box.right, box.bottom}, {}, {}};
    int count = 0;
    points.GetData(count);
    float start = 0.0f;
    float end = 0.0f;
    switch (command) {
    case kMove:
    case kLine:
        if (segment.GetPoint(&copy[0].x, &copy[0].y))
            AppendSegment(0, command, CGPPointArray(copy, 1), 0.0f, 0.0f);
        return;
    case kBezier:
        if (count == 3)
            AppendSegment(0, command, points, 0.0f, 0.0f);
        return;
    case kPolyline:
    case kPolygon:
        AppendSegment(0, command, points, 0.0f, 0.0f);
        return;
    case kArc:
    case kPie:
    case kChord:
        if (hasBox && segment.GetExtraValues(&start, &end))
            AppendSegment(1, command, CGPPointArray(copy, 2), start, end);
        else if (hasBox && segment.GetArcPoints(&copy[2], &copy[3]))
            AppendSegment(0, command, CGPPointArray(copy, 4), 0.0f, 0.0f);
        return;
    case kRectangle:
    case kEllipse:
        if (hasBox)
            AppendSegment(0, command, CGPPointArray(copy, 2), 0.0f, 0.0f);
        return;
    case kRoundRect:
        if (hasBox && segment.GetCornerSize(&copy[2].x, &copy[2].y))
            AppendSegment(0, command, CGPPointArray(copy, 3), 0.0f, 0.0f);
        return;
    default:
        return;
    }
}

// See note [cloud outline].
bool CGPPath::AddCloud(const CGPRect& rect)
{
    if (rect.IsEmpty())
        return false;
    CGPRect box = rect;
    box.Normalize();
    const int64_t l = box.left;
    const int64_t t = box.top;
    const int64_t w = int64_t{box.right} - box.left;
    const int64_t h = int64_t{box.bottom} - box.top;
    const int64_t r = l + w;
    const Ellipse e[4] = {
        MakeEllipse(l, t + h / 4, l + w / 4, t + 3 * h / 4),
        MakeEllipse(l + w / 8, t, r - 3 * w / 8, t + h),
        MakeEllipse(l + 3 * w / 8, t, r - w / 8, t + h),
        MakeEllipse(l + 3 * w / 4, t + h / 4, l + w, t + 3 * h / 4),
    };
    for (const Ellipse& ellipse : e)
        if (ellipse.box.IsEmpty())
            return false;
    CGPPoint p[6];
    if (!Cross(e[0], e[1], p[0], p[1]) || !Cross(e[1], e[2], p[5], p[2]) || !Cross(e[2], e[3], p[4], p[3]))
        return false;
    MoveTo(p[0].x, p[0].y);
    const int arcs[6][3] = {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {2, 4, 5}, {1, 5, 0}};
    for (const auto& [ellipse, from, to] : arcs) {
        const CGPRect& b = e[ellipse].box;
        const CGPPoint points[4] = {{b.left, b.top}, {b.right, b.bottom}, p[from], p[to]};
        AppendSegment(0, kArc, CGPPointArray(points, 4), 0.0f, 0.0f);
    }
    return true;
}

void CGPPath::AppendSegment(uint16_t flags, uint16_t command, const CGPPointArray& points, float extra0,
                            float extra1)
{
    auto* segment = new (std::nothrow) Segment{flags, command, points, {extra0, extra1}, &m_sentinel};
    if (segment == nullptr)
        return;
    m_tail->next = segment;
    m_tail = segment;
}

void CGPPath::RemoveAll()
{
    Segment* s = m_sentinel.next;
    while (s != &m_sentinel) {
        Segment* next = s->next;
        delete s;
        s = next;
    }
    m_sentinel.next = &m_sentinel;
    m_tail = &m_sentinel;
}
