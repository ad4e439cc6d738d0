/*
 * Checks that the cell index maps a row and column pair to the cell added there and answers null
 * for other places. One test uses hand-picked places, including swapped coordinates and the
 * largest ones, and ends with Clear; the other adds 20000 random places and then probes a whole
 * square. Add must come before Find, and the cells must outlive the index, which holds bare
 * pointers.
 */
#include "gui/richtext/grid/CExTableCellIndex.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "gui/richtext/grid/CExTableCell.h"

#include <gtest/gtest.h>

namespace {

// Distinct cells to stand at the places; the index only borrows them.
std::vector<std::unique_ptr<CExTableCell>> MakeCells(size_t count)
{
    // Each cell has its own allocation, so its address stays put when the vector grows and can
    // serve as its identity.
    std::vector<std::unique_ptr<CExTableCell>> cells;
    for (size_t i = 0; i < count; ++i)
        cells.push_back(std::make_unique<CExTableCell>());
    return cells;
}

TEST(CExTableCellIndexTest, FindsTheCellOfEachPlaceOnly)
{
    struct Case
    {
        const char* name;
        int32_t row;
        int32_t column;
    };
    // 1048575 is 2^20 - 1. The pairs 7,3 and 3,7 would collide if a key mixed row and column
    // symmetrically.
    const Case places[] = {
        {"origin", 0, 0},         {"row neighbour", 1, 0},   {"column neighbour", 0, 1},
        {"transposed", 7, 3},     {"transposed back", 3, 7}, {"last place", 1048575, 1048575},
        {"last row", 1048575, 0},
    };
    // Declared before the index, so the cells are destroyed after it.
    std::vector<std::unique_ptr<CExTableCell>> cells = MakeCells(std::size(places));
    CExTableCellIndex index;
    EXPECT_EQ(index.Find(0, 0), nullptr) << "an index without cells";
    for (size_t i = 0; i < std::size(places); ++i)
        ASSERT_TRUE(index.Add(places[i].row, places[i].column, cells[i].get()));
    EXPECT_EQ(index.GetCount(), static_cast<int32_t>(std::size(places)));
    for (size_t i = 0; i < std::size(places); ++i) {
        SCOPED_TRACE(places[i].name);
        EXPECT_EQ(index.Find(places[i].row, places[i].column), cells[i].get());
    }
    const Case absent[] = {{"diagonal", 1, 1}, {"beyond the last", 1048575, 1048574}, {"far", 4096, 4096}};
    for (const Case& c : absent) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(index.Find(c.row, c.column), nullptr);
    }
    index.Clear();
    EXPECT_EQ(index.GetCount(), 0);
    EXPECT_EQ(index.Find(0, 0), nullptr);
}

// Thousands of cells overflow many buckets into their neighbours and double the table
// several times; every cell stays where it was added and no other place answers one.
TEST(CExTableCellIndexTest, GrowingKeepsEveryCellAndInventsNone)
{
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The set drops repeated pairs, so the loop runs until there are exactly 20000 distinct places
    // out of 300 * 300 = 90000.
    std::set<std::pair<int32_t, int32_t>> taken;
    while (taken.size() < 20000)
        taken.emplace(static_cast<int32_t>(random() % 300), static_cast<int32_t>(random() % 300));
    const std::vector<std::pair<int32_t, int32_t>> places(taken.begin(), taken.end());
    std::vector<std::unique_ptr<CExTableCell>> cells = MakeCells(places.size());
    CExTableCellIndex index;
    for (size_t i = 0; i < places.size(); ++i)
        ASSERT_TRUE(index.Add(places[i].first, places[i].second, cells[i].get()));
    for (size_t i = 0; i < places.size(); ++i)
        ASSERT_EQ(index.Find(places[i].first, places[i].second), cells[i].get()) << "place " << i;
    int32_t empty = 0;
    for (int32_t row = 0; row < 300; ++row) {
        for (int32_t column = 0; column < 300; ++column) {
            if (taken.count({row, column}) == 0) {
                ++empty;
                ASSERT_EQ(index.Find(row, column), nullptr) << row << "," << column;
            }
        }
    }
    // Confirms the scan really probed the 70000 free places and did not pass by skipping them.
    EXPECT_EQ(empty, 300 * 300 - 20000);
}

} // namespace
