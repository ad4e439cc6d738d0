/*
 * Drives list and treelist controls through their interfaces and checks the outcome in the layout
 * table beneath them. The helpers step from a control to its CLKLayoutList, from there to the body
 * table, and from a seat to its CTableRow, so a test can act on the interface and read the state
 * directly. The list names rows by index, while the tree list names them by seat, with a null seat
 * for the top level. Tests that draw or send input first seat the control and redraw, because
 * rectangles and hit points depend on that layout.
 */
#include <climits>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiTree.h"
#include "QUI/IQuiTreeList.h"
#include "QUI/IQuiViewport.h"
#include "QXV/IQXVObjectIterator.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/listing/CLKLayoutList.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/root/CRootInputEvent.h"

namespace {

// The two ends of the range catch checks that overflow, such as index + 1 at INT32_MAX; -1 is the
// nearest index below the rows.
constexpr int32_t kBadIndexes[] = {INT32_MIN, -1, INT32_MAX};
// As a parent the null seat means the top table, and as the row to insert before it means the end.
// Elsewhere the tree list treats it as no row.
IGPWidgetSeat* const kNoRow = nullptr;

// Null when the control's widget is not a list layout, which is why the tests assert on the result
// before using it.
CLKLayoutList* ListLayoutOf(IQuiControl* control)
{
    return dynamic_cast<CLKLayoutList*>(WidgetFromControl(control));
}

// Passes a failed cast on as null, so one check by the caller covers both steps.
CLKLayoutTable* TableOf(IQuiControl* control)
{
    CLKLayoutList* list = ListLayoutOf(control);
    return list != nullptr ? list->GetBody() : nullptr;
}

// Goes from the seat interface to its implementation; a seat that is not a table row gives null.
CTableRow* RowSeat(IGPWidgetSeat* seat)
{
    return dynamic_cast<CTableRow*>(SeatImplOf(seat));
}

class ListControlsTest : public ControlKitTest
{
protected:
    // If the assertion fails, the test framework does not run the test body, so the tests use list
    // without checking it again.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("list", "l");
        list = dynamic_cast<IQuiList*>(control.Get());
        ASSERT_NE(list, nullptr);
    }

    RefPtr<IQuiControl> control;
    // A second view of the object that control holds; it is valid only as long as that reference.
    IQuiList* list = nullptr;
};

// The first value chooses dragging and the second the table's user pointers. The test tries (true,
// false), no values, (false, true) and a null list, and the last must give the same state as two
// false values.
TEST_F(ListControlsTest, TheCreatorsReadTheirArgumentsAndTakeANullListAsDefaults)
{
    RefPtr<IQuiControl> dragging =
        MakeKitControlByCreator("CreateList", "d", {KitBool(true), KitBool(false)});
    CLKLayoutList* layout = ListLayoutOf(dragging.Get());
    ASSERT_NE(layout, nullptr);
    // With dragging on, the last seat holds the dragger and not the table, yet GetBody still finds
    // the table.
    auto* dragger = dynamic_cast<CLQDragger*>(layout->GetLastSeat()->GetWidget());
    ASSERT_NE(dragger, nullptr) << "the table stands in a move dragger";
    EXPECT_EQ(dragger->GetDefaultStyle(), kDragRubberBand);
    ASSERT_NE(layout->GetBody(), nullptr);
    EXPECT_FALSE(layout->GetBody()->HasUserPointers()) << "the second value is the table's fourth";

    RefPtr<IQuiControl> plain = MakeKitControlByCreator("CreateList", "p");
    CLKLayoutList* plainLayout = ListLayoutOf(plain.Get());
    ASSERT_NE(plainLayout, nullptr);
    // Without dragging the table stands in the seat itself. The cast brings both pointers to the
    // same base type before they are compared.
    EXPECT_EQ(plainLayout->GetLastSeat()->GetWidget(), static_cast<IGPWidgetImpl*>(plainLayout->GetBody()));

    RefPtr<IQuiControl> pointers =
        MakeKitControlByCreator("CreateTreeList", "u", {KitBool(false), KitBool(true)});
    ASSERT_NE(TableOf(pointers.Get()), nullptr);
    EXPECT_TRUE(TableOf(pointers.Get())->HasUserPointers());

    for (const char* kind : {"list", "treelist"}) {
        SCOPED_TRACE(kind);
        RefPtr<IQuiControl> made = MakeKitControl(kind, "n", nullptr);
        CLKLayoutList* madeLayout = ListLayoutOf(made.Get());
        ASSERT_NE(madeLayout, nullptr);
        EXPECT_FALSE(madeLayout->IsDraggable());
        EXPECT_EQ(madeLayout->GetBody()->GetRowCount(), 0);
        EXPECT_FALSE(madeLayout->GetBody()->HasUserPointers());
    }
    RefPtr<IQuiControl> tree = MakeKitControl("tree", "t", nullptr);
    ASSERT_NE(dynamic_cast<IQuiTree*>(tree.Get()), nullptr);
    // The indent of a tree made from a null list is 13.
    EXPECT_EQ(dynamic_cast<IQuiTree*>(tree.Get())->GetIndent(), 13);
}

