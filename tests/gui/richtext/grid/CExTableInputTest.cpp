/*
 * Drives the grid's press, drag, drop, hover and typing entry points with pixel coordinates, and
 * checks the selection, sizes, text and edit state that come out. A press records what it hit in a
 * property bag; TrackDrag then works out a feedback rectangle from that bag, DrawDragFeedback
 * paints from it and OnDrop applies the change, so tests either follow that order or fill a bag by
 * hand. In the bag's "type", 1 and 2 are row and column borders, 3 a press in the row header band,
 * 5 a cell drag, and 6 to 8 the handles of row, column and cell ranges. The state behind
 * GetEditState() is shared by different grids, so tests clear it between cases.
 */
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "common/graphics/CGPCursor.h"
#include "common/graphics/CGPPoint.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/text/CLQString.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/richtext/support/RecordingGridPainter.h"

#include <gtest/gtest.h>

namespace input_test {

// Sent with kCtrl, this key takes back the last typed character of the edited cell.
constexpr uint32_t kKeyZ = 0x7f00005a;
constexpr uint32_t kCtrl = 0x40;

// A grid whose host notifications are recorded.
class HostGrid final : public CExTable
{
public:
    HostGrid() : CExTable(-1, -1) {}
    void OnEditModeChanged(bool editing) override { calls.push_back(editing ? "EditMode 1" : "EditMode 0"); }
    void OnCurrentCellChanged(bool hasCell) override { calls.push_back(hasCell ? "Current 1" : "Current 0"); }
    // Each call overwrites the rectangle, so only the latest caret stands while the counter shows
    // that one arrived. Nothing goes into the call list, which lets tests compare that list
    // exactly without caret noise.
    void OnCaretRect(IGPSurface*, const CGPRect* rect) override { caret = *rect, ++carets; }
    void OnDragEnd(IQXVObject*, uintptr_t, const CGPPoint*, const CGPPoint*, const CGPPoint*,
                   IBDPropBag*) override
    {
        calls.push_back("DragEnd");
    }
    std::vector<std::string> calls;
    CGPRect caret;
    int carets = 0;
};

// The count starts at 1 and Release deletes nothing, so an instance can live on the stack. Whoever
// hands it to a grid must take it out again before it leaves scope.
class WidgetStandIn final : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++count; }
    int Release() override { return --count; }
    int count = 1;
};

// Headers 30 x 20, columns 40 wide, rows 17 high: row r spans 20 + 17r .. 37 + 17r and
// column c spans 30 + 40c .. 70 + 40c.
class CExTableInputTest : public ::testing::Test
{
protected:
    // Sizes are set before the first draw, and the coordinates in the tests all rest on them. For
    // example, y 103 gives (103 - 20) / 17 = 4, so it lies in row 4, two pixels above that row's
    // bottom at 105.
    void SetUp() override
    {
        grid.SetRowHeaderWidth(30);
        grid.SetColumnHeaderHeight(20);
        grid.SetDefaultColumnWidth(40);
        Draw();
    }
    // The edit state outlives the fixture's grid, so it is emptied here and the next test starts
    // with no current cell.
    void TearDown() override { GetEditState()->SetCurrent(nullptr, nullptr, false); }

    void Draw()
    {
        RecordingGridPainter painter;
        grid.Draw(&surface, CGPRect(0, 0, 400, 300), &painter, nullptr);
    }
    RefPtr<IBDPropBag> NewBag() { return MakeRef<CLQBDPropBag>(CaseFold::Off); }
    std::string TextOf(int32_t row, int32_t column)
    {
        CExTableCell* cell = grid.GetCell(row, column, false);
        CExTableCellTexter* texter = cell != nullptr ? cell->GetTexter() : nullptr;
        CLQString text;
        return texter != nullptr ? texter->GetTextOf(text) : "<none>";
    }

    HostGrid grid;
    SpySurface surface;
};

