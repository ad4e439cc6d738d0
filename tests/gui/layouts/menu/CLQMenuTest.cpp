/*
 * Drives a CLQMenu with simulated mouse input and direct calls, and checks its rows, shared
 * widgets, selection, popups and drags. The fixture builds three items whose popup service hands
 * out popuppers that write to one shared log, so a test proves both which popups opened or closed
 * and in what order by comparing that log. A mouse test calls Start first, because RowPoint reads
 * widget rectangles that exist once the menu is arranged, and calls Rearrange after removing rows.
 * Log entries carry item ids while menu calls take row indexes, so in the untouched fixture "Start
 * 2" belongs to row 1.
 */
#include "gui/layouts/menu/CLQMenu.h"

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetDragger.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/totes/CLQTotes.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"
#include "gui/widgets/references/CLOMultiSeater.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "gui/widgets/support/TestLayouts.h"

namespace {

using MenuLog = std::vector<std::string>;
using Caption = CLQStatic<RecordingTextEngine>;

// The tests use the point (250, 150) as a place outside the menu: it lies to the right of this
// rectangle.
const CGPRect kMenuSeat{10, 10, 210, 190};

// The size mode and its number on the seat's axis; 0 without an axis record.
uint8_t AxisMode(IGPWidgetSeatBase* seat, bool vertical)
{
    // A missing seat, arrange info or axis record all end in 0, so a wrong column or cell fails
    // the comparison instead of crashing the test.
    CSeatArrangeInfo* info = seat != nullptr ? seat->GetArrangeInfo() : nullptr;
    const SeatAxisRecord* axis = info != nullptr ? info->GetAxis(vertical, false) : nullptr;
    return axis != nullptr ? axis->mode : 0;
}
// Answers -1 when there is no record, unlike AxisMode, because 0 is a real number here: columns 0
// to 2 of a new menu are expected to have it.
int32_t AxisNumber(IGPWidgetSeatBase* seat, bool vertical)
{
    CSeatArrangeInfo* info = seat != nullptr ? seat->GetArrangeInfo() : nullptr;
    const SeatAxisRecord* axis = info != nullptr ? info->GetAxis(vertical, false) : nullptr;
    return axis != nullptr ? axis->GetNumber() : -1;
}

// A platform popupper that logs "Start <name>" and "Close <name>" into the shared log.
class MenuPopupper final : public IGPPopupperImpl
{
public:
    // Takes the address of the service's callback, not a copy, so a test may set onStart after the
    // popupper was made. The log and the callback must both outlive the popupper.
    MenuPopupper(MenuLog* log, std::string name, std::function<void(const std::string&)>* onStart)
        : m_log(log), m_name(std::move(name)), m_onStart(onStart)
    {
    }

    // The result is 0 whatever the base class returns.
    int32_t Start(IGPWindow* window, const CGPRect* rect) override
    {
        // Logged before the base call and the callback, so anything the callback triggers, such as
        // a close, lands after this entry.
        m_log->push_back("Start " + m_name);
        IGPPopupperImpl::Start(window, rect);
        // The callback is empty unless a test sets it, and calling an empty std::function throws.
        // It runs last, when the base class has already handled the start, and may change the menu
        // from inside this call.
        if (*m_onStart)
            (*m_onStart)(m_name);
        return 0;
    }
    bool Close(uint32_t value) override
    {
        // Each call adds an entry, even a repeated one, so a popup closed twice shows up as two
        // "Close" entries and fails the comparison.
        m_log->push_back("Close " + m_name);
        return IGPPopupperImpl::Close(value);
    }
    bool Contains(const CGPPoint&) override { return false; }

private:
    // Private because lifetime is by reference count: the popupper goes when its last reference is
    // released.
    ~MenuPopupper() override = default;

    MenuLog* m_log;
    std::string m_name;
    std::function<void(const std::string&)>* m_onStart;
};

// The popup service: one logging popupper per item id, named after the id.
class MenuPopupService final : public CLQRefCountImpl<MenuPopupService, IGPPopupperProvider>
{
public:
    explicit MenuPopupService(MenuLog* log) : m_log(log) {}

    void OnPopupperClosed(IGPPopupper*) override {}
    // The same id gets the same popupper each time, so items sharing an id would share one popup.
    // The widget and the number passed along play no part in the choice.
    IGPPopupper* GetGPPopupper(uint32_t widgetId, int32_t, IGPWidget*) override
    {
        // The lookup inserts a null reference for a new id, which the next lines fill. The map
        // keeps its own reference, and the caller receives a plain pointer.
        RefPtr<MenuPopupper>& popupper = m_popuppers[widgetId];
        if (!popupper)
            popupper =
                RefPtr<MenuPopupper>::Adopt(new MenuPopupper(m_log, std::to_string(widgetId), &onStart));
        return popupper.Get();
    }

