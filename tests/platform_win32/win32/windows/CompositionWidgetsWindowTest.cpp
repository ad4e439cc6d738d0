/*
 * Checks, with pixels captured from a live window, that a widget reachable through two seats is
 * drawn wherever it appears. The tests build a widget tree by hand and hang it under a root. The
 * window owner's paint callback arranges and draws that root, and in the first test its mouse
 * callback feeds clicks into it. Later changes bypass the paint callback: a redraw asked by a
 * leaf, or a flash tick called directly, must alter the screen itself. Captures before and after
 * are compared by counting exact colours or by whole-image equality. Teardown runs from root to
 * window to references.
 */
#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composition/CLORefrence.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/references/CLOMultiSeater.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A row in a real window: one coloured leaf shown at two places through a reference (a
// multi-seater seated twice holds the reference, which shows the leaf), and a switch that
// recolours the leaf when clicked. The leaf's own redraw must reach both places; a flash
// shown the same way blinks at both.

namespace {

// The low byte is red and the third byte is blue, so 0xFFC00000 is a blue of strength 0xC0, not a
// red.
constexpr uint32_t kGreen = 0xFF00C000;
constexpr uint32_t kBlue = 0xFFC00000;
constexpr uint32_t kGrey = 0xFF808080;

// Fills its rectangle with its colour (0xAABBGGRR).
class ColourLeaf final : public CLQWidgetRect
{
public:
    explicit ColourLeaf(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}
    // The leaf asks for only 10 x 10, yet the tests expect 60 x 60 of colour from it, so the size
    // has to come from the seats and not from this answer.
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 10;
        *height = 10;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }
    // Changes the brush only; nothing appears on screen until the leaf is drawn again, so the
    // caller must follow with a redraw.
    void SetColour(uint32_t argb) { m_brush.SetColor(argb); }

private:
    // A private destructor rules out stack instances and outside deletes, leaving the object's end
    // to its reference counting.
    ~ColourLeaf() override = default;

    CGPBrush m_brush;
};

// A grey leaf that, pressed, turns the target blue and has it redrawn at once.
class SwitchLeaf final : public CLQWidgetRect
{
public:
    explicit SwitchLeaf(ColourLeaf* target) : CLQWidgetRect(1), m_target(target), m_brush(kGrey) {}
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 10;
        *height = 10;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        // A missing event or any other kind of input is declined before anything is counted, so
        // moves over the switch cannot raise the press count.
        if (event == nullptr || event->kind != kInputButton)
            return false;
        ++presses;
        m_target->SetColour(kBlue);
        // The colour must be set first, because this redraw paints with whatever the brush holds
        // at that moment.
        m_target->Redraw(false);
        return true;
    }

    // Public so that the test can wait for the click to arrive and then check that it arrived
    // exactly once.
    int presses = 0;

private:
    ~SwitchLeaf() override = default;

    ColourLeaf* m_target; // borrowed: the test holds it
    CGPBrush m_brush;
};

// Counts exact matches, with the right and bottom edges excluded: an area of (64, 0, 124, 60)
// covers columns 64 to 123 and can give at most 3600.
int CountColour(const std::vector<uint32_t>& pixels, int32_t width, const CGPRect& area, uint32_t argb)
{
    // Takes red from the lowest byte, so kBlue, 0xFFC00000, becomes RGB(0, 0, 0xC0); the alpha
    // byte is dropped.
    const COLORREF colour = RGB(argb & 0xFF, (argb >> 8) & 0xFF, (argb >> 16) & 0xFF);
    int count = 0;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            count += CapturedColourAt(pixels, width, x, y) == colour ? 1 : 0;
    return count;
}

