// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "QUI/IQuiPicture.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/win32/SolidTestBitmap.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindow.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBullet.h"
#include "QUI/IQuiBulletList.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiShadow.h"
#include "QUI/IQuiTooltip.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/decorations/CLWTooltip.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The decoration controls in a real window: a button inside a background, a border and a
// shadow under a tooltip, a gray around a second button and a bullet list, made by kind
// name through the toolkit object and driven by posted messages through the real loop.

namespace {

constexpr int32_t kDecoratedWidth = 360;
constexpr int32_t kDecoratedHeight = 120;
// The columns of the row: the decorated button, the greyed button, the bullet list.
constexpr int32_t kFirstColumn = 140;
constexpr int32_t kSecondColumn = 120;
constexpr int32_t kListColumn = 100;

class DecorationClickCounter final : public IQuiControlEvent
{
public:
    bool OnClick(int32_t, QuiEventRecord*, IBDPropBag*) override
    {
        ++clicks;
        return false;
    }

    int clicks = 0;
};

// The wrapped control fills the seat its wrapper gives it.
void FillSeat(IQuiControl* wrapped)
{
    if (auto* seat = dynamic_cast<IGPWidgetPlacer*>(wrapped->GetSeat())) {
        seat->SetHorzMode(7, 0);
        seat->SetVertMode(7, 0);
    }
}

// The control wraps the inner control, which then fills it.
RefPtr<IQuiControl> Wrap(const char* kind, IQuiControl* inner)
{
    RefPtr<IQuiControl> wrapper = MakeKitControl(kind, kind);
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(wrapper.Get()))
        buddy->SetControl(inner);
    else if (auto* wrapping = dynamic_cast<IQuiControlY*>(wrapper.Get()))
        wrapping->SetControl(inner);
    FillSeat(inner);
    return wrapper;
}

// The pointer moves onto (50, 50) and stays there, so that a tooltip under it starts its
// hover delay.
void PointerComesToRest(HWND window)
{
    ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(51, 50));
}

int ChannelSpread(COLORREF colour)
{
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    return std::max({r, g, b}) - std::min({r, g, b});
}

// The bands of consecutive rows holding dark pixels between the columns x0 and x1.
int InkBands(const std::vector<uint32_t>& pixels, int32_t x0, int32_t x1)
{
    int bands = 0;
    bool inBand = false;
    for (int32_t y = 0; y < kDecoratedHeight; ++y) {
        bool inked = false;
        for (int32_t x = x0; x < x1 && !inked; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, kDecoratedWidth, x, y);
            inked = GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 384;
        }
        bands += inked && !inBand ? 1 : 0;
        inBand = inked;
    }
    return bands;
}

// A face of the colour under a tooltip whose tip shows the text.
RefPtr<IQuiControl> TextTooltip(uint32_t colour, const char* text, RefPtr<IQuiControl>* face)
{
    *face = MakeKitFace(colour);
    RefPtr<IQuiControl> tooltip = Wrap("tooltip", face->Get());
    dynamic_cast<IQuiTooltip*>(tooltip.Get())->SetTipText(text);
    return tooltip;
}

// What the window of a tooltip's tip shows: its client pixels up to the content's bottom
// right and the content's rectangle; no pixels when the tip is in no window.
struct TipCapture
{
    std::vector<uint32_t> pixels;
    CGPRect rect;

    bool Shown() const { return !pixels.empty(); }
    int32_t Width() const { return rect.right; }
    // The pixels inside the frame that differ from the background just inside it.
    size_t Ink() const
    {
        const COLORREF ground = CapturedColourAt(pixels, Width(), rect.left + 1, rect.top + 1);
        size_t ink = 0;
        for (int32_t y = rect.top + 1; y < rect.bottom - 1; ++y)
            for (int32_t x = rect.left + 1; x < rect.right - 1; ++x)
                if (CapturedColourAt(pixels, Width(), x, y) != ground)
                    ++ink;
        return ink;
    }
};