    // Run after a popupper of the service started, with its name.
    std::function<void(const std::string&)> onStart;

private:
    // The reference-counting base has to reach the private members, the destructor among them, to
    // end the object's life.
    friend class CLQRefCountImpl<MenuPopupService, IGPPopupperProvider>;
    ~MenuPopupService() = default;

    // Starts at 1 for the creator's reference, which is why SetUp wraps the new object with Adopt.
    int m_count = 1;
    MenuLog* m_log;
    // Declared after onStart and so destroyed before it: the popuppers hold the address of that
    // callback.
    std::map<uint32_t, RefPtr<MenuPopupper>> m_popuppers;
};

// A drag handler that logs what it is asked with the item id.
class MenuDragHandler final : public CLQRefCountImpl<MenuDragHandler, CLQObjectImpl<IGPWidgetDragger>>
{
public:
    explicit MenuDragHandler(MenuLog* log) : m_log(log) {}

    // Logs the start of a drag. A full drag then leaves three entries: "fill", one of "dropped" or
    // "cancelled", and "ended", each with the item id.
    void FillDragData(uint32_t id, IBDDragData*, uint32_t* allowed) override
    {
        m_log->push_back("fill " + std::to_string(id));
        *allowed = 2;
    }
    int GetDragImage(IGPWindow*, IGPBitmap**, bool*) override { return 0; }
    uint8_t GetStyleForPress(const CGPRect*, const CGPPoint*, const CGPPoint*) override { return 6; }
    uint8_t GetSizeTypeAt(const CGPRect*, const CGPPoint*, const CGPPoint*) override { return 4; }
    // Reports no dragged widgets: the count is set to 0 along with the null result, so a caller
    // has nothing to walk through.
    IGPWidgetImpl* const* GetDraggedWidgets(int32_t* count) override
    {
        *count = 0;
        return nullptr;
    }
    int32_t GetWidgetAt(const CGPPoint*, IGPWidgetImpl** widget) override
    {
        *widget = nullptr;
        return 0;
    }
    uint8_t GetThreshold(uint8_t) override { return 0; }
    void OnDropped(uint32_t id) override { m_log->push_back("dropped " + std::to_string(id)); }
    void OnCancelled(uint32_t id) override { m_log->push_back("cancelled " + std::to_string(id)); }
    void OnDragEnded(uint32_t id) override { m_log->push_back("ended " + std::to_string(id)); }

private:
    friend class CLQRefCountImpl<MenuDragHandler, CLQObjectImpl<IGPWidgetDragger>>;
    ~MenuDragHandler() = default;

