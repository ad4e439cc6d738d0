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

// The 11-bit sync, a version, a layer and a rate index that exist.
bool IsFrameHeader(const uint8_t* bytes)
{
    return bytes[0] == 0xFF && bytes[1] >= 0xE0 && VersionOf(bytes) != MP3Version::Reserved &&
           ((bytes[1] >> 1) & 3) != 0 && ((bytes[2] >> 2) & 3) != 3;
}

// The layer field of Layer III.
constexpr uint32_t kLayer3 = 1;

bool IsLayer3(const uint8_t* header)
{
    return ((header[1] >> 1) & 3) == kLayer3;
}

// The frame's length in bytes: header, CRC word and data.
int64_t FrameLengthOf(const uint8_t* header)
{
    MP3Version version = VersionOf(header);
    uint32_t layer = (header[1] >> 1) & 3;
    return int64_t{MP3FrameCoefficient(version, layer)} * MP3BitRate(version, layer, header[2] >> 4) /
               MP3SampleRate(version, (header[2] >> 2) & 3) +
           ((header[2] >> 1) & 1);
}

// Whether the header starts a frame of the stream whose first header is first: the same
// version, layer and rate, and one channel or two alike, which no frame of a stream changes.
bool SameStream(const uint8_t* header, const uint8_t* first)
{
    return IsFrameHeader(header) && (header[1] & 0xFE) == (first[1] & 0xFE) &&
           (header[2] & 0x0C) == (first[2] & 0x0C) && ((header[3] >> 6) == 3) == ((first[3] >> 6) == 3);
}

// A Layer III frame with a bit rate (so with a length) that belongs to the stream.
int64_t StreamFrameLength(const uint8_t* header, const uint8_t* first)
{
    if (!SameStream(header, first) || !IsLayer3(header))
        return 0;
    uint32_t index = header[2] >> 4;
    return index != 0 && index != 15 ? FrameLengthOf(header) : 0;
}

} // namespace

CLQAudioMP3::CLQAudioMP3() = default;
CLQAudioMP3::~CLQAudioMP3() = default;

std::unique_ptr<CLQAudioBase> CLQAudioMP3::Recognize(const uint8_t* head, size_t headLength,
                                                     const uint8_t* tail, size_t tailLength,
                                                     int64_t streamSize)
{
    int64_t start = AudioStartOf(head, headLength);
    bool inHead = start < int64_t(headLength);
    return Recognize(head, headLength, tail, tailLength, streamSize, inHead ? head + start : nullptr,
                     inHead ? headLength - size_t(start) : 0);
}

// The tag length is the size plus the 10-byte header for every version, and 10 more for a
// v2.4 footer; a v2.2 or v2.4 tag taken at its bare size would start the audio 10 bytes
// early and give none.
int64_t CLQAudioMP3::AudioStartOf(const uint8_t* head, size_t headLength)
{
    if (head == nullptr || headLength < kId3v2HeaderSize || std::memcmp(head, "ID3", 3) != 0)
        return 0;
    bool footer = head[3] == 4 && (head[5] & 0x10) != 0;
    return int64_t{SyncsafeSize(head)} + kId3v2HeaderSize + (footer ? kId3v2HeaderSize : 0);
}

