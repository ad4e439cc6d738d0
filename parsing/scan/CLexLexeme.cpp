/*
 * Grows the lexeme's buffer out of line: AppendGrowing and Reserve ask Grow for the text, the new
 * bytes and one terminator.
 */
#include "parsing/scan/CLexLexeme.h"

#include <cstdlib>
#include <cstring>

CLexLexeme::~CLexLexeme()
{
    std::free(m_bytes);
}

bool CLexLexeme::AppendGrowing(const uint8_t* bytes, int64_t count)
{
    if (count <= 0)
        return true;
    if (!Grow(m_length + count + 1))
        return false;
    std::memcpy(m_bytes + m_length, bytes, static_cast<size_t>(count));
    m_length += static_cast<int32_t>(count);
    m_bytes[m_length] = '\0';
    return true;
}

bool CLexLexeme::Reserve(int64_t more)
{
    return more <= 0 || Grow(m_length + more + 1);
}

bool CLexLexeme::Grow(int64_t needed)
{
    if (needed > kMaxLength)
        return false;
    if (needed <= m_capacity)
        return true;
    // Doubling keeps repeated appends cheap: from 64, a need of 200 gives 256. As needed is at
    // most 0x3FFFFFFF, capacity stops at 0x40000000 and fits int32_t.
    int64_t capacity = m_capacity > 0 ? m_capacity : 64;
    while (capacity < needed)
        capacity *= 2;
    auto* grown = static_cast<char*>(std::realloc(m_bytes, static_cast<size_t>(capacity)));
    if (grown == nullptr)
        return false;
    // Stored only on success, since a failed realloc leaves the old block valid.
    m_bytes = grown;
    m_capacity = static_cast<int32_t>(capacity);
    return true;
}
