/*
 * Lets window tests act from inside a real message loop and check what came of it. Scheduled tasks
 * wait in one list keyed by thread timer id; a pump on the same thread dispatches the timer tick,
 * which takes the task out and runs it. Polling for a condition and running step scripts are built
 * on that list: each poll that is not satisfied schedules the next one. The recording owner turns
 * window callbacks into text lines under a lock, then calls the test's hook, so that a test can
 * compare the lines afterwards.
 */
#include "WindowTestSupport.h"

#include <cstdio>
#include <deque>
#include <memory>

#include <gtest/gtest.h>

#include "platform_win32/win32/WindowClasses.h"
#include "platform_win32/win32/support/ScreenPointer.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"

namespace {

// One scheduled task; the timer id is the key by which the tick finds it again.
struct Pending
{
    UINT_PTR timer;
    std::function<void()> task;
};
// Has no lock: scheduling, ticking and cancelling must stay on the thread that runs the loop.
std::deque<Pending> s_tasks;

// Stops the timer first, because a Windows timer repeats until it is killed and each task is to
// run once. A tick whose id is no longer in the list runs nothing.
void CALLBACK RunTask(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    for (auto it = s_tasks.begin(); it != s_tasks.end(); ++it) {
        if (it->timer != timer)
            continue;
        // The task is moved out and its entry erased before the call: the task may schedule or
        // cancel others, which changes the deque and would invalidate the iterator.
        std::function<void()> task = std::move(it->task);
        s_tasks.erase(it);
        task();
        return;
    }
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char buffer[256];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts a longer line to 255 characters and still terminates it.
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

// A task a test left waiting (a fallback close it did not need) would otherwise fire in a
// later test's loop and reach a window that is gone.
class CancelTasksAtTestEnd final : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { CancelPendingTasks(); }
};
// The initialiser runs before main as a side effect of the constant. Append hands the listener to
// GoogleTest, which deletes it.
[[maybe_unused]] const bool s_cancelsAtTestEnd = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CancelTasksAtTestEnd);
    return true;
}();

} // namespace

void EnsureWindowClasses()
{
    static bool s_registered = RegisterWindowClasses(::GetModuleHandleW(nullptr));
    (void)s_registered;
}

void RunInLoop(std::function<void()> task, UINT delayMs)
{
    // With no window, SetTimer ignores the id passed and returns a new one, which becomes the key.
    // Windows raises a delay below USER_TIMER_MINIMUM (10 ms) to that value, so the default of 1
    // waits about 10 ms.
    UINT_PTR timer = ::SetTimer(nullptr, 0, delayMs, RunTask);
    s_tasks.push_back({timer, std::move(task)});
}

void CancelPendingTasks()
{
    // Timers are killed while their ids are still known; clearing the list first would leave them
    // ticking.
    for (const auto& pending : s_tasks)
        ::KillTimer(nullptr, pending.timer);
    s_tasks.clear();
}

CQXVWindowImpl* MakeWindow(IGPWindowNotifier* owner, uint8_t surfaceKind)
{
    EnsureWindowClasses();
    return CQXVWindowImpl::Create(owner, nullptr, surfaceKind);
}

void PumpFor(DWORD milliseconds)
{
    DWORD start = ::GetTickCount();
    MSG message;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32. The time is checked only after the queue has been emptied, so a slow handler can
    // stretch the wait.
    while (::GetTickCount() - start < milliseconds) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(1);
    }
}

std::vector<std::vector<uint32_t>> CaptureWhilePumping(HWND window, int32_t width, int32_t height,
                                                       int pictures, DWORD apartMs)
{
    std::vector<std::vector<uint32_t>> taken;
    for (int i = 0; i < pictures; ++i) {
        PumpFor(apartMs);
        taken.push_back(CaptureClient(window, width, height));
    }
    return taken;
}