// A press within the border zone belongs to the row whose bottom edge is near. Two pixels below
// row 4's top is therefore row 3's border, with offsets 51..68, while below row 0's top there is
// no row to resize and the press counts as the plain band.
TEST_F(CExTableInputTest, BorderZonesInTheBandAndTheCells)
{
    struct Case
    {
        const char* name;
        int x;
        int y;
        bool editable;
        bool resizableRows;
        int type;
        // In the last case the press leaves no "type" or "row" in the bag, and both then read as
        // 0.
        int row;
        int r1;
        int r2;
    };
    // Row 4 spans 88..105: its offsets are 68..85 from the cell area's top.
    constexpr Case kCases[] = {
        {"band, 2 above row 4's bottom", 10, 103, true, false, 1, 4, 68, 85},
        {"band, 2 below row 4's top", 10, 90, true, false, 1, 3, 51, 68},
        {"band, row 4's middle", 10, 96, true, false, 3, 4, -9, -9},
        {"band, 2 below row 0's top", 10, 22, true, false, 3, 0, -9, -9},
        {"cells, resizable rows, not editable", 100, 103, false, true, 1, 4, 68, 85},
        {"cells, resizable rows, below the top", 100, 90, false, true, 1, 3, 51, 68},
        {"cells, rows not resizable", 100, 103, false, false, 5, 4, -9, -9},
        {"cells, editable: a cell press", 100, 103, true, true, 0, 0, -9, -9},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        grid.SetEditable(c.editable);
        grid.SetResizable(false, c.resizableRows);
        RefPtr<IBDPropBag> bag = NewBag();
        // Seeds both offsets with a value that no row offset can have, so a case that expects -9
        // proves the press left the keys alone.
        int32_t sentinel = -9;
        bag->SetInt("r1", &sentinel);
        bag->SetInt("r2", &sentinel);
        EXPECT_TRUE(grid.OnMouseDown(CGPPoint(c.x, c.y), bag.Get()));
        EXPECT_EQ(bag->GetInt("type"), c.type);
        EXPECT_EQ(bag->GetInt("row"), c.row);
        EXPECT_EQ(bag->GetInt("r1"), c.r1);
        EXPECT_EQ(bag->GetInt("r2"), c.r2);
        // A press on a cell makes it current in the shared edit state, which would otherwise carry
        // over into the next case.
        GetEditState()->SetCurrent(nullptr, nullptr, false);
    }
}

// The new size is the old one plus the distance from press to drop, then clamped. Dropping at 113
// gives 17 + (113 - 103) = 27, at 50 it gives -36 and so 6, and at 70103 it gives 70017 and so
// 65534. For INT_MIN the distance itself does not fit an int, yet the answer must still be the
// lower limit.
TEST_F(CExTableInputTest, DroppedRowSizeIsHeldBetween6And65534)
{
    struct Case
    {
        const char* name;
        int dropY;
        int height;
    };
    constexpr Case kCases[] = {
        {"dragged up past the row's top", 50, 6}, {"dragged down 10", 113, 27},
        {"dropped 70,000 px down", 70103, 65534}, {"dropped at INT_MAX", INT_MAX, 65534},
        {"dropped at INT_MIN", INT_MIN, 6},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The previous case's drop changed this row. At a height of 6 it would end at 94, and the
        // press at 103 would miss its border.
        grid.SetRowHeight(4, 17);
        RefPtr<IBDPropBag> bag = NewBag();
        ASSERT_TRUE(grid.OnMouseDown(CGPPoint(10, 103), bag.Get()));
        // Goes in as the press point and the pointer, possibly upside down, and comes back as the
        // bar to draw.
        CGPRect rc(10, 103, 10, c.dropY);
        CExTable::DragRedraw redraw = CExTable::DragRedraw::All;
        EXPECT_TRUE(grid.TrackDrag(bag.Get(), &rc, CGPPoint(10, c.dropY), &redraw));
        EXPECT_EQ(redraw, CExTable::DragRedraw::RowHeaders);
        EXPECT_EQ(rc.left, 0) << "a bar across the grid";
        // The bound is counted from the press point and not from the real border at 105: 103 - 17
        // + 6 = 92. The bar starts one pixel before the border position it marks, hence the + 1.
        EXPECT_GE(rc.top + 1, 103 - 17 + 6) << "the row keeps 6 pixels while dragged";
        EXPECT_TRUE(grid.OnDrop(nullptr, 0, CGPPoint(10, c.dropY), CGPPoint(10, 103), bag.Get()));
        EXPECT_EQ(grid.GetRowHeight(4), c.height);
    }
    grid.SetRowHeight(4, 17);
    RefPtr<IBDPropBag> columns = NewBag();
    // Column 0 ends at x 70, so 68 is inside its border zone. Dropping 20 pixels further right
    // widens it from 40 to 60.
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(68, 10), columns.Get()));
    EXPECT_EQ(columns->GetInt("type"), 2);
    EXPECT_TRUE(grid.OnDrop(nullptr, 0, CGPPoint(88, 10), CGPPoint(68, 10), columns.Get()));
    EXPECT_EQ(grid.GetColumnWidth(0), 60);
}

