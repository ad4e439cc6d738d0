#include "platform_win32/surface/GPBrushGridCells.h"

#include <vector>

#include <gtest/gtest.h>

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
    const std::vector<GPGridCell> expected = {
        {{0, 0, 4, 4}, 0, 0}, {{4, 0, 7, 4}, 0, 1}, {{7, 0, 10, 4}, 0, 2},
        {{0, 4, 4, 7}, 1, 0}, {{4, 4, 7, 7}, 1, 1}, {{7, 4, 10, 7}, 1, 2},
    };
    EXPECT_EQ(Cells({0, 0, 10, 7}, 2, 3, 0, 0), expected);
}

TEST(GPBrushGridCellsTest, FixedSizesRepeatTheGridAndAreCutToTheRectangle)
{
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
    EXPECT_TRUE(Cells({10, 7, 0, 0}, 2, 3, 0, 0).empty());
    EXPECT_EQ(Cells({0, 0, 2, 1}, 1, 4, 0, 0).size(), 2u) << "columns without width are left out";
}

} // namespace
