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
        size_t playedAtMost;
    };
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
        std::string played = ReadTrackToEnd(track.get(), 1024, 1 << 20);
        EXPECT_LE(played.size(), row.playedAtMost) << row.name;
        EXPECT_TRUE(track->IsFinished()) << row.name;
    }
}

} // namespace
