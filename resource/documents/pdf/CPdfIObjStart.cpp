#include "resource/documents/pdf/CPdfIObjStart.h"

#include <cstring>
#include <limits>

namespace {

// The decimal number at the start of the line (blanks and a sign before it), saturated at
// the 64-bit range as the C library reads it.
int64_t ReadPdfDecimal(const uint8_t* line, int32_t length)
{
    int32_t at = 0;
    while (at < length && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < length && (line[at] == '+' || line[at] == '-'))
        negative = line[at++] == '-';
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; at < length && line[at] >= '0' && line[at] <= '9'; ++at) {
        const int digit = line[at] - '0';
        value = value > (kLimit - digit) / 10 ? kLimit : value * 10 + digit;
    }
    return negative ? -value : value;
}

} // namespace

bool CPdfIObjStart::Scan(const uint8_t* bytes, int32_t length, int32_t cursor)
{
    m_offset = 0;
    m_haveOffset = false;
    m_endMarker = false;
    return CPdfObject::Scan(bytes, length, cursor) && m_offset > 0 && m_endMarker;
}

CPdfObject::Step CPdfIObjStart::OnCarriageReturn(const uint8_t* line, int32_t length)
{
    if (length <= 0)
        return Step::Continue;
    if (!m_haveOffset) {
        m_haveOffset = true;
        m_offset = ReadPdfDecimal(line, length);
        return Step::Continue;
    }
    if (length >= 5 && std::memcmp(line, "%%EOF", 5) == 0) {
        m_endMarker = true;
        return Step::Stop;
    }
    return Step::Continue;
}
