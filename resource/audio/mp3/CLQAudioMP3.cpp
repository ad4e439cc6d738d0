#include "resource/audio/mp3/CLQAudioMP3.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "resource/audio/mp3/CLQMP3ObjFrameV10.h"
#include "resource/audio/mp3/CLQMP3ObjFrameV2x.h"
#include "resource/audio/mp3/CLQMP3ObjInfo.h"
#include "resource/audio/mp3/MP3FrameTables.h"
#include "resource/audio/riff/IPAObject.h"
#include "resource/compression/zlib/Checksums.h"

namespace {

// The 28-bit size of an ID3v2 header: seven bits from each of bytes 6 to 9.
uint32_t SyncsafeSize(const uint8_t* header)
{
    return uint32_t{header[6] & 0x7Fu} << 21 | uint32_t{header[7] & 0x7Fu} << 14 |
           uint32_t{header[8] & 0x7Fu} << 7 | (header[9] & 0x7Fu);
}

MP3Version VersionOf(const uint8_t* header)
{
    return static_cast<MP3Version>((header[1] >> 3) & 3);
}

} // namespace

CLQAudioMP3::CLQAudioMP3() = default;
CLQAudioMP3::~CLQAudioMP3() = default;

// The tag length is the size plus the 10-byte header for every version, and 10 more for a
// v2.4 footer; a v2.2 or v2.4 tag taken at its bare size would start the audio 10 bytes
// early and give none.
std::unique_ptr<CLQAudioBase> CLQAudioMP3::Recognize(const uint8_t* head, size_t headLength,
                                                     const uint8_t* tail, size_t tailLength,
                                                     int64_t streamSize)
{
    if (tail == nullptr || tailLength < kId3v1Size)
        return nullptr;
    const uint8_t* id3v1 = tail + tailLength - kId3v1Size;
    if (std::memcmp(id3v1, "TAG", 3) != 0)
        return nullptr;
    bool tagged = head != nullptr && headLength >= 3 && std::memcmp(head, "ID3", 3) == 0;
    if (tagged && headLength < kId3v2HeaderSize)
        return nullptr;
    std::unique_ptr<CLQAudioMP3> mp3(new (std::nothrow) CLQAudioMP3());
    if (!mp3)
        return nullptr;
    std::memcpy(mp3->m_id3v1, id3v1, kId3v1Size);
    mp3->m_id3v1[126] = 0;
    if (!tagged)
        return mp3;
    uint32_t size = SyncsafeSize(head);
    bool footer = head[3] == 4 && (head[5] & 0x10) != 0;
    mp3->m_audioStart = int64_t{size} + kId3v2HeaderSize + (footer ? kId3v2HeaderSize : 0);
    int64_t held = std::max<int64_t>(0, streamSize - kId3v2HeaderSize);
    uint32_t limit = static_cast<uint32_t>(std::min<int64_t>(held, size));
    mp3->m_tagReader.reset(new (std::nothrow) CLQMP3ObjInfo(size, limit));
    if (!mp3->m_tagReader)
        return nullptr;
    mp3->FeedHeaderData(head + kId3v2HeaderSize, static_cast<uint32_t>(headLength - kId3v2HeaderSize));
    return mp3;
}

bool CLQAudioMP3::WantsHeaderData()
{
    return m_tagReader && !m_tagReader->IsComplete();
}

bool CLQAudioMP3::FeedHeaderData(const uint8_t* bytes, uint32_t length)
{
    if (!WantsHeaderData())
        return false;
    PAObjectCursor cursor;
    m_tagReader->Consume(bytes, length, cursor);
    m_continuation = 0;
    return !m_tagReader->IsComplete();
}

// The header must follow the previous frame directly. Free format (index 0) and the bad
// index 15 give a data length below 1, which ends the data.
bool CLQAudioMP3::ParseFrameHeader(const uint8_t* bytes, uint32_t length)
{
    if (bytes == nullptr || length < 4 || bytes[0] != 0xFF || bytes[1] < 0xE0)
        return false;
    MP3Version version = VersionOf(bytes);
    uint32_t layer = (bytes[1] >> 1) & 3;
    uint32_t rateIndex = (bytes[2] >> 2) & 3;
    if (version == MP3Version::Reserved || layer == 0 || rateIndex == 3)
        return false;
    bool crc = (bytes[1] & 1) == 0;
    if (crc && length < 6)
        return false;
    int64_t bitRate = MP3BitRate(version, layer, bytes[2] >> 4);
    int64_t frameLength =
        int64_t{MP3FrameCoefficient(version, layer)} * bitRate / MP3SampleRate(version, rateIndex) +
        ((bytes[2] >> 1) & 1);
    std::memcpy(m_header, bytes, 4);
    m_hasHeader = true;
    m_headerCrc = Crc16(bytes + 2, 2);
    m_dataLength = frameLength - 4;
    m_consumed += 4;
    if (crc) {
        m_dataLength -= 2;
        m_consumed += 2;
        m_crcWord = static_cast<uint16_t>(bytes[4] << 8 | bytes[5]);
    }
    ++m_framesParsed;
    return true;
}

// A frame without data (free format, a bad bit-rate index) ends the data.
int64_t CLQAudioMP3::GetNextRange(int64_t& length)
{
    length = !m_hasHeader ? 0 : m_dataLength > 0 ? m_dataLength : -1;
    return m_audioStart + m_consumed;
}

CLQMP3ObjFrame* CLQAudioMP3::FrameDecoder()
{
    MP3Version version = VersionOf(m_header);
    std::unique_ptr<CLQMP3ObjFrame>& frame = version == MP3Version::Mpeg1 ? m_frameV10 : m_frameV2x;
    if (!frame) {
        if (version == MP3Version::Mpeg1)
            frame.reset(new (std::nothrow) CLQMP3ObjFrameV10());
        else
            frame.reset(new (std::nothrow) CLQMP3ObjFrameV2x(version));
        if (frame)
            frame->SelectBands((m_header[2] >> 2) & 3);
    }
    return frame.get();
}

// With one channel it is output when either flag is set; with two, a channel whose flag is
// clear is left out and written as silence.
const uint8_t* CLQAudioMP3::Decode(const uint8_t* bytes, uint32_t length, uint32_t& outLength)
{
    m_consumed += length;
    outLength = 0;
    if (!m_hasHeader)
        return nullptr;
    CLQMP3ObjFrame* frame = FrameDecoder();
    if (frame == nullptr || !m_frameBits.InitFromBytes(bytes, bytes != nullptr ? int32_t(length) : 0))
        return nullptr;
    int channels = int(GetChannels());
    int first = m_left ? 0 : 1;
    int last = m_right ? 1 : 0;
    if (channels == 1) {
        first = 0;
        last = m_left || m_right ? 0 : -1;
    }
    int samples = frame->DecodeFrame(m_frameBits, m_header, first, last);
    outLength = uint32_t(samples * channels) * sizeof(int16_t);
    return reinterpret_cast<const uint8_t*>(frame->GetPcm());
}

uint32_t CLQAudioMP3::GetSampleRate()
{
    return m_hasHeader ? MP3SampleRate(VersionOf(m_header), (m_header[2] >> 2) & 3) : 0;
}

uint32_t CLQAudioMP3::GetChannels()
{
    if (!m_hasHeader)
        return 0;
    return (m_header[3] >> 6) == 3 ? 1 : 2;
}
