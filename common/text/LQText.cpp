/*
 * Small helpers over zero-terminated byte strings: copying, appending, formatting, hex,
 * comparison, number parsing, trimming and byte-order marks. They hold no shared state, so no call
 * has to precede another; each tests its pointers before reading through them. Functions that
 * write into a caller's buffer without taking its size rely on the caller for the room. Those that
 * allocate use malloc or calloc and hand ownership to the caller. The comparisons share one ASCII
 * case fold and one reduction to -1, 0 or 1.
 */
#include "common/text/LQText.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Folds A-Z only, whatever the locale; bytes of multi-byte characters pass through unchanged.
char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

bool InSet(char c, const char* set)
{
    // strchr also finds the set's own terminator, so without the first test a zero byte would
    // count as a member.
    return c != '\0' && std::strchr(set, c) != nullptr;
}

} // namespace

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 63; // callers rely on this value for characters that are no digits
}

int StrLen(const char* text)
{
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

void StrCopy(const char* source, char* destination)
{
    if (source != nullptr && destination != nullptr)
        std::memcpy(destination, source, std::strlen(source) + 1);
}

void StrNCopy(const char* source, int n, char* destination)
{
    if (source == nullptr || destination == nullptr || n <= 0)
        return;
    // strncpy fills up to n with zeros when the source is shorter, so n bytes of the destination
    // are written in either case.
    std::strncpy(destination, source, static_cast<size_t>(n));
}

int StrCat(const char* source, char* destination)
{
    if (source == nullptr || destination == nullptr)
        return 0;
    size_t length = std::strlen(source);
    std::memcpy(destination + std::strlen(destination), source, length + 1);
    return static_cast<int>(length) + 1;
}

void StrNCat(const char* source, int n, char* destination)
{
    if (source == nullptr || destination == nullptr || n <= 0)
        return;
    // Needs room for n + 1 bytes after the existing text, as strncat adds its terminator beyond
    // the n characters.
    std::strncat(destination, source, static_cast<size_t>(n));
}

void StrNDup(const char* text, int n, char** out)
{
    if (out == nullptr)
        return;
    *out = nullptr;
    if (text == nullptr || *text == '\0' || n <= 0)
        return;
    // The search stops at n, so a text without a terminator in its first n bytes is fine: "abcdef"
    // with n = 3 gives "abc", "ab" with n = 5 gives "ab".
    const void* end = std::memchr(text, '\0', static_cast<size_t>(n));
    size_t length =
        end == nullptr ? static_cast<size_t>(n) : static_cast<size_t>(static_cast<const char*>(end) - text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr)
        return;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    *out = copy;
}

int StrDup(const char* text, char** out, int extra, int offset)
{
    if (out == nullptr)
        return 0;
    *out = nullptr;
    if (text == nullptr || *text == '\0' || extra < 0 || offset < 0)
        return 0;
    size_t length = std::strlen(text);
    size_t total = length + static_cast<size_t>(extra) + static_cast<size_t>(offset);
    // Keeps the answer within int.
    if (total >= INT_MAX)
        return 0;
    // The zero fill supplies the terminator and clears the room on both sides. For "abc" with
    // extra 2 and offset 1 the block has 7 bytes, the text at 1 to 3, and the answer is 6.
    char* block = static_cast<char*>(std::calloc(total + 1, 1));
    if (block == nullptr)
        return 0;
    std::memcpy(block + offset, text, length);
    *out = block;
    return static_cast<int>(total);
}

int FormatString(char* buffer, size_t size, const char* format, ...)
{
    if (buffer == nullptr || format == nullptr)
        return -1;
    // Must come before size - 1 is used below, which would wrap for 0.
    if (size == 0)
        return 0;
    va_list arguments;
    va_start(arguments, format);
    int wanted = std::vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    if (wanted < 0) {
        buffer[0] = '\0';
        return -1;
    }
    // vsnprintf answers the length the whole text would need. With size 8 and 20 characters
    // wanted, 7 were stored, and 7 is the answer.
    return static_cast<size_t>(wanted) < size ? wanted : static_cast<int>(size - 1);
}

int BytesToHex(const uint8_t* bytes, int count, char* buffer, size_t size, bool upper)
{
    if (buffer == nullptr || size == 0)
        return 0;
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    size_t pairs = (bytes == nullptr || count <= 0) ? 0 : static_cast<size_t>(count);
    // One byte stays reserved for the terminator: size 6 allows (6 - 1) / 2 = 2 pairs, with the
    // terminator at index 4.
    if (pairs > (size - 1) / 2)
        pairs = (size - 1) / 2;
    for (size_t i = 0; i < pairs; ++i) {
        buffer[2 * i] = digits[bytes[i] >> 4];
        buffer[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    buffer[2 * pairs] = '\0';
    return static_cast<int>(2 * pairs);
}

uint8_t* HexToBytes(const char* text, int* count)
{
    size_t pairs = text == nullptr ? 0 : std::strlen(text) / 2;
    // malloc(0) may answer null, so at least one byte is requested; a null result then means only
    // that memory ran out.
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(pairs == 0 ? 1 : pairs));
    if (count != nullptr)
        *count = bytes == nullptr ? 0 : static_cast<int>(pairs);
    if (bytes == nullptr)
        return nullptr;
    // The cast keeps the low 8 bits. A non-digit's 63 (0x3F) also reaches into the other digit's
    // bits: "1G" gives 0x10 | 0x3F = 0x3F, and "G1" gives 0x3F0 | 1, cut to 0xF1.
    for (size_t i = 0; i < pairs; ++i)
        bytes[i] = static_cast<uint8_t>(HexDigitValue(text[2 * i]) * 16 | HexDigitValue(text[2 * i + 1]));
    return bytes;
}

void StrCut(char* text, int front, int back)
{
    if (text == nullptr)
        return;
    size_t length = std::strlen(text);
    size_t cutFront = front > 0 ? static_cast<size_t>(front) : 0;
    size_t cutBack = back > 0 ? static_cast<size_t>(back) : 0;
    // Comparing with length - cutFront avoids a sum that could wrap, and the first test keeps that
    // difference from wrapping. "abcdef" with front 2 and back 3 keeps "c"; with back 4 nothing is
    // left.
    if (cutFront >= length || cutBack >= length - cutFront) {
        std::memset(text, 0, length);
        return;
    }
    size_t kept = length - cutFront - cutBack;
    // The ranges may overlap, hence memmove.
    std::memmove(text, text + cutFront, kept);
    std::memset(text + kept, 0, length - kept);
}

bool StrContains(const char* text, const char* needle, bool prefixOnly)
{
    if (text == nullptr || needle == nullptr)
        return false;
    // An empty needle matches in both modes. strncmp stops at the end of a shorter text.
    if (prefixOnly)
        return std::strncmp(text, needle, std::strlen(needle)) == 0;
    return std::strstr(text, needle) != nullptr;
}

bool StrEqual(const char* a, const char* b, int* comparison)
{
    if (a == nullptr || b == nullptr) {
        if (comparison != nullptr)
            *comparison = 1;
        return false;
    }
    // strcmp promises only the sign of its result, so it is reduced to the values callers get.
    int result = Sign(std::strcmp(a, b));
    if (comparison != nullptr)
        *comparison = result;
    return result == 0;
}

bool StrEqualNoCase(const char* a, const char* b, int* comparison)
{
    int result = 0;
    if (a == nullptr || b == nullptr) {
        result = (a == b) ? 0 : 1;
    } else {
        // Most bytes of names that match are spelled alike and need no folding.
        while (*a != '\0' && (*a == *b || FoldCase(*a) == FoldCase(*b))) {
            ++a;
            ++b;
        }
        // The loop stops at the first difference or where both texts end, so testing only a for
        // the terminator is enough. "ab" against "abc" compares 0 with 'c' and gives -1.
        result = Sign(static_cast<unsigned char>(FoldCase(*a)) - static_cast<unsigned char>(FoldCase(*b)));
    }
    if (comparison != nullptr)
        *comparison = result;
    return result == 0;
}

bool StrNEqualNoCase(const char* a, const char* b, int n)
{
    if (a == nullptr || b == nullptr)
        return false;
    for (int i = 0; i < n; ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
        // The bytes matched, so both texts end here; going on would read past them.
        if (a[i] == '\0')
            return true;
    }
    return true;
}

int StrToInt(const char* text, int defaultValue)
{
    if (text == nullptr || *text == '\0')
        return defaultValue;
    // Parsing stops at the first character that does not fit: "12px" gives 12. Text without
    // leading digits gives 0, not defaultValue. strtoll saturates on overflow, so the limits below
    // catch huge numbers too.
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int64_t StrToInt64(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0;
    return std::strtoll(text, nullptr, 10);
}

double StrToDouble(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0.0;
    // The decimal point strtod accepts follows the C locale in force.
    return std::strtod(text, nullptr);
}

void StrTrim(TrimMode mode, char* text, const char* set)
{
    if (text == nullptr || set == nullptr)
        return;
    switch (mode) {
    case TrimMode::Leading:
    case TrimMode::Trailing:
    case TrimMode::Both: {
        size_t length = std::strlen(text);
        size_t start = 0;
        if (mode != TrimMode::Trailing)
            while (start < length && InSet(text[start], set))
                ++start;
        // Stopping at start keeps the range valid when every character is in the set; the text
        // then becomes empty.
        size_t end = length;
        if (mode != TrimMode::Leading)
            while (end > start && InSet(text[end - 1], set))
                --end;
        std::memmove(text, text + start, end - start);
        text[end - start] = '\0';
        return;
    }
    case TrimMode::All: {
        // write never gets ahead of read, so no character is overwritten before it is read.
        char* write = text;
        for (const char* read = text; *read != '\0'; ++read)
            if (!InSet(*read, set))
                *write++ = *read;
        *write = '\0';
        return;
    }
    }
}

const char* GetFileNamePart(const char* path)
{
    if (path == nullptr || *path == '\0')
        return path;
    // The scan starts at the second character: "/name" comes back whole, while "dir/" gives the
    // empty text at its end.
    const char* name = path;
    for (const char* p = path + 1; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    return name;
}

TextEncoding DetectTextEncoding(const uint8_t* bytes, int length)
{
    if (bytes == nullptr)
        return TextEncoding::None;
    // strlen stops at the first zero byte, so the marks that contain zeros are recognized only
    // with an explicit length.
    if (length == -1)
        length = static_cast<int>(std::strlen(reinterpret_cast<const char*>(bytes)));
    auto startsWith = [&](std::initializer_list<uint8_t> mark) {
        return length >= static_cast<int>(mark.size()) && std::equal(mark.begin(), mark.end(), bytes);
    };
    // Must precede the UTF-16 test, whose mark FF FE is the start of this one.
    if (startsWith({0xFF, 0xFE, 0x00, 0x00}))
        return TextEncoding::Utf32LittleEndian;
    if (startsWith({0x00, 0x00, 0xFE, 0xFF}))
        return TextEncoding::Utf32BigEndian;
    if (startsWith({0xEF, 0xBB, 0xBF}))
        return TextEncoding::Utf8;
    if (startsWith({0xFF, 0xFE}))
        return TextEncoding::Utf16LittleEndian;
    if (startsWith({0xFE, 0xFF}))
        return TextEncoding::Utf16BigEndian;
    return TextEncoding::None;
}
