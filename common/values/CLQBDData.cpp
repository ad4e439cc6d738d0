/*
 * Holds a run of bytes in one heap block with its length beside it. Assign and Append move to a
 * newly allocated block of exactly the new size, while WriteAt, RemoveRange and RemoveTail work in
 * place and leave the allocation as large as it was. A change whose allocation fails keeps the old
 * contents and reports nothing.
 */
#include "common/values/CLQBDData.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/text/LQText.h"

namespace {

// A new block of length bytes holding a copy of bytes, or zeros for null bytes.
uint8_t* CopyBlock(const void* bytes, int length)
{
    void* block = bytes == nullptr ? std::calloc(static_cast<size_t>(length), 1)
                                   : std::malloc(static_cast<size_t>(length));
    if (block != nullptr && bytes != nullptr)
        std::memcpy(block, bytes, static_cast<size_t>(length));
    return static_cast<uint8_t*>(block);
}

} // namespace

CLQBDData::CLQBDData(const void* bytes, int length) : m_count(1)
{
    if (length <= 0)
        return;
    // The length is set only once the block exists, so it never promises bytes that a failed
    // allocation did not give.
    m_bytes = CopyBlock(bytes, length);
    if (m_bytes != nullptr)
        m_length = length;
}

CLQBDData::~CLQBDData()
{
    std::free(m_bytes);
}

bool CLQBDData::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "IBDData");
}

void CLQBDData::WriteAt(int offset, const void* bytes, int length)
{
    // A write that does not fit is refused whole, not cut short: with 10 bytes held, 3 bytes at
    // offset 8 exceed the 2 left. Subtracting avoids the overflow offset + length could have.
    if (bytes == nullptr || offset < 0 || length <= 0 || offset > m_length || length > m_length - offset)
        return;
    std::memmove(m_bytes + offset, bytes, static_cast<size_t>(length));
}

void CLQBDData::Assign(const void* bytes, int length)
{
    if (length <= 0) {
        Clear();
        return;
    }
    uint8_t* block = CopyBlock(bytes, length);
    if (block == nullptr)
        return;
    std::free(m_bytes);
    m_bytes = block;
    m_length = length;
}

void CLQBDData::Append(const void* bytes, int length)
{
    // Comparing against the room left below INT_MAX keeps the sum from overflowing.
    if (length < 1 || length > INT_MAX - m_length)
        return;
    int total = m_length + length;
    auto* block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(total)));
    if (block == nullptr)
        return;
    if (m_length > 0)
        std::memcpy(block, m_bytes, static_cast<size_t>(m_length));
    if (bytes != nullptr)
        std::memcpy(block + m_length, bytes, static_cast<size_t>(length));
    else
        std::memset(block + m_length, 0, static_cast<size_t>(length));
    std::free(m_bytes);
    m_bytes = block;
    m_length = total;
}

void CLQBDData::RemoveRange(int position, int count)
{
    // Only the part of [position, position + count) inside the block is removed; 64-bit
    // arithmetic keeps extreme arguments from overflowing.
    int64_t start = position < 0 ? 0 : position;
    // Position -2 with count 5 gives start 0 and end 3, so three bytes go.
    int64_t end = static_cast<int64_t>(position) + count;
    if (end > m_length)
        end = m_length;
    if (start >= end)
        return;
    std::memmove(m_bytes + start, m_bytes + end, static_cast<size_t>(m_length - end));
    m_length -= static_cast<int>(end - start);
}

void CLQBDData::RemoveTail(int count)
{
    if (count <= 0 || m_bytes == nullptr)
        return;
    // Dropping 3 of 10 bytes keeps 7 and zeroes the last three; a count of 10 or more keeps none.
    int kept = count < m_length ? m_length - count : 0;
    std::memset(m_bytes + kept, 0, static_cast<size_t>(m_length - kept));
    m_length = kept;
}

void CLQBDData::Clear()
{
    std::free(m_bytes);
    m_bytes = nullptr;
    m_length = 0;
}
