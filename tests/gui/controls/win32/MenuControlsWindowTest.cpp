// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWindow.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiStatic.h"
#include "QUI/IQuiToolbar.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The popup controls in a real window: a drop-down whose popup opens in a popup window of
// its own, opened by a posted click through the real loop and closed by the control; a
// combo, a menu and a toolbar whose popups open in windows beside them.

namespace {

// Checks popup controls through what a user would see and do: clicks are posted into a running
// message loop, and the results are read back as window handles, rectangles and captured pixels. A
// test builds its controls in an inner block, queues its steps and a hang stop, and then enters
// the loop with Show. The steps share local variables declared outside the block, so the checks
// after it still have their values once the window is gone. A click and the reading of its effect
// stand in separate steps, because the loop has to handle the posted click in between.
constexpr RECT kMenuKitPlace{60, 60, 60 + 320, 60 + 120};
constexpr int32_t kMenuKitWidth = kMenuKitPlace.right - kMenuKitPlace.left;
constexpr int32_t kMenuKitHeight = kMenuKitPlace.bottom - kMenuKitPlace.top;

// The native window of the popupper's popup window while it is open, else null.
HWND OpenWindowOf(CQuiPopupper* popupper)
{
    // A null popupper, nothing open, or an open popupper of another kind all give null here, as a
    // dynamic_cast of a null pointer is null.
    auto* shown =
        popupper != nullptr ? dynamic_cast<CQuiWindowPopupper*>(popupper->GetOpenPopupper()) : nullptr;
    // The links are tested from left to right, so a popupper without a window, or a window without
    // a native one yet, reads as not open.
    if (shown == nullptr || shown->GetWindow() == nullptr || shown->GetWindow()->GetGPWindow() == nullptr)
        return nullptr;
    return static_cast<HWND>(shown->GetWindow()->GetGPWindow()->GetHandle());
}

// The native window of the drop-down's popup window while it is open, else null.
HWND OpenPopupWindow(IQuiControl* dropdown)
{
    // The control passed in must be a drop-down, since the inner cast is used without a test. Its
    // popupper may be null, which OpenWindowOf turns into a null handle.
    return OpenWindowOf(dynamic_cast<CQuiPopupper*>(dynamic_cast<IQuiDropdown*>(dropdown)->GetPopupper()));
}

TEST(MenuControlsWindowTest, ADropdownOpensItsPopupWindowOnAClickAndClosesIt)
{
    UseKitPlatform();
    // These outlive the block below: the handle is compared after the popup has closed, and the
    // pixels are checked after the window is gone.
    std::vector<uint32_t> pixels;
    HWND popup = nullptr;
    bool popupShown = false;
    bool popupWindowGone = false;
    bool nothingOpen = false;
    {
        ControlKitWindow window(kMenuKitPlace);
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateDropdown", "drop", {KitBool(false)});
        RefPtr<IQuiControl> face = MakeKitFace(0xFF808080);
        dynamic_cast<IQuiControlY*>(control.Get())->SetControl(face.Get());
        // Colours are written with red in the lowest byte, so 0xFF00FFFF is red and green at full
        // with no blue, which is yellow.
        RefPtr<IQuiControl> yellow = MakeKitFace(0xFF00FFFF);
        auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
        dropdown->SetBodyControl(yellow.Get());
        dropdown->GetArrangeSetting()->SetHorzMode(1, 80);
        dropdown->GetArrangeSetting()->SetVertMode(1, 40);
        window.Add(control.Get(), 80);

        // The steps are queued before Show, which runs the loop they need. They run in the order
        // written, and each step relies on what the one before it left behind.
        RunStepsWhenSettled({
            [&] { window.ClickAt(40, 20); },
            [&] {
                popup = OpenPopupWindow(control.Get());
                // Visibility has to be read while the popup is open, because the same step closes
                // it further down.
                popupShown = popup != nullptr && ::IsWindowVisible(popup);
                pixels = window.Capture();
                // The first close must report true because a popup was open. Whether its window is
                // really destroyed is left to the next step.
                EXPECT_TRUE(dropdown->ClosePopup());
            },
            [&] {
                // The saved handle must have been real and must now name no window. The null test
                // keeps a popup that never opened from counting as one that closed.
                popupWindowGone = popup != nullptr && !::IsWindow(popup);
                // A second close has nothing to act on and returns false, which shows that the
                // control's own state was cleared along with the window.
                nothingOpen = !dropdown->ClosePopup();
                window.GetQuiWindow()->Close(0);
            },
        });
        // If the steps stall, this ends the loop with 99. Show hands back the value given to
        // Close, so the check for 0 below tells a normal end from a hang.
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
    }
    // Stops the test before the pixels are indexed if the capture is missing or has another size;
    // 320 by 120 gives 38400 pixels.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kMenuKitWidth) * kMenuKitHeight);
    EXPECT_TRUE(SavePngToTestResults("MenuControlsWindowTest", pixels.data(), kMenuKitWidth, kMenuKitHeight));
    // The point lies in the 80-pixel-wide drop-down, below the click at y 20. The popup has a
    // window of its own, so the face still shows here while it is open.
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, kMenuKitWidth, 40, 60), RGB(128, 128, 128)))
        << "the drop-down's face";
    EXPECT_TRUE(popupShown) << "a posted click opens the popup window through the real loop";
    EXPECT_TRUE(popupWindowGone);
    EXPECT_TRUE(nothingOpen);
    // The registry is freed after the block, when the controls and the window that used its
    // widgets have been released.
    FreeWidgetRegistry();
}

