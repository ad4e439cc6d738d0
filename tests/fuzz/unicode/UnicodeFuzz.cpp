// The UTF-8 and UTF-16 converters over hostile text. The input read as UTF-8 converts
// without reading past its terminator; where it is valid UTF-8 the result matches a strict
// reference decoder and converts back to the same bytes. The input read as UTF-16 units
// converts to UTF-8 and back to the same units, lone surrogates included.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "support/FuzzCheck.h"

namespace {

// The strict reading: shortest forms of U+0000..U+10FFFF without surrogates. False for
// anything else.
bool DecodeStrict(const std::string& bytes, std::u16string& units)
{
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        const int extra = lead < 0x80   ? 0
                          : lead < 0xC2 ? -1
                          : lead < 0xE0 ? 1
                          : lead < 0xF0 ? 2
                          : lead < 0xF5 ? 3
                                        : -1;
        if (extra < 0 || bytes.size() - i <= static_cast<size_t>(extra))
            return false;
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

void CheckUtf8(const std::string& text)
{
    char16_t* units = Utf8ToUtf16(text.c_str());
    std::u16string expected;
    if (units != nullptr && DecodeStrict(text, expected)) {
        FuzzCheck(expected == units, "unicode", "valid UTF-8 decoded differently from the strict reading");
        char* back = Utf16TextToUtf8(units);
        FuzzCheck(back != nullptr && text == back, "unicode", "valid UTF-8 did not convert back to itself");
        FreeAndNull(back);
    }
    FreeAndNull(units);
}

void CheckUtf16(const uint8_t* data, size_t size)
{
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0)
            break;
        units += unit;
    }
    char* text = Utf16ToUtf8(units.data(), static_cast<int>(units.size()), static_cast<int>(size % 7));
    FuzzCheck(text != nullptr, "unicode", "UTF-16 units gave no UTF-8 text");
    char16_t* back = Utf8ToUtf16(text);
    FuzzCheck(units.empty() ? back == nullptr : back != nullptr && units == back, "unicode",
              "UTF-16 units did not convert back to themselves");
    char* again = Utf16TextToUtf8(units.c_str());
    FuzzCheck(again != nullptr && std::strcmp(again, text) == 0, "unicode",
              "the counted and the terminated conversion differ");
    char16_t* copy = nullptr;
    DuplicateWideText(units.c_str(), &copy);
    FuzzCheck(copy != nullptr && units == copy, "unicode", "a duplicated text differs");
    FreeAndNull(copy);
    FreeAndNull(again);
    FreeAndNull(back);
    FreeAndNull(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckUtf8(std::string(reinterpret_cast<const char*>(data), size).c_str());
    CheckUtf16(data, size);
    return 0;
}
