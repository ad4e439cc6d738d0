#pragma once

#include <cstdint>

// Debug tracing goes to the debugger output (standard error outside Windows), and only
// when the caller's flag asks for it.
void DebugOutput(const char* text, bool enable);
// Formats into an 8192-byte buffer; longer output is cut at 8191 characters.
void DebugPrint(bool enable, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Where the debug output goes and where the debug channels read their switch (the
// QXV_DEBUG environment variable): the process's own unless a test installs another, to
// read what is written and to set the variable without touching the environment.
struct LQDebugHost
{
    void (*write)(const char* text);               // the debugger output; text is never null
    const char* (*readVariable)(const char* name); // null when the variable is not set
};

// Installs the host (null: the process's own) and answers the one installed before (null:
// the process's own). The host must outlive its installation; the channels read their
// switch again.
const LQDebugHost* SetDebugHost(const LQDebugHost* host);
// The value of the environment variable through the installed host; null when unset.
const char* ReadDebugVariable(const char* name);
// Starts at 1 and is raised by every SetDebugHost, so that a channel knows its switch is stale.
uint32_t GetDebugHostGeneration();
