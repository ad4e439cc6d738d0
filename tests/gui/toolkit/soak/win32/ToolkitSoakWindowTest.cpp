// The soak rounds in a real window under Wine: besides the live counts, the GDI objects
// alive return to their start each round. A program of its own: it frees the toolkit object
// between rounds. The test command runs a few rounds (a round redraws the window at each of
// its inputs, slow under Wine; the native soak test runs the hundred); the environment's
// QXV_SOAK_ROUNDS sets another count for a long run timed by hand, which beyond 100 rounds
// also holds the working set at the end within 5 % of round 100 and prints the figures of
// both. Round 100 is the start: under Wine the working set grows over the first hundred
// rounds, then stays within a few per cent (65.5 MB after round 10, 66.6 MB after 100,
// 68.7 MB after 1 000, 67.4 MB after 2 000), while the native soak test holds round 100
// within 5 % of round 10.
// The kit's portable headers come before <windows.h>; see the window test.
#include "gui/controls/support/ControlKit.h"
#include "gui/toolkit/soak/SoakRound.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/CQuiWindowBase.h"
#include "QUI/IQuiWindow.h"
#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/panel/CLKLayoutPanel.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/gdi/GdiObjectLedger.h"

namespace {

constexpr int kDefaultRounds = 4;
constexpr int kRoundsPerToolkitObject = 25;
constexpr int kFirstMeasuredRound = 10;
constexpr int kReportedRound = 100;
// A long run prints its figures every this many rounds.
constexpr int kProgressRounds = 1000;
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 400;

// An application window whose main sash holds a panel: the round's controls sit at the
// cells it gives them. Input is posted to the native window and the thread's messages are
// dispatched until none waits; a press is dispatched with its release, so that a control
// tracking the drag from the press finds the release waiting.
class SoakRealWindow final : public CQuiWindowBase, public SoakWindow
{
public:
    SoakRealWindow()
    {
        GetQuiWindow()->AddWindowEvent(this);
        m_panel = RefPtr<CLKLayoutPanel>::Adopt(new CLKLayoutPanel(1u));
        Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(m_panel.Get());
        CenterWindow();
    }
    ~SoakRealWindow() override
    {
        CancelPendingTasks();
        Impl()->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
    }

    CGPRect GetArea() override { return CGPRect(0, 0, kWidth, kHeight); }
    bool Place(IQuiControl* control, const CGPRect& rect) override
    {
        IGPWidgetSeatImpl* seat = m_panel->InsertChild(WidgetFromControl(control), false);
        if (seat != nullptr)
            m_panel->SetSeatRect(seat, rect);
        return seat != nullptr;
    }
    void ArrangeAndDraw() override
    {
        ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        DispatchWaiting();
    }
    void Press(CGPPoint point) override { Post(WM_LBUTTONDOWN, MK_LBUTTON, point); }
    void Release(CGPPoint point) override
    {
        Post(WM_LBUTTONUP, 0, point);
        DispatchWaiting();
    }
    void MoveTo(CGPPoint point) override
    {
        Post(WM_MOUSEMOVE, 0, point);
        DispatchWaiting();
    }
    // The control takes the focus by a click at its centre, then the key goes to the focus.
    void KeyDown(IQuiControl* control, uint32_t virtualKey) override
    {
        CGPRect rect;
        WidgetFromControl(control)->GetRectInWindow(nullptr, &rect);
        const CGPPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        Press(centre);
        Release(centre);
        PostKeyPress(Handle(), virtualKey);
        DispatchWaiting();
    }
    void Close() override { GetQuiWindow()->Close(0); }

