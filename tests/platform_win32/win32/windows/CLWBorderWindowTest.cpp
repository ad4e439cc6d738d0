/*
 * Checks a nested border and background pixel by pixel in a real window. The root holds the
 * border, the border the background, and the background a leaf that draws nothing, so each visible
 * colour comes from one of the two painters. A paint arranges and draws this chain, and the client
 * area is read back and compared exactly, with no tolerance.
 */
#include "gui/layouts/decorations/CLWBorder.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A border of width 3 around a background around an empty leaf, drawn by the default
// painters in a real window: every pixel of the 3-px frame is black and every pixel inside
// it white (nothing blended with what lay below), read back from the window and saved as
// a picture.

namespace {

// Adds neither a content size nor any drawing of its own, so the seats alone decide its extent and
// the background stays visible across the whole inside.
class EmptyLeaf final : public CLQWidgetRect
{
public:
    EmptyLeaf() : CLQWidgetRect(1) {}

private:
    ~EmptyLeaf() override = default;
};

TEST(CLWBorderWindowTest, ABorderFramesItsBackgroundInBlack)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    CLQBorderPainterDefault borderPainter;
    CLQBackgroundPainterDefault backgroundPainter;
    RefPtr<CLWBackground> background =
        RefPtr<CLWBackground>::Adopt(new CLWBackground(MakeRef<EmptyLeaf>().Get(), 1));
    background->SetFirstProvider(&backgroundPainter);
    RefPtr<CLWBorder> border = RefPtr<CLWBorder>::Adopt(new CLWBorder(background.Get(), 1));
    border->SetFirstProvider(&borderPainter);
    // Gives the thickness of the horizontal and the vertical edges; the frame test in the pixel
    // loop uses the same 3 and must change with it.
    border->SetEdgesHV(3, 3);
    // Each wrapped widget fills its buddy's seat on both axes.
    for (CLQWidgetBuddy* buddy :
         {static_cast<CLQWidgetBuddy*>(border.Get()), static_cast<CLQWidgetBuddy*>(background.Get())}) {
        // The casts in the loop's list give both pointers one type, without which the braced list
        // could not be deduced. If a seat did not fill, the white would stop short of the frame.
        buddy->GetPrivateSeat()->SetHorzMode(7, 0);
        buddy->GetPrivateSeat()->SetVertMode(7, 0);
    }
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(border.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        // Arranging on each paint fits the chain to the painted area before anything is drawn.
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = 120;
    record.height = 80;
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
    ASSERT_EQ(height, 80);
    // Taken only after the size checks, so that width and height match the loops' expectations.
    const std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("CLWBorderWindowTest", pixels.data(), width, height));
    const COLORREF kBlack = RGB(0, 0, 0);
    const COLORREF kWhite = RGB(255, 255, 255);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // In the 120 by 80 window the frame is columns 0-2 and 117-119 and rows 0-2 and 77-79,
            // which leaves 114 by 74 white pixels inside.
            const bool frame = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
            // Fatal, so one misplaced edge reports its first wrong pixel and not up to 9600 of
            // them.
            ASSERT_EQ(CapturedColourAt(pixels, width, x, y), frame ? kBlack : kWhite)
                << "at " << x << "," << y << (frame ? ": the frame" : ": the background");
        }
    }

    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    // Both painters are locals, so the widgets are detached from them while the references here
    // still keep the widgets alive.
    border->SetFirstProvider(nullptr);
    background->SetFirstProvider(nullptr);
    border = nullptr;
    background = nullptr;
    FreeWidgetRegistry();
}

} // namespace
