/*
 * Hosts widget trees in a real Win32 popup window, drives them with posted mouse messages and
 * checks the pixels read back. The window's owner paints by arranging and then drawing the root,
 * and hands a press to the root as an input record. One test compares captures from before, during
 * and after a drag; the other reads which of two neighbouring children logged a press. The helper
 * widgets paint flat colours, so a single pixel tells which one was drawn there. Teardown closes
 * the root and destroys the window before the widgets are dropped and the registry is freed.
 */
#include "gui/layouts/positioner/CLQPositioner2.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "GP/IGPWidgetEventer.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A positioner hosted by a real platform window: a press posted on its buddy drags the
// buddy through the window's own drag loop, the moving buddy is drawn into the window while
// the pointer moves, and a new paint shows it where it was released. The pixels are read
// back from the window and saved as pictures beside the test results.

namespace {

// These sizes serve both for creating the window and for reading it back, so a capture's rows are
// as long as the window is wide. A 12-pixel buddy around the release point (150, 40) still lies
// wholly inside.
constexpr int32_t kPositionerWindowWidth = 200;
constexpr int32_t kPositionerWindowHeight = 60;

// The buddy's red, within the rounding of the alpha layer a drag frame is drawn in.
bool IsBuddyRed(COLORREF colour)
{
    // The inner swatch's grey (192, 192, 192) fails all three comparisons, and pure blue fails the
    // first and the last, so neither can pass for the buddy.
    return GetRValue(colour) >= 250 && GetGValue(colour) <= 5 && GetBValue(colour) <= 5;
}

// A leaf of the given size that fills its rectangle with its colour.
class PositionerSwatch final : public CLQWidgetRect
{
public:
    PositionerSwatch(uint32_t argb, int32_t size) : CLQWidgetRect(1), m_brush(argb), m_size(size) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size;
        *height = m_size;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        // Fills the rectangle it was given, not m_size, so a swatch stretched beyond its content
        // size paints the whole stretched area.
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    ~PositionerSwatch() override = default;

    CGPBrush m_brush;
    int32_t m_size;
};

// Records the codes of the pointer events it hears (press to drag end).
class PositionerCodes final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 0xB0DD; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag*, IQXVObject**) override
    {
        // Other codes are dropped, so the exact comparison in the drag test depends on these six
        // alone.
        if (code >= 1 && code <= 6)
            codes.push_back(code);
        return false;
    }
    std::vector<uint32_t> codes;
};

// A swatch that names itself in the log when a press reaches it.
class PressedSwatch final : public CLQWidgetRect
{
public:
    PressedSwatch(uint32_t argb, const char* name, std::vector<std::string>* log)
        : CLQWidgetRect(1), m_brush(argb), m_name(name), m_log(log)
    {
    }

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 40;
        *height = 40;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }
    // Logs button events only; a null event or one of another kind is answered with false and
    // leaves the log as it was.
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        if (event == nullptr || event->kind != kInputButton)
            return false;
        m_log->push_back(m_name);
        return true;
    }

private:
    ~PressedSwatch() override = default;

    CGPBrush m_brush;
    // The pointer is kept, not the text, so the name must outlive the swatch; the test passes
    // string literals.
    const char* m_name;
    std::vector<std::string>* m_log; // the test's
};

// A positioner that reads the window back after each drag step drew the moving buddy.
class ReadingPositioner final : public CLQPositioner2
{
public:
    // Takes the address of the handle because the positioner is built before the window exists.
    // The test fills the handle in after Create, and it must be set before the first drag step
    // reads it.
    explicit ReadingPositioner(HWND* window) : CLQPositioner2(1), m_window(window) {}

    void DrawDragMove(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                      const CGPPoint& start, CMouserTrackInfo* record) override
    {
        CLQPositioner2::DrawDragMove(window, previous, point, start, record);
        // The capture comes after the base class has drawn; taken earlier, it would lack this
        // step. Each step replaces the last picture, so the one left at the end belongs to the
        // final move.
        duringDrag = CaptureClient(*m_window, kPositionerWindowWidth, kPositionerWindowHeight);
    }
    std::vector<uint32_t> duringDrag;

private:
    ~ReadingPositioner() override = default;
    HWND* m_window;
};

