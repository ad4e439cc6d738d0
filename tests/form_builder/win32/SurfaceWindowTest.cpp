#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// Named: the window tests of the folder are compiled as one unit.
namespace surface_window_test {

using namespace designer_steps;

// The bands of the top and the left ruler.
constexpr RECT kTopRuler{470, 92, 1240, 112};
constexpr RECT kLeftRuler{440, 120, 464, 960};

// What the window shows once a step has settled, against what a full repaint of the same
// state draws: the number of pixels that differ, and the first of them.
struct PresentCheck
{
    std::string step;
    int differing = -1;
    POINT first{-1, -1};
    uint32_t shownPixel = 0;
    uint32_t repaintedPixel = 0;
};

PresentCheck ComparePresentedWithRepaint(HWND window, const std::string& step)
{
    PresentCheck check{step};
    WaitForIdle(window);
    RECT client{};
    ::GetClientRect(window, &client);
    // As the step left it: no repaint asked.
    const std::vector<uint32_t> shown = CaptureClient(window, client.right, client.bottom);
    if (!shown.empty())
        SavePngToTestResults(("surface_presented_" + step).c_str(), shown.data(), client.right,
                             client.bottom);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> repainted =
        CaptureDesigner(window, ("surface_repainted_" + step).c_str(), &width, &height);
    if (shown.size() != repainted.size() || shown.empty())
        return check;
    check.differing = 0;
    for (size_t index = 0; index < shown.size(); ++index) {
        if (((shown[index] ^ repainted[index]) & 0xffffff) == 0)
            continue;
        if (check.differing++ == 0) {
            check.first = POINT{static_cast<LONG>(index % width), static_cast<LONG>(index / width)};
            check.shownPixel = shown[index] & 0xffffff;
            check.repaintedPixel = repainted[index] & 0xffffff;
        }
    }
    return check;
}

// After each step a user takes (the form page shown, the palette opened, a tool dropped on the
// control tree again and again, the folder's page shown again), the window shows what a full
// repaint draws. A page flip once left the window drawn 6 pixels up and left, and one drop in
// about three left it drawn 56 pixels too high, until something repainted it.
TEST(SurfaceWindowTest, EachStepPresentsWhatAFullRepaintDraws)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('s');
    constexpr int kDrops = 9;
    std::vector<PresentCheck> checks;
    bool formChosen = false;
    bool folderChosen = false;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickRowShowing(window, nullptr, kRowFillColour);
        checks.push_back(ComparePresentedWithRepaint(window, "form_page"));
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        checks.push_back(ComparePresentedWithRepaint(window, "palette"));
        for (int drop = 0; drop < kDrops; ++drop) {
            DragClientPoint(window, kStaticTool, kBodyRoot);
            checks.push_back(ComparePresentedWithRepaint(window, "drop_" + std::to_string(drop)));
        }
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        checks.push_back(ComparePresentedWithRepaint(window, "tree"));
        folderChosen = ClickRowShowing(window, nullptr, kFolderYellow);
        checks.push_back(ComparePresentedWithRepaint(window, "folder_page"));
    });
    EXPECT_TRUE(formChosen);
    EXPECT_TRUE(folderChosen);
    for (const PresentCheck& check : checks) {
        SCOPED_TRACE(check.step);
        EXPECT_EQ(check.differing, 0)
            << "first differing pixel at (" << check.first.x << ", " << check.first.y << ")";
    }
}

// The form page's rulers draw their ticks, numbers and base lines in the surface's ruler
// colour, which also edges the surface beside them, and not in the default black.
TEST(SurfaceWindowTest, TheRulersDrawInTheSurfacesRulerColour)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('r');
    bool formChosen = false;
    std::vector<uint32_t> page;
    int width = 0;
    int height = 0;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickRowShowing(window, nullptr, kRowFillColour);
        MoveClientPoint(window, 700, 990);
        page = CaptureDesigner(window, "surface_rulers", &width, &height);
    });
    ASSERT_TRUE(formChosen);
    EXPECT_GT(CountColour(page, width, kTopRuler.left, kTopRuler.top, kTopRuler.right, kTopRuler.bottom,
                          kRulerBlue),
              500);
    EXPECT_GT(CountColour(page, width, kLeftRuler.left, kLeftRuler.top, kLeftRuler.right, kLeftRuler.bottom,
                          kRulerBlue),
              500);
    EXPECT_EQ(
        CountColour(page, width, kTopRuler.left, kTopRuler.top, kTopRuler.right, kTopRuler.bottom, 0x000000),
        0);
}

// The smallest rectangle (right and bottom inclusive) of the area's pixels that pass the test;
// empty (right below left) when none does.
RECT BoundsOf(const std::vector<uint32_t>& pixels, int width, const RECT& area,
              const std::function<bool(int x, int y)>& passes)
{
    RECT bounds{area.right, area.bottom, area.left - 1, area.top - 1};
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (static_cast<size_t>(y) * width + x >= pixels.size() || !passes(x, y))
                continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x);
            bounds.bottom = std::max<LONG>(bounds.bottom, y);
        }
    }
    return bounds;
}