TipCapture CaptureTip(CLWTooltip* tooltip)
{
    TipCapture capture;
    IGPWidgetImpl* content = tooltip->GetTipWidget();
    IGPWindow* tipWindow = content != nullptr ? content->GetGPWindow() : nullptr;
    if (tipWindow != nullptr) {
        content->GetRectInWindow(nullptr, &capture.rect);
        capture.pixels =
            CaptureClient(static_cast<HWND>(tipWindow->GetHandle()), capture.rect.right, capture.rect.bottom);
    }
    return capture;
}

TEST(DecorationControlsWindowTest, DecorationsDrawAroundTheirControlsAndLetClicksAndTipsThrough)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kDecoratedWidth, 60 + kDecoratedHeight});
        RefPtr<IQuiControl> firstFace = MakeKitFace(0xFFFF0000); // blue on the screen
        RefPtr<IQuiControl> button = Wrap("button", firstFace.Get());
        // The button shares the pointer with the tooltip around it.
        dynamic_cast<IQuiButton*>(button.Get())->SetShareMouse(true);
        RefPtr<IQuiControl> border = Wrap("border", button.Get());
        dynamic_cast<IQuiBorder*>(border.Get())->SetEdgesHV(3, 3);
        RefPtr<IQuiControl> shadow = Wrap("shadow", border.Get());
        dynamic_cast<IQuiShadow*>(shadow.Get())->SetEdges(0, 0, 6, 6);
        RefPtr<IQuiControl> background = Wrap("background", shadow.Get());
        RefPtr<IQuiControl> tooltip = Wrap("tooltip", background.Get());
        RefPtr<IQuiControl> tipFace = MakeKitFace(0xFF00FFFF); // yellow
        dynamic_cast<IQuiTooltip*>(tooltip.Get())->SetTipControl(tipFace.Get());

        // The second button shows a green bitmap over the top half of a green filled face.
        RefPtr<IQuiControl> picture = MakeKitControl("picture", "green");
        RefPtr<IGPBitmap> green =
            RefPtr<IGPBitmap>::Adopt(new SolidTestBitmap(kSecondColumn, 50, 0xFF00FF00));
        dynamic_cast<IQuiPicture*>(picture.Get())->SetImage(green.Get());
        RefPtr<IQuiControl> secondFace = MakeKitFace(0xFF00FF00); // green
        RefPtr<IQuiControl> secondBox = MakeKitBox();
        KitBoxOf(secondBox.Get())->InsertChild(WidgetFromControl(picture.Get()), false);
        KitBoxOf(secondBox.Get())->InsertChild(WidgetFromControl(secondFace.Get()), false);
        FillSeat(secondFace.Get());
        RefPtr<IQuiControl> second = Wrap("button", secondBox.Get());
        RefPtr<IQuiControl> gray = Wrap("gray", second.Get());

        RefPtr<IQuiControl> box = MakeKitBox();
        std::vector<RefPtr<IQuiControl>> bullets;
        for (int i = 0; i < 3; ++i) {
            bullets.push_back(MakeKitControl("bullet", ""));
            KitBoxOf(box.Get())->InsertChild(WidgetFromControl(bullets.back().Get()), false);
        }
        RefPtr<IQuiControl> list = Wrap("bullet_list", box.Get());
        dynamic_cast<IQuiBulletList*>(list.Get())->SetStart(1);
        dynamic_cast<IQuiBulletList*>(list.Get())->SetType(4);

        window.Add(tooltip.Get(), kFirstColumn);
        window.Add(gray.Get(), kSecondColumn);
        RefPtr<IQuiControl> listGround = Wrap("background", list.Get());
        window.Add(listGround.Get(), kListColumn);
        DecorationClickCounter clicks;
        button->AddEventHandler(&clicks, 0, 2, false);
        auto* tipWidget = dynamic_cast<CLWTooltip*>(WidgetFromControl(tooltip.Get()));

        std::vector<uint32_t> before;
        std::vector<uint32_t> after;
        bool shownBeforeRest = true;
        bool shownAfterRest = false;
        // The tip's own delay is the behaviour here: its opening is waited for, with no limit
        // but the hang stop.
        RunStepsWhenSettled({
            [&] {
                shownBeforeRest = tipWidget->IsTipShown();
                before = window.Capture();
                window.ClickAt(60, 60);
            },
            [&] {
                PointerComesToRest(window.Handle());
                RunInLoopWhen([&] { return tipWidget->IsTipShown(); },
                              [&] {
                                  shownAfterRest = true;
                                  after = window.Capture();
                                  window.GetQuiWindow()->Close(0);
                              });
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(before.size(), static_cast<size_t>(kDecoratedWidth) * kDecoratedHeight);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(SavePngToTestResults("DecorationControlsWindowTest", before.data(), kDecoratedWidth,
                                         kDecoratedHeight));
        // The button's face inside the frame, the frame at its edge, the shadow below and right
        // of it over the background.
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(before, kDecoratedWidth, 60, 60), RGB(0, 0, 255)))
            << "the button's face";
        const COLORREF frame = CapturedColourAt(before, kDecoratedWidth, 1, 60);
        const COLORREF shadowed = CapturedColourAt(before, kDecoratedWidth, kFirstColumn - 6, 60);
        const COLORREF ground = CapturedColourAt(before, kDecoratedWidth, kFirstColumn - 3, 1);
        EXPECT_FALSE(IsNearScreenColour(frame, RGB(0, 0, 255))) << "the frame is no part of the face";
        EXPECT_FALSE(IsNearScreenColour(shadowed, RGB(0, 0, 255))) << "the shadow is no part of the face";
        EXPECT_LT(GetRValue(shadowed) + GetGValue(shadowed), GetRValue(ground) + GetGValue(ground))
            << std::hex << "the shadow " << shadowed << " darkens the background " << ground;
        // Through the gray the bitmap goes through the colour effect, (60, 0) greying green to
        // (89, 89, 89); figures and text keep their colours, so the filled face stays green.
        const COLORREF greyed = CapturedColourAt(before, kDecoratedWidth, kFirstColumn + 60, 25);
        EXPECT_LT(ChannelSpread(greyed), 8) << std::hex << "the bitmap through the gray " << greyed;
        EXPECT_TRUE(IsNearScreenColour(greyed, RGB(89, 89, 89))) << std::hex << greyed;
        const COLORREF filled = CapturedColourAt(before, kDecoratedWidth, kFirstColumn + 60, 90);
        EXPECT_TRUE(IsNearScreenColour(filled, RGB(0, 255, 0))) << std::hex << "the filled face " << filled;
        // The list's three numbers, one band of ink rows each.
        EXPECT_EQ(InkBands(before, kFirstColumn + kSecondColumn, kDecoratedWidth), 3)
            << "the bullets' numbers";
        EXPECT_EQ(clicks.clicks, 1) << "the click reached the button through the decorations";
        EXPECT_FALSE(shownBeforeRest);
        EXPECT_TRUE(shownAfterRest) << "the tip opened after the pointer rested";
        button->RemoveEventHandler(&clicks);
    }
    FreeWidgetRegistry();
}

