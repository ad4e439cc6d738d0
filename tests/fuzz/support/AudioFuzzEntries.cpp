#include "support/AudioFuzzEntries.h"

#include <cstring>
#include <vector>

#include "AV/IAVTrackAudio.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "support/FuzzCheck.h"

namespace {

// Every decoded byte comes from input bytes: a WAVE plays its data once, an MP3 frame of
// at least 24 bytes gives at most 4608. Reading past the bound means the track repeats.
constexpr size_t kBytesPerInputByte = 200;

void ReadTrackOnce(const uint8_t* data, size_t size, const char* target)
{
    IAVTrackAudio* track = CreateTrackFromMemory(data, static_cast<int32_t>(size), 0);
    if (track == nullptr)
        return;
    std::vector<uint8_t> buffer(3001);
    size_t total = 0;
    const size_t bound = size * kBytesPerInputByte + 65536;
    for (;;) {
        uint32_t read = track->Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
        FuzzCheck(read <= buffer.size(), target, "a read beyond the request");
        if (read == 0)
            break;
        total += read;
        FuzzCheck(total <= bound, target, "more bytes than the input holds");
    }
    FuzzCheck(track->IsFinished(), target, "a track that reads nothing more is not finished");
    track->Release();
}

// Looping, a track must still come back from each read, whatever it plays.
void ReadTrackLooping(const uint8_t* data, size_t size, const char* target)
{
    IAVTrackAudio* track = CreateTrackFromMemory(data, static_cast<int32_t>(size), 0);
    if (track == nullptr)
        return;
    track->SetLoop(true);
    std::vector<uint8_t> buffer(4096);
    for (int i = 0; i < 8 && !track->IsFinished(); ++i) {
        uint32_t read = track->Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
        FuzzCheck(read <= buffer.size(), target, "a read beyond the request");
    }
    track->Release();
}

} // namespace

int FuzzAudioWave(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    ReadTrackOnce(data, size, "audio_wave");
    ReadTrackLooping(data, size, "audio_wave");
    return 0;
}

int FuzzAudioMp3(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // As they come, recognised by their frames, and behind an ID3v1 tag, recognised by it.
    ReadTrackOnce(data, size, "audio_mp3");
    std::vector<uint8_t> tagged(data, data + size);
    static const char kTag[] = "TAGfuzz";
    tagged.resize(size + 128, 0);
    std::memcpy(tagged.data() + size, kTag, sizeof kTag - 1);
    ReadTrackOnce(tagged.data(), tagged.size(), "audio_mp3");
    ReadTrackLooping(tagged.data(), tagged.size(), "audio_mp3");
    return 0;
}
