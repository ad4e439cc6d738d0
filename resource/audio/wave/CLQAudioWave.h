#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "resource/audio/riff/CPAObjectReader.h"
#include "resource/audio/riff/IPAObject.h"
#include "resource/audio/tracks/CLQAudioBase.h"

class CLQWaveObjFact;
class CLQWaveObjFmt;
class CLQWaveObjData;

// The WAVE decoder: it reads the whole chunk stream at the track's creation (skipping
// contents it does not keep), then hands out the data chunk's bytes unchanged with the
// format chunk's rate, channels and bits. Only integer PCM is handed out: a file whose
// format chunk names another format (float, a-law, u-law, compressed) is refused. When the
// format chunk lies in the head, Recognize declines the file (the track factory then
// answers its empty track); when it comes later, the decoder reports no format and no data.
class CLQAudioWave final : public CLQAudioBase, public IPAObjectNotifier
{
public:
    // "RIFF" and "WAVE" in their places, and the chunks the rest of the head holds read; null
    // when the head is not a WAVE (or without memory).
    static std::unique_ptr<CLQAudioBase> Recognize(const uint8_t* head, size_t length);

    uint32_t GetSampleRate() override;
    uint32_t GetChannels() override;
    uint32_t GetBitsPerSample() override;
    int64_t GetNextRange(int64_t& length) override;
    bool FeedHeaderData(const uint8_t* bytes, uint32_t length) override;
    bool WantsHeaderData() override { return true; }
    const uint8_t* Decode(const uint8_t* bytes, uint32_t length, uint32_t& outLength) override;
    void Rewind() override { m_consumed = 0; }
    bool SeekBytes(int64_t offset) override;
    bool GetPassThroughRange(int64_t& offset, int64_t& size) override;

    bool OnChunk(IPAObject* object) override;

    // The data chunk's offset in the file and its declared size; -1 and 0 without one.
    int64_t GetDataOffset() const { return m_dataOffset; }
    uint32_t GetDataSize() const;
    const CLQWaveObjFmt* GetFormat() const { return m_format; }
    const CLQWaveObjFact* GetFact() const { return m_fact; }
    // A format chunk was read and it is not PCM.
    bool IsRefused() const { return m_refused; }

private:
    // The bytes before the chunk stream: "RIFF", its size and "WAVE".
    static constexpr uint32_t kRiffHeader = 12;

    explicit CLQAudioWave(IPAObjectFactory* factory) : m_reader(factory, this) {}

    CPAObjectReader m_reader;
    const CLQWaveObjFmt* m_format = nullptr; // borrowed from the reader's tree: the latest
    const CLQWaveObjFact* m_fact = nullptr;  // borrowed, as the format
    const CLQWaveObjData* m_data = nullptr;  // borrowed, as the format
    int64_t m_dataOffset = -1;
    bool m_refused = false; // the latest format chunk's verdict, kept off the per-read path
};
