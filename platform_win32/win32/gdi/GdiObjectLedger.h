#pragma once

#include <windows.h>

#include <cstdint>

// Every GDI object, memory device context and icon the platform makes passes through
// CountMade, and every one it frees through DeleteGdiObject, DeleteMemoryDC or
// DestroyCountedIcon, so that tests can tell a leak: made - deleted is the number alive,
// and of those, kept is the number a cache holds for reuse (see note [font cache]), so
// made - deleted - kept is the number that must go back to zero. Safe from any thread.
struct GdiObjectCounts
{
    int64_t made;
    int64_t deleted;
    int64_t kept;
};

void CountMadeObject();
// Answers the handle; a null handle is not counted.
template <typename Handle> Handle CountMade(Handle handle)
{
    if (handle != nullptr)
        CountMadeObject();
    return handle;
}
// A cache took (+1) or let go of (-1) an object it keeps for reuse.
void CountKeptObject(int delta);
// DeleteObject, counted when it succeeds; null does nothing.
void DeleteGdiObject(HGDIOBJ object);
// DeleteDC, counted when it succeeds; null does nothing.
void DeleteMemoryDC(HDC dc);
// DestroyIcon (icons and cursors alike), counted when it succeeds; null does nothing.
void DestroyCountedIcon(HICON icon);
GdiObjectCounts GetGdiObjectCounts();
