// MP3 decoding through a track against libmpg123 in process on the same bytes in memory,
// in the same run: 5 minutes of tones with noise bursts at irregular times, which sox and
// lame (128 kbit/s joint stereo, no bit reservoir, an ID3v1 tag; and once more with lame's
// defaults, the bit reservoir) write into a temporary folder when the benchmark starts. Each side decodes to
// 16-bit PCM in 20 ms pieces (3528 bytes), as a playback device asks: the track over a memory stream holding
// the file; libmpg123 fed the whole file, once on its generic decoder (no SIMD, like for like) and once on
// the decoder it picks for this processor.
#include <algorithm>
#include <cstdint>
#include <string>

#include <mpg123.h>

#include <benchmark/benchmark.h>

#include "AV/IAVTrackAudio.h"
#include "common/object/MakeRef.h"
#include "resource/audio/support/AudioToolFolder.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/streams/CLQByteStream.h"

namespace {

constexpr uint32_t kMp3Piece = 3528;

// The sox command for 300 s of segments: tones and sweeps of 1.5 to 9 s with bursts of
// white, pink or brown noise of 50 to 600 ms between them, lengths from a fixed sequence.
std::string IrregularSourceCommand()
{
    static const char* const kNoises[] = {"whitenoise", "pinknoise", "brownnoise"};
    uint32_t state = 12345;
    const auto next = [&state](uint32_t range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    std::string command = "sox -n -r 44100 -c 2 -b 16 source.wav";
    int millis = 0;
    for (int segment = 0; millis < 300000; ++segment) {
        int length =
            segment % 2 == 0 ? 1500 + static_cast<int>(next(7500)) : 50 + static_cast<int>(next(550));
        length = std::min(length, 300000 - millis);
        millis += length;
        command += segment == 0 ? " synth " : " : synth ";
        command += std::to_string(length / 1000.0);
        if (segment % 2 == 1) {
            command += std::string(" ") + kNoises[next(3)];
        } else {
            // Every other tone sweeps from its low frequency up to its high one.
            const uint32_t low = 100 + next(900);
            const std::string high = std::to_string(1000 + next(5000));
            command += " sine " + std::to_string(low);
            if (segment % 4 == 0)
                command += "-" + high;
            command += " sine " + high;
        }
        command += " vol 0.5";
    }
    return command;
}

// The two files' bytes; empty when sox or lame failed.
struct BenchFiles
{
    std::string plain;     // no bit reservoir, an ID3v1 tag
    std::string reservoir; // lame's defaults: the bit reservoir, an information frame, no tag
};

const BenchFiles& Files()
{
    static const BenchFiles files = [] {
        BenchFiles made;
        AudioToolFolder tools("mp3-bench");
        if (!tools.Run(IrregularSourceCommand()))
            return made;
        if (tools.Run("lame --quiet --nores -t --id3v1-only --tt bench -b 128 source.wav bench.mp3"))
            made.plain = tools.ReadFile("bench.mp3");
        if (tools.Run("lame --quiet -b 128 source.wav reservoir.mp3"))
            made.reservoir = tools.ReadFile("reservoir.mp3");
        return made;
    }();
    return files;
}

const std::string& FiveMinuteMp3()
{
    return Files().plain;
}

void DecodeThroughTrack(benchmark::State& state, const std::string& file)
{
    if (file.empty()) {
        state.SkipWithError("sox and lame made no file");
        return;
    }
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(file.data(), static_cast<int64_t>(file.size()), "bench.mp3");
    std::string piece(kMp3Piece, '\0');
    size_t total = 0;
    for (auto _ : state) {
        IAVTrackAudio* track = CreateTrackFromStream(stream.Get(), 0);
        total = 0;
        while (uint32_t read = track->Read(piece.data(), kMp3Piece))
            total += read;
        track->Release();
        benchmark::DoNotOptimize(piece.data());
    }
    if (total == 0)
        state.SkipWithError("the track decoded nothing");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}

void BM_Mp3ThroughTrack(benchmark::State& state)
{
    DecodeThroughTrack(state, FiveMinuteMp3());
}
BENCHMARK(BM_Mp3ThroughTrack)->Unit(benchmark::kMillisecond);

// decoder: a name of mpg123_decoders(), or null for the one libmpg123 picks.
void DecodeThroughMpg123(benchmark::State& state, const char* decoder, const std::string& file)
{
    if (file.empty()) {
        state.SkipWithError("sox and lame made no file");
        return;
    }
    std::string piece(kMp3Piece, '\0');
    size_t total = 0;
    for (auto _ : state) {
        int error = 0;
        mpg123_handle* handle = mpg123_new(decoder, &error);
        if (handle == nullptr) {
            state.SkipWithError("libmpg123 has no such decoder");
            return;
        }
        mpg123_format_none(handle);
        mpg123_format(handle, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        mpg123_open_feed(handle);
        mpg123_feed(handle, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        total = 0;
        for (;;) {
            size_t done = 0;
            const int result =
                mpg123_read(handle, reinterpret_cast<unsigned char*>(piece.data()), kMp3Piece, &done);
            total += done;
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                break;
        }
        mpg123_delete(handle);
        benchmark::DoNotOptimize(piece.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}

void BM_Mp3ThroughMpg123Generic(benchmark::State& state)
{
    DecodeThroughMpg123(state, "generic", FiveMinuteMp3());
}
BENCHMARK(BM_Mp3ThroughMpg123Generic)->Unit(benchmark::kMillisecond);

void BM_Mp3ThroughMpg123Default(benchmark::State& state)
{
    DecodeThroughMpg123(state, nullptr, FiveMinuteMp3());
}
BENCHMARK(BM_Mp3ThroughMpg123Default)->Unit(benchmark::kMillisecond);

// The same source as lame writes it by default, main data reaching back into the frames
// before: both sides decode the whole file (ours also its information frame, as silence).
void BM_Mp3ReservoirThroughTrack(benchmark::State& state)
{
    DecodeThroughTrack(state, Files().reservoir);
}
BENCHMARK(BM_Mp3ReservoirThroughTrack)->Unit(benchmark::kMillisecond);

void BM_Mp3ReservoirThroughMpg123Default(benchmark::State& state)
{
    DecodeThroughMpg123(state, nullptr, Files().reservoir);
}
BENCHMARK(BM_Mp3ReservoirThroughMpg123Default)->Unit(benchmark::kMillisecond);

} // namespace