// The row is 200 x 60: the two places at 0 and 64 (60 wide each, 4 apart) and the switch
// at 128. A click on the switch recolours the leaf and asks its redraw: both places turn
// blue at once, with no paint message between.
TEST(CompositionWidgetsWindowTest, AReferenceShownTwiceRedrawsBothPlaces)
{
    // Static because the platform is registered by address and so has to outlive this test's body.
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);

    RefPtr<CLKLayoutBox> row = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    row->SetSpacing(4);
    RefPtr<ColourLeaf> leaf = MakeRef<ColourLeaf>(kGreen);
    RefPtr<CLORefrence> refrence = MakeRef<CLORefrence>(1u);
    refrence->SetInnerWidget(leaf.Get());
    RefPtr<CLOMultiSeater> seater = MakeRef<CLOMultiSeater>(refrence.Get(), 1u);
    for (int place = 0; place < 2; ++place) {
        IGPWidgetSeatImpl* seat = row->InsertChild(seater.Get(), false);
        // Mode 1 carries a fixed width of 60 pixels, while mode 7 with 0 on the next line lets the
        // seat fill the row's height.
        seat->SetHorzMode(1, 60);
        seat->SetVertMode(7, 0);
    }
    RefPtr<SwitchLeaf> toggle = MakeRef<SwitchLeaf>(leaf.Get());
    IGPWidgetSeatImpl* switchSeat = row->InsertChild(toggle.Get(), false);
    switchSeat->SetHorzMode(1, 40);
    switchSeat->SetVertMode(7, 0);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(row.Get(), nullptr, nullptr));

    RecordingOwner owner;
    int paints = 0;
    // The lambda captures the root and the counter by reference, so both must outlive the window's
    // painting. Arranging comes before drawing, since drawing relies on the places it hands out.
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        ++paints;
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    // Wraps the click as a kInputButton event, the one kind the switch accepts, and passes it down
    // from the root.
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int pressed) {
        CRootInputEvent record(kInputButton, static_cast<uint8_t>(pressed), 0, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = 200;
    record.height = 60;
    window->Create(&record, nullptr);
    HWND handle = window->GetHwnd();
    // The root learns its window before the window is shown and first painted; the later redraw
    // starts from a leaf, with no paint callback to supply a surface.
    root->SetGPWindow(window);
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);

    const CGPRect first(0, 0, 60, 60);
    const CGPRect second(64, 0, 124, 60);
    const int placeArea = 60 * 60;
    const std::vector<uint32_t> before = CaptureClient(handle, 200, 60);
    // The size is asserted first because the counting below indexes this buffer by x and y.
    ASSERT_EQ(before.size(), static_cast<size_t>(200 * 60));
    EXPECT_EQ(CountColour(before, 200, first, kGreen), placeArea) << "the leaf at its first place";
    EXPECT_EQ(CountColour(before, 200, second, kGreen), placeArea) << "the leaf at its second place";

    // Taken after the pump above has let the opening paints finish, so any later rise would come
    // from the click.
    const int paintsBefore = paints;
    // The switch in client pixels: 60 + 4 + 60 + 4 gives its left edge 128, and its width of 40
    // gives 168. Both corners are then mapped to the screen, and the click lands on the middle,
    // client point (148, 30).
    RECT onScreen{128, 0, 168, 60};
    ::MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&onScreen), 2);
    ::SetForegroundWindow(handle);
    SendScreenClick(POINT{(onScreen.left + onScreen.right) / 2, (onScreen.top + onScreen.bottom) / 2});
    EXPECT_TRUE(PumpUntil([&] { return toggle->presses > 0; }));
    // Keeps pumping after the press so that a late paint message would still be counted and fail
    // the comparison below.
    PumpFor(150);
    const std::vector<uint32_t> after = CaptureClient(handle, 200, 60);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(
        SavePngToTestResults("CompositionWidgetsWindowTest-reference-drawn-twice", after.data(), 200, 60));
    EXPECT_EQ(toggle->presses, 1);
    EXPECT_EQ(paints, paintsBefore) << "the redraw drew at once, without a paint message";
    EXPECT_EQ(CountColour(after, 200, first, kBlue), placeArea) << "redrawn at the first place";
    EXPECT_EQ(CountColour(after, 200, second, kBlue), placeArea) << "redrawn at the second place";
    EXPECT_EQ(CountColour(after, 200, CGPRect(128, 0, 168, 60), kGrey), 40 * 60) << "the switch";

    // The root is closed while its window still exists. The references go only after the window is
    // destroyed and pending tasks are cancelled, and the registry is freed last.
    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    CancelPendingTasks();
    root = nullptr;
    row = nullptr;
    seater = nullptr;
    refrence = nullptr;
    toggle = nullptr;
    leaf = nullptr;
    FreeWidgetRegistry();
}

