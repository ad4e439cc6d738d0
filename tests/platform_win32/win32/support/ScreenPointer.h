#pragma once

#include <windows.h>

// One absolute pointer input at the screen point with the button flags, as the user's mouse
// gives it (SendInput): it goes to the window under the pointer.
inline void SendScreenPointer(POINT at, DWORD flags)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((at.x * 65535 + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((at.y * 65535 + height / 2) / (height - 1));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}
