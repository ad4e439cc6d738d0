#pragma once

#include <windows.h>

// The window classes of native windows and of addin windows, registered while the
// library is loaded.
inline constexpr wchar_t kNativeWindowClass[] = L"QuiWindowOfQXVSoft";
// The extra bytes of a native window: its window object at this offset.
inline constexpr int kNativeWindowObjectSlot = 0;
inline constexpr wchar_t kAddinWindowClass[] = L"QuiAddinOfQXVSoft";
// The colour key of addin and companion windows (red 1, green 0, blue 1).
inline constexpr COLORREF kAddinColorKey = 0x00010001;

bool RegisterWindowClasses(HINSTANCE instance);
void UnregisterWindowClasses(HINSTANCE instance);
// The module the classes were registered for; windows of the classes are made with it.
HINSTANCE GetWindowClassInstance();
// The solid brush of the colour key, owned by the registration; null while unregistered.
HBRUSH GetAddinBackground();
