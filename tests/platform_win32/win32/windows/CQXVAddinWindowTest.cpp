/*
 * Exercises the factory for addin child windows: creating them, placing them in a host window,
 * hiding and destroying them, and telling watchers when they go. A fixture pairs one host with one
 * addin window, and tests of placement call the factory, pump messages, and then ask Windows for
 * the resulting parent, rectangle or visibility. An empty message queue after a repeated call is
 * the proof that nothing was posted. The destroy notice tests use no host; they record notices in
 * a global list that each test clears before it starts.
 */
#include "platform_win32/win32/windows/CQXVAddinWindow.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "WindowTestSupport.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPTransparence.h"
#include "common/object/MakeRef.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"
#include "platform_win32/windows/QXVWindowMessages.h"
#include "resource/images/CLQImageData.h"

// No loop level runs here: the addin windows' placements are posted to the host and run
// by pumping the test thread's messages.

namespace {

// An owner window, presented with per-pixel alpha when it has an image transparence, and
// one addin window of the factory.
struct AddinFixture
{
    // Declared before the window because the window is created with this owner's address and must
    // not outlive it.
    RecordingOwner owner;
    CQXVWindowImpl* window;
    CQXVAddinWindow factory;
    HWND addin;

    explicit AddinFixture(bool imageTransparence = false)
    {
        EnsureWindowClasses();
        CGPTransparence transparence;
        // The transparence has to be filled before the window is created, since it is passed to
        // Create; left empty, it gives the plain kind of host.
        if (imageTransparence) {
            auto image = MakeRef<CLQImageData>(4, 4, 0);
            transparence.SetObject(image.Get(), 0, 0);
        }
        window = CQXVWindowImpl::Create(&owner, &transparence, 1);
        tagQuiCreateParam record;
        record.kind = tagQuiCreateParam::kPopup;
        record.left = 50;
        record.top = 60;
        window->Create(&record, nullptr);
        // Made without a host; the two are joined only when a test calls SetParent.
        addin = static_cast<HWND>(factory.CreateWindow(nullptr));
    }
    // The addin window goes first. Once it is a child of the host, Windows would destroy it
    // together with the host and its handle would be stale by the time it was used here.
    ~AddinFixture()
    {
        ::DestroyWindow(addin);
        ::DestroyWindow(window->GetHwnd());
        CQXVWindowManager::Get()->ReleaseWindow(window);
    }
    // Peeks without removing, and with the same number as both ends of the filter, so the answer
    // concerns one message and leaves it queued for a later pump.
    bool HasQueued(HWND host, UINT message)
    {
        MSG queued;
        return ::PeekMessageW(&queued, host, message, message, PM_NOREMOVE) != FALSE;
    }
};

TEST(CQXVAddinWindowTest, SetParentMovesTheWindowIntoItsHostOnce)
{
    AddinFixture fixture;
    ASSERT_NE(fixture.addin, nullptr);
    EXPECT_FALSE(::IsWindowVisible(fixture.addin));
    fixture.factory.SetParent(fixture.addin, fixture.window);
    // SetParent only posts the placement, so the new parent can be seen after the pump and not
    // before.
    PumpFor(20);
    EXPECT_EQ(::GetParent(fixture.addin), fixture.window->GetHwnd());
    fixture.factory.SetParent(fixture.addin, fixture.window);
    EXPECT_FALSE(fixture.HasQueued(fixture.window->GetHwnd(), kMessageAddinReparent))
        << "already in its host";
}

TEST(CQXVAddinWindowTest, MoveToTheCurrentRectangleOnlyShows)
{
    AddinFixture fixture;
    fixture.factory.SetParent(fixture.addin, fixture.window);
    CGPRect moved(10, 20, 60, 45);
    fixture.factory.MoveTo(fixture.addin, fixture.window, &moved);
    PumpFor(20);
    // The move places the child in its host's client coordinates; GetRect answers screen ones.
    CGPRect after;
    fixture.factory.GetRect(fixture.addin, &after);
    // The rectangle holds edges, not a size: 10,20 to 60,45 is 50 wide and 25 high. Were the
    // client origin at 50,60 on the screen, GetRect would answer 60,80 to 110,105.
    POINT origin{0, 0};
    ::ClientToScreen(fixture.window->GetHwnd(), &origin);
    EXPECT_EQ(after, CGPRect(origin.x + 10, origin.y + 20, origin.x + 60, origin.y + 45));
    EXPECT_TRUE(::IsWindowVisible(fixture.addin));

    fixture.factory.Hide(fixture.addin);
    fixture.factory.MoveTo(fixture.addin, fixture.window, &moved);
    // Checked without pumping: for an unchanged rectangle the window is shown during the call
    // itself and no move is queued.
    EXPECT_TRUE(::IsWindowVisible(fixture.addin));
    EXPECT_FALSE(fixture.HasQueued(fixture.window->GetHwnd(), kMessageAddinMove));
}

TEST(CQXVAddinWindowTest, AnImageTransparenceGetsOneCompanionAtTheFirstCall)
{
    AddinFixture fixture(true);
    fixture.factory.SetParent(fixture.addin, fixture.window);
    PumpFor(20);
    HWND companion = ::GetParent(fixture.addin);
    ASSERT_NE(companion, nullptr);
    EXPECT_NE(companion, fixture.window->GetHwnd());
    // The companion is a top-level window owned by the host, not a child of it, and the addin
    // window sits inside the companion.
    EXPECT_EQ(::GetWindow(companion, GW_OWNER), fixture.window->GetHwnd());
    CGPRect moved(70, 80, 90, 95);
    fixture.factory.MoveTo(fixture.addin, fixture.window, &moved);
    PumpFor(20);
    EXPECT_EQ(fixture.window->GetAddinHost(), companion) << "one companion only";

    // Losing activation to the companion reports nothing and keeps the window active.
    fixture.owner.Clear();
    ::SendMessageW(fixture.window->GetHwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    // Drops what the activation just sent has recorded, so that the check below sees only the
    // deactivation.
    fixture.owner.Clear();
    ::SendMessageW(fixture.window->GetHwnd(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(companion));
    EXPECT_FALSE(fixture.owner.Has("OnDeactivated"));
    EXPECT_NE(fixture.window->GetState() & CQXVWindowImpl::kActive, 0u);
}

TEST(CQXVAddinWindowTest, PlacementsNamingDestroyedWindowsAreIgnored)
{
    AddinFixture fixture;
    HWND gone = static_cast<HWND>(fixture.factory.CreateWindow(nullptr));
    ::DestroyWindow(gone);
    HWND host = fixture.window->GetHwnd();
    // Sends the placement messages directly, which stands for a posted message that arrives after
    // its addin window has died.
    EXPECT_EQ(::SendMessageW(host, kMessageAddinReparent, 0, reinterpret_cast<LPARAM>(gone)), 0);
    EXPECT_EQ(::SendMessageW(host, kMessageAddinMove, reinterpret_cast<WPARAM>(gone),
                             reinterpret_cast<LPARAM>(new CGPRect(1, 2, 3, 4))),
              0);
    fixture.factory.SetParent(nullptr, fixture.window);
    fixture.factory.MoveTo(nullptr, fixture.window, nullptr);
    // Filled with nines so that the zeros checked below prove GetRect wrote an empty rectangle for
    // the null window instead of leaving the argument alone.
    CGPRect rect(9, 9, 9, 9);
    fixture.factory.GetRect(nullptr, &rect);
    EXPECT_EQ(rect, CGPRect(0, 0, 0, 0));
}

TEST(CQXVAddinWindowTest, DestroyWindowDestroysAMadeWindowAndIgnoresNull)
{
    EnsureWindowClasses();
    CQXVAddinWindow factory;
    HWND made = static_cast<HWND>(factory.CreateWindow(nullptr));
    ASSERT_NE(made, nullptr);
    factory.DestroyWindow(nullptr);
    // A null argument must leave the factory's existing windows alone.
    EXPECT_TRUE(::IsWindow(made));
    factory.DestroyWindow(made);
    EXPECT_FALSE(::IsWindow(made));
}

// Each notice as its context's name; a replaced notice marks its entry.
std::vector<std::string> g_notices;
// Set before a window is destroyed, so the notice can check that it is told about the right one.
HWND g_watched = nullptr;

// The context is taken to be a C string, so watchers must be registered with a character array
// that lives until the window is gone.
void RecordNotice(void* context, void* window)
{
    g_notices.push_back(static_cast<const char*>(context));
    EXPECT_EQ(window, g_watched);
}

// Marks the entry it has just added, so a replaced notice that still ran would turn "second" into
// "second (replaced)" and fail the comparison.
void OtherNotice(void* context, void* window)
{
    RecordNotice(context, window);
    g_notices.back() += " (replaced)";
}

HWND MakeStatic()
{
    return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, ::GetDesktopWindow(), nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

TEST(CQXVAddinWindowTest, TheDestroyNoticeComesOnceWhoeverDestroysTheWindowAndWhateverItsClass)
{
    EnsureWindowClasses();
    CQXVAddinWindow factory;
    // Plain arrays because the context parameter is not const; their two addresses are what tells
    // the watches apart.
    static char first[] = "first";
    static char second[] = "second";
    struct Case
    {
        const char* name;
        HWND (*make)(CQXVAddinWindow&);
    };
    const Case cases[] = {
        {"addin class",
         [](CQXVAddinWindow& f) {
             return static_cast<HWND>(f.CreateWindow(reinterpret_cast<void*>(&::DefWindowProcW)));
         }},
        {"addin class, no procedure",
         [](CQXVAddinWindow& f) { return static_cast<HWND>(f.CreateWindow(nullptr)); }},
        {"the caller's class", [](CQXVAddinWindow&) { return MakeStatic(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_notices.clear();
        HWND window = c.make(factory);
        ASSERT_NE(window, nullptr);
        g_watched = window;
        EXPECT_TRUE(factory.SetDestroyNotice(window, &RecordNotice, first));
        // The second and third calls share a context, so the third replaces the second's callback
        // instead of adding a watch. Three calls therefore leave two watches and two notices.
        EXPECT_TRUE(factory.SetDestroyNotice(window, &OtherNotice, second));
        EXPECT_TRUE(factory.SetDestroyNotice(window, &RecordNotice, second)) << "replaces the notice";
        EXPECT_TRUE(g_notices.empty());
        ::DestroyWindow(window);
        // Sorted because the order in which the watchers are told is not part of what is checked.
        std::sort(g_notices.begin(), g_notices.end());
        EXPECT_EQ(g_notices, (std::vector<std::string>{"first", "second"}));
    }
}

TEST(CQXVAddinWindowTest, AnEndedWatchRaisesNothingAndGivesTheWindowItsProcedureBack)
{
    EnsureWindowClasses();
    CQXVAddinWindow factory;
    static char watcher[] = "watcher";
    g_notices.clear();
    HWND window = MakeStatic();
    ASSERT_NE(window, nullptr);
    // Read before the watch begins, to compare with the procedure found after the watch ends.
    const LONG_PTR procedure = ::GetWindowLongPtrW(window, GWLP_WNDPROC);
    ASSERT_TRUE(factory.SetDestroyNotice(window, &RecordNotice, watcher));
    // A null callback ends the watch of that context; the result tells whether there was one, so
    // repeating the call answers false.
    EXPECT_TRUE(factory.SetDestroyNotice(window, nullptr, watcher));
    EXPECT_FALSE(factory.SetDestroyNotice(window, nullptr, watcher)) << "no watch left to end";
    EXPECT_EQ(::GetWindowLongPtrW(window, GWLP_WNDPROC), procedure);
    ::DestroyWindow(window);
    EXPECT_TRUE(g_notices.empty());

    // Null, destroyed and other threads' windows cannot be watched.
    EXPECT_FALSE(factory.SetDestroyNotice(nullptr, &RecordNotice, watcher));
    EXPECT_FALSE(factory.SetDestroyNotice(window, &RecordNotice, watcher));
    HWND foreign = MakeStatic();
    // Starts as true so that a false can only come from the call. The thread is joined before the
    // value is read, so the two threads do not touch it at once.
    bool watched = true;
    std::thread([&] { watched = factory.SetDestroyNotice(foreign, &RecordNotice, watcher); }).join();
    EXPECT_FALSE(watched);
    ::DestroyWindow(foreign);
    EXPECT_TRUE(g_notices.empty());
}

} // namespace
