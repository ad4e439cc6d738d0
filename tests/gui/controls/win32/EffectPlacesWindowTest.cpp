// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "GP/IGPAnimator.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQuiAnimator.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiMoney.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/CLQMoney.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControlEvent.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"

// What the effect widgets leave on a real window when their place goes, with the user's mouse
// (SendInput): a money field's caret blinks while the field has the focus and leaves no bar
// once it lost it; a flash and an animator whose seats a click hides leave no frame where
// they stood, and a click there reaches the control that stands there now.

namespace effect_places_window {

constexpr int32_t kHeight = 60;

// Counts the clicks of a control and runs the action on each.
class ClickCounter final : public IQuiControlEvent
{
public:
    bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        ++clicks;
        if (action)
            action();
        return false;
    }
    int clicks = 0;
    std::function<void()> action;
};

// An animation that never ends and leaves its frames as the inner widget draws them.
class EndlessAnimator final : public CLQRefCountImpl<EndlessAnimator, CLQObjectImpl<IGPAnimator>>
{
public:
    void Arrange(IGPSurface*, CGPAnimatorFrame*) override {}
    void BeginDraw(IGPSurface*, CGPAnimatorFrame*) override {}
    void EndDraw(IGPSurface*, CGPAnimatorFrame*) override {}
    void Reapply(IGPSurface*, const CGPRect*, GPClipToken**) override {}
    void Unapply(IGPSurface*, GPClipToken*) override {}
    bool IsFinished() override { return false; }

private:
    friend class CLQRefCountImpl<EndlessAnimator, CLQObjectImpl<IGPAnimator>>;
    ~EndlessAnimator() = default;

    int m_count = 1;
};

POINT OnScreen(HWND window, int32_t x, int32_t y)
{
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    return point;
}

// The pixels of the rectangle near the colour.
size_t CountNear(const std::vector<uint32_t>& pixels, int32_t width, const CGPRect& rect, COLORREF colour)
{
    size_t count = 0;
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, kHeight); ++y)
        for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, width); ++x)
            count += IsNearScreenColour(CapturedColourAt(pixels, width, x, y), colour) ? 1 : 0;
    return count;
}

// Pictures of the window as the screen shows it, taken 100 ms apart, without a redraw.
std::vector<std::vector<uint32_t>> Watch(HWND window, int32_t width, int count)
{
    std::vector<std::vector<uint32_t>> pictures;
    for (int i = 0; i < count; ++i) {
        PumpFor(100);
        pictures.push_back(CaptureClient(window, width, kHeight));
    }
    return pictures;
}

void PlaceSeat(IGPWidgetSeat* seat, int32_t width)
{
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat)) {
        placer->SetHorzMode(width > 0 ? 1 : 7, width);
        placer->SetVertMode(7, 0);
    }
}