// Point (5, 5) lies where the two header bands meet. The first press replaces the selected ranges
// with the whole-grid flag and the second takes the flag back; neither needs a bag.
TEST_F(CExTableInputTest, CornerTogglesTheWholeGridSelection)
{
    ASSERT_NE(grid.GetSelection()->AddRange(1, 1, 2, 2, false), nullptr);
    EXPECT_TRUE(grid.OnMouseDown(CGPPoint(5, 5), nullptr));
    EXPECT_TRUE(grid.IsWholeSelected());
    EXPECT_EQ(grid.GetSelection()->First(), nullptr);
    EXPECT_TRUE(grid.OnMouseDown(CGPPoint(5, 5), nullptr));
    EXPECT_FALSE(grid.IsWholeSelected());
}

// OnDrop takes the drop point first and the press point second. The drag began in row 2, column 3
// and ends in cell (0, 1), up and to the left, so the corners have to be sorted before they become
// a range.
TEST_F(CExTableInputTest, CellDragDropSelectsTheNormalisedCells)
{
    RefPtr<IBDPropBag> bag = NewBag();
    int32_t value = 5;
    bag->SetInt("type", &value);
    value = 2;
    bag->SetInt("row", &value);
    value = 3;
    bag->SetInt("col", &value);
    // Cell (0, 1) is at x 70..110, y 20..37.
    EXPECT_TRUE(grid.OnDrop(nullptr, 0, CGPPoint(80, 25), CGPPoint(150, 60), bag.Get()));
    const CExTableRange* selected = grid.GetSelection()->First();
    ASSERT_NE(selected, nullptr);
    // RectText prints left, top, right, bottom, so columns come before rows: columns 1 to 3 and
    // rows 0 to 2.
    EXPECT_EQ(RectText(selected->GetCells()), "(1,0,3,2)");
    EXPECT_EQ(grid.calls, std::vector<std::string>{"DragEnd"});
}

