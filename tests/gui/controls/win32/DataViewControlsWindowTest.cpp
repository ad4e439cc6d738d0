// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQuiAddin.h"
#include "QUI/IQuiChart.h"
#include "QUI/IQuiCustom.h"
#include "QUI/IQuiFore.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiGantt.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/composites/CLDDataObject.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// A frame with a caption and a body, a chart over the chart painter, a custom view with a
// click handler, an addin showing a real child window and a Gantt view of two tasks, in a
// real window driven by posted messages through the real loop.

namespace {

constexpr int32_t kViewsWidth = 740;
constexpr int32_t kViewsHeight = 120;
// The row's slots, left to right.
constexpr int32_t kViewsFrameWidth = 100;
constexpr int32_t kViewsChartLeft = 100;
constexpr int32_t kViewsChartWidth = 220;
constexpr int32_t kViewsCustomLeft = 320;
constexpr int32_t kViewsCustomWidth = 80;
constexpr int32_t kViewsAddinLeft = 400;
constexpr int32_t kViewsAddinWidth = 80;
constexpr int32_t kViewsGanttLeft = 480;
constexpr int32_t kViewsGanttWidth = 260;
// The Gantt time axis: a day is a 17-pixel cell; times are seconds.
constexpr int32_t kGanttDayWidth = 17;
constexpr int64_t kGanttDay = 86400;
constexpr int64_t kGanttHour = 3600;
// 2026-01-01 00:00 UTC, a Thursday.
constexpr int64_t kGanttYearStart = 1767225600;
// The outline of a task's bar.
constexpr COLORREF kGanttBarEdge = RGB(0x8A, 0x8A, 0x8A);

class ViewClickRecorder final : public CLDDataObjectClickHandler, public CLDDataObjectResponder
{
public:
    CLDDataObjectResponder* GetResponder(uint32_t) override { return this; }
    bool Respond(CLDDataObject*, const CGPRect*, int32_t x, int32_t y, IBDTableData*) override
    {
        clicks.push_back(std::to_string(x) + "," + std::to_string(y));
        return false;
    }
    std::vector<std::string> clicks;
};

// The pixels of the colour in the columns [left, right) of the capture.
int CountColour(const std::vector<uint32_t>& pixels, int32_t left, int32_t right, COLORREF colour)
{
    int count = 0;
    for (int32_t y = 0; y < kViewsHeight; ++y)
        for (int32_t x = left; x < right; ++x)
            count += IsNearScreenColour(CapturedColourAt(pixels, kViewsWidth, x, y), colour) ? 1 : 0;
    return count;
}

// A horizontal run of one colour: its row, its first column and its length.
struct ColourRun
{
    int32_t y;
    int32_t left;
    int32_t length;
};

// The longest run of the colour on each row of the columns [left, right) that is at least
// minimum long; rows next to a row already taken are skipped, so an outline's top edge
// stands for its bar.
std::vector<ColourRun> RunsOf(const std::vector<uint32_t>& pixels, int32_t left, int32_t right,
                              COLORREF colour, int32_t minimum)
{
    std::vector<ColourRun> runs;
    for (int32_t y = 0; y < kViewsHeight; ++y) {
        ColourRun best{y, 0, 0};
        for (int32_t x = left; x < right;) {
            int32_t end = x;
            while (end < right && IsNearScreenColour(CapturedColourAt(pixels, kViewsWidth, end, y), colour))
                ++end;
            if (end - x > best.length)
                best = ColourRun{y, x, end - x};
            x = end + 1;
        }
        const bool nextToTaken = !runs.empty() && runs.back().y == y - 1 && runs.back().left == best.left;
        if (best.length >= minimum && !nextToTaken)
            runs.push_back(best);
    }
    return runs;
}

// Runs the steps and then the last one, which closes the window after it runs, each once the
// window has settled (see RunStepsWhenSettled), with a later close should that one not take;
// answers the loop's result.
int RunToClose(ControlKitWindow& window, std::vector<std::function<void()>> steps,
               const std::function<void()>& last)
{
    steps.push_back([&] {
        last();
        window.GetQuiWindow()->Close(0);
    });
    RunStepsWhenSettled(std::move(steps));
    RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
    return window.Show(nullptr, nullptr, true);
}

// A resizable frame whose caption, a blue face across its width, has a fixed height, over a
// green body face.
struct CaptionedFrame
{
    RefPtr<IQuiControl> control, caption, body;
};

CaptionedFrame MakeCaptionedFrame(int32_t captionHeight)
{
    CaptionedFrame made{MakeKitControl("frame", "frame"), MakeKitFace(0xFFFF0000), MakeKitFace(0xFF00C000)};
    auto* frame = dynamic_cast<IQuiFrame*>(made.control.Get());
    frame->SetCaptionControl(made.caption.Get());
    frame->SetBodyControl(made.body.Get());
    frame->SetResizable(true);
    // The caption takes the height it measures; a caption bar measures about this.
    if (auto* captionSeat = dynamic_cast<IGPWidgetPlacer*>(frame->GetCaptionSeat())) {
        captionSeat->SetHorzMode(7, 0);
        captionSeat->SetVertMode(1, captionHeight);
    }
    return made;
}

TEST(DataViewControlsWindowTest, TheViewsDrawAChildWindowStandsAtItsAddinAndAClickReachesTheHandler)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kViewsWidth, 60 + kViewsHeight});
        const CaptionedFrame frame = MakeCaptionedFrame(40);
        RefPtr<IQuiControl> frameControl = frame.control;

        RefPtr<IQuiControl> chartControl = MakeKitControl("chart", "chart");
        auto* chart = dynamic_cast<IQuiChart*>(chartControl.Get());
        chart->AddSeries("a");
        const float values[] = {2.0f, 5.0f, 8.0f};
        const char* labels[] = {"two", "five", "eight"};
        for (int row = 0; row < 3; ++row)
            chart->SetValue(chart->AddRow(labels[row]), 2, values[row], 1);

        RefPtr<IQuiControl> customControl = MakeKitControl("custom", "custom");
        ViewClickRecorder clicks;
        dynamic_cast<IQuiCustom*>(customControl.Get())->SetClickHandler(&clicks);

        RefPtr<IQuiControl> addinControl = MakeKitControlByCreator("CreateAddin", "addin", {KitBool(true)});
        auto* addin = dynamic_cast<IQuiAddin*>(addinControl.Get());
        addin->SetCreateParam(reinterpret_cast<void*>(&::DefWindowProcW));

        // Working days run from 9:00 to 18:00: build fills 2 to 4 January, ship the 5th.
        RefPtr<IQuiControl> ganttControl = MakeKitControl("gantt", "gantt");
        auto* gantt = dynamic_cast<IQuiGantt*>(ganttControl.Get());
        IBDGanttTask* build = gantt->AddTask("build", nullptr);
        gantt->AddToBeginTime(build, kGanttYearStart + kGanttDay + 9 * kGanttHour);
        gantt->SetEndTime(build, kGanttYearStart + 3 * kGanttDay + 18 * kGanttHour);
        IBDGanttTask* ship = gantt->AddTask("ship", nullptr);
        gantt->AddToBeginTime(ship, kGanttYearStart + 4 * kGanttDay + 9 * kGanttHour);
        gantt->SetEndTime(ship, kGanttYearStart + 4 * kGanttDay + 18 * kGanttHour);

        window.Add(frameControl.Get(), kViewsFrameWidth);
        window.Add(chartControl.Get(), kViewsChartWidth);
        window.Add(customControl.Get(), kViewsCustomWidth);
        window.Add(addinControl.Get(), kViewsAddinWidth);
        window.Add(ganttControl.Get(), kViewsGanttWidth);

        std::vector<uint32_t> shown[3];
        HWND child = nullptr;
        bool childShown = false;
        RECT childRect{};
        POINT clientOrigin{0, 0};
        bool childHidden = false;
        std::vector<std::function<void()>> steps = {
            [&] {
                shown[0] = window.Capture();
                child = static_cast<HWND>(addin->GetAddinWindow());
                childShown = child != nullptr && ::IsWindowVisible(child);
                if (child != nullptr)
                    ::GetWindowRect(child, &childRect);
                ::ClientToScreen(window.Handle(), &clientOrigin);
                // The frame's right edge dragged 30 pixels to the right.
                PostKitDrag(window.Handle(), POINT{kViewsFrameWidth - 2, 60},
                            POINT{kViewsFrameWidth + 28, 60});
            },
            [&] {
                shown[1] = window.Capture();
                // The caption dragged 20 pixels to the right.
                PostKitDrag(window.Handle(), POINT{40, 8}, POINT{60, 8});
            },
            [&] {
                shown[2] = window.Capture();
                window.ClickAt(kViewsCustomLeft + 40, 60);
            },
            [&] { WidgetFromControl(addinControl.Get())->OnStateChanged(8, 0, 2); },
        };
        EXPECT_EQ(
            RunToClose(window, steps, [&] { childHidden = child != nullptr && !::IsWindowVisible(child); }),
            0);

        for (const std::vector<uint32_t>& pixels : shown)
            ASSERT_EQ(pixels.size(), static_cast<size_t>(kViewsWidth) * kViewsHeight);
        EXPECT_TRUE(
            SavePngToTestResults("DataViewControlsWindowTest", shown[2].data(), kViewsWidth, kViewsHeight));
        // The frame stands in the kit's row, which moves no child seat: the frame keeps its
        // place under both drags, the caption face in its top 40 pixels (a 3-pixel border
        // around it).
        for (const std::vector<uint32_t>& pixels : shown)
            EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, kViewsWidth, 50, 30), RGB(0, 0, 255)));

        ASSERT_NE(child, nullptr) << "the addin made its child window";
        EXPECT_TRUE(childShown);
        EXPECT_EQ(childRect.left - clientOrigin.x, kViewsAddinLeft);
        EXPECT_EQ(childRect.right - clientOrigin.x, kViewsAddinLeft + kViewsAddinWidth);
        // Hidden through its widget's state, the window stays hidden although the addin's
        // widget is still drawn.
        EXPECT_TRUE(childHidden);
        EXPECT_EQ(clicks.clicks, std::vector<std::string>{std::to_string(kViewsCustomLeft + 40) + ",60"})
            << "the posted click reached the handler";
        // A bar and a legend mark per row in the palette's colours (0xFFFF9999, 0xFF663399,
        // 0xFFCCFFFF as 0xAABBGGRR); the marks are alike, so the bars' areas rank the values.
        const COLORREF rowColours[] = {RGB(0x99, 0x99, 0xFF), RGB(0x99, 0x33, 0x66), RGB(0xFF, 0xFF, 0xCC)};
        int lastArea = 0;
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(labels[row]);
            const int area =
                CountColour(shown[0], kViewsChartLeft, kViewsChartLeft + kViewsChartWidth, rowColours[row]);
            EXPECT_GT(area, lastArea);
            lastArea = area;
        }
        EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown[0], kViewsWidth, kViewsChartLeft + 60, 10),
                                       RGB(255, 255, 255)))
            << "the chart's white plot above the bars";

        // The Gantt bars: build three day cells wide, ship one, in the next row from the day
        // build ends.
        const std::vector<ColourRun> bars = RunsOf(
            shown[0], kViewsGanttLeft, kViewsGanttLeft + kViewsGanttWidth, kGanttBarEdge, kGanttDayWidth);
        ASSERT_EQ(bars.size(), 4u) << "each bar's top and bottom edge";
        EXPECT_NEAR(bars[0].length, 3 * kGanttDayWidth, 1);
        EXPECT_NEAR(bars[2].length, kGanttDayWidth, 1);
        EXPECT_NEAR(bars[2].left, bars[0].left + 3 * kGanttDayWidth, 1);
        EXPECT_GT(bars[2].y, bars[1].y);
        dynamic_cast<IQuiCustom*>(customControl.Get())->SetClickHandler(nullptr);
    }
    FreeWidgetRegistry();
}

