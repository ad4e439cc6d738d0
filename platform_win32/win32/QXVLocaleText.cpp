/*
 * Converts text between UTF-8 and a locale's code page, going through UTF-16 because the Win32
 * calls convert only to or from it. Both directions first turn the locale name into a code page
 * with LocaleCodePage and give up on -1. Each frees its UTF-16 buffer before returning, so the
 * caller owns just the result.
 */
#include "platform_win32/win32/QXVLocaleText.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

namespace {

struct LocaleEntry
{
    const char* name;
    int codePage;
};

// The locale names the C library knows by their short forms.
constexpr LocaleEntry kLocales[] = {
    {"C", 1252},   {"chs", 936}, {"cht", 950}, {"english", 1252},
    {"enu", 1252}, {"jpn", 932}, {"kor", 949}, {"rus", 1251},
};

} // namespace

int LocaleCodePage(const char* locale)
{
    if (locale == nullptr)
        return -1;
    // The digits must fill the rest of the name and lie in 1 to 65535: ".936" gives 936, while
    // ".", ".936x" and ".65536" give -1.
    if (locale[0] == '.') {
        char* end = nullptr;
        long codePage = std::strtol(locale + 1, &end, 10);
        return (end != locale + 1 && *end == '\0' && codePage > 0 && codePage < 65536)
                   ? static_cast<int>(codePage)
                   : -1;
    }
    for (const LocaleEntry& entry : kLocales)
        if (StrEqualNoCase(entry.name, locale))
            return entry.codePage;
    return -1;
}

char* Utf8ToLocaleText(const char* text, const char* locale)
{
    int codePage = LocaleCodePage(locale);
    if (text == nullptr || codePage < 0)
        return nullptr;
    if (*text == '\0')
        return static_cast<char*>(std::calloc(1, 1));
    int count = 0;
    char16_t* wide = Utf8ToUtf16Counted(text, static_cast<int>(std::strlen(text)), &count);
    if (wide == nullptr)
        return nullptr;
    // WideCharToMultiByte fails on a zero count, and the null result would then look like an error
    // instead of an empty text.
    if (count == 0) { // bytes that give no character, such as a cut sequence
        FreeAndNull(wide);
        return static_cast<char*>(std::calloc(1, 1));
    }
    const wchar_t* units = reinterpret_cast<const wchar_t*>(wide);
    // With the unit count the conversion writes no terminator: the zeroed byte after it is one.
    int size = ::WideCharToMultiByte(codePage, 0, units, count, nullptr, 0, nullptr, nullptr);
    // The first call only measured. One Chinese character in code page 936 measures 2 bytes, so 3
    // are allocated; a size of 0 means failure and gives null.
    char* result = size > 0 ? static_cast<char*>(std::calloc(static_cast<size_t>(size) + 1, 1)) : nullptr;
    if (result != nullptr)
        ::WideCharToMultiByte(codePage, 0, units, count, result, size, nullptr, nullptr);
    FreeAndNull(wide);
    return result;
}

char* LocaleTextToUtf8(const char* text, const char* locale)
{
    int codePage = LocaleCodePage(locale);
    if (text == nullptr || codePage < 0)
        return nullptr;
    // Length -1 makes the count include the terminator: "abc" gives 4, so the buffer below needs
    // no extra unit.
    int count = ::MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (count <= 0)
        return nullptr;
    auto* wide = static_cast<char16_t*>(std::calloc(static_cast<size_t>(count), sizeof(char16_t)));
    if (wide == nullptr)
        return nullptr;
    ::MultiByteToWideChar(codePage, 0, text, -1, reinterpret_cast<wchar_t*>(wide), count);
    char* result = Utf16TextToUtf8(wide);
    FreeAndNull(wide);
    if (result == nullptr)
        result = static_cast<char*>(std::calloc(1, 1)); // an empty text converts to ""
    return result;
}
