#include "resource/module/LQLocaleText.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#ifndef _WIN32
#include <iconv.h>
#endif

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

#ifdef _WIN32

// The runtime's own locale: its wide characters are UTF-16 units. Runtimes that know no
// "chs" know its code page by number.
bool SetRuntimeLocale(const char* locale)
{
    if (std::setlocale(LC_ALL, locale) != nullptr)
        return true;
    return StrEqualNoCase(locale, "chs") && std::setlocale(LC_ALL, ".936") != nullptr;
}

void DecodeLocaleBytes(const char* bytes, size_t length, const char* locale, std::vector<char16_t>& units)
{
    if (!SetRuntimeLocale(locale)) {
        for (size_t index = 0; index < length; ++index)
            units.push_back(static_cast<uint8_t>(bytes[index]) < 0x80 ? static_cast<char16_t>(bytes[index])
                                                                      : kReplacement);
        return;
    }
    std::mbstate_t state{};
    size_t index = 0;
    while (index < length) {
        wchar_t unit = 0;
        const size_t used = std::mbrtowc(&unit, bytes + index, length - index, &state);
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2)) {
            units.push_back(kReplacement);
            state = std::mbstate_t{};
            ++index;
            continue;
        }
        units.push_back(static_cast<char16_t>(unit));
        index += used == 0 ? 1 : used;
    }
}

#else

// Code page names of the C library's converter for the runtime locale names in use.
const char* ConverterName(const char* locale)
{
    return StrEqualNoCase(locale, "chs") ? "CP936" : locale;
}

void DecodeLocaleBytes(const char* bytes, size_t length, const char* locale, std::vector<char16_t>& units)
{
    iconv_t converter = iconv_open("UTF-16LE", ConverterName(locale));
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        for (size_t index = 0; index < length; ++index)
            units.push_back(static_cast<uint8_t>(bytes[index]) < 0x80 ? static_cast<char16_t>(bytes[index])
                                                                      : kReplacement);
        return;
    }
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        for (const char* unit = buffer; unit + 1 < out; unit += 2)
            units.push_back(
                static_cast<char16_t>(static_cast<uint8_t>(unit[0]) | static_cast<uint8_t>(unit[1]) << 8));
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            units.push_back(kReplacement); // a sequence the code page does not hold, or cut short
            ++in;
            --inLeft;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
}

#endif

} // namespace

char* LocaleBytesToUtf8(const char* bytes, int length, const char* locale)
{
    if (bytes == nullptr || length < 0)
        return nullptr;
    std::vector<char16_t> units;
    units.reserve(static_cast<size_t>(length));
    DecodeLocaleBytes(bytes, static_cast<size_t>(length), locale != nullptr ? locale : "C", units);
    std::setlocale(LC_ALL, "C");
    static const char16_t kNoUnits[1] = {0};
    return Utf16ToUtf8(units.empty() ? kNoUnits : units.data(), static_cast<int>(units.size()), 0);
}

char* LocaleTextToUtf8(const char* text, const char* locale)
{
    if (text == nullptr)
        return nullptr;
    return LocaleBytesToUtf8(text, static_cast<int>(std::strlen(text)), locale);
}
