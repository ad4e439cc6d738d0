/*
 * Tests the toolbar control together with the toolkit toolbar, overflow button, popupper and menu
 * behind it. The fixture makes one toolbar, and its helpers add tools, find the popupper behind
 * the overflow button and read a seat's display mode. Tools go in through the control's interface;
 * once the toolbar is seated and drawn, the arrangement decides which do not fit, and opening the
 * overflow popup copies those into the menu. Other tests cover show modes, replaced menu content,
 * refused seats and the release of everything at the end.
 */
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPopupper.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiToolbar.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/toolbar/CLQToolbar.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/popuppers/CQuiPopupperToolbar.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

namespace {

// Room for five of the ten 10 x 10 tools.
const CGPRect kToolbarRect{10, 10, 60, 20};
constexpr int kTools = 10;

// Holds the control by reference; the interface and widget pointers are two borrowed views of that
// same object and are good only as long as it is held.
class ToolbarControlTest : public ControlKitTest
{
protected:
    // The base fixture is set up first, because the kit's makers are used right after it. A failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("toolbar", "bar", nullptr);
        toolbar = KitAs<IQuiToolbar>(control);
        ASSERT_NE(toolbar, nullptr);
        widget = dynamic_cast<CLQToolbar*>(WidgetFromControl(control.Get()));
        ASSERT_NE(widget, nullptr);
    }

    // Tools of ids 1..count: 10 x 10 mousers around faces, which copy themselves.
    void AddTools(int count)
    {
        // The ids are one above the tool's index, which the overflow test uses to recognise
        // copies. A failed assertion leaves only this helper, not the test that called it.
        for (int id = 1; id <= count; ++id) {
            RefPtr<IQuiControl> face;
            tools.push_back(MakeKitWrapping("mouser", 0xFF808080, &face));
            tools.back()->SetID(id);
            faces.push_back(face);
            ASSERT_NE(toolbar->AddItem(tools.back().Get(), false), nullptr);
        }
    }
    // Null when there is no overflow button or when its popup service is of another type.
    CQuiPopupperToolbar* Overflow()
    {
        CLQPopup* button = widget->GetOverflowButton();
        return button != nullptr ? dynamic_cast<CQuiPopupperToolbar*>(button->GetPopupService()) : nullptr;
    }
    // Answers 0xFF for an index without a seat, a value apart from the modes 0, 1 and 2 that the
    // tests expect.
    uint8_t DisplayOf(int32_t index)
    {
        auto* seat = dynamic_cast<IGPWidgetSeatBase*>(SeatImplOf(toolbar->GetItemSeat(index)));
        return seat != nullptr ? seat->GetDisplay() : 0xFF;
    }

    RefPtr<IQuiControl> control;
    IQuiToolbar* toolbar = nullptr;
    CLQToolbar* widget = nullptr;
    // Keeps the tools referenced by the test, so they can still be compared after the toolbar has
    // let one go.
    std::vector<RefPtr<IQuiControl>> tools;
    std::vector<RefPtr<IQuiControl>> faces;
};

TEST_F(ToolbarControlTest, TheCreatorGivesTheOverflowButtonAToolbarPopupper)
{
    struct Case
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
        bool sashMode;
    };
    // An empty argument list must give window mode. The fixture's own toolbar was made with a null
    // list, and the check after the loop covers that.
    const Case cases[] = {
        {"true: sash mode", {KitBool(true)}, true},
        {"nothing: window mode", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> made = MakeKitControlByCreator("CreateToolbar", "bar", c.values);
        auto* bar = dynamic_cast<CLQToolbar*>(WidgetFromControl(made.Get()));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetEllipsisMode(true), 4) << "the overflow button at the end";
        ASSERT_NE(bar->GetOverflowButton(), nullptr);
        auto* popupper = dynamic_cast<CQuiPopupperToolbar*>(bar->GetOverflowButton()->GetPopupService());
        ASSERT_NE(popupper, nullptr);
        EXPECT_EQ(popupper->IsSashMode(), c.sashMode);
        EXPECT_EQ(popupper->GetToolbar(), bar);
        EXPECT_EQ(KitAs<IQuiToolbar>(made)->GetOverflowSeat(), bar->GetOverflowSeat());
    }
    EXPECT_FALSE(Overflow()->IsSashMode()) << "a null list";
}

