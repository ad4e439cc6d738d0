#include <windows.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/ScreenCapture.h"

namespace palette_window_test {

using namespace designer_steps;

// The palette: group headers 26 high, from the first header's middle down; tool rows 22 high
// below an open group's header. A menu starts at x 6 and its first column, 22 wide, after
// its margin of 13: each icon, 16 wide, stands in the middle of the column, from x 22.
constexpr int kFirstHeaderMiddle = 76;
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 22;
constexpr int kColumnLeft = 6 + 13;
constexpr int kColumnWidth = 22;
constexpr int kIconLeft = kColumnLeft + 3;
constexpr int kIconSize = 16;
constexpr int kHeaderX = 60;
constexpr int kToolX = 40;
// The tools of each group, in palette order.
constexpr int kGroupTools[] = {8, 13, 12, 14, 19, 15, 7, 7, 1};
constexpr int kGroupCount = static_cast<int>(std::size(kGroupTools));
// The pane's scroll bar, right of the groups: its forward arrow at the pane's foot.
constexpr POINT kBarForwardArrow{239, 1000};
// The design surface, right of the control tree and left of the property pane.
constexpr RECT kSurface{440, 120, 1090, 980};
// The add-in tool's icon slate, the last tool's.
constexpr uint32_t kAddinSlate = 0x5b7186;

// Chooses the form (the one row in the plain row fill; the folder is chosen at start) and
// shows the palette in the left pane. False when no form row showed.
bool OpenFormAndPalette(HWND window, const char* captureName)
{
    if (!ClickPlainRow(window, captureName))
        return false;
    ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
    return true;
}

// The middle of a group's header while every group above it is shut.
int HeaderMiddle(int group)
{
    return kFirstHeaderMiddle + group * kHeaderHeight;
}

// The middle of a tool's row in an open group whose groups above are shut.
int ToolMiddle(int group, int tool)
{
    return HeaderMiddle(group) + kHeaderHeight / 2 + kRowHeight / 2 + tool * kRowHeight;
}

// The pixels of the icon in the row whose middle is given, row by row.
std::vector<uint32_t> IconAt(const std::vector<uint32_t>& pixels, int width, int rowMiddle)
{
    std::vector<uint32_t> icon;
    for (int y = rowMiddle - kIconSize / 2; y < rowMiddle + kIconSize / 2; ++y) {
        for (int x = kIconLeft; x < kIconLeft + kIconSize; ++x)
            icon.push_back(pixels[static_cast<size_t>(y) * width + x] & 0xffffff);
    }
    return icon;
}

int DistinctColours(const std::vector<uint32_t>& icon)
{
    return static_cast<int>(std::set<uint32_t>(icon.begin(), icon.end()).size());
}

// Each group opened in turn by its header, alone: every tool's row shows an icon of its own,
// drawn in a colour besides the row's ground (the static text's icon is blue and white, on
// white), and no two tools' icons are alike.
TEST(PaletteWindowTest, EachToolShowsAnIconOfItsOwn)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('p');
    struct ShownIcon
    {
        int group;
        int tool;
        std::vector<uint32_t> pixels;
    };
    std::vector<ShownIcon> icons;
    bool paletteShown = false;
    Host().RunDesigner([&](HWND window) {
        paletteShown = OpenFormAndPalette(window, "palette_icons_start");
        // The first group is open at start: shut it, so each group opens alone below the
        // shut headers above it.
        ClickClientPoint(window, kHeaderX, HeaderMiddle(0));
        for (int group = 0; group < kGroupCount; ++group) {
            ClickClientPoint(window, kHeaderX, HeaderMiddle(group));
            MoveClientPoint(window, 700, 700);
            int width = 0;
            int height = 0;
            const std::string name = "palette_icons_group" + std::to_string(group + 1);
            const std::vector<uint32_t> pixels = CaptureDesigner(window, name.c_str(), &width, &height);
            for (int tool = 0; tool < kGroupTools[group]; ++tool)
                icons.push_back(ShownIcon{group, tool, IconAt(pixels, width, ToolMiddle(group, tool))});
            ClickClientPoint(window, kHeaderX, HeaderMiddle(group));
        }
    });
    ASSERT_TRUE(paletteShown);
    for (size_t index = 0; index < icons.size(); ++index) {
        const ShownIcon& icon = icons[index];
        SCOPED_TRACE("group " + std::to_string(icon.group + 1) + ", tool " + std::to_string(icon.tool + 1));
        EXPECT_GE(DistinctColours(icon.pixels), 2) << "an icon, not an empty row";
        for (size_t other = 0; other < index; ++other) {
            EXPECT_NE(icon.pixels, icons[other].pixels)
                << "the same icon as group " << icons[other].group + 1 << ", tool " << icons[other].tool + 1;
        }
    }
}

