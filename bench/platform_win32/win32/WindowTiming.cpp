// Times a native window: painting and presenting an 800 x 600 window through the GDI back
// end against a bare BitBlt of an 800 x 600 DIB section to the same window, and round
// trips of private messages posted from a worker thread to the window's loop. A Windows
// program run under Wine by tools/bench; each case runs several times and the fastest run
// is reported.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "GP/IGPSurface.h"
#include "GP/IGPWindowNotifier.h"
#include "GP/QuiCreateParam.h"
#include "common/graphics/CGPBrush.h"
#include "gui/painting/support/NullWindowNotifier.h"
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
constexpr int kRoundTrips = 5000;
constexpr int kRuns = 5;

double NowMs()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Fastest(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        double start = NowMs();
        run();
        best = std::min(best, NowMs() - start);
    }
    return best;
}

// Draws the whole window in one colour through the surface front, and ends each relayout
// round trip.
class TimingOwner final : public NullWindowNotifier
{
public:
    IGPWindow* window = nullptr;
    HANDLE relayout = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);

    void OnPaint(IGPWindow* painted, uintptr_t, const CGPRect&, const CGPRect& area) override
    {
        CGPBrush brush(0xFF336699);
        painted->GetSurface()->FillRect(area.left, area.top, area.right, area.bottom, &brush);
    }
    void OnLayoutPause(bool paused) override
    {
        if (!paused)
            ::SetEvent(relayout);
    }
    int HitTest(IGPWindow*, const CGPPoint&) override { return HTCLIENT; }
};

void TimePaint(CQXVWindowImpl* window)
{
    HWND handle = window->GetHwnd();
    double ours = Fastest([&] {
        for (int i = 0; i < kPaints; ++i)
            window->Redraw(0, 0, kWidth, kHeight);
    });
    MemoryDC memory(CountMade(::CreateCompatibleDC(nullptr)));
    uint32_t* pixels = nullptr;
    GdiBitmap bitmap = CreateTopDownDib(memory.Get(), kWidth, kHeight, &pixels);
    SelectGuard selected(memory.Get(), bitmap.Get());
    std::fill(pixels, pixels + kWidth * kHeight, 0xFF336699u);
    double bare = Fastest([&] {
        for (int i = 0; i < kPaints; ++i) {
            WindowDC dc(handle);
            ::BitBlt(dc.Get(), 0, 0, kWidth, kHeight, memory.Get(), 0, 0, SRCCOPY);
        }
    });
    std::printf("%-44s %9.2f ms   %-28s %9.2f ms   ratio %.2f\n", "paint and present 800x600, 200 times",
                ours, "BitBlt of a DIB section", bare, ours / bare);
}

// Relayout messages posted from a worker; each is handled by the loop before the next.
void TimeRoundTrips(CQXVWindowImpl* window, TimingOwner& owner)
{
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    double best = Fastest([&] {
        for (int i = 0; i < kRoundTrips; ++i) {
            manager->PostToWindow(kMessageRelayout, 0, window);
            ::WaitForSingleObject(owner.relayout, INFINITE);
        }
    });
    std::printf("%-44s %9.0f per second\n", "PostToUi round trips from a worker",
                kRoundTrips * 1000.0 / best);
}

} // namespace

int main()
{
    RegisterWindowClasses(::GetModuleHandleW(nullptr));
    TimingOwner owner;
    CQXVWindowImpl* window = CQXVWindowImpl::Create(&owner, nullptr, 1);
    tagQuiCreateParam record;
    record.kind = tagQuiCreateParam::kPopup;
    record.width = kWidth;
    record.height = kHeight;
    if (window == nullptr || !window->Create(&record, nullptr)) {
        std::printf("the window could not be made\n");
        return 1;
    }
    ::ShowWindow(window->GetHwnd(), SW_SHOWNORMAL);
    TimePaint(window);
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