TEST(CLQPositionerWindowTest, TheBuddyFollowsItsPressThroughTheWindowsDragLoop)
{
    // Static, so that the object handed to SetPlatform is still alive after the test body returns.
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    HWND handle = nullptr;
    RefPtr<ReadingPositioner> positioner = MakeRef<ReadingPositioner>(&handle);
    positioner->SetInnerWidget(MakeRef<PositionerSwatch>(0xFFC0C0C0, 10).Get());
    // The brush's colour has red in its lowest byte: 0xFF0000FF is opaque red here, and the
    // 0xFFFF0000 of the second test is blue.
    positioner->SetBuddyWidget(MakeRef<PositionerSwatch>(0xFF0000FF, 12).Get());
    positioner->SetOffset(40, 30);
    CLQDraggerPainterDefault painter;
    LoggingProvider provider;
    provider.answer = &painter;
    positioner->SetFirstProvider(&provider);
    PositionerCodes heard;
    positioner->AddEventer(&heard, 0, false);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(positioner.Get(), nullptr, nullptr));

    RecordingOwner owner;
    // The lambda holds root by reference, so root may be cleared only once the window is
    // destroyed. Arrange runs before Draw with the same area, so the widgets have their places
    // when they are drawn.
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    // Only the press is forwarded from here; no handler is set for moves or the release, which
    // belong to the drag loop that the press starts.
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int pressed) {
        CRootInputEvent record(kInputButton, static_cast<uint8_t>(pressed), 0, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = kPositionerWindowWidth;
    record.height = kPositionerWindowHeight;
    window->Create(&record, nullptr);
    handle = window->GetHwnd();
    // The root gets its window before the window is shown, because UpdateWindow sends the first
    // WM_PAINT at once and onPaint then draws the root.
    root->SetGPWindow(window);
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);
    const std::vector<uint32_t> before =
        CaptureClient(handle, kPositionerWindowWidth, kPositionerWindowHeight);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(IsBuddyRed(CapturedColourAt(before, kPositionerWindowWidth, 40, 30)))
        << "the buddy at its offset";
    EXPECT_TRUE(SavePngToTestResults("CLQPositionerWindowTest-before", before.data(), kPositionerWindowWidth,
                                     kPositionerWindowHeight));

    ::PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(41, 31));
    ::PostMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 30));
    ::PostMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 40));
    ::PostMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(150, 40));
    // Posting returns at once, so the moves and the release are already queued behind the press
    // when this pump handles it, and the drag loop can find them.
    PumpFor(150);
    int32_t x = 0;
    int32_t y = 0;
    positioner->GetOffset(&x, &y);
    // The offset becomes the release point itself. The press at (41, 31) was one pixel off the old
    // offset on both axes, so adding the pointer's travel of (109, 9) to (40, 30) would give (149,
    // 39) instead.
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(heard.codes, (std::vector<uint32_t>{1, 2, 3})) << "a drag of the buddy raises no 5 or 6";
    // If no drag step was drawn, duringDrag is still empty; stopping here keeps the pixel lookups
    // below from reading outside it.
    ASSERT_EQ(positioner->duringDrag.size(), before.size());
    EXPECT_TRUE(IsBuddyRed(CapturedColourAt(positioner->duringDrag, kPositionerWindowWidth, 150, 40)))
        << "the moving buddy is drawn under the pointer";
    EXPECT_FALSE(IsBuddyRed(CapturedColourAt(positioner->duringDrag, kPositionerWindowWidth, 40, 30)))
        << "and is not drawn where it was while it moves";
    EXPECT_TRUE(SavePngToTestResults("CLQPositionerWindowTest-drag", positioner->duringDrag.data(),
                                     kPositionerWindowWidth, kPositionerWindowHeight));

    ::InvalidateRect(handle, nullptr, FALSE);
    ::UpdateWindow(handle);
    PumpFor(100);
    // The repaint forced above goes through onPaint, so this picture shows the buddy placed by its
    // stored offset and not by the drag's own drawing.
    const std::vector<uint32_t> after =
        CaptureClient(handle, kPositionerWindowWidth, kPositionerWindowHeight);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(SavePngToTestResults("CLQPositionerWindowTest-after", after.data(), kPositionerWindowWidth,
                                     kPositionerWindowHeight));
    EXPECT_TRUE(IsBuddyRed(CapturedColourAt(after, kPositionerWindowWidth, 150, 40)))
        << "kept at the release";
    // The inner swatch asks for only 10 pixels, yet (40, 30) must show its grey, so the positioner
    // has to stretch it at least that far.
    EXPECT_EQ(CapturedColourAt(after, kPositionerWindowWidth, 40, 30), RGB(192, 192, 192))
        << "gone from where it was";

    // The positioner was given the addresses of locals, so it is detached from them before it is
    // released.
    positioner->RemoveEventer(&heard);
    positioner->SetFirstProvider(nullptr);
    root->Close();
    ::DestroyWindow(handle);
    // The window is handed back to its manager and not deleted here, and only after its handle has
    // been destroyed.
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    positioner = nullptr;
    FreeWidgetRegistry();
}

