#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "resource/audio/tracks/CLQTrackAudioBase.h"

// The queue of decoded blocks a track reads from: blocks of the block size, filled in
// order, read from the front. Read asks Fill (the file track's decoding) for more when the
// queue holds less than the request.
class CLQTrackAudioData : public CLQTrackAudioBase
{
public:
    uint32_t Read(void* buffer, uint32_t length) override;
    bool IsFinished() override;
    void SetReadAhead(int32_t factor) override { m_readAhead = factor; }
    void SetLoop(bool loop) override { m_loop = loop; }

    int64_t GetQueuedBytes() const { return m_unread; }
    uint32_t GetBlockBytes() const { return m_blockBytes; }
    uint32_t GetBlockSamples() const { return m_blockSamples; }

protected:
    // Both block sizes start as the caller's track option.
    explicit CLQTrackAudioData(uint32_t trackOption) : m_blockSamples(trackOption), m_blockBytes(trackOption)
    {
    }

    // Decodes until target bytes (times the read-ahead factor) are queued or the data ends.
    virtual void Fill(int64_t target) = 0;
    // Reads decoded bytes straight into the caller's buffer while nothing is queued, where the
    // data allows it; answers the count, 0 to go through the queue.
    virtual uint32_t ReadDirect(uint8_t*, uint32_t) { return 0; }
    // True once the data has ended: a fill met its end (with the loop flag set: a rewind that
    // brought nothing), or nothing can be decoded.
    virtual bool HasEnded() const = 0;

    // Copies the bytes (borrowed) behind the queued ones; false without memory.
    [[nodiscard]] bool Append(const uint8_t* bytes, uint32_t length);
    // The read-ahead factor as the fill counts it.
    int64_t ReadAheadFactor() const { return m_readAhead <= 0 ? 1 : m_readAhead; }
    bool IsLooping() const { return m_loop; }
    void SetBlockSize(uint32_t samples, uint32_t bytes);

private:
    uint32_t m_blockSamples;
    uint32_t m_blockBytes;
    std::deque<std::unique_ptr<uint8_t[]>> m_blocks; // owned; each of m_blockBytes bytes
    uint32_t m_lastFill = 0;                         // bytes used in the last block
    uint32_t m_readOffset = 0;                       // bytes read from the first block
    int64_t m_unread = 0;
    int32_t m_readAhead = 1;
    bool m_loop = false;
};