    // Starts at 1 for the reference that the test adopts.
    int m_count = 1;
    MenuLog* m_log;
};

// A menu with items 1, 2 and 3 (each a 60 x 10 leaf, each with the popup service) seated
// at kMenuSeat of a window root on the double, with a single-choice chooser.
class CLQMenuTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        // Made before the items, since each AddItem call below passes it on.
        service = RefPtr<MenuPopupService>::Adopt(new MenuPopupService(&popups));
        menu = MakeRef<CLQMenu>(uint16_t{0}, 1u);
        menu->SetChooser(&chooser);
        // Ids start at 1 and rows at 0, so item 1 must land in row 0, item 2 in row 1 and item 3
        // in row 2. The tests rely on this offset when they compare log names with rows.
        for (uint32_t id = 1; id <= 3; ++id)
            EXPECT_EQ(menu->AddItem(id, Leaf("item" + std::to_string(id)), nullptr, service.Get()),
                      static_cast<int32_t>(id - 1));
        Seat(menu.Get(), kMenuSeat);
    }
    // Uses menu without a null check, so a test that drops the menu has to put another one in its
    // place before it ends.
    void TearDown() override
    {
        // The chooser is a plain member of the fixture and not counted, so the menu is detached
        // from it before the fixture's reference goes.
        menu->SetChooser(nullptr);
        menu = nullptr;
        BehaviourRootTest::TearDown();
    }
    // The fixture keeps a reference in leaves, so the plain pointer stays valid for the whole test
    // even when the menu drops the widget. Entries 0 to 2 are the contents of items 1 to 3, and
    // back() is the leaf made last.
    IGPWidgetImpl* Leaf(const std::string& name)
    {
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, name, 60, 10));
        return leaves.back().Get();
    }
    // Binds the root and arranges the menu in its seat.
    void Start()
    {
        // The base class part has to come first, so that the menu is arranged in a root that is
        // already bound.
        BehaviourRootTest::Start();
        Rearrange();
    }
    // Arranges the menu again after the rows changed.
    void Rearrange()
    {
        // The rectangle is relative to the seat, so it starts at 0, 0 and takes just the width and
        // height of kMenuSeat: 200 by 180.
        const CGPRect rect(0, 0, kMenuSeat.Width(), kMenuSeat.Height());
        ArrangeWidget(menu.Get(), &rect, 0, nullptr);
    }
    // The middle of the row's content cell in window coordinates.
    CGPPoint RowPoint(int32_t row)
    {
        // Measures the widget in the content cell, so the answer is current only after an arrange.
        // A left edge of 20 and a right edge of 80 would give x = 50.
        CGPRect rect;
        CTableCell* cell = menu->GetCell(row, kMenuContentColumn, false);
        // This check does not stop the test, so the pointer is tested again below before use.
        EXPECT_NE(cell, nullptr);
        if (cell != nullptr && cell->GetWidget() != nullptr)
            cell->GetWidget()->GetRectInWindow(nullptr, &rect);
        return CGPPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    void Click(CGPPoint point)
    {
        // The script has to be in place before the press, as it supplies the end of the mouse
        // tracking, at the same point the press used.
        window.m_script = {TrackEnd(point.x, point.y)};
        Press(point);
    }
    // The one row selected in the chooser; -1 for none, -2 for several.
    int32_t SelectedRow()
    {
        // The first selected row replaces -1, and a further one turns the result into -2, which
        // then stays. With rows 0 and 2 selected, found goes from -1 to 0 to -2.
        int32_t found = -1;
        for (int32_t row = 0; row < menu->GetRowCount(); ++row) {
            if (chooser.IsSelected(menu->GetRow(row)))
                found = found == -1 ? row : -2;
        }
        return found;
    }

    // Declared ahead of the service and the menu, so it is destroyed after them and can still take
    // entries that their teardown logs.
    MenuLog popups;
    RefPtr<MenuPopupService> service;
    // Declared before menu, so it outlives the fixture's reference to the menu.
    CWidgetSelectionChooser chooser{false};
    RefPtr<CLQMenu> menu;
    std::vector<RefPtr<FixedLeaf>> leaves;
};

TEST_F(CLQMenuTest, ANewMenuHasFourColumnsSetUpAndNoRows)
{
    // A separate menu is needed here because the fixture's one already holds three rows.
    RefPtr<CLQMenu> fresh = MakeRef<CLQMenu>(uint16_t{0}, 1u);
    EXPECT_EQ(fresh->GetRowCount(), 0);
    EXPECT_EQ(fresh->GetColumnCount(), 4);
    EXPECT_STREQ(fresh->GetPainterType(), "menu");
    EXPECT_FALSE(fresh->OpensOnClick());
    EXPECT_FALSE(fresh->ClosesOnLeave());
    ASSERT_EQ(fresh->GetIconColumn(), fresh->GetColumn(0));
    ASSERT_EQ(fresh->GetExtraColumn(), fresh->GetColumn(3));
    struct Case
    {
        int32_t column;
        uint8_t mode;
        int32_t size;
    };
    // Columns 0 to 2 share mode 8 with number 0, while column 3 has mode 1 with number 3. As a
    // missing record would read -1, the expected 0 also proves that the record exists.
    for (const Case& c : {Case{0, 8, 0}, Case{1, 8, 0}, Case{2, 8, 0}, Case{3, 1, 3}}) {
        SCOPED_TRACE(c.column);
        CTableColumn* column = fresh->GetColumn(c.column);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(AxisMode(column, false), c.mode);
        EXPECT_EQ(AxisNumber(column, false), c.size);
    }
    EXPECT_EQ(fresh->GetColumn(0)->GetAlign(true), 2);
    EXPECT_EQ(fresh->GetColumn(2)->GetAlign(true), 3);

    // The option bits answer the word as it was.
    EXPECT_EQ(fresh->SetOpenOnClick(true) & kMenuOpenOnClick, 0);
    // The returned word is the one before the call: the first setter answered with the open bit
    // still clear, and this one answers with it set. Both options then read true, so setting one
    // keeps the other.
    EXPECT_EQ(fresh->SetCloseOnLeave(true) & kMenuOpenOnClick, kMenuOpenOnClick);
    EXPECT_TRUE(fresh->OpensOnClick());
    EXPECT_TRUE(fresh->ClosesOnLeave());
    // The same option bits can be passed to the constructor.
    EXPECT_TRUE(MakeRef<CLQMenu>(uint16_t{kMenuOpenOnClick}, 1u)->OpensOnClick());
}