// Placement 0 with a 12-pixel buddy at the top left: the inner box of two 40-pixel
// swatches stands 12 pixels in, and a press lands on the swatch drawn under it.
TEST(CLQPositionerWindowTest, APressReachesTheInnerChildDrawnUnderIt)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    // Declared before the widgets, so it is destroyed after them; the swatches keep its address.
    std::vector<std::string> pressed;
    // A first argument of 0 puts the children side by side in the order of insertion, so blue
    // starts where grey ends.
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    box->InsertChild(MakeRef<PressedSwatch>(0xFFC0C0C0, "grey", &pressed).Get(), false);
    box->InsertChild(MakeRef<PressedSwatch>(0xFFFF0000, "blue", &pressed).Get(), false);
    RefPtr<CLQPositioner> positioner = MakeRef<CLQPositioner>(1u);
    positioner->SetInnerWidget(box.Get());
    positioner->SetBuddyWidget(MakeRef<PositionerSwatch>(0xFF0000FF, 12).Get());
    positioner->SetPlacement(0);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(positioner.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int down) {
        CRootInputEvent record(kInputButton, static_cast<uint8_t>(down), 0, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = kPositionerWindowWidth;
    record.height = kPositionerWindowHeight;
    window->Create(&record, nullptr);
    HWND handle = window->GetHwnd();
    root->SetGPWindow(window);
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);
    const std::vector<uint32_t> shown =
        CaptureClient(handle, kPositionerWindowWidth, kPositionerWindowHeight);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(SavePngToTestResults("CLQPositionerWindowTest-hit", shown.data(), kPositionerWindowWidth,
                                     kPositionerWindowHeight));
    EXPECT_TRUE(IsBuddyRed(CapturedColourAt(shown, kPositionerWindowWidth, 5, 5)))
        << "the buddy at the corner";
    // The grey swatch spans 12-52 and the blue one 52-92 across, 12-52 down.
    EXPECT_EQ(CapturedColourAt(shown, kPositionerWindowWidth, 48, 30), RGB(192, 192, 192));
    EXPECT_EQ(CapturedColourAt(shown, kPositionerWindowWidth, 56, 30), RGB(0, 0, 255));

    struct Case
    {
        const char* name;
        int x;
        const char* hit;
    };
    // Both points lie 4 pixels from the shared edge at 52, and they catch opposite mistakes. A hit
    // test that ignored the 12-pixel shift would put grey at 0-40 and give 48 to blue; one that
    // applied it twice would put grey at 24-64 and give 56 to grey.
    const Case cases[] = {{"grey's right end", 48, "grey"}, {"blue's left end", 56, "blue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, or the first entry would still be the one from the case before.
        pressed.clear();
        ::PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, 30));
        ::PostMessageW(handle, WM_LBUTTONUP, 0, MAKELPARAM(c.x, 30));
        PumpFor(100);
        // Calling front on an empty vector is undefined, so a press that reached no swatch has to
        // end the test here.
        ASSERT_FALSE(pressed.empty());
        EXPECT_EQ(pressed.front(), c.hit);
    }

    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    // The references go before the registry is freed, and after the window that could still ask
    // for a paint is gone.
    root = nullptr;
    positioner = nullptr;
    box = nullptr;
    FreeWidgetRegistry();
}

} // namespace
