/*
 * Reads pixels back from the screen or a window and compares colours with a small tolerance. Both
 * captures end in CopyPixels, which blits into a temporary DIB section and copies its bits out
 * before the bitmap is deleted. CaptureClient first asks IsPresentedWithAlpha which source holds
 * the picture: the window's own device context or the screen at the window's position.
 */
#include "platform_win32/win32/support/ScreenCapture.h"

#include <utility>

namespace {

// The device context's pixels in the rectangle at (x, y), through a DIB section they are
// copied into.
std::vector<uint32_t> CopyPixels(HDC source, int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    if (source == nullptr || width <= 0 || height <= 0)
        return pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC memory = ::CreateCompatibleDC(source);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        // The old bitmap is kept to be selected back, since a bitmap still selected into a device
        // context cannot be deleted.
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        if (::BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY)) {
            const auto* first = static_cast<const uint32_t*>(bits);
            pixels.assign(first, first + static_cast<size_t>(width) * static_cast<size_t>(height));
        }
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    return pixels;
}

// The pair carries the window to skip in first and takes the answer in second; returning FALSE
// ends the enumeration at the first match.
BOOL CALLBACK NoteShownPopup(HWND window, LPARAM value)
{
    auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(value);
    if (window != found->first && ::IsWindowVisible(window)) {
        found->second = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::vector<uint32_t> CaptureScreenArea(const RECT& area)
{
    HDC screen = ::GetDC(nullptr);
    std::vector<uint32_t> pixels =
        CopyPixels(screen, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

bool IsPresentedWithAlpha(HWND window)
{
    if ((::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED) == 0)
        return false;
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // The call succeeds only for a window given uniform attributes by SetLayeredWindowAttributes,
    // so its failure on a layered window means per-pixel alpha.
    return !::GetLayeredWindowAttributes(window, &key, &alpha, &flags);
}

std::vector<uint32_t> CaptureClient(HWND window, int32_t width, int32_t height)
{
    if (IsPresentedWithAlpha(window)) {
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        return CaptureScreenArea(RECT{origin.x, origin.y, origin.x + width, origin.y + height});
    }
    HDC client = ::GetDC(window);
    std::vector<uint32_t> pixels = CopyPixels(client, 0, 0, width, height);
    ::ReleaseDC(window, client);
    return pixels;
}

HWND FindShownPopupOf(HWND window)
{
    std::pair<HWND, HWND> found{window, nullptr};
    ::EnumThreadWindows(::GetWindowThreadProcessId(window, nullptr), &NoteShownPopup,
                        reinterpret_cast<LPARAM>(&found));
    return found.second;
}

bool IsNearScreenColour(COLORREF got, COLORREF expected)
{
    // Channels are compared as signed ints so the difference can go below zero: 0x7F against 0x80
    // passes, 0x7E against 0x80 does not. The top byte is ignored.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (a - b > 1 || b - a > 1)
            return false;
    }
    return true;
}
