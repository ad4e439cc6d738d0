#pragma once

#include <cstdint>

// WinSock use of the process: started once, on first use, ended when the platform library
// unloads.

// Starts WinSock 2.2 unless this process did already; false when it cannot be started.
bool StartWinSock();
// Ends WinSock use when StartWinSock started it.
void StopWinSock();
// See IQnaNetSystem::ResolveHost.
bool ResolveHostName(const char* name, char* address);
// The address of a dotted-quad text (the system's parser, which takes the short forms
// too) in network byte order; false for a text it refuses.
bool ParseAddress(const char* text, uint32_t& networkOrderAddress);
