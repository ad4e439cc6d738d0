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
    RunInLoop([&] {
        ASSERT_TRUE(other->Create(&record, nullptr));
        otherOwner.Clear();
        Manager().PostToWindow(kMessageRelayout, 1, other);
        Manager().PostToWindow(kMessageRelayout, 0, other);
        Manager().PostToWindow(kMessageShowWindow, 0x003, other);
        RunInLoop(
            [&] {
                zoomed = ::IsZoomed(other->GetHwnd()) != FALSE;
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
