/*
 * Recognises a WAVE head, gathers its chunks and hands out the data chunk's bytes unchanged.
 * Recognize feeds the reader the rest of the head and FeedHeaderData the later pieces; the chunks
 * come back through OnChunk, which keeps the pointers and the offset that the getters and ranges
 * rest on. The play position is m_consumed: GetNextRange only looks at it and Decode moves it, so
 * each range must be decoded before the next is asked for.
 */
#include "resource/audio/wave/CLQAudioWave.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "resource/audio/wave/CLQWaveObjData.h"
#include "resource/audio/wave/CLQWaveObjFact.h"
#include "resource/audio/wave/CLQWaveObjFactory.h"
#include "resource/audio/wave/CLQWaveObjFmt.h"

std::unique_ptr<CLQAudioBase> CLQAudioWave::Recognize(const uint8_t* head, size_t length)
{
    // The length test comes first, so that both comparisons stay inside the head.
    if (head == nullptr || length < kRiffHeader || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return nullptr;
    CLQWaveObjFactory* factory = CLQWaveObjFactory::Get();
    if (factory == nullptr)
        return nullptr;
    std::unique_ptr<CLQAudioWave> wave(new (std::nothrow) CLQAudioWave(factory));
    if (!wave)
        return nullptr;
    uint64_t skip = 0;
    // The skip is what remains of a passed-over chunk beyond this piece: data content at 44 of
    // 100000 bytes, with a head of 1024, leaves 99020 for the track to seek over.
    wave->m_reader.Feed(head + kRiffHeader, static_cast<uint32_t>(length - kRiffHeader), skip);
    wave->m_continuation = static_cast<int64_t>(skip);
    if (wave->IsRefused())
        return nullptr;
    return wave;
}

bool CLQAudioWave::FeedHeaderData(const uint8_t* bytes, uint32_t length)
{
    uint64_t skip = 0;
    bool goesOn = m_reader.Feed(bytes, length, skip);
    m_continuation = static_cast<int64_t>(skip);
    return goesOn;
}

// The latest chunk of each kind counts; the data offset is the content's place in the file.
bool CLQAudioWave::OnChunk(IPAObject* object)
{
    switch (object->GetId()) {
    case PAChunkId("fmt "):
        m_format = static_cast<const CLQWaveObjFmt*>(object);
        // Set anew by each format chunk, so a later PCM one lifts an earlier refusal.
        m_refused = !m_format->IsPcm();
        break;
    case PAChunkId("fact"):
        m_fact = static_cast<const CLQWaveObjFact*>(object);
        break;
    case PAChunkId("data"):
        m_data = static_cast<const CLQWaveObjData*>(object);
        // The reader counts from the first chunk, after the 12 header bytes. A 16-byte format
        // chunk (24 with its header) and the data header (8) put the content at 32, so at 44 in
        // the file.
        m_dataOffset = static_cast<int64_t>(m_data->GetContentOffset()) + kRiffHeader;
        break;
    default:
        break;
    }
    return true;
}

uint32_t CLQAudioWave::GetSampleRate()
{
    return m_format != nullptr && !m_refused ? m_format->GetSampleRate() : 0;
}

uint32_t CLQAudioWave::GetChannels()
{
    return m_format != nullptr && !m_refused ? m_format->GetChannels() : 0;
}

uint32_t CLQAudioWave::GetBitsPerSample()
{
    if (m_format == nullptr || m_refused)
        return 0;
    uint32_t bits = m_format->GetBitsPerSample();
    // A stored 0 counts as 16 bits; passed on as 0 it would give a block of no bytes and make the
    // track invalid.
    return bits == 0 ? 16 : bits;
}

uint32_t CLQAudioWave::GetDataSize() const
{
    return m_data != nullptr ? m_data->GetSize() : 0;
}

// A file without a data chunk, or of a refused format, has nothing to play.
int64_t CLQAudioWave::GetNextRange(int64_t& length)
{
    if (m_data == nullptr || m_refused) {
        length = 0;
        return 0;
    }
    // The length comes in as the most wanted and goes out as what is left: 3528 asked with 1000
    // left gives 1000, then 0, which a fill takes as the end.
    int64_t left = std::max<int64_t>(0, int64_t{GetDataSize()} - m_consumed);
    length = std::min(length, left);
    return m_dataOffset + m_consumed;
}

// The data chunk's content, as GetNextRange hands it out: nothing without one or for a
// refused format.
bool CLQAudioWave::GetPassThroughRange(int64_t& offset, int64_t& size)
{
    const bool playable = m_data != nullptr && !m_refused;
    offset = playable ? m_dataOffset : 0;
    size = playable ? int64_t{GetDataSize()} : 0;
    return true;
}

const uint8_t* CLQAudioWave::Decode(const uint8_t* bytes, uint32_t length, uint32_t& outLength)
{
    // Counts the bytes really read, so after a short read the next range starts at the first byte
    // missed. The answer is the caller's own buffer, valid until its next read.
    m_consumed += length;
    outLength = length;
    return bytes;
}

bool CLQAudioWave::SeekBytes(int64_t offset)
{
    if (m_data == nullptr || m_refused)
        return false;
    // A place beyond the data becomes its end, where the next range is empty; a negative one
    // becomes the start.
    m_consumed = std::clamp<int64_t>(offset, 0, GetDataSize());
    return true;
}
