// Times replaying a recording onto the surface front over the GDI back end against the
// same drawing made directly, and the recording itself. A Windows program (Google
// Benchmark is built natively only): tools/bench runs it under Wine. The cases run in
// turn several times; the fastest run of each is reported.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/gui/painting/MixedDrawing.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "platform_win32/surface/IGPSurfaceImpl.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCalls = 100000;
constexpr int kRuns = 5;

double Milliseconds(const std::function<void()>& work)
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    work();
    ::GdiFlush();
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// The front over a GDI back end drawing into a memory DIB section.
class GdiFront
{
public:
    GdiFront() : m_front(IGPSurfaceImpl::Create(&m_backEnd))
    {
        m_backEnd.GetDrawer()->Resize(nullptr, CGPRect(0, 0, kWidth, kHeight), nullptr);
        m_backEnd.SetDC(m_backEnd.GetDrawer()->GetDC());
    }
    ~GdiFront()
    {
        if (m_front != nullptr)
            m_front->Destroy();
    }
    IGPSurfaceImpl* Get() const { return m_backEnd.GetDC() != nullptr ? m_front : nullptr; }

private:
    CQXVSurfaceGDI m_backEnd{nullptr};
    IGPSurfaceImpl* m_front;
};

struct DestroyBuffer
{
    void operator()(IGPSurfaceBuffer* buffer) const { buffer->Destroy(); }
};

} // namespace

int main()
{
    GdiFront direct;
    GdiFront replayed;
    if (direct.Get() == nullptr || replayed.Get() == nullptr) {
        std::printf("the surfaces could not be made\n");
        return 1;
    }
    const MixedDrawing drawing(kCalls, kWidth, kHeight, 20240601);
    std::unique_ptr<IGPSurfaceBuffer, DestroyBuffer> buffer(new IGPSurfaceBuffer);

    // The cases take turns, so that a slower or faster spell of the machine meets each.
    double drawn = 1e300;
    double recorded = 1e300;
    double replay = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        drawn = std::min(drawn, Milliseconds([&] { drawing.DrawOn(*direct.Get()); }));
        buffer->Clear();
        recorded = std::min(recorded, Milliseconds([&] { drawing.DrawOn(*buffer); }));
        replay = std::min(replay, Milliseconds([&] { buffer->Replay(replayed.Get(), nullptr); }));
    }

    std::printf("%d mixed calls (lines, fills, texts, regions) on the GDI memory surface\n", kCalls);
    std::printf("  drawn directly           %9.2f ms\n", drawn);
    std::printf("  recorded                 %9.2f ms   ratio to direct %.3f\n", recorded, recorded / drawn);
    std::printf("  replayed                 %9.2f ms   ratio to direct %.3f\n", replay, replay / drawn);
    std::printf("  recorded and replayed    %9.2f ms   ratio to direct %.3f\n", recorded + replay,
                (recorded + replay) / drawn);
    return 0;
}
