#include "common/runtime/LQDebug.h"

#include <cstdarg>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

void DebugOutput(const char* text, bool enable)
{
    if (!enable || text == nullptr)
        return;
#ifdef _WIN32
    OutputDebugStringA(text);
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
