#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "resource/audio/tracks/CLQAudioBase.h"
#include "resource/compression/bits/CLQBitBuffer.h"

class CLQMP3ObjFrame;
class CLQMP3ObjInfo;

// The MP3 decoder's frame walk: it recognises an MPEG audio file by its tags (an ID3v1 tag
// at the end is required, an ID3v2 tag at the start is passed over) and walks it frame by
// frame, each header following the previous frame directly, and decodes each frame's data as
// Layer III into interleaved 16-bit samples.
class CLQAudioMP3 final : public CLQAudioBase
{
public:
    static constexpr uint32_t kId3v1Size = 128;
    static constexpr uint32_t kId3v2HeaderSize = 10;

    ~CLQAudioMP3() override;

    // Null when the tail holds no ID3v1 tag (or without memory). streamSize bounds what the
    // ID3v2 tag reader buffers.
    static std::unique_ptr<CLQAudioBase> Recognize(const uint8_t* head, size_t headLength,
                                                   const uint8_t* tail, size_t tailLength,
                                                   int64_t streamSize);

    uint32_t GetSampleRate() override;
    uint32_t GetChannels() override;
    uint32_t GetBitsPerSample() override { return 16; }
    bool HasFrameHeaders() override { return true; }
    uint32_t GetHeaderSize() override { return 6; }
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
    uint16_t GetCrcWord() const { return m_crcWord; }
    const CLQMP3ObjInfo* GetTagReader() const { return m_tagReader.get(); }

private:
    CLQAudioMP3();

    CLQMP3ObjFrame* FrameDecoder();

    uint8_t m_id3v1[kId3v1Size] = {};
    uint8_t m_header[4] = {};
    bool m_hasHeader = false;
    int64_t m_audioStart = 0;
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
