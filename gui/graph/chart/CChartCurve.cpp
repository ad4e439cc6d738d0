#include "gui/graph/chart/CChartCurve.h"

#include <cstddef>

#include <algorithm>
#include <cmath>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPen.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartValues.h"

// note [curve through points]
// For n points P[0..n-1] with differences d[k] = P[k+1] - P[k], chord lengths len[k] and
// ratios q[k] = len[k] / len[k+1] (q[n-2] = 1; a ratio with a chord of length 0, as when
// categories outnumber the plot's pixels, counts as 1), the tangents T solve, per axis,
//   first row:  2 T[0] + q[0] T[1]                                   = 3 d[0]
//   inner rows: T[j-1] + 2 q[j-1] (q[j-1] + 1) T[j] + q[j-1]^2 q[j] T[j+1]
//                                                       = 3 (q[j-1]^2 d[j] + d[j-1])
//   last row:   T[n-2] + 2 q[n-2] T[n-1]                             = 3 d[n-2]
// by 10 Jacobi iterations from the right-hand sides over the diagonals. Segment k runs
// from P[k] with tangent A = T[k] to P[k+1] with tangent B = q[k] T[k+1], sampled at
// t = i / m (i = 1..m, m = trunc(max(|dx|, |dy|) / 4), at least 1) in the Hermite form
//   P[k] + (3 - 2t) t^2 d[k] + t (t - 1)^2 A + t^2 (t - 1) B.

namespace {

constexpr int kJacobiIterations = 10;

struct CurveSystem
{
    std::vector<double> lower, diagonal, upper, right;
};

std::vector<double> ChordRatios(const std::vector<double>& lengths)
{
    const size_t segments = lengths.size();
    std::vector<double> ratios(segments, 1.0);
    for (size_t k = 0; k + 1 < segments; ++k) {
        if (lengths[k] != 0.0 && lengths[k + 1] != 0.0)
            ratios[k] = lengths[k] / lengths[k + 1];
    }
    return ratios;
}

CurveSystem BuildSystem(const std::vector<double>& d, const std::vector<double>& q)
{
    const size_t n = d.size() + 1;
    CurveSystem system{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0), std::vector<double>(n, 0.0),
                       std::vector<double>(n, 0.0)};
    system.diagonal[0] = 2.0;
    system.upper[0] = q[0];
    system.right[0] = 3.0 * d[0];
    for (size_t j = 1; j + 1 < n; ++j) {
        system.lower[j] = 1.0;
        system.diagonal[j] = 2.0 * q[j - 1] * (q[j - 1] + 1.0);
        system.upper[j] = q[j - 1] * q[j - 1] * q[j];
        system.right[j] = 3.0 * (q[j - 1] * q[j - 1] * d[j] + d[j - 1]);
    }
    system.lower[n - 1] = 1.0;
    system.diagonal[n - 1] = 2.0 * q[n - 2];
    system.right[n - 1] = 3.0 * d[n - 2];
    return system;
}

std::vector<double> SolveJacobi(const CurveSystem& system)
{
    const size_t n = system.diagonal.size();
    std::vector<double> x(n);
    for (size_t j = 0; j < n; ++j)
        x[j] = system.right[j] / system.diagonal[j];
    std::vector<double> next(n);
    for (int iteration = 0; iteration < kJacobiIterations; ++iteration) {
        for (size_t j = 0; j < n; ++j) {
            double sum = system.right[j];
            if (j > 0)
                sum -= system.lower[j] * x[j - 1];
            if (j + 1 < n)
                sum -= system.upper[j] * x[j + 1];
            next[j] = sum / system.diagonal[j];
        }
        x.swap(next);
    }
    return x;
}

} // namespace

// See note [curve through points].
std::vector<CGPPoint> CChartCurve::SmoothCurve(const std::vector<CGPPoint>& points)
{
    std::vector<CGPPoint> curve;
    const size_t n = points.size();
    if (n < 2)
        return curve;
    std::vector<double> dx(n - 1), dy(n - 1), lengths(n - 1);
    for (size_t k = 0; k + 1 < n; ++k) {
        dx[k] = static_cast<double>(points[k + 1].x) - points[k].x;
        dy[k] = static_cast<double>(points[k + 1].y) - points[k].y;
        lengths[k] = std::hypot(dx[k], dy[k]);
    }
    const std::vector<double> q = ChordRatios(lengths);
    const std::vector<double> tx = SolveJacobi(BuildSystem(dx, q));
    const std::vector<double> ty = SolveJacobi(BuildSystem(dy, q));
    for (size_t k = 0; k + 1 < n; ++k) {
        curve.push_back(points[k]);
        const int steps = std::max(1, SaturatingInt(std::max(std::fabs(dx[k]), std::fabs(dy[k])) * 0.25));
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double h1 = (3.0 - 2.0 * t) * t * t;
            const double h2 = t * (t - 1.0) * (t - 1.0);
            const double h3 = t * t * (t - 1.0);
            const double x = points[k].x + h1 * dx[k] + h2 * tx[k] + h3 * q[k] * tx[k + 1];
            const double y = points[k].y + h1 * dy[k] + h2 * ty[k] + h3 * q[k] * ty[k + 1];
            curve.emplace_back(SaturatingInt(x), SaturatingInt(y));
        }
    }
    return curve;
}

void CChartCurve::Draw(IGPSurface& surface, IBDTableData& table, ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (handier == nullptr)
        return;
    std::vector<CGPPoint> points;
    for (int i = 0; i < layout.series; ++i) {
        IBDRecordData* record = Series(table, i);
        if (record == nullptr)
            continue;
        SlotPoints(record, layout, points);
        const uint32_t color = SeriesColor(record, i);
        const std::vector<CGPPoint> curve = SmoothCurve(points);
        if (!curve.empty()) {
            CGPPen pen;
            pen.Set(1, 1, color, 0);
            surface.DrawPolyline(curve.data(), static_cast<int>(curve.size()), &pen);
        }
        if (layout.markers == 0)
            continue;
        for (const CGPPoint& point : points) {
            if (i % 3 != 0)
                handier->FillRect(point.x - 3, point.y - 3, point.x + 3, point.y + 3, color);
            else
                handier->FillEllipse(point.x - 3, point.y - 4, point.x + 3, point.y + 4, color);
        }
    }
}
