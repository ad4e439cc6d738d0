/*
 * Chooses a decoder by the data's own bytes and wraps it in a track. The memory and Base64 entries
 * put a stream over their bytes and end in CreateTrackFromStream, which probes both ends of the
 * data, tries WAVE first and MP3 second, and hands the decoder to the track. The stream's position
 * is shared state: probing moves it, and the track reads on from wherever it is left.
 */
#include "resource/audio/tracks/TrackFactory.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "resource/audio/mp3/CLQAudioMP3.h"
#include "resource/audio/tracks/CLQTrackAudioFile.h"
#include "resource/audio/tracks/CLQTrackAudioNull.h"
#include "resource/audio/wave/CLQAudioWave.h"
#include "resource/module/Base64Decode.h"
#include "resource/streams/CLQByteStream.h"

namespace {

constexpr uint32_t kProbeBytes = 1024;

// Up to count bytes from offset.
std::vector<uint8_t> ReadProbe(ICOByteStream* stream, int64_t offset, uint32_t count)
{
    std::vector<uint8_t> bytes(count);
    stream->Seek(offset);
    // A short read shrinks the vector, so its size is the count of bytes really read; the head's
    // size later serves as a stream position.
    bytes.resize(stream->Read(bytes.data(), 1, count));
    return bytes;
}

IAVTrackAudio* TrackOverMemoryStream(CLQByteStream* stream, uint32_t trackOption)
{
    stream->Seek(0);
    return CreateTrackFromStream(stream, trackOption);
}

} // namespace

IAVTrackAudio* CreateTrackFromStream(ICOByteStream* stream, uint32_t trackOption)
{
    if (stream == nullptr || !stream->IsOpen())
        return new (std::nothrow) CLQTrackAudioNull();
    std::vector<uint8_t> head = ReadProbe(stream, 0, kProbeBytes);
    int64_t size = stream->GetSize();
    // From 1024 bytes up the tail is the last 1024, overlapping the head in a file of 1500 (from
    // 476); a file of 600 is read whole.
    std::vector<uint8_t> tail = size >= kProbeBytes ? ReadProbe(stream, size - kProbeBytes, kProbeBytes)
                                                    : ReadProbe(stream, 0, static_cast<uint32_t>(size));
    std::unique_ptr<CLQAudioBase> decoder = CLQAudioWave::Recognize(head.data(), head.size());
    if (!decoder) {
        // MP3 is recognised by its first frames, which an ID3v2 tag may put past the head.
        int64_t start = CLQAudioMP3::AudioStartOf(head.data(), head.size());
        std::vector<uint8_t> frames =
            start < size ? ReadProbe(stream, start, CLQAudioMP3::kHeaderProbe) : std::vector<uint8_t>();
        decoder = CLQAudioMP3::Recognize(head.data(), head.size(), tail.data(), tail.size(), size,
                                         frames.data(), frames.size());
    }
    // The decoder has already seen the head, and the track's header reading starts from the
    // current position plus the decoder's skip. Left where the last probe ended, it would feed the
    // wrong bytes.
    stream->Seek(static_cast<int64_t>(head.size()));
    if (!decoder)
        return new (std::nothrow) CLQTrackAudioNull();
    // The track's constructor fills vectors, which throw when memory runs out even where new
    // itself succeeded.
    try {
        return new CLQTrackAudioFile(stream, std::move(decoder), trackOption);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

IAVTrackAudio* CreateTrackFromMemory(const void* bytes, int32_t length, uint32_t trackOption)
{
    if (bytes == nullptr || length <= 0)
        return nullptr;
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(bytes, length, nullptr);
    if (!stream || !stream->IsOpen())
        return nullptr;
    // The local reference goes on return; a file track holds its own, so the stream lives as long
    // as that track.
    return TrackOverMemoryStream(stream.Get(), trackOption);
}

IAVTrackAudio* CreateTrackFromBase64(const char* text, uint32_t trackOption)
{
    if (text == nullptr)
        return nullptr;
    size_t length = std::strlen(text);
    // Base64 turns four characters into at most three bytes, so the text's length is always room
    // enough: 8 characters give up to 6 bytes.
    std::unique_ptr<unsigned char[]> decoded(new (std::nothrow) unsigned char[length + 1]);
    if (!decoded)
        return nullptr;
    int count = Base64Decode(text, decoded.get(), '/');
    if (count <= 0)
        return nullptr;
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(decoded.get(), count, nullptr);
    if (!stream || !stream->IsOpen())
        return nullptr;
    return TrackOverMemoryStream(stream.Get(), trackOption);
}