// The real toolbar and menu: the tools the arrangement cut off are copied into the overflow
// menu in their order, and the menu empties when the popup closes.
TEST_F(ToolbarControlTest, TheOverflowMenuCopiesTheToolsThatDoNotFit)
{
    // The order matters: the tools must be in and the toolbar seated before the redraw, as the
    // arrangement is what cuts tools off, and only then does the popup have something to copy.
    AddTools(kTools);
    Seat(control.Get(), kToolbarRect);
    Redraw();
    ASSERT_TRUE(widget->IsOut());
    auto* menu = dynamic_cast<CLQMenu*>(Overflow()->GetMenuWidget());
    ASSERT_NE(menu, nullptr);
    IGPPopupper* open = nullptr;
    ASSERT_TRUE(widget->GetOverflowButton()->OpenPopup(&open));
    EXPECT_EQ(Overflow()->GetOpenPopupper(), open);
    const int32_t rows = menu->GetRowCount();
    EXPECT_EQ(rows, 5) << "five tools fit in 50 pixels, five do not";
    for (int32_t row = 0; row < rows; ++row) {
        SCOPED_TRACE(row);
        IGPWidgetImpl* copy = menu->GetCellWidget(row, kMenuContentColumn);
        ASSERT_NE(copy, nullptr);
        // The copies are the tail of the tools. With 10 tools and 5 rows, row 0 is tool index 5
        // with id 6, and row 4 is index 9 with id 10.
        const int32_t tool = kTools - rows + row;
        EXPECT_NE(copy, WidgetFromControl(tools[static_cast<size_t>(tool)].Get())) << "a copy";
        EXPECT_EQ(menu->GetItemMouser(row)->GetId(), static_cast<uint32_t>(tool + 1))
            << "the last tools, in order";
    }
    EXPECT_TRUE(KitAs<IQuiDropdown>(toolbar->GetOverflowControl())->ClosePopup());
    // Reads the menu after the close, so the menu widget must outlive its popup; only its rows go.
    EXPECT_EQ(menu->GetRowCount(), 0) << "emptied on close";
}

TEST_F(ToolbarControlTest, TheOverflowControlIsOneDropdownAndItsContentIsHeld)
{
    IQuiControl* overflow = toolbar->GetOverflowControl();
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(toolbar->GetOverflowControl(), overflow);
    EXPECT_STREQ(overflow->GetName(), "popuper");
    ASSERT_NE(KitAs<IQuiDropdown>(overflow), nullptr);
    EXPECT_EQ(KitAs<IQuiDropdown>(overflow)->GetPopupper(), static_cast<IQuiPopupper*>(Overflow()));

    RefPtr<IQuiControl> first = MakeKitControl("menu", "first", nullptr);
    RefPtr<IQuiControl> second = MakeKitControl("menu", "second", nullptr);
    IGPWidgetImpl* firstWidget = WidgetFromControl(first.Get());
    // The control and the test already account for some references, so the checks compare with
    // this number and not with a fixed one.
    const int before = KitCountOf(firstWidget);
    toolbar->SetOverflowContent(first.Get());
    EXPECT_EQ(KitCountOf(firstWidget), before + 1);
    EXPECT_EQ(Overflow()->GetMenuWidget(), firstWidget);
    toolbar->SetOverflowContent(second.Get());
    EXPECT_EQ(KitCountOf(firstWidget), before) << "the first released once";
    // Null takes the content away and leaves the popupper without a menu.
    toolbar->SetOverflowContent(nullptr);
    EXPECT_EQ(Overflow()->GetMenuWidget(), nullptr);
}

