// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiOutBar.h"
#include "QUI/IQuiSplitter.h"
#include "QUI/IQuiTabPages.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPUnitLength.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The layout controls in a real window: a box of three faces, tab pages of two pages and a
// splitter of two panes, made by kind name, driven by posted messages through the real loop.

namespace {

constexpr int32_t kColumn = 120;
constexpr int32_t kLayoutWindowWidth = 3 * kColumn;
constexpr int32_t kLayoutWindowHeight = 120;
constexpr int32_t kTabWidth = 40;
constexpr int32_t kTabHeight = 20;
constexpr int32_t kSplit = 40;
constexpr int32_t kDragBy = 40;
constexpr int32_t kBarWidth = 6;

void SizeSeat(IGPWidgetSeat* seat, uint8_t horzMode, int32_t width, uint8_t vertMode, int32_t height)
{
    auto* placer = dynamic_cast<IGPWidgetPlacer*>(seat);
    ASSERT_NE(placer, nullptr);
    placer->SetHorzMode(horzMode, width);
    placer->SetVertMode(vertMode, height);
}

// A press on the point, a move by dx with the button down, and the release there.
void PostDrag(HWND window, int32_t x, int32_t y, int32_t dx)
{
    ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx / 2, y));
    ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + dx, y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x + dx, y));
}

bool ShowsColour(const std::vector<uint32_t>& pixels, int32_t x, int32_t y, COLORREF colour)
{
    return IsNearScreenColour(CapturedColourAt(pixels, kLayoutWindowWidth, x, y), colour);
}

