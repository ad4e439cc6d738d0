#include "platform_win32/surface/GPBrushGridCells.h"

#include <algorithm>
#include <cstdint>

// note [grid brush cells]
// Without fixed sizes the rectangle is shared out: each column is W / columns wide and the
// first W mod columns columns one pixel wider; rows likewise. A fixed row height lays rows
// of that height from the top while their top is above the bottom, their row numbers
// running on modulo the grid's rows; a fixed column width does the same across each row.
// The last row or column laid that way may overhang the rectangle: cells are cut to it,
// so a fill never leaves its figure.

namespace {

// The extents along one axis: fixed ones while they start before the end, or count shares
// of the length. The callback gets (start, end, index within the grid).
void ForEachSpan(int start, int end, int count, int fixed, const std::function<void(int, int, int)>& callback)
{
    int length = end - start;
    if (fixed > 0) {
        int index = 0;
        for (int64_t at = start; at < end; at += fixed, index = (index + 1) % count)
            callback(static_cast<int>(at), static_cast<int>(std::min<int64_t>(at + fixed, end)), index);
        return;
    }
    int share = length / count;
    int wider = length % count;
    int at = start;
    for (int index = 0; index < count; ++index) {
        int next = at + share + (index < wider ? 1 : 0);
        if (next > at)
            callback(at, next, index);
        at = next;
    }
}

} // namespace

void ForEachGridCell(const CGPRect& rect, int rows, int columns, int rowHeight, int columnWidth,
                     const std::function<void(const GPGridCell&)>& callback)
{
    if (rows <= 0 || columns <= 0 || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    ForEachSpan(rect.top, rect.bottom, rows, rowHeight, [&](int top, int bottom, int row) {
        ForEachSpan(rect.left, rect.right, columns, columnWidth, [&](int left, int right, int column) {
            callback(GPGridCell{CGPRect(left, top, right, bottom), row, column});
        });
    });
}
