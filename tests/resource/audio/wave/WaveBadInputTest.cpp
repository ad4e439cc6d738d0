/*
 * Feeds damaged and contradictory WAVE files to the decoder and the track factory. Two well-formed
 * fixtures go through the input sweep; the other tests build their files by hand, play them
 * through a track and check how much comes out, which format is reported and that the track
 * finishes. A refusal shows as a track with zero rate, channels and bits, not as a null pointer.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/audio/support/TrackReading.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/support/WaveFileBytes.h"
#include "support/AudioFuzzEntries.h"
#include "support/InputSweep.h"

// WAVE files cut at each length and with bytes changed, and headers with sizes and formats
// no file can hold: each gives a track that reads some bytes or none and finishes.

namespace {

std::vector<uint8_t> BytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(WaveBadInputTest, TruncatedAndFlippedFiles)
{
    const std::string data = IrregularBytes(200, 4);
    // The strings with zero bytes carry an explicit length, since a plain literal would end at its
    // first zero: the LIST body would shrink from 16 bytes to 9.
    const std::string fixtures[] = {
        PcmWave(8000, 2, 16, data),
        WaveFile({{"fmt ", WaveFormat(1, 1, 11025, 8, 2)},
                  {"LIST", std::string("INFOISFT\x03\0\0\0abc\0", 16)},
                  {"fact", std::string("\x10\0\0\0", 4)},
                  {"data", data}}),
    };
    for (const std::string& fixture : fixtures)
        SweepInput(&FuzzAudioWave, BytesOf(fixture));
}

// Header fields no file can hold; each row plays at most its data and finishes.
TEST(WaveBadInputTest, SizesAndFormatsBeyondTheFile)
{
    const std::string data = IrregularBytes(1000, 6);
    struct Row
    {
        const char* name;
        std::string file;
        // An upper bound, not an exact count: a row with data.size() also passes when nothing is
        // played, while 0 demands silence.
        size_t playedAtMost;
    };
    // The sizes near the top of 32 bits are negative when read as signed (0xFFFFFFF0 is -16) and
    // wrap when added to in 32 bits (0xFFFFFFFF + 8 is 7).
    const Row rows[] = {
        {"0 channels", PcmWave(8000, 0, 16, data), 0},
        {"65535 channels", PcmWave(8000, 65535, 16, data), 0},
        {"4 GHz", PcmWave(0xFFFFFFF0u, 2, 16, data), 0},
        {"data size past the end",
         WaveFile({{"fmt ", WaveFormat(1, 1, 8000, 16)}, {"data", data, 0xFFFFFFF0}}), data.size()},
        {"INFO size 0xFFFFFFFF",
         WaveFile({{"fmt ", WaveFormat(1, 1, 8000, 16)}, {"ISFT", "abc", 0xFFFFFFFF}, {"data", data}}), 0},
        {"LIST size 0xFFFFFFFF",
         WaveFile({{"fmt ", WaveFormat(1, 1, 8000, 16)}, {"LIST", "INFO", 0xFFFFFFFF}, {"data", data}}),
         data.size()},
        {"fmt extension 65535",
         WaveFile({{"fmt ", WaveFormat(1, 1, 8000, 16) + std::string("\xFF\xFF", 2)}, {"data", data}}),
         data.size()},
    };
    for (const Row& row : rows) {
        TrackHolder track(CreateTrackFromMemory(row.file.data(), static_cast<int32_t>(row.file.size()), 0));
        ASSERT_TRUE(track) << row.name;
        // The limit of 1 MiB keeps a track that never ends from hanging the test; it would then
        // fail the size check below.
        std::string played = ReadTrackToEnd(track.get(), 1024, 1 << 20);
        EXPECT_LE(played.size(), row.playedAtMost) << row.name;
        EXPECT_TRUE(track->IsFinished()) << row.name;
    }
}

// Format chunks built by hand around the sub-format of the extensible tag: only integer PCM
// plays, as its data; every other format is declined by the WAVE decoder, so the track
// reports no format.
TEST(WaveBadInputTest, FormatsOtherThanPcmAreRefused)
{
    const std::string data = IrregularBytes(800, 8);
    // The last 14 of the 16 bytes of the standard sub-format GUID; the first two hold the format
    // number.
    const std::string guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    // Appends the 22-byte extension to the plain format: its size (0x16), 16 valid bits, a channel
    // mask of 3 for two speakers, then the GUID, with the number low byte first. The size covers
    // what follows it: 2 + 4 + 16.
    auto extensible = [&](uint16_t subFormat, const std::string& tail) {
        std::string format = WaveFormat(0xFFFE, 2, 8000, 16);
        format += std::string("\x16\x00\x10\x00\x03\x00\x00\x00", 8);
        format += static_cast<char>(subFormat & 0xFF);
        format += static_cast<char>(subFormat >> 8);
        return format + tail;
    };
    struct Row
    {
        const char* name;
        std::string format;
        bool plays;
    };
    // The row with another GUID carries the PCM number 1, so a decoder that compared only the
    // number and not the tail would wrongly play it.
    const Row rows[] = {
        {"PCM", WaveFormat(1, 2, 8000, 16), true},
        {"PCM with an empty extension", WaveFormat(1, 2, 8000, 16, 0), true},
        {"extensible PCM", extensible(1, guidTail), true},
        {"float", WaveFormat(3, 2, 8000, 32, 0), false},
        {"ADPCM", WaveFormat(2, 2, 8000, 4, 0), false},
        {"MPEG layer 3", WaveFormat(0x55, 2, 8000, 0, 0), false},
        {"tag 0", WaveFormat(0, 2, 8000, 16), false},
        {"extensible float", extensible(3, guidTail), false},
        {"extensible PCM number, another GUID", extensible(1, std::string(14, '\x01')), false},
        {"extensible without a sub-format", WaveFormat(0xFFFE, 2, 8000, 16, 0), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = WaveFile({{"fmt ", row.format}, {"data", data}});
        TrackHolder track(CreateTrackFromMemory(file.data(), static_cast<int32_t>(file.size()), 0));
        ASSERT_TRUE(track);
        EXPECT_EQ(track->GetSampleRate(), row.plays ? 8000u : 0u);
        EXPECT_EQ(track->GetChannels(), row.plays ? 2u : 0u);
        EXPECT_EQ(track->GetBitsPerSample(), row.plays ? 16u : 0u);
        if (row.plays) {
            EXPECT_TRUE(ReadTrackToEnd(track.get(), 1000) == data);
        }
        // Refused rows must be finished without a single Read; the others have been read to their
        // end by now.
        EXPECT_TRUE(track->IsFinished());
    }
}

} // namespace
