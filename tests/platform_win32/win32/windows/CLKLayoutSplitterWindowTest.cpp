#include "gui/layouts/splitter/CLKLayoutSplitter.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A splitter filling a real platform window: its bar is dragged by a press posted to the
// window, through the window's own drag loop. The window is read back while the bar's
// feedback shows and after the release, and saved as pictures beside the test results.

namespace {

constexpr int32_t kSplitterWindowWidth = 200;
constexpr int32_t kSplitterWindowHeight = 60;
constexpr COLORREF kSplitterRed = RGB(255, 0, 0);
constexpr COLORREF kSplitterBlue = RGB(0, 0, 255);

// A pane that fills its rectangle with its colour.
class SplitterSwatch final : public CLQWidgetRect
{
public:
    explicit SplitterSwatch(uint32_t argb) : CLQWidgetRect(1), m_brush(argb) {}

    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        return true;
    }

private:
    ~SplitterSwatch() override = default;

    CGPBrush m_brush;
};

// Reads the window back whenever the dragger asks where its feedback may go: by then the
// previous step's feedback has been presented.
class ReadingSplitter final : public CLKLayoutSplitter
{
public:
    explicit ReadingSplitter(HWND* window) : CLKLayoutSplitter(0, 1), m_window(window) {}

    bool AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value) override
    {
        lastRead = CaptureClient(*m_window, kSplitterWindowWidth, kSplitterWindowHeight);
        return CLKLayoutSplitter::AdjustChildMove(widget, rect, frame, value);
    }
    std::vector<uint32_t> lastRead;

private:
    ~ReadingSplitter() override = default;
    HWND* m_window;
};

void PostSplitterDrag(HWND window, int x, int y, const std::vector<POINT>& moves, POINT up)
{
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    for (const POINT& move : moves)
        ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(move.x, move.y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
}

TEST(CLKLayoutSplitterWindowTest, TheBarFollowsItsDragThroughTheWindowsDragLoop)
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    // Red and blue panes that fill their parts, an 8-pixel bar at 50 % of the 192 pixels
    // the panes share: red [0,96], bar [96,104], blue [104,200].
    HWND handle = nullptr;
    RefPtr<ReadingSplitter> splitter = MakeRef<ReadingSplitter>(&handle);
    (void)splitter->AddChild(MakeRef<SplitterSwatch>(0xFF0000FF).Get());
    (void)splitter->AddChild(MakeRef<SplitterSwatch>(0xFFFF0000).Get());
    for (int32_t flag : {1, 0})
        splitter->GetPaneSeat(flag)->SetAxisMode(0, kModeFill, 0, nullptr, 0);
    splitter->GetDraggerSeat()->SetAxisMode(0, kModeFixed, 8, nullptr, 0);
    splitter->SetPosition(CGPUnitLength(CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Percent, 50));
    CLQDraggerPainterDefault painter;
    LoggingProvider provider;
    provider.answer = &painter;
    splitter->GetDraggerWidget()->SetFirstProvider(&provider);
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(splitter.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int pressed) {
        CRootInputEvent record(kInputButton, static_cast<uint8_t>(pressed), 0, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 60;
    record.top = 60;
    record.width = kSplitterWindowWidth;
    record.height = kSplitterWindowHeight;
    window->Create(&record, nullptr);
    handle = window->GetHwnd();
    root->SetGPWindow(window);
    ::ShowWindow(handle, SW_SHOWNOACTIVATE);
    ::UpdateWindow(handle);
    PumpFor(150);
    const std::vector<uint32_t> before = CaptureClient(handle, kSplitterWindowWidth, kSplitterWindowHeight);
    ASSERT_EQ(before.size(), static_cast<size_t>(kSplitterWindowWidth) * kSplitterWindowHeight);
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutSplitterWindowTest-before", before.data(),
                                     kSplitterWindowWidth, kSplitterWindowHeight));
    EXPECT_EQ(CapturedColourAt(before, kSplitterWindowWidth, 90, 30), kSplitterRed) << "red left of the bar";
    EXPECT_EQ(CapturedColourAt(before, kSplitterWindowWidth, 110, 30), kSplitterBlue) << "blue right of it";

    // The bar pressed at 100 and dragged to 140, then 150.
    PostSplitterDrag(handle, 100, 30, {{120, 30}, {140, 30}, {150, 30}}, {150, 30});
    PumpFor(200);
    ASSERT_EQ(splitter->lastRead.size(), before.size());
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutSplitterWindowTest-dragging", splitter->lastRead.data(),
                                     kSplitterWindowWidth, kSplitterWindowHeight));
    // The feedback bar of a move (8 pixels wide, filled 6 pixels across its middle in the
    // painter's colour) stands over the blue pane, which had no other colour before.
    bool feedbackShown = false;
    for (int32_t x = 110; x < kSplitterWindowWidth; ++x)
        feedbackShown = feedbackShown ||
                        CapturedColourAt(splitter->lastRead, kSplitterWindowWidth, x, 30) != kSplitterBlue;
    EXPECT_TRUE(feedbackShown);

    CGPUnitLength position(CGPUnitLength::Origin::End, CGPUnitLength::Unit::Pixels, 0);
    splitter->GetPosition(&position);
    EXPECT_EQ(position.GetUnit(), CGPUnitLength::Unit::Percent);
    EXPECT_EQ(position.GetValue(), 76u) << "146 of 192 pixels";
    ::InvalidateRect(handle, nullptr, FALSE);
    PumpFor(150);
    const std::vector<uint32_t> after = CaptureClient(handle, kSplitterWindowWidth, kSplitterWindowHeight);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(SavePngToTestResults("CLKLayoutSplitterWindowTest-after", after.data(), kSplitterWindowWidth,
                                     kSplitterWindowHeight));
    EXPECT_EQ(CapturedColourAt(after, kSplitterWindowWidth, 140, 30), kSplitterRed)
        << "red up to the new division";
    EXPECT_NE(CapturedColourAt(after, kSplitterWindowWidth, 150, 30), kSplitterBlue) << "the bar at 146-154";
    EXPECT_EQ(CapturedColourAt(after, kSplitterWindowWidth, 160, 30), kSplitterBlue);

    splitter->GetDraggerWidget()->SetFirstProvider(nullptr);
    root->Close();
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    splitter = nullptr;
    FreeWidgetRegistry();
}

} // namespace
