#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// A namespace of its own: the test program is built in unity batches with the other window
// tests of the folder.
namespace propgrid_window {

using namespace designer_steps;

// The palette: the third group's header (the first group open above it, the second shut)
// and its first tool, the box.
constexpr POINT kLayoutsHeader{60, 304};
constexpr POINT kBoxTool{40, 329};
// The control tree's first row under the body root, once the static is dropped there.
constexpr RECT kFirstChildRow{248, 142, 430, 172};
// The property grid's width mode's value, left of its arrow, and the arrow.
constexpr RECT kWidthValueRow{kGridValuesLeft, 134, kGridValuesRight - 12, 152};
constexpr RECT kWidthArrowArea{kGridValuesRight - 12, 138, kGridValuesRight, 152};

// The first point, row by row, of dark text in the area right of x; false when none.
bool FindDarkPoint(const std::vector<uint32_t>& pixels, int width, const RECT& area, POINT* found)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (CountDark(pixels, width, RECT{x, y, x + 1, y + 1}) > 0) {
                *found = POINT{x, y};
                return true;
            }
        }
    }
    return false;
}

std::vector<uint32_t> Crop(const std::vector<uint32_t>& pixels, int width, const RECT& area)
{
    std::vector<uint32_t> part;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            part.push_back(pixels[static_cast<size_t>(y) * width + x] & 0xffffff);
    return part;
}

// A user's run: a box dropped on the body root and a static into it, the property pane shown.
// A click on the text of the static's row (its name, not its icon) selects it: the grid shows
// its values. A name typed into the grid and Return (the field keeps the focus) shows on the
// row at once and is the control's when the page is left. The width's list opens inside the
// window, though its field stands at the window's right edge; "Fill" chosen there is what
// the field shows again after another node was selected and the static again, read back from
// the static's seat.
TEST(PropertyGridWindowTest, TheGridRenamesOnReturnItsListStaysInsideAndAChosenModeStays)
{
    ASSERT_TRUE(Host().IsReady());
    const std::wstring formPath = FreshRootWithAForm('p');
    ASSERT_FALSE(formPath.empty());
    int width = 0;
    int height = 0;
    bool formChosen = false;
    bool textFound = false;
    std::vector<uint32_t> tree;
    std::vector<uint32_t> chosen;
    std::vector<uint32_t> named;
    std::vector<uint32_t> filled;
    std::vector<uint32_t> other;
    std::vector<uint32_t> again;
    RECT list{};
    bool fillShown = false;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickPlainRow(window, "propgrid_start");
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        ClickClientPoint(window, kLayoutsHeader.x, kLayoutsHeader.y);
        DragClientPoint(window, kBoxTool, kBodyRoot);
        DragClientPoint(window, kStaticTool, kBelowRoots);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        ClickClientPoint(window, kPropertyCheck.x, kPropertyCheck.y);
        MoveClientPoint(window, 700, 700);
        tree = CaptureDesigner(window, "propgrid_tree", &width, &height);
        // The name's text: the first dark pixel of the row right of its icon.
        POINT text{};
        textFound = FindDarkPoint(
            tree, width,
            RECT{kFirstChildRow.left + 44, kFirstChildRow.top, kFirstChildRow.right, kFirstChildRow.bottom},
            &text);
        if (!textFound)
            return;
        ClickClientPoint(window, text.x + 2, text.y + 3);
        chosen = CaptureDesigner(window, "propgrid_chosen", &width, &height);
        ClickClientPoint(window, kNameValue.x, kNameValue.y);
        TypeText(window, "Renamed");
        PressReturn(window);
        named = CaptureDesigner(window, "propgrid_named", &width, &height);
        ClickClientPoint(window, kWidthArrow.x, kWidthArrow.y);
        const std::vector<uint32_t> modes = CaptureScreenOf(window, "propgrid_modes", width, height);
        list = OpenListRect(window);
        const int itemHeight = (list.bottom - list.top) / kModeCount;
        const RECT fill{list.left, list.top + kFillIndex * itemHeight, list.right,
                        list.top + (kFillIndex + 1) * itemHeight};
        fillShown =
            itemHeight > 0 && !modes.empty() && list.right <= width && CountDark(modes, width, fill) > 10;
        if (fillShown)
            ClickClientPoint(window, fill.left + 20, (fill.top + fill.bottom) / 2);
        filled = CaptureDesigner(window, "propgrid_fill", &width, &height);
        ClickClientPoint(window, kBodyRoot.x, kBodyRoot.y);
        other = CaptureDesigner(window, "propgrid_other", &width, &height);
        ClickClientPoint(window, text.x + 2, text.y + 3);
        again = CaptureDesigner(window, "propgrid_again", &width, &height);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        // The folder's row: leaving the page saves the form.
        ClickClientPoint(window, 60, 104);
    });
    ASSERT_TRUE(formChosen);
    ASSERT_TRUE(textFound) << "the static's row under the box";
    EXPECT_EQ(CountDark(tree, width, kGridValues), 0) << "no node chosen";
    EXPECT_GT(CountDark(chosen, width, kGridValues), 100) << "a click on the row's text chose the static";
    EXPECT_GT(CountDark(chosen, width, kWidthArrowArea), 3) << "the value column shows its arrow whole";
    EXPECT_GT(CountDark(named, width, kFirstChildRow), CountDark(chosen, width, kFirstChildRow) + 30)
        << "the row shows the longer name at once";
    EXPECT_TRUE(fillShown) << "the list opens on the width's arrow";
    EXPECT_GE(list.left, 0);
    EXPECT_LE(list.right, width) << "the list stays inside the window";
    EXPECT_LE(list.bottom, height);
    EXPECT_GT(list.top, kWidthArrow.y);
    EXPECT_NE(Crop(filled, width, kWidthValueRow), Crop(named, width, kWidthValueRow)) << "Fill is shown";
    EXPECT_NE(Crop(other, width, kWidthValueRow), Crop(filled, width, kWidthValueRow)) << "the box's mode";
    EXPECT_EQ(Crop(again, width, kWidthValueRow), Crop(filled, width, kWidthValueRow))
        << "the static's seat still has Fill";
    const std::vector<char> body = FileBytes(formPath + L".body");
    const std::string kRenamed = "Renamed";
    EXPECT_NE(std::search(body.begin(), body.end(), kRenamed.begin(), kRenamed.end()), body.end())
        << "the name committed by Return is the control's";
}

} // namespace propgrid_window
