// Times the drop shadow on the GDI back end, which reads and writes each pixel through the
// surface front, against the surface front's handier filling the same two bands with one
// FillRect each. A Windows program (Google Benchmark is built natively only): tools/bench
// runs it under Wine. Each case runs several times; the fastest run is reported.

#include <windows.h>

#include <cstdio>
#include <functional>

#include "GP/IGPSurfaceHandier.h"
#include "bench/platform_win32/win32/BestOfRuns.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQDropShadow.h"
#include "platform_win32/surface/IGPSurfaceImpl.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

namespace {

constexpr int kShadows = 1000;
constexpr int kWidth = 240;
constexpr int kHeight = 140;
constexpr int kRuns = 5;
constexpr int kDepth = 3;
const CGPRect kRect(20, 20, 220, 120);

double Milliseconds(const std::function<void()>& work)
{
    return BestOfRuns(kRuns, work);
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
    const CLQDropShadow shadow(kDepth);
    const double shadows = Milliseconds([&] {
        for (int i = 0; i < kShadows; ++i)
            shadow.Darken(*front, kRect);
    });
    // The bands the shadow darkens: the bottom rows and the right columns.
    const CGPRect bottom(kRect.left + kDepth, kRect.bottom - kDepth, kRect.right, kRect.bottom);
    const CGPRect right(kRect.right - kDepth, kRect.top + kDepth, kRect.right, kRect.bottom - kDepth);
    IGPSurfaceHandier* handier = front->GetHandier();
    const double fills = Milliseconds([&] {
        for (int i = 0; i < kShadows; ++i) {
            handier->FillRect(bottom, 0xFFD8E0F8);
            handier->FillRect(right, 0xFFD8E0F8);
        }
    });
    std::printf("%-44s %9.2f ms   %-28s %9.2f ms   ratio %.2f\n",
                "1000 drop shadows 200 x 100, GetPixel/SetPixel", shadows, "2000 handier FillRect", fills,
                shadows / fills);
    front->Destroy();
    return 0;
}