// A frame in a column box of the row and an addin beside it: a frame the user drags by its
// caption moves within the column, a drag at its lower right corner leaves it where it is
// (a box moves a seat by the length of the seat before it), and hiding the addin's seat
// hides its child window for good.
constexpr int32_t kMovesWidth = 200;
constexpr int32_t kMovesColumnWidth = 120;
constexpr int32_t kMovesSpacer = 20;
constexpr int32_t kMovesDrag = 20;
constexpr int32_t kMovesProbeX = 60;

// The first row of the column at x whose pixel has the colour; -1 when none has.
int32_t FirstRowOf(const std::vector<uint32_t>& pixels, int32_t x, COLORREF colour)
{
    for (int32_t y = 0; y < kViewsHeight; ++y)
        if (IsNearScreenColour(CapturedColourAt(pixels, kMovesWidth, x, y), colour))
            return y;
    return -1;
}

// The last row of the column at x whose pixel has the colour; -1 when none has.
int32_t LastRowOf(const std::vector<uint32_t>& pixels, int32_t x, COLORREF colour)
{
    for (int32_t y = kViewsHeight - 1; y >= 0; --y)
        if (IsNearScreenColour(CapturedColourAt(pixels, kMovesWidth, x, y), colour))
            return y;
    return -1;
}

