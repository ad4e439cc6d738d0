/*
 * Imitates a file with a byte string, a position and the direction flags that Open derives from a
 * C mode. Read and Write move whole items between the caller's buffer and the string, cut down by
 * the optional limits, and then advance the position. Close keeps the bytes and the position, and
 * may store a mode for a later Open that is given none. Deletion empties the bytes and bars
 * reading modes until a Write succeeds.
 */
#include "TestMemoryStream.h"

#include "common/text/LQFileTime.h"

#include <algorithm>
#include <cstring>

RefPtr<TestMemoryStream> TestMemoryStream::Create(const std::string& bytes, const char* mode,
                                                  const std::string& path)
{
    return RefPtr<TestMemoryStream>::Adopt(new TestMemoryStream(bytes, mode, path));
}

TestMemoryStream::TestMemoryStream(const std::string& bytes, const char* mode, const std::string& path)
    : m_bytes(bytes), m_path(path), m_keptMode(mode == nullptr ? "" : mode)
{
    // Either separator counts, and a path without one gives an empty name and so an empty
    // extension: "folder/stream.bin" gives "stream.bin" and "bin".
    size_t slash = m_path.find_last_of("/\\");
    m_fileName = slash == std::string::npos ? "" : m_path.substr(slash + 1);
    size_t dot = m_fileName.rfind('.');
    m_extension = dot == std::string::npos ? "" : m_fileName.substr(dot + 1);
    // The initial bytes must survive the opening, whatever the mode.
    std::string kept = m_bytes;
    // Null selects m_keptMode, set just above. An append mode would leave the position at the end,
    // hence the reset to 0 afterwards.
    Open(nullptr);
    m_bytes = kept;
    m_position = 0;
}

int TestMemoryStream::Release()
{
    int remaining = m_count.Release();
    if (remaining == 0)
        delete this;
    return remaining;
}

const char* TestMemoryStream::GetFileName()
{
    return m_fileName.c_str();
}

const char* TestMemoryStream::GetExtension()
{
    return m_extension.c_str();
}

void TestMemoryStream::GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess)
{
    // The order write, creation, access is the layout of m_times; SetTimes must use the same one.
    // A null pointer skips its entry.
    CODateTime* out[3] = {lastWrite, creation, lastAccess};
    for (int i = 0; i < 3; ++i)
        if (out[i] != nullptr)
            *out[i] = m_times[i];
}

void TestMemoryStream::SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                                const CODateTime* lastAccess)
{
    const CODateTime* in[3] = {lastWrite, creation, lastAccess};
    for (int i = 0; i < 3; ++i)
        if (in[i] != nullptr)
            m_times[i] = *in[i];
}

int64_t TestMemoryStream::GetWriteSeconds()
{
    uint64_t fileTime = 0;
    DateTimeToFileTime(&m_times[0], &fileTime);
    return fileTime == 0 ? 0 : FileTimeToUnixSeconds(&fileTime);
}

uint32_t TestMemoryStream::ItemsWithin(int64_t budget, uint32_t itemSize, uint32_t itemCount)
{
    // Guards the division below as well as giving no items for empty ones.
    if (itemSize == 0)
        return 0;
    if (budget < 0)
        return itemCount;
    return static_cast<uint32_t>(std::min<int64_t>(itemCount, budget / itemSize));
}

uint32_t TestMemoryStream::Read(void* buffer, uint32_t itemSize, uint32_t itemCount)
{
    if (!m_open || !m_canRead || buffer == nullptr)
        return 0;
    // The position may lie past the end after a Seek. Without the clamp the difference would be
    // negative, which ItemsWithin takes as unlimited, and the copy would run outside the bytes.
    int64_t available = std::max<int64_t>(0, GetSize() - m_position);
    uint32_t items =
        std::min(ItemsWithin(available, itemSize, itemCount), ItemsWithin(m_readLimit, itemSize, itemCount));
    size_t bytes = static_cast<size_t>(items) * itemSize;
    if (bytes > 0)
        std::memcpy(buffer, m_bytes.data() + m_position, bytes);
    m_position += static_cast<int64_t>(bytes);
    // The items were fitted to the limit, so it stops at 0 at the lowest and never turns into the
    // negative "no limit".
    if (m_readLimit >= 0)
        m_readLimit -= static_cast<int64_t>(bytes);
    return items;
}

uint32_t TestMemoryStream::Write(const void* data, uint32_t itemSize, uint32_t itemCount)
{
    if (!m_open || !m_canWrite || data == nullptr)
        return 0;
    // Append mode ignores any earlier Seek, as a C file does: each write goes to the current end.
    if (m_append)
        m_position = GetSize();
    uint32_t items = ItemsWithin(m_writeLimit, itemSize, itemCount);
    size_t bytes = static_cast<size_t>(items) * itemSize;
    if (bytes == 0)
        return 0;
    size_t end = static_cast<size_t>(m_position) + bytes;
    // A write past the end fills the gap with zero bytes: with "ab" and position 4, writing one
    // byte gives size 5.
    if (end > m_bytes.size())
        m_bytes.resize(end, '\0');
    std::memcpy(&m_bytes[static_cast<size_t>(m_position)], data, bytes);
    m_position = static_cast<int64_t>(end);
    if (m_writeLimit >= 0)
        m_writeLimit -= static_cast<int64_t>(bytes);
    m_deleted = false;
    return items;
}

void TestMemoryStream::Seek(int64_t offset)
{
    // As with a file: a closed stream does not move, nor does a seek before the start.
    if (m_open && offset >= 0)
        m_position = offset;
}

bool TestMemoryStream::Open(const char* mode)
{
    // An open stream ignores the new mode; close it first to change direction.
    if (m_open)
        return true;
    std::string wanted = (mode == nullptr || *mode == '\0') ? m_keptMode : mode;
    if (wanted.empty())
        return false;
    bool plus = wanted.find('+') != std::string::npos;
    switch (wanted[0]) {
    case 'r':
        // Opening with "w" or "a" is still allowed, but does not clear m_deleted; only a Write
        // that stores bytes does.
        if (m_deleted)
            return false;
        m_canRead = true;
        m_canWrite = plus;
        m_append = false;
        break;
    case 'w':
        m_bytes.clear();
        m_canRead = plus;
        m_canWrite = true;
        m_append = false;
        break;
    case 'a':
        m_canRead = plus;
        m_canWrite = true;
        m_append = true;
        break;
    default:
        return false;
    }
    // Reached only by a successful opening, so a refused one leaves the previous mode, flags and
    // position as they were.
    m_openMode = wanted;
    m_open = true;
    m_position = m_append ? GetSize() : 0;
    return true;
}

void TestMemoryStream::Close(const char* mode, COCloseAction action)
{
    m_open = false;
    if (mode != nullptr && *mode != '\0')
        m_keptMode = mode;
    if (action == COCloseAction::Delete) {
        m_bytes.clear();
        m_deleted = true;
    }
}