TEST_F(CLQMenuTest, AnItemRowIsWrappedByItsMouserOverABackground)
{
    CLQMenu::CMenuItemMouser* mouser = menu->GetItemMouser(1);
    ASSERT_NE(mouser, nullptr);
    EXPECT_EQ(mouser->GetId(), 2u);
    EXPECT_EQ(mouser->GetMenu(), menu.Get());
    EXPECT_EQ(mouser->GetRowIndex(), 1);
    EXPECT_TRUE(mouser->IsEnabled());
    EXPECT_NE(dynamic_cast<CLWBackground*>(mouser->GetInnerWidget()), nullptr);
    EXPECT_EQ(mouser->GetPopupService(), service.Get());
    CTableRow* row = menu->GetRow(1);
    // The mouser is the widget of the row as a whole, while the item's content sits in the cell of
    // column 1.
    EXPECT_EQ(row->GetWidget(), mouser);
    EXPECT_EQ(AxisMode(row, true), 8);
    EXPECT_EQ(row->GetAlign(false), 2);
    EXPECT_EQ(row->GetTopMargin(), 3);
    EXPECT_EQ(row->GetBottomMargin(), 3);
    EXPECT_EQ(menu->GetCellWidget(1, 1), leaves[1].Get());
    // The arrow is there because the item was added with a popup service.
    EXPECT_EQ(menu->GetColumn2Widget(1), menu->GetArrowWidget());
}

