// A program of its own: it frees the toolkit object and the widget registry between rounds,
// which no other test of the registrations made at load may see. LeakSanitizer checks what
// is left at exit; the test runs with the allocator's quarantine off, so that the resident
// size measures the application rather than freed blocks kept back. The environment's
// QXV_SOAK_ROUNDS sets another count than the hundred for a long run by hand, which prints
// its resident size every thousand rounds and holds the last within 5 % of round 10 too.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/soak/SoakRound.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

constexpr int kDefaultRounds = 100;
constexpr int kProgressRounds = 1000;
// The toolkit object is freed and made again after every this many rounds, with the widget
// registry, as a library unloaded and loaded again frees them.
constexpr int kRoundsPerToolkitObject = 25;
// Resident memory is first read once the caches a round fills have filled.
constexpr int kFirstMeasuredRound = 10;

// The control kit's window root as the round's window.
class KitSoakWindow final : public SoakWindow, private HeldControlKit
{
public:
    KitSoakWindow() { SetUp(); }
    ~KitSoakWindow() override { Close(); }

    CGPRect GetArea() override { return CGPRect(0, 0, 300, 200); }
    bool Place(IQuiControl* control, const CGPRect& rect) override { return Seat(control, rect) != nullptr; }
    void ArrangeAndDraw() override
    {
        Redraw();
        Forget();
    }
    void Press(CGPPoint point) override
    {
        (void)ControlKitTest::Press(point);
        Forget();
    }
    void Release(CGPPoint point) override
    {
        (void)ControlKitTest::Release(point);
        Forget();
    }
    void MoveTo(CGPPoint point) override
    {
        (void)ControlKitTest::MoveTo(point);
        Forget();
    }
    // A key going down, as the key state 1 says.
    void KeyDown(IQuiControl* control, uint32_t virtualKey) override
    {
        (void)Key(control, 0x7f000000u | virtualKey, 1);
    }
    // As an application's window closes: the widget registry stays, as it does while the
    // library is loaded.
    void Close() override
    {
        if (m_closed)
            return;
        m_closed = true;
        root->Close();
        top->RemoveAllChildren(false);
        root = nullptr;
        top = nullptr;
        tooltip = nullptr;
    }

private:
    // Nothing reads what the spy surface recorded: it would only grow through the round.
    void Forget() { window.m_surface.calls.clear(); }

    bool m_closed = false;
};

// The process's resident memory in bytes that no file backs: what the heap holds. Pages of
// the program's own files count in the resident size too, and a busy machine's page cache
// takes them back and forth, so they are left out.
long ResidentBytes()
{
    FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    long fileBacked = 0;
    const bool read =
        statm != nullptr && std::fscanf(statm, "%ld %ld %ld", &pages, &resident, &fileBacked) == 3;
    if (statm != nullptr)
        std::fclose(statm);
    return read ? (resident - fileBacked) * sysconf(_SC_PAGESIZE) : -1;
}

int RoundsToRun()
{
    const char* text = std::getenv("QXV_SOAK_ROUNDS");
    const int rounds = text != nullptr ? std::atoi(text) : 0;
    return rounds > 0 ? rounds : kDefaultRounds;
}

TEST(ToolkitSoakTest, RoundsLeaveTheLiveCountsAndResidentMemoryFlat)
{
    const int rounds = RoundsToRun();
    long residentAtFirst = 0;
    for (int round = 1; round <= rounds; ++round) {
        const SoakLiveCounts before = ReadSoakLiveCounts();
        std::vector<std::string> faults;
        {
            KitSoakWindow window;
            faults = RunSoakRound(GetToolkitObject(), window);
        }
        for (const std::string& fault : faults)
            ADD_FAILURE() << "round " << round << ": " << fault;
        ASSERT_TRUE(faults.empty());
        const std::string changes = DescribeSoakCountChanges(before, ReadSoakLiveCounts());
        ASSERT_EQ(changes, "") << "round " << round << " left live objects behind";
        if (round == kFirstMeasuredRound)
            residentAtFirst = ResidentBytes();
        if (round % kProgressRounds == 0 && round != rounds) {
            std::printf("resident after round %d: %ld bytes\n", round, ResidentBytes());
            std::fflush(stdout);
        }
        if (round == rounds) {
            const long residentAtLast = ResidentBytes();
            ASSERT_GT(residentAtFirst, 0);
            std::printf("resident after round %d: %ld bytes, after round %d: %ld bytes\n",
                        kFirstMeasuredRound, residentAtFirst, rounds, residentAtLast);
            EXPECT_LE(residentAtLast - residentAtFirst, residentAtFirst / 20)
                << "resident memory after round " << rounds << " grew more than 5 % over round "
                << kFirstMeasuredRound;
        }
        if (round % kRoundsPerToolkitObject == 0) {
            FreeToolkitObject();
            FreeWidgetRegistry();
        }
    }
}

} // namespace
