#pragma once

#include <windows.h>

#include <string>

// The host program started as a user starts an application: QXVHost.exe from beside the
// running test program, in a process of its own, with the arguments (the application's
// name first).
struct HostProcess
{
    PROCESS_INFORMATION process{};
    bool started = false;
};

HostProcess StartHost(const std::wstring& arguments);
// The process's first shown top-level window; null when the process ended first, or when
// none showed within the limit, which only stops a hang.
HWND WaitForProcessWindow(const HostProcess& host, DWORD limitMs);
// Waits for the process to end (ending it with 99 past the limit) and closes its handles;
// answers its exit code and whether it ended by itself.
DWORD FinishHost(HostProcess* host, DWORD limitMs, bool* endedByItself);
