/*
 * Shows a menu in a popup window and checks where its rows land and which one is highlighted. The
 * menu sits under a root widget that the window's paint callback arranges and draws; the same
 * callback then stores the rectangles of the leaves and of two rows. After pumping messages, the
 * test copies the window's pixels and samples them at places computed from those rectangles, so it
 * depends on no fixed row height. Painter and chooser are local objects the menu only points to,
 * and they are detached before the menu is released.
 */
#include "gui/layouts/menu/CLQMenu.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/painters/CLQMenuPainterDefault.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A menu of three items and a separator in a real window: each item's content fills its
// cell with its colour, the menu painter highlights the selected first row behind it, and
// the picture is saved beside the test results.

namespace {

// A 60 x 14 leaf that fills its rectangle with its colour.
class MenuColourLeaf final : public CLQWidgetRect
{
public:
    explicit MenuColourLeaf(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}

    // The width of 60 is half of the 120-pixel window, which leaves room beside the content where
    // the row's highlight can be seen.
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 60;
        *height = 14;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    ~MenuColourLeaf() override = default;

    CGPBrush m_brush;
};

TEST(CLQMenuWindowTest, ItemRowsAndTheSelectedRowsHighlightAreDrawnInARealWindow)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    CLQMenuPainterDefault painter;
    CWidgetSelectionChooser chooser(false);
    RefPtr<CLQMenu> menu = MakeRef<CLQMenu>(uint16_t{0}, 1u);
    menu->SetFirstProvider(&painter);
    menu->SetChooser(&chooser);
    // Colours as 0xAABBGGRR: green, blue, grey.
    std::vector<RefPtr<MenuColourLeaf>> leaves{MakeRef<MenuColourLeaf>(0xFF00C000u),
                                               MakeRef<MenuColourLeaf>(0xFFC00000u),
                                               MakeRef<MenuColourLeaf>(0xFF808080u)};
    // The returned values are row numbers, and the separator takes one too: the items become rows
    // 0, 2 and 3, while the first arguments run 1, 2, 3. The later calls by row number rely on
    // this, so a mismatch ends the test.
    ASSERT_EQ(menu->AddItem(1, leaves[0].Get(), nullptr, nullptr), 0);
    ASSERT_EQ(menu->AddSeparator(), 1);
    ASSERT_EQ(menu->AddItem(2, leaves[1].Get(), nullptr, nullptr), 2);
    ASSERT_EQ(menu->AddItem(3, leaves[2].Get(), nullptr, nullptr), 3);
    // The row is selected before the window is shown, so the first visible paint already has the
    // highlight.
    ASSERT_NE(menu->SelectRow(0), nullptr);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(menu.Get(), nullptr, nullptr));

    CGPRect leafRects[3];
    CGPRect rowRects[2];
    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
        // The rectangles are read only after Arrange has placed the widgets. Each paint overwrites
        // them, so they match the picture captured later.
        for (size_t index = 0; index < leaves.size(); ++index)
            leaves[index]->GetRectInWindow(nullptr, &leafRects[index]);
        menu->GetItemMouser(0)->GetRectInWindow(nullptr, &rowRects[0]);
        // Row 2 is the second item, since row 1 is the separator.
        menu->GetItemMouser(2)->GetRectInWindow(nullptr, &rowRects[1]);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = 120;
    record.height = 90;
    window->Create(&record, nullptr);
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);

    RECT client{};
    ::GetClientRect(window->GetHwnd(), &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    ASSERT_EQ(width, 120);
    const std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CLQMenuWindowTest", pixels.data(), width, height));
    const COLORREF colours[3] = {RGB(0, 0xC0, 0), RGB(0, 0, 0xC0), RGB(0x80, 0x80, 0x80)};
    for (size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const CGPRect& rect = leafRects[index];
        ASSERT_FALSE(rect.IsEmpty());
        // The middle of the leaf is sampled, away from its edges, where a neighbour or the row's
        // background could show.
        EXPECT_EQ(CapturedColourAt(pixels, width, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2),
                  colours[index]);
        if (index > 0) {
            // The tops may lie below the previous bottom, not just on it, because the separator
            // stands between the first two leaves.
            EXPECT_GE(rect.top, leafRects[index - 1].bottom) << "rows follow each other";
        }
    }
    // The selected first row is highlighted beside its content; the unselected one is not.
    ASSERT_FALSE(rowRects[0].IsEmpty());
    // Two pixels inside the right edge of the row. The column must stay right of both leaves,
    // because green against blue would differ even without a highlight.
    const int32_t x = rowRects[0].right - 2;
    const COLORREF selected = CapturedColourAt(pixels, width, x, (rowRects[0].top + rowRects[0].bottom) / 2);
    // Both samples use the same column, so only the row differs between them.
    const COLORREF plain = CapturedColourAt(pixels, width, x, (rowRects[1].top + rowRects[1].bottom) / 2);
    EXPECT_NE(selected, plain);

    // The paint callback reaches the root, the menu and the leaves by reference, so the window is
    // destroyed before the root and the menu are released.
    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    menu->SetChooser(nullptr);
    menu->SetFirstProvider(nullptr);
    menu = nullptr;
    FreeWidgetRegistry();
}

} // namespace
