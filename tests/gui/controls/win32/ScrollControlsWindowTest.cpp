// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"
#include "gui/painting/support/FakeImages.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiPanel.h"
#include "QUI/IQuiPicturePile.h"
#include "QUI/IQuiScrollArrow.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The scroll frame, the panel and the picture pile in a real window: a frame with both bars
// over striped content scrolled by a posted wheel step and a posted click on its vertical
// bar's arrow, a panel of two faces at their rectangles, and a pile playing three frames.

namespace {

constexpr int32_t kFrameWidth = 200;
constexpr int32_t kPanelWidth = 200;
constexpr int32_t kPileWidth = 100;
constexpr int32_t kWindowWidth = kFrameWidth + kPanelWidth + kPileWidth;
constexpr int32_t kWindowHeight = 160;
// Away from the screen's corner, so that the wheel message's screen point differs from
// the client point it is meant for.
constexpr int32_t kLeft = 70;
constexpr int32_t kTop = 50;
// Where the content is read back: inside the frame, clear of its bars.
constexpr int32_t kProbeX = 50;
constexpr int32_t kProbeY = 50;

// A frame of one colour (0x00RRGGBB pixels, as device-independent bitmaps keep them).
class SolidFrame final : public FakeBitmap
{
public:
    SolidFrame(uint32_t rgb, int delay) : FakeBitmap("IGPBitmap"), m_pixels(40 * 40, rgb), m_delay(delay)
    {
        width = 40;
        height = 40;
    }
    uint32_t* GetPixels() override { return m_pixels.data(); }
    uint32_t GetPixel(int, int) override { return m_pixels[0]; }
    int GetDelay() override { return m_delay; }

private:
    std::vector<uint32_t> m_pixels;
    int m_delay;
};

COLORREF ColourOfContent(int32_t x, int32_t y)
{
    return static_cast<COLORREF>(KitStripesWidget::ColourAt(x, y) & 0x00FFFFFF);
}

COLORREF CapturedAt(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
{
    return CapturedColourAt(pixels, kWindowWidth, x, y);
}

// A wheel step down at the client point (the wheel message carries screen coordinates).
void PostWheel(HWND window, int32_t x, int32_t y)
{
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)),
                   MAKELPARAM(point.x, point.y));
}

// A frame with both bars over 1000 x 800 stripes, scrolling at once.
struct StripedFrame
{
    StripedFrame()
        : frame(MakeKitControl("scroll", "frame", KitArguments({KitByte(2)}).Get())),
          stripes(MakeKitStripes(1000, 800)), scroll(KitAs<IQuiScrollFrame>(frame))
    {
        scroll->SetControl(stripes.Get());
        scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(scroll->GetScroller()));
        if (scroller != nullptr)
            scroller->SetSmooth(0);
    }

    RefPtr<IQuiControl> frame;
    RefPtr<IQuiControl> stripes;
    IQuiScrollFrame* scroll;
    CLMMoveScroller* scroller = nullptr;
};

// One step of a shown window: once the window has settled after the step before (see
// RunStepsWhenSettled) and the step's condition holds, the window is captured, then the
// action runs.
struct CaptureStep
{
    std::function<void()> action;
    // A change the step waits for, with no limit but the hang stop; null for none.
    std::function<bool()> ready = nullptr;
};

// Shows the window through the steps, closing it after the last one; the captures in step
// order, empty when any is not the window's size.
std::vector<std::vector<uint32_t>> CaptureSteps(ControlKitWindow& window, int32_t width,
                                                const std::vector<CaptureStep>& steps)
{
    std::vector<std::vector<uint32_t>> captures(steps.size());
    std::function<void(size_t)> schedule = [&](size_t index) {
        const auto run = [&, index] {
            captures[index] = window.Capture();
            if (steps[index].action)
                steps[index].action();
            if (index + 1 == steps.size())
                window.GetQuiWindow()->Close(0);
            else
                schedule(index + 1);
        };
        const std::function<bool()>& ready = steps[index].ready;
        RunInLoopWhen([&ready] { return !ready || ready(); }, [run] { RunStepsWhenSettled({run}); });
    };
    schedule(0);
    RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
    EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);
    for (const std::vector<uint32_t>& capture : captures) {
        if (capture.size() != static_cast<size_t>(width) * kWindowHeight)
            return {};
    }
    return captures;
}

