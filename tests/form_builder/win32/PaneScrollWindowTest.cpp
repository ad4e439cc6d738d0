#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"

// A namespace of its own: the test program is built in unity batches with the other window
// tests of the folder.
namespace pane_scroll_window {

using namespace designer_steps;

// The orange of a form's row icon, which no folder row shows.
constexpr uint32_t kFormIconOrange = 0xd06020;
constexpr int kFolders = 60;

// The last row, from the foot up, of the area that has the colour; -1 when none has.
int LastRowShowing(const std::vector<uint32_t>& pixels, int width, const RECT& area, uint32_t colour)
{
    for (int y = area.bottom - 1; y >= area.top; --y) {
        if (CountIn(pixels, width, RECT{area.left, y, area.right, y + 1}, colour) > 0)
            return y;
    }
    return -1;
}

// Sixty folders and then a form, far more rows than the left pane holds: its bar's thumb,
// dragged to the foot of its track, scrolls the tree to its end, where the form's row shows
// and opens the form page when clicked. The bar takes its width right of the rows.
TEST(PaneScrollWindowTest, TheFolderTreeScrollsToItsLastRowByItsBar)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    std::vector<std::vector<std::string>> entries;
    for (int index = 0; index < kFolders; ++index) {
        const std::string number = (index < 10 ? "0" : "") + std::to_string(index);
        entries.push_back({std::string(20, 's') + number, "0", "Folder " + number, "0"});
    }
    entries.push_back({std::string(20, 's') + "zz", "0", "Omega", "1"});
    StoreEntries(entries);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const RECT bar{kLeftTreeRight, kBelowPaneBand, kLeftPaneWidth, 0};
    int width = 0;
    int height = 0;
    std::vector<uint32_t> before;
    std::vector<uint32_t> scrolled;
    std::vector<uint32_t> opened;
    POINT thumb{-1, -1};
    POINT form{-1, -1};
    Host().RunDesigner([&](HWND window) {
        before = CaptureDesigner(window, "pane_scroll_start", &width, &height);
        int x = 0;
        int y = 0;
        if (!FindColourPoint(before, width, bar.left, bar.top, bar.right, height, kPaneThumbFill, &x, &y))
            return;
        thumb = POINT{x, y};
        // Past the track's foot: the thumb stops there.
        DragClientPoint(window, POINT{x, y + 4}, POINT{x, height - 1});
        MoveClientPoint(window, 700, 700);
        scrolled = CaptureDesigner(window, "pane_scroll_end", &width, &height);
        if (!FindColourPoint(scrolled, width, 0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom,
                             kFormIconOrange, &x, &y))
            return;
        form = POINT{x, y};
        ClickClientPoint(window, x + 2, y + 2);
        opened = CaptureDesigner(window, "pane_scroll_form_opened", &width, &height);
    });
    ASSERT_GE(thumb.y, 0) << "the folder tree's bar shows its thumb";
    const RECT tree{0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom};
    const RECT track{bar.left, bar.top, bar.right, height};
    EXPECT_LT(thumb.y, kBelowPaneBand + 60) << "the thumb starts at the track's top";
    EXPECT_EQ(CountIn(before, width, tree, kFormIconOrange), 0) << "the form's row starts out of view";
    EXPECT_GT(CountIn(before, width, tree, kFolderYellow), 20);
    ASSERT_FALSE(scrolled.empty());
    // Below the track only the down arrow and the bar's end, over the pane's horizontal bar.
    EXPECT_GE(LastRowShowing(scrolled, width, track, kPaneThumbFill), kLeftTreeBottom - 2 * kPaneBarWidth)
        << "the thumb stands at the track's foot";
    EXPECT_EQ(CountIn(scrolled, width, RECT{track.left, track.top, track.right, thumb.y + 1}, kPaneThumbFill),
              0)
        << "the thumb left the track's top";
    ASSERT_GE(form.y, 0) << "the form's row scrolled into view";
    EXPECT_GT(form.y, height / 2) << "the last row near the pane's foot";
    // The form page: the top ruler's ticks and numbers over the surface.
    ASSERT_FALSE(opened.empty());
    EXPECT_GT(CountColour(opened, width, 470, 92, width, 112, kRulerBlue), 500);
}

} // namespace pane_scroll_window