TEST(DataViewControlsWindowTest, AFrameMovesInItsColumnAndAnAddinHidesWithItsSeat)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 260, 60 + kMovesWidth, 260 + kViewsHeight});
        const CaptionedFrame frame = MakeCaptionedFrame(30);
        RefPtr<IQuiControl> frameControl = frame.control;
        RefPtr<IQuiControl> column = MakeKitControlByCreator("CreateBox", "column", {KitByte(2)});
        RefPtr<IQuiControl> spacer = MakeKitFace(0xFFFFFFFF);
        auto* above = dynamic_cast<IGPWidgetPlacer*>(column->AddChild(spacer.Get(), false));
        auto* frameSeat = dynamic_cast<IGPWidgetPlacer*>(column->AddChild(frameControl.Get(), false));
        ASSERT_NE(above, nullptr);
        ASSERT_NE(frameSeat, nullptr);
        above->SetVertMode(1, kMovesSpacer);
        frameSeat->SetHorzMode(7, 0);

        RefPtr<IQuiControl> addinControl = MakeKitControlByCreator("CreateAddin", "addin", {KitBool(true)});
        auto* addin = dynamic_cast<IQuiAddin*>(addinControl.Get());
        addin->SetCreateParam(reinterpret_cast<void*>(&::DefWindowProcW));

        window.Add(column.Get(), kMovesColumnWidth);
        window.Add(addinControl.Get(), kMovesWidth - kMovesColumnWidth);

        std::vector<uint32_t> shown[3];
        HWND child = nullptr;
        bool childShown = false;
        bool childHidden = false;
        std::vector<std::function<void()>> steps = {
            [&] {
                shown[0] = window.Capture();
                child = static_cast<HWND>(addin->GetAddinWindow());
                childShown = child != nullptr && ::IsWindowVisible(child);
                PostKitDrag(window.Handle(), POINT{kMovesProbeX, kMovesSpacer + 15},
                            POINT{kMovesProbeX, kMovesSpacer + 15 + kMovesDrag});
            },
            [&] {
                shown[1] = window.Capture();
                // The lower right corner of the moved frame, dragged down and right.
                const int32_t bottom = LastRowOf(shown[1], kMovesProbeX, RGB(0, 0, 255)) + 2;
                PostKitDrag(window.Handle(), POINT{kMovesColumnWidth - 2, bottom},
                            POINT{kMovesColumnWidth - 2 + 10, bottom + 15});
                if (IGPWidgetSeatImpl* seat = WidgetFromControl(addinControl.Get())->GetSeat(false))
                    seat->SetDisplay(kDisplayHidden);
            },
        };
        const auto last = [&] {
            shown[2] = window.Capture();
            childHidden = child != nullptr && !::IsWindowVisible(child);
        };
        EXPECT_EQ(RunToClose(window, steps, last), 0);

        for (const std::vector<uint32_t>& pixels : shown)
            ASSERT_EQ(pixels.size(), static_cast<size_t>(kMovesWidth) * kViewsHeight);
        EXPECT_TRUE(SavePngToTestResults("DataViewControlsWindowTest_Moves", shown[1].data(), kMovesWidth,
                                         kViewsHeight));
        // The caption's blue in the column's middle; the body takes no room below it, so the
        // frame's 3-pixel border closes 3 rows below the caption.
        const COLORREF captionBlue = RGB(0, 0, 255);
        const int32_t captionTop[3] = {FirstRowOf(shown[0], kMovesProbeX, captionBlue),
                                       FirstRowOf(shown[1], kMovesProbeX, captionBlue),
                                       FirstRowOf(shown[2], kMovesProbeX, captionBlue)};
        ASSERT_EQ(captionTop[0], kMovesSpacer + 3) << "the caption inside the frame's 3-pixel border";
        EXPECT_EQ(captionTop[1], captionTop[0] + kMovesDrag) << "the caption drag moved the frame down";
        EXPECT_EQ(captionTop[2], captionTop[1]) << "the corner drag left the frame's top in place";
        EXPECT_EQ(LastRowOf(shown[1], kMovesProbeX, captionBlue) - captionTop[1],
                  LastRowOf(shown[0], kMovesProbeX, captionBlue) - captionTop[0])
            << "the caption kept its height";
        EXPECT_EQ(LastRowOf(shown[2], kMovesProbeX, captionBlue),
                  LastRowOf(shown[1], kMovesProbeX, captionBlue))
            << "nor its height";

        ASSERT_NE(child, nullptr) << "the addin made its child window";
        EXPECT_TRUE(childShown);
        EXPECT_TRUE(childHidden)
            << "a hidden seat hides the addin's window, and the next drawing keeps it so";
    }
    FreeWidgetRegistry();
}