// Keeps the seats that AppendRow returned and follows them by pointer, so a shift in position
// shows which row moved. Three appended rows plus one at each end make five.
TEST_F(ListControlsTest, RowsAreInsertedAtTheClampedIndexOfTheNewCount)
{
    std::vector<IGPWidgetSeat*> appended;
    for (int i = 0; i < 3; ++i)
        appended.push_back(list->AppendRow());
    CLKLayoutTable* table = TableOf(control.Get());
    ASSERT_EQ(table->GetRowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->GetRow(i), appended[i]) << i;

    // -5 is clamped to 0 and the old first row moves to index 1. With four rows in place, 99 is
    // clamped to 4, the index just past the last row.
    IGPWidgetSeat* first = list->InsertRow(-5);
    EXPECT_EQ(list->GetRow(0), first) << "below 0 inserts first";
    EXPECT_EQ(list->GetRow(1), appended[0]);
    IGPWidgetSeat* last = list->InsertRow(99);
    EXPECT_EQ(list->GetRow(4), last) << "past the end appends";
    for (IGPWidgetSeat* seat : {first, appended[0], appended[1], appended[2], last})
        EXPECT_NE(seat, nullptr);

    EXPECT_EQ(list->GetRow(5), nullptr) << "the count is outside the rows";
    // With five rows the valid indexes are 0 to 4, so removing 5 leaves the count alone, while
    // removing 0 brings appended[0] back to the front.
    list->RemoveRow(5);
    EXPECT_EQ(table->GetRowCount(), 5);
    list->RemoveRow(0);
    EXPECT_EQ(list->GetRow(0), appended[0]);
    list->RemoveAllRows();
    EXPECT_EQ(table->GetRowCount(), 0);
}

// Tells the size of the grid apart from its seats: a cell inside the grid answers a null seat
// until a control is set there.
TEST_F(ListControlsTest, CellSeatsAreMadeBySettingACellOnly)
{
    CLKLayoutTable* table = TableOf(control.Get());
    list->AppendRow();
    list->AppendRow();
    // Gives the two rows two columns. Cell (1, 1) is then a legal target, and row 2 is the first
    // one outside.
    table->SetSize(2, 2);
    EXPECT_EQ(list->GetCellSeat(1, 1), nullptr);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);
    EXPECT_TRUE(list->SetCellControl(1, 1, face.Get()));
    ASSERT_NE(list->GetCellSeat(1, 1), nullptr);
    EXPECT_EQ(SeatImplOf(list->GetCellSeat(1, 1))->GetWidget(), WidgetFromControl(face.Get()));
    EXPECT_EQ(list->GetCellControl(1, 1), face.Get());
    EXPECT_FALSE(list->SetCellControl(2, 0, face.Get())) << "outside the grid";
    EXPECT_FALSE(list->SetCellControl(0, 0, control.Get())) << "the list cannot stand in itself";

    // Preset to a value that neither getter call should return, so a getter that left its outputs
    // untouched would be noticed.
    uint8_t top = 0xEE, bottom = 0xEE;
    // Row 7 does not exist: the write is dropped, and the read fills both outputs with 0.
    list->SetRowBytes(7, 3, 4);
    list->GetRowBytes(7, &top, &bottom);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 0);
    list->SetRowBytes(1, 3, 4);
    list->GetRowBytes(1, &top, &bottom);
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, 4);
    // The list is asked before the table, so the settings made by these calls are the ones the
    // table is compared against. Rows and columns must not share one setting.
    CSeatsArrangeSetting* rows = list->GetArrangeSetting();
    CSeatsArrangeSetting* columns = list->GetSecondArrangeSetting();
    EXPECT_EQ(rows, table->GetRowSetting(false)) << "made on first use";
    EXPECT_EQ(columns, table->GetColumnSetting(false));
    EXPECT_NE(rows, nullptr);
    EXPECT_NE(rows, columns);
}

// Ties are read back by seat and by index, and TieRow answers 1 for a tie made and 0 for a missing
// row. The second half switches the table flag and watches for side effects.
TEST_F(ListControlsTest, ATiedRowAnswersItsControlAndTheTableFlagIsTheClassBit)
{
    list->AppendRow();
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    EXPECT_EQ(list->TieRow(0, face.Get()), 1);
    EXPECT_EQ(list->GetTiedControl(list->GetRow(0)), face.Get());
    EXPECT_EQ(list->GetRowTiedControl(0), face.Get());
    EXPECT_EQ(list->TieRow(1, face.Get()), 0) << "no such row";
    EXPECT_EQ(list->GetRowTiedControl(1), nullptr);

    CLKLayoutTable* table = TableOf(control.Get());
    // Noted before the flag changes, to show that it touches neither the count nor the row order.
    const int32_t count = KitCountOf(table);
    const bool rowsFirst = table->RowsFirst();
    // The return value is the former state: 0 when the flag is first set, then 1 when it is
    // cleared. It affects the width and not the height.
    EXPECT_EQ(list->SetTableFlag(true), 0);
    EXPECT_TRUE(table->FillsWidth());
    EXPECT_FALSE(table->FillsHeight());
    EXPECT_EQ(KitCountOf(table), count) << "the class byte leaves the count alone";
    EXPECT_EQ(table->RowsFirst(), rowsFirst) << "the option word is the list base's";
    EXPECT_EQ(list->SetTableFlag(false), 1);
    EXPECT_FALSE(table->FillsWidth());
}

