// Times a native window: painting and presenting an 800 x 600 window through the GDI back
// end, the same paints of a bare window whose WM_PAINT only BitBlts (what the system's own
// paint cycle costs: the message, BeginPaint and EndPaint), a bare BitBlt of a DIB section
// to the window, and our window redrawn as the toolkit's immediate redraws are, outside the
// paint cycle (the owner's drawing of the rectangle through the surface front, presented
// with Flush), the four in turn in one run, once for the whole window and once for
// rectangles of 100 x 100 at irregular places; and round trips of private messages posted
// from a worker thread to the window's loop. A Windows program run under Wine by
// tools/bench; the medians of several rounds are reported with the ratios between them, so
// that the system's share of a paint and the back end's are told apart.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "GP/CGPWindowNotifier.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "GP/IGPWindowNotifier.h"
#include "GP/QuiCreateParam.h"
#include "bench/platform_win32/win32/TimedPairs.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/WindowClasses.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"
#include "platform_win32/windows/QXVWindowMessages.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPaints = 200;
constexpr int kSmall = 100;
constexpr int kRoundTrips = 5000;
constexpr int kRuns = 7;
constexpr uint32_t kPixel = 0xFF336699u;
constexpr UINT kRedrawFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE;

// Draws the whole window in one colour through the surface front, and ends each relayout
// round trip.
class TimingOwner final : public CGPWindowNotifier
{
public:
    HANDLE relayout = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);

    void OnPaint(IGPWindow* painted, uintptr_t, const CGPRect&, const CGPRect& area) override
    {
        CGPBrush brush(kPixel);
        painted->GetSurface()->FillRect(area.left, area.top, area.right, area.bottom, &brush);
    }
    void OnLayoutPause(bool paused) override
    {
        if (!paused)
            ::SetEvent(relayout);
    }
    int HitTest(IGPWindow*, const CGPPoint&) override { return HTCLIENT; }
};

// An 800 x 600 DIB section of the window's colour in a memory device context.
class SourceBitmap
{
public:
    SourceBitmap()
        : m_dc(CountMade(::CreateCompatibleDC(nullptr))),
          m_bitmap(CreateTopDownDib(m_dc.Get(), kWidth, kHeight, &m_pixels)),
          m_selected(m_dc.Get(), m_bitmap.Get())
    {
        if (m_pixels != nullptr)
            std::fill(m_pixels, m_pixels + kWidth * kHeight, kPixel);
    }
    HDC Get() const { return m_dc.Get(); }

private:
    MemoryDC m_dc;
    uint32_t* m_pixels = nullptr;
    GdiBitmap m_bitmap;
    SelectGuard m_selected;
};

SourceBitmap* g_source = nullptr;

// The bare window: its WM_PAINT copies what the paint needs from the source and nothing
// else.
LRESULT CALLBACK BarePaintProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(window, &paint);
    const RECT& r = paint.rcPaint;
    ::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, g_source->Get(), r.left, r.top, SRCCOPY);
    ::EndPaint(window, &paint);
    return 0;
}

HWND MakeBareWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = BarePaintProcedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"BarePaintTiming";
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, kWidth, kHeight,
                                    nullptr, nullptr, windowClass.hInstance, nullptr);
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::UpdateWindow(window);
    return window;
}

// 100 x 100 rectangles at irregular places of the client area.
std::vector<RECT> MakeSmallRects()
{
    std::mt19937 random(31);
    std::uniform_int_distribution<int> x(0, kWidth - kSmall);
    std::uniform_int_distribution<int> y(0, kHeight - kSmall);
    std::vector<RECT> rects;
    for (int i = 0; i < kPaints; ++i) {
        int left = x(random);
        int top = y(random);
        rects.push_back(RECT{left, top, left + kSmall, top + kSmall});
    }
    return rects;
}

void BareBlits(HWND window, const std::vector<RECT>* rects)
{
    for (int i = 0; i < kPaints; ++i) {
        RECT r = rects != nullptr ? (*rects)[i] : RECT{0, 0, kWidth, kHeight};
        WindowDC dc(window);
        ::BitBlt(dc.Get(), r.left, r.top, r.right - r.left, r.bottom - r.top, g_source->Get(), r.left, r.top,
                 SRCCOPY);
    }
}

void Repaints(HWND window, const std::vector<RECT>* rects)
{
    for (int i = 0; i < kPaints; ++i)
        ::RedrawWindow(window, rects != nullptr ? &(*rects)[i] : nullptr, nullptr, kRedrawFlags);
}

