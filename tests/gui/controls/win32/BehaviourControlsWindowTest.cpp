// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiChanger.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The behaviour controls in a real window: a button, a changer of three faces and a
// focuser, made by kind name through the toolkit object, driven by posted messages through
// the real loop.

namespace {

constexpr int32_t kKitWidth = 240;
constexpr int32_t kKitHeight = 120;

class ClickCounter final : public IQuiControlEvent
{
public:
    bool OnClick(int32_t, QuiEventRecord* record, IBDPropBag*) override
    {
        senders.push_back(record != nullptr ? record->sender : nullptr);
        return false;
    }

    std::vector<IQuiControl*> senders;
};

// The grey pixels of the focuser's mark along the top and left edges of its rectangle
// (the seat 160-240 x 0-120 inset by the painter's margins), where the face is white.
int MarkPixels(const std::vector<uint32_t>& pixels)
{
    int grey = 0;
    for (int32_t x = 165; x < 235; ++x)
        grey += IsNearScreenColour(CapturedColourAt(pixels, kKitWidth, x, 5), RGB(128, 128, 128)) ? 1 : 0;
    for (int32_t y = 6; y < 115; ++y)
        grey += IsNearScreenColour(CapturedColourAt(pixels, kKitWidth, 165, y), RGB(128, 128, 128)) ? 1 : 0;
    return grey;
}

// Dotted: about every other pixel of the 179 looked at.
constexpr int kMarkPixelsAtLeast = 60;

TEST(BehaviourControlsWindowTest, TheChangerStepsItsFacesTheButtonClicksAndTabFocusesTheFocuser)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kKitWidth, 60 + kKitHeight});
        RefPtr<IQuiControl> button = MakeKitControl("button", "ok");
        RefPtr<IQuiControl> buttonFace = MakeKitFace(0xFFFF0000);
        dynamic_cast<IQuiControlY*>(button.Get())->SetControl(buttonFace.Get());
        RefPtr<IQuiControl> changer = MakeKitControl("changer", "steps");
        const uint32_t faceColours[] = {0xFF0000FF, 0xFF00FF00, 0xFF00FFFF};
        std::vector<RefPtr<IQuiControl>> faces;
        for (uint32_t colour : faceColours) {
            faces.push_back(MakeKitFace(colour));
            // Each face fills the changer.
            auto* seat = dynamic_cast<IGPWidgetPlacer*>(
                dynamic_cast<IQuiChanger*>(changer.Get())->AddFace(faces.back().Get()));
            ASSERT_NE(seat, nullptr);
            seat->SetHorzMode(7, 0);
            seat->SetVertMode(7, 0);
        }
        RefPtr<IQuiControl> focuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser("focus"));
        // White, so that the default painter's grey mark shows on it.
        RefPtr<IQuiControl> focusFace = MakeKitFace(0xFFFFFFFF);
        auto* focus = dynamic_cast<IQuiFocuser*>(focuser.Get());
        dynamic_cast<IQuiControlY*>(focuser.Get())->SetControl(focusFace.Get());
        focus->SetDrawMark(true);
        window.Add(button.Get(), 80);
        window.Add(changer.Get(), 80);
        window.Add(focuser.Get(), 80);
        ClickCounter clicks;
        button->AddEventHandler(&clicks, 0, 2, false);

        std::vector<uint32_t> shown[4];
        bool focusedAfterTab = false;
        RunStepsWhenSettled({
            [&] {
                shown[0] = window.Capture();
                window.ClickAt(120, 60);
            },
            [&] {
                shown[1] = window.Capture();
                window.ClickAt(120, 60);
            },
            [&] {
                shown[2] = window.Capture();
                window.ClickAt(40, 60);
                window.PressKey(VK_TAB);
            },
            [&] {
                focusedAfterTab = focus->HasFocus();
                shown[3] = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        for (const std::vector<uint32_t>& pixels : shown)
            ASSERT_EQ(pixels.size(), static_cast<size_t>(kKitWidth) * kKitHeight);
        EXPECT_TRUE(
            SavePngToTestResults("BehaviourControlsWindowTest", shown[3].data(), kKitWidth, kKitHeight));
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown[0], kKitWidth, 40, 60), RGB(0, 0, 255)))
            << "the button's face";
        const COLORREF faceOrder[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0)};
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("after " + std::to_string(step) + " clicks");
            EXPECT_TRUE(
                IsNearScreenColour(CapturedColourAt(shown[step], kKitWidth, 120, 60), faceOrder[step]));
        }
        EXPECT_EQ(clicks.senders.size(), 1u) << "OnClick through the real loop";
        EXPECT_TRUE(focusedAfterTab);
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown[3], kKitWidth, 200, 60), RGB(255, 255, 255)))
            << "the focuser's face";
        // The focuser's seat is x 160-240: the dotted mark runs along its edges 5 pixels in.
        EXPECT_EQ(MarkPixels(shown[2]), 0) << "no mark before the focus";
        EXPECT_GE(MarkPixels(shown[3]), kMarkPixelsAtLeast) << "the focus mark drawn";
        button->RemoveEventHandler(&clicks);
    }
    FreeWidgetRegistry();
}

} // namespace
