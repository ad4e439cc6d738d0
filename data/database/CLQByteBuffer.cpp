/*
 * Reads whole items from a position in memory and appends writes at the end; Read relies on Seek
 * keeping that position within the bytes.
 */
#include "data/database/CLQByteBuffer.h"

#include <algorithm>
#include <cstring>

uint32_t CLQByteBuffer::Read(void* buffer, uint32_t itemSize, uint32_t itemCount)
{
    if (buffer == nullptr || itemSize == 0)
        return 0;
    const size_t left = m_bytes.size() - m_position;
    // Only whole items are read: with 10 bytes left, items of 4 and a count of 5, 2 items are
    // copied and 2 bytes stay unread.
    const size_t items = std::min<size_t>(itemCount, left / itemSize);
    std::memcpy(buffer, m_bytes.data() + m_position, items * itemSize);
    m_position += items * itemSize;
    return static_cast<uint32_t>(items);
}

uint32_t CLQByteBuffer::Write(const void* data, uint32_t itemSize, uint32_t itemCount)
{
    if (data == nullptr || itemSize == 0)
        return 0;
    m_bytes.append(static_cast<const char*>(data), static_cast<size_t>(itemSize) * itemCount);
    return itemCount;
}

void CLQByteBuffer::Seek(int64_t offset)
{
    if (offset < 0)
        offset = 0;
    m_position = std::min(static_cast<size_t>(offset), m_bytes.size());
}