// The reference shows a box whose one seat, filling it, holds a flash around a blue leaf;
// the multi-seater stands at (0, 0) and (64, 0), 60 x 60 each. The normal paint draws
// nothing where the flash blinks; its first tick draws the leaf at both places, each in a
// piece of its own, and its second gives both backgrounds back.
TEST(CompositionWidgetsWindowTest, AFlashShownTwiceBlinksAtBothPlaces)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);

    RefPtr<CLKLayoutBox> row = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    row->SetSpacing(4);
    RefPtr<ColourLeaf> leaf = MakeRef<ColourLeaf>(kBlue);
    // The flash wraps the leaf, so the leaf reaches the screen only through the flash's ticks.
    RefPtr<CLQFlash> flash = MakeRef<CLQFlash>(leaf.Get(), 1u);
    // Ticks are driven by the test: the flash's own timer is left far behind.
    flash->SetInterval(255);
    RefPtr<CLKLayoutBox> shown = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    IGPWidgetSeatImpl* flashSeat = shown->InsertChild(flash.Get(), false);
    flashSeat->SetHorzMode(7, 0);
    flashSeat->SetVertMode(7, 0);
    RefPtr<CLORefrence> refrence = MakeRef<CLORefrence>(1u);
    refrence->SetInnerWidget(shown.Get());
    RefPtr<CLOMultiSeater> seater = MakeRef<CLOMultiSeater>(refrence.Get(), 1u);
    for (int place = 0; place < 2; ++place) {
        IGPWidgetSeatImpl* seat = row->InsertChild(seater.Get(), false);
        seat->SetHorzMode(1, 60);
        seat->SetVertMode(7, 0);
    }
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(row.Get(), nullptr, nullptr));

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
    HWND handle = window->GetHwnd();
    root->SetGPWindow(window);
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);

    const CGPRect first(0, 0, 60, 60);
    const CGPRect second(64, 0, 124, 60);
    const int placeArea = 60 * 60;
    const std::vector<uint32_t> before = CaptureClient(handle, 200, 60);
    ASSERT_EQ(before.size(), static_cast<size_t>(200 * 60));
    EXPECT_EQ(CountColour(before, 200, first, kBlue), 0) << "the normal paint leaves the flash's place";
    // Timer 1 is the same id that the test passes to OnTimer below; it is running although no tick
    // of its own is expected.
    EXPECT_TRUE(flash->IsTimerRunning(1));

    // Calls the tick directly, so the blink does not depend on real time; each call flips the
    // state, here from off to on.
    flash->OnTimer(1, 0);
    PumpFor(50);
    const std::vector<uint32_t> on = CaptureClient(handle, 200, 60);
    ASSERT_EQ(on.size(), before.size());
    EXPECT_TRUE(SavePngToTestResults("CompositionWidgetsWindowTest-flash-on-twice", on.data(), 200, 60));
    EXPECT_EQ(CountColour(on, 200, first, kBlue), placeArea) << "on at the first place";
    EXPECT_EQ(CountColour(on, 200, second, kBlue), placeArea) << "on at the second place";

    flash->OnTimer(1, 0);
    PumpFor(50);
    const std::vector<uint32_t> off = CaptureClient(handle, 200, 60);
    // Compares the entire image, so the gap between the places and the uncovered strip on the
    // right must be unchanged too.
    EXPECT_EQ(off, before) << "off at both places: the backgrounds are back";

    // Blinking is stopped before the tree and window are taken down, so no tick is left to draw
    // into them.
    flash->Stop();
    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    CancelPendingTasks();
    root = nullptr;
    row = nullptr;
    seater = nullptr;
    refrence = nullptr;
    shown = nullptr;
    flash = nullptr;
    leaf = nullptr;
    FreeWidgetRegistry();
}

} // namespace