// A frame floating in a fore control, the way dialogs and the designer hold their window
// frames: a posted drag on its caption moves it, one at its lower right corner resizes it.
constexpr int32_t kDeskWidth = 300;
constexpr int32_t kDeskHeight = 200;
constexpr int32_t kDeskFrameLeft = 10;
constexpr int32_t kDeskFrameTop = 10;
constexpr int32_t kDeskFrameWidth = 100;
constexpr int32_t kDeskFrameHeight = 80;
constexpr int32_t kDeskCaptionHeight = 20;
constexpr int32_t kDeskFrameEdge = 3;

// The bounds of the pixels of the colour in a desk capture, right and bottom exclusive;
// empty when there is none.
CGPRect ColourBounds(const std::vector<uint32_t>& pixels, COLORREF colour)
{
    CGPRect bounds;
    bool found = false;
    for (int32_t y = 0; y < kDeskHeight; ++y)
        for (int32_t x = 0; x < kDeskWidth; ++x) {
            if (!IsNearScreenColour(CapturedColourAt(pixels, kDeskWidth, x, y), colour))
                continue;
            if (!found)
                bounds = CGPRect(x, y, x + 1, y + 1);
            bounds.left = std::min(bounds.left, x);
            bounds.top = std::min(bounds.top, y);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.bottom = std::max(bounds.bottom, y + 1);
            found = true;
        }
    return bounds;
}

