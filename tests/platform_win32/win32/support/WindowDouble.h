#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "GP/IGPWindowNotifier.h"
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
class NotifierDouble final : public IGPWindowNotifier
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
    void OnRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&) override {}
    bool OnClickOutside(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnMouseDown(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnMouseUp(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnMouseDoubleClick(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnMouseEnter(IGPWindow*, const CGPPoint&) override { return false; }
    bool OnMouseMove(IGPWindow*, const CGPPoint&) override { return false; }
    bool OnMouseLeave(IGPWindow*, const CGPPoint&) override { return false; }
    bool OnMouseWheel(IGPWindow*, const CGPPoint&, int) override { return false; }
    bool OnDragDrop(IGPWindow*, const CGPPoint&, GPDragRecord*) override { return false; }
    bool OnKey(IGPWindow*, uint32_t, uint32_t, int) override { return false; }
    bool OnText(IGPWindow*, const char*) override { return false; }
    int HitTest(IGPWindow*, const CGPPoint&) override { return 0; }
    void OnHitTested(IGPWindow*, const CGPPoint&, int) override {}
    void OnActivation(IGPWindow*, bool) override {}
    void OnActivated(IGPWindow*) override {}
    void OnDeactivated(IGPWindow*) override {}
    void OnLayoutPause(bool) override {}
    bool QueryLeave() override { return false; }
    void OnBeforeCreate(IGPWindow*, const CGPRect&, tagQuiCreateParam&) override {}
    void OnAfterCreate(IGPWindow*, void*) override {}
    void OnBeforeDestroy() override {}
    void OnAfterDestroy() override {}
    void OnClosed() override {}
    bool Reserved1(uintptr_t, uintptr_t) override { return false; }
    bool Reserved2(uintptr_t, uintptr_t) override { return false; }
    bool Reserved3(uintptr_t, uintptr_t) override { return false; }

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
