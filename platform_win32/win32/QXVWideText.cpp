/*
 * Turns UTF-8 into a std::wstring through a temporary UTF-16 buffer, which is freed once its units
 * are copied.
 */
#include "platform_win32/win32/QXVWideText.h"

#include <cstring>

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

std::wstring ToWide(const char* text)
{
    if (text == nullptr)
        return std::wstring();
    int count = 0;
    char16_t* units = Utf8ToUtf16Counted(text, static_cast<int>(std::strlen(text)), &count);
    if (units == nullptr)
        return std::wstring();
    // The converted count sets the length, so no terminator is searched for.
    std::wstring wide(reinterpret_cast<const wchar_t*>(units), static_cast<size_t>(count));
    FreeAndNull(units);
    return wide;
}
