/*
 * Drives the menu control from both sides at once: calls go in through the IQuiMenu interface and
 * their effect is read back from the CLQMenu widget under it, or the other way round. The fixture
 * makes a fresh menu per test and offers helpers that add a plain item and find a row's centre.
 * Tests with mouse input add rows, seat the menu, then hover or click at such a centre, and read
 * the outcome from popuppers or recorded events. Further tests cover reference counts, shared
 * widgets, out-of-range rows and destruction of the menu during a click.
 */
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiDraggerCallback.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiTotes.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/references/CLOMultiSeater.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

const CGPRect kMenuRect{10, 10, 210, 130};

// An application's drag callback that answers nothing; only its references matter here.
class SilentDragCallback final
    : public CLQRefCountImpl<SilentDragCallback, CLQObjectImpl<IQuiDraggerCallback>>
{
public:
    void FillDragData(uint32_t, IBDDragData*, uint32_t*) override {}
    void OnDropped(uint32_t, uint32_t, uint32_t) override {}
    void OnCancelled(uint32_t, uint32_t, uint32_t) override {}
    bool GetDragImage(IGPWindow*, IGPBitmap**, bool*) override { return false; }
    void OnDragEnded(uint32_t, uint32_t, uint32_t) override {}
    uint8_t GetStyleForPress(const CGPRect*, const CGPPoint*) override { return 0; }
    uint8_t GetSizeTypeAt(const CGPRect*, const CGPPoint*) override { return 0; }
    // Nulls the out pointer as well as returning 0, so a caller that reads the pointer without
    // looking at the result finds no control instead of an uninitialised value.
    int32_t GetControlAt(const CGPPoint*, IQuiControl** control) override
    {
        *control = nullptr;
        return 0;
    }
    int32_t GetControlCount() override { return 0; }
    IQuiControl* GetControl(int32_t) override { return nullptr; }
    uint8_t GetThreshold(uint8_t) override { return 0; }

    int Count() const { return m_count; }

private:
    // The private destructor keeps outside code from deleting the object or placing it on the
    // stack; the friend base can reach both the destructor and the count.
    friend class CLQRefCountImpl<SilentDragCallback, CLQObjectImpl<IQuiDraggerCallback>>;
    ~SilentDragCallback() = default;

    // Starts at 1 for the creator's own reference, which is why tests wrap a new object with
    // Adopt. One further holder makes it 2, and the drag callback test relies on these exact
    // numbers.
    int m_count = 1;
};

// A sub-menu's popupper as a drop-down makes one: sash mode, a face for body.
RefPtr<CQuiPopupperInternal> MakeSubMenuPopupper(IQuiControl* body)
{
    // The widget beneath the control is passed as the body, not the control itself. Adopt takes
    // over the reference the new object starts with, so the caller's RefPtr is its first owner.
    return RefPtr<CQuiPopupperInternal>::Adopt(
        new CQuiPopupperInternal(true, static_cast<IQXVObject*>(WidgetFromControl(body)), 1));
}

// A popupper that is also an object, as a totes' default object must be to become an item's
// popupper; one count for both faces.
class TotesItemPopupper final : public CQuiPopupperInternal, public CLQObjectImpl<IQXVObject>
{
public:
    TotesItemPopupper() : CQuiPopupperInternal(false, 1) {}
    // Both bases bring their own AddRef and Release. Sending the two to the popupper's count lets
    // a reference taken through one base be given back through the other.
    void AddRef() override { CQuiPopupperInternal::AddRef(); }
    int Release() override { return CQuiPopupperInternal::Release(); }
};

