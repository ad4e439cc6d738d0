// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the operations they declare.
#include "GP/IGPGraphObject.h"
#include "GP/IGPGraphPlotter.h"
#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "GP/IGPWidgetPlacer.h"
#include "PAT/IPATFactory.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiDoodle.h"
#include "QUI/IQuiWindow.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/graph/shapes/CLimnerGraphFactory.h"
#include "gui/graph/shapes/CLimnerObjPolyline.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/toolkit/controls/ControlLinks.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"
#include "platform_win32/win32/support/ScreenPointer.h"

// The doodle control as a user meets it: a sketch pad in a real window, driven by real
// input (SendInput) through the real message loop. A rectangle, an ellipse, a freehand
// stroke and a polygon are drawn by switching the factory's shape code; the rectangle is
// moved by its body, the ellipse resized by its corner handle, both undone with Ctrl+Z and
// the move redone with Ctrl+Y. Each step is captured and kept as a PNG.

namespace doodle_window {

constexpr int32_t kDoodleWidth = 240;
constexpr int32_t kDoodleHeight = 160;
constexpr RECT kDoodlePlace{80, 80, 80 + kDoodleWidth, 80 + kDoodleHeight};
// Between two input events: long enough for the loop to take each one on its own, so the
// moves of a drag are not merged into one.
constexpr UINT kDoodleInputGap = 40;

// The shape codes of the limner factory.
constexpr const char* kCodePointer = "0";
constexpr const char* kCodeStroke = "1";
constexpr const char* kCodeRect = "8";
constexpr const char* kCodeEllipse = "10";
constexpr const char* kCodePolygon = "11";

// Runs its actions one after the other from the loop, kDoodleInputGap apart, so each
// input event is taken before the next is sent.
class DoodleScript
{
public:
    void Then(std::function<void()> action) { m_actions.push_back(std::move(action)); }
    void Start()
    {
        RunInLoop([this] { RunNext(); }, kDoodleInputGap);
    }

private:
    void RunNext()
    {
        if (m_next >= m_actions.size())
            return;
        m_actions[m_next++]();
        RunInLoop([this] { RunNext(); }, kDoodleInputGap);
    }

