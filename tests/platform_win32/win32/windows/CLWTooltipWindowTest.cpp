/*
 * Builds a tooltip's tip from a string, draws it through the default painters on a small window
 * and judges the captured pixels. The tip is a chain of a border around a background around a text
 * widget, and the test walks that chain to give each link its painter. The chain's outermost
 * widget goes into a layout rooter, which the paper window shows. The painters are locals that the
 * widgets refer to by pointer, so they are detached again before the test ends.
 */
#include "gui/layouts/decorations/CLWTooltip.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "PaintingTextEngine.h"
#include "PaperWindow.h"
#include "WindowTestSupport.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"

// A tooltip's tip made from its text, drawn by the default painters in a real window of
// the tip's size: a 1-px black frame, the text dark inside it on white. Read back from the
// window and saved as a picture.

namespace {

constexpr int32_t kTipWidth = 80;
constexpr int32_t kTipHeight = 24;

TEST(CLWTooltipWindowTest, TheTipShowsItsTextFramedOnWhite)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    using Static = CLQStatic<PaintingTextEngine>;
    RefPtr<CLWTooltip> tooltip = RefPtr<CLWTooltip>::Adopt(new CLWTooltip());
    tooltip->SetTipText<PaintingTextEngine>("Tip text");
    // The casts pin down the nesting that SetTipText builds: border outermost, then background,
    // then text. The three results are plain pointers that hold no reference, so they are usable
    // only while the tooltip keeps the chain alive.
    auto* border = dynamic_cast<CLWBorder*>(tooltip->GetTipWidget());
    ASSERT_NE(border, nullptr);
    auto* background = dynamic_cast<CLWBackground*>(border->GetWrappedWidget());
    ASSERT_NE(background, nullptr);
    auto* text = dynamic_cast<Static*>(background->GetWrappedWidget());
    ASSERT_NE(text, nullptr);
    CLQBorderPainterDefault borderPainter;
    CLQBackgroundPainterDefault backgroundPainter;
    CLQStaticPainterDefault staticPainter;
    // A provider is passed as a bare address of a local painter, so it has to be set before the
    // window draws and taken away before the painter leaves scope.
    border->SetFirstProvider(&borderPainter);
    background->SetFirstProvider(&backgroundPainter);
    text->SetFirstProvider(&staticPainter);
    // Each wrapped widget fills its buddy's seat on both axes.
    for (CLQWidgetBuddy* buddy :
         {static_cast<CLQWidgetBuddy*>(border), static_cast<CLQWidgetBuddy*>(background)}) {
        buddy->GetPrivateSeat()->SetHorzMode(7, 0);
        buddy->GetPrivateSeat()->SetVertMode(7, 0);
    }
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(border, nullptr, nullptr));

    // On white paper the frame shows only where the border painter draws it black.
    auto shown = std::make_unique<PaperWindow>(root.Get(), kTipWidth, kTipHeight);
    const std::vector<uint32_t> pixels = shown->Capture();
    const int32_t width = kTipWidth;
    const int32_t height = kTipHeight;
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CLWTooltipWindowTest", pixels.data(), width, height));
    const COLORREF kBlack = RGB(0, 0, 0);
    const COLORREF kWhite = RGB(255, 255, 255);
    int white = 0;
    int dark = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const COLORREF colour = CapturedColourAt(pixels, width, x, y);
            // The outer ring is columns 0 and 79 and rows 0 and 23. Skipping it after the check
            // keeps its black pixels out of the dark count, which is meant for the text.
            if (x < 1 || y < 1 || x >= width - 1 || y >= height - 1) {
                ASSERT_EQ(colour, kBlack) << "the frame at " << x << "," << y;
                continue;
            }
            // White means exactly white, while dark accepts anything below 96 in all three
            // channels. Smoothed edges of letters may fall between the two and count as neither:
            // RGB(95, 95, 95) is dark, RGB(96, 96, 96) is not.
            white += colour == kWhite ? 1 : 0;
            dark += GetRValue(colour) < 96 && GetGValue(colour) < 96 && GetBValue(colour) < 96 ? 1 : 0;
        }
    }
    // 78 by 22 gives 1716 pixels inside the frame, so more than 858 must be white.
    const int inside = (width - 2) * (height - 2);
    EXPECT_GT(white, inside / 2) << "the ground inside the frame";
    EXPECT_GT(dark, 20) << "the text";
    EXPECT_EQ(text->GetTexter()->m_text, "Tip text");

    // The window goes first because it was given the rooter's bare pointer, then the rooter. The
    // tooltip is dropped only after the providers are cleared, since the three widget pointers
    // depend on it.
    shown = nullptr;
    root = nullptr;
    border->SetFirstProvider(nullptr);
    background->SetFirstProvider(nullptr);
    text->SetFirstProvider(nullptr);
    tooltip = nullptr;
    FreeWidgetRegistry();
}

} // namespace