// The list's own slots for the list base's operations of the same names answer alike, on
// rows that exist and on indexes and seats that do not.
TEST_F(ListControlsTest, TheListsOwnSlotsAnswerAsTheListBaseOperationsOfTheSameNames)
{
    list->AppendRow();
    list->AppendRow();
    RefPtr<IQuiControl> first = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> second = MakeKitFace(0xFF00FF00);
    EXPECT_TRUE(list->SetListRowControl(0, first.Get()));
    list->SetListSeatControl(list->GetRow(1), second.Get());
    EXPECT_FALSE(list->SetListRowControl(2, first.Get())) << "no such row";
    list->SetListSeatControl(nullptr, first.Get());
    // Row 1 now holds second but is tied to first. With two different controls, a slot that mixed
    // up the held and the tied control would give the wrong one.
    EXPECT_EQ(list->TieRow(1, first.Get()), 1);

    // Indexes 2 and -1 have no row, so GetRow gives null and the seat getters are also compared on
    // a null seat.
    const int32_t indexes[] = {0, 1, 2, -1};
    for (int32_t index : indexes) {
        EXPECT_EQ(list->GetListRowControl(index), list->GetRowControl(index)) << index;
        IGPWidgetSeat* row = list->GetRow(index);
        EXPECT_EQ(list->GetListSeatControl(row), list->GetSeatControl(row)) << index;
        EXPECT_EQ(list->GetListTiedControl(row), list->GetTiedControl(row)) << index;
    }
    // The comparisons above would pass if both slots answered null, so the actual controls are
    // checked as well.
    EXPECT_EQ(list->GetListRowControl(0), first.Get());
    EXPECT_EQ(list->GetListSeatControl(list->GetRow(1)), second.Get());
    EXPECT_EQ(list->GetListTiedControl(list->GetRow(1)), first.Get());

    CLKLayoutTable* table = TableOf(control.Get());
    // Setting through one slot and clearing through the other shows one shared flag: the answers
    // run 0, then 1 because it was set, then 0 because it is already clear.
    EXPECT_EQ(list->SetListTableFlag(true), 0);
    EXPECT_TRUE(table->FillsWidth());
    EXPECT_EQ(list->SetTableFlag(false), 1) << "the same class bit";
    EXPECT_EQ(list->SetListTableFlag(false), 0);

    list->RemoveListRow(2);
    EXPECT_EQ(table->GetRowCount(), 2) << "no such row";
    list->RemoveListRow(0);
    EXPECT_EQ(table->GetRowCount(), 1);
    EXPECT_EQ(list->GetListSeatControl(list->GetRow(0)), second.Get()) << "the later row moved up";
}

// One row exists throughout the loop, so a call that wrongly clamped a bad index to 0 would hit
// that row and be noticed.
TEST_F(ListControlsTest, BadIndexesChangeNothingAndAnswerNull)
{
    list->AppendRow();
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    CLKLayoutTable* table = TableOf(control.Get());
    for (int32_t index : kBadIndexes) {
        SCOPED_TRACE(index);
        EXPECT_EQ(list->GetRow(index), nullptr);
        EXPECT_EQ(list->GetCellSeat(index, index), nullptr);
        EXPECT_EQ(list->GetCellControl(index, 0), nullptr);
        EXPECT_FALSE(list->SetCellControl(0, index, face.Get()));
        EXPECT_EQ(list->TieRow(index, face.Get()), 0);
        EXPECT_EQ(list->GetRowTiedControl(index), nullptr);
        list->SetRowBytes(index, 1, 1);
        uint8_t first = 0xEE, second = 0xEE;
        list->GetRowBytes(index, &first, &second);
        // The bytes are widened to int before they are added, so the sum is 0 only if both are 0.
        EXPECT_EQ(first + second, 0);
        list->RemoveRow(index);
        EXPECT_EQ(table->GetRowCount(), 1);
    }
    // InsertRow is the exception: it clamps and does not refuse, so both extremes add a row and
    // the count goes from 1 to 3.
    list->InsertRow(INT32_MIN);
    list->InsertRow(INT32_MAX);
    EXPECT_EQ(table->GetRowCount(), 3);
    // Null outputs must be accepted; the call has no result to check beyond returning.
    list->GetRowBytes(0, nullptr, nullptr);
}

// One press and the choice expected after it. The cases run in order on the same list, so each
// expected choice depends on the clicks before it.
struct RowClickCase
{
    const char* name;
    int32_t row;
    uint32_t keys;               // the keyboard state of the press: 0x40 Ctrl, 0x20 Shift, 0x10 Alt
    std::vector<int32_t> chosen; // in selection order
};

