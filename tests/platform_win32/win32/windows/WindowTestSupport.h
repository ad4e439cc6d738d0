#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "GP/IGPWindowNotifier.h"
#include "GP/QuiCreateParam.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "platform_win32/win32/support/ScreenCapture.h"

class CQXVWindowImpl;

// Registers the window classes for the test program's module once.
void EnsureWindowClasses();
// Runs the task from the loop of the calling thread after the given delay: a thread
// timer whose procedure DispatchMessageW calls.
void RunInLoop(std::function<void()> task, UINT delayMs = 1);
// Drops the tasks still waiting, so that none runs in a later test's loop (a late task
// would reach that test's window, or a window of its own test that is gone).
void CancelPendingTasks();
// A native window made through the platform's factory, for an owner.
CQXVWindowImpl* MakeWindow(IGPWindowNotifier* owner, uint8_t surfaceKind = 1);
// Pumps the calling thread's messages for the given time.
void PumpFor(DWORD milliseconds);
// Pictures of the window's client area (CaptureClient), each taken after pumping the calling
// thread's messages for the given time: what a blinking part shows over time, not redrawn.
std::vector<std::vector<uint32_t>> CaptureWhilePumping(HWND window, int32_t width, int32_t height,
                                                       int pictures, DWORD apartMs);
// Pumps the calling thread's messages until the condition holds, asking it before each
// message; false when the limit passed first. The limit only stops a hang: a window case
// takes at most about 5 s on a loaded two-core machine under Wine, and 120 s is more than
// 20 times that.
bool PumpUntil(const std::function<bool()>& condition, DWORD limitMs = 120000);
// What the calling thread's windows show: for each visible top-level window of the thread,
// its handle, its place on the screen and its client pixels, one after another.
std::vector<uint32_t> ThreadWindowsView();
// Runs the steps one after another from the calling thread's loop, each once the thread's
// windows have settled: the loop was idle (it takes WM_TIMER only when nothing else waits)
// and what they show stayed the same between two idle moments since the step before ran (the
// first step: since the call), with a window shown. Dropped by CancelPendingTasks.
void RunStepsWhenSettled(std::vector<std::function<void()>> steps);
// Runs the task from the calling thread's loop at the first idle moment the condition holds,
// asked at each. Dropped by CancelPendingTasks.
void RunInLoopWhen(std::function<bool()> condition, std::function<void()> task);
// A loop closing itself by a task only stops a hang with this delay: a window case takes at
// most about 5 s on a loaded two-core machine under Wine, and 120 s is more than 20 times that.
inline constexpr UINT kLoopHangStopMs = 120000;
// Sets or clears a modifier in the thread's key state, which the window reads.
void HoldKey(int key, bool held);
// Posts a key's press and release to the window, as the keyboard would.
void PostKeyPress(HWND window, WPARAM key);
// Posts each byte of the text to the window as a typed character.
void PostTyped(HWND window, const char* text);
// A left click at the screen point as the user's mouse gives it (SendInput): to the window
// under the pointer.
void SendScreenClick(POINT at);
// A left-button drag as the user's mouse gives it (SendInput): pressed at the first screen
// point, moved through the others in turn and released at the last.
void SendScreenDrag(const std::vector<POINT>& path);
// A captured pixel's colour as a COLORREF.
COLORREF CapturedColourAt(const std::vector<uint32_t>& pixels, int32_t width, int32_t x, int32_t y);

// An owner that records every call as a line ("OnKey 41 10 1") and answers what the
// test sets. Hooks run after the record is written.
class RecordingOwner final : public IGPWindowNotifier
{
public:
    std::vector<std::string> Lines();
    void Clear();
    bool Has(const std::string& line);
    int Count(const std::string& prefix);

    bool handled = true;
    bool queryLeave = false;
    std::function<void(IGPWindow*)> onAfterCreate;
    std::function<void()> onClosed;
    std::function<void(IGPWindow*)> onBeforeCreate;
    std::function<void(IGPWindow*, uintptr_t, const CGPRect&)> onPaint;
    // Answers OnMouseDown instead of handled when set.
    std::function<bool(IGPWindow*, const CGPPoint&, int)> onMouseDown;
    // Answers OnMouseEnter (detail 0), OnMouseMove (1) and OnMouseLeave (2) when set.
    std::function<bool(IGPWindow*, const CGPPoint&, uint8_t)> onPointer;
    // Answer OnKey and OnText instead of handled when set.
    std::function<bool(IGPWindow*, uint32_t, uint32_t, int)> onKey;
    std::function<bool(IGPWindow*, const char*)> onText;
    DWORD createThread = 0;

    void OnRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&) override;
    void OnPaint(IGPWindow* window, uintptr_t value, const CGPRect& monitor, const CGPRect& area) override;
    bool OnClickOutside(IGPWindow*, const CGPPoint& point, int button) override;
    bool OnMouseDown(IGPWindow*, const CGPPoint& point, int button) override;
    bool OnMouseUp(IGPWindow*, const CGPPoint& point, int button) override;
    bool OnMouseDoubleClick(IGPWindow*, const CGPPoint& point, int button) override;
    bool OnMouseEnter(IGPWindow*, const CGPPoint& point) override;
    bool OnMouseMove(IGPWindow*, const CGPPoint& point) override;
    bool OnMouseLeave(IGPWindow*, const CGPPoint& point) override;
    bool OnMouseWheel(IGPWindow*, const CGPPoint& point, int delta) override;
    bool OnDragDrop(IGPWindow*, const CGPPoint&, GPDragRecord*) override { return false; }
    bool OnKey(IGPWindow*, uint32_t code, uint32_t modifiers, int state) override;
    bool OnText(IGPWindow*, const char* text) override;
    int HitTest(IGPWindow*, const CGPPoint&) override { return HTCLIENT; }
    void OnHitTested(IGPWindow*, const CGPPoint&, int) override {}
    void OnActivation(IGPWindow*, bool active) override;
    void OnActivated(IGPWindow*) override;
    void OnDeactivated(IGPWindow*) override;
    void OnLayoutPause(bool paused) override;
    bool QueryLeave() override { return queryLeave; }
    void OnBeforeCreate(IGPWindow* window, const CGPRect&, tagQuiCreateParam&) override;
    void OnAfterCreate(IGPWindow* window, void*) override;
    void OnBeforeDestroy() override;
    void OnAfterDestroy() override;
    void OnClosed() override;
    bool Reserved1(uintptr_t, uintptr_t) override { return false; }
    bool Reserved2(uintptr_t, uintptr_t) override { return false; }
    bool Reserved3(uintptr_t, uintptr_t) override { return false; }

private:
    void Add(std::string line);

    std::mutex m_lock;
    std::vector<std::string> m_lines;
};