TEST(DataViewControlsWindowTest, AFrameInAForeMovesByItsCaptionAndResizesByItsCorner)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 420, 60 + kDeskWidth, 420 + kDeskHeight});
        const CaptionedFrame frame = MakeCaptionedFrame(kDeskCaptionHeight);
        RefPtr<IQuiControl> desk = MakeKitControl("fore", "desk");
        auto* fore = dynamic_cast<IQuiFore*>(desk.Get());
        IGPWidgetSeat* item = fore->AddItem(frame.control.Get(), 0);
        ASSERT_NE(item, nullptr);
        fore->SetItemRect(item, kDeskFrameLeft, kDeskFrameTop, kDeskFrameWidth, kDeskFrameHeight);
        fore->ShowItem(item, true);
        window.Add(desk.Get(), kDeskWidth);

        std::vector<uint32_t> shown[3];
        std::vector<std::function<void()>> steps = {
            [&] {
                shown[0] = window.Capture();
                // The caption dragged 30 right and 20 down.
                const POINT from{kDeskFrameLeft + 40,
                                 kDeskFrameTop + kDeskFrameEdge + kDeskCaptionHeight / 2};
                PostKitDrag(window.Handle(), from, POINT{from.x + 30, from.y + 20});
            },
            [&] {
                shown[1] = window.Capture();
                // The lower right corner of the moved frame, found from the body's green,
                // dragged 40 right and 30 down.
                const CGPRect body = ColourBounds(shown[1], RGB(0, 0xC0, 0));
                const POINT corner{body.right + kDeskFrameEdge - 1, body.bottom + kDeskFrameEdge - 1};
                PostKitDrag(window.Handle(), corner, POINT{corner.x + 40, corner.y + 30});
            },
        };
        EXPECT_EQ(RunToClose(window, steps, [&] { shown[2] = window.Capture(); }), 0);

        for (const std::vector<uint32_t>& pixels : shown)
            ASSERT_EQ(pixels.size(), static_cast<size_t>(kDeskWidth) * kDeskHeight);
        EXPECT_TRUE(SavePngToTestResults("DataViewControlsWindowTest_Desk", shown[2].data(), kDeskWidth,
                                         kDeskHeight));
        const COLORREF captionBlue = RGB(0, 0, 255);
        const COLORREF bodyGreen = RGB(0, 0xC0, 0);
        CGPRect caption[3];
        CGPRect body[3];
        for (int i = 0; i < 3; ++i) {
            caption[i] = ColourBounds(shown[i], captionBlue);
            body[i] = ColourBounds(shown[i], bodyGreen);
        }
        // The caption and the body inside the frame's border, where the fore put the frame.
        const int32_t inner = kDeskFrameEdge;
        ASSERT_EQ(KitRectText(caption[0]), KitRectText(CGPRect(kDeskFrameLeft + inner, kDeskFrameTop + inner,
                                                               kDeskFrameLeft + kDeskFrameWidth - inner,
                                                               kDeskFrameTop + inner + kDeskCaptionHeight)));
        ASSERT_EQ(KitRectText(body[0]),
                  KitRectText(CGPRect(kDeskFrameLeft + inner, kDeskFrameTop + inner + kDeskCaptionHeight,
                                      kDeskFrameLeft + kDeskFrameWidth - inner,
                                      kDeskFrameTop + kDeskFrameHeight - inner)));
        CGPRect movedCaption = caption[0];
        movedCaption.Offset(30, 20);
        CGPRect movedBody = body[0];
        movedBody.Offset(30, 20);
        EXPECT_EQ(KitRectText(caption[1]), KitRectText(movedCaption)) << "the caption drag moved the frame";
        EXPECT_EQ(KitRectText(body[1]), KitRectText(movedBody)) << "and kept its size";
        // The corner was grabbed on the frame's last pixel, and a dragged edge lands where the
        // pointer is let go: one short of the distance dragged.
        EXPECT_EQ(KitRectText(caption[2]), KitRectText(CGPRect(caption[1].left, caption[1].top,
                                                               caption[1].right + 39, caption[1].bottom)))
            << "the corner drag widened the frame and kept its caption's height";
        EXPECT_EQ(KitRectText(body[2]),
                  KitRectText(CGPRect(body[1].left, body[1].top, body[1].right + 39, body[1].bottom + 29)))
            << "the body took the height the corner added";
    }
    FreeWidgetRegistry();
}

