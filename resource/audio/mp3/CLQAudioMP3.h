#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "resource/audio/tracks/CLQAudioBase.h"
#include "resource/compression/bits/CLQBitBuffer.h"

class CLQMP3ObjFrame;
class CLQMP3ObjInfo;

// note [recognising a stream]
// An MPEG audio file is recognised by an ID3v1 tag at its end, or by its first two frames:
// at the audio start (behind an ID3v2 tag, passed over by its size) a Layer III header with
// a bit rate, and where that frame ends either the end of the file or a second such header
// of the same version, rate and channels. Random bytes seldom hold a header, and almost
// never two a frame apart. A file whose first frame is of Layer I or II, or of free format
// (bit-rate index 0), is refused whatever its tags: this decoder reads only Layer III frames
// whose header gives their length.
//
// note [stray bytes]
// After the first frame, a header that is not where the previous frame ends (bytes an editor
// or a broken copy left between frames, or a frame of another layer) is searched for in the
// kHeaderProbe bytes read for the header: the first sync there that starts a Layer III frame
// of the stream (same version, rate and channels) followed by another one, or reaching the
// end of the audio exactly, is taken and the bytes before it are passed over. Without one
// the data ends. A header of the stream where the previous frame ends is taken unless the
// bytes where its own frame ends are no header of the stream and a search finds a frame
// inside its own: so stray bytes that begin like a header are passed over too, while a frame
// followed by stray bytes, or the last frame before another tag, still plays. The first
// header is not searched for.

// The MP3 decoder's frame walk: it recognises an MPEG audio file (see note [recognising a
// stream]) and walks it frame by frame, passing over stray bytes between frames (see note
// [stray bytes]), and decodes each frame's Layer III data into interleaved 16-bit samples.
class CLQAudioMP3 final : public CLQAudioBase
{
public:
    static constexpr uint32_t kId3v1Size = 128;
    static constexpr uint32_t kId3v2HeaderSize = 10;
    // The bytes read for a frame header: the header and room to search past stray bytes
    // for a frame and the header behind it (a Layer III frame is at most 1441 bytes long).
    static constexpr uint32_t kHeaderProbe = 4096;

    ~CLQAudioMP3() override;

    // Where the first frame header is expected: behind the ID3v2 tag that head begins with,
    // else 0.
    static int64_t AudioStartOf(const uint8_t* head, size_t headLength);
    // Null when the bytes are not an MPEG audio file this decoder reads (or without memory).
    // frames holds framesLength bytes from the audio start (kHeaderProbe of them are enough;
    // null when there are none). streamSize bounds what the ID3v2 tag reader buffers and
    // where the audio ends.
    static std::unique_ptr<CLQAudioBase> Recognize(const uint8_t* head, size_t headLength,
                                                   const uint8_t* tail, size_t tailLength, int64_t streamSize,
                                                   const uint8_t* frames, size_t framesLength);
    // The same with the frames taken from the head.
    static std::unique_ptr<CLQAudioBase> Recognize(const uint8_t* head, size_t headLength,
                                                   const uint8_t* tail, size_t tailLength,
                                                   int64_t streamSize);

    uint32_t GetSampleRate() override;
    uint32_t GetChannels() override;
    uint32_t GetBitsPerSample() override { return 16; }
    bool HasFrameHeaders() override { return true; }
    uint32_t GetHeaderSize() override { return kHeaderProbe; }
    int64_t GetHeaderPosition() override { return m_audioStart + m_consumed; }
    int64_t GetNextRange(int64_t& length) override;
    bool FeedHeaderData(const uint8_t* bytes, uint32_t length) override;
    bool WantsHeaderData() override;
    bool ParseFrameHeader(const uint8_t* bytes, uint32_t length) override;
    const uint8_t* Decode(const uint8_t* bytes, uint32_t length, uint32_t& outLength) override;

    // Where the first frame header is expected: the ID3v2 tag's length, 0 without one.
    int64_t GetAudioStart() const { return m_audioStart; }
    // The current frame's data length (after the header and the CRC word).
    int64_t GetDataLength() const { return m_dataLength; }
    uint32_t GetFramesParsed() const { return m_framesParsed; }
    // Stray bytes passed over between frames.
    int64_t GetBytesSkipped() const { return m_bytesSkipped; }
    uint16_t GetCrcWord() const { return m_crcWord; }
    const CLQMP3ObjInfo* GetTagReader() const { return m_tagReader.get(); }

private:
    CLQAudioMP3();

    CLQMP3ObjFrame* FrameDecoder();
    // Takes the header at the start of the bytes; false when it is none of Layer III.
    bool TakeHeader(const uint8_t* bytes, uint32_t length);
    // Whether the frame whose header begins the bytes is followed by what may follow a frame.
    bool IsFollowed(const uint8_t* bytes, uint32_t length) const;
    // The offset in the bytes (read at the header position) of the next frame of the
    // stream, -1 when there is none; see note [stray bytes].
    int64_t FindNextFrame(const uint8_t* bytes, uint32_t length) const;

    uint8_t m_id3v1[kId3v1Size] = {};
    uint8_t m_header[4] = {};
    uint8_t m_first[4] = {}; // the first frame's header, which later frames match
    bool m_hasHeader = false;
    int64_t m_audioStart = 0;
    int64_t m_audioEnd = 0; // the stream's size, less an ID3v1 tag
    int64_t m_bytesSkipped = 0;
    int64_t m_dataLength = 0;
    uint16_t m_crcWord = 0;
    uint16_t m_headerCrc = 0; // over header bytes 2 and 3; compared with nothing
    uint32_t m_framesParsed = 0;
    std::unique_ptr<CLQMP3ObjInfo> m_tagReader;
    // The frame decoders, made for the first frame of their version and kept.
    std::unique_ptr<CLQMP3ObjFrame> m_frameV10;
    std::unique_ptr<CLQMP3ObjFrame> m_frameV2x;
    CLQBitBuffer m_frameBits;
};