    std::vector<std::function<void()>> m_actions;
    size_t m_next = 0;
};

void SendDoodleMouse(HWND window, DWORD flags, POINT at)
{
    ::ClientToScreen(window, &at);
    SendScreenPointer(at, flags);
}

void SendDoodleKey(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
}

// A press at the first point, a move to each next one, the release at the last.
void AddDoodleDrag(DoodleScript& script, const HWND& window, std::vector<POINT> path)
{
    script.Then([&window, at = path.front()] { SendDoodleMouse(window, 0, at); });
    script.Then([&window, at = path.front()] { SendDoodleMouse(window, MOUSEEVENTF_LEFTDOWN, at); });
    for (size_t i = 1; i < path.size(); ++i)
        script.Then([&window, at = path[i]] { SendDoodleMouse(window, 0, at); });
    script.Then([&window, at = path.back()] { SendDoodleMouse(window, MOUSEEVENTF_LEFTUP, at); });
}

// The straight drag in moves of at most 10 pixels.
void AddDoodleStraightDrag(DoodleScript& script, const HWND& window, POINT from, POINT to)
{
    std::vector<POINT> path{from};
    const int32_t steps =
        std::max<int32_t>(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 10);
    for (int32_t step = 1; step <= steps; ++step)
        path.push_back(
            POINT{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
    AddDoodleDrag(script, window, path);
}

void AddDoodleClick(DoodleScript& script, const HWND& window, POINT at)
{
    AddDoodleDrag(script, window, {at});
}

// Two clicks at one point in quick succession, sent together so the second is a double click.
void AddDoodleDoubleClick(DoodleScript& script, const HWND& window, POINT at)
{
    script.Then([&window, at] {
        for (int i = 0; i < 2; ++i) {
            SendDoodleMouse(window, MOUSEEVENTF_LEFTDOWN, at);
            SendDoodleMouse(window, MOUSEEVENTF_LEFTUP, at);
        }
    });
}

void AddDoodleCtrlKey(DoodleScript& script, WORD key)
{
    script.Then([key] {
        SendDoodleKey(VK_CONTROL, false);
        SendDoodleKey(key, false);
        SendDoodleKey(key, true);
        SendDoodleKey(VK_CONTROL, true);
    });
}

bool IsDoodleInk(COLORREF colour)
{
    return GetRValue(colour) < 0x40 && GetGValue(colour) < 0x40 && GetBValue(colour) < 0x40;
}

// Whether the shapes' black pen left a pixel within two pixels of the point: the figures'
// outlines are one pixel wide and their rasterisation may stand a pixel off.
bool HasInkNear(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
{
    for (int32_t dy = -2; dy <= 2; ++dy) {
        for (int32_t dx = -2; dx <= 2; ++dx) {
            const int32_t px = x + dx;
            const int32_t py = y + dy;
            if (px >= 0 && py >= 0 && px < kDoodleWidth && py < kDoodleHeight &&
                IsDoodleInk(CapturedColourAt(pixels, kDoodleWidth, px, py)))
                return true;
        }
    }
    return false;
}

// Points on each figure as it stands before and after its edit, away from the handles a
// selected figure shows at its corners and side middles.
struct DoodleProbe
{
    const char* what;
    POINT at;
};
// The rectangle (20, 20)-(90, 60), and moved by (10, 10): its left side a third down.
constexpr DoodleProbe kRectAtStart{"the rectangle's left side", {20, 33}};
constexpr DoodleProbe kRectMoved{"the moved rectangle's left side", {30, 43}};
// The ellipse in (120, 20)-(200, 70), and resized to (120, 20)-(220, 90): the point of its
// lower left quarter at 45 degrees.
constexpr DoodleProbe kEllipseAtStart{"the ellipse's lower left", {132, 63}};
constexpr DoodleProbe kEllipseResized{"the resized ellipse's lower left", {135, 80}};
// The stroke's second leg, half way, and the polygon's left side, half way (its base lies
// under the band a selected figure shows around its bounds).
constexpr DoodleProbe kStroke{"the stroke", {50, 115}};
constexpr DoodleProbe kPolygon{"the polygon's left side", {140, 118}};

struct DoodleStep
{
    const char* name;
    // Which of the figures the capture must show.
    bool rect;
    bool rectMoved;
    bool ellipse;
    bool ellipseResized;
    bool stroke;
    bool polygon;
};

const DoodleStep kDoodleSteps[] = {
    {"rectangle", true, false, false, false, false, false},
    {"ellipse", true, false, true, false, false, false},
    {"stroke", true, false, true, false, true, false},
    {"polygon", true, false, true, false, true, true},
    {"moved", false, true, true, false, true, true},
    {"resized", false, true, false, true, true, true},
    {"undone_resize", false, true, true, false, true, true},
    {"undone_move", true, false, true, false, true, true},
    {"redone_move", false, true, true, false, true, true},
};
constexpr size_t kDoodleStepCount = sizeof kDoodleSteps / sizeof kDoodleSteps[0];

TEST(DoodleWindowTest, ShapesAreDrawnMovedResizedUndoneAndRedoneWithRealInput)
{
    UseKitPlatform();
    {
        ControlKitWindow window(kDoodlePlace);
        RefPtr<IQuiControl> control = MakeKitControl("doodle", "pad");
        auto* doodle = KitAs<IQuiDoodle>(control);
        ASSERT_NE(doodle, nullptr);
        IQXVObject* object = nullptr;
        doodle->GetPlotterObject(&object);
        auto held = RefPtr<IQXVObject>::Adopt(object);
        auto* factory = dynamic_cast<IPATFactory*>(held.Get());
        ASSERT_NE(factory, nullptr) << "the doodle draws with a limner factory";
        // The pad draws only its shapes: a background decoration lays the ground under it.
        RefPtr<IQuiControl> ground = MakeKitControl("background", "ground");
        ASSERT_NE(KitAs<IQuiBuddy>(ground), nullptr);
        KitAs<IQuiBuddy>(ground)->SetControl(control.Get());
        if (auto* seat = dynamic_cast<IGPWidgetPlacer*>(control->GetSeat())) {
            seat->SetHorzMode(7, 0);
            seat->SetVertMode(7, 0);
        }
        window.Add(ground.Get(), kDoodleWidth);

        HWND handle = nullptr;
        std::vector<uint32_t> shown[kDoodleStepCount];
        size_t captured = 0;
        const auto shape = [&](const char* code) { return [factory, code] { factory->SetName(code); }; };
        const auto capture = [&] { return [&] { shown[captured++] = window.Capture(); }; };

        DoodleScript script;
        script.Then([&] {
            handle = window.Handle();
            ::SetForegroundWindow(handle);
        });
        script.Then(shape(kCodeRect));
        AddDoodleStraightDrag(script, handle, POINT{20, 20}, POINT{90, 60});
        script.Then(capture());
        script.Then(shape(kCodeEllipse));
        AddDoodleStraightDrag(script, handle, POINT{120, 20}, POINT{200, 70});
        script.Then(capture());
        script.Then(shape(kCodeStroke));
        AddDoodleDrag(script, handle,
                      {{20, 95}, {30, 110}, {40, 130}, {50, 115}, {60, 100}, {70, 115}, {80, 130}});
        script.Then(capture());
        // A triangle: the first vertex pressed and released in place, one click for the
        // apex, and a double click whose first click makes the third vertex ends it.
        script.Then(shape(kCodePolygon));
        AddDoodleClick(script, handle, POINT{120, 140});
        AddDoodleClick(script, handle, POINT{160, 95});
        AddDoodleDoubleClick(script, handle, POINT{200, 140});
        script.Then(capture());
        // The pointer: a click selects the rectangle, a drag on its body moves it. The drag
        // starts away from the click, which it would otherwise double, and from the middle,
        // where the selected figure's centre handle starts a rubber band.
        script.Then(shape(kCodePointer));
        AddDoodleClick(script, handle, POINT{40, 30});
        AddDoodleStraightDrag(script, handle, POINT{70, 30}, POINT{80, 40});
        script.Then(capture());
        // A click selects the ellipse, its bottom right handle is dragged out.
        AddDoodleClick(script, handle, POINT{160, 45});
        AddDoodleStraightDrag(script, handle, POINT{200, 70}, POINT{220, 90});
        script.Then(capture());
        AddDoodleCtrlKey(script, 'Z');
        script.Then(capture());
        AddDoodleCtrlKey(script, 'Z');
        script.Then(capture());
        AddDoodleCtrlKey(script, 'Y');
        script.Then(capture());
        script.Then([&] { window.GetQuiWindow()->Close(0); });
        script.Start();
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, 30000);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0) << "the script ran to its end";
        CancelPendingTasks();

        ASSERT_EQ(captured, kDoodleStepCount);
        for (size_t step = 0; step < kDoodleStepCount; ++step) {
            const DoodleStep& expected = kDoodleSteps[step];
            SCOPED_TRACE(expected.name);
            ASSERT_EQ(shown[step].size(), static_cast<size_t>(kDoodleWidth) * kDoodleHeight);
            const std::string name = "DoodleWindowTest_" + std::to_string(step + 1) + "_" + expected.name;
            EXPECT_TRUE(SavePngToTestResults(name.c_str(), shown[step].data(), kDoodleWidth, kDoodleHeight));
            const struct
            {
                const DoodleProbe& probe;
                bool shown;
            } probes[] = {{kRectAtStart, expected.rect},       {kRectMoved, expected.rectMoved},
                          {kEllipseAtStart, expected.ellipse}, {kEllipseResized, expected.ellipseResized},
                          {kStroke, expected.stroke},          {kPolygon, expected.polygon}};
            for (const auto& p : probes)
                EXPECT_EQ(HasInkNear(shown[step], p.probe.at.x, p.probe.at.y), p.shown) << p.probe.what;
        }
        // The four figures joined the graph.
        auto* focuser = dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()));
        ASSERT_NE(focuser, nullptr);
        IGPGraphPlotter* plotter = GraphPlotterOfWidget(dynamic_cast<CLQDoodle*>(focuser->GetInnerWidget()));
        ASSERT_NE(plotter, nullptr);
        EXPECT_EQ(plotter->GetRoot()->GetChildren()->GetCount(), 4);
    }
    FreeWidgetRegistry();
}