// Handle drags: whole-row and whole-column ranges reach across every addressable column or
// row. A whole-rows range over rows 2-4 (y 54..105), whole columns 1-2 (x 70..150)
// and cells (1,1)-(2,2) (70..150 x 37..71).
TEST_F(CExTableInputTest, HandleDragsGrowAndShrink)
{
    struct Case
    {
        const char* name;
        // Both the code HoverCode must give at the press point and the "type" the press must
        // store.
        int kind; // 6 rows, 7 columns, 8 cells
        CGPPoint press;
        CGPPoint to;
        // Only the dragged axis is checked: "range.x" for whole columns, "range.y" for the others.
        const char* rangeKey;
        // -1 while the range grows or keeps its size, otherwise the pixels that remain when it
        // shrinks. Rows 2-4 cut back to row 3 keep rows 2 and 3, which is 2 * 17 = 34.
        int extent;
        // The range in pixels with 2 added on each side. Growing to row 7, which ends at 156,
        // gives a bottom of 158; whole rows end at 30 + 1048576 * 40 + 2 = 41943072. A shrinking
        // drag still covers the old range, so row 3 keeps the bottom 105 + 2 = 107 and the
        // abandoned part is repainted too.
        const char* rc;
    };
    const Case cases[] = {
        {"rows grow down to row 7", 6, {32, 103}, {32, 140}, "range.y", -1, "(28,52,41943072,158)"},
        {"rows shrink to row 3", 6, {32, 103}, {32, 80}, "range.y", 34, "(28,52,41943072,107)"},
        {"columns grow right to column 4", 7, {148, 22}, {200, 22}, "range.x", -1, "(68,18,232,17825814)"},
        {"columns shrink to column 1", 7, {148, 22}, {90, 22}, "range.x", 40, "(68,18,152,17825814)"},
        {"cells grow down", 8, {150, 71}, {150, 120}, "range.y", -1, "(68,35,152,124)"},
        {"cells shrink up", 8, {150, 71}, {150, 45}, "range.y", 17, "(68,35,152,73)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument clears the list first, so First() below is this case's range and not
        // one left by the case before.
        if (c.kind == 6)
            (void)grid.GetSelection()->AddSpan(2, 4, true, true);
        else if (c.kind == 7)
            (void)grid.GetSelection()->AddSpan(1, 2, false, true);
        else
            (void)grid.GetSelection()->AddRange(1, 1, 2, 2, true);
        // The new range goes through a draw before the pointer looks for its handle, as it would
        // on screen.
        Draw();
        EXPECT_EQ(grid.HoverCode(c.press), c.kind);
        RefPtr<IBDPropBag> bag = NewBag();
        ASSERT_TRUE(grid.OnMouseDown(c.press, bag.Get()));
        ASSERT_EQ(bag->GetInt("type"), c.kind);
        // The bag carries the range object itself, which is how a later drop knows what to resize.
        EXPECT_EQ(bag->GetObject("range.obj"), grid.GetSelection()->First());
        CGPRect rc(c.press.x, c.press.y, c.to.x, c.to.y);
        EXPECT_TRUE(grid.TrackDrag(bag.Get(), &rc, c.to, nullptr));
        EXPECT_EQ(bag->GetInt(c.rangeKey), c.extent);
        EXPECT_EQ(RectText(rc), c.rc);
        // The rectangle is also left in the bag under "rc", and it must match the one handed back
        // to the caller.
        CGPRect stored;
        EXPECT_TRUE(bag->GetRect("rc", stored));
        EXPECT_EQ(stored, rc);
    }
}

// The drop point (200, 120) lies in column (200 - 30) / 40 = 4 and row (120 - 20) / 17 = 5. The
// bottom-right corner of (1,1)-(2,2) goes there while the top-left stays.
TEST_F(CExTableInputTest, HandleDropMovesTheRangeEdge)
{
    (void)grid.GetSelection()->AddRange(1, 1, 2, 2, true);
    Draw();
    RefPtr<IBDPropBag> bag = NewBag();
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(150, 71), bag.Get()));
    EXPECT_TRUE(grid.OnDrop(nullptr, 0, CGPPoint(200, 120), CGPPoint(150, 71), bag.Get()));
    EXPECT_EQ(RectText(grid.GetSelection()->First()->GetCells()), "(1,1,4,5)");
    // A bag whose range is no longer selected changes nothing.
    grid.GetSelection()->RemoveAll();
    (void)grid.GetSelection()->AddRange(0, 0, 0, 0, false);
    // The bag still names the range that was just removed. The drop has to find it in the
    // selection before touching it, and must not move the unrelated range that now stands first.
    EXPECT_TRUE(grid.OnDrop(nullptr, 0, CGPPoint(200, 120), CGPPoint(150, 71), bag.Get()));
    EXPECT_EQ(RectText(grid.GetSelection()->First()->GetCells()), "(0,0,0,0)");
}

// Hovering needs no bag and changes no selection. The extreme points check that taking the header
// sizes and borders off a coordinate does not wrap around into a zone.
TEST_F(CExTableInputTest, HoverCodesAndTheirCursors)
{
    struct Case
    {
        const char* name;
        CGPPoint point;
        int code;
        uint32_t cursor; // 0: left as it was
    };
    const Case cases[] = {
        {"row border", {10, 103}, 1, 7},
        {"row band", {10, 96}, 3, 10},
        {"column border", {68, 10}, 2, 6},
        {"column band", {50, 10}, 4, 10},
        {"corner", {5, 5}, 0, 0},
        {"cells", {100, 100}, 0, 0},
        {"INT_MIN", {INT_MIN, INT_MIN}, 0, 0},
        {"INT_MAX", {INT_MAX, INT_MAX}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid.HoverCode(c.point), c.code);
        CGPCursor cursor;
        // A code of 0 must leave the cursor untouched, so a freshly made one still reads 0
        // afterwards.
        CExTable::SetCursorFor(c.code, &cursor);
        EXPECT_EQ(cursor.GetStandard(), c.cursor);
    }
    // The handle codes are checked apart from the table because hovering them would need a range;
    // all three share one cursor.
    for (int code : {6, 7, 8}) {
        CGPCursor cursor;
        CExTable::SetCursorFor(code, &cursor);
        EXPECT_EQ(cursor.GetStandard(), 3u);
    }
}

