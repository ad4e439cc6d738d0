/*
 * Tallies GDI objects made, deleted and kept across the process, in atomics that any thread may
 * change.
 */
#include "platform_win32/win32/gdi/GdiObjectLedger.h"

#include <atomic>

namespace {

std::atomic<int64_t> s_made{0};
std::atomic<int64_t> s_deleted{0};
std::atomic<int64_t> s_kept{0};

} // namespace

void CountMadeObject()
{
    s_made.fetch_add(1, std::memory_order_relaxed);
}

void CountKeptObject(int delta)
{
    s_kept.fetch_add(delta, std::memory_order_relaxed);
}

void DeleteGdiObject(HGDIOBJ object)
{
    // Only a deletion that Windows reports as done is counted, so a refused one still shows as
    // made but not deleted.
    if (object != nullptr && ::DeleteObject(object))
        s_deleted.fetch_add(1, std::memory_order_relaxed);
}

void DeleteMemoryDC(HDC dc)
{
    if (dc != nullptr && ::DeleteDC(dc))
        s_deleted.fetch_add(1, std::memory_order_relaxed);
}

void DestroyCountedIcon(HICON icon)
{
    if (icon != nullptr && ::DestroyIcon(icon))
        s_deleted.fetch_add(1, std::memory_order_relaxed);
}

GdiObjectCounts GetGdiObjectCounts()
{
    // The three loads are separate, so counts taken while other threads work may not belong to one
    // moment.
    return {s_made.load(std::memory_order_relaxed), s_deleted.load(std::memory_order_relaxed),
            s_kept.load(std::memory_order_relaxed)};
}
