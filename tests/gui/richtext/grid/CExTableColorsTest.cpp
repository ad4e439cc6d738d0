/*
 * Checks how a grid stores, reads, copies and draws the colours of its cells, rows, columns and
 * ranges. CExTableColors turns each colour into an index of one table shared with the painters and
 * keeps that index in the fill or border word of its owner. The first 254 distinct colours get
 * direct indexes; later ones get 255 and are found by owner address and slot, so tests either
 * start from an empty table or fill the direct part first. Drawing is checked through a painter
 * that records its line calls as text, and the last test goes through the painter's own
 * forwarders.
 */
#include "gui/richtext/grid/CExTableColors.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "GP/GPCellStyle.h"
#include "common/graphics/CGPBrush.h"
#include "common/support/ProbeObject.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableColorPart.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRow.h"

#include <gtest/gtest.h>

namespace {

// Stands for a missing colour: getters return it for rows and columns without one, and a border
// stored with it is not drawn as a border.
constexpr uint32_t kNone = CExTableColors::kNoColor;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// Records the lines the grid hands to its painter.
class GridLineRecorder final : public CLQExTablePainterDefault
{
public:
    // The recorder needs no grid behind it, because both drawing calls are overridden and write to
    // the list alone.
    GridLineRecorder() : CLQExTablePainterDefault(nullptr) {}

    void DrawGridLine(IGPSurface*, int x1, int y1, int x2, int y2) override
    {
        calls.push_back("grid " + Points(x1, y1, x2, y2));
    }
    void DrawBorderLine(IGPSurface*, int x1, int y1, int x2, int y2, const GPBorderLine* line) override
    {
        char color[16];
        std::snprintf(color, sizeof color, "%08X", line->color);
        // The text reads as points, line count after n, style after m, v or h for the direction,
        // then s and e if those direction entries are set, and the colour as eight hex digits. For
        // example "border 0,17-80,17 n1 m0 h FFFF0000".
        calls.push_back("border " + Points(x1, y1, x2, y2) + " n" + std::to_string(line->lineCount) + " m" +
                        std::to_string(line->style) + (line->direction[0] != 0 ? " v" : " h") +
                        (line->direction[1] != 0 ? " s" : "") + (line->direction[2] != 0 ? " e" : "") + " " +
                        color);
    }

    std::vector<std::string> calls;

private:
    static std::string Points(int x1, int y1, int x2, int y2)
    {
        return std::to_string(x1) + "," + std::to_string(y1) + "-" + std::to_string(x2) + "," +
               std::to_string(y2);
    }
};

GPCellBorderDesc MakeBorder(uint32_t color, uint8_t thickness,
                            std::initializer_list<GPCellBorderDesc::Line> lines)
{
    // Zeroing first matters: edges not named in the list stay clear.
    GPCellBorderDesc border{};
    border.color = color;
    border.thickness = thickness;
    for (GPCellBorderDesc::Line line : lines)
        border.lines[line] = 1;
    return border;
}

GPCellFillDesc MakeColorFill(uint32_t color, uint32_t color2, uint8_t param, bool gradient)
{
    // The brush and object pointers start as null, so this description carries colours alone.
    GPCellFillDesc fill{};
    fill.color = color;
    fill.color2 = color2;
    fill.param = param;
    fill.gradient = gradient ? 1 : 0;
    return fill;
}

uintptr_t OwnerOf(const void* object)
{
    // The address of a cell, row, column or range is its key in the colour table. It is used as a
    // number and never followed, so it can still be looked up after the object is gone.
    return reinterpret_cast<uintptr_t>(object);
}

// Every test starts and ends with an empty shared table; some fill its direct part.
class CExTableColorsTest : public ::testing::Test
{
protected:
    // The table outlives each test. Entries left over from an earlier one would shift the indexes
    // handed out here.
    void SetUp() override { GetPainterColorTable()->Clear(); }
    void TearDown() override { GetPainterColorTable()->Clear(); }

    // Takes all 254 direct indexes with colours the tests do not use.
    static void FillDirectTable()
    {
        for (int32_t i = 0; i < 254; ++i) {
            // The values run from 0x10000 to 0x100FD and take indexes 1 to 254. A failed ASSERT
            // leaves this helper only, not the test that called it.
            const int32_t filler = 0x10000 + i;
            ASSERT_EQ(GetPainterColorTable()->GetIndex(&filler, 0, 0), i + 1);
        }
    }

