/*
 * Draws a folded widget tree into a real GDI window and checks the pixels that come back. A leaf
 * widget reports and paints a stack of coloured bands; one such leaf is the content and another is
 * the marker shown in place of the folded rows. The fold wraps both, a layout rooter holds the
 * fold, and the window's paint callback arranges and then draws the rooter. The order matters: the
 * fold is measured first because its size becomes the window's size, and the rooter has to exist
 * before the window can paint.
 */
#include "gui/widgets/fold/CLWFold.h"

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/painting/surface/CGPHandierFor.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A fold in a real window around content of three stripes (red rows 0-39, green 40-59, blue
// 60-99) with the green range folded away behind a black fold widget 6 px high: the window
// shows red, then the black fold widget, then blue, and no green anywhere, read back from
// the window and saved as a picture.

namespace {

constexpr COLORREF kFoldRed = RGB(255, 0, 0);
constexpr COLORREF kFoldGreen = RGB(0, 255, 0);
constexpr COLORREF kFoldBlue = RGB(0, 0, 255);
constexpr COLORREF kFoldBlack = RGB(0, 0, 0);

// Fills its rectangle from the top with bands of the given heights and colours.
class StripedLeaf final : public CLQWidgetRect
{
public:
    StripedLeaf(int32_t width, std::vector<std::pair<int32_t, COLORREF>> stripes)
        : CLQWidgetRect(1), m_width(width), m_stripes(std::move(stripes))
    {
    }

    // The size comes from the stripes alone and the context is not read, which is why measuring
    // with a null context works for this leaf. The content's stripes give 40 + 20 + 40 = 100 rows,
    // the marker's single stripe 6.
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        int32_t total = 0;
        for (const auto& stripe : m_stripes)
            total += stripe.first;
        *width = m_width;
        *height = total;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        CGPHandierFor handier(*surface);
        // Bands are laid from the rectangle's top edge, not from zero, so the leaf draws correctly
        // wherever it is placed. With a top of 0 the blue band of the content starts at 40 + 20 =
        // 60; the rectangle's bottom is not consulted.
        int32_t top = rect->top;
        for (const auto& stripe : m_stripes) {
            handier->FillRect(CGPRect(rect->left, top, rect->right, top + stripe.first),
                              static_cast<uint32_t>(stripe.second));
            top += stripe.first;
        }
        return true;
    }

private:
    ~StripedLeaf() override = default;

    int32_t m_width;
    std::vector<std::pair<int32_t, COLORREF>> m_stripes;
};

TEST(CLWFoldWindowTest, AClosedFoldShowsItsWidgetInPlaceOfTheRange)
{
    // Static, because SetPlatform is handed its address and that address has to stay valid after
    // the test body ends.
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    RefPtr<StripedLeaf> content =
        RefPtr<StripedLeaf>::Adopt(new StripedLeaf(120, {{40, kFoldRed}, {20, kFoldGreen}, {40, kFoldBlue}}));
    RefPtr<StripedLeaf> marker = RefPtr<StripedLeaf>::Adopt(new StripedLeaf(10, {{6, kFoldBlack}}));
    RefPtr<CLWFold> fold = MakeRef<CLWFold>(content.Get(), 1u);
    // The range starts at 40 and is 20 long, so it covers rows 40 to 59, exactly the green stripe.
    CLWFold::CFoldNode* node = fold->AddFold(kFoldAlongY, 40, 20, marker.Get(), false);
    ASSERT_NE(node, nullptr);
    // The fold widget spans the whole width.
    node->SetHorzMode(7, 0);
    int32_t size[2] = {0, 0};
    fold->MeasureSize(nullptr, &size[0], &size[1]);
    ASSERT_EQ(size[0], 120);
    // 100 content rows less the 20 folded ones plus the marker's 6 make 86.
    ASSERT_EQ(size[1], 86);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(fold.Get(), nullptr, nullptr));

    RecordingOwner owner;
    // The rooter is captured by reference, so it must stay set for as long as the window can still
    // paint. Arranging comes before drawing so that the widgets have their places when they paint.
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = size[0];
    record.height = size[1];
    window->Create(&record, nullptr);
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);

    RECT client{};
    ::GetClientRect(window->GetHwnd(), &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    // The pixel checks below count from the client area's corner and expect the measured size, so
    // a window whose frame took part of it would stop the test here.
    ASSERT_EQ(width, 120);
    ASSERT_EQ(height, 86);
    const std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CLWFoldWindowTest", pixels.data(), width, height));
    for (int32_t y = 0; y < height; ++y) {
        // Rows 0 to 39 are red, 40 to 45 are the marker (40 + 6 = 46), and 46 to 85 are the 40
        // blue rows moved up by 14.
        const COLORREF expected = y < 40 ? kFoldRed : y < 46 ? kFoldBlack : kFoldBlue;
        for (int32_t x = 0; x < width; ++x)
            ASSERT_EQ(CapturedColourAt(pixels, width, x, y), expected) << "at " << x << "," << y;
    }

    // The rooter is closed while its window still exists, and its reference is dropped after the
    // window is gone, so no late paint can run the callback on a null rooter. The widget registry
    // is freed last.
    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    fold = nullptr;
    FreeWidgetRegistry();
}

} // namespace
