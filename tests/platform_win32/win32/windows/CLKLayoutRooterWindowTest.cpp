/*
 * Runs a small widget tree through arranging, painting, hit testing and a delayed rearrangement in
 * a live window. The test widgets write their horizontal arrangements and button presses to one
 * shared string log, and the test body pumps messages, then searches that log or samples screen
 * pixels. Control comes in through the owner's two callbacks: a paint arranges the tree and then
 * draws it, and a mouse press becomes an input record passed to the root. The root gets its window
 * after the window is created and before it is shown, and is closed before the window is
 * destroyed.
 */
#include "gui/widgets/root/CLKLayoutRooter.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
#include "GP/IGPSurface.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

// A widget tree hosted by a real platform window: the owner forwards paint and button
// input to the window root as the window's activity does, the root's tick comes from the
// window's own timer, and the pixels are read back from the window.

namespace {

// Fills its rectangle with its colour; logs arrangements and button presses.
class FilledWidget final : public IGPWidgetImpl
{
public:
    FilledWidget(std::vector<std::string>* log, std::string name, uint32_t argb)
        : IGPWidgetImpl(1), m_log(log), m_name(std::move(name)), m_brush(argb)
    {
    }

    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override
    {
        // The seat rectangle is relative to the context's origin, so the two are added to get
        // surface coordinates.
        const CGPRect& rect = context->seatRect;
        surface->FillRect(context->origin.x + rect.left, context->origin.y + rect.top,
                          context->origin.x + rect.right, context->origin.y + rect.bottom, &m_brush);
        // Children are drawn after the fill, or the parent's colour would cover them.
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats)
            seat->Draw(surface, &context->clip, context, false);
        return true;
    }
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** slot, CWidgetInputEvent* event) override
    {
        // The first seat hit takes the event and its widget's answer is returned, so a widget logs
        // only presses that miss its children. Where seats overlap, the one added earlier wins.
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
            if (seat->HitTest(point, event, nullptr))
                return seat->GetWidget()->OnMouse(point, slot, event);
        }
        m_log->push_back(m_name + ".button" + std::to_string(event->button));
        return true;
    }
    // Notes the pass without handing it down to the seats, so "top.h" in the log says nothing
    // about the leaf.
    void DoHorzArrange(ArrangeContext*, ArrangeContext*) override { m_log->push_back(m_name + ".h"); }
    void Add(IGPWidgetImpl* child, const CGPRect& rect)
    {
        RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(this, 1u);
        seat->SetOwnRect(rect);
        seat->SetWidget(child);
        m_seats.push_back(seat);
    }

private:
    ~FilledWidget() override
    {
        // The seats were built with a pointer to this widget, so they are detached and emptied
        // before the vector releases them.
        for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
            seat->DetachChild();
            seat->ClearChild();
        }
    }

    std::vector<std::string>* m_log; // borrowed
    std::string m_name;
    CGPBrush m_brush;
    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
};

COLORREF PixelAt(HWND window, int x, int y)
{
    HDC dc = ::GetDC(window);
    // GetPixel takes client coordinates here and returns a COLORREF without alpha, which compares
    // directly with RGB().
    const COLORREF pixel = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return pixel;
}

TEST(CLKLayoutRooterWindowTest, ATreeArrangesPaintsTakesClicksAndTicksInARealWindow)
{
    // Static, so the address handed to SetPlatform stays valid after the test body returns.
    static CQXVPlatformWin32 platform;
    // Kept only when no earlier test gave the program its platform; either is the real one.
    SetPlatform(&platform);
    ASSERT_NE(GetPlatform(), nullptr);
    // Declared before the widgets that hold a plain pointer to it, so it outlives them.
    std::vector<std::string> log;
    RefPtr<FilledWidget> top = MakeRef<FilledWidget>(&log, "top", 0xFF0000FF);
    RefPtr<FilledWidget> leaf = MakeRef<FilledWidget>(&log, "leaf", 0xFF00FF00);
    // Left, top, right, bottom: the leaf covers x 20 to 60 and y 10 to 40, so (30, 20) is inside
    // it and (5, 5) is not.
    top->Add(leaf.Get(), CGPRect(20, 10, 60, 40));
    RefPtr<CLKLayoutRooter> root =
        RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), nullptr, nullptr));

    RecordingOwner owner;
    owner.onPaint = [&](IGPWindow* window, uintptr_t, const CGPRect& area) {
        IGPSurface* surface = window->GetSurface();
        root->Arrange(surface, &area);
        root->Draw(surface, &area);
    };
    owner.onMouseDown = [&](IGPWindow* window, const CGPPoint& point, int button) {
        CRootInputEvent record(kInputButton, static_cast<uint8_t>(button), 0, 0, 0);
        return root->OnInput(window, &point, &record);
    };
    CQXVWindowImpl* window = MakeWindow(&owner, kSurfaceGdi);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.left = 40;
    record.top = 40;
    record.width = 120;
    record.height = 80;
    window->Create(&record, nullptr);
    root->SetGPWindow(window);
    ::ShowWindow(window->GetHwnd(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(window->GetHwnd());
    PumpFor(100);

    EXPECT_NE(std::find(log.begin(), log.end(), "top.h"), log.end()) << "the paint arranged the tree";
    EXPECT_EQ(PixelAt(window->GetHwnd(), 30, 20), RGB(0, 255, 0)) << "the leaf";
    EXPECT_NE(PixelAt(window->GetHwnd(), 5, 5), RGB(0, 255, 0)) << "the top widget around it";

    log.clear();
    ::PostMessageW(window->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
    // The click was only posted, so it is dispatched while the queue is pumped here.
    PumpFor(50);
    EXPECT_NE(std::find(log.begin(), log.end(), "leaf.button1"), log.end()) << "the click reached the leaf";

    // Asked outside a batch, the arrangement waits for a root tick (every 90 ms on the
    // window's 60 ms timer).
    log.clear();
    (void)leaf->RequestArrange();
    // Checked before pumping: an arrangement made inside the request itself would already be in
    // the log.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(PumpUntil([&] { return std::find(log.begin(), log.end(), "leaf.h") != log.end(); }))
        << "arranged at a later tick";

    // The root is closed while its window still exists; the widget references go next, and the
    // registry is freed last.
    root->Close();
    ::DestroyWindow(window->GetHwnd());
    CQXVWindowManager::Get()->ReleaseWindow(window);
    root = nullptr;
    top = nullptr;
    leaf = nullptr;
    FreeWidgetRegistry();
}

} // namespace
