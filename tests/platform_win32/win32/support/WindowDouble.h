#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "GP/CGPWindowNotifier.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/support/NullWindow.h"

// A native window for back-end tests: it answers the Win32 window it is given (none by
// default) and whether it has an image transparence; everything else does nothing.
class WindowDouble final : public NullWindow
{
public:
    explicit WindowDouble(HWND handle = nullptr, bool perPixel = false)
        : m_handle(handle), m_perPixel(perPixel)
    {
    }

    void* GetHandle() override { return m_handle; }
    bool HasTransparenceObject() override { return m_perPixel; }

private:
    HWND m_handle;
    bool m_perPixel;
};

// A window owner that records the paints it is asked for and runs a drawing callback
// for each.
class NotifierDouble final : public CGPWindowNotifier
{
public:
    struct Paint
    {
        IGPWindow* window;
        uintptr_t value;
        CGPRect monitor;
        CGPRect area;
    };

    void OnPaint(IGPWindow* window, uintptr_t value, const CGPRect& monitor, const CGPRect& area) override
    {
        paints.push_back({window, value, monitor, area});
        if (onPaint)
            onPaint();
    }

    std::vector<Paint> paints;
    std::function<void()> onPaint;
};

// A visible pop-up window of the given size at the screen's top-left corner, destroyed
// with the object; its client pixels are read back through a window device context.
class TestWindow
{
public:
    TestWindow(int width, int height);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Get() const { return m_window; }
    // The client pixel's colour (red in bits 0-7).
    uint32_t PixelAt(int x, int y) const;
    void Fill(COLORREF color);

private:
    HWND m_window;
};