// Adds "&Open", inserts "&Close" before it and adds a null caption, then finds each caption
// in a static text of the engine's type, with its id.
template <typename StaticText> void AddAndExpectTextItems(IQuiMenu* menu, CLQMenu* widget)
{
    // The returned numbers are row indexes. "&Open" lands in row 0, "&Close" inserted at 0 pushes
    // it to row 1, and the null caption is appended as row 2. The menu must be empty on entry for
    // these to hold.
    EXPECT_EQ(menu->AddTextItem(1, "&Open", nullptr, nullptr), 0);
    EXPECT_EQ(menu->InsertTextItem(2, 0, "&Close", nullptr, nullptr), 0);
    EXPECT_EQ(menu->AddTextItem(3, nullptr, nullptr, nullptr), 2);
    // The expected rows after the insertion, so the ids read 2, 1, 3 from the top. A null caption
    // is expected back as an empty string.
    const struct
    {
        int32_t row;
        const char* text;
        uint32_t id;
    } rows[] = {{0, "&Close", 2}, {1, "&Open", 1}, {2, "", 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        auto* caption = dynamic_cast<StaticText*>(widget->GetCellWidget(row.row, 1));
        // A cell of another widget type makes the cast null. The assertion then leaves this helper
        // but not the test that called it.
        ASSERT_NE(caption, nullptr);
        std::string text;
        caption->GetText(&text);
        // The text is compared with its ampersand still in it: the prefix character is stored
        // beside the caption, not stripped from it.
        EXPECT_EQ(text, row.text);
        EXPECT_EQ(caption->GetPrefixCharacter(), '&');
        EXPECT_EQ(widget->GetItemMouser(row.row)->GetId(), row.id);
    }
}

// Holds one menu as a control, as its interface and as its widget. The last two are raw pointers
// that are good only as long as the control lives, so a test must not drop the control and go on
// using them.
class MenuControlTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitMenu("m");
        menu = KitAs<IQuiMenu>(control);
        // A fatal failure in SetUp keeps the test body from running, so tests may use menu and
        // widget without checking them again.
        ASSERT_NE(menu, nullptr);
        widget = dynamic_cast<CLQMenu*>(WidgetFromControl(control.Get()));
        ASSERT_NE(widget, nullptr);
    }

    // A face item of the id; its row.
    int32_t AddFace(int32_t id, IQuiPopupper* popupper = nullptr)
    {
        faces.push_back(MakeKitFace(0xFF808080));
        return menu->AddItem(id, faces.back().Get(), nullptr, popupper);
    }
    // The centre of the row's content in the window, after an arrangement.
    CGPPoint RowPoint(int32_t row)
    {
        // Arranging here lets a test add rows and aim at them in one expression. The menu has to
        // be seated and the row has to exist beforehand.
        Redraw();
        return KitCentreOf(widget->GetCellWidget(row, kMenuContentColumn));
    }

    RefPtr<IQuiControl> control;
    IQuiMenu* menu = nullptr;
    CLQMenu* widget = nullptr;
    // Holds a reference to each face added through AddFace until the fixture is destroyed.
    std::vector<RefPtr<IQuiControl>> faces;
};

TEST_F(MenuControlTest, TheLibrarysMenuIsMadeFromANullListAsTypeThree)
{
    // Runs the same checks on a menu made by its creator function and on one made by name, so the
    // two routes can't drift apart.
    for (const bool byCreator : {false, true}) {
        SCOPED_TRACE(byCreator);
        RefPtr<IQuiControl> made = byCreator ? MakeKitControlByCreator("CreateMenu", "menu")
                                             : MakeKitControl("menu", "menu", nullptr);
        auto* library = KitAs<IQuiMenu>(made);
        ASSERT_NE(library, nullptr);
        EXPECT_TRUE(made->IsTypeOf(3));
        EXPECT_FALSE(made->IsTypeOf(0));
        EXPECT_EQ(library->GetItemCount(), 0);
        // No chooser has been set at this point, so a new menu is expected to bring its own and to
        // share it with its widget. A drag handler, in contrast, is absent until a callback is
        // set.
        ASSERT_NE(library->GetSelectionChooser(), nullptr);
        auto* menuWidget = dynamic_cast<CLQMenu*>(WidgetFromControl(made.Get()));
        EXPECT_EQ(menuWidget->GetChooser(), WidgetChooserOf(library->GetSelectionChooser()));
        EXPECT_EQ(menuWidget->GetDragHandler(), nullptr);
        EXPECT_EQ(library->GetIconColumn(), menuWidget->GetIconColumn());
        EXPECT_EQ(library->GetExtraColumn(), menuWidget->GetExtraColumn());
        EXPECT_EQ(library->GetPainterManager(), menuWidget->GetPainterManager());
        // Text items are static texts of the library's own engine.
        AddAndExpectTextItems<CLQStaticText>(library, menuWidget);
    }
}