// The cursor the display shows now.
HCURSOR ShownCursor()
{
    CURSORINFO info{};
    info.cbSize = sizeof info;
    return ::GetCursorInfo(&info) ? info.hCursor : nullptr;
}

// A static dropped on the form and clicked on the surface is selected: a sizing frame stands
// around it, and over each handle of the frame the window shows the system cursor that the
// surface files for that part; inside the control, the arrow. The static lands at the form's
// corner, where its left and top handles once stood outside the surface's dragger and showed
// the arrow.
TEST(SurfaceWindowTest, TheSelectedControlsPartsShowTheirResizeCursors)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('h');
    // The surface right of the left ruler, below the top one.
    constexpr RECT kSurfaceArea{470, 120, 1240, 960};
    // The outline of the frame's handles as captured.
    constexpr uint32_t kHandleOutline = 0x000078;
    constexpr int kHandle = 7;
    struct Part
    {
        const char* name;
        POINT point;
        LPCWSTR cursor;
        HCURSOR shown;
    };
    std::vector<Part> parts;
    RECT label{};
    RECT frame{};
    bool formChosen = false;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickRowShowing(window, nullptr, kRowFillColour);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        DragClientPoint(window, kStaticTool, kBodyRoot);
        MoveClientPoint(window, 700, 990);
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> dropped =
            CaptureDesigner(window, "surface_cursor_dropped", &width, &height);
        label = BoundsOf(dropped, width, kSurfaceArea,
                         [&](int x, int y) { return IsDark(dropped[static_cast<size_t>(y) * width + x]); });
        if (label.right < label.left)
            return;
        ClickClientPoint(window, (label.left + label.right) / 2, (label.top + label.bottom) / 2);
        MoveClientPoint(window, 700, 990);
        const std::vector<uint32_t> selected =
            CaptureDesigner(window, "surface_cursor_selected", &width, &height);
        frame = BoundsOf(selected, width, kSurfaceArea, [&](int x, int y) {
            return CountColour(selected, width, x, y, x + 1, y + 1, kHandleOutline) == 1;
        });
        if (frame.right - frame.left < 3 * kHandle || frame.bottom - frame.top < 3 * kHandle)
            return;
        const int margin = 3 * kHandle;
        const RECT around{std::max<LONG>(frame.left - margin, 0), std::max<LONG>(frame.top - margin, 0),
                          std::min<LONG>(frame.right + margin, width),
                          std::min<LONG>(frame.bottom + margin, height)};
        std::vector<uint32_t> crop;
        for (int y = around.top; y < around.bottom; ++y)
            for (int x = around.left; x < around.right; ++x)
                crop.push_back(selected[static_cast<size_t>(y) * width + x]);
        SavePngToTestResults("surface_cursor_selected_frame", crop.data(), around.right - around.left,
                             around.bottom - around.top);
        // The middle of each handle, the handles standing outside the control; each part
        // shows another cursor than the one before it.
        const int left = frame.left + kHandle / 2;
        const int right = frame.right - kHandle / 2;
        const int top = frame.top + kHandle / 2;
        const int bottom = frame.bottom - kHandle / 2;
        const int middleX = (frame.left + frame.right) / 2;
        const int middleY = (frame.top + frame.bottom) / 2;
        parts = {
            {"left edge", {left, middleY}, IDC_SIZEWE, nullptr},
            {"top edge", {middleX, top}, IDC_SIZENS, nullptr},
            {"right edge", {right, middleY}, IDC_SIZEWE, nullptr},
            {"bottom edge", {middleX, bottom}, IDC_SIZENS, nullptr},
            {"top-left corner", {left, top}, IDC_SIZENWSE, nullptr},
            {"top-right corner", {right, top}, IDC_SIZENESW, nullptr},
            {"bottom-right corner", {right, bottom}, IDC_SIZENWSE, nullptr},
            {"bottom-left corner", {left, bottom}, IDC_SIZENESW, nullptr},
            {"inside", {middleX, middleY}, IDC_ARROW, nullptr},
        };
        for (Part& part : parts) {
            MoveClientPoint(window, part.point.x, part.point.y);
            part.shown = ShownCursor();
        }
    });
    ASSERT_TRUE(formChosen);
    ASSERT_LE(label.left, label.right) << "the static's text shows on the surface";
    ASSERT_FALSE(parts.empty()) << "a sizing frame stands around the clicked static, found from ("
                                << frame.left << ", " << frame.top << ") to (" << frame.right << ", "
                                << frame.bottom << ")";
    EXPECT_TRUE(frame.left < label.left && frame.top < label.top && frame.right > label.right &&
                frame.bottom > label.bottom)
        << "the frame stands around the static's text";
    for (const Part& part : parts) {
        const HCURSOR expected = ::LoadCursorW(nullptr, part.cursor);
        ASSERT_NE(expected, nullptr) << part.name;
        EXPECT_EQ(part.shown, expected)
            << part.name << " at (" << part.point.x << ", " << part.point.y << ") shows the wrong cursor";
    }
}

} // namespace surface_window_test
