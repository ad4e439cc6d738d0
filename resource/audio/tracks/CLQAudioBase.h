#pragma once

#include <cstdint>

// A decoder a file track drives: it tells the track where the next data lies in the stream
// and turns those bytes into PCM. The defaults are a decoder that recognises nothing: no
// format, no data, no frames.
class CLQAudioBase
{
public:
    CLQAudioBase() = default;
    virtual ~CLQAudioBase() = default;
    CLQAudioBase(const CLQAudioBase&) = delete;
    CLQAudioBase& operator=(const CLQAudioBase&) = delete;

    virtual uint32_t GetSampleRate() { return 0; }
    virtual uint32_t GetChannels() { return 0; }
    virtual uint32_t GetBitsPerSample() { return 0; }
    // Whether the data is a sequence of frames, each with a header to parse.
    virtual bool HasFrameHeaders() { return false; }
    // Bytes to read for a frame header, and the stream offset of the next one.
    virtual uint32_t GetHeaderSize() { return 0; }
    virtual int64_t GetHeaderPosition() { return 0; }
    // The stream offset of the next data to decode; length comes in as the block size and
    // goes out as the number of bytes to read (0 at the end, below 0 on a fault).
    virtual int64_t GetNextRange(int64_t& length);
    // Takes header bytes (borrowed for the call); answers whether more are wanted.
    virtual bool FeedHeaderData(const uint8_t* bytes, uint32_t length);
    // Whether the decoder still reads its header data.
    virtual bool WantsHeaderData() { return false; }
    virtual bool ParseFrameHeader(const uint8_t* bytes, uint32_t length);
    // PCM of the bytes (borrowed for the call), valid until the next Decode; outLength gets
    // its length. The default answers the input itself.
    virtual const uint8_t* Decode(const uint8_t* bytes, uint32_t length, uint32_t& outLength);
    virtual void Rewind() {}
    virtual bool SeekBytes(int64_t offset);
    virtual void SelectChannels(bool left, bool right);
    // For a decoder whose Decode answers its input unchanged and only counts it: its data as
    // one range of the stream, read in order, so that a track may read the stream straight
    // into its caller's buffer and count what it read with CountPassedThrough. Valid once the
    // header data is read; false for a decoder that changes its data.
    virtual bool GetPassThroughRange(int64_t& /*offset*/, int64_t& /*size*/) { return false; }
    // The data bytes decoded so far.
    int64_t GetConsumed() const { return m_consumed; }
    // Counts data bytes a track read from a pass-through range.
    void CountPassedThrough(uint32_t length) { m_consumed += length; }

    // The stream offset, relative to where the track's last header read ended, at which
    // header reading goes on.
    int64_t GetContinuation() const { return m_continuation; }

protected:
    int64_t m_continuation = 0;
    int64_t m_consumed = 0; // data bytes decoded
    bool m_left = true;
    bool m_right = true;
};
