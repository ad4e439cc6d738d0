#pragma once

#include <windows.h>

#include <cstdint>

// Every GDI object, memory device context and icon the platform makes passes through
// CountMade, and every one it frees through DeleteGdiObject, DeleteMemoryDC or
// DestroyCountedIcon, so that tests can tell a leak: made - deleted is the number alive.
// Safe from any thread.
struct GdiObjectCounts
{
    int64_t made;
    int64_t deleted;
};

void CountMadeObject();
// Answers the handle; a null handle is not counted.
template <typename Handle> Handle CountMade(Handle handle)
{
    if (handle != nullptr)
        CountMadeObject();
    return handle;
}
// DeleteObject, counted when it succeeds; null does nothing.
void DeleteGdiObject(HGDIOBJ object);
// DeleteDC, counted when it succeeds; null does nothing.
void DeleteMemoryDC(HDC dc);
// DestroyIcon (icons and cursors alike), counted when it succeeds; null does nothing.
void DestroyCountedIcon(HICON icon);
GdiObjectCounts GetGdiObjectCounts();
