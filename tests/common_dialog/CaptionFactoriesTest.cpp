/*
 * Builds caption buttons, whole captions and titles through CQcdCaption and checks the resulting
 * control trees by name, id, seat and alignment. The fixture supplies gui and a resource double: a
 * test lists in resource->pictures the images that exist, calls a factory, then reads the requests
 * and bitmaps the double recorded. Controls are adopted, so they are released when the test leaves
 * their scope. The request list grows from call to call, so a test that builds more than once and
 * reads it clears it in between. One test goes beyond construction and raises events in a window
 * to see a sash close.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiCheck.h"
#include "QUI/IQuiContent.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiStateBundle.h"
#include "QUI/IQuiTabPages.h"
#include "common_dialog/support/QcdTestKit.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// The caption factories: the buttons' boxes, ids and images, the captions and the frame.

namespace {

using CaptionFactoriesTest = QcdFactoryTest;

// Items are written as name, "#" and id in box order. This row stands directly in the box for
// layout 1 without running, and inside a nested row when running is 2.
const std::vector<std::string> kCaptionRow{"button_min#11", "flip_mr#13", "button_close#15"};

struct ButtonsCase
{
    // Layout and running are small numbers, not characters; std::to_string widens them to int, so
    // a failure message reads "layout 1".
    char layout;
    char running;
    // What GetDirection must answer: 0 where the buttons stand side by side, 1 where parts are
    // stacked, as with the row of three above the running pair.
    uint8_t direction;
    // A child with neither name nor id reads "#0", which fits a nested row, a spacer and a running
    // pair alike. The list therefore fixes number and order only, and ButtonsPlacement looks
    // inside.
    std::vector<std::string> items;
    const char* runningIcon; // the first running image looked for; null: none
};

// Layout 1 with running 1 puts the running pair in front, while layout 2 with running 2 appends
// one more item at the end. Layouts 0 and 5 show that other values share one arrangement. The
// running image is number 17 for layout 1 with running 1 and number 0 in the other running rows.
const ButtonsCase kButtonsCases[] = {
    {1, 0, 0, kCaptionRow, nullptr},
    {1, 1, 0, {"#0", "button_min#11", "flip_mr#13", "button_close#15"}, "caption/running17_left.ico"},
    {1, 2, 1, {"#0", "#0", "#0"}, "caption/running0_left.ico"},
    {2, 0, 1, {"flip_mr#13", "button_min#11", "button_close#15", "#0"}, nullptr},
    {2, 2, 1, {"flip_mr#13", "button_min#11", "button_close#15", "#0", "#0"}, "caption/running0_left.ico"},
    {0, 0, 1, {"#0", "flip_mr#13"}, nullptr},
    {5, 1, 1, {"#0", "flip_mr#13"}, "caption/running0_left.ico"},
};

TEST_F(CaptionFactoriesTest, ButtonsBoxByLayoutAndRunning)
{
    for (const ButtonsCase& row : kButtonsCases) {
        // The double adds to one list for the whole test, so without this a row with no running
        // image would still see those of the row before.
        resource->loads.clear();
        const std::string name =
            "layout " + std::to_string(row.layout) + " running " + std::to_string(row.running);
        RefPtr<IQuiControl> box = QcdAdopt(CQcdCaption::CreateButtons(gui, row.layout, row.running));
        ASSERT_TRUE(box) << name;
        EXPECT_EQ(QcdBoxItems(box.Get()), row.items) << name;
        EXPECT_EQ(dynamic_cast<IQuiBoxBase*>(box.Get())->GetDirection(), row.direction) << name;
        // The filter drops the images of the minimise, maximise and close buttons, which are
        // recorded in the same list.
        const std::vector<std::string> running = resource->LoadsStartingWith("caption/running");
        // Only the first running image is compared, as the button goes on to ask for its over and
        // push pictures.
        if (row.runningIcon == nullptr)
            EXPECT_TRUE(running.empty()) << name;
        else
            EXPECT_EQ(running.front(), row.runningIcon) << name;
    }
}

TEST_F(CaptionFactoriesTest, ButtonsPlacement)
{
    // Layout 1, running 1: the running pair first, centred vertically.
    RefPtr<IQuiControl> first = QcdAdopt(CQcdCaption::CreateButtons(gui, 1, 1));
    auto* firstBox = dynamic_cast<IQuiBoxBase*>(first.Get());
    EXPECT_NE(dynamic_cast<IQuiCheck*>(QcdBoxItem(first.Get(), 0)), nullptr);
    // The flag picks the axis: false is the vertical alignment and true the horizontal one. The
    // value 2 is centred and 3 is right.
    EXPECT_EQ(QcdSeatAlign(firstBox->GetSeatAt(0), false), 2);

    // Running 2: the row of three, a spacer filling vertically, the pair centred.
    RefPtr<IQuiControl> second = QcdAdopt(CQcdCaption::CreateButtons(gui, 1, 2));
    auto* secondBox = dynamic_cast<IQuiBoxBase*>(second.Get());
    EXPECT_EQ(QcdBoxItems(QcdBoxItem(second.Get(), 0)), kCaptionRow);
    // Axis 1 is the vertical one and 0 the horizontal; mode "7 0" is the one that fills the space
    // left over.
    EXPECT_EQ(QcdSeatMode(secondBox->GetSeatAt(1), 1), "7 0");
    EXPECT_EQ(QcdSeatAlign(secondBox->GetSeatAt(2), true), 2);
    EXPECT_NE(dynamic_cast<IQuiCheck*>(QcdBoxItem(second.Get(), 2)), nullptr);

    // Any other layout: minimise and close in a row over maximise, aligned right.
    RefPtr<IQuiControl> other = QcdAdopt(CQcdCaption::CreateButtons(gui, 0, 0));
    // The first item is itself a box, so its content is read with a second call; the changer with
    // id 13 is the item below it.
    EXPECT_EQ(QcdBoxItems(QcdBoxItem(other.Get(), 0)),
              (std::vector<std::string>{"button_min#11", "button_close#15"}));
    EXPECT_EQ(QcdSeatAlign(dynamic_cast<IQuiBoxBase*>(other.Get())->GetSeatAt(1), true), 3);
}

TEST_F(CaptionFactoriesTest, RunningButtonImagesAndId)
{
    // The push picture is left out on purpose: the button then takes its plain picture again,
    // which is the fourth load expected below.
    resource->pictures = {"caption/running17_left.ico", "caption/running17_left_over.ico"};
    // The image name is put together from the number and the suffix: 17 and "_left" give
    // caption/running17_left.ico.
    RefPtr<IQuiControl> button = QcdAdopt(CQcdCaption::CreateButtonRunning(gui, "_left", 17));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetID(), 19);
    EXPECT_TRUE(dynamic_cast<IQuiButton*>(button.Get())->GetPassInput());
    EXPECT_EQ(resource->loads,
              (std::vector<std::string>{"caption/running17_left.ico", "caption/running17_left_over.ico",
                                        "caption/running17_left_push.ico", "caption/running17_left.ico"}));
    // The plain icon is loaded twice, so each bitmap made from it is looked at. Icons get no
    // colour key, unlike the close button's pictures.
    for (QcdTestBitmap* bitmap : resource->BitmapsOf("caption/running17_left.ico"))
        EXPECT_TRUE(bitmap->keys.empty());
}

TEST_F(CaptionFactoriesTest, CloseButtonImagesKeyedAndNamed)
{
    // Three pictures exist but four bitmaps must be made. The count is asserted first because the
    // loop over the bitmaps would pass on an empty list without checking anything.
    resource->pictures = {"caption/close.png", "caption/close_over.png", "caption/close_push.png"};
    RefPtr<IQuiControl> button = QcdAdopt(CQcdCaption::CreateButtonClose(gui));
    ASSERT_TRUE(button);
    EXPECT_STREQ(button->GetName(), "button_close");
    EXPECT_EQ(button->GetID(), 15);
    ASSERT_EQ(resource->made.size(), 4u);
    for (const RefPtr<QcdTestBitmap>& bitmap : resource->made)
        EXPECT_EQ(bitmap->keys, std::vector<std::string>{"2 ff8000ff"}) << bitmap->GetName();
    for (const char* part : {"states_close", "image_close", "image_close_over", "image_close_push",
                             "img_close_gray", "img_close_inactive"})
        EXPECT_NE(button->FindControl(part, nullptr, false), nullptr) << part;
    // The pointer-over page shows the over picture.
    auto* states = dynamic_cast<IQuiStateBundle*>(button->FindControl("states_close", nullptr, false));
    ASSERT_NE(states, nullptr);
    // The record stands in for the mouse: GetStateControl picks the page from it, so no window or
    // pointer is needed.
    WidgetStateRecord over;
    over.mouseState = 1;
    over.enabled = 1;
    IQuiControl* shown = states->GetStateControl(&over);
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetName(), "image_close_over");
}

TEST_F(CaptionFactoriesTest, MaximiseChangerHoldsMaximiseAndRestore)
{
    RefPtr<IQuiControl> changer = QcdAdopt(CQcdCaption::CreateButtonMax(gui));
    ASSERT_NE(dynamic_cast<IQuiChanger*>(changer.Get()), nullptr);
    EXPECT_STREQ(changer->GetName(), "flip_mr");
    EXPECT_EQ(changer->GetID(), 13);
    // The pages are found by name because an id would not tell them apart from the changer: the
    // changer and its maximise page both carry 13, and only restore has 14.
    IQuiControl* maximise = changer->FindControl("states_max", nullptr, false);
    IQuiControl* restore = changer->FindControl("states_restore", nullptr, false);
    ASSERT_NE(maximise, nullptr);
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(maximise->GetID(), 13);
    EXPECT_EQ(restore->GetID(), 14);
}

TEST_F(CaptionFactoriesTest, ApplicationCaptionLogoFallsBackToTheIcon)
{
    // With only the icon there, the load of logo.png fails and the caption must go on to main.ico.
    resource->pictures = {"main.ico"};
    RefPtr<IQuiControl> title = QcdAdopt(gui->CreateBox("title", 0));
    RefPtr<IQuiControl> caption = QcdAdopt(CQcdCaption::CreateCaption(gui, title.Get(), 1, 0));
    ASSERT_NE(dynamic_cast<IQuiBackground*>(caption.Get()), nullptr);
    // The packed value is compared whole, so a change to one option shows. The text caption below
    // differs in the upper two bytes, 0x0103 against 0x0300.
    EXPECT_EQ(dynamic_cast<IQuiBackground*>(caption.Get())->GetOptions(), 0x03000303u);
    // The double notes "valid" with the logo's request and not with the icon's, so the test also
    // fixes the way each of them is asked for.
    EXPECT_EQ(resource->LoadsStartingWith("logo.png"), std::vector<std::string>{"logo.png valid"});
    EXPECT_EQ(resource->LoadsStartingWith("main.ico"), std::vector<std::string>{"main.ico"});
    ASSERT_EQ(resource->BitmapsOf("main.ico").size(), 1u);
    EXPECT_TRUE(resource->BitmapsOf("main.ico")[0]->keys.empty());
    IQuiControl* box = dynamic_cast<IQuiBackground*>(caption.Get())->GetControl();
    // The order is logo, the title box handed in, then the unnamed part at the end. The title
    // takes the width left over, and the last part fills the height.
    EXPECT_EQ(QcdBoxItems(box), (std::vector<std::string>{"logo#0", "title#0", "#0"}));
    EXPECT_EQ(QcdSeatMode(dynamic_cast<IQuiBoxBase*>(box)->GetSeatAt(1), 0), "7 0");
    EXPECT_EQ(QcdSeatMode(dynamic_cast<IQuiBoxBase*>(box)->GetSeatAt(2), 1), "7 0");

    // With the logo there, the icon is not asked.
    resource->loads.clear();
    resource->pictures = {"logo.png"};
    // A null title is accepted here, since this second caption is built only for its image
    // requests.
    RefPtr<IQuiControl> second = QcdAdopt(CQcdCaption::CreateCaption(gui, nullptr, 1, 0));
    EXPECT_TRUE(resource->LoadsStartingWith("main.ico").empty());
    EXPECT_TRUE(resource->BitmapsOf("logo.png")[0]->keys.empty());
}

TEST_F(CaptionFactoriesTest, TextCaptionIconAndCloseButton)
{
    resource->pictures = {"main.ico"};
    RefPtr<IQuiControl> caption = QcdAdopt(CQcdCaption::CreateCaption(gui, "Colours"));
    auto* background = dynamic_cast<IQuiBackground*>(caption.Get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetOptions(), 0x01030303u);
    // The icon is found at its own size and scaled to 24 by 24; the double records the zoom on its
    // handle.
    EXPECT_EQ(resource->handle.zooms, std::vector<std::string>{"main.ico 24x24"});
    IQuiControl* close = caption->FindControl("button_close", nullptr, false);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetID(), 15);
}

// A caption hosted in a further sash of a window: its close button closes the sash, though
// its state pictures raise its clicks and only the button carries the close id; a click the
// caption raises itself leaves the sash. Raised as the button's mouse handling raises them.
TEST_F(CaptionFactoriesTest, TheCloseButtonClosesTheSashItsCaptionIsHostedIn)
{
    auto window =
        RefPtr<CQuiWindowImpl>::Adopt(static_cast<CQuiWindowImpl*>(gui->CreateWindowObject(nullptr)));
    ASSERT_TRUE(window);
    CQuiActivity* activity = window->GetActivity();
    // Constructed rather than adopted, so the test holds a reference of its own and the sash
    // object outlives its removal from the window.
    RefPtr<IQuiPopupSash> sash(dynamic_cast<IQuiContent*>(window.Get())->CreateSash(true));
    ASSERT_TRUE(sash);
    RefPtr<IQuiControl> caption = QcdAdopt(CQcdCaption::CreateCaption(gui, "Colours"));
    sash->SetControl(caption.Get());
    auto* close = dynamic_cast<IQuiControlY*>(caption->FindControl("button_close", nullptr, false));
    ASSERT_NE(close, nullptr);
    IQuiControl* pictures = close->GetControl();
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->GetID(), 0) << "the pictures carry no id of their own";
    struct Case
    {
        const char* name;
        IQuiControl* raiser;
        // The number of sashes the activity has once the click was raised.
        int32_t sashesAfter;
    };
    // The order matters: the caption's click must leave both sashes, and the pictures' click then
    // closes one. The other way round, the caption would already have lost its sash when its turn
    // came.
    const Case cases[] = {{"the caption", caption.Get(), 2}, {"the close button's pictures", pictures, 1}};
    ASSERT_EQ(activity->GetSashCount(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The event is raised on the widget behind the control. The pictures have id 0, so the
        // sash can close only if the close id is taken from the button around them.
        IGPWidgetImpl* raiser = WidgetFromControl(c.raiser);
        (void)raiser->FireEvent(raiser, 2, nullptr, true);
        EXPECT_EQ(activity->GetSashCount(), c.sashesAfter);
    }
}

TEST_F(CaptionFactoriesTest, TabCaptionTakesTheStrip)
{
    RefPtr<IQuiControl> title = QcdAdopt(gui->CreateBox("title", 0));
    RefPtr<IQuiControl> side = QcdAdopt(gui->CreateBox("side", 0));
    // The null needs its cast because a braced list in a range-for must have one element type.
    for (IQuiControl* sideControl : {side.Get(), static_cast<IQuiControl*>(nullptr)}) {
        IQuiTabPages* pages = CQcdCaption::CreateTabCaption(gui, title.Get(), sideControl, true);
        ASSERT_NE(pages, nullptr);
        // Releases the strip at the end of the pass, before the same title box goes into the next
        // one.
        RefPtr<IQuiControl> held = QcdAdopt(pages);
        EXPECT_NE(pages->FindControl("title", nullptr, false), nullptr);
        EXPECT_NE(pages->FindControl("button_close", nullptr, false), nullptr);
        EXPECT_EQ(pages->FindControl("side", nullptr, false) != nullptr, sideControl != nullptr);
    }
}

TEST_F(CaptionFactoriesTest, TitleOneFillsThroughTheOutArgument)
{
    // A value that is neither null nor a control, so an argument left unwritten cannot match the
    // title found below.
    IQuiControl* filled = reinterpret_cast<IQuiControl*>(1);
    RefPtr<IQuiControl> tip = QcdAdopt(CQcdCaption::CreateTitle1(gui, "ignored", &filled));
    ASSERT_TRUE(tip);
    EXPECT_STREQ(tip->GetName(), "empty_tip");
    ASSERT_NE(filled, nullptr);
    // The answer is a control inside the tip and is not adopted: it lives as long as the tip does.
    EXPECT_EQ(filled, tip->FindControl("title1", nullptr, false));
}

} // namespace