TEST_F(MenuControlTest, TextItemsShowTheirCaptionInAStaticText)
{
    // The kit's menu uses the recording text engine, so its captions have a different widget type
    // from the library menu's while the rows and ids stay the same.
    AddAndExpectTextItems<CLQStatic<RecordingTextEngine>>(menu, widget);
}

TEST_F(MenuControlTest, TheArrowFollowsTheItemsPopupper)
{
    RefPtr<IQuiControl> body = MakeKitFace(0xFF00FF00);
    RefPtr<CQuiPopupperInternal> popupper = MakeSubMenuPopupper(body.Get());
    const int32_t row = AddFace(5);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(widget->GetColumn2Widget(row), nullptr) << "no popupper, no arrow";
    EXPECT_EQ(menu->GetItemArrowControl(row), nullptr);
    menu->SetItemPopupper(row, popupper.Get(), 9);
    // The cell holds the menu's one arrow widget, not a new one per row, so the row's arrow
    // control and the menu's arrow control are the same pointer.
    EXPECT_EQ(widget->GetColumn2Widget(row), widget->GetArrowWidget());
    EXPECT_EQ(menu->GetItemArrowControl(row), menu->GetArrowControl());
    EXPECT_EQ(widget->GetItemMouser(row)->GetPopupValue(), 9u);
    // Clearing the popupper has to undo both effects of setting it: the arrow cell empties and the
    // row's mouser loses its popup service.
    menu->SetItemPopupper(row, nullptr, 0);
    EXPECT_EQ(widget->GetColumn2Widget(row), nullptr);
    EXPECT_EQ(widget->GetItemMouser(row)->GetPopupService(), nullptr);
}

TEST_F(MenuControlTest, HoverOpensASubMenuAndTheNextRowClosesIt)
{
    RefPtr<IQuiControl> body = MakeKitFace(0xFF00FF00);
    RefPtr<CQuiPopupperInternal> first = MakeSubMenuPopupper(body.Get());
    RefPtr<CQuiPopupperInternal> second = MakeSubMenuPopupper(body.Get());
    AddFace(1, first.Get());
    AddFace(2, second.Get());
    // Both rows are in place before the menu is seated, and RowPoint arranges them before each
    // point is taken.
    Seat(control.Get(), kMenuRect);
    EXPECT_TRUE(Enter(RowPoint(0)));
    ASSERT_NE(first->GetOpenPopupper(), nullptr) << "the sub-menu opened";
    EXPECT_TRUE(MoveTo(RowPoint(1)));
    EXPECT_EQ(first->GetOpenPopupper(), nullptr) << "closed for the next row's";
    EXPECT_NE(second->GetOpenPopupper(), nullptr);
    // The second row's sub-menu is still open, so there is something to close. It also leaves both
    // popuppers shut before the switch to opening on click.
    EXPECT_TRUE(widget->CloseCurrentPopup());

    menu->SetOpenOnClick(true);
    EXPECT_TRUE(widget->OpensOnClick());
    EXPECT_TRUE(MoveTo(RowPoint(0)));
    EXPECT_EQ(first->GetOpenPopupper(), nullptr) << "hover opens nothing now";
    EXPECT_TRUE(Click(RowPoint(0)));
    EXPECT_NE(first->GetOpenPopupper(), nullptr) << "a click does";
    menu->SetCloseOnLeave(true);
    EXPECT_TRUE(widget->ClosesOnLeave());
}

TEST_F(MenuControlTest, AClickedItemReportsItsId)
{
    // Rows 0 and 1 carry ids 7 and 42, so a click on row 1 must report 42 and not the index 1.
    // Comparing the whole vector also catches a click that is reported twice.
    KitEventHandler handler;
    control->AddEventHandler(&handler, 0, 2, false);
    AddFace(7);
    AddFace(42);
    Seat(control.Get(), kMenuRect);
    EXPECT_TRUE(Click(RowPoint(1)));
    std::vector<int32_t> clicked;
    for (const KitEvent& event : handler.m_events) {
        // The handler records other operations too, so the clicks are picked out by name.
        if (event.operation == "OnClick")
            clicked.push_back(event.value);
    }
    EXPECT_EQ(clicked, std::vector<int32_t>{42});
    // The handler is a local while the control belongs to the fixture and outlives it, so it is
    // taken off before it goes out of scope.
    control->RemoveEventHandler(&handler);
}

