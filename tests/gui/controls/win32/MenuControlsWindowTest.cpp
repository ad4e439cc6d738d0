// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWindow.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/content/CQuiPopupper.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The popup controls in a real window: a drop-down whose popup opens in a popup window of
// its own, opened by a posted click through the real loop and closed by the control.

namespace {

constexpr RECT kMenuKitPlace{60, 60, 60 + 320, 60 + 120};
constexpr int32_t kMenuKitWidth = kMenuKitPlace.right - kMenuKitPlace.left;
constexpr int32_t kMenuKitHeight = kMenuKitPlace.bottom - kMenuKitPlace.top;

// The native window of the drop-down's popup window while it is open, else null.
HWND OpenPopupWindow(IQuiControl* dropdown)
{
    auto* popupper = dynamic_cast<CQuiPopupper*>(dynamic_cast<IQuiDropdown*>(dropdown)->GetPopupper());
    auto* shown =
        popupper != nullptr ? dynamic_cast<CQuiWindowPopupper*>(popupper->GetOpenPopupper()) : nullptr;
    if (shown == nullptr || shown->GetWindow() == nullptr || shown->GetWindow()->GetGPWindow() == nullptr)
        return nullptr;
    return static_cast<HWND>(shown->GetWindow()->GetGPWindow()->GetHandle());
}

TEST(MenuControlsWindowTest, ADropdownOpensItsPopupWindowOnAClickAndClosesIt)
{
    UseKitPlatform();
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
        RefPtr<IQuiControl> yellow = MakeKitFace(0xFF00FFFF);
        auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
        dropdown->SetBodyControl(yellow.Get());
        dropdown->GetArrangeSetting()->SetHorzMode(1, 80);
        dropdown->GetArrangeSetting()->SetVertMode(1, 40);
        window.Add(control.Get(), 80);

        RunInLoop([&] { window.ClickAt(40, 20); }, 600);
        RunInLoop(
            [&] {
                popup = OpenPopupWindow(control.Get());
                popupShown = popup != nullptr && ::IsWindowVisible(popup);
                pixels = window.Capture();
                EXPECT_TRUE(dropdown->ClosePopup());
            },
            1200);
        RunInLoop(
            [&] {
                popupWindowGone = popup != nullptr && !::IsWindow(popup);
                nothingOpen = !dropdown->ClosePopup();
                window.GetQuiWindow()->Close(0);
            },
            1800);
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, 6000);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
    }
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kMenuKitWidth) * kMenuKitHeight);
    EXPECT_TRUE(SavePngToTestResults("MenuControlsWindowTest", pixels.data(), kMenuKitWidth, kMenuKitHeight));
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, kMenuKitWidth, 40, 60), RGB(128, 128, 128)))
        << "the drop-down's face";
    EXPECT_TRUE(popupShown) << "a posted click opens the popup window through the real loop";
    EXPECT_TRUE(popupWindowGone);
    EXPECT_TRUE(nothingOpen);
    FreeWidgetRegistry();
}

} // namespace