TEST(ScrollControlsWindowTest, TheFrameScrollsByWheelAndArrowThePanelPlacesAndThePilePlays)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{kLeft, kTop, kLeft + kWindowWidth, kTop + kWindowHeight});

        // The frame: both bars, step arrows showing 10 x 10 faces, over 1000 x 800 stripes.
        StripedFrame striped;
        ASSERT_NE(striped.scroller, nullptr);
        std::vector<RefPtr<IQuiControl>> arrowFaces;
        for (IQuiControl* bar : {striped.scroll->GetHorzScrollBar(), striped.scroll->GetVertScrollBar()}) {
            for (int32_t index : {1, 2}) {
                arrowFaces.push_back(MakeKitFace(0xFF404040));
                KitAs<IQuiScrollArrow>(KitAs<IQuiScrollBar>(bar)->GetArrow(index))
                    ->SetControl(arrowFaces.back().Get());
            }
        }
        IQuiControl* downArrow = KitAs<IQuiScrollBar>(striped.scroll->GetVertScrollBar())->GetArrow(2);

        // The panel: two faces at their rectangles.
        RefPtr<IQuiControl> panel = MakeKitControl("panel", "panel");
        RefPtr<IQuiControl> red = MakeKitFace(0xFF0000FF);
        RefPtr<IQuiControl> blue = MakeKitFace(0xFFFF0000);
        IQuiPanel* places = KitAs<IQuiPanel>(panel);
        places->SetControlRectLTRB(places->AddControl(red.Get(), false), 10, 10, 90, 70);
        places->SetControlRectLTRB(places->AddControl(blue.Get(), false), 100, 80, 190, 150);

        // The pile: three frames of 300 ms each.
        std::vector<RefPtr<SolidFrame>> frames;
        auto picture = RefPtr<FakeBitmap>::Adopt(new FakeBitmap("IGPBitmap"));
        for (uint32_t rgb : {0x00FF0000u, 0x0000FF00u, 0x000000FFu}) {
            frames.push_back(RefPtr<SolidFrame>::Adopt(new SolidFrame(rgb, 300)));
            picture->frames.push_back(frames.back().Get());
        }
        RefPtr<IQuiControl> pile = MakeKitControl("picture_pile", "pile");
        KitAs<IQuiPicturePile>(pile)->AddImages(picture.Get(), 0);

        // The frame measures as its bars, not as its content: the row's fill gives it the
        // window's height.
        window.Add(striped.frame.Get(), kFrameWidth);
        window.Add(panel.Get(), kPanelWidth);
        window.Add(pile.Get(), kPileWidth);

        float afterWheel = 0;
        float afterClick = 0;
        CGPPoint arrowAt;
        const int32_t pileX = kFrameWidth + kPanelWidth + 20;
        // The pile's frame as the window shows it, read without drawing the window again.
        const auto pileShown = [&] {
            return CapturedAt(CaptureClient(window.Handle(), kWindowWidth, kWindowHeight), pileX, 20);
        };
        COLORREF pileAtClick = 0;
        // The pile's frames follow each other by its own time, which is the behaviour here:
        // the last capture waits for the next frame.
        const std::vector<std::vector<uint32_t>> captures =
            CaptureSteps(window, kWindowWidth,
                         {{[&] {
                              KitAs<IQuiPicturePile>(pile)->Play();
                              PostWheel(window.Handle(), kProbeX, kProbeY);
                          }},
                          {[&] {
                              afterWheel = striped.scroller->GetPosition(1);
                              arrowAt = KitCentreOf(WidgetFromControl(downArrow));
                              window.ClickAt(arrowAt.x, arrowAt.y);
                          }},
                          {[&] {
                              afterClick = striped.scroller->GetPosition(1);
                              pileAtClick = pileShown();
                          }},
                          {nullptr, [&] { return pileShown() != pileAtClick; }}});
        ASSERT_EQ(captures.size(), 4u) << "every capture holds the window";
        const std::vector<uint32_t>& start = captures[0];
        const std::vector<uint32_t>& wheeled = captures[1];
        const std::vector<uint32_t>& clicked = captures[2];
        const std::vector<uint32_t>& later = captures[3];
        EXPECT_TRUE(
            SavePngToTestResults("ScrollControlsWindowTest", clicked.data(), kWindowWidth, kWindowHeight));

        // The content at rest, after the wheel step and after the arrow's step, read back.
        EXPECT_TRUE(
            IsNearScreenColour(CapturedAt(start, kProbeX, kProbeY), ColourOfContent(kProbeX, kProbeY)));
        EXPECT_GT(afterWheel, 0.0f) << "the wheel step scrolled";
        const auto wheelOffset = static_cast<int32_t>(afterWheel);
        EXPECT_TRUE(IsNearScreenColour(CapturedAt(wheeled, kProbeX, kProbeY),
                                       ColourOfContent(kProbeX, kProbeY + wheelOffset)));
        EXPECT_FALSE(
            IsNearScreenColour(CapturedAt(wheeled, kProbeX, kProbeY), CapturedAt(start, kProbeX, kProbeY)));
        EXPECT_FLOAT_EQ(afterClick - afterWheel, 16.0f)
            << "one step of the arrow at " << arrowAt.x << "," << arrowAt.y;
        const auto clickOffset = static_cast<int32_t>(afterClick);
        EXPECT_TRUE(IsNearScreenColour(CapturedAt(clicked, kProbeX, kProbeY),
                                       ColourOfContent(kProbeX, kProbeY + clickOffset)));

        // The panel's faces at their rectangles, the panel's ground between them.
        EXPECT_TRUE(IsNearScreenColour(CapturedAt(clicked, kFrameWidth + 50, 40), RGB(255, 0, 0)));
        EXPECT_TRUE(IsNearScreenColour(CapturedAt(clicked, kFrameWidth + 145, 115), RGB(0, 0, 255)));
        EXPECT_FALSE(IsNearScreenColour(CapturedAt(clicked, kFrameWidth + 95, 75), RGB(255, 0, 0)));

        // The pile shows a frame, and another one later.
        const COLORREF shown[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        int framesSeen = 0;
        for (const std::vector<uint32_t>* capture : {&wheeled, &clicked, &later}) {
            for (COLORREF colour : shown)
                framesSeen += IsNearScreenColour(CapturedAt(*capture, pileX, 20), colour) ? 1 : 0;
        }
        EXPECT_EQ(framesSeen, 3) << "each capture shows one of the frames";
        EXPECT_FALSE(CapturedAt(wheeled, pileX, 20) == CapturedAt(clicked, pileX, 20) &&
                     CapturedAt(clicked, pileX, 20) == CapturedAt(later, pileX, 20))
            << "the pile's frame changes over time";
    }
    FreeWidgetRegistry();
}

