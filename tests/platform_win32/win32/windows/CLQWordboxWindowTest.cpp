/*
 * Draws one line of text through the whole widget and window path and judges it by its ink,
 * without comparing glyph shapes. The word box sits in a background widget, which sits in the
 * root; a paint of the window arranges and draws that chain, and the client area is then read
 * back. The bounding box of the dark pixels shows whether the text is there, is complete and
 * stands in the middle.
 */
#include "gui/layouts/text/wordbox/CLQWordbox.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A word box with its own bold 14-point font on a white background, in a real window: its
// text is drawn in dark pixels, centred in the window by its seat, read back from the
// window and saved as a picture.

namespace {

TEST(CLQWordboxWindowTest, AWordBoxDrawsItsTextCentredInItsSeat)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    CLQBackgroundPainterDefault backgroundPainter;
    RefPtr<CLQWordboxWithFont> box = MakeRef<CLQWordboxWithFont>(1u);
    box->SetText("Word box 123");
    // Fatal, because the lines below call through this pointer.
    ASSERT_NE(box->GetFont(), nullptr);
    box->GetFont()->SetFace("Arial");
    box->GetFont()->SetSize(14);
    box->GetFont()->SetBold(true);
    RefPtr<CLWBackground> background = RefPtr<CLWBackground>::Adopt(new CLWBackground(box.Get(), 1));
    background->SetFirstProvider(&backgroundPainter);
    background->GetPrivateSeat()->SetHorzMode(7, 0);
    background->GetPrivateSeat()->SetVertMode(7, 0);
    // Here 2, 2 asks for the middle on both axes; the margin comparisons at the end measure the
    // result.
    background->GetPrivateSeat()->SetAligns(2, 2);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(background.Get(), nullptr, nullptr));

    RecordingOwner owner;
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
    record.width = 200;
    record.height = 60;
    window->Create(&record, nullptr);
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);

    RECT client{};
    ::GetClientRect(window->GetHwnd(), &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    // The pixel loops and the saved picture rely on the client area being as large as the size
    // asked for, with nothing lost to a window frame.
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 60);
    const std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CLQWordboxWindowTest", pixels.data(), width, height));

    // The dark pixels' bounds: the text, with about as much room left as right and above
    // as below.
    int32_t left = width, right = -1, top = height, bottom = -1;
    // The bounds above start inside out, so the first dark pixel sets all four of them.
    int dark = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, width, x, y);
            // Dark means an average channel below 128: white sums to 765 and is skipped, black
            // sums to 0 and counts, and a mid grey of 128 sums to exactly 384 and is skipped.
            if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 128) {
                ++dark;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Also protects the checks below, since without a dark pixel the bounds would still hold their
    // starting values.
    ASSERT_GT(dark, 100) << "no text drawn";
    EXPECT_GT(right - left, 60) << "the whole text is drawn";
    // Compares the free columns on either side. With ink from 50 to 147 there are 50 on the left
    // and 199 - 147 = 52 on the right, a difference of 2, which passes.
    EXPECT_LE(std::abs(left - (width - 1 - right)), 4) << left << ".." << right;
    // The vertical limit is wider; no letter of this text reaches below the baseline, so its ink
    // need not fill the line's height evenly.
    EXPECT_LE(std::abs(top - (height - 1 - bottom)), 8) << top << ".." << bottom;
    // The corners stay the background's white.
    EXPECT_EQ(CapturedColourAt(pixels, width, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(CapturedColourAt(pixels, width, width - 1, height - 1), RGB(255, 255, 255));

    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    // The painter is a local of this test, so the background lets go of it before its own last
    // reference here is dropped.
    background->SetFirstProvider(nullptr);
    background = nullptr;
    box = nullptr;
    FreeWidgetRegistry();
}

} // namespace