    // The window keeps its place when it is made and whenever it rearranges.
    void OnBeforeCreateWindow(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record,
                              ICOPlatform*) override
    {
        record.kind = tagQuiCreateParam::kPopup;
        OnWindowRearrange(window, rect, record);
    }
    void OnWindowRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam& record) override
    {
        record.left = 20;
        record.top = 20;
        record.width = kWidth;
        record.height = kHeight;
    }

private:
    HWND Handle()
    {
        return GetGPWindow() != nullptr ? static_cast<HWND>(GetGPWindow()->GetHandle()) : nullptr;
    }
    CQuiWindowImpl* Impl() { return static_cast<CQuiWindowImpl*>(GetQuiWindow()); }
    void Post(UINT message, WPARAM keys, CGPPoint point)
    {
        ::PostMessageW(Handle(), message, keys, MAKELPARAM(point.x, point.y));
    }
    static void DispatchWaiting()
    {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    RefPtr<CLKLayoutPanel> m_panel;
};

int RoundsToRun()
{
    const char* text = std::getenv("QXV_SOAK_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : kDefaultRounds;
}

// The GDI objects alive beyond those the bounded font cache keeps for reuse.
int64_t GdiObjectsAlive()
{
    const GdiObjectCounts counts = GetGdiObjectCounts();
    return counts.made - counts.deleted - counts.kept;
}

// The process's memory counters; zeros when they cannot be read.
PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        counters = PROCESS_MEMORY_COUNTERS{};
    return counters;
}

// The working set, the private bytes committed (which a leak grows, while the working set
// also follows what the system keeps mapped) and the GDI objects alive.
struct MemoryFigures
{
    size_t workingSet = 0;
    size_t privateBytes = 0;
    int64_t gdiObjects = 0;
};

MemoryFigures ReadMemoryFigures()
{
    const PROCESS_MEMORY_COUNTERS counters = MemoryCounters();
    return MemoryFigures{static_cast<size_t>(counters.WorkingSetSize),
                         static_cast<size_t>(counters.PagefileUsage), GdiObjectsAlive()};
}

MemoryFigures PrintMemory(int round)
{
    const MemoryFigures figures = ReadMemoryFigures();
    std::printf("after round %d: working set %zu bytes, private %zu bytes, GDI objects alive %lld\n", round,
                figures.workingSet, figures.privateBytes, static_cast<long long>(figures.gdiObjects));
    std::fflush(stdout);
    return figures;
}

double Ratio(double end, double start)
{
    return start > 0 ? end / start : 0.0;
}

// A long run's end against round 100: what the rounds after the warm-up kept.
void PrintRatios(int rounds, const MemoryFigures& end, const MemoryFigures& start)
{
    std::printf("ratios after round %d / after round %d: working set %.3f, private %.3f, GDI objects %.3f\n",
                rounds, kReportedRound,
                Ratio(static_cast<double>(end.workingSet), static_cast<double>(start.workingSet)),
                Ratio(static_cast<double>(end.privateBytes), static_cast<double>(start.privateBytes)),
                Ratio(static_cast<double>(end.gdiObjects), static_cast<double>(start.gdiObjects)));
    std::fflush(stdout);
}

// Runs one round in a new window shown on the display; the window is freed on return.
std::vector<std::string> RunRoundInRealWindow()
{
    std::vector<std::string> faults;
    SoakRealWindow window;
    RunStepsWhenSettled({[&] { faults = RunSoakRound(GetToolkitObject(), window); }});
    RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
    const int32_t code = window.Show(nullptr, nullptr, true);
    if (code != 0)
        faults.push_back("the window closed with " + std::to_string(code) + ", not by the round");
    return faults;
}

TEST(ToolkitSoakWindowTest, RoundsLeaveTheLiveCountsAndGdiObjectsFlat)
{
    UseKitPlatform();
    const int rounds = RoundsToRun();
    // A short run frees the toolkit object twice all the same.
    const int roundsPerToolkitObject = std::max(1, std::min(kRoundsPerToolkitObject, rounds / 2));
    MemoryFigures atReported;
    for (int round = 1; round <= rounds; ++round) {
        const SoakLiveCounts before = ReadSoakLiveCounts();
        const int64_t gdiBefore = GdiObjectsAlive();
        const std::vector<std::string> faults = RunRoundInRealWindow();
        for (const std::string& fault : faults)
            ADD_FAILURE() << "round " << round << ": " << fault;
        ASSERT_TRUE(faults.empty());
        const std::string changes = DescribeSoakCountChanges(before, ReadSoakLiveCounts());
        ASSERT_EQ(changes, "") << "round " << round << " left live objects behind";
        ASSERT_EQ(GdiObjectsAlive(), gdiBefore) << "round " << round << " left GDI objects alive";
        if (rounds >= kReportedRound && (round == kFirstMeasuredRound || round % kProgressRounds == 0) &&
            round != rounds)
            PrintMemory(round);
        if (round == kReportedRound)
            atReported = PrintMemory(round);
        if (round % roundsPerToolkitObject == 0) {
            FreeToolkitObject();
            FreeWidgetRegistry();
        }
    }
    if (rounds <= kReportedRound) {
        if (rounds < kReportedRound)
            PrintMemory(rounds);
        return;
    }
    const MemoryFigures end = PrintMemory(rounds);
    PrintRatios(rounds, end, atReported);
    const size_t difference = end.workingSet > atReported.workingSet ? end.workingSet - atReported.workingSet
                                                                     : atReported.workingSet - end.workingSet;
    EXPECT_LE(difference, atReported.workingSet / 20)
        << "working set after round " << rounds << " within 5 % of round " << kReportedRound;
}

} // namespace