constexpr int32_t kMoneyWidth = 140;
constexpr int32_t kOtherWidth = 60;
constexpr int32_t kMoneyWindowWidth = kMoneyWidth + kOtherWidth;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A money field behind a focuser beside a green face behind another focuser, white digits on
// the window's black. Before the first click the field shows no caret; clicked, its caret
// blinks under the units in the digits' white; once the face is clicked and takes the focus,
// the field shows no bar there any more, in any picture.
TEST(EffectPlacesWindowTest, AMoneyFieldShowsItsCaretOnlyWhileItHasTheFocus)
{
    UseKitPlatform();
    IQXVGui* gui = GetToolkitObject();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kMoneyWindowWidth, 60 + kHeight});
        RefPtr<IQuiControl> field = MakeKitControl("money", "amount", KitArguments({KitByte(6)}).Get());
        RefPtr<IQuiControl> fieldFocuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser("field"));
        dynamic_cast<IQuiControlY*>(fieldFocuser.Get())->SetControl(field.Get());
        PlaceSeat(field->GetSeat(), 0);
        auto* money = dynamic_cast<IQuiMoney*>(field.Get());
        money->SetDigitArrangeType(1);
        money->SetDigitArrangeSize(16);
        money->GetDigits()->GetFont().SetTextColor(0xFFFFFFFF);
        money->GetDigits()->GetFont().SetTransparentBack(true);
        RefPtr<IQuiControl> face = MakeKitFace(0xFF00A000);
        RefPtr<IQuiControl> faceFocuser = RefPtr<IQuiControl>::Adopt(gui->CreateFocuser("face"));
        dynamic_cast<IQuiControlY*>(faceFocuser.Get())->SetControl(face.Get());
        PlaceSeat(face->GetSeat(), 0);
        window.Add(fieldFocuser.Get(), kMoneyWidth);
        window.Add(faceFocuser.Get(), kOtherWidth);
        auto* fieldFocus = dynamic_cast<IQuiFocuser*>(fieldFocuser.Get());
        auto* faceFocus = dynamic_cast<IQuiFocuser*>(faceFocuser.Get());

        std::vector<std::vector<uint32_t>> before;
        std::vector<std::vector<uint32_t>> focused;
        std::vector<std::vector<uint32_t>> after;
        CGPRect bar; // under the units cell, in the window
        bool fieldTookTheFocus = false;
        bool faceTookTheFocus = false;
        RunStepsWhenSettled({
            [&] {
                CGPRect fieldRect;
                WidgetFromControl(field.Get())->GetRectInWindow(nullptr, &fieldRect);
                CGPRect units;
                dynamic_cast<CLQMoney*>(WidgetFromControl(field.Get()))->GetWordRect(2, &units, nullptr, 0);
                bar = CGPRect(fieldRect.left + units.left + 1, fieldRect.top + units.bottom - 2,
                              fieldRect.left + units.right - 1, fieldRect.top + units.bottom);
                before = Watch(window.Handle(), kMoneyWindowWidth, 4);
                SendScreenClick(OnScreen(window.Handle(), fieldRect.left + 20, fieldRect.top + 10));
            },
            [&] {
                fieldTookTheFocus = fieldFocus->HasFocus();
                focused = Watch(window.Handle(), kMoneyWindowWidth, 8);
                SendScreenClick(OnScreen(window.Handle(), kMoneyWidth + kOtherWidth / 2, kHeight / 2));
            },
            [&] {
                faceTookTheFocus = faceFocus->HasFocus() && !fieldFocus->HasFocus();
                after = Watch(window.Handle(), kMoneyWindowWidth, 8);
                after.push_back(window.Capture());
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_FALSE(after.empty());
        ASSERT_EQ(after.back().size(), static_cast<size_t>(kMoneyWindowWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults("EffectPlacesWindowTest-money-unfocused", after.back().data(),
                                         kMoneyWindowWidth, kHeight));
        EXPECT_TRUE(fieldTookTheFocus) << "the click focused the field";
        EXPECT_TRUE(faceTookTheFocus) << "the second click moved the focus to the face";
        const size_t whole = static_cast<size_t>(bar.Width() * bar.Height());
        ASSERT_GT(whole, 0u);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(CountNear(before[i], kMoneyWindowWidth, bar, kWhite), 0u)
                << "before the focus, picture " << i;
        size_t on = 0;
        for (const std::vector<uint32_t>& picture : focused) {
            const size_t lit = CountNear(picture, kMoneyWindowWidth, bar, kWhite);
            EXPECT_TRUE(lit == 0 || lit == whole) << "the bar is whole or gone: " << lit;
            if (lit == whole && on++ == 0) {
                EXPECT_TRUE(SavePngToTestResults("EffectPlacesWindowTest-money-focused", picture.data(),
                                                 kMoneyWindowWidth, kHeight));
            }
        }
        EXPECT_GT(on, 0u) << "the caret shows with the focus";
        EXPECT_LT(on, focused.size()) << "and blinks";
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(CountNear(after[i], kMoneyWindowWidth, bar, kWhite), 0u)
                << "after the focus went, picture " << i;
    }
    FreeWidgetRegistry();
}

constexpr int32_t kCellWidth = 60;
constexpr int32_t kRowWidth = 4 * kCellWidth;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A box of four cells 60 pixels wide: a flash blinking a red button, an animator playing a
// blue face, a yellow button and a green button whose click hides the box's first two seats.
// Clicked, the box shows the yellow and the green buttons from its left, and from the
// effects' next ticks on the flash and the animator leave no frame there; a click where the
// flash stood reaches the yellow button, never the hidden red one.
TEST(EffectPlacesWindowTest, HiddenSeatsLeaveNoFramesAndTakeNoPresses)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kRowWidth, 60 + kHeight});
        RefPtr<IQuiControl> boxControl = MakeKitControl("box", "row");
        auto* box = dynamic_cast<IQuiBoxBase*>(boxControl.Get());
        auto* row = dynamic_cast<CLKLayoutBox*>(WidgetFromControl(boxControl.Get()));
        ASSERT_NE(row, nullptr);
        box->SetDirection(0);

        RefPtr<IQuiControl> redFace;
        RefPtr<IQuiControl> red = MakeKitWrapping("button", 0xFF0000FF, &redFace);
        RefPtr<IQuiControl> flashControl = MakeKitControl("flash", "blink");
        dynamic_cast<IQuiControlY*>(flashControl.Get())->SetControl(red.Get());

        RefPtr<IQuiControl> blueFace;
        RefPtr<IQuiControl> animatorControl = MakeKitWrapping("animator", 0xFFFF0000, &blueFace);
        RefPtr<IGPAnimator> endless = RefPtr<IGPAnimator>::Adopt(new EndlessAnimator());
        dynamic_cast<IQuiAnimator*>(animatorControl.Get())->SetAnimator(endless.Get());

        RefPtr<IQuiControl> yellowFace;
        RefPtr<IQuiControl> yellow = MakeKitWrapping("button", 0xFF00FFFF, &yellowFace);
        RefPtr<IQuiControl> greenFace;
        RefPtr<IQuiControl> green = MakeKitWrapping("button", 0xFF00FF00, &greenFace);
        for (IQuiControl* face : {redFace.Get(), blueFace.Get(), yellowFace.Get(), greenFace.Get()})
            PlaceSeat(face->GetSeat(), 0);
        PlaceSeat(red->GetSeat(), 0);
        for (IQuiControl* cell : {flashControl.Get(), animatorControl.Get(), yellow.Get(), green.Get()})
            PlaceSeat(box->AddItem(cell, false), kCellWidth);

        ClickCounter redClicks;
        ClickCounter yellowClicks;
        ClickCounter greenClicks;
        greenClicks.action = [&] { row->HideChildren(2, true); };
        red->AddEventHandler(&redClicks, 0, 2, false);
        yellow->AddEventHandler(&yellowClicks, 0, 2, false);
        green->AddEventHandler(&greenClicks, 0, 2, false);
        window.Add(boxControl.Get(), kRowWidth);

        std::vector<std::vector<uint32_t>> playing;
        std::vector<std::vector<uint32_t>> hidden;
        std::vector<uint32_t> shown;
        RunStepsWhenSettled({
            [&] {
                // 800 ms: the flash shows for 300 ms and hides for 300 ms.
                playing = Watch(window.Handle(), kRowWidth, 8);
                SendScreenClick(OnScreen(window.Handle(), 3 * kCellWidth + kCellWidth / 2, kHeight / 2));
            },
            [&] {
                // A frame shown at the click goes at the effect's next tick, 300 ms at most.
                PumpFor(400);
                hidden = Watch(window.Handle(), kRowWidth, 8);
                SendScreenClick(OnScreen(window.Handle(), kCellWidth / 2, kHeight / 2));
            },
            [&] {
                shown = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
        red->RemoveEventHandler(&redClicks);
        yellow->RemoveEventHandler(&yellowClicks);
        green->RemoveEventHandler(&greenClicks);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kRowWidth) * kHeight);
        ASSERT_FALSE(hidden.empty());
        EXPECT_TRUE(
            SavePngToTestResults("EffectPlacesWindowTest-hidden", hidden.back().data(), kRowWidth, kHeight));
        const CGPRect first(0, 0, kCellWidth, kHeight);
        const CGPRect second(kCellWidth, 0, 2 * kCellWidth, kHeight);
        const CGPRect whole(0, 0, kRowWidth, kHeight);
        // While they play, the flash shows its red in some pictures and the animator its blue.
        size_t redShown = 0;
        size_t blueShown = 0;
        for (const std::vector<uint32_t>& picture : playing) {
            const bool red = CountNear(picture, kRowWidth, first, kRed) > 0;
            const bool blue = CountNear(picture, kRowWidth, second, kBlue) > 0;
            if (red && blue && redShown == 0) {
                EXPECT_TRUE(SavePngToTestResults("EffectPlacesWindowTest-playing", picture.data(), kRowWidth,
                                                 kHeight));
            }
            redShown += red ? 1 : 0;
            blueShown += blue ? 1 : 0;
        }
        EXPECT_GT(redShown, 0u) << "the flash blinks";
        EXPECT_GT(blueShown, 0u) << "the animator draws its frames";
        EXPECT_EQ(greenClicks.clicks, 1);
        for (size_t i = 0; i < hidden.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(CountNear(hidden[i], kRowWidth, whole, kRed), 0u) << "no frame of the flash";
            EXPECT_EQ(CountNear(hidden[i], kRowWidth, whole, kBlue), 0u) << "no frame of the animator";
        }
        EXPECT_GT(CountNear(hidden.back(), kRowWidth, first, kYellow), 0u) << "the yellow button moved left";
        EXPECT_GT(CountNear(hidden.back(), kRowWidth, second, kGreen), 0u) << "and the green one after it";
        EXPECT_EQ(redClicks.clicks, 0) << "the hidden button took no press";
        EXPECT_EQ(yellowClicks.clicks, 1) << "the press reached the button standing there";
        EXPECT_EQ(CountNear(shown, kRowWidth, whole, kRed), 0u);
        EXPECT_EQ(CountNear(shown, kRowWidth, whole, kBlue), 0u);
    }
    FreeWidgetRegistry();
}

} // namespace effect_places_window