TEST_F(MenuControlTest, ClearAsksForArrangementOnlyWhenRowsWent)
{
    auto holder = MakeRef<TestContainer>();
    // The container stands in as the widget's parent and records the requests that reach it.
    holder->Adopt(widget);
    menu->Clear();
    EXPECT_TRUE(holder->m_requests.empty()) << "an empty menu";
    AddFace(1);
    menu->AddSeparator();
    // Forgets whatever adding the two rows asked for, so an arrangement request found below must
    // come from Clear.
    holder->m_requests.clear();
    menu->Clear();
    EXPECT_EQ(menu->GetItemCount(), 0);
    EXPECT_NE(std::count(holder->m_requests.begin(), holder->m_requests.end(), kRequestArrange), 0);
    EXPECT_NE(widget->GetIconColumn(), nullptr) << "the columns stay";
    // Undoes the Adopt while the holder still exists, since the widget lives on in the fixture
    // after the holder is gone.
    holder->Drop(widget);
}

TEST_F(MenuControlTest, TheSharedWidgetsGetOneUnnamedControlEach)
{
    IQuiControl* separator = menu->GetSeparatorControl();
    ASSERT_NE(separator, nullptr);
    // Asking twice must give the same pointer: the control is made for the shared widget once and
    // then found again.
    EXPECT_EQ(menu->GetSeparatorControl(), separator);
    EXPECT_EQ(WidgetFromControl(separator), widget->GetSeparatorWidget());
    EXPECT_STREQ(separator->GetName(), "");
    EXPECT_NE(menu->GetArrowControl(), separator);
    EXPECT_EQ(menu->GetArrowControl(), menu->GetArrowControl());
    const int32_t row = menu->AddSeparator();
    // A separator row puts the shared widget in its content cell, so mapping that cell back to a
    // control leads to the one already handed out.
    EXPECT_EQ(ControlFromWidget(widget->GetCellWidget(row, 1), false), separator);
}

TEST_F(MenuControlTest, TheDragCallbackIsHeldAndNullDetachesTheDragger)
{
    auto callback = RefPtr<SilentDragCallback>::Adopt(new SilentDragCallback());
    auto other = RefPtr<SilentDragCallback>::Adopt(new SilentDragCallback());
    menu->SetDragCallback(callback.Get());
    // One reference is the test's and one the menu's. Replacing the callback, or setting null,
    // must give the menu's back, which returns the count to 1.
    EXPECT_EQ(callback->Count(), 2);
    EXPECT_EQ(menu->GetDragCallback(), callback.Get());
    EXPECT_NE(widget->GetDragHandler(), nullptr);
    menu->SetDragCallback(other.Get());
    EXPECT_EQ(callback->Count(), 1) << "the first released";
    menu->SetDragCallback(nullptr);
    EXPECT_EQ(other->Count(), 1);
    EXPECT_EQ(menu->GetDragCallback(), nullptr);
    EXPECT_EQ(widget->GetDragHandler(), nullptr);

    // A press on an item is plain mouse input now: it clicks, nothing is dragged.
    KitEventHandler handler;
    control->AddEventHandler(&handler, 0, 2, false);
    AddFace(3);
    Seat(control.Get(), kMenuRect);
    EXPECT_TRUE(Click(RowPoint(0)));
    EXPECT_EQ(window.m_dragDrops, 0);
    const std::vector<std::string> operations = handler.Operations();
    EXPECT_NE(std::find(operations.begin(), operations.end(), "OnClick"), operations.end());
    control->RemoveEventHandler(&handler);
}

