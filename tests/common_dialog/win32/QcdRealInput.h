#pragma once

#include <windows.h>

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "platform_win32/win32/support/ScreenPointer.h"

// Input as the user's mouse and keyboard give it, through SendInput: it goes to the window
// in front, under the pointer for the mouse, so the callers bring their window forward.

inline void QcdSendMouse(DWORD flags, POINT screen)
{
    SendScreenPointer(screen, flags);
}

// The top-level window under the point of the window's client area: the one SendInput's
// mouse reaches there.
inline HWND QcdWindowAt(HWND window, CGPPoint at)
{
    POINT screen{at.x, at.y};
    ::ClientToScreen(window, &screen);
    return ::GetAncestor(::WindowFromPoint(screen), GA_ROOT);
}

// The window a click on the window leaves in front: the window itself, or, for one that
// takes no activation (a drop-down, a docking popup), the window that owns it, which keeps
// the activation while the user clicks in it.
inline HWND QcdFrontWindowFor(HWND window)
{
    HWND front = window;
    while ((::GetWindowLongW(front, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0 &&
           ::GetWindow(front, GW_OWNER) != nullptr)
        front = ::GetWindow(front, GW_OWNER);
    return front;
}

// A left click at the point of the window's client area.
inline void QcdSendClick(HWND window, int32_t x, int32_t y)
{
    ::SetForegroundWindow(QcdFrontWindowFor(window));
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    QcdSendMouse(0, at);
    QcdSendMouse(MOUSEEVENTF_LEFTDOWN, at);
    QcdSendMouse(MOUSEEVENTF_LEFTUP, at);
}

// One key pressed (down) or released.
inline void QcdSendKeyChange(WORD key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &input, sizeof input);
}

// A left click at the point of the window's client area with Ctrl held.
inline void QcdSendCtrlClick(HWND window, int32_t x, int32_t y)
{
    ::SetForegroundWindow(QcdFrontWindowFor(window));
    QcdSendKeyChange(VK_CONTROL, true);
    QcdSendClick(window, x, y);
    QcdSendKeyChange(VK_CONTROL, false);
}

// One key pressed and released.
inline void QcdSendKey(WORD key)
{
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// The key of a lower-case letter, a digit or '.', as on a US keyboard; 0 for others.
inline WORD QcdKeyOf(char character)
{
    if (character >= 'a' && character <= 'z')
        return static_cast<WORD>('A' + (character - 'a'));
    if (character >= '0' && character <= '9')
        return static_cast<WORD>(character);
    return character == '.' ? VK_OEM_PERIOD : 0;
}

// Each character of the text (lower-case letters, digits and '.') typed as its key: pressed,
// then released.
inline void QcdSendText(const char* text)
{
    for (const char* at = text; at != nullptr && *at != '\0'; ++at) {
        if (const WORD key = QcdKeyOf(*at))
            QcdSendKey(key);
    }
}
