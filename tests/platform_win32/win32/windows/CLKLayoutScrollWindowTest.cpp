/*
 * Checks that a scroll layout paints the right part of oversized content, together with its bars,
 * after being scrolled by code. Fixed-size swatches dress the bars and a four-colour widget serves
 * as the content. The first paint arranges the tree, which is what gives the scroller its ranges;
 * the test then scrolls both axes, forces a second paint and samples the captured pixels. Each
 * sample point is chosen so that its colour tells which quadrant or bar part lies there. The order
 * matters: ranges are read, and scrolling is done, only after the first paint has been pumped.
 */
#include "gui/layouts/scrolling/CLKLayoutScroll.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"
#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A scroll layout in a real platform window: 600 x 400 content of four coloured quadrants,
// scrolled to (250, 150), shows the corner where the quadrants meet; the bars' arrows and
// thumbs are swatches. The window is read back and saved as a picture beside the results.

namespace {

constexpr int32_t kScrollWindowWidth = 200;
constexpr int32_t kScrollWindowHeight = 120;
// Taken off both window sides to get the visible area: 200 - 12 = 188 across and 120 - 12 = 108
// down.
constexpr int32_t kScrollBarThickness = 12;

// A part of fixed size filled with its colour.
class ScrollSwatch final : public CLQWidgetRect
{
public:
    ScrollSwatch(uint32_t argb, int32_t width, int32_t height)
        : CLQWidgetRect(1), m_brush(argb), m_size{width, height}
    {
    }

    // Reports the size given at construction and ignores the context, so a swatch made with 0 x 0
    // asks for no room and shows only where its holder gives it some.
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    // Private, so a swatch cannot be a local variable; it lives on the heap and ends when its last
    // reference is released.
    ~ScrollSwatch() override = default;

    CGPBrush m_brush;
    int32_t m_size[2];
};

// 600 x 400 content: red, green on top; blue, yellow below (colours as 0xAABBGGRR).
class ScrollQuadrants final : public CLQWidgetRect
{
public:
    ScrollQuadrants() : CLQWidgetRect(1) {}

    // The extents are constants whatever rectangle is offered, which keeps the content larger than
    // the window and gives both axes something to scroll.
    int32_t OnHorzArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) override { return 600; }
    int32_t OnVertArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) override { return 400; }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        // Measured from the content's own corner, so the crossing moves with the scroll. With the
        // content's left edge at -250 and its top at -150, the quadrants meet at (50, 50) in the
        // window.
        const int32_t middleX = rect->left + 300;
        const int32_t middleY = rect->top + 200;
        const struct
        {
            CGPRect part;
            // Same byte order as the swatches, so 0xFF00FFFF is red plus green, which is yellow.
            uint32_t argb;
        } parts[] = {
            {CGPRect(rect->left, rect->top, middleX, middleY), 0xFF0000FF},
            {CGPRect(middleX, rect->top, rect->right, middleY), 0xFF00FF00},
            {CGPRect(rect->left, middleY, middleX, rect->bottom), 0xFFFF0000},
            {CGPRect(middleX, middleY, rect->right, rect->bottom), 0xFF00FFFF},
        };
        for (const auto& part : parts) {
            CGPBrush brush(part.argb);
            surface->FillRect(part.part.left, part.part.top, part.part.right, part.part.bottom, &brush);
        }
        return true;
    }

private:
    ~ScrollQuadrants() override = default;
};

// Gives a bar visible parts: square arrows as thick as the bar, a small thumb, and a lighter track
// on either side of it. The swatches are held here only by temporaries, so after each statement
// they live on through the reference their holder keeps.
void DressScrollBar(CLMMoveScrollBar* bar)
{
    for (int32_t index : {1, 2})
        bar->GetArrow(index)->SetInnerWidget(
            MakeRef<ScrollSwatch>(0xFF404040, kScrollBarThickness, kScrollBarThickness).Get());
    CLMMoveScrollSlider* slider = bar->GetSlider();
    slider->SetPartWidget(kSliderBefore, MakeRef<ScrollSwatch>(0xFFD0D0D0, 0, 0).Get());
    slider->SetPartWidget(kSliderThumb, MakeRef<ScrollSwatch>(0xFF808080, 8, 8).Get());
    slider->SetPartWidget(kSliderAfter, MakeRef<ScrollSwatch>(0xFFD0D0D0, 0, 0).Get());
}

