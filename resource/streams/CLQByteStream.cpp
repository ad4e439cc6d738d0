#include "resource/streams/CLQByteStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "common/text/LQText.h"

namespace {

// A stream is a block of memory: it stays below 2 GiB so that offsets fit every reader.
constexpr int64_t kLargestSize = std::numeric_limits<int32_t>::max();

} // namespace

CLQByteStream::CLQByteStream(const void* bytes, int64_t length, const char* name) : CLQByteStream(name)
{
    if (length <= 0 || !Reserve(length)) {
        m_position = -1;
        return;
    }
    if (bytes != nullptr)
        std::memcpy(m_buffer.get(), bytes, static_cast<size_t>(length));
    m_size = length;
}

CLQByteStream::CLQByteStream(const char* name)
{
    if (name != nullptr)
        StrDup(name, &m_name);
}

CLQByteStream::~CLQByteStream()
{
    FreeAndNull(m_name);
}

const char* CLQByteStream::GetExtension()
{
    return m_name != nullptr ? m_name : "";
}

bool CLQByteStream::Reserve(int64_t size)
{
    if (size > kLargestSize)
        return false;
    int64_t capacity = CapacityFor(size);
    if (m_buffer != nullptr && capacity <= CapacityFor(m_size))
        return true;
    std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[static_cast<size_t>(capacity)]);
    if (grown == nullptr)
        return false;
    if (m_buffer != nullptr)
        std::memcpy(grown.get(), m_buffer.get(), static_cast<size_t>(m_size));
    std::memset(grown.get() + m_size, 0, static_cast<size_t>(capacity - m_size));
    m_buffer = std::move(grown);
    return true;
}

uint32_t CLQByteStream::Read(void* buffer, uint32_t itemSize, uint32_t itemCount)
{
    int64_t wanted = static_cast<int64_t>(itemSize) * itemCount;
    if (m_buffer == nullptr || buffer == nullptr || m_position < 0 || m_position >= m_size || wanted <= 0)
        return 0;
    // Byte reads, the usual kind, skip the division into whole items: the bytes copied wait
    // for it on every call.
    const int64_t within = std::min(wanted, m_size - m_position);
    const int64_t items = itemSize == 1 ? within : within / itemSize;
    const int64_t bytes = items * itemSize;
    std::memcpy(buffer, m_buffer.get() + m_position, static_cast<size_t>(bytes));
    m_position += bytes;
    return static_cast<uint32_t>(items);
}

// The position of an empty stream made from no bytes is -1; a write there starts at 0. A
// write that starts before the end overwrites in place and grows the size only by the
// bytes that pass the end, so rewinding and rewriting leaves no stray bytes behind.
uint32_t CLQByteStream::Write(const void* data, uint32_t itemSize, uint32_t itemCount)
{
    int64_t count = static_cast<int64_t>(itemSize) * itemCount;
    if (count <= 0)
        return 0;
    int64_t at = std::max<int64_t>(m_position, 0);
    int64_t end = std::max(m_size, at + count);
    if (!Reserve(end))
        return 0;
    if (data != nullptr)
        std::memcpy(m_buffer.get() + at, data, static_cast<size_t>(count));
    else
        std::memset(m_buffer.get() + at, 0, static_cast<size_t>(count));
    m_position = at + count;
    m_size = end;
    return itemCount;
}

void CLQByteStream::Seek(int64_t offset)
{
    if (offset < 0)
        m_position = 0;
    else if (offset >= m_size)
        m_position = m_size - 1;
    else
        m_position = offset;
}

void CLQByteStream::SeekRelative(int64_t offset)
{
    int64_t target = 0;
    if (__builtin_add_overflow(m_position, offset, &target))
        target = offset < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    Seek(target);
}

void CLQByteStream::Clear()
{
    m_buffer.reset();
    m_size = 0;
    m_position = 0;
}
