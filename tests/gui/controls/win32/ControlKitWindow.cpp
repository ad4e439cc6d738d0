// The kit's portable headers come before <windows.h>, which its own header includes; see the
// window test.
#include "gui/controls/support/ControlKit.h"

#include "gui/controls/win32/ControlKitWindow.h"

#include <algorithm>
#include <cstdlib>

#include "WindowTestSupport.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"

// Gives a test a real window at a fixed place, with a row of controls in its main sash, and the
// means to drive and read it. The window listens to its own events, and its handlers write the
// place into the creation record. Controls are added before the window is shown; input is posted
// to the native handle, so it takes effect only when the loop runs, while a capture redraws at
// once.
ControlKitWindow::ControlKitWindow(RECT place) : m_place(place)
{
    // Without it the window would never hear its place asked and would fill the monitor.
    GetQuiWindow()->AddWindowEvent(this);
    m_row = RefPtr<CLKLayoutBox>::Adopt(new CLKLayoutBox(uint8_t{0}, 1u));
    Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(m_row.Get());
    CenterWindow(); // the main sash fills the window
}

// Tasks queued for the loop can hold this window, so they are cancelled before it goes; then the
// row is taken out of the sash.
ControlKitWindow::~ControlKitWindow()
{
    CancelPendingTasks();
    Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
}

// A control that gets no seat is left out without a word.
void ControlKitWindow::Add(IQuiControl* control, int32_t width)
{
    IGPWidgetSeatImpl* seat = m_row->InsertChild(WidgetFromControl(control), false);
    if (seat == nullptr)
        return;
    seat->SetHorzMode(1, width);
    seat->SetVertMode(7, 0);
}

// Null until the native window exists, so input is posted from steps that run inside the loop.
HWND ControlKitWindow::Handle()
{
    return GetGPWindow() != nullptr ? static_cast<HWND>(GetGPWindow()->GetHandle()) : nullptr;
}

CQuiWindowImpl* ControlKitWindow::Impl()
{
    return static_cast<CQuiWindowImpl*>(GetQuiWindow());
}

void ControlKitWindow::ClickAt(int32_t x, int32_t y)
{
    ::PostMessageW(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::PostMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The key-up value sets bits 30 and 31, the key was down and is now released, with a repeat count
// of 1.
void ControlKitWindow::PressKey(WPARAM key)
{
    ::PostMessageW(Handle(), WM_KEYDOWN, key, 1);
    ::PostMessageW(Handle(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

std::vector<uint32_t> ControlKitWindow::Capture()
{
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return CaptureClient(Handle(), m_place.right - m_place.left, m_place.bottom - m_place.top);
}

// Both tasks are queued before Show, which blocks until a close; 99 means the capture step did not
// end it. The vector must outlive the call.
int32_t ControlKitWindow::ShowAndCapture(std::vector<uint32_t>* shown)
{
    RunStepsWhenSettled({[this, shown] {
        *shown = Capture();
        GetQuiWindow()->Close(0);
    }});
    RunInLoop([this] { GetQuiWindow()->Close(99); }, kLoopHangStopMs);
    return Show(nullptr, nullptr, true);
}

void ControlKitWindow::OnBeforeCreateWindow(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record,
                                            ICOPlatform*)
{
    record.kind = tagQuiCreateParam::kPopup;
    OnWindowRearrange(window, rect, record);
}

// Left to the window's arrangement, a rearranged window would fill the monitor, and every
// popup anchored below a control would open off the screen.
void ControlKitWindow::OnWindowRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam& record)
{
    record.left = m_place.left;
    record.top = m_place.top;
    record.width = m_place.right - m_place.left;
    record.height = m_place.bottom - m_place.top;
}

void UseKitPlatform()
{
    // Static, so it outlives each test's window; later calls set the same object again.
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    EnsureWindowClasses();
}

void PostKitDrag(HWND window, POINT from, POINT to)
{
    ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // One move per 10 pixels of the longer axis, rounded down, and at least one: 50 gives 5 moves,
    // 35 gives 3.
    const int32_t steps =
        std::max<int32_t>(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 10);
    for (int32_t step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last move land exactly on the end point: 35 pixels
        // in 3 moves stop at 11, 23 and 35.
        const int32_t x = from.x + (to.x - from.x) * step / steps;
        const int32_t y = from.y + (to.y - from.y) * step / steps;
        ::PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}