bool PumpUntil(const std::function<bool()>& condition, DWORD limitMs)
{
    const DWORD start = ::GetTickCount();
    MSG message;
    // The condition comes before the limit, so one that already holds gives true even with a limit
    // of 0. One message is dispatched per round, which lets the caller stop right after the
    // message that made it true.
    while (!condition()) {
        if (::GetTickCount() - start >= limitMs)
            return false;
        if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

namespace {

// Appends one window's record to the vector passed through value. TRUE is returned for hidden
// windows too, since FALSE would end the enumeration.
BOOL CALLBACK AddWindowView(HWND window, LPARAM value)
{
    if (!::IsWindowVisible(window))
        return TRUE;
    auto* view = reinterpret_cast<std::vector<uint32_t>*>(value);
    RECT place{};
    RECT client{};
    ::GetWindowRect(window, &place);
    ::GetClientRect(window, &client);
    // The place is part of the record so that a window that moves without changing its pixels
    // still counts as unsettled. Window handles have 32 significant bits, so the narrowing keeps
    // them distinct.
    view->insert(view->end(), {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window)),
                               static_cast<uint32_t>(place.left), static_cast<uint32_t>(place.top),
                               static_cast<uint32_t>(place.right), static_cast<uint32_t>(place.bottom)});
    const std::vector<uint32_t> pixels = CaptureClient(window, client.right, client.bottom);
    view->insert(view->end(), pixels.begin(), pixels.end());
    return TRUE;
}

// A step script's state between its idle moments. A thread timer's tick is an idle moment:
// the loop takes WM_TIMER only when no sent, posted, input or paint message waits.
struct SettleScript
{
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    std::vector<uint32_t> lastView;
};

// One idle moment of the script. At the earliest, poll 1 stores the view, poll 2 finds it equal
// and runs the first step, poll 3 stores again and poll 4 runs the second. The timer task's lambda
// shares ownership of the script, so dropping a waiting task frees it.
void PollSettleScript(const std::shared_ptr<SettleScript>& script)
{
    std::vector<uint32_t> view = ThreadWindowsView();
    // An empty view means no visible window and never counts as settled, even when the last one
    // was empty too.
    if (view.empty() || view != script->lastView) {
        script->lastView = std::move(view);
        RunInLoop([script] { PollSettleScript(script); }, USER_TIMER_MINIMUM);
        return;
    }
    // Forgetting the view makes the next step wait for two equal views taken after this one.
    script->lastView.clear();
    // The index moves on before the step runs, so the check below already speaks of the following
    // step.
    std::function<void()> step = std::move(script->steps[script->next++]);
    // Asked after the step: a step that runs a modal loop returns only once that loop ended,
    // and the next step belongs after it.
    step();
    if (script->next < script->steps.size())
        RunInLoop([script] { PollSettleScript(script); }, USER_TIMER_MINIMUM);
}

} // namespace

std::vector<uint32_t> ThreadWindowsView()
{
    std::vector<uint32_t> view;
    ::EnumThreadWindows(::GetCurrentThreadId(), AddWindowView, reinterpret_cast<LPARAM>(&view));
    return view;
}

void RunStepsWhenSettled(std::vector<std::function<void()>> steps)
{
    // The poll indexes the steps without a check, so an empty script must not be started.
    if (steps.empty())
        return;
    auto script = std::make_shared<SettleScript>();
    script->steps = std::move(steps);
    RunInLoop([script] { PollSettleScript(script); }, USER_TIMER_MINIMUM);
}

// Each failed check moves both functions into a fresh timer task. That is why the lambda is
// mutable, and it leaves nothing behind in the old one.
void RunInLoopWhen(std::function<bool()> condition, std::function<void()> task)
{
    RunInLoop(
        [condition = std::move(condition), task = std::move(task)]() mutable {
            if (condition())
                task();
            else
                RunInLoopWhen(std::move(condition), std::move(task));
        },
        USER_TIMER_MINIMUM);
}

std::vector<std::string> RecordingOwner::Lines()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

void RecordingOwner::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.clear();
}

// Matches by prefix, like Count: "OnKey 41" is found in "OnKey 41 10 1", and "OnMouseDown 1" also
// in "OnMouseDown 10,5 1".
bool RecordingOwner::Has(const std::string& line)
{
    return Count(line) > 0;
}

int RecordingOwner::Count(const std::string& prefix)
{
    std::lock_guard<std::mutex> guard(m_lock);
    int count = 0;
    for (const std::string& line : m_lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

// The lock is released on return, before the callbacks run their hooks. A hook can therefore call
// Lines or Count, which would otherwise lock the same non-recursive mutex twice.
void RecordingOwner::Add(std::string line)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.push_back(std::move(line));
}

void RecordingOwner::OnRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&)
{
    Add("OnRearrange");
}

void RecordingOwner::OnPaint(IGPWindow* window, uintptr_t value, const CGPRect&, const CGPRect& area)
{
    Add(Format("OnPaint %u", static_cast<unsigned>(value)));
    if (onPaint)
        onPaint(window, value, area);
}

// Answers true whatever handled says.
bool RecordingOwner::OnClickOutside(IGPWindow*, const CGPPoint& point, int button)
{
    Add(Format("OnClickOutside %d,%d %d", point.x, point.y, button));
    return true;
}

bool RecordingOwner::OnMouseDown(IGPWindow* window, const CGPPoint& point, int button)
{
    Add(Format("OnMouseDown %d,%d %d", point.x, point.y, button));
    return onMouseDown ? onMouseDown(window, point, button) : handled;
}

bool RecordingOwner::OnMouseUp(IGPWindow*, const CGPPoint& point, int button)
{
    Add(Format("OnMouseUp %d,%d %d", point.x, point.y, button));
    return handled;
}

