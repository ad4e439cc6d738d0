// Drawing the grid: a 10,000 x 100 grid with a text in every cell of rows 0-999 and
// 9,000-9,999, drawn into an 800 x 600 view through the default grid painter onto a
// recording surface, scrolled to row 9,000 and unscrolled; and a hover hit test at row
// 9,020. Yardstick: the same visible cells drawn directly, a texter per cell through the
// texter drawing, one grid line per row and column and the header labels.

#include <cstdint>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "GP/CGPTextFormat.h"
#include "GP/IGPPainterEdit.h"
#include "common/graphics/CGPPoint.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"

namespace {

constexpr int32_t kDrawRows = 10000;
constexpr int32_t kDrawColumns = 100;
constexpr int32_t kScrolledRow = 9000;
constexpr int32_t kViewWidth = 800;
constexpr int32_t kViewHeight = 600;
constexpr int32_t kHeaderWidth = 40;
constexpr int32_t kHeaderHeight = 20;

struct DrawGrid
{
    DrawGrid() : grid(kDrawRows, kDrawColumns), painter(nullptr)
    {
        grid.SetRowHeaderWidth(kHeaderWidth);
        grid.SetColumnHeaderHeight(kHeaderHeight);
        char text[32];
        for (int32_t row = 0; row < kDrawRows; ++row) {
            if (row >= 1000 && row < kScrolledRow)
                continue;
            for (int32_t column = 0; column < kDrawColumns; ++column) {
                (void)std::snprintf(text, sizeof text, "r%dc%d", row, column);
                grid.SetCellText(row, column, text);
            }
        }
    }

    // The grid rectangle that puts the row at the top of the view's cell area.
    CGPRect Scrolled(int32_t row)
    {
        const int32_t top = -row * grid.GetRows()->GetDefaultSize();
        return CGPRect(0, top, kViewWidth, kViewHeight);
    }

    CExTable grid;
    CLQExTablePainterDefault painter;
};

DrawGrid& TheDrawGrid()
{
    static DrawGrid grid;
    return grid;
}

CExTableDrawInfo ViewClip()
{
    CExTableDrawInfo info;
    info.hasClip = true;
    info.clip = CGPRect(0, 0, kViewWidth, kViewHeight);
    return info;
}

void BM_GridDrawScrolled(benchmark::State& state)
{
    DrawGrid& fixture = TheDrawGrid();
    const CExTableDrawInfo info = ViewClip();
    IGPSurfaceBuffer surface;
    for (auto _ : state) {
        fixture.grid.Draw(&surface, fixture.Scrolled(kScrolledRow), &fixture.painter, &info);
        surface.Clear();
    }
}
BENCHMARK(BM_GridDrawScrolled)->Unit(benchmark::kMicrosecond);

// The cells the scrolled pass shows, drawn directly.
void BM_GridDrawScrolledYardstick(benchmark::State& state)
{
    DrawGrid& fixture = TheDrawGrid();
    CExTable& grid = fixture.grid;
    IGPSurfaceBuffer surface;
    const int32_t rowHeight = grid.GetRows()->GetDefaultSize();
    const int32_t columnWidth = grid.GetColumns()->GetDefaultSize();
    const int32_t rows = (kViewHeight + rowHeight - 1) / rowHeight;
    const int32_t columns = (kViewWidth - kHeaderWidth + columnWidth - 1) / columnWidth;
    CGPTextFormat format{1, 1, 0, 2, 2, &grid.GetFont()};
    char text[16];
    for (auto _ : state) {
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t top = r * rowHeight;
            for (int32_t c = 0; c < columns; ++c) {
                const int32_t left = kHeaderWidth + c * columnWidth;
                CExTableCell* cell = grid.GetCell(kScrolledRow + r, c, false);
                CExTexterDrawRequest request;
                request.rect = CGPRect(left, top, left + columnWidth, top + rowHeight);
                request.painter = fixture.painter.GetCellTextPainter();
                LayoutTexterUnbounded(cell->GetTexter(), &surface, false);
                DrawTexterInRect(cell->GetTexter(), &surface, request);
                if (r == 0)
                    fixture.painter.DrawGridLine(&surface, left + columnWidth, 0, left + columnWidth,
                                                 kViewHeight);
            }
            fixture.painter.DrawGridLine(&surface, kHeaderWidth, top + rowHeight, kViewWidth,
                                         top + rowHeight);
            const CGPRect label(0, top, kHeaderWidth, top + rowHeight);
            (void)std::snprintf(text, sizeof text, "%d", kScrolledRow + r + 1);
            surface.DrawText(&label, text, &format);
        }
        for (int32_t c = 0; c < columns; ++c) {
            const CGPRect label(kHeaderWidth + c * columnWidth, 0, kHeaderWidth + (c + 1) * columnWidth,
                                kHeaderHeight);
            char letters[8];
            surface.DrawText(&label, CExTable::ColumnLetters(c, letters), &format);
        }
        surface.Clear();
    }
}
BENCHMARK(BM_GridDrawScrolledYardstick)->Unit(benchmark::kMicrosecond);

void BM_GridDrawFirstPage(benchmark::State& state)
{
    DrawGrid& fixture = TheDrawGrid();
    IGPSurfaceBuffer surface;
    for (auto _ : state) {
        fixture.grid.Draw(&surface, CGPRect(0, 0, kViewWidth, kViewHeight), &fixture.painter, nullptr);
        surface.Clear();
    }
}
BENCHMARK(BM_GridDrawFirstPage)->Unit(benchmark::kMicrosecond);

void BM_GridHoverAtRow9020(benchmark::State& state)
{
    DrawGrid& fixture = TheDrawGrid();
    const CExTableDrawInfo info = ViewClip();
    IGPSurfaceBuffer surface;
    fixture.grid.Draw(&surface, fixture.Scrolled(kScrolledRow), &fixture.painter, &info);
    surface.Clear();
    const CGPRect area = fixture.grid.GetCellArea();
    const CGPPoint point(10, area.top + 9020 * 17 + 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.grid.HoverCode(point));
}
BENCHMARK(BM_GridHoverAtRow9020)->Unit(benchmark::kNanosecond);

} // namespace