TEST(LayoutControlsWindowTest, TheBoxShowsItsFacesATabClickTurnsThePageAndTheBarDragMovesTheSplit)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kLayoutWindowWidth, 60 + kLayoutWindowHeight});

        // A row of three faces, 40 pixels each.
        RefPtr<IQuiControl> box = MakeKitControl("box", "row");
        const uint32_t boxColours[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
        std::vector<RefPtr<IQuiControl>> boxFaces;
        for (uint32_t colour : boxColours) {
            boxFaces.push_back(MakeKitFace(colour));
            SizeSeat(KitAs<IQuiBox>(box)->AddItem(boxFaces.back().Get(), false), 1, 40, 7, 0);
        }

        // Tab pages: tabs on top, each tab a button over a face, each page a face.
        RefPtr<IQuiControl> tabPages = MakeKitControl("tabpages", "pages");
        IQuiTabPages* pages = KitAs<IQuiTabPages>(tabPages);
        const uint32_t tabColours[] = {0xFF404040, 0xFF808080};
        const uint32_t pageColours[] = {0xFF00FFFF, 0xFFFF00FF};
        std::vector<RefPtr<IQuiControl>> tabs;
        std::vector<RefPtr<IQuiControl>> tabFaces;
        std::vector<RefPtr<IQuiControl>> pageFaces;
        std::vector<IGPWidgetSeat*> tabSeats;
        for (int i = 0; i < 2; ++i) {
            RefPtr<IQuiControl> face;
            tabs.push_back(MakeKitWrapping("button", tabColours[i], &face));
            // A tab button picks its own seat when clicked.
            dynamic_cast<CLQButton*>(WidgetFromControl(tabs.back().Get()))->SetSelectOnClick(true);
            tabFaces.push_back(face);
            pageFaces.push_back(MakeKitFace(pageColours[i]));
            tabSeats.push_back(pages->AddPage(tabs.back().Get(), pageFaces.back().Get(), false));
            ASSERT_NE(tabSeats.back(), nullptr);
            SizeSeat(tabSeats.back(), 1, kTabWidth, 1, kTabHeight);
            SizeSeat(pages->GetPageSeat(tabSeats.back()), 7, 0, 7, 0);
        }
        pages->SetTabSpacing(0);
        pages->SelectTab(tabSeats[0]);

        // A splitter of two panes, the bar kSplit pixels from its left.
        RefPtr<IQuiControl> splitter = MakeKitControl("splitter", "split");
        IQuiSplitter* split = KitAs<IQuiSplitter>(splitter);
        RefPtr<IQuiControl> leftPane = MakeKitFace(0xFF0080FF);
        RefPtr<IQuiControl> rightPane = MakeKitFace(0xFFFF8000);
        ASSERT_NE(split->AddItem(leftPane.Get()), nullptr);
        ASSERT_NE(split->AddItem(rightPane.Get()), nullptr);
        const CGPUnitLength position{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, kSplit};
        split->SetPosition(&position);
        SizeSeat(split->GetItemSeat(true), 7, 0, 7, 0);
        SizeSeat(split->GetItemSeat(false), 7, 0, 7, 0);
        SizeSeat(split->GetBarSeat(), 1, kBarWidth, 7, 0);

        window.Add(box.Get(), kColumn);
        window.Add(tabPages.Get(), kColumn);
        window.Add(splitter.Get(), kColumn);

        const int32_t secondTabX = kColumn + kTabWidth + kTabWidth / 2;
        const int32_t barX = 2 * kColumn + kSplit + kBarWidth / 2;
        std::vector<uint32_t> before;
        std::vector<uint32_t> after;
        RunStepsWhenSettled({
            [&] {
                before = window.Capture();
                window.ClickAt(secondTabX, 4);
            },
            [&] { PostDrag(window.Handle(), barX, kLayoutWindowHeight / 2, kDragBy); },
            [&] {
                after = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(before.size(), static_cast<size_t>(kLayoutWindowWidth) * kLayoutWindowHeight);
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(SavePngToTestResults("LayoutControlsWindowTest", after.data(), kLayoutWindowWidth,
                                         kLayoutWindowHeight));

        // The box's three faces side by side.
        const COLORREF boxShown[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(ShowsColour(after, 40 * i + 20, 60, boxShown[i])) << "box face " << i;
        // The first page before the click, the second after it.
        const int32_t pageX = kColumn + kColumn / 2;
        const int32_t pageY = kTabHeight + (kLayoutWindowHeight - kTabHeight) / 2;
        EXPECT_TRUE(ShowsColour(before, pageX, pageY, RGB(255, 255, 0))) << "the first page";
        EXPECT_TRUE(ShowsColour(after, pageX, pageY, RGB(255, 0, 255))) << "the second page";
        EXPECT_EQ(pages->GetCurrentTab(), tabSeats[1]);
        // The split followed the pointer: right of the old bar the left pane shows now.
        const int32_t movedX = 2 * kColumn + kSplit + kDragBy / 2;
        EXPECT_TRUE(ShowsColour(before, movedX, 60, RGB(0, 128, 255))) << "the right pane before";
        EXPECT_TRUE(ShowsColour(after, movedX, 60, RGB(255, 128, 0))) << "the left pane after";
        CGPUnitLength moved = position;
        split->GetPosition(&moved);
        EXPECT_GT(moved.GetValue(), static_cast<uint32_t>(kSplit));
    }
    FreeWidgetRegistry();
}

// Tab pages with their tabs on each of the four sides and an outbar, side by side: each
// strip keeps its tabs' size (10 by 10 faces) towards the pages and lines them up along its
// edge, and the pages fill the rest; the outbar stacks its tabs under its pages.
TEST(LayoutControlsWindowTest, TabsSitOnEachSideAndTheOutbarStacksThemUnderThePages)
{
    constexpr int32_t kBookWidth = 100;
    constexpr int32_t kBookHeight = 120;
    constexpr int32_t kBooks = 5;
    constexpr int32_t kFace = 10;
    const uint32_t tabColours[] = {0xFF0000FF, 0xFF00FF00};
    const COLORREF tabShown[] = {RGB(255, 0, 0), RGB(0, 255, 0)};
    const COLORREF pageShown = RGB(0, 0, 255);
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kBooks * kBookWidth, 60 + kBookHeight});
        std::vector<RefPtr<IQuiControl>> books;
        std::vector<RefPtr<IQuiControl>> parts;
        for (int32_t book = 0; book < kBooks; ++book) {
            const bool outbar = book == kBooks - 1;
            books.push_back(MakeKitControl(outbar ? "outbar" : "tabpages", "book"));
            auto* notebook = KitAs<IQuiNoteBook>(books.back());
            ASSERT_NE(notebook, nullptr);
            for (uint32_t tabColour : tabColours) {
                parts.push_back(MakeKitFace(tabColour));
                IQuiControl* tab = parts.back().Get();
                parts.push_back(MakeKitFace(0xFFFF0000));
                IGPWidgetSeat* seat = notebook->AddPage(tab, parts.back().Get(), false);
                ASSERT_NE(seat, nullptr);
                SizeSeat(notebook->GetPageSeat(seat), 7, 0, 7, 0);
            }
            notebook->SetTabSpacing(0);
            if (!outbar)
                KitAs<IQuiTabPages>(books.back())->SetTabPosition(static_cast<uint8_t>(book));
            window.Add(books.back().Get(), kBookWidth);
        }

        std::vector<uint32_t> shown;
        EXPECT_EQ(window.ShowAndCapture(&shown), 0);
        const int32_t width = kBooks * kBookWidth;
        ASSERT_EQ(shown.size(), static_cast<size_t>(width) * kBookHeight);
        EXPECT_TRUE(
            SavePngToTestResults("LayoutControlsWindowTest_TabSides", shown.data(), width, kBookHeight));

        // A point inside each tab and one well inside the pages, in each notebook.
        const int32_t mid = kFace / 2;
        const struct
        {
            const char* what;
            POINT tabs[2];
            POINT page;
        } expected[] = {
            {"left", {{mid, mid}, {mid, kFace + mid}}, {60, 60}},
            {"top", {{mid, mid}, {kFace + mid, mid}}, {50, 70}},
            {"right", {{kBookWidth - mid, mid}, {kBookWidth - mid, kFace + mid}}, {40, 60}},
            {"bottom", {{mid, kBookHeight - mid}, {kFace + mid, kBookHeight - mid}}, {50, 50}},
            {"outbar", {{mid, kBookHeight - kFace - mid}, {mid, kBookHeight - mid}}, {50, 50}},
        };
        for (int32_t book = 0; book < kBooks; ++book) {
            const int32_t left = book * kBookWidth;
            for (int i = 0; i < 2; ++i) {
                const POINT& tab = expected[book].tabs[i];
                EXPECT_TRUE(
                    IsNearScreenColour(CapturedColourAt(shown, width, left + tab.x, tab.y), tabShown[i]))
                    << expected[book].what << ": tab " << i;
            }
            const POINT& page = expected[book].page;
            EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(shown, width, left + page.x, page.y), pageShown))
                << expected[book].what << ": the page";
        }
    }
    FreeWidgetRegistry();
}

} // namespace