// The edited cell's and the edited merge's bottom-right corner is a handle: hovered it
// gives 8; pressed, editing ends and the item becomes the selection, whose handle the
// press then drags.
TEST_F(CExTableInputTest, TheEditedItemsCornerStartsAHandleDrag)
{
    struct Case
    {
        const char* name;
        bool merged;
        CGPPoint press;
        // The handle zone reaches to both sides of the corner: (110, 54) is just past the cell's
        // last pixel, while (149, 70) is the last pixel inside the merge. Five pixels up and left,
        // the code is 0 again.
        CGPPoint corner;
        const char* cells;
    };
    // Cell (1, 1) spans 70..110 x 37..54; the merge (1,1)-(2,2) 70..150 x 37..71.
    const Case cases[] = {
        {"a cell", false, {80, 45}, {110, 54}, "(1,1,1,1)"},
        {"a merge", true, {80, 45}, {149, 70}, "(1,1,2,2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.merged) {
            ASSERT_NE(grid.MergeCells(1, 1, 2, 2, true), nullptr);
        }
        grid.SetEditable(true);
        ASSERT_TRUE(grid.OnMouseDown(c.press, nullptr));
        ASSERT_TRUE(grid.IsEditing());
        EXPECT_EQ(grid.HoverCode(c.corner), 8);
        EXPECT_EQ(grid.HoverCode(CGPPoint(c.corner.x - 5, c.corner.y - 5)), 0);
        // Drops the notifications from starting the edit, so the list below holds just what the
        // corner press sends. It sends one end of editing and no change of current cell.
        grid.calls.clear();
        RefPtr<IBDPropBag> bag = NewBag();
        ASSERT_TRUE(grid.OnMouseDown(c.corner, bag.Get()));
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(grid.calls, std::vector<std::string>{"EditMode 0"});
        const CExTableRange* selected = grid.GetSelection()->First();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(RectText(selected->GetCells()), c.cells);
        EXPECT_EQ(bag->GetInt("type"), 8);
        EXPECT_EQ(bag->GetObject("range.obj"), selected);
        // Takes back everything a case leaves behind. The merge, the selection or a current cell
        // would change what the next press on the same pixels hits.
        grid.SetEditable(false);
        GetEditState()->SetCurrent(nullptr, nullptr, false);
        grid.UnmergeOverlapping(0, 0, 9, 9);
        grid.GetSelection()->RemoveAll();
    }
}

// Editing begins on the press itself when the grid is editable. Each character is its own undo
// step, so one undo turns "12" into "1" and not into an empty text.
TEST_F(CExTableInputTest, TypingEditsThePressedCellWithUndo)
{
    grid.SetEditable(true);
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(80, 45), nullptr)); // cell (1, 1)
    CExTableEditState* state = GetEditState();
    EXPECT_EQ(state->GetItem(), grid.GetCell(1, 1, false));
    EXPECT_TRUE(grid.IsEditing());
    // The order matters: the host hears that editing has begun before it hears that there is a
    // current cell.
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"EditMode 1", "Current 1"}));
    Draw();
    EXPECT_TRUE(grid.HandleChar("1"));
    EXPECT_TRUE(grid.HandleChar("2"));
    EXPECT_EQ(TextOf(1, 1), "12");
    int32_t result = -7;
    EXPECT_TRUE(grid.HandleKey(kKeyZ, kCtrl, &result));
    EXPECT_EQ(TextOf(1, 1), "1");
    Draw();
    GetEditState()->GetEditTexter()->RefreshCaret(&surface); // as the widget does after a key
    EXPECT_GT(grid.carets, 0) << "the caret follows the edited texter";
    // The cell is at (40, 17) from the cell area; with the headers and 2 the caret lands at
    // x >= 72, y >= 39.
    EXPECT_GE(grid.caret.left, 72);
    EXPECT_GE(grid.caret.top, 39);
    // Row 1 ends at y 54, so the upper bound keeps the caret close to the edited row and would
    // catch one placed from another row's offset.
    EXPECT_LT(grid.caret.top, 60);
}

