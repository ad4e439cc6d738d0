/*
 * Checks the menu box, the alert content and the alerts against the toolkit object the fixture
 * supplies as gui, then passes null to the control factories. The menu box tests walk from the box
 * out through its background and border, and count references to show that images and the popupper
 * are released as often as they are held. Alert content is inspected as a box of boxes, whose
 * second item is the row of extra controls. Objects returned by factories belong to the test,
 * which adopts or releases them, while pointers from getters are borrowed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdAlert.h"
#include "QCD/CQcdButton.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdControl.h"
#include "QCD/CQcdList.h"
#include "QCD/CQcdMenuBox.h"
#include "QCD/CQcdScrollbar.h"
#include "QCD/CQcdTabPages.h"
#include "QUI/IQuiAlert.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiPopupper.h"
#include "common_dialog/alerts/AlertContent.h"
#include "common_dialog/support/QcdTestKit.h"

// The menu box's parts and references, the alerts' content, and null arguments everywhere.

namespace {

using MenuBoxAlertTest = QcdFactoryTest;

// Reads the reference count through the public interface: a count of 3 goes to 4 and Release
// returns 3 again. AddRef has to come first, because releasing first could destroy an object with
// a single reference.
int MenuTestCountOf(IQXVObjectRef* object)
{
    object->AddRef();
    return object->Release();
}

TEST_F(MenuBoxAlertTest, GettersClimbFromTheBox)
{
    CQcdMenuBox menuBox(gui, "menu_box", false);
    IQuiBox* box = menuBox.GetMenuBox();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetName(), "menu_box");
    ASSERT_NE(menuBox.GetMenu(), nullptr);
    EXPECT_STREQ(menuBox.GetMenu()->GetName(), "m");
    IQuiBackground* background = menuBox.GetMenuBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetOptions(), 0x00010001u);
    // Each decoration wraps the one inside it, so GetControl leads inward: from the border to the
    // background, and from the background to the box.
    EXPECT_EQ(background->GetControl(), box);
    IQuiBorder* border = menuBox.GetMenuBorder();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetControl(), background);
    // No shadow wraps the border.
    EXPECT_EQ(menuBox.GetMenuShadow(), nullptr);
    // The decorations fill the popup, so that a popup lower than the menu scrolls it.
    for (IQuiControl* wrapped : {static_cast<IQuiControl*>(box), static_cast<IQuiControl*>(background)}) {
        EXPECT_EQ(QcdSeatMode(wrapped->GetSeat(), 0), "7 0");
        EXPECT_EQ(QcdSeatMode(wrapped->GetSeat(), 1), "7 0");
    }
    ASSERT_NE(menuBox.GetPopupper(), nullptr);
    EXPECT_TRUE(menuBox.GetPopupper()->IsDocking());
    // The parts are looked up by name below the box, and the name is streamed so that a failure
    // tells which one is absent.
    for (const char* part : {"pt", "pb", "pu", "pd", "pbk"})
        EXPECT_NE(box->FindControl(part, nullptr, false), nullptr) << part;
}

TEST_F(MenuBoxAlertTest, LeftImageWidensTheLeftArea)
{
    // The pictures outlive the menu box, which lets them go.
    RefPtr<QcdTestBitmap> image = RefPtr<QcdTestBitmap>::Adopt(new QcdTestBitmap("left", 20, 30));
    // Adopt takes over the reference that new starts with, so each picture has a count of 1 before
    // the menu box sees it.
    RefPtr<QcdTestBitmap> up = RefPtr<QcdTestBitmap>::Adopt(new QcdTestBitmap("up", 8, 8));
    RefPtr<QcdTestBitmap> down = RefPtr<QcdTestBitmap>::Adopt(new QcdTestBitmap("down", 8, 8));
    CQcdMenuBox menuBox(gui, "", true);
    menuBox.AddLeftImage(image.Get());
    IQuiControl* left = menuBox.GetMenu()->GetIconColumnControl();
    ASSERT_NE(left, nullptr);
    EXPECT_STREQ(left->GetName(), "pbk");
    // The image is 20 wide and the left area becomes 21, one more than the picture.
    EXPECT_EQ(QcdSeatMode(left->GetSeat(), 0), "1 21");
    // "pt", "pbk" and "pb" hold the image.
    EXPECT_EQ(image->Count(), 4);
    // Each scroll picture is held once by the menu box, which with the test's own reference gives
    // 2. The left image reaches 4 because three parts hold it.
    menuBox.AddScrollImage(up.Get(), down.Get());
    EXPECT_EQ(up->Count(), 2);
    EXPECT_EQ(down->Count(), 2);
    // A null image is ignored: the left area keeps the width of 21 that the earlier image gave it.
    menuBox.AddLeftImage(nullptr);
    EXPECT_EQ(QcdSeatMode(left->GetSeat(), 0), "1 21");
}

TEST_F(MenuBoxAlertTest, CopiesReleaseTheirOwnReferences)
{
    // Built on the heap so that the test decides when it dies: after both copies are gone and the
    // count has been compared again.
    auto* original = new CQcdMenuBox(gui, "box", false);
    IQuiPopupper* popupper = original->GetPopupper();
    ASSERT_NE(popupper, nullptr);
    // The starting count already includes the references held by the original and the toolkit
    // parts, so the later checks compare differences and not absolute numbers.
    const int held = MenuTestCountOf(popupper);
    {
        CQcdMenuBox copy(*original);
        EXPECT_EQ(copy.GetPopupper(), popupper);
        EXPECT_EQ(MenuTestCountOf(popupper), held + 1);
        // Made from a null toolkit object, this box has no popupper to give up. Assignment
        // therefore adds exactly one reference, on top of the one the copy took.
        CQcdMenuBox assigned(nullptr, "", false);
        assigned = copy;
        EXPECT_EQ(MenuTestCountOf(popupper), held + 2);
    }
    // Both copies were destroyed at the closing brace, and each gave back only its own reference.
    // One release too many would leave the original with a dangling popupper.
    EXPECT_EQ(MenuTestCountOf(popupper), held);
    EXPECT_NE(original->GetMenu(), nullptr);
    delete original;
}

// The menu holds a closer that hears the items' clicks after the application's handlers,
// whether they handled them or not, and leaves them unhandled; a menu that outlives its box
// and popupper still hears clicks, which close nothing any more.
TEST_F(MenuBoxAlertTest, TheMenuClosesItsPopupOnAChoiceAndOutlivesIt)
{
    // Declared outside the block so that this reference keeps the menu alive after the box and its
    // copy are destroyed.
    RefPtr<IQuiControl> menu;
    IQuiControlEvent* closer = nullptr;
    {
        CQcdMenuBox menuBox(gui, "box", false);
        menu = RefPtr<IQuiControl>(dynamic_cast<IQuiControl*>(menuBox.GetMenu()));
        ASSERT_TRUE(menu);
        IBDPropBag* bag = menu->GetUserBag(false);
        ASSERT_NE(bag, nullptr);
        // The closer is a borrowed pointer. It stays valid after the block because the menu, which
        // the test still holds, keeps it in its user bag.
        closer = dynamic_cast<IQuiControlEvent*>(bag->GetObject("qcd_menu_closer"));
        ASSERT_NE(closer, nullptr);
        uintptr_t context = 1;
        EXPECT_EQ(menu->GetEventHandler(&context), closer) << "its only handler so far";
        QuiEventRecord record{gui, 0, menu.Get(), menu.Get(), 0};
        EXPECT_FALSE(closer->OnClick(7, &record, nullptr)) << "the choice stays the application's";
        // The copy shares the same popupper, so at the end of the block two boxes let go of it,
        // and neither may disturb the closer.
        CQcdMenuBox copy(menuBox);
    }
    QuiEventRecord record{gui, 0, menu.Get(), menu.Get(), 0};
    // The popup's owners are gone by now, so the closer must cope without them and still report
    // the click as unhandled.
    EXPECT_FALSE(closer->OnClick(7, &record, nullptr));
    CQcdMenuBox empty(nullptr, "", false);
    EXPECT_EQ(empty.GetMenu(), nullptr);
}

TEST_F(MenuBoxAlertTest, AlertContentRows)
{
    RefPtr<IQuiControl> plain = QcdMakeAlertContent(gui, "Title", "Text", false, nullptr);
    // The title and the text statics join it once the static kind is registered.
    ASSERT_NE(dynamic_cast<IQuiBox*>(plain.Get()), nullptr);
    // Without the row of extra controls the spacing is 5; with it, the check below expects 9.
    EXPECT_EQ(dynamic_cast<IQuiBox*>(plain.Get())->GetInterval(), 5);
    EXPECT_EQ(dynamic_cast<IQuiBox*>(plain.Get())->GetDirection(), 1);

    // The extra controls come as an array ended by null, so this one is valid but has no entries.
    IQuiControl* none[] = {nullptr};
    RefPtr<IQuiControl> empty = QcdMakeAlertContent(gui, "Title", "Text", true, none);
    // The row is made even when there is nothing to put in it: item 0 is the content and item 1
    // the empty row.
    ASSERT_EQ(QcdBoxItems(empty.Get()).size(), 2u);
    EXPECT_EQ(dynamic_cast<IQuiBox*>(empty.Get())->GetInterval(), 9);
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(dynamic_cast<IQuiBoxBase*>(empty.Get())->GetSeatAt(0));
    EXPECT_EQ(placer->GetMaxSize(0), 640);
    EXPECT_TRUE(QcdBoxItems(QcdBoxItem(empty.Get(), 1)).empty());

    // A null array gives the same empty row as an array holding just the terminator, and null
    // texts do not prevent the content from being made.
    RefPtr<IQuiControl> nullArray = QcdMakeAlertContent(gui, nullptr, nullptr, true, nullptr);
    EXPECT_TRUE(QcdBoxItems(QcdBoxItem(nullArray.Get(), 1)).empty());

    // The first vector owns the boxes, and the second holds the bare pointers that the function
    // expects.
    std::vector<RefPtr<IQuiControl>> made;
    std::vector<IQuiControl*> extras;
    for (int index = 0; index < 100; ++index) {
        made.push_back(QcdAdopt(gui->CreateBox(("x" + std::to_string(index)).c_str(), 0)));
        extras.push_back(made.back().Get());
    }
    // No length is passed, so this terminator is what stops the reading at the hundredth control.
    extras.push_back(nullptr);
    RefPtr<IQuiControl> many = QcdMakeAlertContent(gui, "T", "X", true, extras.data());
    const std::vector<std::string> row = QcdBoxItems(QcdBoxItem(many.Get(), 1));
    ASSERT_EQ(row.size(), 100u);
    // The first and last names show that the row keeps the array's order and drops nothing at
    // either end.
    EXPECT_EQ(row.front(), "x0#0");
    EXPECT_EQ(row.back(), "x99#0");
}

TEST_F(MenuBoxAlertTest, AlertOverAControl)
{
    RefPtr<IQuiControl> anchor = QcdAdopt(gui->CreateBox("anchor", 0));
    IQuiAlert* alert = CQcdAlert::Create(anchor.Get(), "Title", "Text", 3, 0xffffffe0, 0xff808080);
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(alert->GetArrangeSetting(), nullptr);
    // Create hands its reference to the caller, so the first alert is released before the pointer
    // is reused for the second.
    alert->Release();
    IQuiControl* none[] = {nullptr};
    alert = CQcdAlert::Create(anchor.Get(), "Title", "Text", none, 3, 0xffffffe0, 0xff808080);
    ASSERT_NE(alert, nullptr);
    alert->Release();
}

// Null toolkit objects, windows and targets: null or nothing, never a crash.
TEST_F(MenuBoxAlertTest, NullArgumentsEverywhere)
{
    EXPECT_EQ(CQcdCaption::CreateFrame(nullptr, nullptr), nullptr);
    EXPECT_EQ(CQcdCaption::CreateFrame(gui, nullptr), nullptr);
    EXPECT_EQ(CQcdControl::CreateFrame(gui, nullptr), nullptr);
    EXPECT_EQ(CQcdCaption::CreateCaption(nullptr, "t"), nullptr);
    EXPECT_EQ(CQcdCaption::CreateCaption(nullptr, nullptr, 1, 1), nullptr);
    EXPECT_EQ(CQcdCaption::CreateButtons(nullptr, 1, 1), nullptr);
    EXPECT_EQ(CQcdCaption::CreateButtonMin(nullptr), nullptr);
    EXPECT_EQ(CQcdCaption::CreateButtonMax(nullptr), nullptr);
    EXPECT_EQ(CQcdCaption::CreateButtonClose(nullptr), nullptr);
    EXPECT_EQ(CQcdCaption::CreateButtonRunning(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(CQcdCaption::CreateTabCaption(nullptr, "t", nullptr, true), nullptr);
    // Starts as a non-null value so that the check after the call proves the factory cleared it,
    // even though it made nothing.
    IQuiControl* out = reinterpret_cast<IQuiControl*>(1);
    EXPECT_EQ(CQcdCaption::CreateTitle1(nullptr, nullptr, &out), nullptr);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(CQcdCaption::CreateTitle2(nullptr, nullptr), nullptr);
    EXPECT_EQ(CQcdButton::CreateButton(nullptr, 1, "a", "b", 0), nullptr);
    EXPECT_EQ(CQcdButton::CreateButton(nullptr, "a", "b", 1), nullptr);
    EXPECT_EQ(CQcdButton::CreatePopup(nullptr, "a", "b", 1), nullptr);
    EXPECT_EQ(CQcdButton::CreateLinkButton(nullptr, 1, "a", 9, 0, 0), nullptr);
    EXPECT_EQ(CQcdButton::CreateSimpleButton(nullptr, "a", "b", 1, 1, 0, 0), nullptr);
    EXPECT_EQ(CQcdButton::CreateSimpleIcon(nullptr, "a", 1, 1, 0, 0), nullptr);
    EXPECT_EQ(CQcdButton::CreateSimpleCheck(nullptr, "a", "b", 1, 1, 0, 0), nullptr);
    EXPECT_EQ(CQcdButton::CreateSimplePopup(nullptr, "a", 1, 1, 0, 0), nullptr);
    // Decorating returns nothing to compare, so for these calls getting to the next line is the
    // check.
    CQcdButton::DecorateButtonBorder(gui, nullptr, 0, 0);
    EXPECT_EQ(CQcdControl::CreateSearchBox(nullptr, "t", nullptr, 0), nullptr);
    CQcdControl::DecorateBackground(gui, nullptr, 0, true);
    CQcdControl::DecorateBorder(nullptr, nullptr, 0, true);
    EXPECT_EQ(CQcdList::AddColumn(gui, nullptr, "t", 10, 1), nullptr);
    EXPECT_EQ(CQcdList::AddColumn(nullptr, nullptr, nullptr, 10, 1, true, true, 0, 0), nullptr);
    EXPECT_EQ(CQcdList::CreateColumnHeader(nullptr, "t", 1), nullptr);
    CQcdScrollbar::DecorateHorzScroll(gui, nullptr, 0);
    CQcdScrollbar::DecorateVertScroll(nullptr, nullptr, 0);
    EXPECT_EQ(CQcdTabPages::CreateTabItem(nullptr, "t", nullptr, nullptr, nullptr), nullptr);
    CQcdTabPages::DecorateTabPages(gui, nullptr);
    // The casts pick the overload, since a bare nullptr would suit a control as well as a window.
    EXPECT_EQ(CQcdAlert::Create(static_cast<IQuiControl*>(nullptr), "t", "x", 0, 0, 0), nullptr);
    EXPECT_EQ(CQcdAlert::Create(static_cast<IQuiWindow*>(nullptr), "t", "x", 0, false, 0, 0), nullptr);
    // A box without a toolkit object stays usable: its getters answer null and the image calls
    // below do nothing.
    CQcdMenuBox empty(nullptr, nullptr, false);
    EXPECT_EQ(empty.GetMenu(), nullptr);
    EXPECT_EQ(empty.GetMenuBackground(), nullptr);
    EXPECT_EQ(empty.GetPopupper(), nullptr);
    empty.AddLeftImage(nullptr);
    empty.AddScrollImage(nullptr, nullptr);
    // A factory that gives up on null must do so before it asks for a resource, so no load may
    // have been recorded.
    EXPECT_TRUE(resource->loads.empty());

    // Null names, texts and images with a toolkit object still make the controls.
    RefPtr<IQuiControl> button = QcdAdopt(CQcdButton::CreateButton(gui, 1, nullptr, nullptr, kQcdNoColor));
    EXPECT_TRUE(button);
    RefPtr<IQuiControl> simple = QcdAdopt(CQcdButton::CreateSimpleButton(gui, nullptr, nullptr, 1, 1, 0, 0));
    EXPECT_TRUE(simple);
    RefPtr<IQuiControl> running = QcdAdopt(CQcdCaption::CreateButtonRunning(gui, nullptr, 255));
    EXPECT_TRUE(running);
}

} // namespace
