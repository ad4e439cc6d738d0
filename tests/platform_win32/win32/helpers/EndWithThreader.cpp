// A program that ends while the platform library runs a threader's thread and the root
// timer. Argument "exit": main returns with the library loaded, so the system unloads it
// as the process ends, after it has ended every other thread. Argument "unload": the
// library is freed first, which must end the threader's thread. Exit code 0 when the
// program got that far; a hang at exit is the fault this program shows.
#include <windows.h>

#include <atomic>
#include <string>

#include "CO/ICOEventSystem.h"
#include "CO/ICOPlatform.h"
#include "EV/IEVPublisher.h"
#include "EV/IEVSubsciber.h"
#include "EV/IEVThreader.h"
#include "common/runtime/IEVThreadTaskImpl.h"

namespace {

HANDLE s_taskRan = nullptr;
HANDLE s_threaderThread = nullptr; // the thread the task ran on

class NoteThreadTask final : public IEVThreadTaskImpl
{
public:
    void Run(IEVThread*, bool*) override
    {
        ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                          &s_threaderThread, SYNCHRONIZE, FALSE, 0);
        ::SetEvent(s_taskRan);
    }
};

class TickCounter final : public IEVSubsciber
{
public:
    void OnEvent(const char*, const char*, IBDPropBag*) override { ++ticks; }
    std::atomic<int> ticks{0};
};

TickCounter s_ticks; // never destroyed while the timer could still call it

bool WaitFor(const std::atomic<int>& count)
{
    for (int waited = 0; count == 0; waited += 10) {
        if (waited > 20000)
            return false;
        ::Sleep(10);
    }
    return true;
}

std::wstring LibraryPath()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"QXVPlatformWin32.dll";
}

// Starts the root timer and a threader; false when either does not run.
bool StartTimerAndThreader(ICOEventSystem& events)
{
    events.AttachTimerToRoot(false);
    IEVPublisher* timer = events.GetTimerChannel();
    if (timer == nullptr || !timer->Subscribe(&s_ticks) || !WaitFor(s_ticks.ticks))
        return false;
    IEVThreader* threader = events.GetThreader("ends with the process");
    if (threader == nullptr)
        return false;
    auto* task = new NoteThreadTask;
    threader->Post(task, 0);
    task->Release();
    return ::WaitForSingleObject(s_taskRan, 20000) == WAIT_OBJECT_0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring mode = argc == 2 ? argv[1] : L"";
    if (mode != L"exit" && mode != L"unload")
        return 2;
    s_taskRan = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HMODULE library = ::LoadLibraryExW(LibraryPath().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr || s_taskRan == nullptr)
        return 3;
    auto getPlatform = reinterpret_cast<GetQXVPlatformWin32Function>(
        reinterpret_cast<void*>(::GetProcAddress(library, kGetQXVPlatformWin32)));
    ICOPlatform* platform = getPlatform != nullptr ? getPlatform() : nullptr;
    ICOEventSystem* events = platform != nullptr ? platform->GetEventSystem() : nullptr;
    if (events == nullptr || !StartTimerAndThreader(*events))
        return 4;
    if (mode == L"exit")
        return 0;
    events->GetTimerChannel()->Unsubscribe(&s_ticks);
    ::FreeLibrary(library);
    if (::GetModuleHandleW(L"QXVPlatformWin32.dll") != nullptr)
        return 5;
    return ::WaitForSingleObject(s_threaderThread, 20000) == WAIT_OBJECT_0 ? 0 : 6;
}