// A click in a dragging list of several choices chooses the row under it alone; with Ctrl
// held it adds the row to the rows chosen before. The rows' faces take no press, so the
// list's dragger and table choose.
TEST_F(ListControlsTest, ACtrlClickAddsTheRowToTheChoice)
{
    RefPtr<IQuiControl> dragging =
        MakeKitControlByCreator("CreateList", "d", {KitBool(true), KitBool(false)});
    auto* rows = dynamic_cast<IQuiList*>(dragging.Get());
    ASSERT_NE(rows, nullptr);
    // Adopt takes over the reference that the creating call returns. The test keeps the chooser
    // itself in order to read the choice from it.
    RefPtr<CQuiSelectionChooser> several =
        RefPtr<CQuiSelectionChooser>::Adopt(GetToolkitObject()->CreateSelectionChooser(1));
    rows->SetChooser(several.Get());
    std::vector<RefPtr<IQuiControl>> faces;
    for (int32_t index = 0; index < 3; ++index) {
        rows->AppendRow();
        faces.push_back(MakeKitFace(0xFF00FF00));
        ASSERT_TRUE(rows->SetRowControl(index, faces.back().Get()));
    }
    // The faces get their places here; the click points in the loop are taken from them.
    Seat(dragging.Get(), CGPRect(0, 0, 100, 60));
    Redraw();
    // Walks the chooser's iterator and looks up each entry among the three rows. The outer loop
    // follows the chooser, so the indexes come out in the order of selection and not of position.
    const auto chosen = [&] {
        std::vector<int32_t> indexes;
        IQXVObjectIterator* selected = several->CreateIterator();
        for (selected->First(0); !selected->IsEnd(0); selected->Next()) {
            for (int32_t index = 0; index < 3; ++index) {
                // The cast to const void* gives the address of the whole object, so the comparison
                // does not depend on which base interface the seat pointer has.
                if (selected->GetCurrent() == dynamic_cast<const void*>(rows->GetRow(index)))
                    indexes.push_back(index);
            }
        }
        selected->Destroy();
        return indexes;
    };
    // From an empty choice, a click on row 1 gives {1} and Ctrl on row 0 gives {1, 0}. 0x50 is
    // Ctrl and Alt together and still adds, giving {1, 0, 2}. Shift without Ctrl replaces the
    // choice with {0}, and the last plain click replaces it with {2}.
    const RowClickCase cases[] = {
        {"plain click", 1, 0, {1}},
        {"ctrl-click", 0, 0x40, {1, 0}},
        {"ctrl-click with alt", 2, 0x50, {1, 0, 2}},
        {"shift-click", 0, 0x20, {0}},
        {"plain click again", 2, 0, {2}},
    };
    for (const RowClickCase& row : cases) {
        SCOPED_TRACE(row.name);
        const CGPPoint at = KitCentreOf(WidgetFromControl(faces[row.row].Get()));
        // The end of the track is scripted before the press is sent and lies at the same point, so
        // the gesture has no movement in it.
        window.m_script = {TrackEnd(at.x, at.y)};
        // A changeable copy, because OnInput takes a plain pointer and the original is const.
        CGPPoint point = at;
        CRootInputEvent press(2, 1, 0, row.keys, 0);
        root->OnInput(&window, &point, &press);
        Redraw();
        EXPECT_EQ(chosen(), row.chosen);
    }
    // Takes the chooser off the list while both are alive; several is declared after dragging, so
    // its reference is released first.
    rows->SetChooser(nullptr);
}

class TreeListControlTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("treelist", "tl");
        treeList = dynamic_cast<IQuiTreeList*>(control.Get());
        ASSERT_NE(treeList, nullptr);
        table = TableOf(control.Get());
        ASSERT_NE(table, nullptr);
    }

    // Holds the reference behind the two plain pointers below, which are set once in SetUp and
    // used without further checks.
    RefPtr<IQuiControl> control;
    IQuiTreeList* treeList = nullptr;
    CLKLayoutTable* table = nullptr;
};

// Adds rows at the top level and under a parent, and checks in the tables where each one went.
// Seats are turned into CTableRow before comparing, because the tables answer their own row type.
TEST_F(TreeListControlTest, RowsGoToTheParentsChildTable)
{
    IGPWidgetSeat* top = treeList->AddRow(kNoRow);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(table->GetRowCount(), 1);
    EXPECT_EQ(table->RowSeatAt(0), RowSeat(top));

    // The first child gives the parent its nested table, and the second joins the same table. The
    // top table's count stays at 1.
    IGPWidgetSeat* first = treeList->AddRow(top);
    IGPWidgetSeat* second = treeList->AddRow(top);
    CTableRow* parent = RowSeat(top);
    ASSERT_NE(parent->GetNestedTable(), nullptr);
    EXPECT_TRUE(parent->HasNodeFlag(kRowHoldsTable));
    EXPECT_EQ(parent->GetNestedTable()->RowSeatAt(0), RowSeat(first));
    EXPECT_EQ(parent->GetNestedTable()->RowSeatAt(1), RowSeat(second));
    EXPECT_EQ(RowSeat(second)->GetParentRow(), parent);
    EXPECT_EQ(table->GetRowCount(), 1) << "the children stand in the child table only";

    // Starts with top, so rows[i] is the top row at index i and the insertion below can name its
    // target as rows[3].
    std::vector<IGPWidgetSeat*> rows{top};
    for (int i = 1; i < 5; ++i)
        rows.push_back(treeList->AddRow(kNoRow));
    // The first argument is the row to insert before and the second the parent. The new row takes
    // position 3 and rows[3] moves to 4.
    IGPWidgetSeat* inserted = treeList->InsertRow(rows[3], kNoRow);
    EXPECT_EQ(RowSeat(inserted)->GetPosition(), 3);
    EXPECT_EQ(table->RowSeatAt(3), RowSeat(inserted));
    EXPECT_EQ(table->RowSeatAt(4), RowSeat(rows[3])) << "the rows after it move down";
    // With no row to insert before, the new row goes last: six rows stand at 0 to 5, so it gets
    // position 6.
    IGPWidgetSeat* appended = treeList->InsertRow(kNoRow, kNoRow);
    EXPECT_EQ(RowSeat(appended)->GetPosition(), 6);

    // The seat alone is enough to remove a row, whether it stands in a nested table or in the top
    // one.
    treeList->RemoveRow(second);
    EXPECT_EQ(parent->GetNestedTable()->GetRowCount(), 1);
    treeList->RemoveRow(inserted);
    EXPECT_EQ(table->RowSeatAt(3), RowSeat(rows[3]));
}