    CExTableColors& colors = *GetSharedColorTable();
};

TEST_F(CExTableColorsTest, SharedTableHandsOutDirectThenOwnedIndexes)
{
    // A table of its own, so the indexes start at 1 regardless of the shared one.
    CExTableIndexedColor table;
    const int32_t none = static_cast<int32_t>(kNone);
    const int32_t first = 0x11;
    EXPECT_EQ(table.GetIndex(&first, 1, 0), 1);
    // A direct index depends on the colour alone: owner 2 gets the same index 1 as owner 1.
    EXPECT_EQ(table.GetIndex(&first, 2, 0), 1);
    for (int32_t i = 2; i <= 254; ++i) {
        const int32_t value = 0x100 + i;
        ASSERT_EQ(table.GetIndex(&value, 1, 0), i);
    }
    // With 1 to 254 taken, the next new colour gets 255, which says only that the value is stored
    // under its owner and slot.
    const int32_t late = 0x7777;
    EXPECT_EQ(table.GetIndex(&late, 5, 3), 255);
    struct Case
    {
        const char* name;
        uint16_t index;
        uintptr_t owner;
        uint8_t slot;
        int32_t expected;
    };
    // Index 255 needs both owner and slot to match, a direct index ignores them, and index 0 means
    // that no colour is set. In the last two cases the owner and slot cannot change the answer.
    const Case cases[] = {
        {"owner and slot", 255, 5, 3, late}, {"another owner", 255, 6, 3, none},
        {"another slot", 255, 5, 2, none},   {"direct", 254, 9, 9, 0x100 + 254},
        {"not set", 0, 5, 3, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.GetValue(c.index, &none, c.owner, c.slot), c.expected);
    }
    // Other owners may use the same direct index, so releasing it must leave the table as it is,
    // including the entry that this owner holds under slot 3.
    table.ReleaseIndex(1, 5, 3);
    EXPECT_EQ(table.GetValue(255, &none, 5, 3), late) << "a direct index releases nothing";
    EXPECT_EQ(table.GetValue(1, &none, 5, 3), first);
    table.ReleaseIndex(255, 5, 3);
    EXPECT_EQ(table.GetValue(255, &none, 5, 3), none);
    // Releasing an entry that is already gone must do no harm.
    table.ReleaseIndex(255, 5, 3);
    EXPECT_EQ(colors.GetTable(), GetPainterColorTable()) << "the grids and the painters share one table";
}

TEST_F(CExTableColorsTest, BrushFillReplacesAColourFillAndIsFreedAgain)
{
    CExTable grid(-1, -1);
    GPCellFillDesc colour = MakeColorFill(kRed, kBlue, 3, false);
    // The arguments after the grid are row, column and fill kind: 0 for colours, 1 for a brush, 2
    // for a counted object. The kind decides which members of the description are used.
    colors.SetCellFill(&grid, 1, 1, 0, &colour);
    CGPBrush source(0xFF00FF00);
    GPCellFillDesc brushFill{};
    brushFill.brush = &source;
    colors.SetCellFill(&grid, 1, 1, 1, &brushFill);
    // Changing the source after the store would show through in the read below if the cell had
    // kept the pointer.
    source.SetColor(0xFF123456); // the cell keeps its own copy
    CGPBrush read;
    EXPECT_TRUE(colors.GetCellFill(&grid, 1, 1, &read));
    EXPECT_EQ(read.GetColor(), 0xFF00FF00u);
    const CExTableCell* cell = grid.GetCell(1, 1, false);
    EXPECT_EQ(cell->GetFillKind(), 1);
    EXPECT_NE(cell->GetFlags() & CExTableCell::kFillSet, 0u);
    colors.SetCellFill(&grid, 1, 1, 0, &colour); // frees the copy (LeakSanitizer)
    EXPECT_TRUE(colors.GetCellFill(&grid, 1, 1, &read));
    EXPECT_EQ(read.GetColor(), kRed);
    EXPECT_EQ(read.GetColor2(), kBlue);
    EXPECT_EQ(read.GetParam(), 3u);
    EXPECT_FALSE(colors.GetCellFill(&grid, 2, 2, &read)) << "no cell";
}

TEST_F(CExTableColorsTest, ObjectFillHoldsAReference)
{
    CExTable grid(-1, -1);
    ProbeRecord record;
    auto* probe = new ProbeObject(record);
    GPCellFillDesc objectFill{};
    objectFill.object = probe;
    colors.SetCellFill(&grid, 0, 0, 2, &objectFill);
    // One reference belongs to the test, from the new, and one to the cell's fill.
    EXPECT_EQ(record.count, 2);
    CGPBrush read;
    EXPECT_TRUE(colors.GetCellFill(&grid, 0, 0, &read));
    EXPECT_EQ(read.GetObject(), probe);
    colors.SetCellColor(&grid, 0, 0, kRed);
    // The brush still names the object from the read above. Emptying it first keeps any reference
    // of its own out of the count that follows.
    read = CGPBrush();
    EXPECT_EQ(record.count, 1) << "the colour released the object";
    EXPECT_TRUE(colors.GetCellFill(&grid, 0, 0, &read));
    EXPECT_EQ(read.GetColor(), kRed);
    // Gives up the last reference, the test's own.
    probe->Release();
}

TEST_F(CExTableColorsTest, CellColourKeepsTheGradientParts)
{
    CExTable grid(-1, -1);
    GPCellFillDesc gradient = MakeColorFill(kRed, kBlue, 9, true);
    colors.SetCellFill(&grid, 3, 3, 0, &gradient);
    CExTableCell* cell = grid.GetCell(3, 3, false);
    // The fill word as a whole is kept, to compare the parts that a new colour must not touch.
    const uintptr_t before = cell->Fill();
    colors.SetCellColor(&grid, 3, 3, 0xFF00FF00);
    // The low byte holds the index of the first colour, the only part allowed to change, so it is
    // masked out on both sides.
    EXPECT_EQ(cell->Fill() & ~static_cast<uintptr_t>(0xFF), before & ~static_cast<uintptr_t>(0xFF))
        << "gradient bit, parameter and second index stay";
    EXPECT_NE(cell->Fill() & CExTableColors::kGradient, 0u);
    CGPBrush read;
    EXPECT_TRUE(colors.GetCellFill(&grid, 3, 3, &read));
    EXPECT_EQ(read.GetColor(), 0xFF00FF00u) << "the gradient colour";
    EXPECT_EQ(read.GetColor2(), kBlue);
}

TEST_F(CExTableColorsTest, MissingColoursAndRanges)
{
    CExTable grid(-1, -1);
    EXPECT_EQ(colors.GetColumnColor(&grid, 7), kNone);
    EXPECT_EQ(colors.GetRowColor(&grid, 7), kNone);
    EXPECT_EQ(colors.GetColumnColor(&grid, -1), kNone);
    colors.SetRowColor(&grid, 7, kRed);
    EXPECT_EQ(colors.GetRowColor(&grid, 7), kRed);
    colors.SetRowColor(&grid, -1, kRed);
    // 1048576 is one past the last valid column, 1048575. Both out-of-range calls are ignored, and
    // the count below shows that no column was made.
    colors.SetColumnColor(&grid, 1048576, kRed);
    EXPECT_EQ(grid.GetColumns()->GetUsed().GetCount(), 0);

    CExTableRanges asked;
    // The corners are first row, first column, last row, last column, all inclusive, so this asks
    // for 3 by 3 cells.
    ASSERT_NE(asked.AddRange(0, 0, 2, 2, false), nullptr);
    CGPBrush read;
    EXPECT_FALSE(colors.GetRangeFill(&grid, &asked, &read));
    // This range is one column wider than the one asked for. Overlapping is not enough: a fill is
    // found only on a styled range with the same cells.
    ASSERT_NE(grid.GetStyledRanges()->AddRange(0, 0, 2, 3, false), nullptr);
    EXPECT_FALSE(colors.GetRangeFill(&grid, &asked, &read)) << "a styled range with other cells is no twin";
    CExTableRanges empty;
    // An empty set of ranges must not add a styled range; the one added above stays alone in the
    // list.
    colors.SetRangeColor(&grid, &empty, kRed);
    EXPECT_EQ(grid.GetStyledRanges()->Next(grid.GetStyledRanges()->First()), nullptr);

    // No styled range has these cells yet, so storing the colour makes one, and the read then
    // finds it.
    colors.SetRangeColor(&grid, &asked, kBlue);
    EXPECT_TRUE(colors.GetRangeFill(&grid, &asked, &read));
    EXPECT_EQ(read.GetColor(), kBlue);
}

// Ruling: every colour of an owner has its own slot, so each reads back as stored after the
// direct part of the table is full.
TEST_F(CExTableColorsTest, ColoursPastTheDirectTableKeepTheirOwnSlots)
{
    // From here each new colour gets index 255, so a slot used twice by one owner would overwrite
    // the earlier colour.
    FillDirectTable();
    CExTable grid(-1, -1);
    GPCellFillDesc fill = MakeColorFill(0xFF000001, 0xFF000002, 0, false);
    colors.SetCellFill(&grid, 1, 1, 0, &fill);
    GPCellBorderDesc border = MakeBorder(0xFF000003, 1, {GPCellBorderDesc::kLeft});
    colors.SetCellBorder(&grid, 1, 1, &border);
    colors.SetRowColor(&grid, 1, 0xFF000004);
    CGPBrush read;
    EXPECT_TRUE(colors.GetCellFill(&grid, 1, 1, &read));
    EXPECT_EQ(read.GetColor(), 0xFF000001u);
    EXPECT_EQ(read.GetColor2(), 0xFF000002u);
    const CExTableCell* cell = grid.GetCell(1, 1, false);
    // The low byte of the border word is the colour index; 255 sends the reader to the table with
    // the cell's address.
    EXPECT_EQ(cell->GetBorder() & 0xFF, 255u);
    EXPECT_EQ(colors.ReadBorderColor(cell->GetBorder(), OwnerOf(cell)), 0xFF000003u);
    EXPECT_EQ(colors.GetRowColor(&grid, 1), 0xFF000004u);
    // Same owner and slot as the store before, so the entry is replaced and not added.
    colors.SetRowColor(&grid, 1, 0xFF000005);
    EXPECT_EQ(colors.GetRowColor(&grid, 1), 0xFF000005u) << "a second store replaces the first";
}

// Decision: a destroyed cell, range, row or column takes every entry it stored with it.
TEST_F(CExTableColorsTest, DestroyedGridLeavesNoEntries)
{
    FillDirectTable();
    // Held by pointer so that the grid can be destroyed in the middle of the test while the table
    // lives on.
    auto grid = std::make_unique<CExTable>(-1, -1);
    GPCellFillDesc fill = MakeColorFill(0xFF000011, 0xFF000012, 0, false);
    GPCellBorderDesc border = MakeBorder(0xFF000013, 1, {GPCellBorderDesc::kTop});
    colors.SetCellFill(grid.get(), 4, 4, 0, &fill);
    colors.SetCellBorder(grid.get(), 4, 4, &border);
    colors.SetRowColor(grid.get(), 9, 0xFF000014);
    colors.SetColumnColor(grid.get(), 9, 0xFF000015);
    CExTableRanges asked;
    // The third argument picks rows, so this span is rows 2 to 3 across the full width.
    ASSERT_NE(asked.AddSpan(2, 3, true, false), nullptr);
    colors.SetRangeFill(grid.get(), &asked, 0, &fill, false);
    colors.SetRangeBorder(grid.get(), &asked, &border, false);
    // The addresses are taken while the objects exist; after the reset they serve as keys alone.
    const uintptr_t owners[] = {OwnerOf(grid->GetCell(4, 4, false)), OwnerOf(grid->GetRow(9, false)),
                                OwnerOf(grid->GetColumn(9, false)),
                                OwnerOf(grid->GetStyledRanges()->First())};
    const int32_t none = static_cast<int32_t>(kNone);
    CExTableIndexedColor& table = *GetPainterColorTable();
    int stored = 0;
    for (uintptr_t owner : owners) {
        for (uint8_t slot = 0; slot < 3; ++slot)
            stored += table.GetValue(255, &none, owner, slot) != none ? 1 : 0;
    }
    // The cell and the range each hold two fill colours and one border colour, the row and the
    // column one colour each: 8 entries in all. Without this check the loop after the reset could
    // pass on a table that never held anything.
    EXPECT_EQ(stored, 3 + 1 + 1 + 3);
    grid.reset();
    for (uintptr_t owner : owners) {
        for (uint8_t slot = 0; slot < 3; ++slot)
            EXPECT_EQ(table.GetValue(255, &none, owner, slot), none) << owner << " slot " << int(slot);
    }
}

// Ruling: copying into cells visits the existing cells only, so a whole column costs what its
// cells cost. The counts show it: the grid keeps its three rows and their cells, none made
// for the million rows between; how long the copy takes is for the benchmarks.
TEST_F(CExTableColorsTest, CopiedBorderReachesOnlyExistingCells)
{
    CExTable grid(-1, -1);
    // Two cells lie in column 0, far apart, and one in column 1, which the copy must leave alone.
    grid.SetCellText(5, 0, "a");
    grid.SetCellText(1000000, 0, "b");
    grid.SetCellText(7, 1, "c");
    CExTableRanges asked;
    // Third argument false means columns, so this is the whole of column 0.
    ASSERT_NE(asked.AddSpan(0, 0, false, false), nullptr);
    GPCellBorderDesc border = MakeBorder(kRed, 2, {GPCellBorderDesc::kRight, GPCellBorderDesc::kBottom});
    // The last argument asks for the border to be copied into the cells as well as stored on the
    // range.
    colors.SetRangeBorder(&grid, &asked, &border, true);
    for (int32_t row : {5, 1000000}) {
        SCOPED_TRACE(row);
        const CExTableCell* cell = grid.GetCell(row, 0, false);
        EXPECT_NE(cell->GetFlags() & CExTableCell::kOwnBorder, 0u);
        // The edge and width bits must match the range. The low byte is left out, because the
        // colour index belongs to each owner and need not be the same.
        EXPECT_EQ(cell->GetBorder() & ~0xFFu, grid.GetStyledRanges()->First()->GetBorder() & ~0xFFu);
        EXPECT_EQ(colors.ReadBorderColor(cell->GetBorder(), OwnerOf(cell)), kRed);
    }
    EXPECT_EQ(grid.GetCell(7, 1, false)->GetFlags() & CExTableCell::kOwnBorder, 0u);
    EXPECT_EQ(grid.GetRows()->GetUsed().GetCount(), 3) << "no row was made";
    EXPECT_EQ(grid.GetRow(5, false)->GetUsed().GetCount(), 1) << "no cell was made";
    EXPECT_EQ(grid.GetStyledRanges()->First()->GetStyleFlags(), CExTableRange::kBorderCopied);
}

TEST_F(CExTableColorsTest, CopiedFillGivesEachCellItsOwn)
{
    CExTable grid(-1, -1);
    grid.SetCellText(1, 1, "a");
    grid.SetCellText(2, 2, "b");
    CExTableRanges asked;
    ASSERT_NE(asked.AddRange(0, 0, 2, 2, false), nullptr);
    CGPBrush source(kBlue);
    GPCellFillDesc brushFill{};
    brushFill.brush = &source;
    colors.SetRangeFill(&grid, &asked, 1, &brushFill, true);
    // Storing the same fill again must replace both the range's brush and those in the cells. A
    // copy left behind would show as a leak.
    colors.SetRangeFill(&grid, &asked, 1, &brushFill, true); // the first copies are freed
    CGPBrush read;
    EXPECT_TRUE(colors.GetCellFill(&grid, 2, 2, &read));
    EXPECT_EQ(read.GetColor(), kBlue);
    EXPECT_TRUE(colors.GetRangeFill(&grid, &asked, &read));
    // Different fill words show that the two cells do not share one brush, so either can free its
    // own.
    EXPECT_NE(grid.GetCell(1, 1, false)->Fill(), grid.GetCell(2, 2, false)->Fill());
    EXPECT_EQ(grid.GetStyledRanges()->First()->GetStyleFlags(), CExTableRange::kFillCopied);
}

TEST_F(CExTableColorsTest, CellLinesOfOwnBordersAndNarrowRanges)
{
    CExTable grid(-1, -1);
    GPCellBorderDesc bottomOnly = MakeBorder(kRed, 1, {GPCellBorderDesc::kBottom});
    colors.SetCellBorder(&grid, 1, 1, &bottomOnly);
    // The edge is set but the colour is missing, so the cell falls back to the plain grid line.
    GPCellBorderDesc noColour = MakeBorder(kNone, 1, {GPCellBorderDesc::kBottom});
    colors.SetCellBorder(&grid, 2, 2, &noColour);

    // These ranges are not part of the grid. They reach the drawing code only through the line
    // info, which lets each case choose its own border word.
    CExTableRanges styled;
    CExTableRange* hidden = styled.AddRange(0, 0, 5, 5, false);
    const uint32_t hidingWord = (1u << 24) | (1u << 25) | (1u << 12);
    CExTableRange* narrow = styled.AddRange(6, 0, 9, 5, false);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(narrow, nullptr);

    // One drawn cell: its place, the indent of its row, the range's border word and the lines
    // expected in drawing order.
    struct Case
    {
        const char* name;
        int32_t row, column;
        int32_t rowIndent;
        uint32_t rangeWord; // with its colour stored below
        bool inRange;
        std::vector<std::string> expected;
    };
    // The right edge lies at x 80 and the bottom edge at y 17. A cell normally draws just these
    // two; with a row indent of 12 the first column also gets a line at x 12, and its bottom line
    // starts there.
    const CGPRect cell(0, 0, 80, 17);
    const std::vector<Case> cases = {
        {"own bottom edge", 1, 1, 0, 0, false, {"border 0,17-80,17 n1 m0 h FFFF0000", "grid 80,0-80,17"}},
        {"own border without colour", 2, 2, 0, 0, false, {"grid 0,17-80,17", "grid 80,0-80,17"}},
        {"no range", 3, 3, 0, 0, false, {"grid 0,17-80,17", "grid 80,0-80,17"}},
        {"indented first column",
         3,
         0,
         12,
         0,
         false,
         {"grid 12,0-12,17", "grid 12,17-80,17", "grid 80,0-80,17"}},
        {"hidden horizontal lines", 3, 3, 0, hidingWord, true, {"grid 80,0-80,17"}},
        {"narrow H and V",
         7,
         3,
         0,
         (1u << 22) | (1u << 24) | (2u << 12),
         true,
         {"border 0,17-80,17 n2 m0 h FF0000FF", "border 80,0-80,17 n2 m0 v FF0000FF"}},
        {"range without colour",
         7,
         3,
         0,
         (1u << 22) | (1u << 24),
         false,
         {"grid 0,17-80,17", "grid 80,0-80,17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows 0 to 5 belong to the first range and rows 6 to 9 to the second, so the cell always
        // lies inside the range it is paired with.
        CExTableRange* range = c.row < 6 ? hidden : narrow;
        // The range's colour index is stored under the range; a case without colour gets none.
        const uint32_t colourIndex =
            c.inRange ? GetSharedColorTable()->GetTable()->GetIndex(reinterpret_cast<const int32_t*>(&kBlue),
                                                                    OwnerOf(range), 2)
                      : 0;
        CExTableLineInfo info;
        info.row = c.row;
        info.column = c.column;
        info.rowIndent = c.rowIndent;
        // A zero word stands for a cell without a range, leaving its own border and the grid lines
        // to decide.
        info.range = c.rangeWord != 0 ? range : nullptr;
        // The index is at most 255 and the words above use bits from 12 up, so the two can be
        // joined without touching each other. Index 0 leaves the range without a colour.
        info.rangeBorder = c.rangeWord | colourIndex;
        info.rangeCells = range->GetCells();
        GridLineRecorder painter;
        // The surface may be null here because the recorder never uses it.
        colors.DrawCellLines(&grid, &painter, nullptr, cell, info);
        EXPECT_EQ(painter.calls, c.expected);
    }
}

// Width 3 (outer 2, inner 1), top and left edges, the range decides the vertical lines and
// hides the horizontal ones: vertical lines inset into each cell, a top cap in the first row
// and the default bottom lines in the last row, where the bottom edge is clear.
TEST_F(CExTableColorsTest, WideRangeLinesOfEveryCell)
{
    CExTable grid(-1, -1);
    CExTableRanges styled;
    CExTableRange* range = styled.AddRange(0, 0, 2, 2, false);
    ASSERT_NE(range, nullptr);
    const int32_t green = static_cast<int32_t>(0xFF00FF00);
    // Stored under slot 2, the one a range's border colour is read from.
    const uint32_t index = GetSharedColorTable()->GetTable()->GetIndex(&green, OwnerOf(range), 2);
    const uint32_t word =
        index | (1u << 14) | (2u << 16) | (1u << 18) | (1u << 19) | (1u << 22) | (1u << 24) | (1u << 25);
    // Cells are 30 wide and 20 high, listed row by row. The middle cell of the first row spans x
    // 30 to 60: its left line sits at 30 + 2 = 32, its right line at 60 - 1 = 59, and the cap
    // joins them at y 2. Cells of the last column have no right line, because the right edge of
    // the range is clear.
    const std::vector<std::vector<std::string>> expected = {
        {"border 2,2-2,20 n1 m1 v FF00FF00", "border 29,2-29,20 n1 m2 v FF00FF00",
         "border 2,2-29,2 n1 m1 h FF00FF00"},
        {"border 32,2-32,20 n1 m1 v FF00FF00", "border 59,2-59,20 n1 m2 v FF00FF00",
         "border 32,2-59,2 n1 m1 h FF00FF00"},
        {"border 62,2-62,20 n1 m1 v FF00FF00", "border 62,2-89,2 n1 m1 h FF00FF00"},
        {"border 2,20-2,40 n1 m1 v FF00FF00", "border 29,20-29,40 n1 m2 v FF00FF00"},
        {"border 32,20-32,40 n1 m1 v FF00FF00", "border 59,20-59,40 n1 m2 v FF00FF00"},
        {"border 62,20-62,40 n1 m1 v FF00FF00"},
        {"border 2,40-2,60 n1 m1 v FF00FF00", "border 29,40-29,60 n1 m2 v FF00FF00", "grid 0,60-30,60"},
        {"border 32,40-32,60 n1 m1 v FF00FF00", "border 59,40-59,60 n1 m2 v FF00FF00", "grid 30,60-60,60"},
        {"border 62,40-62,60 n1 m1 v FF00FF00", "grid 60,60-90,60"},
    };
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 3; ++column) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            CExTableLineInfo info;
            info.row = row;
            info.column = column;
            info.range = range;
            info.rangeBorder = word;
            info.rangeCells = range->GetCells();
            GridLineRecorder painter;
            colors.DrawCellLines(&grid, &painter, nullptr,
                                 CGPRect(column * 30, row * 20, column * 30 + 30, row * 20 + 20), info);
            // Row 1, column 2 is entry 1 * 3 + 2 = 5, the cell with a single line.
            EXPECT_EQ(painter.calls, expected[static_cast<size_t>(row * 3 + column)]);
        }
    }
}

