#include "platform_win32/win32/windows/WindowDrag.h"

#include "GP/IGPWindowDragger.h"

namespace {

enum class DragEnd
{
    Quiet,     // no end call: the quit message or the lost capture
    AtLast,    // the end call at the last point
    AtMessage, // the end call at the message's point
};

bool IsHeld(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

// note [drag loop]: the loop takes every message of the thread. A quit message ends the
// drag without the end call and is posted again, so the level whose pass it ends still
// sees it when the drag returns (a window destroyed during a drag must not leave its
// level waiting in GetMessageW).
//
// | message                      | effect                                        |
// |------------------------------|-----------------------------------------------|
// | WM_QUIT, capture lost        | end without the end call                      |
// | WM_MOUSEMOVE                 | dragger move; true ends at the last point     |
// | left/right button down or up | end at the message's point                    |
// | WM_KEYDOWN Escape, Ctrl/Shift| swallowed                                     |
// | WM_KEYDOWN other keys        | end at the last point                         |
// | anything else                | dispatched, not translated                    |
DragEnd RunCaptureLoop(const WindowDrag& drag, CGPPoint& last, CGPPoint& end)
{
    MSG message;
    for (;;) {
        BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(message.wParam));
            return DragEnd::Quiet;
        }
        if (::GetCapture() != drag.handle) {
            ::DispatchMessageW(&message);
            return DragEnd::Quiet;
        }
        switch (message.message) {
        case WM_MOUSEMOVE: {
            CGPPoint point = PointOf(message.lParam);
            if (drag.dragger->Move(drag.window, last, point, drag.start, drag.value1, drag.value2)) {
                end = last;
                return DragEnd::AtLast;
            }
            last = point;
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            end = PointOf(message.lParam);
            return DragEnd::AtMessage;
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE || IsHeld(VK_CONTROL) || IsHeld(VK_SHIFT))
                break;
            end = last;
            return DragEnd::AtLast;
        default:
            ::DispatchMessageW(&message);
            break;
        }
    }
}

} // namespace

void RunWindowDrag(const WindowDrag& drag, CGPPoint& last)
{
    HWND capture = ::GetCapture();
    if (capture != nullptr && capture != drag.handle)
        return;
    bool proceed = drag.dragger->Begin(drag.window, drag.start, drag.value1, drag.value2);
    last = drag.start;
    bool took = capture != drag.handle;
    if (took) {
        ::SetCapture(drag.handle);
        ::UpdateWindow(drag.handle);
    }
    DragEnd ending = DragEnd::Quiet;
    CGPPoint end;
    if (proceed)
        ending = RunCaptureLoop(drag, last, end);
    if (took && ::GetCapture() == drag.handle)
        ::ReleaseCapture();
    if (ending != DragEnd::Quiet)
        drag.dragger->End(drag.window, last, end, drag.start, drag.value1, drag.value2);
}