// Tries the conflict from both sides: a row with children refuses a control, and a row with a
// control refuses children.
TEST_F(TreeListControlTest, ARowHoldsEitherAChildTableOrAControl)
{
    // No rows yet but three columns, so column 2 is the last valid one and column 99 lies outside.
    table->SetSize(0, 3);
    IGPWidgetSeat* parent = treeList->AddRow(kNoRow);
    treeList->AddRow(parent);
    IGPWidgetSeat* leaf = treeList->AddRow(kNoRow);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);

    // This row already has a child, so the control is not taken and the nested table stays.
    treeList->SetRowControl(parent, face.Get());
    EXPECT_TRUE(RowSeat(parent)->HasNodeFlag(kRowHoldsTable));
    EXPECT_EQ(treeList->GetRowControl(parent), nullptr);
    treeList->SetRowControl(leaf, face.Get());
    EXPECT_EQ(treeList->GetRowControl(leaf), face.Get());
    EXPECT_FALSE(RowSeat(leaf)->HasNodeFlag(kRowHoldsTable));
    EXPECT_EQ(treeList->AddRow(leaf), nullptr) << "a row holding a control takes no children";

    EXPECT_EQ(treeList->GetCell(leaf, 99), nullptr);
    // Setting a cell outside the columns makes nothing, just as asking for a valid but unset cell
    // at column 2 makes nothing.
    treeList->SetCellControl(leaf, 99, face.Get());
    EXPECT_EQ(treeList->GetCell(leaf, 99), nullptr);
    EXPECT_EQ(treeList->GetCell(leaf, 2), nullptr) << "not made by asking";
    RefPtr<IQuiControl> cellFace = MakeKitFace(0xFFFF0000);
    treeList->SetCellControl(leaf, 2, cellFace.Get());
    ASSERT_NE(treeList->GetCell(leaf, 2), nullptr);
    EXPECT_EQ(treeList->GetCellControl(leaf, 2), cellFace.Get());
    // The leaf is row 1 of the top table, because the child added before it stands in the parent's
    // nested table and takes no index here.
    EXPECT_EQ(table->CellAt(1, 2), SeatImplOf(treeList->GetCell(leaf, 2)));
}

// Works on two rows that differ in one point: parent gets a child and therefore a nested table,
// while leaf has none. Stored values are read back from leaf, and what needs a nested table is
// tried on both.
TEST_F(TreeListControlTest, RowBytesAndBitsAreStoredAndMarginsGoToChildTablesOnly)
{
    table->SetSize(0, 3);
    IGPWidgetSeat* parent = treeList->AddRow(kNoRow);
    IGPWidgetSeat* leaf = treeList->AddRow(kNoRow);
    treeList->AddRow(parent);

    EXPECT_EQ(treeList->GetRowIndent(leaf), kRowTableIndent);
    EXPECT_EQ(treeList->GetRowGap(leaf), kRowTableLead);
    // Two different values, so an indent and a gap stored in each other's place would show.
    treeList->SetRowIndent(leaf, 7);
    treeList->SetRowGap(leaf, 9);
    EXPECT_EQ(treeList->GetRowIndent(leaf), 7);
    EXPECT_EQ(treeList->GetRowGap(leaf), 9);
    // The two bits must be independent: setting the first leaves the second false, and clearing
    // the first later leaves the second true.
    treeList->SetRowIndentChildren(leaf, true);
    EXPECT_TRUE(treeList->GetRowIndentChildren(leaf));
    EXPECT_FALSE(treeList->GetRowKeepIndent(leaf));
    treeList->SetRowKeepIndent(leaf, true);
    EXPECT_TRUE(RowSeat(leaf)->HasNodeFlag(kRowIndentsNested));
    EXPECT_TRUE(RowSeat(leaf)->HasNodeFlag(kRowNoIndent));
    treeList->SetRowIndentChildren(leaf, false);
    EXPECT_FALSE(RowSeat(leaf)->HasNodeFlag(kRowIndentsNested));
    EXPECT_TRUE(treeList->GetRowKeepIndent(leaf));

    uint8_t first = 0xEE, second = 0xEE;
    treeList->GetRowExtra(leaf, &first, &second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    treeList->SetRowExtra(leaf, 5, 6);
    treeList->GetRowExtra(leaf, &first, &second);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 6);

    // Margins belong to the nested table. On leaf they are dropped without making one, while on
    // parent the pair (3, 4) is written twice, as 3, 4, 3, 4.
    treeList->SetRowChildMarginsHV(leaf, 3, 4);
    EXPECT_EQ(RowSeat(leaf)->GetAttached(), nullptr) << "no child table is made for margins";
    treeList->SetRowChildMarginsHV(parent, 3, 4);
    int8_t margins[4] = {};
    RowSeat(parent)->GetNestedTable()->GetMargins(margins);
    EXPECT_EQ(std::vector<int>(margins, margins + 4), (std::vector<int>{3, 4, 3, 4}));

    // Which setting comes back depends on the row: parent answers that of its nested table, while
    // leaf and the null row both answer that of the top table.
    CSeatsArrangeSetting* childRows = treeList->GetRowArrangeSetting(parent);
    EXPECT_EQ(childRows, RowSeat(parent)->GetNestedTable()->GetRowSetting(false)) << "made on first use";
    CSeatsArrangeSetting* rows = treeList->GetRowArrangeSetting(leaf);
    EXPECT_EQ(rows, table->GetRowSetting(false)) << "a row without child table answers the table's";
    EXPECT_EQ(treeList->GetRowArrangeSetting(kNoRow), rows);
    EXPECT_NE(childRows, rows);

    // The leaf is row 1, so a range over columns 1 to 2 starts at (1, 1) and ends at (1, 2).
    // Columns 5 to 9 lie past the three columns and give null.
    IGPWidgetSeat* span = treeList->AddRowRange(leaf, 1, 2, false);
    auto* range = dynamic_cast<CWidgetSeatRangeNode*>(SeatImplOf(span));
    ASSERT_NE(range, nullptr);
    const std::vector<int32_t> corners{range->GetRangeValue(0), range->GetRangeValue(1),
                                       range->GetRangeValue(2), range->GetRangeValue(3)};
    EXPECT_EQ(corners, (std::vector<int32_t>{1, 1, 1, 2})) << "row 1, columns 1 to 2";
    EXPECT_EQ(treeList->AddRowRange(leaf, 5, 9, false), nullptr) << "no column of the table";

    treeList->SetRowExpanded(parent, true);
    EXPECT_TRUE(treeList->IsRowExpanded(parent));
    treeList->SetTableClassFlag(true);
    EXPECT_TRUE(table->FillsWidth());
    treeList->SetGap(4);
    treeList->SetIndent(20);
    EXPECT_EQ(treeList->GetGap(), 4);
    EXPECT_EQ(treeList->GetIndent(), 20);
}