// Every group open runs far past the pane's foot: the bar beside the groups shows, and its
// forward arrow, held, scrolls them until the last tool shows at the foot, where a click
// chooses it.
TEST(PaletteWindowTest, OpenGroupsScrollUntilTheLastToolCanBeChosen)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('q');
    int width = 0;
    int height = 0;
    std::vector<uint32_t> opened;
    std::vector<uint32_t> scrolled;
    std::vector<uint32_t> chosen;
    bool paletteShown = false;
    int lastX = 0;
    int lastY = 0;
    bool lastShown = false;
    Host().RunDesigner([&](HWND window) {
        paletteShown = OpenFormAndPalette(window, "palette_scroll_start");
        // From the last header up: opening a group moves only the headers below it.
        const int firstShutHeader = ToolMiddle(0, kGroupTools[0]) - kRowHeight / 2 + kHeaderHeight / 2;
        for (int group = kGroupCount - 1; group >= 1; --group)
            ClickClientPoint(window, kHeaderX, firstShutHeader + (group - 1) * kHeaderHeight);
        MoveClientPoint(window, 700, 700);
        opened = CaptureDesigner(window, "palette_scroll_opened", &width, &height);
        // Held, the arrow steps again and again; it is let go once the last tool shows and stands
        // still (the end of the range), as a user lets go. The limit only stops a hang: the
        // whole height passes in a few seconds on a loaded two-core machine, and 120 s is over
        // 20 times that.
        ClickClientPoint(window, kBarForwardArrow.x, kBarForwardArrow.y, [window] {
            RECT client{};
            ::GetClientRect(window, &client);
            POINT origin{0, 0};
            ::ClientToScreen(window, &origin);
            const RECT area{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
            int lastTop = -1;
            int stillFor = 0;
            for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 120000; ::Sleep(300)) {
                const std::vector<uint32_t> screen = CaptureScreenArea(area);
                int x = 0;
                int y = -1;
                if (screen.empty() || !FindColourPoint(screen, client.right, 0, kBelowPaneBand,
                                                       kLeftPaneWidth, client.bottom, kAddinSlate, &x, &y))
                    y = -1;
                stillFor = y >= 0 && y == lastTop ? stillFor + 1 : 0;
                if (stillFor == 4) // more than a second without a step
                    return;
                lastTop = y;
            }
        });
        MoveClientPoint(window, 700, 700);
        scrolled = CaptureDesigner(window, "palette_scroll_end", &width, &height);
        lastShown = FindColourPoint(scrolled, width, 0, kBelowPaneBand, kLeftPaneWidth, height, kAddinSlate,
                                    &lastX, &lastY);
        if (lastShown)
            ClickClientPoint(window, kToolX, lastY + 6);
        MoveClientPoint(window, 700, 700);
        chosen = CaptureDesigner(window, "palette_scroll_chosen", &width, &height);
    });
    ASSERT_TRUE(paletteShown);
    EXPECT_EQ(CountColour(opened, width, 0, kBelowPaneBand, kLeftPaneWidth, height, kAddinSlate), 0)
        << "the last tool starts out of view";
    ASSERT_TRUE(lastShown) << "the bar scrolled the last tool into view";
    EXPECT_GT(lastY, height / 2) << "at the pane's foot";
    // Its row takes the chosen fill: the row's pixels right of the icon change.
    int changed = 0;
    for (int y = lastY - 4; y < lastY + 12; ++y) {
        for (int x = lastX + kIconSize + 4; x < kLeftPaneWidth - 20; ++x)
            changed +=
                scrolled[static_cast<size_t>(y) * width + x] != chosen[static_cast<size_t>(y) * width + x];
    }
    EXPECT_GT(changed, 200) << "the click chose the last tool";
}

int CountDiffering(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after, int width,
                   const RECT& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += before[static_cast<size_t>(y) * width + x] != after[static_cast<size_t>(y) * width + x];
    }
    return count;
}