// The library's text tip over a face: the pointer rests, and the tip's window shows the text
// in a frame on its background.
TEST(DecorationControlsWindowTest, ATextTipShowsItsTextFramedWhenThePointerRests)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kDecoratedWidth, 60 + kDecoratedHeight});
        RefPtr<IQuiControl> face;
        RefPtr<IQuiControl> tooltip = TextTooltip(0xFF00FF00, "Saves the form", &face); // green
        window.Add(tooltip.Get(), kDecoratedWidth);
        auto* tipWidget = dynamic_cast<CLWTooltip*>(WidgetFromControl(tooltip.Get()));

        bool shown = false;
        TipCapture tip;
        // Once the tip opens (its delay is the behaviour here), its window is captured when it
        // has settled.
        RunStepsWhenSettled({[&] {
            PointerComesToRest(window.Handle());
            RunInLoopWhen([&] { return tipWidget->IsTipShown(); },
                          [&] {
                              shown = true;
                              RunStepsWhenSettled({[&] {
                                  tip = CaptureTip(tipWidget);
                                  window.GetQuiWindow()->Close(0);
                              }});
                          });
        }});
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        EXPECT_TRUE(shown) << "the tip opened after the pointer rested";
        ASSERT_GT(tip.Width() - tip.rect.left, 20) << "the text gives the tip its width";
        ASSERT_EQ(tip.pixels.size(), static_cast<size_t>(tip.Width()) * tip.rect.bottom);
        EXPECT_TRUE(SavePngToTestResults("DecorationControlsWindowTest_TextTip", tip.pixels.data(),
                                         tip.Width(), tip.rect.bottom));
        const COLORREF frame =
            CapturedColourAt(tip.pixels, tip.Width(), tip.rect.left, tip.rect.top + tip.rect.Height() / 2);
        const COLORREF ground =
            CapturedColourAt(tip.pixels, tip.Width(), tip.rect.left + 1, tip.rect.top + 1);
        EXPECT_NE(frame, ground) << "the frame around the background";
        EXPECT_GT(tip.Ink(), 20u) << "the text drawn on the tip's background";
    }
    FreeWidgetRegistry();
}

