#include "platform_win32/win32/windows/CQXVWindowManager.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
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

// An object of the close set that refuses a number of times, then accepts.
class Refuser final : public CLQObjectImpl<IQXVCloseRefusal>
{
public:
    Refuser(int refusals, std::atomic<DWORD>* releasedOn) : m_refusals(refusals), m_releasedOn(releasedOn) {}
    bool IsKindOf(const char* kind) override { return std::string(kind) == kCloseRefusalKind; }
    void QueryClose(int reserved, bool* refuse) override
    {
        EXPECT_EQ(reserved, 0);
        EXPECT_FALSE(*refuse);
        ++asks;
        *refuse = m_refusals-- > 0;
    }
    void AddRef() override { ++m_count; }
    int Release() override
    {
        int remaining = --m_count;
        if (remaining == 0) {
            *m_releasedOn = ::GetCurrentThreadId();
            delete this;
        }
        return remaining;
    }
    int asks = 0;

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

DWORD ThreadCpuMs(HANDLE thread)
{
    FILETIME created;
    FILETIME exited;
    FILETIME kernel;
    FILETIME user;
    ::GetThreadTimes(thread, &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& time) {
        return static_cast<DWORD>(((static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) /
                                  10000);
    };
    return ms(kernel) + ms(user);
}

TEST(CQXVWindowManagerTest, CloseRequestsAreReleasedOnTheLoopThread)
{
    RecordingOwner owner;
    CQXVWindowImpl* window = MakeWindow(&owner);
    tagQuiCreateParam record = Record();
    ASSERT_TRUE(window->Create(&record, nullptr));
    std::atomic<DWORD> plainOn{0};
    std::atomic<DWORD> refuserOn{0};
    Refuser* refuser = new Refuser(2, &refuserOn);
    DWORD askedAfter = 0;
    DWORD cpuBefore = 0;
    DWORD start = 0;
    HANDLE self = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    RunInLoop([&] {
        cpuBefore = ThreadCpuMs(self);
        start = ::GetTickCount();
        std::thread([&] {
            Manager().RequestClose(new Plain(&plainOn));
            Manager().RequestClose(refuser);
        }).join();
        RunInLoop(
            [&] {
                askedAfter = ::GetTickCount() - start;
                window->Close();
            },
            600);
    });
    window->Show(SW_SHOWNORMAL);
    EXPECT_EQ(plainOn.load(), ::GetCurrentThreadId());
    EXPECT_EQ(refuserOn.load(), ::GetCurrentThreadId()); // released after the third ask
    EXPECT_LT(ThreadCpuMs(self) - cpuBefore, askedAfter / 2) << "the loop did not stay idle";
    ::CloseHandle(self);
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