// see note [recognising a stream] in the header
std::unique_ptr<CLQAudioBase> CLQAudioMP3::Recognize(const uint8_t* head, size_t headLength,
                                                     const uint8_t* tail, size_t tailLength,
                                                     int64_t streamSize, const uint8_t* frames,
                                                     size_t framesLength)
{
    bool tagged = head != nullptr && headLength >= 3 && std::memcmp(head, "ID3", 3) == 0;
    if (tagged && headLength < kId3v2HeaderSize)
        return nullptr;
    const uint8_t* id3v1 =
        tail != nullptr && tailLength >= kId3v1Size ? tail + tailLength - kId3v1Size : nullptr;
    if (id3v1 != nullptr && std::memcmp(id3v1, "TAG", 3) != 0)
        id3v1 = nullptr;
    if (frames == nullptr)
        framesLength = 0;
    // A first frame this decoder cannot play (Layer I or II, free format) refuses the file.
    bool framed = framesLength >= 4 && IsFrameHeader(frames);
    if (framed && (!IsLayer3(frames) || (frames[2] >> 4) == 0))
        return nullptr;
    int64_t start = AudioStartOf(head, headLength);
    if (id3v1 == nullptr) {
        int64_t length = framed ? StreamFrameLength(frames, frames) : 0;
        if (length == 0)
            return nullptr;
        bool endsTheFile = start + length == streamSize;
        bool followed = int64_t(framesLength) >= length + 4 && StreamFrameLength(frames + length, frames) > 0;
        if (!endsTheFile && !followed)
            return nullptr;
    }
    std::unique_ptr<CLQAudioMP3> mp3(new (std::nothrow) CLQAudioMP3());
    if (!mp3)
        return nullptr;
    mp3->m_audioEnd = streamSize;
    if (id3v1 != nullptr) {
        std::memcpy(mp3->m_id3v1, id3v1, kId3v1Size);
        mp3->m_id3v1[126] = 0;
        mp3->m_audioEnd -= kId3v1Size;
    }
    if (!tagged)
        return mp3;
    uint32_t size = SyncsafeSize(head);
    mp3->m_audioStart = start;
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

// The first header must stand at the audio start. A later one that is not where the
// previous frame ends is searched for, see note [stray bytes] in the header.
bool CLQAudioMP3::ParseFrameHeader(const uint8_t* bytes, uint32_t length)
{
    if (bytes == nullptr || length < 4)
        return false;
    if (m_framesParsed == 0)
        return TakeHeader(bytes, length);
    if (GetHeaderPosition() >= m_audioEnd)
        return false;
    bool expected = SameStream(bytes, m_first);
    if (expected && IsFollowed(bytes, length))
        return TakeHeader(bytes, length);
    // A frame found inside the expected one shows its header false; one found behind it
    // shows stray bytes after a true frame.
    int64_t skip = FindNextFrame(bytes, length);
    if (expected && (skip <= 0 || skip >= FrameLengthOf(bytes)))
        return TakeHeader(bytes, length);
    if (skip <= 0)
        return false;
    m_consumed += skip;
    m_bytesSkipped += skip;
    return TakeHeader(bytes + skip, length - uint32_t(skip));
}

// Where the frame ends there is the end of the audio, another header of the stream, or
// something past the bytes at hand, which the next call will judge.
bool CLQAudioMP3::IsFollowed(const uint8_t* bytes, uint32_t length) const
{
    int64_t frameLength = FrameLengthOf(bytes);
    int64_t next = m_audioStart + m_consumed + frameLength;
    return frameLength <= 0 || next >= m_audioEnd || frameLength + 4 > int64_t(length) ||
           SameStream(bytes + frameLength, m_first);
}

int64_t CLQAudioMP3::FindNextFrame(const uint8_t* bytes, uint32_t length) const
{
    int64_t position = m_audioStart + m_consumed;
    for (int64_t at = 1; at + 4 <= int64_t(length) && position + at < m_audioEnd; ++at) {
        if (bytes[at] != 0xFF)
            continue;
        int64_t frameLength = StreamFrameLength(bytes + at, m_first);
        if (frameLength == 0)
            continue;
        int64_t next = at + frameLength;
        if (position + next == m_audioEnd ||
            (next + 4 <= int64_t(length) && StreamFrameLength(bytes + next, m_first) > 0))
            return at;
    }
    return -1;
}

// Free format (index 0) and the bad index 15 give a data length below 1, which ends the
// data. Layer I and II frames are never taken for Layer III.
bool CLQAudioMP3::TakeHeader(const uint8_t* bytes, uint32_t length)
{
    if (length < 4 || !IsFrameHeader(bytes) || !IsLayer3(bytes))
        return false;
    bool crc = (bytes[1] & 1) == 0;
    if (crc && length < 6)
        return false;
    if (m_framesParsed == 0)
        std::memcpy(m_first, bytes, 4);
    int64_t frameLength = FrameLengthOf(bytes);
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