// Two text tips in one window, the first hiding after 1 s: the pointer rests on the first
// control, then moves to the second and rests there. The first tip goes and the second opens
// with its own text in a tip window of its own size.
TEST(DecorationControlsWindowTest, ASecondTooltipOpensItsTipOnceThePointerMovesToIt)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kDecoratedWidth, 60 + kDecoratedHeight});
        RefPtr<IQuiControl> firstFace;
        RefPtr<IQuiControl> first = TextTooltip(0xFF00FF00, "Opens", &firstFace); // green
        dynamic_cast<IQuiTooltip*>(first.Get())->SetHideDelay(1);
        RefPtr<IQuiControl> secondFace;
        RefPtr<IQuiControl> second = TextTooltip(0xFFFF0000, "Saves the whole form", &secondFace); // blue
        window.Add(first.Get(), kDecoratedWidth / 2);
        window.Add(second.Get(), kDecoratedWidth / 2);
        auto* firstTip = dynamic_cast<CLWTooltip*>(WidgetFromControl(first.Get()));
        auto* secondTip = dynamic_cast<CLWTooltip*>(WidgetFromControl(second.Get()));

        bool firstShownOnRest = false;
        bool secondShownTooEarly = true;
        bool firstShownAfterDelay = true;
        bool secondShownOnRest = false;
        TipCapture tip;
        // The tips' delays are the behaviour here: each change is waited for, with no limit but
        // the hang stop, and the second tip's window is captured once it has settled.
        RunStepsWhenSettled({[&] {
            PointerComesToRest(window.Handle());
            RunInLoopWhen([&] { return firstTip->IsTipShown(); },
                          [&] {
                              firstShownOnRest = true;
                              secondShownTooEarly = secondTip->IsTipShown();
                              const LPARAM onSecond = MAKELPARAM(kDecoratedWidth / 2 + 50, 50);
                              ::PostMessageW(window.Handle(), WM_MOUSEMOVE, 0, onSecond);
                              ::PostMessageW(window.Handle(), WM_MOUSEMOVE, 0, onSecond + 1);
                              RunInLoopWhen(
                                  [&] { return !firstTip->IsTipShown() && secondTip->IsTipShown(); },
                                  [&] {
                                      firstShownAfterDelay = false;
                                      secondShownOnRest = true;
                                      RunStepsWhenSettled({[&] {
                                          tip = CaptureTip(secondTip);
                                          window.GetQuiWindow()->Close(0);
                                      }});
                                  });
                          });
        }});
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        EXPECT_TRUE(firstShownOnRest) << "the first tip opened after the pointer rested";
        EXPECT_FALSE(secondShownTooEarly);
        EXPECT_FALSE(firstShownAfterDelay) << "the first tip went";
        EXPECT_TRUE(secondShownOnRest) << "the second tip opened after the pointer rested on it";
        ASSERT_TRUE(tip.Shown()) << "the second tip is shown in a window";
        ASSERT_GT(tip.Width() - tip.rect.left, 40) << "the second text gives its tip its width";
        ASSERT_EQ(tip.pixels.size(), static_cast<size_t>(tip.Width()) * tip.rect.bottom);
        EXPECT_TRUE(SavePngToTestResults("DecorationControlsWindowTest_SecondTip", tip.pixels.data(),
                                         tip.Width(), tip.rect.bottom));
        EXPECT_GT(tip.Ink(), 40u) << "the second text drawn on the tip's background";
    }
    FreeWidgetRegistry();
}

} // namespace
