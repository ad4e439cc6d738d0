/*
 * Drives a list control through its IQuiListBase interface and checks the outcome on the layout
 * widgets beneath it, a CLKLayoutList whose body is a CLKLayoutTable. Small helpers lead from the
 * control to those widgets, so a test can act on one side and read the other. The fixture gives
 * each of its tests a new list and five loose item controls; whatever else a test creates, it
 * releases itself. The last two tests destroy a control while an extra reference keeps its widget
 * alive, then look at which chooser the widget still has.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "QUI/IQXVGui.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/listing/CLKLayoutList.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/bases/TestBaseKinds.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Null when the control's widget is no CLKLayoutList, as the pointer form of dynamic_cast answers
// null instead of throwing.
CLKLayoutList* ListLayoutOf(IQuiControl* control)
{
    return dynamic_cast<CLKLayoutList*>(WidgetFromControl(control));
}

CLKLayoutTable* ContentTableOf(IQuiControl* control)
{
    CLKLayoutList* list = ListLayoutOf(control);
    // A list can be without a content table: once SetBodyControl has put another control in its
    // place, null is the expected answer here.
    return list != nullptr ? list->GetBody() : nullptr;
}

// The controls of the rows, in order.
std::vector<IQuiControl*> RowControlsOf(IQuiListBase* list)
{
    std::vector<IQuiControl*> rows;
    // Needs a list that still has its content table. The count comes from the table and the
    // controls from the list's interface, so a comparison of the result covers both.
    const int32_t count = ContentTableOf(list)->GetRowCount();
    for (int32_t row = 0; row < count; ++row)
        rows.push_back(list->GetRowControl(row));
    return rows;
}

// A list-base test kind and five item controls, all released at the end.
class ListBaseTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        // Gives up the references the fixture got from Create, whether or not a test put the item
        // in a row.
        for (IQuiControl* item : {first, second, c, d, e})
            item->Release();
        list->Release();
        WidgetTest::TearDown();
    }

    // GoogleTest constructs a fixture object for each test, so these initializers run again every
    // time and no rows carry over between tests.
    IQuiListBase* list = TestListKind::Create();
    IQuiControl* first = TestBoxControl::Create(nullptr);
    IQuiControl* second = TestBoxControl::Create(nullptr);
    IQuiControl* c = TestBoxControl::Create(nullptr);
    IQuiControl* d = TestBoxControl::Create(nullptr);
    IQuiControl* e = TestBoxControl::Create(nullptr);
};

// One list goes through a chain of changes, so each expectation depends on the rows the earlier
// steps left.
TEST_F(ListBaseTest, RowsGoLastOrAtTheirIndexAndGoAwayByIndex)
{
    IGPWidgetSeat* firstRow = list->AddRow(first);
    ASSERT_NE(firstRow, nullptr);
    EXPECT_NE(list->AddRow(second), nullptr);
    IGPWidgetSeat* cRow = list->InsertRow(0, c);
    EXPECT_EQ(RowControlsOf(list), (std::vector<IQuiControl*>{c, first, second}));
    EXPECT_EQ(list->GetRowControl(1), first);
    EXPECT_EQ(list->GetRowSeat(0), cRow);
    // A seat stays with its row: firstRow was handed out for row 0 and is found at index 1 after
    // the insertion before it.
    EXPECT_EQ(list->GetRowSeat(1), firstRow);
    EXPECT_EQ(SeatImplOf(firstRow)->GetWidget(), WidgetFromControl(first)) << "the row seat holds the widget";
    // RemoveRow answers 1 when a row went and 0 when the index names none.
    EXPECT_EQ(list->RemoveRow(5), 0);
    EXPECT_EQ(RowControlsOf(list), (std::vector<IQuiControl*>{c, first, second})) << "nothing removed";
    EXPECT_EQ(list->GetSeatStyleSheet(nullptr), nullptr);

    struct IndexCase
    {
        int32_t index;
        IQuiControl* control;
    };
    // With three rows, 2 is the last valid index and 3 the first past the end. The extreme values
    // would expose index arithmetic that overflows.
    for (const IndexCase& test : {IndexCase{2, second}, IndexCase{3, nullptr}, IndexCase{-1, nullptr},
                                  IndexCase{INT_MIN, nullptr}, IndexCase{INT_MAX, nullptr}}) {
        EXPECT_EQ(list->GetRowControl(test.index), test.control) << test.index;
        // With false, GetControlAt reads the row's own control, so it must agree with
        // GetRowControl; true asks for the control tied to the row's seat instead.
        EXPECT_EQ(list->GetControlAt(test.index, false), test.control) << test.index;
    }
    // Removing, reading and replacing refuse an index out of range, unlike InsertRow further down,
    // which clamps it.
    for (int32_t index : {INT_MIN, -1, 3, INT_MAX}) {
        EXPECT_EQ(list->RemoveRow(index), 0) << index;
        EXPECT_EQ(list->GetRowSeat(index), nullptr) << index;
        EXPECT_FALSE(list->SetRowControl(index, d)) << index;
    }
    EXPECT_EQ(RowControlsOf(list).size(), 3u);

    // INT_MIN becomes the front and INT_MAX the end, so d lands before c, and e after second.
    EXPECT_NE(list->InsertRow(INT_MIN, d), nullptr);
    EXPECT_NE(list->InsertRow(INT_MAX, e), nullptr);
    EXPECT_EQ(RowControlsOf(list), (std::vector<IQuiControl*>{d, c, first, second, e})) << "indexes clamp";
    EXPECT_EQ(list->GetLastRowControl(), e);
    // Row 1 holds c at this point. Its widget has to lose its owner here, because c is seated
    // again below and a widget that another row holds is refused.
    EXPECT_EQ(list->RemoveRow(1), 1);
    EXPECT_EQ(RowControlsOf(list), (std::vector<IQuiControl*>{d, first, second, e})) << "later rows move up";
    EXPECT_EQ(WidgetFromControl(c)->GetOwner(), nullptr) << "the removed row let its widget go";

    // Replaces the control of the last row, e, and adds no row: the count stays at four.
    EXPECT_TRUE(list->SetLastRowControl(c));
    EXPECT_EQ(RowControlsOf(list), (std::vector<IQuiControl*>{d, first, second, c}));
    EXPECT_EQ(WidgetFromControl(e)->GetOwner(), nullptr) << "the row let its former widget go";
    // c now sits in row 3, so row 0 must turn it down and keep d.
    EXPECT_FALSE(list->SetRowControl(0, c)) << "the table keeps a widget another row holds";
    EXPECT_EQ(RowControlsOf(list), (std::vector<IQuiControl*>{d, first, second, c}));
}

TEST_F(ListBaseTest, NullAndSelfContainingControlsChangeNothing)
{
    // One row exists beforehand, so index 0 and the last row are valid targets and a refusal can
    // only be due to the control.
    list->AddRow(first);
    // The list itself, or a box holding the list, in a row would make the tree a ring.
    IQuiBoxBase* holder = TestBoxBaseKind::Create();
    holder->AddItem(list, false);
    // The casts give the braced list a single element type, which the loop needs.
    for (IQuiControl* refused : {static_cast<IQuiControl*>(nullptr), static_cast<IQuiControl*>(list),
                                 static_cast<IQuiControl*>(holder)}) {
        EXPECT_EQ(list->AddRow(refused), nullptr);
        EXPECT_EQ(list->InsertRow(0, refused), nullptr);
        EXPECT_FALSE(list->SetRowControl(0, refused));
        EXPECT_FALSE(list->SetLastRowControl(refused));
        EXPECT_FALSE(list->SetColumnControl(0, refused));
        // Both ways of placing are tried: true ties the control to the row's seat, false makes it
        // the row's own control.
        EXPECT_EQ(list->PlaceControl(0, true, refused), 0);
        EXPECT_EQ(list->PlaceControl(0, false, refused), 0);
        EXPECT_EQ(list->TieFirstSeat(refused), 0);
        EXPECT_FALSE(list->SetBodyControl(refused));
    }
    EXPECT_EQ(RowControlsOf(list), (std::vector<IQuiControl*>{first}));
    EXPECT_EQ(list->GetTiedControl(nullptr), nullptr);
    EXPECT_EQ(list->GetNextControl(nullptr, true), nullptr);
    EXPECT_EQ(list->GetNextControl(nullptr, false), nullptr);
    EXPECT_FALSE(list->QuerySeat(nullptr));
    EXPECT_EQ(list->GetSeatControl(nullptr), nullptr);
    // This call and the next have no result to check; the test only requires that they return when
    // given null.
    list->SetSeatControl(nullptr, first);
    list->GetColumnOptions(0, nullptr, nullptr);
    // The refused SetBodyControl calls must not have detached the table from the list on the way.
    EXPECT_EQ(ContentTableOf(list)->GetParent(), static_cast<IGPWidget2*>(ListLayoutOf(list)));
    // Takes the list out of the holder before the holder goes, as the fixture still releases the
    // list in TearDown.
    holder->RemoveAllItems();
    holder->Release();
}

TEST_F(ListBaseTest, ColumnsAnswerOnlyOnceTheTableHasThem)
{
    // 0xAB is neither the value set below nor the 0 expected, so reading 0 proves that the call
    // wrote to the variable.
    uint8_t left = 0xAB;
    uint8_t right = 0xAB;
    // Setting options on a missing column is dropped and must not create the column, which the
    // null seat of column 0 confirms.
    list->SetColumnOptions(0, 3, 4);
    list->GetColumnOptions(0, &left, &right);
    EXPECT_EQ(left, 0) << "a missing column answers 0";
    EXPECT_EQ(right, 0);
    EXPECT_EQ(list->GetColumnSeat(0), nullptr);
    // Past the count: no column to seat it in (at the count a column is appended).
    EXPECT_FALSE(list->SetColumnControl(1, first));
    EXPECT_EQ(list->GetColumnControl(1), nullptr);
    EXPECT_EQ(list->GetColumnSeat(0), nullptr);

    CLKLayoutList* layout = ListLayoutOf(list);
    auto header = MakeRef<TestWidget>();
    // The columns are added on the layout itself, with bare widgets as headers. That is why
    // GetColumnControl(0) has no control to answer later.
    ASSERT_NE(layout->AddColumn(header.Get()), nullptr);
    ASSERT_NE(layout->AddColumn(MakeRef<TestWidget>().Get()), nullptr);
    struct OptionCase
    {
        int32_t index;
        uint8_t left;
        uint8_t right;
        uint8_t readLeft;
        uint8_t readRight;
    };
    // Columns 0 and 1 exist and read back what was set, with 255 and 0 as the ends of the uint8_t
    // range. Index 2 is the first missing column: 9 is set, 0 is read.
    const OptionCase cases[] = {
        {0, 3, 4, 3, 4},  {1, 255, 0, 255, 0},   {2, 9, 9, 0, 0},
        {-1, 9, 9, 0, 0}, {INT_MIN, 9, 9, 0, 0}, {INT_MAX, 9, 9, 0, 0},
    };
    for (const OptionCase& test : cases) {
        list->SetColumnOptions(test.index, test.left, test.right);
        left = 0xAB;
        right = 0xAB;
        list->GetColumnOptions(test.index, &left, &right);
        EXPECT_EQ(left, test.readLeft) << test.index;
        EXPECT_EQ(right, test.readRight) << test.index;
    }
    EXPECT_EQ(list->GetColumnSeat(1), ContentTableOf(list)->GetColumn(1));
    EXPECT_EQ(list->GetColumnSeat(2), nullptr);
    // The same kind of call was refused above for index 1; it succeeds now that the column exists,
    // and first takes the place of the header widget.
    EXPECT_TRUE(list->SetColumnControl(1, first));
    EXPECT_EQ(list->GetColumnControl(1), first);
    EXPECT_EQ(list->GetColumnControl(0), nullptr) << "a header widget without a control";
    EXPECT_TRUE(list->QuerySeat(list->GetColumnSeat(0)));
}

// Bit 0 of the mode fills the width and bit 1 the height. Higher bits are dropped: 0xFD ends in
// 01, so only the width is filled, and the next call reports the former mode as 1.
TEST_F(ListBaseTest, TableModeAndFlagSetTheContentTablesBits)
{
    CLKLayoutTable* table = ContentTableOf(list);
    struct ModeCase
    {
        uint8_t value;
        int32_t before;
        bool width;
        bool height;
    };
    // Each expected former mode is the value of the case before it, cut to two bits, so the order
    // of the cases matters.
    for (const ModeCase& test : {ModeCase{3, 0, true, true}, ModeCase{2, 3, false, true},
                                 ModeCase{0xFD, 2, true, false}, ModeCase{0xFC, 1, false, false}}) {
        EXPECT_EQ(list->SetTableMode(test.value), test.before) << int(test.value);
        EXPECT_EQ(table->FillsWidth(), test.width) << int(test.value);
        EXPECT_EQ(table->FillsHeight(), test.height) << int(test.value);
    }
    EXPECT_TRUE(list->GetTableFlag()) << "the list's table is made rows first";
    const uint16_t word = table->GetOptions();
    // SetTableFlag answers the table's whole former options word, not the former flag.
    EXPECT_EQ(list->SetTableFlag(false), word);
    EXPECT_FALSE(list->GetTableFlag());
    EXPECT_EQ(table->GetOptions(), word & ~kTableRowsFirst) << "only bit 6 changes";
    // The former word is now the one with the bit cleared, as the call above left it.
    EXPECT_EQ(list->SetTableFlag(true), word & ~kTableRowsFirst);
    EXPECT_TRUE(table->RowsFirst());
}

TEST_F(ListBaseTest, ControlsTiedToSeatsOrPlacedInRows)
{
    list->AddRow(first);
    list->AddRow(second);
    IGPWidgetSeat* row0 = list->GetRowSeat(0);
    IGPWidgetSeat* row1 = list->GetRowSeat(1);
    // A tie puts c beside the row's own control, so row 0 afterwards answers c for its seat and
    // first for its row.
    EXPECT_EQ(list->PlaceControl(0, true, c), 1);
    EXPECT_EQ(list->GetControlAt(0, true), c);
    EXPECT_EQ(list->GetTiedControl(row0), c);
    EXPECT_EQ(list->GetNextControl(row0, true), c);
    EXPECT_EQ(list->GetRowControl(0), first) << "a tie leaves the row's own control";
    EXPECT_EQ(list->GetControlAt(1, true), nullptr);
    EXPECT_EQ(list->PlaceControl(2, true, c), 0) << "no row 2";

    // With true, GetNextControl answers the control tied to the given seat; with false, the
    // control of the row after it.
    EXPECT_EQ(list->GetNextControl(row0, false), second);
    EXPECT_EQ(list->GetNextControl(row1, false), nullptr) << "no row after the last";
    // Placing without a tie replaces the row's own control, here second with d.
    EXPECT_EQ(list->PlaceControl(1, false, d), 1);
    EXPECT_EQ(list->GetControlAt(1, false), d);
    EXPECT_EQ(list->PlaceControl(INT_MIN, false, d), 0);

    // The foreign seat is a real row seat, so only its belonging to another list can be the ground
    // for refusing it.
    IQuiListBase* other = TestListKind::Create();
    other->AddRow(e);
    IGPWidgetSeat* foreign = other->GetRowSeat(0);
    EXPECT_EQ(list->GetNextControl(foreign, false), nullptr) << "a row of another list";
    EXPECT_FALSE(list->QuerySeat(foreign));
    EXPECT_TRUE(list->QuerySeat(row1));
    EXPECT_FALSE(list->QuerySeat(list->GetFirstSeat())) << "the header's seat is the list's";
    other->Release();

    EXPECT_EQ(list->GetFirstTiedControl(), nullptr);
    // QuerySeat does not accept the header's seat, yet a control can be tied to it through calls
    // of its own.
    EXPECT_EQ(list->TieFirstSeat(e), 1);
    EXPECT_EQ(list->GetFirstTiedControl(), e);
}

TEST_F(ListBaseTest, TheHeaderBodyAndRangeSeats)
{
    CLKLayoutList* layout = ListLayoutOf(list);
    EXPECT_EQ(list->GetFirstSeat(), layout->GetFirstSeat());
    EXPECT_EQ(SeatImplOf(list->GetFirstSeat())->GetWidget(),
              static_cast<IGPWidgetImpl*>(layout->GetHeader()));
    IGPWidgetSeat* body = list->GetBodySeat(false);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(SeatImplOf(body)->GetWidget(), static_cast<IGPWidgetImpl*>(ContentTableOf(list)));
    EXPECT_EQ(list->GetBodySeat(true), body) << "made once, with the list";
    EXPECT_EQ(list->GetRowArray(),
              static_cast<IQXVObject*>(static_cast<IGPWidgetImpl*>(ContentTableOf(list))));
    EXPECT_EQ(list->GetBodyControl(), nullptr) << "the table has no control";

    CSeatsArrangeSetting* setting = list->GetTableArrangeSetting();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(list->GetTableArrangeSetting(), setting);
    // The list hands out the table's own setting object, not a copy, so a change made through
    // either reaches the range seats.
    EXPECT_EQ(ContentTableOf(list)->GetRangeSetting(false), setting) << "the range seats' setting";

    CLKLayoutTable* table = ContentTableOf(list);
    // The table has no rows or columns yet, so it is sized before a range is laid over it.
    table->SetSize(2, 2);
    CWidgetSeatRangeNode* range = table->AddRange(0, 0, 1, 1, false);
    ASSERT_NE(range, nullptr);
    CGPStyleSheet* sheet = list->GetSeatStyleSheet(range);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(list->GetSeatStyleSheet(range), sheet) << "made on first use";
    EXPECT_TRUE(list->QuerySeat(range));
    list->AddRow(first);
    EXPECT_EQ(list->GetSeatStyleSheet(list->GetRowSeat(0)), nullptr) << "a row is no range";

    // A dragging list reaches its table inside the dragger.
    IQuiListBase* dragging = TestListKind::Create(true);
    // The body seat holds the dragger here, not the table, yet the row calls below work as in a
    // plain list.
    EXPECT_NE(dynamic_cast<CLQDragger*>(SeatImplOf(dragging->GetBodySeat(false))->GetWidget()), nullptr);
    EXPECT_EQ(dragging->GetRowArray(),
              static_cast<IQXVObject*>(static_cast<IGPWidgetImpl*>(ContentTableOf(dragging))));
    EXPECT_NE(dragging->AddRow(second), nullptr);
    EXPECT_EQ(dragging->GetRowControl(0), second);
    dragging->Release();
}

// Putting a control in the body removes the content table, and the calls that need the table must
// then answer null, 0 or false.
TEST_F(ListBaseTest, ABodyControlTakesTheTablesPlaceAndItsChooser)
{
    CQuiSelectionChooser* chooser = NewQuiSelectionChooser(false);
    list->SetChooser(chooser);
    // This reference keeps the table alive after it leaves the list, so that its item data can
    // still be read.
    RefPtr<CLKLayoutTable> table(ContentTableOf(list));
    IQuiListBase* inner = TestListKind::Create();
    EXPECT_TRUE(list->SetBodyControl(inner));
    EXPECT_EQ(list->GetBodyControl(), inner);
    EXPECT_EQ(table->GetItemData(), nullptr) << "the table that left lets the chooser go";
    // The inner list has a content table too, but the outer list must not take that one for its
    // own.
    EXPECT_EQ(ContentTableOf(list), nullptr);
    EXPECT_EQ(list->GetRowArray(), nullptr);
    EXPECT_EQ(list->AddRow(first), nullptr) << "no content table, no rows";
    EXPECT_EQ(list->RemoveRow(0), 0);
    EXPECT_EQ(list->GetTableArrangeSetting(), nullptr);
    EXPECT_FALSE(list->GetTableFlag());
    chooser->Release();
    inner->Release();
}

TEST_F(ListBaseTest, TheChooserIsMadeWithTheControlAndHandedOnlyWhenSet)
{
    // The control has a chooser from the start, but its widget learns of one only through
    // SetChooser.
    CQuiSelectionChooser* made = list->GetChooser();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(WidgetChooserOf(made)->IsMultiple()) << "made with 0";
    EXPECT_EQ(ListLayoutOf(list)->GetItemData(), nullptr) << "the list holds none at first";

    CQuiSelectionChooser* chooser = NewQuiSelectionChooser(true);
    EXPECT_EQ(list->SetChooser(chooser), 0);
    EXPECT_EQ(list->GetChooser(), chooser);
    EXPECT_EQ(ContentTableOf(list)->GetChooser(), WidgetChooserOf(chooser))
        << "through the list to its table";
    // AddRef followed by Release leaves the count as it was and reads it, since Release answers
    // the references left: ours and the list's make 2.
    chooser->AddRef();
    EXPECT_EQ(chooser->Release(), 2) << "the list holds one reference besides ours";
    EXPECT_EQ(list->SetChooser(nullptr), 0);
    EXPECT_EQ(ContentTableOf(list)->GetChooser(), nullptr);
    // Setting null leaves the list without a chooser; it does not return to the one it was made
    // with.
    EXPECT_EQ(list->GetChooser(), nullptr);
    chooser->AddRef();
    EXPECT_EQ(chooser->Release(), 1) << "the list released it";
    chooser->Release();
}

TEST_F(ListBaseTest, CallsByNameGoToTheSharedTable)
{
    auto id = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
    const int32_t number = 31;
    id->SetInt(&number);
    auto arguments = MakeRef<CLQValueList>();
    arguments->AddTail(id.Get());
    EXPECT_EQ(list->Call("SetID", arguments.Get(), nullptr, nullptr, 0), kCallDone);
    EXPECT_EQ(list->GetID(), 31);
    // The arguments are the ones SetID accepted, so the refusal concerns the method's name.
    EXPECT_EQ(list->Call("AddItem", arguments.Get(), nullptr, nullptr, 0), kCallNoMethod)
        << "the box base's names are not the list's";
    EXPECT_EQ(list->SetProperty("direction", id.Get(), 0, 0), kCallNoProperty);
}

// A control destroyed at once while its widget lives on takes back the chooser it handed
// the widget: the chooser goes with the control, and the widget must not keep its address.
class DestroyNowChooserTest : public WidgetTest
{
};

TEST_F(DestroyNowChooserTest, BoxAndListWidgetsKeepNoChooserOfADestroyedControl)
{
    // Pairs a maker, which hands the chooser to a new control, with a reader, which asks the
    // widget for it. The lambdas capture nothing, so they convert to plain function pointers.
    struct Case
    {
        const char* what;
        IQuiControl* (*make)(CQuiSelectionChooser*);
        IGPWidget2Chooser* (*widgetChooser)(IGPWidgetImpl*);
    };
    const Case cases[] = {
        {"box",
         [](CQuiSelectionChooser* chooser) -> IQuiControl* {
             IQuiBoxBase* box = TestBoxBaseKind::Create();
             dynamic_cast<CLKLayoutBox*>(WidgetFromControl(box))->SetChooserEnabled(0);
             box->SetChooser(chooser);
             return box;
         },
         [](IGPWidgetImpl* widget) { return widget->GetChildChooser(0, 0); }},
        {"list",
         [](CQuiSelectionChooser* chooser) -> IQuiControl* {
             IQuiListBase* list = TestListKind::Create();
             list->SetChooser(chooser);
             return list;
         },
         [](IGPWidgetImpl* widget) { return widget->GetChildChooser(0, 0); }},
    };
    for (const Case& test : cases) {
        CQuiSelectionChooser* chooser = NewQuiSelectionChooser(false);
        IQuiControl* control = test.make(chooser);
        chooser->Release(); // the control holds the last reference
        IGPWidgetImpl* widget = WidgetFromControl(control);
        // The chooser must have reached the widget first, or finding null after Destroy would
        // prove nothing.
        ASSERT_EQ(test.widgetChooser(widget), WidgetChooserOf(chooser)) << test.what;
        // Keeps the widget alive past the control's destruction, so that it can be asked again.
        widget->AddRef();
        control->Destroy();
        // ASan reports the freed chooser should the widget still reach it.
        IGPWidget2Chooser* left = test.widgetChooser(widget);
        EXPECT_EQ(left, nullptr) << test.what;
        if (left != nullptr) {
            EXPECT_FALSE(left->IsMultiple());
        }
        widget->Release();
        // Two references are left after Destroy, the test's and one more. An answer of 0 shows
        // that nothing else holds the widget.
        EXPECT_EQ(widget->Release(), 0) << test.what;
    }
}

TEST_F(DestroyNowChooserTest, AChooserSetOnTheWidgetByOthersStays)
{
    IQuiBoxBase* box = TestBoxBaseKind::Create();
    box->GetChooser(); // made, never handed
    CQuiSelectionChooser* foreign = NewQuiSelectionChooser(false);
    auto* layout = dynamic_cast<CLKLayoutBox*>(WidgetFromControl(box));
    // Set on the widget directly, past the control. Destroy may take back only a chooser the
    // control handed over itself, so this one has to stay.
    layout->SetItemData(WidgetChooserOf(foreign));
    layout->AddRef();
    box->Destroy();
    EXPECT_EQ(layout->GetChooser(), WidgetChooserOf(foreign));
    // The widget drops the foreign chooser before the test releases it.
    layout->SetItemData(nullptr);
    layout->Release();
    EXPECT_EQ(layout->Release(), 0);
    foreign->Release();
}

} // namespace
