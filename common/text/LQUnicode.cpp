#include "common/text/LQUnicode.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/LQUtf8Decoder.h"

// note [lenient UTF-8]
// Texts reach the converters from files, the clipboard and the network, so they convert
// whatever they are given instead of failing:
// - a byte below 0xC0 is one unit: its value as a signed byte widened to 16 bits, so ASCII
//   stays and a stray continuation byte 80-BF becomes FF80-FFBF;
// - C0-DF takes one more byte: ((lead & 1F) << 6) | (next & 3F);
// - F0-F7 followed by three bytes that encode U+10000..U+10FFFF gives a surrogate pair;
// - any other lead of E0 and above takes two more bytes: (lead << 12) | ((next & 3F) << 6)
//   | (third & 3F), cut to 16 bits; the fourth byte of a four-byte sequence that gave no
//   valid character is then a unit of its own.
// Continuation bytes are not checked, and a sequence cut short by the terminator ends the
// conversion there. The way back writes each unit as 1 to 3 bytes and a high surrogate
// followed by a low one as the 4 bytes of their character; a lone surrogate keeps its
// 3-byte form (D83D gives ED A0 BD), which the decoder above turns back into that unit.
// Runs of ASCII are copied several characters at a time; see note [decoding by blocks] in
// LQUtf8Decoder.cpp for the decoder.

namespace {

// The ASCII bits of 2 units.
constexpr uint32_t kHighUnits = 0xFF80FF80u;

uint32_t Load32(const void* at)
{
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Copies the ASCII run at the start of units, 4 at a time; answers the units copied.
size_t NarrowAsciiRun(const char16_t* units, size_t count, uint8_t* out)
{
    size_t i = 0;
    while (i + 4 <= count && ((Load32(units + i) | Load32(units + i + 2)) & kHighUnits) == 0) {
        for (size_t k = 0; k < 4; ++k)
            out[i + k] = static_cast<uint8_t>(units[i + k]);
        i += 4;
    }
    return i;
}

bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Encodes count units, writing at most 3 x count bytes.
void EncodeUtf8(const char16_t* units, size_t count, uint8_t* out)
{
    size_t i = 0;
    size_t o = 0;
    while (i < count) {
        uint32_t unit = units[i];
        if (unit < 0x80) {
            size_t run = NarrowAsciiRun(units + i, count - i, out + o);
            if (run > 0) {
                i += run;
                o += run;
                continue;
            }
            out[o++] = static_cast<uint8_t>(unit);
        } else if (unit < 0x800) {
            out[o++] = static_cast<uint8_t>(0xC0 | (unit >> 6));
            out[o++] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
        } else if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
            uint32_t code = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00u);
            out[o++] = static_cast<uint8_t>(0xF0 | (code >> 18));
            out[o++] = static_cast<uint8_t>(0x80 | ((code >> 12) & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | ((code >> 6) & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | (code & 0x3F));
            ++i;
        } else {
            out[o++] = static_cast<uint8_t>(0xE0 | (unit >> 12));
            out[o++] = static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | (unit & 0x3F));
        }
        ++i;
    }
}

char* EncodeToNewText(const char16_t* units, size_t count, size_t extra)
{
    if (count > (SIZE_MAX - 1 - extra) / 3)
        return nullptr;
    // calloc: a large block comes zeroed from the system, so the unused room is never touched.
    auto* text = static_cast<uint8_t*>(std::calloc(3 * count + extra + 1, 1));
    if (text != nullptr)
        EncodeUtf8(units, count, text);
    return reinterpret_cast<char*>(text);
}

} // namespace

char16_t* Utf8ToUtf16(const char* text)
{
    if (text == nullptr || *text == '\0')
        return nullptr;
    const size_t length = std::strlen(text);
    if (length > (SIZE_MAX / sizeof(char16_t) - 1) / 2)
        return nullptr;
    // The block its callers know: 2 x length + 1 units, zero beyond the text. Only the room
    // the text leaves is zeroed, once.
    const size_t size = 2 * length + 1;
    auto* units = static_cast<char16_t*>(std::malloc(size * sizeof(char16_t)));
    if (units == nullptr)
        return nullptr;
    const size_t count = DecodeUtf8Lenient(reinterpret_cast<const uint8_t*>(text), length, units);
    std::memset(units + count, 0, (size - count) * sizeof(char16_t));
    return units;
}

char16_t* Utf8ToUtf16Counted(const char* text, int length, int* unitCount)
{
    if (unitCount != nullptr)
        *unitCount = 0;
    if (text == nullptr || length <= 0)
        return nullptr;
    const auto byteCount = static_cast<size_t>(length);
    auto* units = static_cast<char16_t*>(std::malloc((byteCount + 1) * sizeof(char16_t)));
    if (units == nullptr)
        return nullptr;
    const size_t count = DecodeUtf8Lenient(reinterpret_cast<const uint8_t*>(text), byteCount, units);
    units[count] = 0;
    if (unitCount != nullptr)
        *unitCount = static_cast<int>(count);
    return units;
}

char* Utf16ToUtf8(const char16_t* units, int count, int extra)
{
    if (units == nullptr || count < 0 || extra < 0)
        return nullptr;
    return EncodeToNewText(units, static_cast<size_t>(count), static_cast<size_t>(extra));
}

char* Utf16TextToUtf8(const char16_t* text)
{
    return Utf16TextToUtf8Room(text, 0);
}

char* Utf16TextToUtf8Room(const char16_t* text, int extra)
{
    if (text == nullptr || extra < 0)
        return nullptr;
    return EncodeToNewText(text, std::char_traits<char16_t>::length(text), static_cast<size_t>(extra));
}

void DuplicateWideText(const char16_t* text, char16_t** out)
{
    if (out == nullptr)
        return;
    *out = nullptr;
    if (text == nullptr)
        return;
    size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
    auto* copy = static_cast<char16_t*>(std::malloc(bytes));
    if (copy == nullptr)
        return;
    std::memcpy(copy, text, bytes);
    *out = copy;
}

void AppendUtf8(uint32_t code, std::string& out)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

uint32_t ReadCodePointDigits(const char* digits, size_t length, bool hexadecimal)
{
    if (digits == nullptr || length == 0)
        return kBeyondCodePoints;
    const uint32_t base = hexadecimal ? 16 : 10;
    uint32_t code = 0;
    for (size_t k = 0; k < length; ++k) {
        const char c = digits[k];
        uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (hexadecimal && c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (hexadecimal && c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return kBeyondCodePoints;
        code = code * base + digit;
        if (code >= kBeyondCodePoints)
            return kBeyondCodePoints;
    }
    return code;
}

// The second byte's range depends on the lead: E0 and F0 exclude overlong forms, ED the
// surrogates, F4 what lies above U+10FFFF.
bool IsWellFormedUtf8(const char* bytes, size_t length)
{
    const auto* at = reinterpret_cast<const uint8_t*>(bytes);
    const uint8_t* const end = at + (bytes != nullptr ? length : 0);
    while (at < end) {
        const uint8_t lead = *at++;
        if (lead < 0x80)
            continue;
        size_t more = 0;
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (static_cast<size_t>(end - at) < more || at[0] < low || at[0] > high)
            return false;
        for (size_t k = 1; k < more; ++k) {
            if (at[k] < 0x80 || at[k] > 0xBF)
                return false;
        }
        at += more;
    }
    return true;
}
