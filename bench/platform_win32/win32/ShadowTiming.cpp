// Times the drop shadow on the GDI back end through the surface front, which hands the
// shadow the back end's pixels in memory, against the surface front's handier filling the
// same two bands with one FillRect each. A Windows program (Google Benchmark is built natively only):
// tools/bench runs it under Wine. The shadows lie at irregular places over irregular pixels; both cases run
// in turn several times and the medians are reported.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "GP/IGPSurfaceHandier.h"
#include "bench/platform_win32/win32/TimedPairs.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQDropShadow.h"
#include "platform_win32/surface/IGPSurfaceImpl.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

namespace {

constexpr int kShadows = 1000;
constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kRuns = 7;
constexpr int kDepth = 3;

// Widgets of 100..220 x 60..120 pixels at irregular places inside the surface.
std::vector<CGPRect> MakeWidgetRects()
{
    std::mt19937 random(23);
    std::uniform_int_distribution<int> width(100, 220);
    std::uniform_int_distribution<int> height(60, 120);
    std::vector<CGPRect> rects;
    for (int i = 0; i < kShadows; ++i) {
        int w = width(random);
        int h = height(random);
        int x = std::uniform_int_distribution<int>(0, kWidth - w)(random);
        int y = std::uniform_int_distribution<int>(0, kHeight - h)(random);
        rects.push_back(CGPRect(x, y, x + w, y + h));
    }
    return rects;
}

void FillIrregularly(CQXVSurfaceGDI& backEnd)
{
    std::mt19937 random(29);
    uint32_t* pixels = backEnd.GetDrawer()->GetPixels();
    for (int i = 0; i < kWidth * kHeight; ++i)
        pixels[i] = static_cast<uint32_t>(random()) & 0x00FFFFFFu;
}

} // namespace

int main()
{
    CQXVSurfaceGDI backEnd(nullptr);
    backEnd.GetDrawer()->Resize(nullptr, CGPRect(0, 0, kWidth, kHeight), nullptr);
    backEnd.SetDC(backEnd.GetDrawer()->GetDC());
    IGPSurfaceImpl* front = IGPSurfaceImpl::Create(&backEnd);
    if (front == nullptr || backEnd.GetDC() == nullptr || front->GetHandier() == nullptr) {
        std::printf("the surface could not be made\n");
        return 1;
    }
    FillIrregularly(backEnd);
    const std::vector<CGPRect> rects = MakeWidgetRects();
    const CLQDropShadow shadow(kDepth);
    IGPSurfaceHandier* handier = front->GetHandier();
    PairMedians medians = TimeInterleaved(
        kRuns,
        [&] {
            for (const CGPRect& rect : rects)
                shadow.Darken(*front, rect);
        },
        [&] {
            // The bands the shadow darkens: the bottom rows and the right columns.
            for (const CGPRect& r : rects) {
                handier->FillRect(CGPRect(r.left + kDepth, r.bottom - kDepth, r.right, r.bottom), 0xFFD8E0F8);
                handier->FillRect(CGPRect(r.right - kDepth, r.top + kDepth, r.right, r.bottom - kDepth),
                                  0xFFD8E0F8);
            }
        });
    ReportPair("1000 drop shadows, pixels in memory", "2000 handier FillRect", medians);
    front->Destroy();
    return 0;
}
