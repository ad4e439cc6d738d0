/*
 * Creates a real pop-up window and reads or fills its client pixels through a device context that
 * is fetched and released within each call.
 */
#include "platform_win32/win32/support/WindowDouble.h"

TestWindow::TestWindow(int width, int height)
    : m_window(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr))
{
    ::UpdateWindow(m_window);
}

TestWindow::~TestWindow()
{
    ::DestroyWindow(m_window);
}

uint32_t TestWindow::PixelAt(int x, int y) const
{
    HDC dc = ::GetDC(m_window);
    COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(m_window, dc);
    return color;
}

void TestWindow::Fill(COLORREF color)
{
    HDC dc = ::GetDC(m_window);
    HBRUSH brush = ::CreateSolidBrush(color);
    // Larger than the windows under test; the device context clips the fill to the client area.
    RECT all{0, 0, 10000, 10000};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(m_window, dc);
}