// How many pixels of the colour lie within three pixels of the point.
int CountNear(const std::vector<uint32_t>& pixels, int32_t x, int32_t y, COLORREF colour)
{
    int count = 0;
    for (int32_t dy = -3; dy <= 3; ++dy)
        for (int32_t dx = -3; dx <= 3; ++dx) {
            const int32_t px = x + dx;
            const int32_t py = y + dy;
            if (px >= 0 && py >= 0 && px < kDoodleWidth && py < kDoodleHeight &&
                IsNearScreenColour(CapturedColourAt(pixels, kDoodleWidth, px, py), colour))
                ++count;
        }
    return count;
}

// Whether some pixel within five pixels of the point differs between the two captures.
bool ChangedNear(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int32_t x,
                 int32_t y)
{
    for (int32_t dy = -5; dy <= 5; ++dy)
        for (int32_t dx = -5; dx <= 5; ++dx) {
            const int32_t px = x + dx;
            const int32_t py = y + dy;
            if (px >= 0 && py >= 0 && px < kDoodleWidth && py < kDoodleHeight &&
                CapturedColourAt(before, kDoodleWidth, px, py) !=
                    CapturedColourAt(after, kDoodleWidth, px, py))
                return true;
        }
    return false;
}

// The factory's pen and brush reach the shapes: an ellipse drawn with a red three-pixel pen
// and a blue fill shows both, and so does the freehand stroke drawn after it. A click
// elsewhere leaves the stroke unselected; a click on its line selects it, and its handles
// show around its bounds.
TEST(DoodleWindowTest, ShapesTakeTheFactorysPenAndBrushAndAStrokeIsSelectedByAClick)
{
    UseKitPlatform();
    {
        ControlKitWindow window(kDoodlePlace);
        RefPtr<IQuiControl> control = MakeKitControl("doodle", "pad");
        auto* doodle = KitAs<IQuiDoodle>(control);
        ASSERT_NE(doodle, nullptr);
        IQXVObject* object = nullptr;
        doodle->GetPlotterObject(&object);
        auto held = RefPtr<IQXVObject>::Adopt(object);
        auto* factory = dynamic_cast<CLimnerGraphFactory*>(held.Get());
        ASSERT_NE(factory, nullptr) << "the doodle draws with a limner factory";
        CGPPen pen;
        pen.Set(1, 3, 0xFF0000FF, 0);
        factory->SetPen(pen);
        factory->SetBrush(CGPBrush(0xFFFF0000));
        RefPtr<IQuiControl> ground = MakeKitControl("background", "ground");
        ASSERT_NE(KitAs<IQuiBuddy>(ground), nullptr);
        KitAs<IQuiBuddy>(ground)->SetControl(control.Get());
        if (auto* seat = dynamic_cast<IGPWidgetPlacer*>(control->GetSeat())) {
            seat->SetHorzMode(7, 0);
            seat->SetVertMode(7, 0);
        }
        window.Add(ground.Get(), kDoodleWidth);

        HWND handle = nullptr;
        const char* const steps[] = {"styled_ellipse", "styled_stroke", "stroke_unselected",
                                     "stroke_selected"};
        std::vector<uint32_t> shown[4];
        size_t captured = 0;
        const auto shape = [&](const char* code) { return [factory, code] { factory->SetName(code); }; };
        const auto capture = [&] { return [&] { shown[captured++] = window.Capture(); }; };

        DoodleScript script;
        script.Then([&] {
            handle = window.Handle();
            ::SetForegroundWindow(handle);
        });
        script.Then(shape(kCodeEllipse));
        AddDoodleStraightDrag(script, handle, POINT{20, 20}, POINT{110, 90});
        script.Then(capture());
        script.Then(shape(kCodeStroke));
        AddDoodleDrag(script, handle,
                      {{140, 100}, {150, 120}, {160, 140}, {170, 120}, {180, 100}, {190, 120}, {200, 140}});
        script.Then(capture());
        script.Then(shape(kCodePointer));
        AddDoodleClick(script, handle, POINT{225, 15});
        script.Then(capture());
        AddDoodleClick(script, handle, POINT{165, 130});
        script.Then(capture());
        script.Then([&] { window.GetQuiWindow()->Close(0); });
        script.Start();
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, 30000);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0) << "the script ran to its end";
        CancelPendingTasks();

        ASSERT_EQ(captured, 4u);
        for (size_t step = 0; step < 4; ++step) {
            ASSERT_EQ(shown[step].size(), static_cast<size_t>(kDoodleWidth) * kDoodleHeight);
            const std::string name =
                "DoodleWindowTest_styled_" + std::to_string(step + 1) + "_" + steps[step];
            EXPECT_TRUE(SavePngToTestResults(name.c_str(), shown[step].data(), kDoodleWidth, kDoodleHeight));
        }
        const COLORREF red = RGB(0xFF, 0, 0);
        const COLORREF blue = RGB(0, 0, 0xFF);
        const std::vector<uint32_t>& ellipse = shown[0];
        EXPECT_EQ(CountNear(ellipse, 45, 45, blue), 49) << "the ellipse is filled blue";
        EXPECT_EQ(CountNear(ellipse, 45, 45, red), 0);
        // The lower left of the outline, at 45 degrees, away from the handles: red and
        // wider than one pixel.
        EXPECT_GE(CountNear(ellipse, 33, 80, red), 9) << "the outline is the red three-pixel pen";
        EXPECT_FALSE(HasInkNear(ellipse, 33, 80)) << "no black one-pixel pen";
        EXPECT_GE(CountNear(shown[1], 155, 130, red), 9) << "the stroke is drawn in the red pen";
        EXPECT_EQ(CountNear(shown[1], 160, 110, blue), 0) << "an open stroke is not filled";

        // Handles around the stroke's bounds (140, 100)-(200, 140) only once it is selected.
        for (const POINT corner : {POINT{140, 100}, POINT{200, 140}, POINT{200, 100}}) {
            EXPECT_TRUE(ChangedNear(shown[2], shown[3], corner.x, corner.y))
                << "a handle at " << corner.x << "," << corner.y;
        }
        auto* focuser = dynamic_cast<CLQFocuser*>(WidgetFromControl(control.Get()));
        ASSERT_NE(focuser, nullptr);
        IGPGraphPlotter* plotter = GraphPlotterOfWidget(dynamic_cast<CLQDoodle*>(focuser->GetInnerWidget()));
        ASSERT_NE(plotter, nullptr);
        IGPGraphObject* current = plotter->GetRoot()->GetSelection()->GetCurrent();
        EXPECT_NE(dynamic_cast<CLimnerObjPolyline*>(current), nullptr) << "the stroke is the current object";
    }
    FreeWidgetRegistry();
}

} // namespace doodle_window