// Starting an edit makes a texter for the cell. When the next press moves on to cell (1, 2) with
// nothing typed, that texter goes away again, but the cell object stays, which is why it can still
// be read below.
TEST_F(CExTableInputTest, LeavingAnEmptyCellDropsItsTexter)
{
    grid.SetEditable(true);
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(80, 45), nullptr));
    ASSERT_NE(GetEditState()->GetEditTexter(), nullptr);
    ASSERT_NE(grid.GetCell(1, 1, false)->GetTexter(), nullptr);
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(120, 45), nullptr));
    EXPECT_EQ(grid.GetCell(1, 1, false)->GetTexter(), nullptr);
    EXPECT_EQ(GetEditState()->GetItem(), grid.GetCell(1, 2, false));
}

// Without an edited cell, typing is refused so that the caller can pass it on. A press on a grid
// that is not editable starts no edit, and no texter is made for the cell.
TEST_F(CExTableInputTest, NothingEditedTakesNoTyping)
{
    grid.SetEditable(false);
    EXPECT_FALSE(grid.HandleChar("x"));
    int32_t result = -7;
    EXPECT_FALSE(grid.HandleKey(kKeyZ, kCtrl, &result));
    // A refused key leaves the result as the caller set it.
    EXPECT_EQ(result, -7);
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(80, 45), nullptr));
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(grid.HandleChar("x"));
    EXPECT_EQ(TextOf(1, 1), "<none>");
}

// The first press only makes cell (1, 1) current. A double click there starts editing even though
// the grid is not editable, and empties the selection; one on another cell is answered with true
// but starts nothing.
TEST_F(CExTableInputTest, DoubleClickOnTheCurrentCellStartsEditing)
{
    grid.SetEditable(false);
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(80, 45), nullptr));
    (void)grid.GetSelection()->AddRange(3, 3, 4, 4, false);
    EXPECT_TRUE(grid.OnDoubleClick(CGPPoint(200, 200)));
    EXPECT_FALSE(grid.IsEditing()) << "not on the current cell";
    EXPECT_TRUE(grid.OnDoubleClick(CGPPoint(80, 45)));
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.GetSelection()->First(), nullptr);
}

// Only the edited cell answers with a widget. Without one of its own it falls back on the object
// set for its column, so (80, 200) finds nothing, though it is in the same column, because it is
// in row 10.
TEST_F(CExTableInputTest, WidgetAtWhileEditing)
{
    grid.SetEditable(true);
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(80, 45), nullptr));
    EXPECT_EQ(grid.WidgetAt(CGPPoint(80, 45)), nullptr) << "no cell widget and no object";
    WidgetStandIn widget;
    grid.SetColumnCellObjects(1, &widget, nullptr);
    EXPECT_EQ(grid.WidgetAt(CGPPoint(80, 45)), &widget);
    EXPECT_EQ(grid.WidgetAt(CGPPoint(80, 200)), nullptr) << "another cell";
    EXPECT_EQ(grid.WidgetAt(CGPPoint(INT_MIN, INT_MAX)), nullptr);
    // The grid outlives the local widget, so both the edit state and the column must let go of it
    // before the test returns.
    GetEditState()->SetCurrent(nullptr, nullptr, false);
    grid.SetColumnCellObjects(1, nullptr, nullptr);
}

// The shared state points at a grid and at a cell or merge that it must not outlast. Destroying
// the grid, or removing the merge being edited, has to empty it, after which typing is refused.
TEST_F(CExTableInputTest, EditStateForgetsWhatGoes)
{
    {
        auto other = std::make_unique<CExTable>(-1, -1);
        other->SetCellText(0, 0, "a");
        GetEditState()->SetCurrent(other.get(), other->GetCell(0, 0, false), true);
        ASSERT_TRUE(other->IsEditing());
    }
    EXPECT_EQ(GetEditState()->GetGrid(), nullptr);
    EXPECT_EQ(GetEditState()->GetItem(), nullptr);
    EXPECT_FALSE(GetEditState()->IsEditing());
    EXPECT_FALSE(grid.HandleChar("x"));

    CExTableRange* merge = grid.MergeCells(1, 1, 2, 2, false);
    ASSERT_NE(merge, nullptr);
    grid.SetEditable(true);
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(100, 50), nullptr));
    ASSERT_EQ(GetEditState()->GetMerge(), merge);
    EXPECT_TRUE(grid.HandleChar("m"));
    // One overlapping cell is enough to remove the whole merge. The typed "m" survives because it
    // was held by the top-left cell.
    grid.UnmergeOverlapping(1, 1, 1, 1);
    EXPECT_EQ(GetEditState()->GetItem(), nullptr);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(grid.HandleChar("x"));
    EXPECT_EQ(TextOf(1, 1), "m");
}

