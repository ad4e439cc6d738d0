#include "gui/painting/painters/CLQGanttBarDrawer.h"

#include <algorithm>

#include "BD/IBDGanttTask.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQGanttTimeAxis.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

// The done part's width: the span's width (held to +-2^31) x percent / 100.
int64_t DoneWidth(int64_t left, int64_t right, int32_t percent)
{
    const int64_t width = std::clamp<int64_t>(right - left, INT32_MIN, INT32_MAX);
    return width * percent / 100;
}

// A bar is this many pixels high in a row taller than it.
constexpr int32_t kBarRoom = 19;

} // namespace

CLQGanttBarDrawer::CLQGanttBarDrawer()
    : m_pairs{{0xFFC6C6C6, 0xFF8A8A8A}, {0xFFEE0000, 0xFF620000}, {0xFFFFFF00, 0xFFDADA00},
              {0xFFFFFFFF, 0xFFDADADA}, {0xFF00A800, 0xFF006200}, {0xFF0000A8, 0xFF000062}}
{
}

void CLQGanttBarDrawer::SetWorkingDay(int32_t start, int32_t end)
{
    m_dayStart = start;
    m_dayEnd = end;
}

bool CLQGanttBarDrawer::GetColors(int index, uint32_t* top, uint32_t* bottom) const
{
    if (index < 0 || index >= kPairs)
        return false;
    if (top != nullptr)
        *top = m_pairs[index].top;
    if (bottom != nullptr)
        *bottom = m_pairs[index].bottom;
    return true;
}

void CLQGanttBarDrawer::SetColors(int index, uint32_t top, uint32_t bottom)
{
    if (index >= 0 && index < kPairs)
        m_pairs[index] = {top, bottom};
}

void CLQGanttBarDrawer::FillSpan(IGPSurface& surface, int64_t left, int64_t right, int32_t top,
                                 int32_t bottom, int pair) const
{
    CGPHandierFor(surface)->FillRect(CGPRect(NarrowToInt32(left), top, NarrowToInt32(right), bottom),
                                     m_pairs[pair].top, m_pairs[pair].bottom, false);
}

// In order, with x(t) the axis position of t from the area's left:
//   the span x(begin) .. x(end), cut at the area's right         pair 0, top to bottom
//   the done part from the span's left over span x percent / 100 pair 1 (not held to 100)
//   a compared begin before the begin: x(begin2) .. x(begin)     pair 2, the outline starts there
//   a compared begin after it: x(begin) .. x(begin2)             pair 3
//   a compared end before the end: x(end2) .. x(end)             pair 4
//   a compared end after it: x(end) .. x(end2)                   pair 5, the outline ends there
//   the outline of the widened bar                               pen (1, 1) in pair 0's bottom
// The bar keeps (row height - 19) / 2 pixels free above and below.
void CLQGanttBarDrawer::DrawBar(IGPSurface& surface, const CLQGanttTimeAxis& axis, const CGPRect& area,
                                IBDGanttTask& task) const
{
    const auto x = [&](int64_t time) { return area.left + axis.GetX(time, m_dayStart, m_dayEnd); };
    const int32_t margin = std::max((area.Height() - kBarRoom) / 2, 0);
    const int32_t top = NarrowToInt32(int64_t{area.top} + margin);
    const int32_t bottom = NarrowToInt32(int64_t{area.bottom} - margin);
    const int64_t begin = task.GetBeginTime();
    const int64_t end = task.GetEndTime();
    const int64_t left = x(begin);
    const int64_t right = std::min<int64_t>(x(end), area.right);
    FillSpan(surface, left, right, top, bottom, 0);
    FillSpan(surface, left, left + DoneWidth(left, right, task.GetPercent()), top, bottom, 1);

    int64_t outlineLeft = left;
    int64_t outlineRight = right;
    const int64_t secondBegin = task.GetBeginTime2();
    if (secondBegin > 0 && secondBegin < begin) {
        outlineLeft = x(secondBegin);
        FillSpan(surface, outlineLeft, left, top, bottom, 2);
    } else if (secondBegin > 0 && secondBegin > begin) {
        FillSpan(surface, left, x(secondBegin), top, bottom, 3);
    }
    const int64_t secondEnd = task.GetEndTime2();
    if (secondEnd > 0 && secondEnd < end) {
        FillSpan(surface, x(secondEnd), x(end), top, bottom, 4);
    } else if (secondEnd > 0 && secondEnd > end) {
        outlineRight = x(secondEnd);
        FillSpan(surface, x(end), outlineRight, top, bottom, 5);
    }
    CGPPen pen;
    pen.Set(1, 1, m_pairs[0].bottom, 0);
    surface.DrawRect(NarrowToInt32(outlineLeft), top, NarrowToInt32(outlineRight), bottom, &pen);
}
