#include "platform_win32/win32/windows/CQXVWindowManager.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "QXV/IQXVCloseRefusal.h"
#include "WindowTestSupport.h"
#include "common/object/CLQObjectImpl.h"
#include "platform_win32/win32/windows/CQXVWindowImpl.h"
#include "platform_win32/windows/QXVWindowMessages.h"

namespace {

CQXVWindowManager& Manager()
{
    return *CQXVWindowManager::Get();
}

tagQuiCreateParam Record(uint8_t kind = tagQuiCreateParam::kOverlapped)
{
    tagQuiCreateParam record;
    record.left = 10;
    record.top = 10;
    record.width = 200;
    record.height = 150;
    record.kind = kind;
    return record;
}

// Made on the calling thread when no loop ran yet; posted to the loop's thread once one
// runs. This test must run before any loop of the program: it is the first of the file
// that sorts first among the loop tests.
TEST(CQXVWindowManagerTest, CreateFromWorkerRunsThereBeforeAnyLoopAndOnTheLoopAfter)
{
    ASSERT_EQ(Manager().GetUiThreadId(), 0u) << "a loop ran before this test";
    RecordingOwner early;
    CQXVWindowImpl* before = MakeWindow(&early);
    tagQuiCreateParam record = Record();
    DWORD worker = 0;
    std::thread([&] {
        worker = ::GetCurrentThreadId();
        EXPECT_TRUE(before->Create(&record, nullptr));
    }).join();
    EXPECT_EQ(early.createThread, worker);
    // The worker's window went with its thread.
    Manager().ReleaseWindow(before);

    RecordingOwner main;
    RecordingOwner late;
    CQXVWindowImpl* window = MakeWindow(&main);
    CQXVWindowImpl* posted = MakeWindow(&late);
    ASSERT_TRUE(window->Create(&record, nullptr));
    std::thread thread;
    late.onAfterCreate = [&](IGPWindow* made) {
        made->Close();
        window->Close();
    };
    RunInLoop([&] {
        thread = std::thread([&] {
            tagQuiCreateParam copy = Record();
            copy.title = "posted";
            EXPECT_TRUE(posted->Create(&copy, nullptr));
        });
    });
    window->Show(SW_SHOWNORMAL);
    thread.join();
    EXPECT_EQ(late.createThread, ::GetCurrentThreadId());
    Manager().ReleaseWindow(posted);
    Manager().ReleaseWindow(window);
}

TEST(CQXVWindowManagerTest, FirstModelessShowReturnsOnlyAfterTheWindowIsDestroyed)
{
    RecordingOwner owner;
    owner.onAfterCreate = [](IGPWindow* window) { window->Close(); };
    CQXVWindowImpl* window = MakeWindow(&owner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(window->Create(&record, nullptr));
    EXPECT_EQ(window->Show(SW_SHOWNORMAL), 0);
    EXPECT_EQ(window->GetHandle(), nullptr);
    EXPECT_EQ(owner.Count("OnClosed"), 1);
    Manager().ReleaseWindow(window);
}

TEST(CQXVWindowManagerTest, ClosingOneOfTwoWindowsKeepsTheLoopForTheOther)
{
    RecordingOwner firstOwner;
    RecordingOwner secondOwner;
    CQXVWindowImpl* first = MakeWindow(&firstOwner);
    CQXVWindowImpl* second = MakeWindow(&secondOwner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(first->Create(&record, nullptr));
    ASSERT_TRUE(second->Create(&record, nullptr));
    bool secondShowReturned = false;
    bool firstAliveAfterSecond = false;
    RunInLoop([&] {
        second->Show(SW_SHOWNORMAL); // the level's loop runs already: returns at once
        secondShowReturned = true;
        RunInLoop([&] {
            second->Close();
            RunInLoop(
                [&] {
                    firstAliveAfterSecond = first->GetHandle() != nullptr;
                    first->Close();
                },
                50);
        });
    });
    first->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(secondShowReturned);
    EXPECT_TRUE(firstAliveAfterSecond);
    EXPECT_EQ(secondOwner.Count("OnClosed"), 1);
    EXPECT_EQ(firstOwner.Count("OnClosed"), 1);
    Manager().ReleaseWindow(first);
    Manager().ReleaseWindow(second);
}

TEST(CQXVWindowManagerTest, ModalShowRunsItsOwnLevelAndGivesTheOwnerBack)
{
    RecordingOwner mainOwner;
    RecordingOwner modalOwner;
    CQXVWindowImpl* main = MakeWindow(&mainOwner);
    CQXVWindowImpl* modal = MakeWindow(&modalOwner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(main->Create(&record, nullptr));
    bool disabledInside = false;
    bool enabledAfter = false;
    bool activeAfter = false;
    RunInLoop([&] {
        ::SetActiveWindow(main->GetHwnd());
        ASSERT_TRUE(modal->Create(&record, nullptr));
        RunInLoop([&] {
            disabledInside = !::IsWindowEnabled(main->GetHwnd());
            modal->Close();
        });
        modal->ShowModal();
        enabledAfter = ::IsWindowEnabled(main->GetHwnd()) != FALSE;
        activeAfter = ::GetActiveWindow() == main->GetHwnd();
        main->Close();
    });
    main->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(disabledInside);
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(activeAfter);
    EXPECT_EQ(modalOwner.Count("OnClosed"), 1);
    Manager().ReleaseWindow(main);
    Manager().ReleaseWindow(modal);
}

// A show message with 0x100 added shows modal with the command of its low byte.
TEST(CQXVWindowManagerTest, ShowMessageWithTheModalFlagRunsAModalLevel)
{
    RecordingOwner mainOwner;
    RecordingOwner modalOwner;
    CQXVWindowImpl* main = MakeWindow(&mainOwner);
    CQXVWindowImpl* modal = MakeWindow(&modalOwner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(main->Create(&record, nullptr));
    bool modalInside = false;
    bool disabledInside = false;
    RunInLoop([&] {
        ::SetActiveWindow(main->GetHwnd());
        ASSERT_TRUE(modal->Create(&record, nullptr));
        std::thread([&] { Manager().PostToWindow(kMessageShowWindow, 0x101, modal); }).join();
        RunInLoop(
            [&] {
                modalInside = modal->IsShownModal();
                disabledInside = !::IsWindowEnabled(main->GetHwnd());
                modal->Close();
                RunInLoop([&] { main->Close(); }, 50);
            },
            50);
    });
    main->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(modalInside);
    EXPECT_TRUE(disabledInside);
    Manager().ReleaseWindow(main);
    Manager().ReleaseWindow(modal);
}

TEST(CQXVWindowManagerTest, ModalShowWithoutAnActiveWindowAtCreationDoesNothing)
{
    ::SetActiveWindow(nullptr);
    RecordingOwner owner;
    CQXVWindowImpl* window = MakeWindow(&owner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(window->Create(&record, nullptr));
    owner.Clear();
    EXPECT_EQ(window->ShowModal(), 0);
    EXPECT_FALSE(owner.Has("OnActivated"));
    EXPECT_FALSE(window->IsShownModal());
    ::DestroyWindow(window->GetHwnd());
    Manager().ReleaseWindow(window);
}

// A pop-up that yields is the level's first window; a click on the main window is
// swallowed and told as a click outside.
struct PopupFixture
{
    RecordingOwner mainOwner;
    RecordingOwner popupOwner;
    CQXVWindowImpl* main = MakeWindow(&mainOwner);
    CQXVWindowImpl* popup = MakeWindow(&popupOwner);

    PopupFixture()
    {
        popupOwner.queryLeave = true;
        tagQuiCreateParam record = Record();
        main->Create(&record, nullptr);
        tagQuiCreateParam popupRecord = Record(tagQuiCreateParam::kPopup);
        popupRecord.left = 300;
        popup->Create(&popupRecord, nullptr);
    }
    ~PopupFixture()
    {
        Manager().ReleaseWindow(main);
        Manager().ReleaseWindow(popup);
    }
};

TEST(CQXVWindowManagerTest, ClickOutsideAYieldingPopupIsSwallowedAndReported)
{
    PopupFixture fixture;
    RunInLoop([&] {
        fixture.popup->Show(SW_SHOWNORMAL);
        fixture.mainOwner.Clear();
        ::PostMessageW(fixture.main->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 9));
        ::PostMessageW(fixture.main->GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(7, 9));
        RunInLoop(
            [&] {
                fixture.popup->Close();
                RunInLoop([&] { fixture.main->Close(); }, 50);
            },
            50);
    });
    fixture.main->Show(SW_SHOWNORMAL);
    EXPECT_EQ(fixture.mainOwner.Count("OnClickOutside 7,9 1"), 1);
    EXPECT_EQ(fixture.mainOwner.Count("OnMouseDown"), 0);
    EXPECT_EQ(fixture.mainOwner.Count("OnMouseUp"), 0);
}

TEST(CQXVWindowManagerTest, ClickThatClosesAPopupReachesTheWindowUnderIt)
{
    PopupFixture fixture;
    RunInLoop([&] {
        fixture.popup->Show(SW_SHOWNORMAL);
        fixture.mainOwner.Clear();
        ::PostMessageW(fixture.main->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 5));
        fixture.popup->Close();
        RunInLoop([&] { fixture.main->Close(); }, 100);
    });
    fixture.main->Show(SW_SHOWNORMAL);
    EXPECT_EQ(fixture.mainOwner.Count("OnClickOutside 4,5 1"), 1);
    EXPECT_EQ(fixture.mainOwner.Count("OnMouseDown 4,5 1"), 1);
}

TEST(CQXVWindowManagerTest, ShowAndRelayoutMessagesDecodeTheirArguments)
{
    RecordingOwner mainOwner;
    RecordingOwner otherOwner;
    CQXVWindowImpl* main = MakeWindow(&mainOwner);
    CQXVWindowImpl* other = MakeWindow(&otherOwner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(main->Create(&record, nullptr));
    bool zoomed = false;
    bool modalFlag = false;
    // Without a window manager the display may take the maximised state back soon after the
    // show, so the state is also read while the show's own size change is reported.
    otherOwner.onPaint = [&](IGPWindow*, uintptr_t, const CGPRect&) {
        if (::IsZoomed(other->GetHwnd()))
            zoomed = true;
    };
    RunInLoop([&] {
        ASSERT_TRUE(other->Create(&record, nullptr));
        otherOwner.Clear();
        Manager().PostToWindow(kMessageRelayout, 1, other);
        Manager().PostToWindow(kMessageRelayout, 0, other);
        Manager().PostToWindow(kMessageShowWindow, 0x003, other);
        RunInLoop(
            [&] {
                for (int wait = 0; wait < 50 && !::IsZoomed(other->GetHwnd()); ++wait)
                    PumpFor(10); // the display may apply the state a little later
                zoomed = zoomed || ::IsZoomed(other->GetHwnd()) != FALSE;
                modalFlag = other->IsShownModal();
                other->Close();
                RunInLoop([&] { main->Close(); }, 50);
            },
            50);
    });
    main->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(zoomed);
    EXPECT_FALSE(modalFlag);
    // The pause set by 1 is the one ended by the next relayout, 0.
    std::vector<std::string> lines = otherOwner.Lines();
    auto on = std::find(lines.begin(), lines.end(), "OnLayoutPause 1");
    ASSERT_NE(on, lines.end());
    auto next = std::find_if(on + 1, lines.end(),
                             [](const std::string& line) { return line.rfind("OnLayoutPause", 0) == 0; });
    ASSERT_NE(next, lines.end());
    EXPECT_EQ(*next, "OnLayoutPause 0");
    Manager().ReleaseWindow(main);
    Manager().ReleaseWindow(other);
}

} // namespace

namespace {

// An object of the close set that refuses a number of times, then accepts. The hooks run
// on the thread that asks and on the one that lets go last.
class Refuser final : public CLQObjectImpl<IQXVCloseRefusal>
{
public:
    Refuser(int refusals, std::atomic<DWORD>* releasedOn) : m_refusals(refusals), m_releasedOn(releasedOn) {}
    bool IsKindOf(const char* kind) override { return std::string(kind) == kCloseRefusalKind; }
    void QueryClose(int reserved, bool* refuse) override
    {
        EXPECT_EQ(reserved, 0);
        EXPECT_FALSE(*refuse);
        *refuse = m_refusals-- > 0;
        if (onAsk)
            onAsk();
    }
    void AddRef() override { ++m_count; }
    int Release() override
    {
        int remaining = --m_count;
        if (remaining == 0) {
            *m_releasedOn = ::GetCurrentThreadId();
            std::function<void()> released = std::move(onReleased);
            delete this;
            if (released)
                released();
        }
        return remaining;
    }
    std::function<void()> onAsk;
    std::function<void()> onReleased;

private:
    int m_count = 1;
    int m_refusals;
    std::atomic<DWORD>* m_releasedOn;
};

// A plain object: it has no refusal operation and must not be asked.
class Plain final : public CLQObjectImpl<IQXVObject>
{
public:
    explicit Plain(std::atomic<DWORD>* releasedOn, std::atomic<int>* count = nullptr)
        : m_releasedOn(releasedOn), m_releases(count)
    {
    }
    void AddRef() override { ++m_count; }
    int Release() override
    {
        int remaining = --m_count;
        if (remaining == 0) {
            *m_releasedOn = ::GetCurrentThreadId();
            if (m_releases != nullptr)
                ++*m_releases;
            delete this;
        }
        return remaining;
    }

private:
    int m_count = 1;
    std::atomic<DWORD>* m_releasedOn;
    std::atomic<int>* m_releases;
};

// What the loop of the test's thread did, in order: the messages it took from its queue
// (a message hook notes them) and the refuser's asks.
enum class LoopStep
{
    ThreadTimer, // a WM_TIMER of a thread timer, as the manager's retry timer is
    CloseRequest,
    OtherMessage,
    Ask,
};
std::vector<LoopStep> g_loopSteps;
bool g_notingSteps = false;

LRESULT CALLBACK NoteTakenMessage(int code, WPARAM removed, LPARAM details)
{
    if (code == HC_ACTION && removed == PM_REMOVE && g_notingSteps) {
        const MSG& taken = *reinterpret_cast<const MSG*>(details);
        if (taken.message == WM_TIMER && taken.hwnd == nullptr)
            g_loopSteps.push_back(LoopStep::ThreadTimer);
        else if (taken.message == kMessageCloseRequest)
            g_loopSteps.push_back(LoopStep::CloseRequest);
        else
            g_loopSteps.push_back(LoopStep::OtherMessage);
    }
    return ::CallNextHookEx(nullptr, code, removed, details);
}

// A refused request is asked again after the manager's retry timer, not posted again at
// once: the loop sleeps between the asks instead of spinning. Counted, not timed: between
// two asks the loop took the timer's message and only a few others, and the refuser is
// asked once more than it refuses, then released on the loop's thread.
TEST(CQXVWindowManagerTest, CloseRequestsAreReleasedOnTheLoopThread)
{
    constexpr int kRefusals = 5;
    RecordingOwner owner;
    CQXVWindowImpl* window = MakeWindow(&owner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(window->Create(&record, nullptr));
    std::atomic<DWORD> plainOn{0};
    std::atomic<DWORD> refuserOn{0};
    Refuser* refuser = new Refuser(kRefusals, &refuserOn);
    refuser->onAsk = [] { g_loopSteps.push_back(LoopStep::Ask); };
    // The release is the event that ends the loop.
    refuser->onReleased = [&] { RunInLoop([&] { window->Close(); }); };
    g_loopSteps.clear();
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, NoteTakenMessage, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    RunInLoop([&] {
        g_notingSteps = true;
        std::thread([&] {
            Manager().RequestClose(new Plain(&plainOn));
            Manager().RequestClose(refuser);
        }).join();
    });
    // Only a watchdog against a refuser never released: the case takes under 3 s on a loaded
    // two-core machine under Wine, and 120 s is more than 20 times that.
    RunInLoop([&] { window->Close(); }, 120000);
    window->Show(SW_SHOWNORMAL);
    g_notingSteps = false;
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(plainOn.load(), ::GetCurrentThreadId());
    EXPECT_EQ(refuserOn.load(), ::GetCurrentThreadId()); // released after the last ask

    std::vector<size_t> asks;
    for (size_t step = 0; step < g_loopSteps.size(); ++step)
        if (g_loopSteps[step] == LoopStep::Ask)
            asks.push_back(step);
    EXPECT_EQ(asks.size(), static_cast<size_t>(kRefusals + 1)) << "asked until it accepted, then no more";
    int requests = 0;
    for (LoopStep step : g_loopSteps)
        requests += step == LoopStep::CloseRequest ? 1 : 0;
    EXPECT_EQ(requests, kRefusals + 2) << "one a refusal, and the first of each object";
    for (size_t i = 1; i < asks.size(); ++i) {
        SCOPED_TRACE(i);
        auto from = g_loopSteps.begin() + static_cast<std::ptrdiff_t>(asks[i - 1]) + 1;
        auto to = g_loopSteps.begin() + static_cast<std::ptrdiff_t>(asks[i]);
        EXPECT_EQ(std::count(from, to, LoopStep::ThreadTimer), 1) << "the retry timer came between the asks";
        // The timer's message, the request posted again and what the display may send;
        // a loop that spun would take thousands.
        EXPECT_LE(to - from, 10) << "messages the loop took between two asks";
    }
    g_loopSteps.clear();
    Manager().ReleaseWindow(window);
}

TEST(CQXVWindowManagerTest, DestroyNoticesComeInOrderAndTheOwnerMayReleaseInOnClosed)
{
    for (int round = 0; round < 5; ++round) {
        RecordingOwner owner;
        CQXVWindowImpl* window = MakeWindow(&owner);
        owner.onAfterCreate = [](IGPWindow* made) { made->Close(); };
        owner.onClosed = [&] { Manager().ReleaseWindow(window); };
        tagQuiCreateParam record = Record();
        ASSERT_TRUE(window->Create(&record, nullptr));
        window->Show(SW_SHOWNORMAL);
        std::vector<std::string> lines = owner.Lines();
        std::vector<std::string> ends;
        for (const std::string& line : lines)
            if (line == "OnBeforeDestroy" || line == "OnAfterDestroy" || line == "OnClosed")
                ends.push_back(line);
        EXPECT_EQ(ends, (std::vector<std::string>{"OnBeforeDestroy", "OnAfterDestroy", "OnClosed"}));
    }
}

TEST(CQXVWindowManagerTest, PostsFromEightThreadsAreAllDelivered)
{
    RecordingOwner owner;
    CQXVWindowImpl* window = MakeWindow(&owner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(window->Create(&record, nullptr));
    constexpr int kThreads = 8;
    constexpr int kPosts = 200;
    std::atomic<int> released{0};
    std::atomic<DWORD> releasedOn{0};
    RunInLoop([&] {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < kPosts; ++i) {
                    Manager().RequestClose(new Plain(&releasedOn, &released));
                    Manager().PostToWindow(kMessageRelayout, 0, window);
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        RunInLoop([&] { window->Close(); }, 300);
    });
    owner.Clear();
    window->Show(SW_SHOWNORMAL);
    EXPECT_GE(owner.Count("OnLayoutPause 0"), kThreads * kPosts);
    EXPECT_EQ(released.load(), kThreads * kPosts);
    EXPECT_EQ(releasedOn.load(), ::GetCurrentThreadId());
    Manager().ReleaseWindow(window);
}

} // namespace