TEST(CLKLayoutScrollWindowTest, AScrolledAreaShowsTheScrolledPartOfItsContentAndItsBars)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    RefPtr<CLKLayoutScroll> layout = MakeRef<CLKLayoutScroll>(true, uint8_t{2});
    DressScrollBar(layout->GetHorzBar());
    DressScrollBar(layout->GetVertBar());
    layout->GetDiagonal()->SetInnerWidget(MakeRef<ScrollSwatch>(0xFF606060, 0, 0).Get());
    // A plain pointer into the layout, usable only while the layout reference below is held.
    CLMMoveScroller* scroller = layout->GetScrollerWidget();
    scroller->SetSmooth(0);
    scroller->SetInnerWidget(MakeRef<ScrollQuadrants>().Get());
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(layout.Get(), nullptr, nullptr));
    RecordingOwner owner;
    // Arranging comes before drawing in every paint, so a changed scroll position is laid out
    // before its pixels are produced. The lambda captures the root by reference and needs it alive
    // for as long as paints can arrive.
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
    record.width = kScrollWindowWidth;
    record.height = kScrollWindowHeight;
    window->Create(&record, nullptr);
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    // Lets the first paint through; the ranges checked next come from that arrangement.
    PumpFor(150);
    // The area is 188 x 108: the ranges are the content's excess over it.
    EXPECT_EQ(scroller->GetRange(0), 600 - (kScrollWindowWidth - kScrollBarThickness));
    EXPECT_EQ(scroller->GetRange(1), 400 - (kScrollWindowHeight - kScrollBarThickness));
    // The ranges are 412 across and 292 down, so 250 and 150 are both reachable positions short of
    // the end.
    scroller->ScrollTo(nullptr, 0, 250.0f, true);
    scroller->ScrollTo(nullptr, 1, 150.0f, true);
    ::InvalidateRect(window->GetHwnd(), nullptr, FALSE);
    // InvalidateRect only marks the window as needing paint; the new position reaches the screen
    // while messages are pumped here.
    PumpFor(150);

    const std::vector<uint32_t> pixels =
        CaptureClient(window->GetHwnd(), kScrollWindowWidth, kScrollWindowHeight);
    // Stops the test on a short capture, since the samples below index into this vector.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kScrollWindowWidth) * kScrollWindowHeight);
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutScrollWindowTest", pixels.data(), kScrollWindowWidth,
                                     kScrollWindowHeight));
    const int32_t width = kScrollWindowWidth;
    // A window point plus the scroll gives the content point: (20, 20) + (250, 150) = (270, 170),
    // left of 300 and above 200, hence red. The four samples stand on different sides of the
    // crossing at (50, 50).
    EXPECT_EQ(CapturedColourAt(pixels, width, 20, 20), RGB(255, 0, 0)) << "content (270, 170)";
    EXPECT_EQ(CapturedColourAt(pixels, width, 120, 20), RGB(0, 255, 0)) << "content (370, 170)";
    EXPECT_EQ(CapturedColourAt(pixels, width, 20, 80), RGB(0, 0, 255)) << "content (270, 230)";
    EXPECT_EQ(CapturedColourAt(pixels, width, 120, 80), RGB(255, 255, 0)) << "content (370, 230)";
    // y is 114, inside the bottom 12 rows that begin at 108, and x = 6 is the middle of a 12-wide
    // arrow.
    EXPECT_EQ(CapturedColourAt(pixels, width, 6, kScrollWindowHeight - 6), RGB(64, 64, 64))
        << "the back arrow";
    EXPECT_EQ(CapturedColourAt(pixels, width, kScrollWindowWidth - 6, 6), RGB(64, 64, 64)) << "the up arrow";
    // The horizontal thumb stands past the middle of its track: 250 of a 412 range.
    const CLMMoveScrollSlider* across = layout->GetHorzBar()->GetSlider();
    // 250 / 412 is about 0.61 of the way, beyond the halfway value of 206.
    EXPECT_GT(across->GetPos(), across->GetTrackLength() / 2);

    // The scroller, slider and bar pointers belong to the layout and are not used once teardown
    // begins.
    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    layout = nullptr;
    FreeWidgetRegistry();
}

} // namespace