bool RecordingOwner::OnMouseDoubleClick(IGPWindow*, const CGPPoint& point, int button)
{
    Add(Format("OnMouseDoubleClick %d,%d %d", point.x, point.y, button));
    return handled;
}

bool RecordingOwner::OnMouseEnter(IGPWindow* window, const CGPPoint& point)
{
    Add(Format("OnMouseEnter %d,%d", point.x, point.y));
    return onPointer ? onPointer(window, point, 0) : handled;
}

bool RecordingOwner::OnMouseMove(IGPWindow* window, const CGPPoint& point)
{
    Add(Format("OnMouseMove %d,%d", point.x, point.y));
    return onPointer ? onPointer(window, point, 1) : handled;
}

// The point goes to the hook but not into the line, so a test can match the bare name.
bool RecordingOwner::OnMouseLeave(IGPWindow* window, const CGPPoint& point)
{
    Add("OnMouseLeave");
    return onPointer ? onPointer(window, point, 2) : handled;
}

bool RecordingOwner::OnMouseWheel(IGPWindow*, const CGPPoint&, int delta)
{
    Add(Format("OnMouseWheel %d", delta));
    return handled;
}

bool RecordingOwner::OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, int state)
{
    Add(Format("OnKey %x %x %d", code, modifiers, state));
    return onKey ? onKey(window, code, modifiers, state) : handled;
}

bool RecordingOwner::OnText(IGPWindow* window, const char* text)
{
    std::string line = "OnText";
    // Writes each byte in hex, so the UTF-8 bytes C3 A9 become "OnText c3 a9". Without the cast, a
    // signed char would be widened to ffffffc3.
    for (const char* c = text; *c != '\0'; ++c)
        line += Format(" %02x", static_cast<unsigned char>(*c));
    Add(line);
    return onText ? onText(window, text) : handled;
}

void RecordingOwner::OnActivation(IGPWindow*, bool active)
{
    Add(Format("OnActivation %d", active ? 1 : 0));
}

void RecordingOwner::OnActivated(IGPWindow*)
{
    Add("OnActivated");
}

void RecordingOwner::OnDeactivated(IGPWindow*)
{
    Add("OnDeactivated");
}

void RecordingOwner::OnLayoutPause(bool paused)
{
    Add(Format("OnLayoutPause %d", paused ? 1 : 0));
}

void RecordingOwner::OnBeforeCreate(IGPWindow* window, const CGPRect&, tagQuiCreateParam&)
{
    // Stored before the hook, so the hook can already compare the creating thread.
    createThread = ::GetCurrentThreadId();
    Add("OnBeforeCreate");
    if (onBeforeCreate)
        onBeforeCreate(window);
}

void RecordingOwner::OnAfterCreate(IGPWindow* window, void*)
{
    Add("OnAfterCreate");
    if (onAfterCreate)
        onAfterCreate(window);
}

void RecordingOwner::OnBeforeDestroy()
{
    Add("OnBeforeDestroy");
}

void RecordingOwner::OnAfterDestroy()
{
    Add("OnAfterDestroy");
}

void RecordingOwner::OnClosed()
{
    Add("OnClosed");
    if (onClosed)
        onClosed();
}

void HoldKey(int key, bool held)
{
    // Starts from the current state so that other keys keep theirs. The high bit 0x80 means down;
    // key must lie in 0 to 255.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[key] = held ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// The low word of lParam is the repeat count of 1. The release also sets bit 30 (was down) and bit
// 31 (going up), hence 0xC0000001.
void PostKeyPress(HWND window, WPARAM key)
{
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

void PostTyped(HWND window, const char* text)
{
    // The unsigned cast keeps a byte such as 0xE9 from reaching the window as a sign-extended
    // value.
    for (const char* at = text; *at != '\0'; ++at)
        ::PostMessageW(window, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*at)), 1);
}

void SendScreenClick(POINT at)
{
    for (DWORD flags : {DWORD{0}, DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}})
        SendScreenPointer(at, flags);
}

// A path of one point presses and releases in place, and an empty path sends nothing.
void SendScreenDrag(const std::vector<POINT>& path)
{
    if (path.empty())
        return;
    SendScreenPointer(path.front(), 0);
    SendScreenPointer(path.front(), MOUSEEVENTF_LEFTDOWN);
    for (size_t index = 1; index < path.size(); ++index)
        SendScreenPointer(path[index], 0);
    SendScreenPointer(path.back(), MOUSEEVENTF_LEFTUP);
}

// Pixels lie row by row: with width 10, the point 3,2 is entry 23. The width must be that of the
// capture, and the point inside it. Red sits in bits 16 to 23 of a pixel but in the low byte of a
// COLORREF, so 0x112233 becomes 0x332211.
COLORREF CapturedColourAt(const std::vector<uint32_t>& pixels, int32_t width, int32_t x, int32_t y)
{
    const uint32_t pixel = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