// A box dropped on the body root, then a static and a button below the roots, which go into
// the box: the static shows on the design surface with its default text "Label". An empty box
// and a button without content draw nothing of their own; the captures show them in the tree.
TEST(PaletteWindowTest, DroppedToolsShowOnTheSurface)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('r');
    constexpr int kBaseGroup = 0;
    constexpr int kStaticTool = 2;
    constexpr int kLayoutGroup = 2;
    constexpr int kBoxTool = 0;
    constexpr int kCompositeGroup = 4;
    constexpr int kButtonTool = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> empty;
    std::vector<uint32_t> boxed;
    std::vector<uint32_t> labelled;
    std::vector<uint32_t> buttoned;
    bool paletteShown = false;
    Host().RunDesigner([&](HWND window) {
        paletteShown = OpenFormAndPalette(window, "palette_drop_start");
        MoveClientPoint(window, 700, 700);
        empty = CaptureDesigner(window, "palette_drop_empty", &width, &height);
        // Only the first group is open at start: the layouts' header stands below its tools.
        const int layoutsHeader = ToolMiddle(kBaseGroup, kGroupTools[kBaseGroup]) - kRowHeight / 2 +
                                  kHeaderHeight / 2 + (kLayoutGroup - 1) * kHeaderHeight;
        ClickClientPoint(window, kHeaderX, layoutsHeader);
        DragClientPoint(
            window, POINT{kToolX, layoutsHeader + kHeaderHeight / 2 + kRowHeight / 2 + kBoxTool * kRowHeight},
            kBodyRoot);
        MoveClientPoint(window, 700, 700);
        boxed = CaptureDesigner(window, "palette_drop_box", &width, &height);
        DragClientPoint(window, POINT{kToolX, ToolMiddle(kBaseGroup, kStaticTool)}, kBelowRoots);
        MoveClientPoint(window, 700, 700);
        labelled = CaptureDesigner(window, "palette_drop_static", &width, &height);
        // Shut the first two groups open: the composites' header then stands among the shut.
        ClickClientPoint(window, kHeaderX, layoutsHeader);
        ClickClientPoint(window, kHeaderX, HeaderMiddle(kBaseGroup));
        ClickClientPoint(window, kHeaderX, HeaderMiddle(kCompositeGroup));
        DragClientPoint(window, POINT{kToolX, ToolMiddle(kCompositeGroup, kButtonTool)}, kBelowRoots);
        MoveClientPoint(window, 700, 700);
        buttoned = CaptureDesigner(window, "palette_drop_button", &width, &height);
    });
    ASSERT_TRUE(paletteShown);
    EXPECT_EQ(CountDiffering(empty, boxed, width, kSurface), 0) << "the empty box draws nothing";
    EXPECT_GT(CountDiffering(boxed, labelled, width, kSurface), 20) << "the static shows on the surface";
    EXPECT_GT(CountDark(labelled, width, kSurface), CountDark(boxed, width, kSurface) + 20)
        << "the static's text is drawn";
    EXPECT_GT(CountDark(buttoned, width, kSurface), CountDark(boxed, width, kSurface) + 20)
        << "the static's text stays as the button joins the box";
}

