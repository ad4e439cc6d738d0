/*
 * Runs the host program as a child process, polls for its first visible top-level window and
 * collects its exit code. StartHost fills a HostProcess with two open handles,
 * WaitForProcessWindow only reads it, and FinishHost comes last because it closes both handles and
 * clears the started flag.
 */
#include "platform_win32/win32/support/HostProcess.h"

#include "platform_win32/win32/support/ProgramFolder.h"

namespace {

struct ProcessWindowSearch
{
    DWORD process;
    HWND found;
};

BOOL CALLBACK KeepShownProcessWindow(HWND window, LPARAM value)
{
    auto* search = reinterpret_cast<ProcessWindowSearch*>(value);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    // GetParent also answers the owner of a popup, so an owned dialog is passed over like a child
    // window.
    if (owner != search->process || !::IsWindowVisible(window) || ::GetParent(window) != nullptr)
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

HostProcess StartHost(const std::wstring& arguments)
{
    // CreateProcessW may write into the command line, hence a local mutable string; the quotes
    // keep a folder with spaces in one argument.
    std::wstring command = L"\"" + ProgramFolder() + L"QXVHost.exe\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    HostProcess host;
    host.started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &host.process) != FALSE;
    return host;
}

HWND WaitForProcessWindow(const HostProcess& host, DWORD limitMs)
{
    ProcessWindowSearch search{host.process.dwProcessId, nullptr};
    const DWORD start = ::GetTickCount();
    // The 50 ms wait is both the pause between two enumerations and the test that the process
    // still runs.
    while (host.started && search.found == nullptr && ::GetTickCount() - start < limitMs &&
           ::WaitForSingleObject(host.process.hProcess, 50) == WAIT_TIMEOUT)
        ::EnumWindows(KeepShownProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DWORD FinishHost(HostProcess* host, DWORD limitMs, bool* endedByItself)
{
    *endedByItself = false;
    if (!host->started)
        return 99;
    *endedByItself = ::WaitForSingleObject(host->process.hProcess, limitMs) == WAIT_OBJECT_0;
    if (!*endedByItself) {
        ::TerminateProcess(host->process.hProcess, 99);
        ::WaitForSingleObject(host->process.hProcess, limitMs);
    }
    DWORD exitCode = 99;
    ::GetExitCodeProcess(host->process.hProcess, &exitCode);
    ::CloseHandle(host->process.hThread);
    ::CloseHandle(host->process.hProcess);
    host->started = false;
    return exitCode;
}