TEST_F(CExTableColorsTest, WideBorderAroundARectangle)
{
    CExTable grid(-1, -1);
    GPCellBorderDesc every = MakeBorder(kRed, 2, {});
    // Sets each line kind the description knows: the four edges, both diagonals and the four lines
    // joining the middles of the edges.
    for (int line = 0; line < GPCellBorderDesc::kLineCount; ++line)
        every.lines[line] = 1;
    every.widthLessOne = 1;
    colors.SetCellBorder(&grid, 0, 0, &every);
    const CExTableCell* cell = grid.GetCell(0, 0, false);
    GridLineRecorder painter;
    // The rectangle 10,10 to 40,30 is drawn one pixel further out, from 9,9 to 41,31. The joining
    // lines meet at the middles of that larger box: x (9 + 41) / 2 = 25 and y (9 + 31) / 2 = 20.
    EXPECT_TRUE(colors.DrawBorder(&painter, nullptr, CGPRect(10, 10, 40, 30), cell->GetBorder(),
                                  OwnerOf(cell), true));
    EXPECT_EQ(painter.calls, (std::vector<std::string>{
                                 "border 9,9-9,31 n2 m2 v s e FFFF0000",
                                 "border 9,9-41,9 n2 m2 h s e FFFF0000",
                                 "border 41,9-41,31 n2 m1 v s e FFFF0000",
                                 "border 9,31-41,31 n2 m1 h s e FFFF0000",
                                 "border 9,31-41,9 n2 m0 h FFFF0000",
                                 "border 9,9-41,31 n2 m0 h FFFF0000",
                                 "border 9,20-25,9 n2 m0 h FFFF0000",
                                 "border 25,31-41,20 n2 m0 h FFFF0000",
                                 "border 9,20-25,31 n2 m0 h FFFF0000",
                                 "border 25,9-41,20 n2 m0 h FFFF0000",
                             }));

    GPCellBorderDesc leftBottom = MakeBorder(kBlue, 1, {GPCellBorderDesc::kLeft, GPCellBorderDesc::kBottom});
    colors.SetCellBorder(&grid, 0, 0, &leftBottom);
    painter.calls.clear();
    // Only the left and bottom edges are set, and they meet at 10,30. That is the end of the left
    // line, marked e, and the start of the bottom line, marked s. This time the lines lie on the
    // rectangle itself.
    EXPECT_TRUE(colors.DrawBorder(&painter, nullptr, CGPRect(10, 10, 40, 30), cell->GetBorder(),
                                  OwnerOf(cell), false));
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"border 10,10-10,30 n1 m0 v e FF0000FF",
                                                       "border 10,30-40,30 n1 m0 h s FF0000FF"}));
    // The left edge is set, but without a colour there is nothing to draw, and DrawBorder reports
    // that by returning false.
    GPCellBorderDesc none = MakeBorder(kNone, 1, {GPCellBorderDesc::kLeft});
    colors.SetCellBorder(&grid, 0, 0, &none);
    painter.calls.clear();
    EXPECT_FALSE(colors.DrawBorder(&painter, nullptr, CGPRect(10, 10, 40, 30), cell->GetBorder(),
                                   OwnerOf(cell), true));
    EXPECT_TRUE(painter.calls.empty());
}