// Feedback is painted from the bag alone, so the drag is staged by putting "rc" and "predraw" in
// directly. The bar's top of 119 means the border is at 120: row 4's header is drawn as 88..120,
// and row 5 follows below at its usual 17 pixels, 120..137.
TEST_F(CExTableInputTest, DragFeedbackFromTheBag)
{
    RefPtr<IBDPropBag> bag = NewBag();
    ASSERT_TRUE(grid.OnMouseDown(CGPPoint(10, 103), bag.Get())); // row 4's border
    const CGPRect rc(0, 119, 400, 122);                          // the border dragged to 120
    bag->SetRect("rc", rc);
    const bool yes = true;
    bag->SetBool("predraw", &yes);
    RecordingGridPainter painter;
    CExTableDrawInfo info;
    info.bag = bag.Get();
    SpySurface spy;
    grid.DrawDragFeedback(&spy, grid.GetRect(), &painter, &info);
    ASSERT_GE(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[0], "DrawRowHeaderCell (0,88,30,120),0,0");
    EXPECT_EQ(painter.calls[1], "DrawRowHeaderCell (0,120,30,137),0,0");
    ASSERT_FALSE(spy.calls.empty());
    // Header captions count from 1, so row 4 is drawn as "5".
    EXPECT_NE(spy.calls[0].find("\"5\""), std::string::npos) << spy.calls[0];

    RefPtr<IBDPropBag> range = NewBag();
    int32_t value = 8;
    range->SetInt("type", &value);
    value = -1;
    range->SetInt("range.x", &value);
    value = 17;
    range->SetInt("range.y", &value);
    // This is "range" with 2 pixels added on each side. The painter must get its rectangles
    // without that margin, followed by the two extents just as the bag holds them.
    range->SetRect("rc", CGPRect(68, 35, 152, 73));
    range->SetRect("range", CGPRect(70, 37, 150, 71));
    painter.calls.clear();
    info.bag = range.Get();
    grid.DrawDragFeedback(&spy, grid.GetRect(), &painter, &info);
    EXPECT_EQ(painter.calls,
              std::vector<std::string>{"DrawRangeFeedback (70,37,150,71),(70,37,150,71),-1,17"});
}

// Crosses extreme points with types on either side of the valid 1 to 8 and with a text where "row"
// should be a number. Nothing is asked of the outcome except that each call returns and that
// presses, double clicks and drops report true.
TEST_F(CExTableInputTest, HostileBagsAndPointsAreAnswered)
{
    const CGPPoint points[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {0, 0}, {30, 20}};
    for (const CGPPoint& point : points) {
        RefPtr<IBDPropBag> bag = NewBag();
        EXPECT_TRUE(grid.OnMouseDown(point, bag.Get()));
        EXPECT_TRUE(grid.OnMouseDown(point, nullptr));
        (void)grid.HoverCode(point);
        (void)grid.WidgetAt(point);
        EXPECT_TRUE(grid.OnDoubleClick(point));
        for (int type = -1; type <= 9; ++type) {
            RefPtr<IBDPropBag> drop = NewBag();
            drop->SetInt("type", &type);
            drop->SetString("row", "not a number", BDSetMode::Replace);
            CGPRect rc(point.x, point.y, point.x, point.y);
            (void)grid.TrackDrag(drop.Get(), &rc, point, nullptr);
            EXPECT_TRUE(grid.OnDrop(nullptr, 0, point, CGPPoint(0, 0), drop.Get()));
        }
        EXPECT_TRUE(grid.OnDrop(nullptr, 0, point, point, nullptr));
    }
    // A handle drag whose moving edge lies above row 0 while its other edge is at INT_MAX.
    for (int type : {6, 7, 8}) {
        RefPtr<IBDPropBag> drag = NewBag();
        drag->SetInt("type", &type);
        CGPRect rc(INT_MAX, INT_MAX, -5, -5);
        EXPECT_TRUE(grid.TrackDrag(drag.Get(), &rc, CGPPoint(-5, -5), nullptr));
        // The bag holds nothing but a type, so there is no range to shrink, and the extent must
        // still be written as -1.
        EXPECT_EQ(drag->GetInt(type == 7 ? "range.x" : "range.y"), -1);
    }
}