// A scroller wrapped in a layer whose margins keep it 10 pixels in: a wheel step over it
// still scrolls the content, which is drawn at the wrapper's inset.
TEST(ScrollControlsWindowTest, AWrappedScrollerScrollsInsideItsWrapper)
{
    constexpr int32_t kInset = 10;
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{kLeft, kTop, kLeft + kFrameWidth, kTop + kWindowHeight});
        StripedFrame striped;
        ASSERT_NE(striped.scroller, nullptr);
        RefPtr<IQuiControl> wrapper = MakeKitControl("layer", "wrapper");
        WidgetFromControl(wrapper.Get())->SetMargins(kInset, kInset, kInset, kInset);
        ASSERT_TRUE(striped.scroll->WrapScroller(wrapper.Get()));
        striped.scroller->GetSeat(false)->SetBothModes(7, 0);
        window.Add(striped.frame.Get(), kFrameWidth);

        CGPRect scrollerRect;
        float afterWheel = 0;
        const std::vector<std::vector<uint32_t>> captures =
            CaptureSteps(window, kFrameWidth,
                         {{[&] {
                              striped.scroller->GetRectInWindow(nullptr, &scrollerRect);
                              PostWheel(window.Handle(), kProbeX, kProbeY);
                          }},
                          {[&] { afterWheel = striped.scroller->GetPosition(1); }}});
        ASSERT_EQ(captures.size(), 2u) << "every capture holds the window";
        const std::vector<uint32_t>& start = captures[0];
        const std::vector<uint32_t>& wheeled = captures[1];
        EXPECT_TRUE(SavePngToTestResults("ScrollControlsWindowTest_wrapped", wheeled.data(), kFrameWidth,
                                         kWindowHeight));
        EXPECT_EQ(scrollerRect.left, kInset);
        EXPECT_EQ(scrollerRect.top, kInset);
        EXPECT_GT(afterWheel, 0.0f) << "the wheel step reached the wrapped scroller";
        const auto offset = static_cast<int32_t>(afterWheel);
        const auto at = [](const std::vector<uint32_t>& pixels, int32_t x, int32_t y) {
            return CapturedColourAt(pixels, kFrameWidth, x, y);
        };
        EXPECT_TRUE(IsNearScreenColour(at(start, kProbeX, kProbeY),
                                       ColourOfContent(kProbeX - kInset, kProbeY - kInset)));
        EXPECT_TRUE(IsNearScreenColour(at(wheeled, kProbeX, kProbeY),
                                       ColourOfContent(kProbeX - kInset, kProbeY - kInset + offset)));
        EXPECT_FALSE(IsNearScreenColour(at(wheeled, kInset / 2, kProbeY),
                                        ColourOfContent(0, kProbeY - kInset + offset)))
            << "the wrapper's margin shows no content";
    }
    FreeWidgetRegistry();
}

} // namespace
