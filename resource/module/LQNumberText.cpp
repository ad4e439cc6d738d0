/*
 * Small helpers that turn digit text into integers, trim or rewrite byte text in place, and
 * compare or fill memory. They share no state and allocate nothing, so each call depends on its
 * arguments alone. Number parsing reports no errors: malformed digits still contribute to the
 * result.
 */
#include "resource/module/LQNumberText.h"

#include <cstdlib>
#include <cstring>

#include "common/text/LQText.h"

// Unsigned arithmetic: more than four pairs, or digits of 63, shift bits out of the top,
// which is how the value has always wrapped.
int HexTextToInt(const char* text, bool lowFirst)
{
    if (text == nullptr)
        return 0;
    const size_t pairs = std::strlen(text) / 2;
    uint32_t value = 0;
    for (size_t index = 0; index < pairs; ++index) {
        // "0102" gives 0x0102 (258) with the high byte first and 0x0201 (513) with the low byte
        // first.
        const size_t pair = lowFirst ? pairs - 1 - index : index;
        const auto byte =
            static_cast<uint32_t>(HexDigitValue(text[2 * pair]) * 16 + HexDigitValue(text[2 * pair + 1]));
        // Addition, not OR, lets an oversized pair carry upward: "01G0" gives 0x100 + 0x3F0 =
        // 0x4F0.
        value = (value << 8) + byte;
    }
    return static_cast<int>(value);
}

int OctalTextToInt(const char* text, int length)
{
    if (text == nullptr)
        return 0;
    // The narrowing turns a length of 200 into -56, so the loop never runs and the result is 0.
    int count = length == -1 ? static_cast<int>(std::strlen(text)) : static_cast<int8_t>(length);
    uint32_t value = 0;
    uint32_t shift = 0;
    // "17" gives 7 + (1 << 3) = 15. The shift test stops after eleven digits, since shifting a
    // 32-bit value by 32 or more is undefined.
    for (int index = count - 1; index >= 0 && shift < 32; --index, shift += 3)
        value += static_cast<uint32_t>(text[index] - '0') << shift;
    return static_cast<int>(value);
}

namespace {

bool IsTrimmedBlank(char character)
{
    return character == '\t' || character == '\n' || character == '\r' || character == ' ';
}

} // namespace

bool FindTrimmedSpan(const char* text, int* start, int* length)
{
    int first = 0;
    int count = 0;
    bool cutEnd = false;
    const int total = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
    if (total > 0) {
        // Stopping at the last character keeps one blank of an all-blank text: three spaces give
        // start 2, length 1 and false.
        while (first < total - 1 && IsTrimmedBlank(text[first]))
            ++first;
        int last = total - 1;
        while (last > first && IsTrimmedBlank(text[last]))
            --last;
        cutEnd = last < total - 1;
        count = last - first + 1;
    }
    if (start != nullptr)
        *start = first;
    if (length != nullptr)
        *length = count;
    return cutEnd;
}

void StrToLowerAscii(char* text, int length)
{
    if (text == nullptr)
        return;
    // A length other than -1 is not checked against the terminator, so that many bytes must be
    // writable.
    const int count = length == -1 ? static_cast<int>(std::strlen(text)) : length;
    for (int index = 0; index < count; ++index) {
        if (text[index] >= 'A' && text[index] <= 'Z')
            text[index] = static_cast<char>(text[index] - 'A' + 'a');
    }
}

int16_t StrToShort(const char* text, int16_t fallback)
{
    if (text == nullptr || *text == '\0')
        return fallback;
    // Text without leading digits gives 0, not the fallback, and large values keep their low 16
    // bits: "70000" gives 4464.
    return static_cast<int16_t>(std::strtol(text, nullptr, 10));
}

bool StrCollapseChar(char* text, char character)
{
    if (text == nullptr || character == '\0')
        return false;
    char* out = text;
    bool droppedLast = false;
    size_t run = 0;
    for (const char* in = text; *in != '\0'; ++in) {
        if (*in != character) {
            *out++ = *in;
            run = 0;
            droppedLast = false;
            continue;
        }
        ++run;
        // A run of three drops the first, keeps the second and drops the third; if the text ends
        // there, the answer is true.
        droppedLast = run % 2 == 1; // the first of each pair goes
        if (!droppedLast)
            *out++ = *in;
    }
    *out = '\0';
    return droppedLast;
}

bool MemEqual(const void* a, const void* b, int length)
{
    return length <= 0 || std::memcmp(a, b, static_cast<size_t>(length)) == 0;
}

void MemFill32(void* destination, uint32_t value, int byteCount)
{
    if (destination == nullptr || byteCount <= 0)
        return;
    auto* bytes = static_cast<uint8_t*>(destination);
    const int words = byteCount / 4;
    // Copying by memcpy allows a destination that is not aligned to four bytes.
    for (int index = 0; index < words; ++index)
        std::memcpy(bytes + 4 * index, &value, 4);
    std::memset(bytes + 4 * words, static_cast<uint8_t>(value), static_cast<size_t>(byteCount - 4 * words));
}
