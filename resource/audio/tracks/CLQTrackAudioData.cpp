#include "resource/audio/tracks/CLQTrackAudioData.h"

#include <algorithm>
#include <cstring>
#include <new>

void CLQTrackAudioData::SetBlockSize(uint32_t samples, uint32_t bytes)
{
    // Blocks already queued keep their size only while none is; the file track sets it
    // before its first fill.
    m_blockSamples = samples;
    m_blockBytes = bytes;
}

bool CLQTrackAudioData::Append(const uint8_t* bytes, uint32_t length)
{
    if (m_blockBytes == 0)
        return false;
    while (length > 0) {
        if (m_blocks.empty() || m_lastFill == m_blockBytes) {
            std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[m_blockBytes]);
            if (!block)
                return false;
            m_blocks.push_back(std::move(block));
            m_lastFill = 0;
        }
        uint32_t room = std::min(length, m_blockBytes - m_lastFill);
        std::memcpy(m_blocks.back().get() + m_lastFill, bytes, room);
        m_lastFill += room;
        m_unread += room;
        bytes += room;
        length -= room;
    }
    return true;
}

uint32_t CLQTrackAudioData::Read(void* buffer, uint32_t length)
{
    if (!IsActive() || buffer == nullptr)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t copied = 0;
    if (m_unread == 0) {
        copied = ReadDirect(out, length);
        if (copied == length)
            return copied;
        out += copied;
        length -= copied;
    }
    uint32_t direct = copied;
    copied = 0;
    if (m_unread < length)
        Fill(length);
    while (copied < length && !m_blocks.empty()) {
        uint32_t end = m_blocks.size() == 1 ? m_lastFill : m_blockBytes;
        uint32_t count = std::min(length - copied, end - m_readOffset);
        std::memcpy(out + copied, m_blocks.front().get() + m_readOffset, count);
        copied += count;
        m_readOffset += count;
        if (m_readOffset == end) {
            m_blocks.pop_front();
            m_readOffset = 0;
            if (m_blocks.empty())
                m_lastFill = 0;
        }
    }
    m_unread -= copied;
    return direct + copied;
}

// Finished once nothing is queued and the data has ended. An empty queue alone says little:
// a read that takes exactly what was queued empties it while the file holds more, and a
// device that stopped asking there would play one block.
bool CLQTrackAudioData::IsFinished()
{
    return m_unread == 0 && HasEnded();
}
