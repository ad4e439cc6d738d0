/*
 * Draws the legend box to the right of the plot. ApplyMargins cuts a strip off the plot's right
 * edge, and Draw later places the box in that strip, so both must see the same shown flag. Draw
 * decides whether to list series, categories or both, sizes the box and counts the rows that fit.
 * DrawSeries and DrawCategories cut their lists to that count and pass each row to DrawEntry.
 */
#include "gui/graph/chart/ChartLegendPart.h"

#include <algorithm>
#include <cstdio>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartText.h"
#include "gui/graph/chart/ChartValues.h"

namespace {

constexpr int kLegendWidth = 72;
constexpr int kLegendGap = 6;
constexpr int kLegendRow = 16;

bool IsRoundKind(int kind)
{
    return kind == 2 || kind == 7;
}

} // namespace

// The box, and how many of its rows fit above its clamped bottom.
struct ChartLegendPart::Box
{
    CGPRect rect;
    int rows;
};

void ChartLegendPart::ApplyMargins(ChartLayout& layout) const
{
    if (shown != 0)
        layout.plot.right -= kLegendWidth;
}

void ChartLegendPart::Draw(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout)
{
    IGPSurfaceHandier* handier = surface.GetHandier();
    if (shown == 0 || handier == nullptr)
        return;
    const bool both = IsRoundKind(layout.kind) && layout.series >= 2;
    const bool categories = layout.series == 1 || IsRoundKind(layout.kind);
    // The extra entry is the separator row between the two lists: 3 categories and 2 series take 6
    // rows, 96 pixels. The sum and the height are 64-bit so that large counts cannot overflow.
    const int64_t entries = both ? int64_t{layout.categories} + layout.series + 1
                                 : (categories ? layout.categories : layout.series);
    const int64_t height = entries * kLegendRow;
    int64_t top = layout.rect.top + kLegendGap;
    // For a rectangle from 0 to 200 and a height of 96, spare is 92 and the box starts at 6 + 46 =
    // 52. Without spare room the box stays at the top gap.
    const int64_t spare = layout.rect.Height() - height - 2 * kLegendGap;
    if (spare > 0)
        top += spare / 2;
    // In a rectangle only 100 high the same 96 pixels are cut at 94, which leaves (94 - 6) / 16 =
    // 5 whole rows.
    const int64_t bottom = std::min<int64_t>(top + height, layout.rect.bottom - kLegendGap);
    // In a very low rectangle bottom can lie above top; the two max calls then give an empty box
    // with no rows rather than an inverted one.
    const Box box{CGPRect(layout.plot.right + kLegendGap, static_cast<int>(top),
                          layout.plot.right + kLegendWidth, static_cast<int>(std::max(top, bottom))),
                  static_cast<int>(std::max<int64_t>(0, (bottom - top) / kLegendRow))};
    CGPPen outline;
    outline.Set(1, 1, color, 0);
    handier->DrawRect(box.rect, &outline);
    if (both) {
        // Series are numbered here because in these charts the palette colours stand for the
        // categories.
        DrawSeries(surface, table, box, 0, true);
        // The separator fills the row with index series, so it is drawn only when that row fits.
        if (layout.series < box.rows) {
            CGPPen separator;
            separator.Set(3, 1, color, 0);
            const int y = box.rect.top + layout.series * kLegendRow + kLegendRow / 2;
            handier->DrawLine(CGPPoint(box.rect.left + 4, y), CGPPoint(box.rect.right - 3, y), &separator);
        }
        DrawCategories(surface, table, box, layout.series + 1, layout.categories);
    } else if (categories) {
        DrawCategories(surface, table, box, 0, layout.categories);
    } else {
        DrawSeries(surface, table, box, 0, false);
    }
}

void ChartLegendPart::DrawSeries(IGPSurface& surface, IBDTableData& table, const Box& box, int first,
                                 bool numbered)
{
    // A negative count, when first lies beyond the last row, simply skips the loop.
    const int count = std::min(table.GetRecordCount(), box.rows - first);
    char number[16];
    for (int i = 0; i < count; ++i) {
        IBDRecordData* record = table.GetRecord(i);
        // A missing record or label still takes its row with an empty text, so later entries keep
        // their positions.
        const char* label = record != nullptr ? record->GetText(1) : nullptr;
        (void)std::snprintf(number, sizeof number, "%d.", i + 1);
        DrawEntry(surface, box, first + i, label != nullptr ? label : "", ChartPaletteColor(i),
                  numbered ? number : nullptr);
    }
}

void ChartLegendPart::DrawCategories(IGPSurface& surface, IBDTableData& table, const Box& box, int first,
                                     int count)
{
    IBDFieldList* fields = table.GetFieldList();
    const int shownCount = std::min(count, box.rows - first);
    for (int j = 0; j < shownCount; ++j) {
        const char* name = fields != nullptr ? fields->GetName(kChartFirstValueColumn + j) : nullptr;
        DrawEntry(surface, box, first + j, name != nullptr ? name : "", ChartPaletteColor(j), nullptr);
    }
}

// A 10 x 10 swatch (or the series number in its place) 4 pixels in and 3 down, then the
// text from 20 pixels in to 3 pixels short of the right edge.
void ChartLegendPart::DrawEntry(IGPSurface& surface, const Box& box, int row, const char* text,
                                uint32_t swatch, const char* number)
{
    // In a box starting at 52, row 2 starts at 84 and its swatch covers 87 to 97.
    const int top = box.rect.top + row * kLegendRow;
    const int left = box.rect.left;
    if (number != nullptr) {
        DrawChartText(surface, CGPRect(left + 4, top, left + 20, top + kLegendRow), number, font, 1, 2);
    } else if (IGPSurfaceHandier* handier = surface.GetHandier()) {
        handier->FillRect(left + 4, top + 3, left + 14, top + 13, swatch);
    }
    DrawChartText(surface, CGPRect(left + 20, top, box.rect.right - 3, top + kLegendRow), text, font, 1, 2);
}
