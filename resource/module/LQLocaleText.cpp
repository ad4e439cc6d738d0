#include "resource/module/LQLocaleText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <locale.h>
#include <stdlib.h>
#else
#include <iconv.h>
#endif

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Bytes of an unknown locale: ASCII stays, every other byte is a replacement character.
void DecodeAsciiOnly(const char* bytes, size_t length, std::vector<char16_t>& units)
{
    for (size_t index = 0; index < length; ++index)
        units.push_back(static_cast<uint8_t>(bytes[index]) < 0x80 ? static_cast<char16_t>(bytes[index])
                                                                  : kReplacement);
}

#ifdef _WIN32

// The runtime's own locale object, made for the call: the process-wide locale, which the
// host may have set, is never touched. Runtimes that know no "chs" know its code page by
// number.
class RuntimeLocale
{
public:
    explicit RuntimeLocale(const char* locale) : m_locale(_create_locale(LC_ALL, locale))
    {
        if (m_locale == nullptr && StrEqualNoCase(locale, "chs"))
            m_locale = _create_locale(LC_ALL, ".936");
    }
    ~RuntimeLocale()
    {
        if (m_locale != nullptr)
            _free_locale(m_locale);
    }
    RuntimeLocale(const RuntimeLocale&) = delete;
    RuntimeLocale& operator=(const RuntimeLocale&) = delete;

    _locale_t Get() const { return m_locale; }

private:
    _locale_t m_locale;
};

// One character of count (1 or 2) bytes, or 0 when the code page does not hold it. The
// runtimes differ on a byte sequence the code page lacks (an error, or its default
// character), so a character counts only when it converts back to the same bytes.
char16_t DecodeRuntimeCharacter(const char* bytes, int count, _locale_t locale)
{
    wchar_t unit = 0;
    if (_mbtowc_l(&unit, bytes, static_cast<size_t>(count), locale) != count || unit == 0)
        return 0;
    char back[8] = {};
    if (_wctomb_l(back, unit, locale) != count || std::memcmp(back, bytes, static_cast<size_t>(count)) != 0)
        return 0;
    return static_cast<char16_t>(unit);
}

void DecodeLocaleBytes(const char* bytes, size_t length, const char* locale, std::vector<char16_t>& units)
{
    const RuntimeLocale runtime(locale);
    if (runtime.Get() == nullptr) {
        DecodeAsciiOnly(bytes, length, units);
        return;
    }
    size_t index = 0;
    while (index < length) {
        const auto byte = static_cast<uint8_t>(bytes[index]);
        if (byte < 0x80) {
            units.push_back(byte);
            ++index;
            continue;
        }
        const int count = _isleadbyte_l(byte, runtime.Get()) ? 2 : 1;
        const char16_t unit = length - index >= static_cast<size_t>(count)
                                  ? DecodeRuntimeCharacter(bytes + index, count, runtime.Get())
                                  : 0;
        if (unit == 0) {
            units.push_back(kReplacement); // the conversion goes on after the first byte
            ++index;
            continue;
        }
        units.push_back(unit);
        index += static_cast<size_t>(count);
    }
}

#else

// The C library converter's name for a locale name: "chs" and ".<code page>" name code
// pages; any other name is taken as the converter's own.
std::string ConverterName(const char* locale)
{
    if (StrEqualNoCase(locale, "chs"))
        return "CP936";
    if (locale[0] == '.' && locale[1] != '\0') {
        const std::string number(locale + 1);
        return number == "10000" ? "MACINTOSH" : "CP" + number;
    }
    return locale;
}

void DecodeLocaleBytes(const char* bytes, size_t length, const char* locale, std::vector<char16_t>& units)
{
    iconv_t converter = iconv_open("UTF-16LE", ConverterName(locale).c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        DecodeAsciiOnly(bytes, length, units);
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
    static const char16_t kNoUnits[1] = {0};
    return Utf16ToUtf8(units.empty() ? kNoUnits : units.data(), static_cast<int>(units.size()), 0);
}

char* LocaleTextToUtf8(const char* text, const char* locale)
{
    if (text == nullptr)
        return nullptr;
    return LocaleBytesToUtf8(text, static_cast<int>(std::strlen(text)), locale);
}
