#pragma once

#include <windows.h>

#include <cstdint>

#include "common/graphics/CGPPoint.h"

class IGPWindow;
class IGPWindowDragger;

// The client point that a mouse message's lParam carries: two signed 16-bit coordinates.
inline CGPPoint PointOf(LPARAM lParam)
{
    return CGPPoint(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
}

struct WindowDrag
{
    IGPWindow* window; // borrowed
    HWND handle;
    IGPWindowDragger* dragger; // borrowed
    CGPPoint start;
    uintptr_t value1;
    uintptr_t value2;
};

// The private capture loop of IGPWindow::TrackDrag; last holds the last drag point.
void RunWindowDrag(const WindowDrag& drag, CGPPoint& last);
