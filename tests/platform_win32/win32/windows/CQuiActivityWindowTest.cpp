/*
 * Drives a toolkit activity through a real Win32 window and checks what comes out at both ends:
 * pixels captured from the client area, and a log written by a leaf widget. Paint and mouse-down
 * notices go from the window to its recording owner, whose hooks pass them to the activity, which
 * reaches the leaf through its main sash. The steps build on one another: the window comes before
 * the activity, the leaf before the first show, and messages must be pumped before the log or the
 * pixels are read.
 */
#include "gui/toolkit/content/CQuiActivity.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPSurface.h"
#include "QUI/IQXVGui.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A window's content on a real platform window: the window's notifier forwards paint and
// pointer input to an activity the toolkit made for the window, as a window object does.

namespace {

// Fills its seat with its colour and a second colour in its left half; logs presses.
class ContentColourLeaf final : public IGPWidgetImpl
{
public:
    ContentColourLeaf(std::vector<std::string>* log, uint32_t argb, uint32_t leftArgb)
        : IGPWidgetImpl(1), m_log(log), m_brush(argb), m_left(leftArgb)
    {
    }

    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override
    {
        // The seat rectangle is relative to the context's origin, so the origin is added to get
        // surface coordinates.
        const CGPRect& rect = context->seatRect;
        const int32_t left = context->origin.x + rect.left;
        const int32_t top = context->origin.y + rect.top;
        const int32_t right = context->origin.x + rect.right;
        const int32_t bottom = context->origin.y + rect.bottom;
        surface->FillRect(left, top, right, bottom, &m_brush);
        // Painted second, over the full fill, so the order matters. A width of 160 puts the colour
        // edge at x = 80, and 240 puts it at 120.
        surface->FillRect(left, top, left + (right - left) / 2, bottom, &m_left);
        m_log->push_back("draw " + std::to_string(right - left) + "x" + std::to_string(bottom - top));
        return true;
    }
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        // Only this kind and detail are logged; the return value is true for other events too.
        if (event->kind == 2 && event->detail == 0)
            m_log->push_back("press " + std::to_string(event->button) + " at " + std::to_string(point->x) +
                             "," + std::to_string(point->y));
        return true;
    }

private:
    // Private, so a leaf cannot live on the stack or be deleted directly; it goes when its
    // references do.
    ~ContentColourLeaf() override = default;

    std::vector<std::string>* m_log; // borrowed
    CGPBrush m_brush;
    CGPBrush m_left;
};

TEST(CQuiActivityWindowTest, AnActivityPaintsItsTreeTakesClicksAndFollowsResizes)
{
    // Static, because the pointer given to SetPlatform would otherwise dangle once the test
    // returns.
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    ASSERT_NE(GetPlatform(), nullptr);
    std::vector<std::string> log;

    RecordingOwner owner;
    // The hooks capture this variable by reference: they do nothing while it is null, which covers
    // notices sent during Create, and see the activity once it is assigned.
    CQuiActivity* activity = nullptr;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        if (activity != nullptr)
            activity->OnPaint(window, window->GetSurface(), &area, &area);
    };
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int button) {
        return activity != nullptr && activity->OnMouseDown(window, &point, static_cast<uint8_t>(button));
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 50;
    record.top = 50;
    record.width = 160;
    record.height = 90;
    window->Create(&record, nullptr);

    activity = GetToolkitObject()->CreateActivity(window);
    ASSERT_NE(activity, nullptr);
    // Blue with a green left half (colours as 0xAABBGGRR), filling the main sash, which
    // fills the window.
    RefPtr<ContentColourLeaf> leaf = MakeRef<ContentColourLeaf>(&log, 0xFFFF0000, 0xFF00FF00);
    activity->GetMainSash()->GetSashWidget()->SetInnerWidget(leaf.Get());
    activity->GetMainSash()->SetAlignment(7, true);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);

    RECT client{};
    ::GetClientRect(window->GetHwnd(), &client);
    int32_t width = client.right - client.left;
    int32_t height = client.bottom - client.top;
    // The sample points below are fixed for this width; with another one they could fall in the
    // wrong half.
    ASSERT_EQ(width, 160);
    std::vector<uint32_t> pixels = CaptureClient(window->GetHwnd(), width, height);
    EXPECT_TRUE(SavePngToTestResults("CQuiActivityWindowTest", pixels.data(), width, height));
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, width, 20, 45), RGB(0, 255, 0)))
        << "the left half";
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, width, 140, 45), RGB(0, 0, 255)))
        << "the right half";
    // The last column and row of a 160x90 area, so a gap at the right or bottom edge would show
    // here.
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, width, 159, 89), RGB(0, 0, 255)))
        << "the tree fills the window";

    // Emptied so that the press found below can only come from this click, which is merely queued
    // until the pump runs.
    log.clear();
    ::PostMessageW(window->GetHwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 20));
    PumpFor(80);
    EXPECT_NE(std::find(log.begin(), log.end(), "press 2 at 30,20"), log.end())
        << "the right button reaches the leaf as the record's 2";

    log.clear();
    ::SetWindowPos(window->GetHwnd(), nullptr, 0, 0, 240, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(150);
    ::GetClientRect(window->GetHwnd(), &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    ASSERT_EQ(width, 240);
    EXPECT_NE(std::find(log.begin(), log.end(), "draw 240x120"), log.end())
        << "arranged and drawn at the new size";
    pixels = CaptureClient(window->GetHwnd(), width, height);
    EXPECT_TRUE(SavePngToTestResults("CQuiActivityWindowTest-resized", pixels.data(), width, height));
    // x = 100 was in the right half at width 160 (80 to 159) and is in the left half at 240 (0 to
    // 119).
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, width, 100, 60), RGB(0, 255, 0)))
        << "the left half grew";
    // Outside the old 160x90 area, so it is blue only if the tree grew with the window.
    EXPECT_TRUE(IsNearScreenColour(CapturedColourAt(pixels, width, 230, 110), RGB(0, 0, 255)));

    activity->Finish();
    activity->Release();
    // Cleared before DestroyWindow, which sends messages synchronously: a hook called then must
    // not use the released activity.
    activity = nullptr;
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    // Drops the test's own reference before the registry is freed; left to the end of the scope,
    // it would go afterwards.
    leaf = nullptr;
    FreeWidgetRegistry();
}

} // namespace