// Calls the setters with a null row on an empty table and then the getters, which must answer 0,
// false or null. The last part repeats the cell calls with a real row and bad columns.
TEST_F(TreeListControlTest, NullRowsAreReadAsNothingAndWriteNothing)
{
    RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);
    treeList->SetRowChildMargins(kNoRow, 1, 2, 3, 4);
    treeList->SetRowIndent(kNoRow, 1);
    treeList->SetRowIndentChildren(kNoRow, true);
    treeList->SetRowKeepIndent(kNoRow, true);
    treeList->SetRowGap(kNoRow, 1);
    treeList->RemoveRow(kNoRow);
    treeList->SetRowControl(kNoRow, face.Get());
    treeList->SetItemControl(kNoRow, face.Get());
    treeList->SetRowExtra(kNoRow, 1, 1);
    treeList->SetRowExpanded(kNoRow, true);
    treeList->SetCellControl(kNoRow, 0, face.Get());
    EXPECT_EQ(treeList->GetRowIndent(kNoRow), 0);
    EXPECT_FALSE(treeList->GetRowIndentChildren(kNoRow));
    EXPECT_FALSE(treeList->GetRowKeepIndent(kNoRow));
    EXPECT_EQ(treeList->GetRowGap(kNoRow), 0);
    EXPECT_EQ(treeList->GetRowControl(kNoRow), nullptr);
    EXPECT_EQ(treeList->GetItemControl(kNoRow), nullptr);
    EXPECT_EQ(treeList->TieSeat(kNoRow, face.Get()), 0);
    EXPECT_EQ(treeList->GetTiedControl(kNoRow, 0), nullptr);
    uint8_t first = 0xEE, second = 0xEE;
    treeList->GetRowExtra(kNoRow, &first, &second);
    EXPECT_EQ(first + second, 0);
    EXPECT_FALSE(treeList->IsRowExpanded(kNoRow));
    EXPECT_EQ(treeList->GetCellControl(kNoRow, 0), nullptr);
    EXPECT_EQ(treeList->GetCell(kNoRow, 0), nullptr);
    EXPECT_EQ(treeList->AddRowRange(kNoRow, 0, 0, false), nullptr);
    // The setters return nothing, so their lack of effect is checked here: no row was made, and
    // the face was not placed anywhere.
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(WidgetFromControl(face.Get())->GetOwner(), nullptr);

    IGPWidgetSeat* row = treeList->AddRow(kNoRow);
    for (int32_t column : kBadIndexes) {
        SCOPED_TRACE(column);
        treeList->SetCellControl(row, column, face.Get());
        EXPECT_EQ(treeList->GetCell(row, column), nullptr);
        EXPECT_EQ(treeList->GetCellControl(row, column), nullptr);
        EXPECT_EQ(treeList->AddRowRange(row, column, column, true), nullptr);
    }
}

// A tie is accepted for a seat of the body table and refused, with 0, for a header seat or for a
// control that contains the table.
TEST_F(TreeListControlTest, ATieToASeatOfTheTableAnswersItsControl)
{
    IGPWidgetSeat* row = treeList->AddRow(kNoRow);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);
    EXPECT_EQ(treeList->TieSeat(row, face.Get()), 1);
    EXPECT_EQ(treeList->GetTiedControl(row, 5), face.Get());
    EXPECT_EQ(treeList->TieSeat(treeList->GetFirstSeat(), face.Get()), 0)
        << "the header seat is not the table's";
    EXPECT_EQ(treeList->TieSeat(row, control.Get()), 0) << "the list cannot be tied into itself";
}

} // namespace

