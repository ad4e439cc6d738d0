#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/object/RefPtr.h"
#include "resource/audio/tracks/CLQAudioBase.h"
#include "resource/audio/tracks/CLQTrackAudioData.h"

class ICOByteStream;

// A track over a stream and the decoder that recognised it: it reads the decoder's header
// data at creation, then decodes ahead into 20 ms blocks as it is read.
class CLQTrackAudioFile final : public CLQTrackAudioData
{
public:
    // Blocks above this size leave the decoder invalid: no 20 ms of PCM comes near it.
    static constexpr uint64_t kBlockLimit = uint64_t{1} << 20;
    // How much of the stream one header read takes.
    static constexpr uint32_t kHeaderPiece = 8192;

    // Takes a reference to the stream and owns the decoder; reads the header data, the first
    // frame header and queues a first block where the data allows.
    CLQTrackAudioFile(ICOByteStream* stream, std::unique_ptr<CLQAudioBase> decoder, uint32_t trackOption);
    ~CLQTrackAudioFile() override;

    bool Seek(int32_t blockIndex) override;
    uint32_t GetSampleRate() override { return m_decoder->GetSampleRate(); }
    uint32_t GetChannels() override { return m_decoder->GetChannels(); }
    uint32_t GetBitsPerSample() override { return m_decoder->GetBitsPerSample(); }
    void SelectChannels(bool left, bool right) override { m_decoder->SelectChannels(left, right); }

    bool IsDecoderValid() const { return m_valid; }
    // The decoder, for the tests' look at what it read.
    const CLQAudioBase* GetDecoder() const { return m_decoder.get(); }

private:
    void Fill(int64_t target) override;
    uint32_t ReadDirect(uint8_t* buffer, uint32_t length) override;
    bool HasEnded() const override { return !m_valid || m_ended; }

    void ReadHeaderData();
    [[nodiscard]] bool ReadFrameHeader();
    void SetBlockSizeFromFormat();
    // Reads length bytes at offset into m_scratch; the count read, 0 where the stream cannot
    // stand at the offset.
    uint32_t ReadAt(int64_t offset, uint32_t length);
    // Rewinds for the loop; false when the last rewind brought no bytes (the data is empty).
    [[nodiscard]] bool RewindForLoop(bool& rewoundWithoutBytes);

    RefPtr<ICOByteStream> m_stream;
    std::unique_ptr<CLQAudioBase> m_decoder;
    std::vector<uint8_t> m_scratch; // the bytes of one read
    // The decoder's pass-through range, taken once its header data is read.
    bool m_passThrough = false;
    int64_t m_passOffset = 0;
    int64_t m_passSize = 0;
    bool m_valid = false;
    bool m_ended = false; // a fill met the end of the data (looping: a rewind brought nothing)
};
