/*
 * Draws whole grids onto a spy surface with a painter that logs its calls as strings, then
 * compares those strings with expected coordinates, order and counts. A typical test fixes the
 * header sizes and column width, adds cells, merges, groups or a selection, runs one Draw and
 * reads the logs of the painter and the surface. The edited cell is state kept outside the grid,
 * reached through GetEditState, so it is set before Draw and cleared afterwards. Later tests take
 * the same pass with a clip, through a drawer object that the painter calls back, and with
 * painters attached to rows and columns.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "GP/GPCellStyle.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPPoint.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"
#include "gui/richtext/grid/drawing/CExTableDrawer.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/richtext/support/RecordingGridPainter.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

#include <gtest/gtest.h>

namespace draw_test {

// A spy whose "AAA" measures 20 x 13.
class MeasuringSpy final : public SpySurface
{
public:
    void MeasureText(const char* text, const CGPFont* font, int* size) override
    {
        // The base class goes first so that other texts keep its measurements; only the result for
        // "AAA" is then replaced.
        SpySurface::MeasureText(text, font, size);
        if (std::string(text) == "AAA")
            size[0] = 20, size[1] = 13;
    }
};

// Takes what stands between the first two quotation marks of each DrawText entry, in drawing
// order. A text containing a quotation mark would be cut short there; the tests using this expect
// only header numbers and letters.
std::vector<std::string> TextsDrawn(const SpySurface& surface)
{
    std::vector<std::string> texts;
    for (const std::string& call : surface.calls) {
        if (call.rfind("DrawText", 0) != 0)
            continue;
        const size_t open = call.find('"');
        texts.push_back(call.substr(open + 1, call.find('"', open + 1) - open - 1));
    }
    return texts;
}

GPCellBorderDesc MakeBorder(uint32_t color, uint8_t thickness, uint8_t widthLessOne)
{
    // The braces zero the whole descriptor, so a field not set below stays 0. All four sides are
    // switched on.
    GPCellBorderDesc border{};
    border.color = color;
    border.thickness = thickness;
    border.widthLessOne = widthLessOne;
    border.lines[GPCellBorderDesc::kLeft] = border.lines[GPCellBorderDesc::kTop] = 1;
    border.lines[GPCellBorderDesc::kRight] = border.lines[GPCellBorderDesc::kBottom] = 1;
    return border;
}

// Clears the process's edit state after each test, whatever the test left current.
class CExTableDrawTest : public ::testing::Test
{
protected:
    void TearDown() override { GetEditState()->SetCurrent(nullptr, nullptr, false); }
};

// No header size is set, so the pass has to derive both from the measured text: 20 + 1 = 21 for
// the width and 13 + 2 = 15 for the height. The cell area then begins at (21,15) and reaches the
// far corner of the drawn rectangle.
TEST_F(CExTableDrawTest, MeasuredHeadersAddOneAndTwoToAAA)
{
    CExTable grid(-1, -1);
    MeasuringSpy surface;
    RecordingGridPainter painter;
    grid.Draw(&surface, CGPRect(0, 0, 200, 100), &painter, nullptr);
    EXPECT_EQ(grid.GetRowHeaderWidth(), 21);
    EXPECT_EQ(grid.GetColumnHeaderHeight(), 15);
    EXPECT_EQ(painter.calls.front(), "DrawFrame (0,0,200,100),21,15,0");
    EXPECT_EQ(RectText(grid.GetCellArea()), "(21,15,200,100)");
}

// Column names count in base 26 without a zero digit, which is why Z is followed by AA. For index
// 702 the letters AAA stand for 1 * 676 + 1 * 26 + 1 = 703, one more than the index. A negative
// index gives an empty text.
TEST_F(CExTableDrawTest, ColumnLetters)
{
    struct Case
    {
        int32_t index;
        const char* letters;
    };
    constexpr Case kCases[] = {
        {0, "A"},
        {25, "Z"},
        {26, "AA"},
        {27, "AB"},
        {51, "AZ"},
        {52, "BA"},
        {701, "ZZ"},
        {702, "AAA"},
        {1048575, "BGQCV"},
        {-1, ""},
        {INT32_MAX, "FXSHRXX"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        // Eight characters are just enough for the longest case, seven letters and the terminator.
        // The x filling makes a missing terminator or an untouched buffer show up in the
        // comparison.
        char buffer[8] = "xxxxxxx";
        EXPECT_STREQ(CExTable::ColumnLetters(c.index, buffer), c.letters);
    }
}

// Closed case traced: indexes 0 to 2 show 1 to 3, the hidden members 3 and 4 use up 4 and 5
// without being drawn, the end mark at 5 uses up nothing, and so index 6 shows 6. When the group
// is open, index 6 also shows 6, because only the mark is passed over.
TEST_F(CExTableDrawTest, RowNumbersSkipEndMarksAndCountHiddenRows)
{
    struct Case
    {
        const char* name;
        bool close;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"an end mark at 5 takes no number", false, {"1", "2", "3", "4", "5", "6", "7"}},
        {"hidden rows 3-4 keep their numbers", true, {"1", "2", "3", "6", "7", "8", "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTable grid(-1, 1);
        grid.SetRowHeaderWidth(30);
        // With no column header the whole height belongs to the rows, and the surface receives no
        // column letters that would mix with the row numbers.
        grid.SetColumnHeaderHeight(0);
        // Row 2 becomes the head, rows 3 and 4 are the members, and the end mark is inserted at
        // index 5.
        CExTableOpenshut* button = grid.CreateRowGroup(2, 5, nullptr, nullptr, 0);
        button->SetOpen(!c.close);
        SpySurface surface;
        RecordingGridPainter painter;
        // Exactly seven rows of the default height 17 fit, which is why both cases expect seven
        // numbers.
        grid.Draw(&surface, CGPRect(0, 0, 200, 7 * 17), &painter, nullptr);
        EXPECT_EQ(TextsDrawn(surface), c.numbers);
    }
}

// The golden pass: a merge of (1,1)-(2,2) with text, a styled range with a wide border, a
// closed row group, a selection and an edited cell.
TEST_F(CExTableDrawTest, OnePassDrawsInItsOrder)
{
    CExTable grid(-1, -1);
    grid.SetRowHeaderWidth(30);
    grid.SetColumnHeaderHeight(20);
    grid.SetDefaultColumnWidth(40);
    ASSERT_NE(grid.MergeCells(1, 1, 2, 2, false), nullptr);
    grid.SetCellText(1, 1, "m");
    grid.SetCellText(0, 2, "e");
    CExTableRanges styled;
    // Ranges are given as first row, first column, last row, last column, so this one is column 0
    // of rows 0 and 1. Its cells cover (30,20,70,54), and the wide border is expected one pixel
    // outside that, at 29 and 71 across and 19 and 55 down.
    ASSERT_NE(styled.AddRange(0, 0, 1, 0, false), nullptr);
    const GPCellBorderDesc border = MakeBorder(0xFF0000FF, 2, 1);
    GetSharedColorTable()->SetRangeBorder(&grid, &styled, &border, false);
    // Head 3 has the single member 4, followed by the mark at 5. Closing the group before drawing
    // is what takes row 4 out of the expected calls.
    grid.CreateRowGroup(3, 5, nullptr, nullptr, 0)->SetOpen(false);
    ASSERT_NE(grid.GetSelection()->AddRange(0, 0, 0, 1, false), nullptr);
    // The cell is made current before the pass, since the pass must leave it until after the
    // selection and draw it on top.
    GetEditState()->SetCurrent(&grid, grid.GetCell(0, 2, false), true);
    SpySurface surface;
    RecordingGridPainter painter;
    // The rectangle holds three columns, 30 + 3 * 40 = 150, and five visible rows, 20 + 5 * 17 =
    // 105. A changed size would add or remove cells and with them many of the expected lines.
    grid.Draw(&surface, CGPRect(0, 0, 150, 105), &painter, nullptr);
    // Cells are 40 x 17 from (30, 20); row 4 is hidden and index 5 is the end mark, so the
    // row at index 6 takes y 88..105. Cells (0,0), (0,1) and row 3 have no elements: only
    // their lines are drawn.
    const std::vector<std::string> expected = {
        "DrawFrame (0,0,150,105),30,20,0",
        "DrawRowStripe 0,(30,20,150,37)",
        "DrawRowHeaderLine 0,0,30,37,30,0",
        "DrawRowStripe 1,(30,37,150,54)",
        "DrawRowHeaderLine 1,0,30,54,30,0",
        "DrawRowHeaderLine 2,0,30,71,30,0",
        "DrawRowStripe 3,(30,71,150,88)",
        "DrawRowHeaderLine 3,0,30,88,30,0",
        "DrawColumnHeaderLine 0,70,0,20,20,0",
        "DrawColumnHeaderLine 1,110,0,20,20,0",
        // row 0: the styled range draws the first cell's lines
        "DrawGridLine 30,37,70,37",
        "DrawGridLine 70,20,70,37",
        "DrawGridLine 70,37,110,37",
        "DrawGridLine 110,20,110,37",
        "DrawGridLine 110,37,150,37",
        "DrawGridLine 150,20,150,37",
        // rows 1 and 2: the merge's cells get no lines
        "DrawGridLine 30,54,70,54",
        "DrawGridLine 70,37,70,54",
        "DrawGridLine 30,71,70,71",
        "DrawGridLine 70,54,70,71",
        // row 3, then its closed group's button
        "DrawGridLine 30,88,70,88",
        "DrawGridLine 70,71,70,88",
        "DrawGridLine 70,88,110,88",
        "DrawGridLine 110,71,110,88",
        "DrawGridLine 110,88,150,88",
        "DrawGridLine 150,71,150,88",
        "DrawGroupButton (30,72,45,87),0",
        // row 6
        "DrawGridLine 30,105,70,105",
        "DrawGridLine 70,88,70,105",
        "DrawGridLine 70,105,110,105",
        "DrawGridLine 110,88,110,105",
        "DrawGridLine 110,105,150,105",
        "DrawGridLine 150,88,150,105",
        // the styled range's wide border
        "DrawBorderLine 29,19,29,55,2",
        "DrawBorderLine 29,19,71,19,2",
        "DrawBorderLine 71,19,71,55,2",
        "DrawBorderLine 29,55,71,55,2",
        // the merge once, across its four cells, with its outer lines
        "DrawCellBackground 1,1,(71,38,150,71)",
        "DrawGridLine 70,71,150,71",
        "DrawGridLine 150,37,150,71",
        // the selection with its headers and frame
        "DrawRowHeaderCell (0,20,30,37),1,1",
        "DrawColumnHeaderCell (30,0,70,20),1,1",
        "DrawColumnHeaderCell (70,0,110,20),1,0",
        "DrawSelection (30,20,110,37)",
        "DrawSelectionFrame (30,20,110,37),1",
        // the edited cell last; its row header was already highlighted
        "DrawCellBackground 0,2,(111,21,150,37)",
        "DrawEditFrame 0,2,(110,20,151,38)",
        "DrawColumnHeaderCell (110,0,150,20),1,1",
        "EndDraw (0,0,150,105)",
    };
    // The lists are compared as a whole, so an extra call or two swapped calls fail as surely as a
    // wrong coordinate.
    EXPECT_EQ(painter.calls, expected);
    std::vector<std::string> clips;
    std::vector<std::string> texts = TextsDrawn(surface);
    for (const std::string& call : surface.calls) {
        // Only the name before the first space is kept, so this checks that clips are opened and
        // closed in pairs, not where they lie.
        if (call.rfind("BeginClip", 0) == 0 || call.rfind("EndClip", 0) == 0)
            clips.push_back(call.substr(0, call.find(' ')));
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"BeginClipRegion", "EndClip"}));
    // Just the header texts appear as DrawText calls; the cell texts "m" and "e" are not among
    // them. The number 5 is missing because it belongs to the hidden row 4.
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "3", "4", "6", "A", "B", "C"}));
}

// The spy measures 7 pixels a character: "abcdefghij" is 70 wide in a 40-wide column.
TEST_F(CExTableDrawTest, WideTextIsClippedUnlessItsCellIsCurrent)
{
    struct Case
    {
        const char* name;
        bool current;
        std::string background;
        int clips;
    };
    // The pass itself opens one clip region, so 2 means that the cell added its own and 1 that it
    // did not. The widened background ends at 30 + 70 + 3 = 103, while the clipped one stops at
    // the column's edge, 70.
    const Case cases[] = {
        {"another cell: clipped to its content", false, "DrawCellBackground 0,0,(31,21,70,37)", 2},
        {"the current cell: background widened to the text + 3", true,
         "DrawCellBackground 0,0,(31,21,103,37)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTable grid(-1, -1);
        grid.SetRowHeaderWidth(30);
        grid.SetColumnHeaderHeight(20);
        grid.SetDefaultColumnWidth(40);
        grid.SetCellText(0, 0, "abcdefghij");
        if (c.current)
            GetEditState()->SetCurrent(&grid, grid.GetCell(0, 0, false), true);
        SpySurface surface;
        RecordingGridPainter painter;
        grid.Draw(&surface, CGPRect(0, 0, 150, 60), &painter, nullptr);
        EXPECT_EQ(painter.Matching("DrawCellBackground"), std::vector<std::string>{c.background});
        int clips = 0;
        for (const std::string& call : surface.calls)
            clips += call.rfind("BeginClipRegion", 0) == 0 ? 1 : 0;
        EXPECT_EQ(clips, c.clips);
        // The region is the full cell, (30,20,70,37), whereas the background starts one pixel
        // further in, at (31,21).
        if (!c.current) {
            EXPECT_NE(
                std::find(surface.calls.begin(), surface.calls.end(), "BeginClipRegion {(30,20,70,37)},1"),
                surface.calls.end());
        }
        // TearDown runs once for the whole test, so each round of the loop resets the shared edit
        // state itself, while its grid still exists.
        GetEditState()->SetCurrent(nullptr, nullptr, false);
    }
}

// A border on one side must replace the grid line of that side alone. The drawn rectangle holds
// just cell (0,0), so the bottom line from (30,37) to (70,37) is expected once, and the right side
// at x 70 comes as a border line.
TEST_F(CExTableDrawTest, OwnRightBorderKeepsTheBottomGridLine)
{
    CExTable grid(-1, -1);
    grid.SetRowHeaderWidth(30);
    grid.SetColumnHeaderHeight(20);
    grid.SetDefaultColumnWidth(40);
    GPCellBorderDesc rightOnly{};
    rightOnly.color = 0xFF00FF00;
    rightOnly.thickness = 1;
    rightOnly.lines[GPCellBorderDesc::kRight] = 1;
    GetSharedColorTable()->SetCellBorder(&grid, 0, 0, &rightOnly);
    SpySurface surface;
    RecordingGridPainter painter;
    grid.Draw(&surface, CGPRect(0, 0, 70, 37), &painter, nullptr);
    const std::vector<std::string> lines = painter.Matching("DrawGridLine 30,37");
    EXPECT_EQ(lines, std::vector<std::string>{"DrawGridLine 30,37,70,37"});
    EXPECT_FALSE(painter.Matching("DrawBorderLine 70,").empty());
}

// A pass clipped to rows 9,000-9,040 hands the painter exactly the calls of an unclipped
// pass that meet the clip, and nothing for cells outside it.
TEST_F(CExTableDrawTest, ClippedPassDrawsWhatAnUnclippedPassDrawsInTheClip)
{
    const int32_t kRows = 10000;
    // Both grids are filled by the same steps, so a difference in the logs can only come from the
    // clip. The order matters: the group is created after the heights and texts and inserts its
    // mark at 103, which moves them down by one index. The height given to row 9001 ends up at
    // 9002. The selection is added last and keeps its numbers.
    const auto fill = [](CExTable& grid) {
        grid.SetRowHeaderWidth(40);
        grid.SetColumnHeaderHeight(20);
        grid.SetDefaultColumnWidth(50);
        grid.SetRowHeight(9001, 30);
        for (int32_t row = 8990; row < 9050; ++row)
            grid.SetCellText(row, row % 3, "x");
        grid.CreateRowGroup(100, 103, nullptr, nullptr, 6)->SetOpen(false);
        (void)grid.GetSelection()->AddRange(9010, 1, 9020, 2, false);
    };
    CExTable whole(kRows, 4);
    CExTable clipped(kRows, 4);
    fill(whole);
    fill(clipped);
    // Scrolled so that row 9,000 is at the top of a 600-high view.
    const int64_t rowTop = 20 + 17 * 9000 - 2 * 17; // two member rows hidden, one mark of no size
    // The top edge lies far above the view at 20 - 152,986 = -152,966. The row that was 9,000
    // before the mark was inserted is now index 9,001, with 8,998 visible rows of 17 above it, so
    // its top is -152,966 + 20 + 152,966 = 20, exactly where the clip starts. The width 240 is the
    // header's 40 plus four columns of 50.
    const CGPRect rect(0, static_cast<int32_t>(-rowTop + 20), 240, 20 + 17 * kRows);
    CExTableDrawInfo info;
    info.hasClip = true;
    info.clip = CGPRect(0, 20, 240, 20 + 40 * 17);
    SpySurface surface;
    RecordingGridPainter all;
    RecordingGridPainter some;
    // Each pass needs its own grid, because drawing leaves results in it, such as hidden rows and
    // the selection's pixels, which are compared below. The surface can be shared since its log is
    // not read.
    whole.Draw(&surface, rect, &all, nullptr);
    clipped.Draw(&surface, rect, &some, &info);
    const auto meets = [&](const std::string& call) {
        int l = 0, t = 0, r = 0, b = 0;
        const size_t open = call.find('(');
        // A call without a readable rectangle counts as meeting the clip, so the filter never
        // drops something it cannot place.
        if (open == std::string::npos ||
            std::sscanf(call.c_str() + open, "(%d,%d,%d,%d)", &l, &t, &r, &b) != 4)
            return true;
        return CGPRect(l, t, r, b).Overlaps(info.clip);
    };
    // Keeps the calls tied to a place in the grid and leaves out the other kinds, such as the
    // frame and the header lines. The prefix DrawSelection also covers DrawSelectionFrame.
    const auto touching = [&](const std::vector<std::string>& calls) {
        std::vector<std::string> kept;
        for (const std::string& call : calls) {
            if (call.rfind("DrawGridLine", 0) == 0) {
                // Grid lines are logged as four bare numbers without brackets, so they need their
                // own parsing. Each is tested as a rectangle with no width or no height.
                int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                (void)std::sscanf(call.c_str(), "DrawGridLine %d,%d,%d,%d", &x1, &y1, &x2, &y2);
                if (CGPRect(x1, y1, x2, y2).Overlaps(info.clip))
                    kept.push_back(call);
            } else if (call.rfind("DrawCellBackground", 0) == 0 || call.rfind("DrawRowStripe", 0) == 0 ||
                       call.rfind("DrawSelection", 0) == 0 || call.rfind("DrawRowHeaderCell", 0) == 0 ||
                       call.rfind("DrawEditFrame", 0) == 0) {
                if (meets(call))
                    kept.push_back(call);
            }
        }
        return kept;
    };
    const std::vector<std::string> got = touching(some.calls);
    EXPECT_EQ(got, touching(all.calls));
    // Without this, two empty lists would pass as equal.
    EXPECT_FALSE(got.empty());
    // This reads the clipped log unfiltered, because the comparison above removes calls outside
    // the clip from both sides and could not reveal them.
    for (const std::string& call : some.Matching("DrawCellBackground"))
        EXPECT_TRUE(meets(call)) << call;
    EXPECT_TRUE(clipped.GetRows()->IsHidden(101)) << "rows before the clip are still walked";
    EXPECT_EQ(RectText(whole.GetSelection()->First()->GetPixels()),
              RectText(clipped.GetSelection()->First()->GetPixels()));
}

// The painter calls the drawer back by the name under "n": "drag" in any case draws the
// drag feedback, anything else the whole grid.
TEST_F(CExTableDrawTest, DrawerRunsThePassTheNameAsksFor)
{
    struct Case
    {
        const char* name;
        const char* n;
        const char* first;
    };
    const Case cases[] = {
        {"drag", "drag", "DrawRowResizeFeedback (0,50,150,53),30,0"},
        {"drag in capitals", "DRAG", "DrawRowResizeFeedback (0,50,150,53),30,0"},
        {"body", "body", "DrawFrame (0,0,150,100),30,20,0"},
        {"no name", nullptr, "DrawFrame (0,0,150,100),30,20,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTable grid(-1, -1);
        grid.SetRowHeaderWidth(30);
        grid.SetColumnHeaderHeight(20);
        SpySurface surface;
        // Adopt takes over the reference that new created, and the bag adds its own through
        // SetObject.
        RefPtr<IQXVObject> drawer =
            RefPtr<IQXVObject>::Adopt(new CExTableDrawer(&grid, &surface, CGPRect(0, 0, 150, 100), 1));
        RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetObject("o", drawer.Get());
        // For a null name the key is left out altogether, which tests a missing entry and not an
        // empty one.
        if (c.n != nullptr)
            bag->SetString("n", c.n, BDSetMode::Replace);
        const int32_t type = 1;
        bag->SetInt("type", &type);
        // The drag cases expect this rectangle back unchanged, while the others expect the one
        // given to the drawer.
        bag->SetRect("rc", CGPRect(0, 50, 150, 53));
        grid.SetRect(CGPRect(0, 0, 150, 100));
        PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
        RecordingGridPainter painter;
        // Nothing calls the grid directly here: the painter finds the drawer under "o" in the
        // context's bag, and the drawer then reports to the same painter.
        painter.Draw(&surface, nullptr, &context);
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(painter.calls.empty());
        EXPECT_EQ(painter.calls.front(), c.first);
        bag->RemoveAll(); // the bag holds the drawer, which is released before the grid goes
    }
}

// A row's or column's cell painter: it logs each draw with what its context carries.
class CellPainterLog final : public CLQPainterImpl<IGPPainter>
{
public:
    explicit CellPainterLog(const char* name) : CLQPainterImpl(name, name) {}

    // Builds one line from the painter's name, the rectangle, "widget" or "-", and then the
    // value's type and text, or "empty" when the context has no item. The item is cast without a
    // check, so the painter may only be used where items are IBDValue objects.
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        std::string line = std::string(GetTypeName()) + " " + RectText(*rect);
        line += context->widget != nullptr ? " widget" : " -";
        auto* value = static_cast<IBDValue*>(context->item);
        if (value != nullptr)
            line += " " + std::to_string(value->GetType()) + " \"" + value->GetString() + "\"";
        else
            line += " empty";
        log->push_back(line);
    }

    // Must be set before the first draw, since Draw uses it without a test for null.
    std::vector<std::string>* log = nullptr;
};

class CellWidgetStandIn final : public IGPWidgetImpl
{
public:
    CellWidgetStandIn() : IGPWidgetImpl(1) {}

private:
    // The private destructor keeps the object off the stack and out of reach of a plain delete, so
    // its life ends through its reference count.
    ~CellWidgetStandIn() override = default;
};

// Column 1's painter takes every cell of its column, row 2's the rest of its row; the
// column's object is a widget, the row's a plain object that reaches no context.
TEST_F(CExTableDrawTest, CellPaintersDrawMissingCellsEmptyAndCellsWithTheirText)
{
    std::vector<std::string> log;
    CellPainterLog columnPainter("column");
    CellPainterLog rowPainter("row");
    columnPainter.log = rowPainter.log = &log;
    RefPtr<CellWidgetStandIn> widget = MakeRef<CellWidgetStandIn>();
    RefPtr<CLQBDPropBag> plainObject = MakeRef<CLQBDPropBag>(CaseFold::Off);
    CExTable grid(-1, -1); // after the painters, which it holds
    grid.SetRowHeaderWidth(30);
    grid.SetColumnHeaderHeight(20);
    grid.SetDefaultColumnWidth(40);
    grid.SetColumnCellObjects(1, widget.Get(), &columnPainter);
    grid.SetRowCellObjects(2, plainObject.Get(), &rowPainter);
    grid.SetCellText(0, 1, "hi");
    // The quotation mark inside the text shows that it reaches the painter unchanged; the log adds
    // its own marks without escaping.
    grid.SetCellText(2, 0, "a\"b");
    grid.SetCellText(0, 0, "own");
    // Column 1's painter would otherwise take (3,1). As part of a merge that cell is neither drawn
    // by the painter nor reported as empty.
    grid.MergeCells(3, 0, 3, 1, false);
    SpySurface surface;
    RecordingGridPainter painter;
    // Three columns and four rows fit. Cell (2,1) has both a column and a row painter, and the
    // expected log gives it to the column.
    grid.Draw(&surface, CGPRect(0, 0, 150, 88), &painter, nullptr);
    const std::vector<std::string> expected = {
        "column (70,20,110,37) widget 12 \"hi\"",
        "column (70,37,110,54) widget empty",
        "row (30,54,70,71) - 12 \"a\"b\"",
        "column (70,54,110,71) widget empty",
        "row (110,54,150,71) - empty",
    };
    EXPECT_EQ(log, expected) << "cell (0, 0) has no painter; the merge of row 3 is no missing cell";
    // The three backgrounds belong to the cells that were given text: (0,0), (0,1) and (2,0).
    std::vector<std::string> backgrounds = painter.Matching("DrawCellBackground");
    EXPECT_EQ(backgrounds.size(), 3u) << "the painted cells keep their backgrounds; missing cells get none";
}

} // namespace draw_test
