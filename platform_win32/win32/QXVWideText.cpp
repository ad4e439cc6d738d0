#include "platform_win32/win32/QXVWideText.h"

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

std::wstring ToWide(const char* text)
{
    char16_t* units = Utf8ToUtf16(text);
    if (units == nullptr)
        return std::wstring();
    std::wstring wide(reinterpret_cast<const wchar_t*>(units));
    FreeAndNull(units);
    return wide;
}
