/*
 * Shows that both kinds of locker keep other threads out and let their holder lock again, that
 * lockers of one name share a mutex even between processes, and that a waiter counts its signals.
 * The common tests work through IEVThreadLocker, so one body serves the critical section and the
 * named mutex. Blocking is shown in two halves: for a short while the other thread must not get
 * through, and after the release it must. Waits that could hang have time limits in several
 * places, so a broken lock tends to show as a failure.
 */
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "platform_win32/events/ThreadTestTools.h"
#include "platform_win32/win32/CLQEventLockerCritical.h"
#include "platform_win32/win32/CLQEventLockerMutex.h"
#include "platform_win32/win32/CLQEventWaiterSemaphore.h"
#include "platform_win32/win32/support/ProgramFolder.h"

namespace {

// Mutex and event names are shared between processes, so the process id keeps test runs at the
// same time apart. Within one process the same word gives the same name, which lets two lockers
// meet.
std::string UniqueName(const char* what)
{
    return std::string("qxv-test-") + what + "-" + std::to_string(::GetCurrentProcessId());
}

RefPtr<IEVThreadLocker> MakeCritical()
{
    return MakeRef<CLQEventLockerCritical>();
}

RefPtr<IEVThreadLocker> MakeMutex()
{
    // Create can return null, so callers check the result before they lock.
    return RefPtr<IEVThreadLocker>::Adopt(CLQEventLockerMutex::Create(UniqueName("count").c_str()));
}

// Unprotected increments would lose some of the total.
TEST(CLQEventLockerTest, EveryIncrementUnderTheLockCounts)
{
    struct Case
    {
        const char* name;
        RefPtr<IEVThreadLocker> (*make)();
        int threads;
        int increments;
    };
    const Case cases[] = {
        {"critical section", &MakeCritical, 8, 10000},
        {"named mutex", &MakeMutex, 4, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IEVThreadLocker> locker = c.make();
        ASSERT_TRUE(locker);
        // The volatile makes each increment a real read and write of memory instead of one sum
        // kept in a register; it does not make them atomic, which is left to the lock.
        volatile int total = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < c.threads; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < c.increments; ++i) {
                    locker->Lock();
                    // Without the lock, two threads could both read 5 and both write 6, losing one
                    // count.
                    total = total + 1;
                    locker->Unlock();
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // Read without the lock, as all threads have been joined; the first case must reach 8 *
        // 10000 = 80000.
        EXPECT_EQ(total, c.threads * c.increments);
    }
}

TEST(CLQEventLockerTest, TheHolderMayLockAgain)
{
    struct Case
    {
        const char* name;
        RefPtr<IEVThreadLocker> (*make)();
    };
    const Case cases[] = {{"critical section", &MakeCritical}, {"named mutex", &MakeMutex}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IEVThreadLocker> locker = c.make();
        // A locker that its holder cannot take twice would block for good at the second Lock,
        // hence the time limit.
        RunWithin(std::chrono::seconds(60), "locking twice", [&] {
            locker->Lock();
            locker->Lock();
            locker->Unlock();
            locker->Unlock();
        });
        std::atomic<bool> taken{false};
        // Has to be another thread: this one could lock again even if a hold were left over.
        std::thread other([&] {
            locker->Lock();
            taken = true;
            locker->Unlock();
        });
        EXPECT_TRUE(WaitUntil([&] { return taken.load(); })); // released as often as taken
        other.join();
    }
}

// Lock on another thread waits until the holder lets go.
void ExpectLockWaitsForTheHolder(IEVThreadLocker& locker, const std::function<void()>& letGo)
{
    std::atomic<bool> taken{false};
    std::thread taker([&] {
        locker.Lock();
        taken = true;
        locker.Unlock();
    });
    // Gives the taker time to reach Lock. A taker that starts late cannot make the check below
    // fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(taken);
    letGo();
    EXPECT_TRUE(WaitUntil([&] { return taken.load(); }));
    taker.join();
}

// Lock waits while another thread holds a locker of the same name.
TEST(CLQEventLockerMutexTest, LockWaitsForAnotherThreadsHold)
{
    std::string name = UniqueName("thread");
    // Two separate objects with one name, so the wait can only come from the mutex they share.
    auto first = RefPtr<IEVThreadLocker>::Adopt(CLQEventLockerMutex::Create(name.c_str()));
    auto second = RefPtr<IEVThreadLocker>::Adopt(CLQEventLockerMutex::Create(name.c_str()));
    ASSERT_TRUE(first && second);
    Gate release;
    std::atomic<bool> held{false};
    // A Windows mutex belongs to the thread that took it, so this thread has to unlock it itself;
    // the test thread only opens the gate.
    std::thread holder([&] {
        first->Lock();
        held = true;
        release.Pass();
        first->Unlock();
    });
    // The hold must be in place first, or the taker could get the mutex at once.
    ASSERT_TRUE(WaitUntil([&] { return held.load(); }));
    ExpectLockWaitsForTheHolder(*second, [&] { release.Open(); });
    holder.join();
}

std::wstring Wide(const std::string& utf8)
{
    // With -1 as length the count includes the terminator: "ab" gives 3, and the string gets 2
    // units. A failed conversion gives 0 and so an empty string.
    int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(units > 0 ? units - 1 : 0, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), units);
    return wide;
}

// Another process holds the mutex under a name outside ASCII, which it receives in
// UTF-16: a locker of that name (in UTF-8) waits until it lets go.
TEST(CLQEventLockerMutexTest, LockWaitsForAnotherProcesssHold)
{
    std::string name = UniqueName("process") + "-\xC3\xBC\xE5\x90\x8D"; // u-umlaut, a CJK ideograph
    std::wstring readyName = Wide(UniqueName("ready"));
    std::wstring releaseName = Wide(UniqueName("release"));
    // Both events exist before the process starts, since it gets their names on its command line.
    // They are manual-reset and stay set once signalled.
    KernelHandle ready(::CreateEventW(nullptr, TRUE, FALSE, readyName.c_str()));
    KernelHandle release(::CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str()));
    ASSERT_TRUE(ready && release);
    // The quotes keep a folder with spaces in one piece. CreateProcessW may write to the command
    // line, so it needs a buffer of its own.
    std::wstring command = L"\"" + ProgramFolder() + L"qxv_test_mutex_holder.exe\" " + Wide(name) + L" " +
                           readyName + L" " + releaseName;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                 &startup, &process));
    KernelHandle processHandle(process.hProcess);
    KernelHandle threadHandle(process.hThread);
    // Holds the test back until the other process signals, so that its hold comes before the
    // locker's attempt.
    ASSERT_EQ(::WaitForSingleObject(ready.Get(), 60000), WAIT_OBJECT_0);

    auto locker = RefPtr<IEVThreadLocker>::Adopt(CLQEventLockerMutex::Create(name.c_str()));
    ASSERT_TRUE(locker);
    ExpectLockWaitsForTheHolder(*locker, [&] { ::SetEvent(release.Get()); });
    ASSERT_EQ(::WaitForSingleObject(processHandle.Get(), 60000), WAIT_OBJECT_0);
    // Starts as a failure, so the check below also fails if the exit code cannot be read.
    DWORD exitCode = 1;
    ::GetExitCodeProcess(processHandle.Get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

// The system knows the mutex by the name's UTF-16 form, whatever the code page.
TEST(CLQEventLockerMutexTest, TheSystemNamesTheMutexInUtf16)
{
    struct Case
    {
        const char* name;
        const char* suffix; // UTF-8
    };
    // The last suffix is a single character that takes two UTF-16 units.
    const Case cases[] = {
        {"ASCII", "-plain"},
        {"Latin-1", "-\xC3\xBC\xC3\x9F"},
        {"CJK", "-\xE5\x90\x8D\xE5\x89\x8D"},
        {"outside the BMP", "-\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = UniqueName("utf16") + c.suffix;
        auto locker = RefPtr<IEVThreadLocker>::Adopt(CLQEventLockerMutex::Create(name.c_str()));
        ASSERT_TRUE(locker);
        // OpenMutexW never creates a mutex, so success means the locker made one under exactly
        // this name. The locker must still be alive here, as a mutex goes with its last handle.
        KernelHandle opened(::OpenMutexW(SYNCHRONIZE, FALSE, Wide(name).c_str()));
        EXPECT_TRUE(opened);
    }
}

TEST(CLQEventLockerMutexTest, ANameTheSystemRefusesMakesNoLocker)
{
    // Windows reads a backslash in such a name as the end of a namespace prefix, and this one does
    // not exist, so the creation fails and Create returns null.
    EXPECT_EQ(CLQEventLockerMutex::Create("no\\such\\namespace"), nullptr);
}

TEST(CLQEventWaiterSemaphoreTest, EachSignalLetsOneWaitThrough)
{
    auto waiter = RefPtr<IEVThreadWaiter>::Adopt(CLQEventWaiterSemaphore::Create());
    ASSERT_TRUE(waiter);
    // Signals given while nobody waits are counted, not merged: three of them let three waits
    // through without blocking.
    RunWithin(std::chrono::seconds(60), "waiting for signals given before", [&] {
        for (int i = 0; i < 3; ++i)
            waiter->Signal();
        for (int i = 0; i < 3; ++i)
            waiter->Wait();
    });
    std::atomic<bool> through{false};
    // The fourth wait has no signal left, so it runs on its own thread, where it can block while
    // this one checks and then signals.
    std::thread waiting([&] {
        waiter->Wait();
        through = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(through); // every signal was used up
    waiter->Signal();
    EXPECT_TRUE(WaitUntil([&] { return through.load(); }));
    waiting.join();
}

} // namespace