// The ids of the clicks the handler heard, in order.
std::vector<int32_t> ClickedIds(const KitEventHandler& handler)
{
    std::vector<int32_t> ids;
    for (const KitEvent& event : handler.m_events) {
        // Events of other kinds are passed over, so a test can compare the whole list and so catch
        // a missing, doubled or wrong click in one check.
        if (event.operation == "OnClick")
            ids.push_back(event.value);
    }
    return ids;
}

// The library's menu with two text items on a white background: the captions' dark text in
// their cells, and a posted click on the second reports its id.
TEST(MenuControlsWindowTest, ALibraryMenusTextItemsShowAndReportTheirClick)
{
    UseKitPlatform();
    std::vector<uint32_t> pixels;
    CGPRect captions[2];
    std::vector<int32_t> clicked;
    // The menu keeps a pointer to this handler, so it is declared outside the block and outlives
    // the menu.
    KitEventHandler handler;
    {
        ControlKitWindow window(kMenuKitPlace);
        RefPtr<IQuiControl> menuControl = MakeKitControl("menu", "menu");
        auto* menu = KitAs<IQuiMenu>(menuControl);
        // AddTextItem returns the row it filled, so id 7 sits in row 0 and id 42 in row 1. The
        // cell lookups below count rows, while the click reports the id.
        ASSERT_EQ(menu->AddTextItem(7, "&Open", nullptr, nullptr), 0);
        ASSERT_EQ(menu->AddTextItem(42, "&Close", nullptr, nullptr), 1);
        menuControl->AddEventHandler(&handler, 0, 2, false);
        RefPtr<IQuiControl> ground = MakeKitControl("background", "");
        dynamic_cast<IQuiBuddy*>(ground.Get())->SetControl(menuControl.Get());
        window.Add(ground.Get(), 120);
        // The widget is taken from the menu and not from the ground around it, since only the
        // menu's widget can be asked for its cells.
        auto* menuWidget = dynamic_cast<CLQMenu*>(WidgetFromControl(menuControl.Get()));

        RunStepsWhenSettled({
            [&] {
                // The picture and the cell rectangles are taken in the same step, before the
                // click, so they describe the same state of the menu.
                pixels = window.Capture();
                for (int32_t row = 0; row < 2; ++row)
                    menuWidget->GetCellWidget(row, kMenuContentColumn)
                        ->GetRectInWindow(nullptr, &captions[row]);
                const CGPPoint item = KitCentreOf(menuWidget->GetCellWidget(1, kMenuContentColumn));
                window.ClickAt(item.x, item.y);
            },
            [&] {
                clicked = ClickedIds(handler);
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
        // The handler is detached while the menu is still alive; the control's reference is
        // dropped at the end of the block.
        menuControl->RemoveEventHandler(&handler);
    }
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kMenuKitWidth) * kMenuKitHeight);
    EXPECT_TRUE(SavePngToTestResults("MenuControlsWindowTest_TextItems", pixels.data(), kMenuKitWidth,
                                     kMenuKitHeight));
    for (int32_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const CGPRect& cell = captions[row];
        // A cell that collapsed to nothing would leave the ink count below with no pixels to look
        // at, so the width is checked first.
        EXPECT_GT(cell.Width(), 10) << "the caption gives its cell a width";
        size_t ink = 0;
        for (int32_t y = cell.top; y < cell.bottom; ++y) {
            for (int32_t x = cell.left; x < cell.right; ++x) {
                const COLORREF colour = CapturedColourAt(pixels, kMenuKitWidth, x, y);
                // A pixel counts as ink when its three channels add up to less than 288, an
                // average below 96. Black gives 0 and counts, a grey of 100 gives 300 and does
                // not, and white gives 765.
                ink += GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 96 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 10u) << "the caption's text";
    }
    EXPECT_LE(captions[0].bottom, captions[1].top) << "one row under the other";
    // The list must hold exactly one entry: a second report of the click, or one from row 0, fails
    // as well.
    EXPECT_EQ(clicked, std::vector<int32_t>{42});
    FreeWidgetRegistry();
}

} // namespace

namespace {

// The window is 420 by 100 pixels. The controls added later take 320 of the width, which leaves a
// strip on the right for a click that hits none of them.
constexpr RECT kPopupKitPlace{60, 60, 60 + 420, 60 + 100};
constexpr int32_t kPopupKitWidth = kPopupKitPlace.right - kPopupKitPlace.left;
// The kit window and the room below it where the popups open.
constexpr RECT kPopupScreenArea{kPopupKitPlace.left, kPopupKitPlace.top, kPopupKitPlace.right,
                                kPopupKitPlace.bottom + 160};
// Where the combo starts in the window: after the drop-down's 60 pixels and the menu's 100. It has
// to follow the widths and the order of the window.Add calls in the test.
constexpr int32_t kComboLeft = 160;
constexpr int32_t kComboWidth = 100;
// Must be more tools than the toolbar's 60 pixels can show, because the test opens the overflow
// menu.
constexpr int kToolCount = 8;
constexpr const char* kComboItems[] = {"Alpha", "Beta", "Gamma"};

// What a task saw of one popup window.
struct SeenPopup
{
    // Kept after the popup closes, so that a later step can ask whether the window still exists.
    // The defaults describe a popup that was not seen, so a skipped step fails the checks.
    HWND window = nullptr;
    bool shown = false;
    RECT rect{};
};

// Has to be called while the popup is open. The rectangle is in screen coordinates and stays zero
// when there is no window.
SeenPopup SeePopup(CQuiPopupper* popupper)
{
    SeenPopup seen;
    seen.window = OpenWindowOf(popupper);
    seen.shown = seen.window != nullptr && ::IsWindowVisible(seen.window);
    if (seen.window != nullptr)
        ::GetWindowRect(seen.window, &seen.rect);
    return seen;
}

// The screen's pixel at the screen point, in a capture of kPopupScreenArea.
COLORREF ScreenColourAt(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
{
    // The capture starts at the area's corner (60, 60), so the screen point (220, 160) is the
    // capture's pixel (160, 100). The point must lie inside the area.
    return CapturedColourAt(pixels, kPopupScreenArea.right - kPopupScreenArea.left, x - kPopupScreenArea.left,
                            y - kPopupScreenArea.top);
}

POINT ClientCentreOf(IGPWidgetImpl* widget)
{
    const CGPPoint centre = KitCentreOf(widget);
    return POINT{centre.x, centre.y};
}

// The pixels must be a full capture of kPopupScreenArea, 420 by 260, since the size is taken from
// the area and not from the vector.
bool SaveScreenArea(const char* name, const std::vector<uint32_t>& pixels)
{
    return SavePngToTestResults(name, pixels.data(), kPopupScreenArea.right - kPopupScreenArea.left,
                                kPopupScreenArea.bottom - kPopupScreenArea.top);
}

TEST(MenuControlsWindowTest, TheComboMenuAndToolbarOpenTheirPopupWindowsThroughTheRealLoop)
{
    UseKitPlatform();
    std::vector<uint32_t> comboPixels;
    std::vector<uint32_t> toolbarPixels;
    SeenPopup comboPopup;
    SeenPopup overflowPopup;
    CGPRect listRect;
    std::vector<CGPRect> itemRects;
    bool comboPopupGone = false;
    std::vector<int32_t> clicked;
    KitEventHandler handler;
    {
        ControlKitWindow window(kPopupKitPlace);
        RefPtr<IQuiControl> dropdown = MakeKitControlByCreator("CreateDropdown", "drop", {KitBool(false)});
        RefPtr<IQuiControl> grey = MakeKitFace(0xFF808080);
        dynamic_cast<IQuiControlY*>(dropdown.Get())->SetControl(grey.Get());

        RefPtr<IQuiControl> menuControl = MakeKitMenu("menu");
        auto* menu = KitAs<IQuiMenu>(menuControl);
        RefPtr<IQuiControl> seven = MakeKitFace(0xFF0000FF);
        RefPtr<IQuiControl> fortyTwo = MakeKitFace(0xFFFF0000);
        // Id 7 goes into row 0 and id 42 into row 1, the row that the third step clicks.
        menu->AddItem(7, seven.Get(), nullptr, nullptr);
        menu->AddItem(42, fortyTwo.Get(), nullptr, nullptr);
        menuControl->AddEventHandler(&handler, 0, 2, false);

        RefPtr<IQuiControl> comboControl = MakeKitCombo("combo");
        auto* combo = KitAs<IQuiCombo>(comboControl);
        RefPtr<IQuiControl> arrow = MakeKitFace(0xFF000000);
        combo->SetButtonContentControl(arrow.Get());
        // The list's items are texts in its rows.
        auto* list = KitAs<IQuiList>(combo->GetListControl());
        std::vector<RefPtr<IQuiControl>> items;
        for (const char* text : kComboItems) {
            // The statics are also kept here, so that their rectangles can be asked for once the
            // list is open.
            items.push_back(MakeKitControl("static", ""));
            KitAs<IQuiStatic>(items.back())->SetText(text);
            list->AddRow(items.back().Get());
        }
        // The combo's popup belongs to the drop-down inside it, so that drop-down's popupper is
        // the one to watch.
        auto* comboPopupper =
            dynamic_cast<CQuiPopupper*>(KitAs<IQuiDropdown>(combo->GetDropdownControl())->GetPopupper());

        RefPtr<IQuiControl> toolbarControl = MakeKitControl("toolbar", "bar", nullptr);
        auto* toolbar = KitAs<IQuiToolbar>(toolbarControl);
        std::vector<RefPtr<IQuiControl>> tools;
        for (int i = 0; i < kToolCount; ++i) {
            RefPtr<IQuiControl> face;
            tools.push_back(MakeKitWrapping("mouser", i % 2 == 0 ? 0xFF00FFFF : 0xFFFF00FF, &face));
            tools.push_back(face);
            // The vector holds a wrapper followed by its face, so after both are pushed the
            // wrapper is the last but one: index 0 for the first tool, 2 for the second.
            toolbar->AddItem(tools[tools.size() - 2].Get(), false);
        }
        auto* overflow = KitAs<IQuiDropdown>(toolbar->GetOverflowControl());
        RefPtr<IQuiControl> more = MakeKitFace(0xFF000000);
        overflow->SetControl(more.Get());
        overflow->GetArrangeSetting()->SetHorzMode(1, 60);
        overflow->GetArrangeSetting()->SetVertMode(1, 40);

        // The order and widths fix the layout: drop-down 0 to 60, menu to 160, combo to 260,
        // toolbar to 320. The outside click at x 400 and kComboLeft depend on it.
        window.Add(dropdown.Get(), 60);
        window.Add(menuControl.Get(), 100);
        window.Add(comboControl.Get(), kComboWidth);
        window.Add(toolbarControl.Get(), 60);

        POINT button{};
        RunStepsWhenSettled({
            [&] {
                // The centre is worked out inside the step, when the window has been laid out and
                // the widget has its place.
                button = ClientCentreOf(WidgetFromControl(combo->GetDropdownControl()));
                window.ClickAt(button.x, button.y);
            },
            [&] {
                comboPopup = SeePopup(comboPopupper);
                // The popup lies outside the kit window, so the picture is taken from the screen
                // area that covers both.
                comboPixels = CaptureScreenArea(kPopupScreenArea);
                // The list and its items are measured while the popup is open. Their rectangles
                // count from the popup window's corner, not the kit window's.
                WidgetFromControl(list)->GetRectInWindow(nullptr, &listRect);
                for (const RefPtr<IQuiControl>& item : items) {
                    itemRects.emplace_back();
                    WidgetFromControl(item.Get())->GetRectInWindow(nullptr, &itemRects.back());
                }
                window.ClickAt(kPopupKitWidth - 20, 50); // outside every control
            },
            [&] {
                // Both sides must agree: the native window is destroyed and the popupper no longer
                // reports an open one.
                comboPopupGone = comboPopup.window != nullptr && !::IsWindow(comboPopup.window) &&
                                 comboPopupper->GetOpenPopupper() == nullptr;
                // The menu is clicked only after the combo's popup has been closed by the click
                // before, so this click goes to the menu.
                const POINT item = ClientCentreOf(dynamic_cast<CLQMenu*>(WidgetFromControl(menuControl.Get()))
                                                      ->GetCellWidget(1, kMenuContentColumn));
                window.ClickAt(item.x, item.y);
            },
            [&] {
                clicked = ClickedIds(handler);
                const POINT more = ClientCentreOf(WidgetFromControl(toolbar->GetOverflowControl()));
                window.ClickAt(more.x, more.y);
            },
            [&] {
                overflowPopup = SeePopup(dynamic_cast<CQuiPopupper*>(overflow->GetPopupper()));
                toolbarPixels = CaptureScreenArea(kPopupScreenArea);
                // A true result confirms that the menu was still open, and it is closed before the
                // window that owns the toolbar.
                EXPECT_TRUE(overflow->ClosePopup());
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
        menuControl->RemoveEventHandler(&handler);
    }
    EXPECT_TRUE(SaveScreenArea("MenuControlsWindowTest_Combo", comboPixels));
    EXPECT_TRUE(SaveScreenArea("MenuControlsWindowTest_Toolbar", toolbarPixels));
    EXPECT_TRUE(comboPopup.shown) << "the combo's button opens its popup window";
    EXPECT_GE(comboPopup.rect.right - comboPopup.rect.left, kComboWidth) << "at least the combo's width";
    // The popup must start at 60 + 160 = 220 on the screen, and its top at 160, the kit window's
    // lower edge.
    EXPECT_EQ(comboPopup.rect.left, kPopupKitPlace.left + kComboLeft)
        << "below the combo, from its left edge";
    EXPECT_EQ(comboPopup.rect.top, kPopupKitPlace.bottom);
    // The loop uses the same index for the rectangles and the captions, so their counts must agree
    // first.
    ASSERT_EQ(itemRects.size(), std::size(kComboItems));
    for (size_t row = 0; row < itemRects.size(); ++row) {
        SCOPED_TRACE(kComboItems[row]);
        // The popup window's client area starts at its corner.
        CGPRect item = itemRects[row];
        // Moves a copy from popup to screen coordinates. With the popup at (220, 160), the item's
        // point (10, 5) becomes (230, 165), and ScreenColourAt reads pixel (170, 105) of the
        // capture.
        item.Offset(comboPopup.rect.left, comboPopup.rect.top);
        EXPECT_EQ(itemRects[row].Width(), listRect.Width()) << "the row spans the list";
        // The list may be up to two pixels narrower than the combo, so 98 is enough.
        EXPECT_GE(listRect.Width(), kComboWidth - 2);
        size_t ink = 0;
        for (int32_t y = item.top; y < item.bottom; ++y) {
            for (int32_t x = item.left; x < item.right; ++x) {
                const COLORREF colour = ScreenColourAt(comboPixels, x, y);
                ink += GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 96 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 10u) << "the item's text in its row";
    }
    EXPECT_TRUE(comboPopupGone) << "a click outside closes the popup window";
    EXPECT_EQ(clicked, std::vector<int32_t>{42});
    EXPECT_TRUE(overflowPopup.shown) << "the overflow menu opens";
    FreeWidgetRegistry();
}

} // namespace
