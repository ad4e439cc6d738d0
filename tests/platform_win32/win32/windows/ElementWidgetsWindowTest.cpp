#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/elements/CLQRuler.h"
#include "gui/layouts/elements/CLQSeparator.h"
#include "gui/layouts/elements/CLQSitter.h"
#include "gui/layouts/elements/CLQSitterIn.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A column in a real window: a sitter around a small red figure, a sitter-in below it that
// shows what the sitter drew, a separator and a ruler, each drawn by its default painter.
// The pixels are read back from the window and saved as a picture.

namespace {

constexpr COLORREF kFigureRed = RGB(255, 0, 0);

// A 40 x 20 leaf: a red block with a blue diagonal on a white ground.
class FigureLeaf final : public CLQWidgetRect
{
public:
    FigureLeaf() : CLQWidgetRect(1) {}
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 40;
        *height = 20;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        const CGPBrush white(0xFFFFFFFF);
        const CGPBrush red(0xFF0000FF);
        CGPPen blue;
        blue.color = 0xFFFF0000;
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &white);
        surface->FillRect(rect->left + 5, rect->top + 5, rect->left + 25, rect->top + 15, &red);
        surface->DrawLine(rect->left, rect->top, rect->right, rect->bottom, &blue);
        return true;
    }

private:
    ~FigureLeaf() override = default;
};

// Pixels within two steps of the colour on each channel: the replay fills through the
// sitter-in's clip, which may round a channel by one.
int CountColour(const std::vector<uint32_t>& pixels, int32_t width, const CGPRect& area, COLORREF colour)
{
    const auto within = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    int count = 0;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x) {
            const COLORREF seen = CapturedColourAt(pixels, width, x, y);
            count += within(GetRValue(seen), GetRValue(colour)) &&
                             within(GetGValue(seen), GetGValue(colour)) &&
                             within(GetBValue(seen), GetBValue(colour))
                         ? 1
                         : 0;
        }
    return count;
}

// The sitter-in shows the sitter's seat (40 x 20) in its own 80 x 40: the figure twice as
// large, its red block four times the area. A repaint of the sitter-in alone (its redraw
// after each recording) keeps the whole recording.
TEST(ElementWidgetsWindowTest, ASitterInShowsWhatItsSitterDrew)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    CLQSeparatorPainterDefault separatorPainter;
    CLQRulerPainterDefault rulerPainter;

    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    RefPtr<FigureLeaf> figure = MakeRef<FigureLeaf>();
    RefPtr<CLQSitter> sitter = MakeRef<CLQSitter>(figure.Get(), 1u);
    RefPtr<CLQSitterIn> shown = RefPtr<CLQSitterIn>::Adopt(new CLQSitterIn());
    sitter->AddSitterIn(shown->GetRecorder());
    RefPtr<CLQSeparator> separator = MakeRef<CLQSeparator>(uint8_t{0}, 1u);
    separator->SetLength(false, 6);
    separator->SetFirstProvider(&separatorPainter);
    RefPtr<CLQRuler> ruler = RefPtr<CLQRuler>::Adopt(new CLQRuler(0));
    ruler->SetFirstProvider(&rulerPainter);

    IGPWidgetSeatImpl* sitterSeat = column->InsertChild(sitter.Get(), false);
    sitterSeat->SetHorzMode(1, 40);
    sitterSeat->SetVertMode(1, 20);
    IGPWidgetSeatImpl* shownSeat = column->InsertChild(shown.Get(), false);
    shownSeat->SetHorzMode(1, 80);
    shownSeat->SetVertMode(1, 40);
    IGPWidgetSeatImpl* separatorSeat = column->InsertChild(separator.Get(), false);
    separatorSeat->SetHorzMode(7, 0);
    IGPWidgetSeatImpl* rulerSeat = column->InsertChild(ruler.Get(), false);
    rulerSeat->SetHorzMode(7, 0);
    rulerSeat->SetVertMode(1, 24);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(column.Get(), nullptr, nullptr));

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
    record.width = 160;
    record.height = 100;
    window->Create(&record, nullptr);
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);
    ::InvalidateRect(window->GetHwnd(), nullptr, FALSE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);

    RECT client{};
    ::GetClientRect(window->GetHwnd(), &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    ASSERT_EQ(width, 160);
    const std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * static_cast<size_t>(height));
    EXPECT_TRUE(SavePngToTestResults("ElementWidgetsWindowTest", pixels.data(), width, height));
    const int drawnRed = CountColour(pixels, width, CGPRect(0, 0, width, 20), kFigureRed);
    const int shownRed = CountColour(pixels, width, CGPRect(0, 20, width, 60), kFigureRed);
    EXPECT_GT(drawnRed, 0) << "the sitter's figure";
    EXPECT_GT(shownRed, 0) << "the sitter-in's copy";
    EXPECT_GT(shownRed, 3 * drawnRed) << "the copy is scaled by two";
    EXPECT_LT(shownRed, 5 * drawnRed) << "the copy is scaled by two";
    EXPECT_GT(CountColour(pixels, width, CGPRect(10, 30, 50, 50), kFigureRed), 600)
        << "the red block lands at twice its place and size";

    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    separator->SetFirstProvider(nullptr);
    ruler->SetFirstProvider(nullptr);
    column = nullptr;
    FreeWidgetRegistry();
}

} // namespace