// Each interaction's bag with one key missing, or holding a text where a number, a
// rectangle, an object or a flag belongs: the drag, its feedback and the drop are answered,
// and a bag without a usable "type" changes nothing.
TEST_F(CExTableInputTest, BagsMissingAKeyOrHoldingTheWrongKind)
{
    static const char* const kKeys[] = {"type",  "row",       "col",     "r1",      "r2", "cells",
                                        "range", "range.obj", "range.x", "range.y", "rc", "predraw"};
    // Builds a complete bag for the state the loop sets up, then leaves out one key or stores a
    // text under it. The numbers agree with each other: row 2 lies 2 * 17 = 34 to 51 from the cell
    // area's top, and the range rectangle covers cells (1,1)-(2,2).
    const auto fill = [&](IBDPropBag* bag, int32_t type, const char* skipped, bool wrongKind) {
        // Looked up on each call, because every round replaces the selected range and an older
        // pointer would no longer be valid.
        CExTableRange* selected = grid.GetSelection()->First();
        const auto setInt = [&](const char* key, int32_t value) {
            if (std::string(key) != skipped)
                bag->SetInt(key, &value);
        };
        const auto setRect = [&](const char* key, const CGPRect& value) {
            if (std::string(key) != skipped)
                bag->SetRect(key, value);
        };
        setInt("type", type);
        setInt("row", 2);
        setInt("col", 1);
        setInt("r1", 34);
        setInt("r2", 51);
        setInt("range.x", -1);
        setInt("range.y", 17);
        setRect("cells", CGPRect(1, 1, 2, 2));
        setRect("range", CGPRect(70, 37, 150, 71));
        setRect("rc", CGPRect(68, 35, 152, 90));
        if (std::string("range.obj") != skipped)
            bag->SetObject("range.obj", selected);
        if (std::string("predraw") != skipped) {
            const bool yes = true;
            bag->SetBool("predraw", &yes);
        }
        if (wrongKind)
            bag->SetString(skipped, "not the kind", BDSetMode::Replace);
    };
    // Puts into one text what a drop in this test could alter: the height of row 2, the width of
    // column 1 and the cells of each selected range.
    const auto state = [&] {
        std::string text =
            std::to_string(grid.GetRowHeight(2)) + " " + std::to_string(grid.GetColumnWidth(1));
        for (CExTableRange* r = grid.GetSelection()->First(); r != nullptr; r = grid.GetSelection()->Next(r))
            text += " " + RectText(r->GetCells());
        return text;
    };
    for (int32_t type = 1; type <= 8; ++type) {
        // With 8 types, 12 keys and 2 ways to spoil each key, this makes 192 rounds.
        for (const char* key : kKeys) {
            for (bool wrongKind : {false, true}) {
                SCOPED_TRACE(std::to_string(type) + " " + key + (wrongKind ? " wrong kind" : " missing"));
                // Each round starts from the same selection and sizes, since the drop of the round
                // before may have changed them.
                grid.GetSelection()->RemoveAll();
                (void)grid.GetSelection()->AddRange(1, 1, 2, 2, false);
                grid.SetRowHeight(2, 17);
                grid.SetColumnWidth(1, 40);
                Draw();
                const std::string before = state();
                RefPtr<IBDPropBag> bag = NewBag();
                fill(bag.Get(), type, key, wrongKind);
                CGPRect rc(68, 35, 152, 90);
                (void)grid.TrackDrag(bag.Get(), &rc, CGPPoint(152, 90), nullptr);
                RecordingGridPainter painter;
                CExTableDrawInfo info;
                info.bag = bag.Get();
                SpySurface spy;
                grid.DrawDragFeedback(&spy, grid.GetRect(), &painter, &info);
                EXPECT_TRUE(grid.OnDrop(nullptr, 0, CGPPoint(152, 90), CGPPoint(150, 71), bag.Get()));
                // With another key spoiled, a drop may still do part of its work, so an unchanged
                // grid is required only when the type itself cannot be used.
                if (std::string(key) == "type") {
                    EXPECT_EQ(state(), before);
                }
            }
        }
    }
}

} // namespace input_test
