/*
 * Serves reads from a borrowed memory block through one position, which the constructor, Read and
 * Seek keep within 0 .. size.
 */
#include "resource/images/registry/CLQImageBytesView.h"

#include <algorithm>
#include <cstring>

CLQImageBytesView::CLQImageBytesView(const void* bytes, int64_t length)
    : m_bytes(static_cast<const uint8_t*>(bytes)), m_size(bytes != nullptr && length > 0 ? length : 0)
{
}

uint32_t CLQImageBytesView::Read(void* buffer, uint32_t itemSize, uint32_t itemCount)
{
    int64_t wanted = static_cast<int64_t>(itemSize) * itemCount;
    if (!IsOpen() || buffer == nullptr || wanted <= 0 || m_position >= m_size)
        return 0;
    // Rounds down to whole items: with 10 bytes left and 4-byte items, 2 items are copied and the
    // last 2 bytes stay unread.
    int64_t items = std::min(wanted, m_size - m_position) / itemSize;
    int64_t bytes = items * itemSize;
    std::memcpy(buffer, m_bytes + m_position, static_cast<size_t>(bytes));
    m_position += bytes;
    return static_cast<uint32_t>(items);
}

void CLQImageBytesView::Seek(int64_t offset)
{
    m_position = std::clamp<int64_t>(offset, 0, m_size);
}
