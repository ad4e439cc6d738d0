#include "common/runtime/LQDebug.h"

#include <cstdarg>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include <memory>
#include <new>

namespace {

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

} // namespace
#endif

void DebugOutput(const char* text, bool enable)
{
    if (!enable || text == nullptr)
        return;
#ifdef _WIN32
    WriteToDebugger(text);
#else
    std::fputs(text, stderr);
#endif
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