// The painter's twelve forwarders over a grid's colour part reach the grid, both ways.
TEST_F(CExTableColorsTest, PainterForwardersReachTheGrid)
{
    // The painter reaches the grid through the part, so the three are declared in this order and
    // destroyed in reverse.
    CExTable grid(-1, -1);
    CExTableColorPart part(&grid);
    CLQExTablePainterDefault painter(&part);
    // Starts with a colour no one stores, so a getter that writes to it without having found one
    // is noticed.
    CGPBrush read(0xFFABCDEF);

    EXPECT_FALSE(painter.GetRowColor(1, &read));
    EXPECT_EQ(read.GetColor(), 0xFFABCDEFu) << "untouched without a colour";
    painter.SetRowColor(1, kRed);
    // Each pair of checks goes both ways: a store through the painter is read from the grid's
    // colours, then a store there is read through the painter.
    EXPECT_EQ(colors.GetRowColor(&grid, 1), kRed);
    colors.SetRowColor(&grid, 2, kBlue);
    EXPECT_TRUE(painter.GetRowColor(2, &read));
    EXPECT_EQ(read.GetColor(), kBlue);

    painter.SetColumnColor(3, kRed);
    EXPECT_EQ(colors.GetColumnColor(&grid, 3), kRed);
    colors.SetColumnColor(&grid, 4, kBlue);
    EXPECT_TRUE(painter.GetColumnColor(4, &read));
    EXPECT_EQ(read.GetColor(), kBlue);

    painter.SetCellColor(5, 5, kRed);
    EXPECT_TRUE(colors.GetCellFill(&grid, 5, 5, &read));
    EXPECT_EQ(read.GetColor(), kRed);
    GPCellFillDesc fill = MakeColorFill(kBlue, kRed, 1, false);
    painter.SetCellFill(6, 6, 0, &fill);
    EXPECT_NE(grid.GetCell(6, 6, false)->GetFlags() & CExTableCell::kFillSet, 0u);
    CGPBrush back;
    EXPECT_TRUE(painter.GetCellFill(6, 6, &back));
    EXPECT_EQ(back.GetColor(), kBlue);
    CGPBrush kept(0xFFABCDEF);
    EXPECT_FALSE(painter.GetCellFill(8, 8, &kept));
    GPCellBorderDesc border = MakeBorder(kRed, 1, {GPCellBorderDesc::kTop});
    painter.SetCellBorder(7, 7, &border);
    const CExTableCell* bordered = grid.GetCell(7, 7, false);
    // Read with the cell's own border word and address, which proves that the painter stored the
    // border on the cell itself.
    EXPECT_EQ(colors.ReadBorderColor(bordered->GetBorder(), OwnerOf(bordered)), kRed);

    CExTableRanges asked;
    ASSERT_NE(asked.AddRange(1, 1, 2, 2, false), nullptr);
    // The range calls below name the same cells three times, for colour, border and fill, and each
    // must land on the styled range made here.
    painter.SetRangeColor(&asked, kBlue);
    EXPECT_TRUE(colors.GetRangeFill(&grid, &asked, &read));
    EXPECT_EQ(read.GetColor(), kBlue);
    painter.SetRangeBorder(&asked, &border, false);
    EXPECT_EQ(colors.ReadBorderColor(grid.GetStyledRanges()->First()->GetBorder(),
                                     OwnerOf(grid.GetStyledRanges()->First())),
              kRed);
    GPCellFillDesc rangeFill = MakeColorFill(kRed, kBlue, 0, true);
    // Replaces the plain colour stored above; the new fill brings a gradient and a second colour.
    painter.SetRangeFill(&asked, 0, &rangeFill, false);
    CGPBrush range;
    EXPECT_TRUE(painter.GetRangeFill(&asked, &range));
    EXPECT_EQ(range.GetColor(), kRed) << "the gradient's first colour";
    EXPECT_EQ(range.GetColor2(), kBlue);
    EXPECT_EQ(grid.GetStyledRanges()->Next(grid.GetStyledRanges()->First()), nullptr) << "one styled twin";
}

} // namespace
