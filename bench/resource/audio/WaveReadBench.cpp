// Reading a WAVE file through a track against libsndfile's sf_read_raw on the same file in
// memory in the same run: 5 minutes of 44100 Hz stereo 16-bit irregular samples, read in
// 20 ms pieces (3528 bytes), as a playback device asks. libsndfile reads through its
// virtual I/O over the very bytes the track's memory stream holds.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include <sndfile.h>

#include <benchmark/benchmark.h>

#include "AV/IAVTrackAudio.h"
#include "common/object/MakeRef.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/WaveFileBytes.h"

namespace {

constexpr uint32_t kPiece = 3528;

const std::string& FiveMinuteWave()
{
    static const std::string file = PcmWave(44100, 2, 16, IrregularBytes(size_t{44100} * 4 * 300, 11));
    return file;
}

struct MemoryFile
{
    const uint8_t* bytes;
    sf_count_t size;
    sf_count_t at = 0;
};

sf_count_t MemoryLength(void* user)
{
    return static_cast<MemoryFile*>(user)->size;
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t size = file->size;
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->at : size;
    file->at = std::clamp<sf_count_t>(base + offset, 0, size);
    return file->at;
}

sf_count_t MemoryRead(void* buffer, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t size = file->size;
    sf_count_t n = std::min(count, size - file->at);
    std::memcpy(buffer, file->bytes + file->at, static_cast<size_t>(n));
    file->at += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t MemoryTell(void* user)
{
    return static_cast<MemoryFile*>(user)->at;
}

void BM_WaveThroughTrack(benchmark::State& state)
{
    const std::string& file = FiveMinuteWave();
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(file.data(), static_cast<int64_t>(file.size()), "bench");
    std::string piece(kPiece, '\0');
    size_t total = 0;
    for (auto _ : state) {
        IAVTrackAudio* track = CreateTrackFromStream(stream.Get(), 0);
        total = 0;
        while (uint32_t read = track->Read(piece.data(), kPiece))
            total += read;
        track->Release();
        benchmark::DoNotOptimize(piece.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_WaveThroughTrack)->Unit(benchmark::kMillisecond);

void BM_WaveThroughLibsndfile(benchmark::State& state)
{
    // The same bytes as the track reads: a memory stream's own copy of the file.
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(
        FiveMinuteWave().data(), static_cast<int64_t>(FiveMinuteWave().size()), "bench");
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    std::string piece(kPiece, '\0');
    size_t total = 0;
    for (auto _ : state) {
        MemoryFile memory{stream->GetData(), stream->GetSize()};
        SF_INFO info{};
        SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
        if (sound == nullptr) {
            state.SkipWithError("libsndfile refused the file");
            return;
        }
        total = 0;
        while (sf_count_t read = sf_read_raw(sound, piece.data(), kPiece))
            total += static_cast<size_t>(read);
        sf_close(sound);
        benchmark::DoNotOptimize(piece.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_WaveThroughLibsndfile)->Unit(benchmark::kMillisecond);

} // namespace