namespace {

// The casts are not checked, so this may be used only on controls from MakeKitFace. The tests read
// the face's draw counter through it.
KitFaceWidget* TreeListFaceOf(const RefPtr<IQuiControl>& face)
{
    return static_cast<KitFaceControl*>(OuterFromInterface(face.Get()))->Face();
}

// A new list has no column, and its interface appends one only by setting a control at the
// column count: without that no cell can be made and the rows draw nothing.
TEST_F(TreeListControlTest, AColumnControlSetAtTheCountAppendsAHeadedColumn)
{
    CLKLayoutList* layout = ListLayoutOf(control.Get());
    RefPtr<IQuiControl> headers[] = {MakeKitFace(0xFF0000FF), MakeKitFace(0xFF00FFFF)};
    // The count is still 0, so index 1 would leave a gap. Only an index equal to the count
    // appends, as 0 and then 1 do in the loop below.
    EXPECT_FALSE(treeList->SetColumnControl(1, headers[0].Get())) << "past the count";
    EXPECT_EQ(table->GetColumnCount(), 0);
    for (int32_t column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        ASSERT_TRUE(treeList->SetColumnControl(column, headers[column].Get()));
        EXPECT_EQ(table->GetColumnCount(), column + 1);
        EXPECT_EQ(WidgetFromControl(headers[column].Get())->GetOwner(), layout->GetHeaderSeat(column))
            << "the control heads the column";
        EXPECT_EQ(table->GetColumnWidget(column), nullptr) << "the column's own widget stays free";
        EXPECT_EQ(treeList->GetColumnControl(column), headers[column].Get()) << "the header answers";
    }
    for (int32_t index : kBadIndexes)
        EXPECT_FALSE(treeList->SetColumnControl(index, headers[0].Get())) << index;
    // Index 2 equals the count and would append, so it is the missing control that causes the
    // refusal.
    EXPECT_FALSE(treeList->SetColumnControl(2, nullptr)) << "no control, no column";
    EXPECT_EQ(table->GetColumnCount(), 2);
    RefPtr<IQuiControl> own = MakeKitFace(0xFFFF0000);
    // For an existing column the control does not go into the header seat; it becomes the column's
    // own, and GetColumnControl then answers it before the header's.
    ASSERT_TRUE(treeList->SetColumnControl(0, own.Get())) << "an existing column takes it as its own";
    EXPECT_EQ(treeList->GetColumnControl(0), own.Get());
    EXPECT_EQ(table->GetColumnCount(), 2);
}

// Two classes of two rows each, as a property sheet lays them out, seated with room to fill:
// the headers, every cell of the open classes, and nothing of a closed class's rows draw.
TEST_F(TreeListControlTest, RowsAndCellsOfOpenRowsDrawInAWindow)
{
    RefPtr<IQuiControl> headers[] = {MakeKitFace(0xFF0000FF), MakeKitFace(0xFF00FFFF)};
    // The columns must exist before any cell is set, since a cell outside the columns is not made.
    for (int32_t column = 0; column < 2; ++column)
        ASSERT_TRUE(treeList->SetColumnControl(column, headers[column].Get()));
    // After the loop this holds the first class's title, its four cells and the second title, six
    // in all; hidden has the four cells of the closed class. The rectangle check at the end relies
    // on indexes 0 and 1.
    std::vector<RefPtr<IQuiControl>> shown;
    std::vector<RefPtr<IQuiControl>> hidden;
    for (int32_t group = 0; group < 2; ++group) {
        IGPWidgetSeat* parent = treeList->AddRow(kNoRow);
        RefPtr<IQuiControl> title = MakeKitFace(0xFF808080);
        treeList->SetCellControl(parent, 1, title.Get());
        shown.push_back(title);
        // Opens the first class and closes the second. The state is set before the children are
        // added and must still hold for them.
        treeList->SetRowExpanded(parent, group == 0);
        for (int32_t child = 0; child < 2; ++child) {
            IGPWidgetSeat* row = treeList->AddRow(parent);
            for (int32_t column = 0; column < 2; ++column) {
                RefPtr<IQuiControl> cell = MakeKitFace(0xFF00FF00);
                treeList->SetCellControl(row, column, cell.Get());
                ASSERT_EQ(treeList->GetCellControl(row, column), cell.Get());
                (group == 0 ? shown : hidden).push_back(cell);
            }
        }
    }
    Seat(control.Get(), CGPRect(0, 0, 200, 150));
    Redraw();
    // The counters were last advanced by the redraw above: more than 0 means drawn, and exactly 0
    // means a closed class's cell was skipped completely.
    for (const RefPtr<IQuiControl>& header : headers)
        EXPECT_GT(TreeListFaceOf(header)->m_draws, 0) << "a header";
    for (size_t index = 0; index < shown.size(); ++index)
        EXPECT_GT(TreeListFaceOf(shown[index])->m_draws, 0) << "shown cell " << index;
    for (size_t index = 0; index < hidden.size(); ++index)
        EXPECT_EQ(TreeListFaceOf(hidden[index])->m_draws, 0) << "a closed row's cell " << index;
    // The child rows stand under their class row's cells, and a rectangle asked of a cell
    // there says so.
    CGPRect title;
    CGPRect firstChild;
    // shown[0] is the first class's title and shown[1] the cell at column 0 of its first child, so
    // the second rectangle must start at or below the bottom of the first.
    WidgetFromControl(shown[0].Get())->GetRectInWindow(nullptr, &title);
    WidgetFromControl(shown[1].Get())->GetRectInWindow(nullptr, &firstChild);
    EXPECT_GE(firstChild.top, title.bottom) << "a child row's cell below its parent's";
}

// A property sheet as a designer lays it out: the tree list scrolled in a viewport, two open
// classes whose rows hold a focused field in their value column. A press on a field, however
// deep its row, gives that field the focus and no other.
TEST_F(TreeListControlTest, APressOnANestedRowsValueCellFocusesItsField)
{
    // Three columns, with the class titles and the row labels in column 1 and the fields in column
    // 2.
    RefPtr<IQuiControl> headers[] = {MakeKitFace(0xFF0000FF), MakeKitFace(0xFF00FFFF),
                                     MakeKitFace(0xFFFFFF00)};
    for (int32_t column = 0; column < 3; ++column)
        ASSERT_TRUE(treeList->SetColumnControl(column, headers[column].Get()));
    std::vector<RefPtr<IQuiControl>> fields;
    std::vector<RefPtr<IQuiControl>> faces;
    for (int32_t group = 0; group < 2; ++group) {
        IGPWidgetSeat* parent = treeList->AddRow(kNoRow);
        treeList->SetCellControl(parent, 1, MakeKitFace(0xFF808080).Get());
        treeList->SetRowExpanded(parent, true);
        for (int32_t child = 0; child < 2; ++child) {
            IGPWidgetSeat* row = treeList->AddRow(parent);
            treeList->SetCellControl(row, 1, MakeKitFace(0xFF00FF00).Get());
            RefPtr<IQuiControl> face;
            // Answers the focuser and hands out the face inside it through the last argument. The
            // test keeps both: the focuser to ask for the focus, the face to find where to press.
            fields.push_back(MakeKitWrapping("focuser", 0xFFFCFCFC, &face));
            faces.push_back(face);
            treeList->SetCellControl(row, 2, fields.back().Get());
        }
    }
    RefPtr<IQuiControl> viewport = MakeKitControl("viewport", "v");
    // The tree list becomes the viewport's content, so it is the viewport that gets seated below.
    KitAs<IQuiViewport>(viewport)->SetContent(control.Get());
    Seat(viewport.Get(), CGPRect(0, 0, 300, 200));
    Redraw();
    for (size_t pressed = 0; pressed < fields.size(); ++pressed) {
        SCOPED_TRACE(pressed);
        CGPRect face;
        WidgetFromControl(faces[pressed].Get())->GetRectInWindow(nullptr, &face);
        ASSERT_FALSE(face.IsEmpty());
        // Tries the centre and the last pixel inside the face; the right and bottom edges lie just
        // outside, hence the - 1.
        for (const CGPPoint point : {KitCentreOf(WidgetFromControl(faces[pressed].Get())),
                                     CGPPoint(face.right - 1, face.bottom - 1)}) {
            Press(point);
            Release(point);
            // All four fields are checked after each press, so a field that kept the focus from
            // the round before would be caught.
            for (size_t index = 0; index < fields.size(); ++index)
                EXPECT_EQ(dynamic_cast<CLQFocuser*>(WidgetFromControl(fields[index].Get()))->IsFocused(),
                          index == pressed)
                    << "field " << index << " after a press at " << point.x << "," << point.y;
        }
    }
}

// A row's own control, as a tree list sets it for an item, takes a click however deep the
// row stands, and where it is drawn under a class row that indents its rows.
TEST_F(TreeListControlTest, AClickOnANestedRowsOwnControlReachesIt)
{
    RefPtr<IQuiControl> header = MakeKitFace(0xFF0000FF);
    ASSERT_TRUE(treeList->SetColumnControl(0, header.Get()));
    treeList->SetTableClassFlag(true); // the rows span the list
    KitEventHandler handler;
    std::vector<RefPtr<IQuiControl>> buttons;
    std::vector<RefPtr<IQuiControl>> faces;
    // The two classes differ in one setting only. Both have an indent of 40, but the rows beneath
    // are shifted only where SetRowIndentChildren is true.
    for (const bool indenting : {false, true}) {
        IGPWidgetSeat* parent = treeList->AddRow(kNoRow);
        treeList->SetCellControl(parent, 0, MakeKitFace(0xFF808080).Get());
        treeList->SetRowExpanded(parent, true);
        treeList->SetRowIndent(parent, 40);
        treeList->SetRowIndentChildren(parent, indenting);
        IGPWidgetSeat* row = treeList->AddRow(parent);
        RefPtr<IQuiControl> face;
        buttons.push_back(MakeKitWrapping("button", 0xFF00FF00, &face));
        faces.push_back(face);
        // The handler listens on the button, while the cases expect the face inside it as the
        // sender.
        buttons.back()->AddEventHandler(&handler, 0, 2, false);
        treeList->SetItemControl(row, buttons.back().Get());
    }
    Seat(control.Get(), CGPRect(0, 0, 200, 150));
    Redraw();
    CGPRect shifted;
    WidgetFromControl(faces[1].Get())->GetRectInWindow(nullptr, &shifted);
    // The points of the cases depend on this offset, so the test stops here if the row was not
    // shifted.
    ASSERT_EQ(shifted.left, 40) << "drawn under the indenting class row";
    struct Case
    {
        const char* name;
        CGPPoint point;
        IQuiControl* clicked; // the face the click comes from, null for none
    };
    // With the left edge at 40, the second point is at x = 41, just inside the row, and the third
    // at x = 39, just outside it, where no click may be reported.
    const Case cases[] = {
        {"a child row", KitCentreOf(WidgetFromControl(faces[0].Get())), faces[0].Get()},
        {"an indented child row", CGPPoint(shifted.left + 1, shifted.top + 1), faces[1].Get()},
        {"left of the indented row", CGPPoint(shifted.left - 1, shifted.top + 1), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the events of the case before, so the list below holds this click alone.
        handler.m_events.clear();
        Click(c.point);
        std::vector<IQuiControl*> clicked;
        // Other events may be recorded around a click, so only the senders of "OnClick" are kept.
        // Comparing whole lists also fails on a click reported twice.
        for (const KitEvent& event : handler.m_events) {
            if (event.operation == "OnClick")
                clicked.push_back(event.sender);
        }
        EXPECT_EQ(clicked,
                  c.clicked != nullptr ? std::vector<IQuiControl*>{c.clicked} : std::vector<IQuiControl*>{});
    }
}

} // namespace