TEST_F(CLQMenuTest, OnHoverTheEnteredRowOpensItsPopupAndClosesThePreviousOne)
{
    Start();
    Enter(RowPoint(0));
    EXPECT_EQ(popups, (MenuLog{"Start 1"}));
    EXPECT_EQ(menu->GetCurrentPopupItem(), menu->GetItemMouser(0));
    EXPECT_EQ(SelectedRow(), 0);
    MoveTo(RowPoint(1));
    // The close of the old popup comes before the start of the new one, so two item popups are not
    // open together.
    EXPECT_EQ(popups, (MenuLog{"Start 1", "Close 1", "Start 2"}));
    EXPECT_EQ(menu->GetCurrentPopupItem(), menu->GetItemMouser(1));
    EXPECT_NE(menu->GetCurrentPopup(), nullptr);
    EXPECT_EQ(SelectedRow(), 1);
    // Back into the same row opens nothing again.
    MoveTo(RowPoint(1));
    EXPECT_EQ(popups.size(), 3u);

    // Leaving keeps the popup open unless the menu closes popups on leave.
    const CGPPoint gone(250, 150);
    CLQMenu::CMenuItemMouser* second = menu->GetItemMouser(1);
    // The leave is sent straight to the mouser, so its effect is seen without a hover on another
    // row.
    second->OnMouseLeave(&gone, nullptr);
    EXPECT_EQ(popups.size(), 3u);
    EXPECT_EQ(menu->GetCurrentPopupItem(), second);
    menu->SetCloseOnLeave(true);
    // Row 2 is not the current item, so its leave must not touch the popup of row 1 even with
    // close-on-leave set.
    menu->GetItemMouser(2)->OnMouseLeave(&gone, nullptr);
    EXPECT_EQ(popups.size(), 3u) << "only the current item closes its popup";
    second->OnMouseLeave(&gone, nullptr);
    EXPECT_EQ(popups, (MenuLog{"Start 1", "Close 1", "Start 2", "Close 2"}));
    EXPECT_EQ(menu->GetCurrentPopupItem(), nullptr);
    // Closing on leave also clears the row's selection, not just the popup.
    EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(CLQMenuTest, WithOpenOnClickHoverOpensNothingAndAClickOpens)
{
    menu->SetOpenOnClick(true);
    Start();
    // Passes over two rows so that both entering the menu and moving between rows are shown to
    // open nothing.
    Enter(RowPoint(2));
    MoveTo(RowPoint(1));
    EXPECT_TRUE(popups.empty());
    Click(RowPoint(1));
    EXPECT_EQ(popups, (MenuLog{"Start 2"}));
    EXPECT_EQ(menu->GetCurrentPopupItem(), menu->GetItemMouser(1));
    Click(RowPoint(0));
    // A click on another row switches popups as a hover does in the other mode: close first, then
    // start.
    EXPECT_EQ(popups, (MenuLog{"Start 2", "Close 2", "Start 1"}));

    // Without open-on-click a click opens nothing.
    popups.clear();
    menu->SetOpenOnClick(false);
    // Item 1 still has its popup open from the last click. It is closed here and the log emptied,
    // so the closing entry does not mix with what follows.
    menu->CloseCurrentPopup();
    popups.clear();
    MoveTo(CGPPoint(250, 150));
    popups.clear();
    // Row 2 holds item 3, so a popup opened by this click would log "Start 3". Other entries are
    // tolerated by the loop below.
    Click(RowPoint(2));
    for (const std::string& entry : popups)
        EXPECT_EQ(entry.find("Start 3"), std::string::npos) << "a click is no hover";
}

TEST_F(CLQMenuTest, TheArrowFollowsThePopupperAndSparesOtherWidgets)
{
    RefPtr<FixedLeaf> shortcut = MakeRef<FixedLeaf>(nullptr, "shortcut", 20, 10);
    const int32_t row = menu->AddItem(9, Leaf("plain"), nullptr, nullptr);
    ASSERT_EQ(row, 3);
    EXPECT_EQ(menu->GetColumn2Widget(row), nullptr) << "no popupper, no arrow";
    // Giving a popup service to an existing row adds the arrow at once and stores the popup value,
    // here 4.
    menu->SetItemPopup(row, service.Get(), 4);
    EXPECT_EQ(menu->GetColumn2Widget(row), menu->GetArrowWidget());
    EXPECT_EQ(menu->GetItemMouser(row)->GetPopupValue(), 4u);
    EXPECT_EQ(menu->GetColumn2Widget(0), menu->GetColumn2Widget(row)) << "one shared arrow";
    menu->SetItemPopup(row, nullptr, 0);
    EXPECT_EQ(menu->GetColumn2Widget(row), nullptr);
    EXPECT_EQ(menu->GetItemMouser(row)->GetPopupService(), nullptr);

    // Puts a foreign widget into column 2 first, so that both setting and removing the popup
    // service can be shown to leave it in place.
    menu->SetColumn2Widget(row, shortcut.Get());
    menu->SetItemPopup(row, service.Get(), 0);
    EXPECT_EQ(menu->GetColumn2Widget(row), shortcut.Get()) << "an occupied column 2 gets no arrow";
    menu->SetItemPopup(row, nullptr, 0);
    EXPECT_EQ(menu->GetColumn2Widget(row), shortcut.Get()) << "only the arrow is removed";

    // SetRowContent sets the popupper and clears the popup value.
    menu->SetItemPopup(1, service.Get(), 7);
    // The null service takes the arrow away again and resets the value 7 to 0, while the icon goes
    // into column 0.
    menu->SetRowContent(1, nullptr, Leaf("icon"), nullptr);
    EXPECT_EQ(menu->GetColumn2Widget(1), nullptr);
    EXPECT_EQ(menu->GetItemMouser(1)->GetPopupValue(), 0u);
    EXPECT_EQ(menu->GetCellWidget(1, 0), leaves.back().Get());
    EXPECT_EQ(menu->GetCellWidget(1, 1), leaves[1].Get()) << "a null content leaves column 1";
}

TEST_F(CLQMenuTest, SeparatorRowsShowTheSharedWidgetAndIgnoreTheMouse)
{
    const int32_t first = menu->InsertSeparator(1);
    // The insert made four rows, so the appended separator gets index 4. The order is now item 1,
    // separator, item 2, item 3, separator.
    const int32_t second = menu->AddSeparator();
    ASSERT_EQ(first, 1);
    ASSERT_EQ(second, 4);
    for (int32_t row : {first, second}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(menu->IsSeparatorRow(row));
        // Without a mouser the row has nothing to react to hover or clicks, which the second half
        // of the test confirms.
        EXPECT_EQ(menu->GetItemMouser(row), nullptr);
        EXPECT_EQ(menu->GetCellWidget(row, 1), menu->GetSeparatorWidget());
        EXPECT_EQ(menu->GetColumn2Widget(row), nullptr);
        EXPECT_EQ(menu->GetRow(row)->GetTopMargin(), 1);
        EXPECT_EQ(menu->GetRow(row)->GetBottomMargin(), 1);
        EXPECT_EQ(AxisMode(menu->GetCell(row, 1, false), false), 7);
    }
    EXPECT_FALSE(menu->IsSeparatorRow(0));
    EXPECT_EQ(menu->GetItemMouser(2)->GetId(), 2u) << "the items below moved down";

    Start();
    Enter(RowPoint(first));
    MoveTo(RowPoint(second));
    Click(RowPoint(first));
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(menu->GetCurrentPopupItem(), nullptr);
    EXPECT_EQ(SelectedRow(), -1);
}

TEST_F(CLQMenuTest, APressWithADragHandlerSelectsTheRowAndDragsTheItem)
{
    MenuLog drags;
    RefPtr<MenuDragHandler> handler = RefPtr<MenuDragHandler>::Adopt(new MenuDragHandler(&drags));
    menu->SetOpenOnClick(true);
    Start();
    // Without a handler a press is plain mouser input.
    Click(RowPoint(1));
    EXPECT_EQ(window.m_dragDrops, 0);
    // With open-on-click set, the click above opened the popup of item 2. It is closed so that the
    // drag starts without an open popup.
    menu->CloseCurrentPopup();

    menu->SetDragHandler(handler.Get());
    EXPECT_EQ(menu->GetDragHandler(), handler.Get());
    // A bare Press is enough: with a handler set, the press turns into a drag instead of tracked
    // mouser input.
    Press(RowPoint(2));
    EXPECT_EQ(window.m_dragDrops, 1);
    EXPECT_EQ(drags, (MenuLog{"fill 3", "dropped 3", "ended 3"}));
    EXPECT_EQ(SelectedRow(), 2);
    // Makes the window double end the next drag without a drop, so "cancelled" replaces "dropped",
    // and "ended" still follows.
    window.m_drops = false;
    Press(RowPoint(0));
    EXPECT_EQ(drags, (MenuLog{"fill 3", "dropped 3", "ended 3", "fill 1", "cancelled 1", "ended 1"}));
    // The log is local to this test and the menu is not, so the handler writing to it is detached
    // before the log goes out of scope.
    menu->SetDragHandler(nullptr);
    EXPECT_EQ(menu->GetDragHandler(), nullptr);
}

TEST_F(CLQMenuTest, ChildrenBecomeItemRows)
{
    RefPtr<CLQMenu> fresh = MakeRef<CLQMenu>(uint16_t{0}, 1u);
    RefPtr<CLQTotes> totes = MakeRef<CLQTotes>(1u);
    RefPtr<FixedLeaf> icon = MakeRef<FixedLeaf>(nullptr, "icon", 8, 8);
    RefPtr<FixedLeaf> text = MakeRef<FixedLeaf>(nullptr, "text", 40, 10);
    totes->SetId(31);
    ASSERT_TRUE(totes->Add(icon.Get(), 0));
    // The refused call must not leave a row behind: the next insert is checked in row 0.
    EXPECT_EQ(fresh->InsertChild(totes.Get(), false), nullptr) << "one object is not enough";
    ASSERT_TRUE(totes->Add(text.Get(), 0));
    // With two objects, the first becomes the icon in column 0 and the second the content in
    // column 1. The row takes the id of the container, and the cell returned is the content cell.
    IGPWidgetSeatImpl* cell = fresh->InsertChild(totes.Get(), false);
    ASSERT_NE(cell, nullptr);
    auto* iconCopy = dynamic_cast<FixedLeaf*>(fresh->GetCellWidget(0, 0));
    auto* textCopy = dynamic_cast<FixedLeaf*>(fresh->GetCellWidget(0, 1));
    ASSERT_NE(iconCopy, nullptr);
    ASSERT_NE(textCopy, nullptr);
    EXPECT_NE(iconCopy, icon.Get()) << "clones";
    EXPECT_EQ(iconCopy->m_name, "icon");
    EXPECT_EQ(textCopy->m_name, "text");
    EXPECT_EQ(cell->GetWidget(), textCopy);
    EXPECT_EQ(fresh->GetItemMouser(0)->GetId(), 31u);

    RefPtr<FixedLeaf> plain = MakeRef<FixedLeaf>(nullptr, "plain", 40, 10);
    plain->SetId(5);
    fresh->InsertChild(plain.Get(), false);
    // A single plain widget fills the content column with a clone, and the row takes over the
    // widget's id.
    auto* plainCopy = dynamic_cast<FixedLeaf*>(fresh->GetCellWidget(1, 1));
    ASSERT_NE(plainCopy, nullptr);
    EXPECT_NE(plainCopy, plain.Get());
    EXPECT_EQ(fresh->GetItemMouser(1)->GetId(), 5u);
    EXPECT_EQ(fresh->GetColumn2Widget(1), nullptr);

    RefPtr<TestWidget> asIs = MakeRef<TestWidget>(kKindInsertedAsIs);
    asIs->SetId(6);
    fresh->InsertChild(asIs.Get(), false);
    EXPECT_EQ(fresh->GetCellWidget(2, 1), asIs.Get()) << "kind 9 is seated itself";
    EXPECT_EQ(fresh->InsertChild(nullptr, false), nullptr);
    // Three rows for three accepted children: the container, the plain widget and the one seated
    // as it is. The container with one object and the null child added none.
    EXPECT_EQ(fresh->GetRowCount(), 3);
}

TEST_F(CLQMenuTest, ACaptionHandsItsTextAndPrefixToItsEngine)
{
    const int32_t row = menu->AddTextItem<RecordingTextEngine>(12, "&Open", nullptr, nullptr);
    ASSERT_EQ(row, 3);
    auto* caption = dynamic_cast<Caption*>(menu->GetCellWidget(row, 1));
    // The cast also proves that the text item built a caption on the recording engine; it must
    // stop the test on failure, as the pointer is used next.
    ASSERT_NE(caption, nullptr);
    std::string shown;
    caption->GetTexter()->GetTextOf(&shown);
    EXPECT_EQ(shown, "&Open") << "the engine splits the prefix out";
    EXPECT_EQ(caption->GetPrefixCharacter(), '&');
    EXPECT_EQ(caption->GetTexter()->GetPrefix(), '&');
    std::string kept;
    caption->GetText(&kept);
    // The caption's own text keeps the prefix character too, so it reads back exactly as given.
    EXPECT_EQ(kept, "&Open");
    EXPECT_EQ(menu->GetItemMouser(row)->GetId(), 12u);

    const int32_t inserted =
        menu->InsertTextItem<RecordingTextEngine>(13, 0, nullptr, nullptr, service.Get());
    // Position 0 puts the new item ahead of the others, so its caption is read from row 0 below.
    ASSERT_EQ(inserted, 0);
    auto* empty = dynamic_cast<Caption*>(menu->GetCellWidget(0, 1));
    ASSERT_NE(empty, nullptr);
    empty->GetText(&kept);
    EXPECT_EQ(kept, "") << "a null caption is an empty one";
    EXPECT_EQ(menu->GetColumn2Widget(0), menu->GetArrowWidget());
}

// The decision: the row whose popup is open is removed (alone, with every row, or with the
// menu): its popup closes once and the menu forgets it before the row goes.
TEST_F(CLQMenuTest, RemovingTheRowWhosePopupIsOpenClosesItFirst)
{
    Start();
    Enter(RowPoint(1));
    ASSERT_EQ(popups, (MenuLog{"Start 2"}));
    // Removes item 1, so item 2 with its open popup moves from row 1 to row 0. The current item
    // must follow the mouser, not the old index.
    menu->RemoveRow(0);
    EXPECT_EQ(popups, (MenuLog{"Start 2"})) << "another row leaves the popup open";
    EXPECT_EQ(menu->GetCurrentPopupItem(), menu->GetItemMouser(0));
    // The same index now means item 2, the one whose popup is open.
    menu->RemoveRow(0);
    EXPECT_EQ(popups, (MenuLog{"Start 2", "Close 2"}));
    EXPECT_EQ(menu->GetCurrentPopupItem(), nullptr);
    EXPECT_EQ(menu->GetCurrentPopup(), nullptr);
    EXPECT_EQ(menu->GetRowCount(), 1);
    // The remaining item moved up, so the menu is arranged again before RowPoint measures it.
    Rearrange();
    // The next hover touches only what is left.
    MoveTo(RowPoint(0));
    EXPECT_EQ(popups, (MenuLog{"Start 2", "Close 2", "Start 3"}));

    // Every row: the popup closes once, the columns stay with a false flag.
    menu->RemoveAllChildren(false);
    EXPECT_EQ(popups, (MenuLog{"Start 2", "Close 2", "Start 3", "Close 3"}));
    EXPECT_EQ(menu->GetRowCount(), 0);
    EXPECT_EQ(menu->GetColumnCount(), 4);
    EXPECT_EQ(menu->GetCurrentPopupItem(), nullptr);
    menu->RemoveAllChildren(true);
    EXPECT_EQ(menu->GetColumnCount(), 0);
    // Still the four entries from before: a second removal with no popup open closes nothing.
    EXPECT_EQ(popups.size(), 4u);
}

TEST_F(CLQMenuTest, DestroyingTheMenuClosesItsOpenPopup)
{
    Start();
    Enter(RowPoint(2));
    ASSERT_EQ(popups, (MenuLog{"Start 3"}));
    // The pointer leaves the menu first; without close-on-leave the popup stays open, so the close
    // must come from the destruction.
    MoveTo(CGPPoint(250, 150));
    // Takes the menu out of the window root, so that dropping the fixture's reference below can
    // destroy it.
    top->Clear();
    menu->SetChooser(nullptr);
    menu = nullptr;
    EXPECT_EQ(popups, (MenuLog{"Start 3", "Close 3"}));
    // TearDown calls SetChooser on menu, so it needs a live one.
    menu = MakeRef<CLQMenu>(uint16_t{0}, 1u);
}

TEST_F(CLQMenuTest, BadInputChangesNothing)
{
    // Content is required: a null one is refused with -1 even when a popup service, or an icon as
    // in the next check, is given.
    EXPECT_EQ(menu->AddItem(4, nullptr, nullptr, service.Get()), -1);
    EXPECT_EQ(menu->InsertItem(4, 1, nullptr, Leaf("icon"), nullptr), -1);
    EXPECT_EQ(menu->GetRowCount(), 3);
    // With three rows, 3 is the first index past the end, -1 lies before the start, and INT_MAX
    // would overflow in a sum such as row + 1.
    for (int32_t row : {-1, INT_MAX, 3}) {
        SCOPED_TRACE(row);
        menu->SetRowContent(row, Leaf("x"), nullptr, service.Get());
        menu->SetItemPopup(row, service.Get(), 1);
        menu->SetIcon(row, Leaf("y"));
        menu->SetExtraWidget(row, nullptr);
        menu->SetColumn2Widget(row, nullptr);
        EXPECT_EQ(menu->GetColumn2Widget(row), nullptr);
        EXPECT_EQ(menu->GetItemMouser(row), nullptr);
        EXPECT_FALSE(menu->IsSeparatorRow(row));
        EXPECT_EQ(menu->SelectRow(row), nullptr);
        EXPECT_EQ(menu->UnselectRow(row), nullptr);
        menu->RemoveRow(row);
        EXPECT_EQ(menu->GetRowCount(), 3);
    }
    // Positions outside the rows are clamped.
    EXPECT_EQ(menu->InsertItem(4, INT_MAX, Leaf("last"), nullptr, nullptr), 3);
    // The position INT_MAX became 3, the end of the three rows, and -1 becomes 0, the front. Item
    // 5 therefore leads and the older rows move down.
    EXPECT_EQ(menu->InsertItem(5, -1, Leaf("first"), nullptr, nullptr), 0);
    EXPECT_EQ(menu->GetItemMouser(0)->GetId(), 5u);
    // False means that there was no popup to close. The calls after it have no result to check and
    // just have to cope with null.
    EXPECT_FALSE(menu->CloseCurrentPopup());
    menu->SetCurrentPopup(nullptr, nullptr);
    menu->SetIconColumnWidget(nullptr);
    menu->SetExtraColumnWidget(nullptr);
}

// The popup behaviour raises no click event: its click step opens the popup, and the row
// goes while its popup starts.
TEST_F(CLQMenuTest, ARowRemovedFromInsideItsOwnClickStep)
{
    menu->SetOpenOnClick(true);
    // Runs inside the popupper's Start, while the menu is still handling the click, so the row
    // disappears in the middle of its own click. The name check limits this to item 2, so the
    // later start of item 3 removes nothing.
    service->onStart = [&](const std::string& name) {
        if (name == "2")
            menu->RemoveRow(1);
    };
    Start();
    Click(RowPoint(1));
    EXPECT_EQ(menu->GetRowCount(), 2);
    EXPECT_EQ(popups, (MenuLog{"Start 2", "Close 2"})) << "the popup of a row gone does not stay";
    EXPECT_EQ(menu->GetCurrentPopupItem(), nullptr);
    Rearrange();
    // Row 1 is now item 3, as item 2 is gone. Its popup opens with no second "Close 2", which
    // shows that the menu kept nothing of the removed row.
    Click(RowPoint(1));
    EXPECT_EQ(popups, (MenuLog{"Start 2", "Close 2", "Start 3"}));
    EXPECT_EQ(menu->GetCurrentPopupItem(), menu->GetItemMouser(1));
}

} // namespace
