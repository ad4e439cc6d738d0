/*
 * Exercises the table control by two routes, the IQuiTable interface and calls by name with an
 * argument list, and checks both against the CLKLayoutTable widget behind the control. Setting the
 * table's size stores counts; seats for rows, columns and cells come later, on use, so many tests
 * compare counts with seats. A proxy from ReservedD is a third way in: AddItem with the proxy
 * gives it a current row, and "additem" on the proxy then puts cells into that row. Calls by name
 * are expected to answer "0 0" when taken, "1 0" for a wrong number of arguments and "2 0" for a
 * wrong kind.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiTable.h"
#include "common/support/DebugCapture.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// The two ends of the range and the value just below zero. INT32_MAX also catches a bounds check
// that adds one to the index, since that would overflow.
constexpr int32_t kBadTableIndexes[] = {INT32_MIN, -1, INT32_MAX};

// Answers null when the widget behind the control is not a table layout.
CLKLayoutTable* TableLayoutOf(IQuiControl* control)
{
    return dynamic_cast<CLKLayoutTable*>(WidgetFromControl(control));
}

// The values are, in order, the row count, the column count and the user pointer option, as the
// creator test below shows. The list is held here until the control has been made from it.
RefPtr<IQuiControl> MakeTable(std::vector<RefPtr<IBDValue>> values)
{
    RefPtr<IBDValueList> arguments = KitArguments(values);
    return MakeKitControl("table", "t", arguments.Get());
}

// The search goes on one character after the last hit, so overlapping hits count: "aa" is found
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

class TableControlTest : public ControlKitTest
{
protected:
    // The common table starts with 0 rows, 1 column and no user pointers. Several tests build on
    // that single column.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeTable({KitInt(0), KitInt(1), KitBool(false)});
        table = dynamic_cast<IQuiTable*>(control.Get());
        ASSERT_NE(table, nullptr);
        layout = TableLayoutOf(control.Get());
    }

    // A new proxy of the table, with the test's reference.
    RefPtr<IQuiControl> Proxy()
    {
        // Adopt takes over the reference that comes with the proxy and adds none of its own.
        return RefPtr<IQuiControl>::Adopt(dynamic_cast<IQuiControl*>(table->ReservedD()));
    }

    // The status of "AddItem" with the object; the row seat answered goes to *seat.
    int AddItem(IQXVObject* object, IGPWidgetSeat** seat = nullptr)
    {
        RefPtr<IBDValueList> arguments = KitArguments({KitObject(object)});
        // Starts as an int so that its type tells afterwards whether a seat was answered.
        RefPtr<IBDValue> result = KitInt(0);
        const int status = control->Call("AddItem", arguments.Get(), result.Get(), nullptr, 0);
        // A seat comes back as its address in an unsigned 64-bit value. With a value of another
        // type the caller gets null, so a refused call does not leave an old seat in *seat.
        if (seat != nullptr)
            *seat = result->GetType() == kValueUInt64
                        ? reinterpret_cast<IGPWidgetSeat*>(static_cast<uintptr_t>(result->GetUInt64()))
                        : nullptr;
        return status;
    }

    // Asks the proxy, not the table, and gives back the answer text as it is.
    std::string AddCell(IQuiControl* proxy, IQuiControl* cell)
    {
        RefPtr<IBDValueList> arguments = KitArguments({KitObject(cell)});
        return KitCall(proxy, "additem", arguments.Get());
    }

    // Keeps a reference to the new face in faces, where its index is the number of Face calls made
    // before it. Tests rely on that count, so an extra call in the middle of a test shifts the
    // later indexes.
    RefPtr<IQuiControl> Face()
    {
        faces.push_back(MakeKitFace(0xFF808080));
        return faces.back();
    }

    RefPtr<IQuiControl> control;
    // Raw views of control, like layout below; they must not be used once the control is gone
    // unless something else holds the object.
    IQuiTable* table = nullptr;
    CLKLayoutTable* layout = nullptr;
    std::vector<RefPtr<IQuiControl>> faces;
};

TEST_F(TableControlTest, TheCreatorReadsRowsColumnsAndTheOption)
{
    struct Case
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
        // Tells a missing argument list apart from an empty one; both have to give an empty table.
        bool noList;
        int32_t rows;
        int32_t columns;
        bool userPointers;
    };
    // Negative counts become 0. The largest counts can work because they are merely stored: a seat
    // for each row or cell would be far too many to make.
    const Case cases[] = {
        {"(2, 3, true)", {KitInt(2), KitInt(3), KitBool(true)}, false, 2, 3, true},
        {"(-1, -1)", {KitInt(-1), KitInt(-1)}, false, 0, 0, false},
        {"nothing", {}, false, 0, 0, false},
        {"no list", {}, true, 0, 0, false},
        {"the largest counts", {KitInt(INT32_MAX), KitInt(INT32_MAX)}, false, INT32_MAX, INT32_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> made = c.noList ? MakeKitControl("table", "n", nullptr) : MakeTable(c.values);
        CLKLayoutTable* madeLayout = TableLayoutOf(made.Get());
        ASSERT_NE(madeLayout, nullptr);
        EXPECT_EQ(madeLayout->GetRowCount(), c.rows);
        EXPECT_EQ(madeLayout->GetColumnCount(), c.columns);
        EXPECT_EQ(madeLayout->HasUserPointers(), c.userPointers);
        EXPECT_TRUE(dynamic_cast<IQuiTable*>(made.Get())->GetLayoutOption()) << "option bit 6";
        EXPECT_TRUE(madeLayout->RowsFirst());
        EXPECT_EQ(madeLayout->GetRowSeatCount(), 0) << "nothing is made before its use";
        EXPECT_EQ(madeLayout->GetSeatCount(), 0);
        // Looking up a cell does not make it; the answer is null even where the counts would
        // include row 5 and column 5.
        EXPECT_EQ(dynamic_cast<IQuiTable*>(made.Get())->GetCellSeat(5, 5), nullptr);
    }
}

TEST_F(TableControlTest, SetTableRemovesTrailingLinesWithTheirSeatsAndTakesColumnsFirstByName)
{
    table->SetTable(2, 3);
    // Six faces fill the cells row by row, so cell (row, column) holds faces[row * 3 + column]:
    // faces[0] is in (0, 0) and faces[5] in (1, 2).
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t column = 0; column < 3; ++column)
            layout->SetCellWidget(row, column, WidgetFromControl(Face().Get()));
    }
    // These references keep the seats alive past their removal from the table, so the test can
    // still look into one of them.
    RefPtr<IGPWidgetSeatImpl> goneCell(SeatImplOf(table->GetCellSeat(1, 2)));
    RefPtr<IGPWidgetSeatImpl> goneRow(SeatImplOf(table->GetItemSeat(1)));
    RefPtr<IGPWidgetSeatImpl> goneColumn(SeatImplOf(table->GetColumnSeat(2)));
    // Stands in as the layout's container and records what the layout requests, which is how the
    // test sees whether a change asks for a new arrangement.
    RefPtr<TestContainer> holder = MakeRef<TestContainer>();
    holder->Adopt(layout);

    // Going from 2 by 3 to 1 by 1 drops row 1 and columns 1 and 2 with their seats, while the cell
    // at (0, 0) keeps its widget.
    table->SetTable(1, 1);
    EXPECT_EQ(layout->GetRowCount(), 1);
    EXPECT_EQ(layout->GetColumnCount(), 1);
    EXPECT_EQ(table->GetControl(0, 0), faces[0].Get());
    EXPECT_EQ(table->GetCellSeat(1, 2), nullptr);
    EXPECT_EQ(goneCell->GetWidget(), nullptr) << "the seat let its widget go";
    EXPECT_EQ(WidgetFromControl(faces[5].Get())->GetOwner(), nullptr);
    EXPECT_EQ(layout->RowSeatAt(1), nullptr);
    EXPECT_EQ(layout->ColumnSeatAt(2), nullptr);
    EXPECT_NE(std::count(holder->m_requests.begin(), holder->m_requests.end(), kRequestArrange), 0);

    // Empties the record so that the next check sees only what the repeated call asks for.
    holder->m_requests.clear();
    table->SetTable(1, 1);
    EXPECT_TRUE(holder->m_requests.empty()) << "the same counts ask for nothing";

    // By name the columns come first: (5, 4) gives 4 rows and 5 columns, the reverse of the
    // method's order.
    RefPtr<IBDValueList> arguments = KitArguments({KitInt(5), KitInt(4)});
    EXPECT_EQ(KitCall(control.Get(), "SetTable", arguments.Get()), "0 0");
    EXPECT_EQ(layout->GetRowCount(), 4);
    EXPECT_EQ(layout->GetColumnCount(), 5);
    // Negative counts are taken as 0, as in the creator.
    table->SetTable(-3, -3);
    EXPECT_EQ(layout->GetRowCount(), 0);
    EXPECT_EQ(layout->GetColumnCount(), 0);
    RefPtr<IBDValueList> wrong = KitArguments({KitInt(5), KitText("4")});
    EXPECT_EQ(KitCall(control.Get(), "SetTable", wrong.Get()), "2 0");
    EXPECT_EQ(KitCall(control.Get(), "SetTable", nullptr), "1 0");
    // Pairs with the Adopt above. The holder is local and goes at the end of the test, before the
    // fixture's control does.
    holder->Drop(layout);
}

TEST_F(TableControlTest, TheProxyFillsTheCurrentRowColumnByColumn)
{
    RefPtr<IQuiControl> proxy = Proxy();
    ASSERT_NE(proxy.Get(), nullptr);
    EXPECT_TRUE(proxy->IsKindOf("QUI_Table_Proxy"));
    EXPECT_FALSE(proxy->IsKindOf("check_control"));
    EXPECT_TRUE(proxy->GetStateFlag());
    // The call is answered as taken although the cell goes nowhere: no row is made and the face
    // gets no owner.
    EXPECT_EQ(AddCell(proxy.Get(), Face().Get()), "0 0");
    EXPECT_EQ(layout->GetRowCount(), 0) << "without a current row nothing is placed";
    EXPECT_EQ(WidgetFromControl(faces[0].Get())->GetOwner(), nullptr);

    IGPWidgetSeat* row = nullptr;
    EXPECT_EQ(AddItem(proxy.Get(), &row), kCallDone);
    EXPECT_EQ(row, table->GetItemSeat(0)) << "the row seat, 64 bits wide";
    // These are faces 1 to 3, since face 0 was spent on the call without a row. They land in
    // columns 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(AddCell(proxy.Get(), Face().Get()), "0 0");
    EXPECT_EQ(layout->GetColumnCount(), 3) << "the proxy widens the one-column table";
    for (int32_t column = 0; column < 3; ++column)
        EXPECT_EQ(table->GetControl(0, column), faces[1 + column].Get()) << column;

    // The counter goes on in the next row.
    EXPECT_EQ(AddItem(proxy.Get()), kCallDone);
    // The column counter stands at 3 when the second row starts, so these two cells take columns 3
    // and 4, the table grows to 5 columns, and columns 0 to 2 of this row stay empty.
    EXPECT_EQ(AddCell(proxy.Get(), Face().Get()), "0 0");
    EXPECT_EQ(AddCell(proxy.Get(), Face().Get()), "0 0");
    EXPECT_EQ(layout->GetColumnCount(), 5);
    EXPECT_EQ(table->GetControl(1, 0), nullptr);
    EXPECT_EQ(table->GetControl(1, 3), faces[4].Get());
    EXPECT_EQ(table->GetControl(1, 4), faces[5].Get());

    struct Refused
    {
        const char* name;
        IQXVObject* object;
        int status;
    };
    RefPtr<IQuiControl> otherTable = MakeTable({});
    // A real proxy, but made by a different table; the kind of object alone must not be enough.
    auto foreign = RefPtr<IQuiControl>::Adopt(
        dynamic_cast<IQuiControl*>(dynamic_cast<IQuiTable*>(otherTable.Get())->ReservedD()));
    const Refused refused[] = {
        {"a control that is no proxy", faces[0].Get(), kCallBadArgumentKind},
        {"a proxy of another table", foreign.Get(), kCallBadArgumentKind},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(AddItem(r.object), r.status);
        // A refused object adds no row: the two from above remain.
        EXPECT_EQ(layout->GetRowCount(), 2);
    }
    // The number of arguments and their kind are refused with different answers, 1 for two proxies
    // and 2 for a text.
    RefPtr<IBDValueList> two = KitArguments({KitObject(proxy.Get()), KitObject(proxy.Get())});
    EXPECT_EQ(KitCall(control.Get(), "AddItem", two.Get()), "1 0");
    RefPtr<IBDValueList> text = KitArguments({KitText("proxy")});
    EXPECT_EQ(KitCall(control.Get(), "AddItem", text.Get()), "2 0");

    EXPECT_EQ(AddCell(proxy.Get(), proxy.Get()), "2 0") << "a proxy is no control with a widget";
    // A name the proxy does not act on is still answered as taken, whereas a known name without
    // its argument is not.
    EXPECT_EQ(KitCall(proxy.Get(), "other"), "0 0");
    EXPECT_EQ(KitCall(proxy.Get(), "additem"), "1 0");
    // None of the refused calls has moved the counter or widened the table.
    EXPECT_EQ(layout->GetColumnCount(), 5);
}

TEST_F(TableControlTest, AProxyOutlivesItsControlAndTakesManyCells)
{
    RefPtr<IQuiControl> proxy = Proxy();
    EXPECT_EQ(AddItem(proxy.Get()), kCallDone);
    RefPtr<IQuiControl> face = Face();
    for (int i = 0; i < 100000; ++i)
        ASSERT_EQ(AddCell(proxy.Get(), face.Get()), "0 0") << i;
    // The counter advances with each call, even though the same face is given again and stays in
    // column 0. That leaves the last column without a control.
    EXPECT_EQ(layout->GetColumnCount(), 100000);
    EXPECT_EQ(table->GetControl(0, 0), face.Get()) << "a widget the table holds stays in its cell";
    EXPECT_EQ(table->GetControl(0, 99999), nullptr);

    // The control goes at once; the proxy's references keep the layout.
    IGPWidgetImpl* widget = WidgetFromControl(control.Get());
    // The test's own hold on the layout, which is the same widget, so that layout can still be
    // read after the control has gone.
    widget->AddRef();
    // Replaces the reference that the RefPtr gives up on the next line. Without it the control
    // could be gone before Destroy is called through table.
    control.Get()->AddRef();
    control = nullptr;
    table->Destroy();
    // The pointer must not be used after Destroy, so it is cleared.
    table = nullptr;
    EXPECT_EQ(AddCell(proxy.Get(), Face().Get()), "0 0");
    // The proxy goes on where it stopped: one more cell after 100000 makes 100001 columns, with
    // the control already gone.
    EXPECT_EQ(layout->GetColumnCount(), 100001);
    widget->Release();
    widget->Release();
}

TEST_F(TableControlTest, SetControlByNameTakesObjectColumnRowAndOnlyMadeCells)
{
    table->SetTable(2, 2);
    table->AddItem();
    // The last argument has the cell made. SetControl fills a cell that exists and makes none
    // itself, so this step has to come first.
    layout->GetCell(0, 1, true);
    RefPtr<IQuiControl> face = Face();
    // Object, column, row: 1 and 0 mean column 1 in row 0, which GetControl takes as (0, 1).
    RefPtr<IBDValueList> arguments = KitArguments({KitObject(face.Get()), KitInt(1), KitInt(0)});
    EXPECT_EQ(KitCall(control.Get(), "SetControl", arguments.Get()), "0 0");
    EXPECT_EQ(table->GetControl(0, 1), face.Get());

    RefPtr<IQuiControl> unseated = Face();
    // Widens the grid to 5 rows and 3 columns, so that row 4, column 2 lies inside the counts
    // while its cell was never made.
    table->SetTable(5, 3);
    // Taken after the resize, as the number that the calls below must not change.
    const int32_t made = layout->GetSeatCount();
    struct Case
    {
        const char* name;
        int32_t column;
        int32_t row;
    };
    const Case cases[] = {{"row and column negative", -1, -1},
                          {"the smallest", INT32_MIN, INT32_MIN},
                          {"the largest", INT32_MAX, INT32_MAX},
                          {"past the made cells", 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValueList> bad = KitArguments({KitObject(unseated.Get()), KitInt(c.column), KitInt(c.row)});
        // A cell that cannot be reached is no error for the caller: the answer is the same as on
        // success, but the control stays without an owner and no seat is added.
        EXPECT_EQ(KitCall(control.Get(), "SetControl", bad.Get()), "0 0");
        EXPECT_EQ(WidgetFromControl(unseated.Get())->GetOwner(), nullptr);
        EXPECT_EQ(layout->GetSeatCount(), made);
    }
    RefPtr<IBDValueList> swapped = KitArguments({KitInt(1), KitInt(0), KitObject(face.Get())});
    EXPECT_EQ(KitCall(control.Get(), "SetControl", swapped.Get()), "2 0");
    // The method keeps the same rule as the call by name.
    table->SetControl(5, 5, unseated.Get());
    EXPECT_EQ(table->GetCellSeat(5, 5), nullptr) << "a cell never made stays so";
}

TEST_F(TableControlTest, TheIgnoredNamesValidateTheirArgumentsAndWarnOnce)
{
    // Made before the first call, because the warnings counted at the end are read from it.
    DebugCapture capture("toolkit");
    struct Case
    {
        const char* name;
        const char* method;
        std::vector<RefPtr<IBDValue>> values;
        const char* answer;
    };
    // The answers show what is checked: SetRowMargin takes three or five ints, SetRowHeight wants
    // a text in the middle, and the align names want a text and an int. The second entry repeats
    // the first so that a warning given per call would be noticed.
    const Case cases[] = {
        {"three ints", "SetRowMargin", {KitInt(1), KitInt(2), KitInt(3)}, "0 0"},
        {"three ints again", "SetRowMargin", {KitInt(1), KitInt(2), KitInt(3)}, "0 0"},
        {"five ints", "SetRowMargin", {KitInt(1), KitInt(2), KitInt(3), KitInt(4), KitInt(5)}, "0 0"},
        {"four values", "SetRowMargin", {KitInt(1), KitInt(2), KitInt(3), KitInt(4)}, "1 0"},
        {"three of which one a text", "SetRowMargin", {KitInt(1), KitText("2"), KitInt(3)}, "2 0"},
        {"int, text, int", "SetRowHeight", {KitInt(1), KitText("auto"), KitInt(3)}, "0 0"},
        {"int, int, int", "SetRowHeight", {KitInt(1), KitInt(2), KitInt(3)}, "2 0"},
        {"text, int", "SetRowAlign", {KitText("left"), KitInt(1)}, "0 0"},
        {"int only", "SetColumnAlign", {KitInt(1)}, "1 0"},
        {"text, int", "SetColumnAlign", {KitText("right"), KitInt(0)}, "0 0"},
    };
    table->SetTable(2, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValueList> arguments = KitArguments(c.values);
        EXPECT_EQ(KitCall(control.Get(), c.method, arguments.Get()), c.answer);
        EXPECT_EQ(layout->GetRowCount(), 2);
        EXPECT_EQ(layout->GetColumnCount(), 2);
        // The names have no effect on the table: the counts stay at 2 by 2, and even the seats of
        // the rows named are not made.
        EXPECT_EQ(layout->GetRowSeatCount(), 0) << "no row seat is made";
    }
    // SetRowMargin was called five times above, yet its name may appear once. The quotes are part
    // of the text searched for, so a longer name containing it would not count.
    for (const char* method : {"SetRowMargin", "SetRowHeight", "SetRowAlign", "SetColumnAlign"})
        EXPECT_EQ(Occurrences(capture.GetText(), std::string("\"") + method + "\""), 1u) << method;
}

TEST_F(TableControlTest, UserValuesFindTheirRowsAndColumnsAndSpansComeAndGo)
{
    table->SetTable(3, 2);
    RefPtr<IQuiControl> rowFace = Face();
    // The control and the value are set separately on row 1; the search by value then answers the
    // row's control, not its index.
    table->SetItemControl(1, rowFace.Get());
    table->SetItemUserValue(1, 0x1234);
    EXPECT_EQ(table->FindItemByUserValue(0x1234), rowFace.Get());
    EXPECT_EQ(table->GetItemUserControl(1), rowFace.Get());
    EXPECT_EQ(table->GetItemUserControl(0), nullptr) << "no record";
    EXPECT_EQ(table->FindItemByUserValue(0x4321), nullptr);
    table->RemoveItem(1);
    EXPECT_EQ(table->FindItemByUserValue(0x1234), nullptr) << "the removed row is found no more";

    RefPtr<IQuiControl> columnFace = Face();
    // Columns follow the same pattern as rows: control, then value, then search by the value.
    table->SetColumnControl(1, columnFace.Get());
    table->SetColumnUserValue(1, 7);
    EXPECT_EQ(table->FindColumnByUserValue(7), columnFace.Get());
    EXPECT_EQ(table->GetColumnUserControl(1), columnFace.Get());
    EXPECT_EQ(table->GetColumnControl(1), columnFace.Get());

    RefPtr<IQuiControl> header = Face();
    table->SetItemHeader(0, header.Get());
    EXPECT_EQ(table->GetItemHeader(0), header.Get());
    EXPECT_EQ(table->GetItemHeader(1), nullptr);

    // The span comes back as a seat, and that seat is the handle for its style sheet, its control
    // and its removal.
    IGPWidgetSeat* span = table->AddSpan(0, 0, 1, 1, false);
    ASSERT_NE(span, nullptr);
    CWidgetSeatList* spans = layout->GetRangeList();
    ASSERT_NE(spans, nullptr);
    EXPECT_EQ(spans->GetCount(), 1);
    EXPECT_NE(table->GetSeatStyleSheet(span), nullptr);
    EXPECT_EQ(table->GetSeatStyleSheet(span), table->GetSeatStyleSheet(span)) << "made once";
    EXPECT_EQ(table->GetSeatStyleSheet(nullptr), nullptr);
    // An ordinary row seat has no style sheet to give, unlike the seat of a span.
    EXPECT_EQ(table->GetSeatStyleSheet(table->GetItemSeat(0)), nullptr);
    table->SetSeatControl(span, header.Get());
    EXPECT_EQ(table->GetSeatControl(span), header.Get());
    table->RemoveSpan(span);
    EXPECT_EQ(spans->GetCount(), 0);
    // Removing null is allowed and does nothing.
    table->RemoveSpan(nullptr);
}

TEST_F(TableControlTest, RowsInsertAtTheClampedIndexAndRemoveWithinTheRows)
{
    std::vector<IGPWidgetSeat*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(table->AddItem());
    // Indexes are clamped to the ends: -5 inserts at 0, and 99 inserts after the four rows then
    // present, at index 4. The row added first has moved to index 1.
    IGPWidgetSeat* first = table->InsertItem(-5);
    EXPECT_EQ(first, table->GetItemSeat(0));
    IGPWidgetSeat* last = table->InsertItem(99);
    EXPECT_EQ(last, table->GetItemSeat(4));
    EXPECT_EQ(table->GetItemSeat(5), nullptr);
    EXPECT_EQ(table->GetItemSeat(1), rows[0]);

    struct Case
    {
        const char* name;
        int32_t first;
        int32_t last;
        int32_t left;
    };
    // The cases run on one table of five rows and build on each other. The first two are empty
    // ranges. 3 to 99 removes rows 3 and 4 and leaves 3; INT32_MIN to 0 removes row 0 and leaves
    // 2. Changing the order changes the counts.
    const Case cases[] = {
        {"first above last", 3, 2, 5},
        {"last below 0", 0, -1, 5},
        {"last past the end", 3, 99, 3},
        {"first below 0", INT32_MIN, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->RemoveItems(c.first, c.last);
        EXPECT_EQ(layout->GetRowCount(), c.left);
    }
    IGPWidgetSeat* firstColumn = table->InsertColumn(-5);
    EXPECT_EQ(firstColumn, table->GetColumnSeat(0));
    // The table began with one column, and the insertion at 0 made it two, so the largest index is
    // clamped to 2.
    IGPWidgetSeat* lastColumn = table->InsertColumn(INT32_MAX);
    EXPECT_EQ(lastColumn, table->GetColumnSeat(2));
    EXPECT_EQ(layout->GetColumnCount(), 3);
    table->RemoveAllItems();
    EXPECT_EQ(layout->GetRowCount(), 0);
    EXPECT_EQ(layout->GetColumnCount(), 3) << "the columns stay";
}

TEST_F(TableControlTest, BadIndexesChangeNothingAndAnswerNothing)
{
    // With one row and one column, 0 is the single valid index, and the values tried below all
    // miss it.
    table->SetTable(1, 1);
    RefPtr<IQuiControl> face = Face();
    for (int32_t index : kBadTableIndexes) {
        SCOPED_TRACE(index);
        table->RemoveItem(index);
        table->RemoveColumn(index);
        table->SetItemControl(index, face.Get());
        table->SetColumnControl(index, face.Get());
        table->SetItemUserValue(index, 1);
        table->SetColumnUserValue(index, 1);
        table->SetItemAlign(index, 1, 1);
        table->SetColumnAlignBytes(index, 1, 1);
        table->SetItemHeader(index, face.Get());
        table->SetItemState(index, true);
        table->SetControl(index, index, face.Get());
        EXPECT_EQ(table->SetCellText(index, 0, "x"), nullptr);
        EXPECT_EQ(table->GetItemControl(index), nullptr);
        EXPECT_EQ(table->GetColumnControl(index), nullptr);
        EXPECT_EQ(table->GetItemUserControl(index), nullptr);
        EXPECT_EQ(table->GetColumnUserControl(index), nullptr);
        EXPECT_EQ(table->GetItemSeat(index), nullptr);
        EXPECT_EQ(table->GetColumnSeat(index), nullptr);
        EXPECT_EQ(table->GetItemHeader(index), nullptr);
        EXPECT_FALSE(table->GetItemState(index));
        EXPECT_EQ(table->GetControl(index, 0), nullptr);
        EXPECT_EQ(table->GetCellSeat(0, index), nullptr);
        // The filler shows that the getter writes both bytes even for a bad index. Their sum is
        // computed as int, so it is 0 only if both are 0.
        uint8_t horizontal = 0xEE, vertical = 0xEE;
        table->GetItemAlign(index, &horizontal, &vertical);
        EXPECT_EQ(horizontal + vertical, 0);
        table->GetColumnAlignBytes(index, &horizontal, &vertical);
        EXPECT_EQ(horizontal + vertical, 0);
        EXPECT_EQ(layout->GetRowCount(), 1);
        EXPECT_EQ(layout->GetColumnCount(), 1);
    }
    // The face was offered to several setters in the loop, and none of them may have taken it.
    EXPECT_EQ(WidgetFromControl(face.Get())->GetOwner(), nullptr);
    EXPECT_EQ(table->FindItemByUserValue(1), nullptr);
    EXPECT_EQ(table->GetSeatControl(nullptr), nullptr);
    table->SetSeatControl(nullptr, face.Get());

    // A span over cells outside the grid is kept and arranged without harm.
    Seat(control.Get(), {0, 0, 100, 100});
    ASSERT_NE(table->AddSpan(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, true), nullptr);
    // The new row and the redraw take the table through an arrangement while the span with the
    // extreme bounds is in place.
    table->AddItem();
    Redraw();
}

TEST_F(TableControlTest, LineSettingsAreStoredWhereTheTableKeepsThem)
{
    table->SetTable(1, 1);
    // Two different values, swapped for the column below, so that mixing up horizontal with
    // vertical would be seen.
    table->SetItemAlign(0, 2, 3);
    uint8_t horizontal = 0, vertical = 0;
    table->GetItemAlign(0, &horizontal, &vertical);
    EXPECT_EQ(horizontal, 2);
    EXPECT_EQ(vertical, 3);
    table->SetColumnAlignBytes(0, 3, 2);
    table->GetColumnAlignBytes(0, &horizontal, &vertical);
    EXPECT_EQ(horizontal, 3);
    EXPECT_EQ(vertical, 2);
    table->SetItemState(0, true);
    EXPECT_TRUE(table->GetItemState(0));
    table->SetRowByte(9);
    table->SetColumnByte(8);
    EXPECT_EQ(table->GetRowByte(), 9);
    EXPECT_EQ(table->GetColumnByte(), 8);
    table->SetRowOption(true);
    table->SetColumnOption(false);
    // The argument picks the lines: true asks for the rows' option and false for the columns'.
    // Setting them to opposite values shows that they are stored apart.
    EXPECT_TRUE(layout->GetLineOption(true));
    EXPECT_FALSE(layout->GetLineOption(false));
    table->SetLayoutOption(false);
    // The layout option decides whether rows go first; a new table starts with it on, as the
    // creator test checks.
    EXPECT_FALSE(layout->RowsFirst());
    // Setting a text does not make the cell, even within the grid, so there is no seat to answer.
    EXPECT_EQ(table->SetCellText(0, 0, "text"), nullptr) << "no cell seat was made";
    EXPECT_EQ(table->GetCellSeat(0, 0), nullptr);
}

// The layouter in use set again changes nothing: the table's own stays its own, to delete
// with it, and arranges the cells.
TEST_F(TableControlTest, TheLayouterInUseSetAgainChangesNothing)
{
    IGPLayouterTable* own = table->GetLayouter();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(layout->OwnsLayouter());
    table->SetLayouter(own);
    // This and the next check are fatal because the steps below arrange the table with this
    // layouter, which must not happen if it has been replaced or given up.
    ASSERT_EQ(table->GetLayouter(), own);
    ASSERT_TRUE(layout->OwnsLayouter()) << "a layouter deleted by setting it again";
    // A table without a widget in a cell would have nothing to measure, so one cell is filled by
    // way of a proxy.
    RefPtr<IQuiControl> proxy = Proxy();
    ASSERT_EQ(AddItem(proxy.Get()), kCallDone);
    ASSERT_EQ(AddCell(proxy.Get(), Face().Get()), "0 0");
    Seat(control.Get(), {0, 0, 100, 100});
    Redraw();
    CGPRect rect;
    // The face's rectangle gets its size from the arrangement, so a width and height above 0 show
    // that the layouter did its work.
    WidgetFromControl(faces[0].Get())->GetRectInWindow(nullptr, &rect);
    EXPECT_GT(rect.Width(), 0) << "the cell was arranged";
    EXPECT_GT(rect.Height(), 0);
}

} // namespace
