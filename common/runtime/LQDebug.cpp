#include "common/runtime/LQDebug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include <memory>
#include <new>
#endif

namespace {

#ifdef _WIN32
// The wide form: the debugger shows the text as written, where the ANSI form would read
// the UTF-8 bytes in the system code page.
void WriteToDebugger(const char* text)
{
    int units = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units <= 0)
        return;
    std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[units]);
    if (wide == nullptr)
        return;
    ::MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.get(), units);
    ::OutputDebugStringW(wide.get());
}
#else
void WriteToDebugger(const char* text)
{
    std::fputs(text, stderr);
}
#endif

const char* ReadEnvironment(const char* name)
{
    return std::getenv(name);
}

const LQDebugHost kProcessHost{WriteToDebugger, ReadEnvironment};

// The host may be installed while other threads trace: both are read atomically.
std::atomic<const LQDebugHost*> s_host{&kProcessHost};
std::atomic<uint32_t> s_generation{1};

} // namespace

const LQDebugHost* SetDebugHost(const LQDebugHost* host)
{
    const LQDebugHost* previous = s_host.exchange(host != nullptr ? host : &kProcessHost);
    s_generation.fetch_add(1);
    return previous != &kProcessHost ? previous : nullptr;
}

const char* ReadDebugVariable(const char* name)
{
    return s_host.load()->readVariable(name);
}

uint32_t GetDebugHostGeneration()
{
    return s_generation.load();
}

void DebugOutput(const char* text, bool enable)
{
    if (!enable || text == nullptr)
        return;
    s_host.load()->write(text);
}

void DebugPrint(bool enable, const char* format, ...)
{
    if (!enable || format == nullptr)
        return;
    char buffer[8192] = {};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    DebugOutput(buffer, true);
}