TEST_F(ToolbarControlTest, ShowModesAreSetOverARangeOfTools)
{
    AddTools(5);
    struct Case
    {
        const char* name;
        int32_t mode;
        int32_t first; // -1: no first seat
        int32_t last;  // -1: no last seat
        uint8_t expected[5];
    };
    // The cases run on the same five tools without a reset, so each expected row builds on the one
    // before. Modes are brought into 0 to 2: 5 and 100 become 2, -100 becomes 0. A null first seat
    // means from the start and a null last one to the end. In the third case the last seat lies
    // before the first, so the walk never meets it and runs on through tools 3 and 4.
    const Case cases[] = {
        {"5 up to the third", 5, -1, 2, {2, 2, 2, 0, 0}},
        {"-100 from the second to the end", -100, 1, -1, {2, 0, 0, 0, 0}},
        {"100 from the fourth past an earlier last", 100, 3, 0, {2, 0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolbar->SetShowModeRange(c.mode, c.first >= 0 ? toolbar->GetItemSeat(c.first) : nullptr,
                                  c.last >= 0 ? toolbar->GetItemSeat(c.last) : nullptr);
        for (int32_t index = 0; index < 5; ++index)
            EXPECT_EQ(DisplayOf(index), c.expected[index]) << index;
    }
    toolbar->SetShowModeRangeByIndex(1, 0, -1);
    for (int32_t index = 0; index < 5; ++index)
        EXPECT_EQ(DisplayOf(index), 1) << "by index to the end";
    // Five tools have indexes 0 to 4, so neither 5 nor INT_MIN names a seat. Mode 2 would show at
    // once against the 1 set above.
    toolbar->SetShowModeRangeByIndex(2, 5, 6);
    toolbar->SetShowModeRangeByIndex(2, INT_MIN, INT_MAX);
    for (int32_t index = 0; index < 5; ++index)
        EXPECT_EQ(DisplayOf(index), 1) << "a first index without seat changes nothing";
}

TEST_F(ToolbarControlTest, ToolsAreSeatedCountedAndCleared)
{
    AddTools(3);
    EXPECT_EQ(SeatControlOf(toolbar->GetItemSeat(2)), tools[2].Get());
    EXPECT_EQ(toolbar->GetItemSeat(3), nullptr);
    EXPECT_EQ(toolbar->GetItemSeat(-1), nullptr);
    toolbar->RemoveItem(toolbar->GetItemSeat(0));
    // The remaining tools move down by one index after a removal.
    EXPECT_EQ(SeatControlOf(toolbar->GetItemSeat(0)), tools[1].Get());
    // A negative spacing is kept as given.
    toolbar->SetSpacing(-3);
    EXPECT_EQ(toolbar->GetSpacing(), -3);
    EXPECT_EQ(toolbar->GetDirection(), 0);
    toolbar->SetBoxMode(2);
    EXPECT_EQ(widget->GetSizeModeSelector(), 2);
    EXPECT_EQ(toolbar->GetArrangeSetting(), widget->GetArrangeSetting(false));
    control->ClearItems();
    EXPECT_EQ(toolbar->GetItemSeat(0), nullptr);
    EXPECT_NE(widget->GetOverflowButton(), nullptr) << "the button stays";
}

TEST_F(ToolbarControlTest, BadInputChangesNothing)
{
    AddTools(2);
    RefPtr<IQuiControl> other = MakeKitControl("toolbar", "other", nullptr);
    RefPtr<IQuiControl> stranger = MakeKitFace(0xFF0000FF);
    // A seat that belongs to another toolbar, to be handed to this one below.
    IGPWidgetSeat* foreign = KitAs<IQuiToolbar>(other)->AddItem(stranger.Get(), false);
    EXPECT_EQ(toolbar->AddItem(nullptr, true), nullptr);
    toolbar->RemoveItem(foreign);
    toolbar->RemoveItem(nullptr);
    // The overflow seat is no tool, so asking to remove it must leave the button in place.
    toolbar->RemoveItem(toolbar->GetOverflowSeat());
    EXPECT_NE(widget->GetOverflowButton(), nullptr);
    // Mode 2 would show on the first tool if the foreign seat were treated like a null first seat,
    // which means the start.
    toolbar->SetShowModeRange(2, foreign, nullptr);
    EXPECT_EQ(DisplayOf(0), 0) << "another toolbar's seat is never walked from here";
    EXPECT_EQ(SeatControlOf(toolbar->GetItemSeat(1)), tools[1].Get());
    EXPECT_EQ(SeatControlOf(KitAs<IQuiToolbar>(other)->GetItemSeat(0)), stranger.Get());
}

// The popupper names its toolbar and button without references: everything goes with the
// last release, an open popup closed first (LeakSanitizer and ASan watch). Every other
// toolbar and its tool have a name and an id, parked outside a window: they keep nothing.
TEST_F(ToolbarControlTest, AThousandToolbarsOpenedOnceAllGo)
{
    // The fixture's toolbar already has a popupper alive, so the counts are compared with this
    // start value.
    const int32_t live = CQuiPopupper::GetLiveCount();
    for (int i = 0; i < 1000; ++i) {
        // Rounds 0 and 1 of every four are named, 2 and 3 are not, while the sash argument
        // alternates each round, so four rounds in a row cover all pairings.
        const bool named = i % 4 < 2;
        RefPtr<IQuiControl> made =
            MakeKitControl("toolbar", named ? "named" : "", KitArguments({KitBool(i % 2 == 0)}).Get());
        ASSERT_NE(made.Get(), nullptr);
        ASSERT_EQ(CQuiPopupper::GetLiveCount(), live + 1) << "the last one's went with it";
        RefPtr<IQuiControl> tool = MakeKitFace(0xFF808080, named ? 7 : 0);
        KitAs<IQuiToolbar>(made)->AddItem(tool.Get(), false);
        auto* bar = dynamic_cast<CLQToolbar*>(WidgetFromControl(made.Get()));
        IGPPopupper* open = nullptr;
        EXPECT_TRUE(bar->GetOverflowButton()->OpenPopup(&open));
        // Only every third popup is closed by hand; the others are still open when their toolbar
        // is released at the end of the round.
        if (i % 3 == 0) {
            EXPECT_TRUE(
                dynamic_cast<CQuiPopupper*>(bar->GetOverflowButton()->GetPopupService())->CloseOpenPopup());
        }
    }
    EXPECT_EQ(CQuiPopupper::GetLiveCount(), live);
}

} // namespace