// The owner's drawing of each rectangle through the window's surface front, presented at
// once: an immediate redraw of a widget.
void FrontRedraws(IGPWindow* window, const std::vector<RECT>* rects)
{
    IGPSurface* surface = window->GetSurface();
    CGPBrush brush(kPixel);
    for (int i = 0; i < kPaints; ++i) {
        RECT r = rects != nullptr ? (*rects)[i] : RECT{0, 0, kWidth, kHeight};
        const CGPRect area(r.left, r.top, r.right, r.bottom);
        surface->FillRect(area.left, area.top, area.right, area.bottom, &brush);
        surface->Flush(&area, true);
    }
}

// The windows overlap: the one about to be timed comes to the top with nothing left to
// paint, so that no paint of it is clipped away.
void BringUp(HWND window)
{
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::UpdateWindow(window);
    ::GdiFlush();
}

// Our window's paints, the bare window's paints, bare BitBlts to our window and our
// window's immediate redraws, of the same rectangles (all: the whole window), in turn.
void TimeFourPaints(CQXVWindowImpl* window, HWND bare, const std::vector<RECT>* rects, const char* what)
{
    HWND ours = window->GetHwnd();
    const std::vector<double> medians =
        TimeRounds(kRuns, {{[&] { BringUp(ours); }, [&] { Repaints(ours, rects); }},
                           {[&] { BringUp(bare); }, [&] { Repaints(bare, rects); }},
                           {[&] { BringUp(ours); }, [&] { BareBlits(ours, rects); }},
                           {[&] { BringUp(ours); }, [&] { FrontRedraws(window, rects); }}});
    const double paint = medians[0];
    const double barePaint = medians[1];
    const double blit = medians[2];
    const double redraw = medians[3];
    std::printf("%s\n  ours %.2f ms, bare window paint %.2f ms, bare BitBlt %.2f ms, ours redrawn %.2f ms\n"
                "  ours / BitBlt %.2f, bare paint / BitBlt %.2f, ours / bare paint %.2f,"
                " ours redrawn / BitBlt %.2f\n",
                what, paint, barePaint, blit, redraw, paint / blit, barePaint / blit, paint / barePaint,
                redraw / blit);
}

void TimePaints(CQXVWindowImpl* window, HWND bare)
{
    std::vector<RECT> rects = MakeSmallRects();
    TimeFourPaints(window, bare, nullptr, "paint and present 800x600, 200 times");
    TimeFourPaints(window, bare, &rects, "paint 100x100 rectangles, 200 times");
}

// Relayout messages posted from a worker; each is handled by the loop before the next.
void TimeRoundTrips(CQXVWindowImpl* window, TimingOwner& owner)
{
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    double median = MedianOfRuns(kRuns, [&] {
        for (int i = 0; i < kRoundTrips; ++i) {
            manager->PostToWindow(kMessageRelayout, 0, window);
            ::WaitForSingleObject(owner.relayout, INFINITE);
        }
    });
    std::printf("%-48s %9.0f per second\n", "PostToUi round trips from a worker",
                kRoundTrips * 1000.0 / median);
}

} // namespace

int main()
{
    RegisterWindowClasses(::GetModuleHandleW(nullptr));
    SourceBitmap source;
    g_source = &source;
    TimingOwner owner;
    CQXVWindowImpl* window = CQXVWindowImpl::Create(&owner, nullptr, 1);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.width = kWidth;
    record.height = kHeight;
    if (source.Get() == nullptr || window == nullptr || !window->Create(&record, nullptr)) {
        std::printf("the window could not be made\n");
        return 1;
    }
    ::ShowWindow(window->GetHwnd(), SW_SHOWNORMAL);
    HWND bare = MakeBareWindow();
    TimePaints(window, bare);
    ::DestroyWindow(bare);
    ::ShowWindow(window->GetHwnd(), SW_HIDE);
    std::thread worker;
    // The worker starts once the loop runs, and closes the window when it is done.
    ::PostMessageW(window->GetHwnd(), kMessageNop, 0, 0);
    worker = std::thread([&] {
        while (CQXVWindowManager::Get()->GetUiThreadId() == 0)
            ::Sleep(1);
        TimeRoundTrips(window, owner);
        window->Close();
    });
    window->Show(SW_SHOWNORMAL);
    worker.join();
    CQXVWindowManager::Get()->ReleaseWindow(window);
    return 0;
}