TEST_F(MenuControlTest, TheChooserIsHandedToTheWidgetAndReplaced)
{
    AddFace(1);
    AddFace(2);
    CQuiSelectionChooser* own = menu->GetSelectionChooser();
    menu->SelectItem(1);
    // The chooser is asked about the row object, not its index, which shows that SelectItem turned
    // the index into a row first.
    EXPECT_TRUE(own->IsSelected(widget->GetRow(1)));
    menu->UnselectItem(1);
    EXPECT_FALSE(own->IsSelected(widget->GetRow(1)));
    // From here on the first chooser's raw pointer is left alone, because the menu may have held
    // its last reference.
    auto replacement = RefPtr<CQuiSelectionChooser>::Adopt(NewQuiSelectionChooser(true));
    menu->SetSelectionChooser(replacement.Get());
    EXPECT_EQ(menu->GetSelectionChooser(), replacement.Get());
    EXPECT_EQ(widget->GetChooser(), WidgetChooserOf(replacement.Get()));
    menu->SetSelectionChooser(nullptr);
    EXPECT_EQ(widget->GetChooser(), nullptr);
    menu->SelectItem(0); // no chooser: nothing
}

TEST_F(MenuControlTest, ATotesAddedAsAChildBecomesOneItemRow)
{
    RefPtr<IQuiControl> totesControl = MakeKitControl("totes", "t", nullptr);
    auto* totes = KitAs<IQuiTotes>(totesControl);
    RefPtr<IQuiControl> icon = MakeKitControl("mouser", "icon");
    RefPtr<IQuiControl> content = MakeKitControl("flash", "content");
    // The order of adding decides the columns: the first tote becomes the icon in column 0, the
    // second the content in column 1.
    totes->AddTote(icon.Get(), 0);
    totes->AddTote(content.Get(), 0);
    auto popupper = RefPtr<TotesItemPopupper>::Adopt(new TotesItemPopupper());
    // The default object and the id are set on the totes before it is added, and the new row takes
    // its popupper and its id, 77, from them.
    totes->SetDefaultObject(popupper.Get());
    totesControl->SetID(77);
    EXPECT_NE(control->AddChild(totesControl.Get(), false), nullptr);
    ASSERT_EQ(menu->GetItemCount(), 1);
    EXPECT_NE(widget->GetCellWidget(0, 0), WidgetFromControl(icon.Get())) << "a copy";
    EXPECT_NE(widget->GetCellWidget(0, 1), WidgetFromControl(content.Get())) << "a copy";
    EXPECT_EQ(widget->GetItemMouser(0)->GetId(), 77u);
    // The popupper has several bases, so the cast picks the provider base, the same face that the
    // mouser returns.
    EXPECT_EQ(widget->GetItemMouser(0)->GetPopupService(), static_cast<IGPPopupperProvider*>(popupper.Get()));
}

// A handler that destroys the menu from inside an item's click: the menu is kept for the
// rest of the dispatch (ASan watches).
class DroppingHandler final : public IQuiControlEvent
{
public:
// Writes one override that ignores its event and returns false. The operations share a signature,
// so the name is the sole parameter, and OnClick is written out by hand because it does something.
#define QXV_MENU_IGNORE(Operation)                                                                           \
    bool Operation(int32_t, QuiEventRecord*, IBDPropBag*) override                                           \
    {                                                                                                        \
        return false;                                                                                        \
    }
    QXV_MENU_IGNORE(OnPress)
    QXV_MENU_IGNORE(OnRelease)
    QXV_MENU_IGNORE(OnSpare)
    QXV_MENU_IGNORE(OnDragStart)
    QXV_MENU_IGNORE(OnDragEnd)
    QXV_MENU_IGNORE(OnIndexChanging)
    QXV_MENU_IGNORE(OnIndexChanged)
    QXV_MENU_IGNORE(OnOpenChanging)
    QXV_MENU_IGNORE(OnOpenChanged)
    QXV_MENU_IGNORE(OnSelectionChanging)
    QXV_MENU_IGNORE(OnSelectionChanged)
    QXV_MENU_IGNORE(OnSeatMoved)
    QXV_MENU_IGNORE(OnValueChanging)
    QXV_MENU_IGNORE(OnValueChanged)
    QXV_MENU_IGNORE(OnDrag)
    QXV_MENU_IGNORE(OnDragOver)
    QXV_MENU_IGNORE(OnDrop)
    QXV_MENU_IGNORE(OnKeyDown)
    QXV_MENU_IGNORE(OnKeyMessage)
    QXV_MENU_IGNORE(OnGotFocus)
    QXV_MENU_IGNORE(OnLostFocus)
    QXV_MENU_IGNORE(OnCustomEvent)
#undef QXV_MENU_IGNORE
    bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        onClick();
        return false;
    }

    // Must be set before a click can arrive, since calling an empty std::function throws.
    std::function<void()> onClick;
};