// A user's run: a box on the body root and a button in it, then the static dragged from the
// palette onto the button's row. The static goes into the button: its row shows under the
// button's at once, and the surface shows the static's text without anything covering the
// window first. The designer started again shows the row again.
TEST(PaletteWindowTest, AStaticDroppedOnAButtonsRowShowsItsRowAndOnTheSurfaceAtOnce)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('b');
    constexpr int kBaseGroup = 0;
    constexpr int kStaticTool = 2;
    constexpr int kLayoutGroup = 2;
    constexpr int kCompositeGroup = 4;
    constexpr int kButtonTool = 0;
    // The control tree's rows under the body root: 26 high from y 143; a row one level down
    // has its icon 12 further right, over the icon's blue.
    constexpr POINT kButtonRow{286, 156};
    constexpr RECT kChildIcon{292, 172, 318, 192};
    int width = 0;
    int height = 0;
    std::vector<uint32_t> buttoned;
    std::vector<uint32_t> dropped;
    bool paletteShown = false;
    Host().RunDesigner([&](HWND window) {
        paletteShown = OpenFormAndPalette(window, "button_drop_start");
        const int layoutsHeader = ToolMiddle(kBaseGroup, kGroupTools[kBaseGroup]) - kRowHeight / 2 +
                                  kHeaderHeight / 2 + (kLayoutGroup - 1) * kHeaderHeight;
        ClickClientPoint(window, kHeaderX, layoutsHeader);
        DragClientPoint(window, POINT{kToolX, layoutsHeader + kHeaderHeight / 2 + kRowHeight / 2}, kBodyRoot);
        ClickClientPoint(window, kHeaderX, layoutsHeader);
        ClickClientPoint(window, kHeaderX, HeaderMiddle(kBaseGroup));
        ClickClientPoint(window, kHeaderX, HeaderMiddle(kCompositeGroup));
        DragClientPoint(window, POINT{kToolX, ToolMiddle(kCompositeGroup, kButtonTool)}, kBelowRoots);
        ClickClientPoint(window, kHeaderX, HeaderMiddle(kCompositeGroup));
        ClickClientPoint(window, kHeaderX, HeaderMiddle(kBaseGroup));
        MoveClientPoint(window, 700, 1003);
        buttoned = CaptureScreenOf(window, "button_drop_button", 1280, 1024);
        DragClientPoint(window, POINT{kToolX, ToolMiddle(kBaseGroup, kStaticTool)}, kButtonRow);
        MoveClientPoint(window, 700, 1003);
        RECT client{};
        ::GetClientRect(window, &client);
        width = client.right;
        height = client.bottom;
        dropped = CaptureScreenOf(window, "button_drop_static", width, height);
        ClickFolderRow(window, "button_drop_saved");
    });
    ASSERT_TRUE(paletteShown);
    ASSERT_FALSE(buttoned.empty());
    ASSERT_FALSE(dropped.empty());
    EXPECT_EQ(CountIn(buttoned, width, kChildIcon, kStaticIconBlue), 0) << "no row under the button yet";
    EXPECT_GT(CountIn(dropped, width, kChildIcon, kStaticIconBlue), 10)
        << "the static's row under the button";
    EXPECT_EQ(CountDark(buttoned, width, kSurface), 0) << "a button without content draws nothing";
    EXPECT_GT(CountDark(dropped, width, kSurface), 20) << "the static's text, drawn at once";

    std::vector<uint32_t> reopened;
    Host().RunDesigner([&](HWND window) {
        if (!ClickPlainRow(window, "button_drop_reopen_start"))
            return;
        MoveClientPoint(window, 700, 1003);
        reopened = CaptureDesigner(window, "button_drop_reopened", &width, &height);
    });
    ASSERT_FALSE(reopened.empty());
    EXPECT_GT(CountIn(reopened, width, kChildIcon, kStaticIconBlue), 10)
        << "the row after the form is opened again";
}

// The first group open: in each tool's row, what the menu draws left of the caption is the
// icon, 16 wide in the middle of the first column, 22 wide from the menu's margin; the
// caption begins after the column. The chosen first tool's frame is left out.
TEST(PaletteWindowTest, TheMenusIconColumnIs22PixelsWide)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('c');
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool paletteShown = false;
    Host().RunDesigner([&](HWND window) {
        paletteShown = OpenFormAndPalette(window, "palette_menu_start");
        MoveClientPoint(window, 700, 700);
        pixels = CaptureDesigner(window, "palette_menu_open", &width, &height);
    });
    ASSERT_TRUE(paletteShown);
    ASSERT_FALSE(pixels.empty());
    constexpr int kGroundX = 8;
    constexpr int kColumnRight = kColumnLeft + kColumnWidth;
    for (int tool = 1; tool < kGroupTools[0]; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool + 1));
        const int middle = ToolMiddle(0, tool);
        std::set<int> drawn;
        for (int y = middle - kIconSize / 2; y < middle + kIconSize / 2; ++y) {
            const size_t line = static_cast<size_t>(y) * width;
            const uint32_t ground = pixels[line + kGroundX] & 0xffffff;
            for (int x = kGroundX; x < kLeftPaneWidth - 20; ++x) {
                if ((pixels[line + x] & 0xffffff) != ground)
                    drawn.insert(x);
            }
        }
        const auto caption = drawn.lower_bound(kIconLeft + kIconSize);
        ASSERT_NE(caption, drawn.end());
        ASSERT_NE(caption, drawn.begin());
        EXPECT_GE(*drawn.begin(), kIconLeft) << "nothing left of the icon's place";
        EXPECT_GE(std::distance(drawn.begin(), caption), kIconSize / 2) << "the icon";
        EXPECT_GE(*caption, kColumnRight) << "the caption after the column";
    }
}

} // namespace palette_window_test