// Two addins whose child windows their owner destroys with DestroyWindow while the addins
// show them: one made by its addin, one of the caller's class handed in. Each addin forgets
// its window, and the drawings, the hidden seat and the window's closing that follow name no
// stale handle; the auto-creating addin makes itself a new window at its next drawing.
constexpr int32_t kGoneWidth = 160;
constexpr int32_t kGoneAddinWidth = 80;

TEST(DataViewControlsWindowTest, AddinsForgetTheChildWindowsTheirOwnerDestroys)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 660, 60 + kGoneWidth, 660 + kViewsHeight});
        RefPtr<IQuiControl> madeControl = MakeKitControlByCreator("CreateAddin", "made", {KitBool(true)});
        auto* made = dynamic_cast<IQuiAddin*>(madeControl.Get());
        made->SetCreateParam(reinterpret_cast<void*>(&::DefWindowProcW));
        RefPtr<IQuiControl> handedControl =
            MakeKitControlByCreator("CreateAddin", "handed", {KitBool(false)});
        auto* handed = dynamic_cast<IQuiAddin*>(handedControl.Get());
        window.Add(madeControl.Get(), kGoneAddinWidth);
        window.Add(handedControl.Get(), kGoneWidth - kGoneAddinWidth);
        HWND theirs = nullptr;
        HWND ours = nullptr;
        bool bothShown = false;
        void* madeAfter = nullptr;
        void* handedAfter = nullptr;
        RECT theirRect{};
        POINT clientOrigin{0, 0};
        std::vector<std::function<void()>> steps = {
            [&] {
                theirs = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, window.Handle(),
                                           nullptr, ::GetModuleHandleW(nullptr), nullptr);
                handed->SetAddinWindow(theirs);
                window.Capture();
            },
            [&] {
                window.Capture();
                ours = static_cast<HWND>(made->GetAddinWindow());
                bothShown = ours != nullptr && ::IsWindowVisible(ours) && ::IsWindowVisible(theirs);
                ::GetWindowRect(theirs, &theirRect);
                ::ClientToScreen(window.Handle(), &clientOrigin);
                ::DestroyWindow(ours);
                ::DestroyWindow(theirs);
                madeAfter = made->GetAddinWindow();
                handedAfter = handed->GetAddinWindow();
                window.Capture();
                if (IGPWidgetSeatImpl* seat = WidgetFromControl(handedControl.Get())->GetSeat(false))
                    seat->SetDisplay(kDisplayHidden);
            },
        };
        bool remade = false;
        EXPECT_EQ(RunToClose(window, steps,
                             [&] {
                                 window.Capture();
                                 remade = ::IsWindow(static_cast<HWND>(made->GetAddinWindow())) != FALSE;
                             }),
                  0);

        ASSERT_NE(theirs, nullptr);
        ASSERT_NE(ours, nullptr) << "the addin made its child window";
        EXPECT_TRUE(bothShown);
        EXPECT_EQ(theirRect.left - clientOrigin.x, kGoneAddinWidth) << "the handed-in window at its addin";
        EXPECT_EQ(madeAfter, nullptr) << "the made window forgotten once destroyed";
        EXPECT_EQ(handedAfter, nullptr) << "the handed-in window forgotten once destroyed";
        EXPECT_TRUE(remade) << "the auto-creating addin made a new window at its next drawing";
        EXPECT_EQ(handed->GetAddinWindow(), nullptr);
    }
    FreeWidgetRegistry();
}

} // namespace
