// Times an application window of 200 controls: from the window object's Show to the end of
// the first WM_PAINT of its native window, which arranges the widget tree, draws it and
// presents it. The window derives from the toolkit's window base; its main sash holds a
// column box control of 10 row box controls, each holding 20 swatch controls of differing
// widths. A Windows program run under Wine by tools/bench; it has no yardstick: the first
// window (the process's cold start) is reported on its own, then the median, the fastest and
// the slowest of the others.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "GP/QuiCreateParam.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPBrush.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/toolkit/bases/CQuiBoxBase.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/WindowClasses.h"

namespace {

constexpr int kRows = 10;
constexpr int kColumns = 20;
constexpr int kControls = kRows * kColumns;
constexpr int kWindows = 15;

// What the current window's run saw; one window runs at a time, on this thread.
struct FrameStamp
{
    int draws = 0;
    int drawsInFirstFrame = 0;
    LARGE_INTEGER start{};
    LARGE_INTEGER firstFrame{};
    bool painted = false;
    WNDPROC platformProcedure = nullptr;
    IQuiWindow* window = nullptr;
};
FrameStamp g_stamp;

double MillisecondsBetween(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// Fills its rectangle with its colour and counts its drawings.
class TimedSwatch final : public CLQWidgetRect
{
public:
    TimedSwatch(uint32_t argb, int32_t width) : CLQWidgetRect(1), m_brush(argb), m_width(width) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = 12;
        return true;
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &m_brush);
        ++g_stamp.draws;
        return true;
    }

private:
    ~TimedSwatch() override = default;

    CGPBrush m_brush;
    int32_t m_width;
};

class SwatchControl final : public CQuiControlX
{
public:
    static IQuiControl* Create(uint32_t argb, int32_t width)
    {
        auto* control = new SwatchControl();
        control->AttachWidget(new TimedSwatch(argb, width));
        return &control->m_inner;
    }

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    ~SwatchControl() override = default;

    Impl m_inner{this};
};

class RowBoxControl final : public CQuiBoxBase
{
public:
    static IQuiBoxBase* Create(uint8_t direction)
    {
        auto* control = new RowBoxControl();
        control->AttachWidget(new CLKLayoutBox(0, 1));
        control->m_inner.SetDirection(direction);
        return &control->m_inner;
    }

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiBoxBaseInner<IQuiBoxBase>
    {
    public:
        using CQuiBoxBaseInner::CQuiBoxBaseInner;
    };

    ~RowBoxControl() override = default;

    Impl m_inner{this};
};

// Rows of swatches whose widths and colours vary, so no two rows arrange alike.
IQuiBoxBase* MakeControlColumn()
{
    IQuiBoxBase* column = RowBoxControl::Create(1);
    for (int row = 0; row < kRows; ++row) {
        IQuiBoxBase* line = RowBoxControl::Create(0);
        for (int index = 0; index < kColumns; ++index) {
            const int32_t width = 8 + (row * 7 + index * 13) % 17;
            const uint32_t argb = 0xFF000000u | static_cast<uint32_t>((row * 37 + index * 91) % 256) << 8 |
                                  static_cast<uint32_t>((row * 53 + index * 29) % 256);
            IQuiControl* swatch = SwatchControl::Create(argb, width);
            line->AddItem(swatch, false);
            swatch->Release();
        }
        column->AddItem(line, false);
        line->Release();
    }
    return column;
}

void CALLBACK CloseTimedWindow(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    g_stamp.window->Close(1);
}

// The first WM_PAINT ends the frame: its end is stamped and the window is closed from the
// loop afterwards.
LRESULT CALLBACK FirstPaintProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ::CallWindowProcW(g_stamp.platformProcedure, handle, message, wParam, lParam);
    if (message == WM_PAINT && !g_stamp.painted) {
        ::QueryPerformanceCounter(&g_stamp.firstFrame);
        g_stamp.painted = true;
        g_stamp.drawsInFirstFrame = g_stamp.draws;
        ::SetTimer(nullptr, 0, 0, CloseTimedWindow);
    }
    return result;
}

class TimedWindow final : public CQuiWindowBase
{
public:
    TimedWindow() : m_column(MakeControlColumn())
    {
        GetQuiWindow()->AddWindowEvent(this);
        Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(WidgetFromControl(m_column));
        CenterWindow();
    }
    ~TimedWindow() override
    {
        Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
        m_column->Release();
    }

    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override
    {
        record.kind = tagQuiCreateParam::kPopup;
        record.left = 40;
        record.top = 40;
        record.width = 520;
        record.height = 240;
    }
    void OnAfterCreateWindow(IGPWindow* window, ICOPlatform*, void*) override
    {
        auto handle = window != nullptr ? static_cast<HWND>(window->GetHandle()) : nullptr;
        if (handle == nullptr)
            return;
        g_stamp.platformProcedure = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FirstPaintProcedure)));
    }

private:
    CQuiWindowImpl* Impl() { return static_cast<CQuiWindowImpl*>(GetQuiWindow()); }

    IQuiBoxBase* m_column;
};

struct WindowRun
{
    double milliseconds = -1;
    int draws = 0;
};

WindowRun TimeOneWindow()
{
    g_stamp = FrameStamp{};
    WindowRun run;
    TimedWindow window;
    g_stamp.window = window.GetQuiWindow();
    ::QueryPerformanceCounter(&g_stamp.start);
    const int32_t shown = window.Show(nullptr, nullptr, true);
    if (shown == 0 && g_stamp.painted) {
        run.milliseconds = MillisecondsBetween(g_stamp.start, g_stamp.firstFrame);
        run.draws = g_stamp.drawsInFirstFrame;
    }
    return run;
}

} // namespace

int main()
{
    static CQXVPlatformWin32 platform;
    SetPlatform(&platform);
    RegisterWindowClasses(::GetModuleHandleW(nullptr));
    std::vector<WindowRun> runs;
    for (int index = 0; index < kWindows; ++index)
        runs.push_back(TimeOneWindow());
    FreeWidgetRegistry();
    if (std::any_of(runs.begin(), runs.end(), [](const WindowRun& run) { return run.milliseconds < 0; })) {
        std::printf("a window was not shown or never painted\n");
        return 1;
    }
    std::vector<double> warm;
    for (size_t index = 1; index < runs.size(); ++index)
        warm.push_back(runs[index].milliseconds);
    std::sort(warm.begin(), warm.end());
    std::printf("%-56s %8.2f ms\n", "Show to first painted frame, 200 controls, first window",
                runs[0].milliseconds);
    std::printf("%-56s %8.2f ms (fastest %.2f, slowest %.2f, %zu windows)\n",
                "Show to first painted frame, 200 controls, median", warm[warm.size() / 2], warm.front(),
                warm.back(), warm.size());
    const auto fewest = std::min_element(
        runs.begin(), runs.end(), [](const WindowRun& a, const WindowRun& b) { return a.draws < b.draws; });
    std::printf("%-56s %5d of %d\n", "controls drawn in every first frame, at least", fewest->draws,
                kControls);
    return 0;
}
