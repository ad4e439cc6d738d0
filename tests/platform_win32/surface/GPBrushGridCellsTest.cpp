/*
 * Checks how a rectangle is cut into the cells of a brush's grid, either from row and column
 * counts with optional fixed sizes or from sizes asked of a gridding object. Both ways hand their
 * cells to a callback one at a time; Cells and GriddingCells gather them in a vector, so the
 * comparisons cover the order of the cells as well as their edges and indices. SizedGrid stands in
 * for a layout and answers with the sizes it was given.
 */
#include "platform_win32/surface/GPBrushGridCells.h"

#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPGridding.h"

// Found by the vector comparison through argument-dependent lookup.
static bool operator==(const GPGridCell& a, const GPGridCell& b)
{
    return a.rect == b.rect && a.row == b.row && a.column == b.column;
}

namespace {

std::vector<GPGridCell> Cells(const CGPRect& rect, int rows, int columns, int rowHeight, int columnWidth)
{
    std::vector<GPGridCell> cells;
    ForEachGridCell(rect, rows, columns, rowHeight, columnWidth,
                    [&](const GPGridCell& cell) { cells.push_back(cell); });
    return cells;
}

TEST(GPBrushGridCellsTest, SharesTheRectangleOutWithTheFirstCellsWider)
{
    // Sizes of 0 mean that the rectangle is shared out, and the pixels left over go to the first
    // cells: a width of 10 over three columns gives 4, 3 and 3, a height of 7 over two rows gives
    // 4 and 3.
    const std::vector<GPGridCell> expected = {
        {{0, 0, 4, 4}, 0, 0}, {{4, 0, 7, 4}, 0, 1}, {{7, 0, 10, 4}, 0, 2},
        {{0, 4, 4, 7}, 1, 0}, {{4, 4, 7, 7}, 1, 1}, {{7, 4, 10, 7}, 1, 2},
    };
    EXPECT_EQ(Cells({0, 0, 10, 7}, 2, 3, 0, 0), expected);
}

TEST(GPBrushGridCellsTest, FixedSizesRepeatTheGridAndAreCutToTheRectangle)
{
    // Columns of 4 in a width of 7 end after the second, cut to 3, so the other three columns of
    // the brush never appear. Rows of 3 in a height of 8 need a third, cut to 2, which starts
    // again at brush row 0.
    const std::vector<GPGridCell> expected = {
        {{10, 20, 14, 23}, 0, 0}, {{14, 20, 17, 23}, 0, 1}, {{10, 23, 14, 26}, 1, 0},
        {{14, 23, 17, 26}, 1, 1}, {{10, 26, 14, 28}, 0, 0}, {{14, 26, 17, 28}, 0, 1},
    };
    EXPECT_EQ(Cells({10, 20, 17, 28}, 2, 5, 3, 4), expected);
}

TEST(GPBrushGridCellsTest, NothingWithoutRowsColumnsOrArea)
{
    EXPECT_TRUE(Cells({0, 0, 10, 7}, 0, 3, 0, 0).empty());
    EXPECT_TRUE(Cells({0, 0, 10, 7}, 2, 0, 0, 0).empty());
    EXPECT_TRUE(Cells({0, 0, 0, 7}, 2, 3, 0, 0).empty());
    // Right and bottom lie before left and top here, which counts as no area.
    EXPECT_TRUE(Cells({10, 7, 0, 0}, 2, 3, 0, 0).empty());
    // Two pixels over four columns give widths 1, 1, 0 and 0.
    EXPECT_EQ(Cells({0, 0, 2, 1}, 1, 4, 0, 0).size(), 2u) << "columns without width are left out";
}

// A layout's grid without widgets: a header and the rows and columns of the given sizes.
class SizedGrid final : public IGPGridding
{
public:
    SizedGrid(int32_t header, std::vector<int32_t> heights, std::vector<int32_t> widths)
        : m_header(header), m_heights(std::move(heights)), m_widths(std::move(widths))
    {
    }
    int32_t GetHeaderExtent() override { return m_header; }
    int32_t GetRowCount() override { return static_cast<int32_t>(m_heights.size()); }
    IGPWidget2* GetRowWidget(int32_t) override { return nullptr; }
    // at() throws for an index outside the list, so a walk that asks for too many rows fails the
    // test instead of reading stray memory.
    int32_t GetRowHeight(int32_t row) override { return m_heights.at(static_cast<size_t>(row)); }
    int32_t GetColumnCount() override { return static_cast<int32_t>(m_widths.size()); }
    IGPWidget2* GetColumnWidget(int32_t) override { return nullptr; }
    int32_t GetColumnWidth(int32_t column) override { return m_widths.at(static_cast<size_t>(column)); }
    IGPWidget2* GetCellWidget(int32_t, int32_t) override { return nullptr; }
    int32_t GetCellExtra(int32_t, int32_t) override { return 0; }
    void AskOwner(uintptr_t, uintptr_t, uintptr_t) override {}

private:
    int32_t m_header;
    std::vector<int32_t> m_heights;
    std::vector<int32_t> m_widths;
};

std::vector<GPGridCell> GriddingCells(const CGPRect& rect, IGPGridding& grid, const GPGriddingShape& shape)
{
    std::vector<GPGridCell> cells;
    ForEachGriddingCell(rect, grid, shape, [&](const GPGridCell& cell) { cells.push_back(cell); });
    return cells;
}

// Rows of 3 (the header), 5, none given (the fixed 4) and 6 over 20 x 30, across them a
// column of 7 and one given no width (the rest of the row); handed newest first.
TEST(GPBrushGridCellsTest, AGriddingObjectSizesTheRowsAndColumns)
{
    SizedGrid grid(3, {5, 0, 6}, {7, 0});
    // The header takes brush row 0 and the rows below it carry on from there, so from the top the
    // bands use rows 0, 1, 0 and 1, with edges at 0, 3, 8, 12 and 18. The rectangle reaches down
    // to 30, but nothing is laid below the last row.
    const std::vector<GPGridCell> expected = {
        {{7, 12, 20, 18}, 1, 1}, {{0, 12, 7, 18}, 1, 0}, {{7, 8, 20, 12}, 0, 1}, {{0, 8, 7, 12}, 0, 0},
        {{7, 3, 20, 8}, 1, 1},   {{0, 3, 7, 8}, 1, 0},   {{7, 0, 20, 3}, 0, 1},  {{0, 0, 7, 3}, 0, 0},
    };
    EXPECT_EQ(GriddingCells({0, 0, 20, 30}, grid, {2, 2, 4, 0, true, false}), expected);
}

TEST(GPBrushGridCellsTest, AGriddingObjectsCellsAreCutToTheRectangle)
{
    struct Case
    {
        const char* name;
        SizedGrid grid;
        GPGriddingShape shape;
        std::vector<GPGridCell> expected;
    };
    // The rectangle is 20 wide and 25 high. Three rows of 10 from y = 10 end at 20, 30 and 40, the
    // last cut to 35, and a fourth would start below the edge. Fixed columns of 8 from x = 5 end
    // at 13, 21 and 29, the last cut to 25, and use brush columns 0, 1 and 0. A column without any
    // size takes the rest of the row and leaves nothing for the next.
    const Case kCases[] = {
        {"rows past the bottom: the last cut, none laid below",
         SizedGrid(0, {10, 10, 10, 10}, {40}),
         {3, 1, 0, 0, true, false},
         {{{5, 30, 25, 35}, 2, 0}, {{5, 20, 25, 30}, 1, 0}, {{5, 10, 25, 20}, 0, 0}}},
        {"no sizes anywhere: one cell of the rest",
         SizedGrid(0, {0}, {0, 0}),
         {1, 1, 0, 0, true, false},
         {{{5, 10, 25, 35}, 0, 0}}},
        {"fixed column widths repeat the brush's columns",
         SizedGrid(0, {25}, {0, 0, 0}),
         {1, 2, 0, 8, true, false},
         {{{21, 10, 25, 35}, 0, 0}, {{13, 10, 21, 35}, 0, 1}, {{5, 10, 13, 35}, 0, 0}}},
        {"a header only", SizedGrid(4, {}, {20}), {2, 1, 0, 0, true, false}, {{{5, 10, 25, 14}, 0, 0}}},
        {"a brush without rows", SizedGrid(4, {5}, {20}), {0, 1, 0, 0, true, false}, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The gridding methods are not const, so the grid is copied out of the const table before
        // use.
        SizedGrid grid = c.grid;
        EXPECT_EQ(GriddingCells({5, 10, 25, 35}, grid, c.shape), c.expected);
    }
}

} // namespace