TEST_F(MenuControlTest, BadInputChangesNothing)
{
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> body = MakeKitFace(0xFF00FF00);
    RefPtr<CQuiPopupperInternal> popupper = MakeSubMenuPopupper(body.Get());
    // An item needs content: with null there, a valid icon and popupper don't help, and the result
    // is -1 with no row added.
    EXPECT_EQ(menu->AddItem(1, nullptr, face.Get(), popupper.Get()), -1);
    EXPECT_EQ(menu->AddItem(1, control.Get(), nullptr, nullptr), -1) << "the menu in itself";
    // The two refused calls left the menu empty. The lowest possible position is taken as the
    // front, so this is row 0, and the id is cut down to the bits of the widget id mask.
    EXPECT_EQ(menu->InsertItem(INT_MIN, INT_MIN, face.Get(), nullptr, nullptr), 0);
    EXPECT_EQ(widget->GetItemMouser(0)->GetId(), static_cast<uint32_t>(INT_MIN) & kWidgetIdMask);
    // A position past the end is taken as the end, which with one row present gives row 1.
    EXPECT_EQ(menu->InsertSeparator(INT_MAX), 1);
    EXPECT_EQ(menu->GetItemCount(), 2);
    // With two rows the valid indexes are 0 and 1, so these three lie below and above. The other
    // arguments are valid, leaving the row as the one reason to refuse, and the count must still
    // be 2 after each pass.
    for (const int32_t row : {-1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(row);
        menu->SetItem(row, face.Get(), face.Get(), popupper.Get());
        menu->SetItemId(row, 3);
        menu->SetItemIcon(row, face.Get());
        menu->SetItemExtra(row, face.Get());
        menu->SetItemPopupper(row, popupper.Get(), 1);
        menu->SelectItem(row);
        menu->UnselectItem(row);
        menu->SetItemArrow(row, face.Get());
        EXPECT_EQ(menu->GetItemArrowControl(row), nullptr);
        menu->RemoveItem(row);
        EXPECT_EQ(menu->GetItemCount(), 2);
    }
    menu->SetItemId(1, 5); // a separator has no behaviour widget
    menu->SetItem(0, nullptr, nullptr, nullptr);
    EXPECT_NE(widget->GetCellWidget(0, 1), nullptr) << "a null content leaves it";
    menu->SetIconColumnControl(nullptr);
    // The menu can't be its own extra column, so the getter still answers null.
    menu->SetExtraColumnControl(control.Get());
    EXPECT_EQ(menu->GetExtraColumnControl(), nullptr);
    menu->SetDragCallback(nullptr);
    EXPECT_EQ(menu->GetDragCallback(), nullptr);
}

TEST_F(MenuControlTest, AHandlerMayDestroyTheMenuInsideAnItemsClick)
{
    // A separate menu is used because the fixture's own control would keep its menu alive, while
    // this one can lose its last outside reference inside the handler.
    RefPtr<IQuiControl> held = MakeKitMenu("doomed");
    auto* doomed = KitAs<IQuiMenu>(held);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF808080);
    doomed->AddItem(8, face.Get(), nullptr, nullptr);
    int clicks = 0;
    DroppingHandler handler;
    // Takes the menu out of the tree first and then drops the test's reference, so what remains is
    // whatever the dispatch itself holds.
    handler.onClick = [&] {
        ++clicks;
        top->RemoveAllChildren(false);
        held = nullptr;
    };
    held->AddEventHandler(&handler, 0, 2, false);
    IGPWidgetImpl* menuWidget = WidgetFromControl(held.Get());
    Seat(held.Get(), kMenuRect);
    Redraw();
    // The point is worked out before the click because the raw widget pointer must not be used
    // once the handler has run. For the same reason the handler isn't removed afterwards.
    const CGPPoint point = KitCentreOf(dynamic_cast<CLQMenu*>(menuWidget)->GetCellWidget(0, 1));
    EXPECT_TRUE(Click(point));
    EXPECT_EQ(clicks, 1);
}

} // namespace
