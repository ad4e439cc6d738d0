#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "resource/audio/mp3/MP3FrameTables.h"
#include "resource/audio/support/TrackReading.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/support/ResourceTestData.h"
#include "support/AudioFuzzEntries.h"

// Frames lame wrote, cut at each length, with bytes changed, and with side information
// patched to values no encoder writes: each gives a track that reads some bytes or none and
// finishes.

namespace {

// The length of the MPEG-1, MPEG-2 or MPEG-2.5 frame whose header is at the offset.
size_t FrameLength(std::string_view bytes, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
    const auto version = static_cast<MP3Version>((byte(1) >> 3) & 3);
    const uint32_t layer = (byte(1) >> 1) & 3;
    const int32_t rate = MP3BitRate(version, layer, byte(2) >> 4);
    return MP3FrameCoefficient(version, layer) * static_cast<uint32_t>(rate) /
               MP3SampleRate(version, (byte(2) >> 2) & 3) +
           ((byte(2) >> 1) & 1);
}

// The first count frames of the fixture, without its ID3v1 tag.
std::string FirstFrames(std::string_view fixture, int count)
{
    size_t end = 0;
    for (int i = 0; i < count; ++i)
        end += FrameLength(fixture, end);
    return std::string(fixture.substr(0, end));
}

// The fuzz body over a block of exactly the bytes, so that a read past them shows under the
// sanitizers.
void RunEntry(const std::string& bytes)
{
    std::vector<uint8_t> block(bytes.begin(), bytes.end());
    FuzzAudioMp3(block.data(), block.size());
}

// The frames cut at every length, and each byte changed once, the three kinds of change
// taken in turn: one full decode per byte, a third of what changing each byte three ways
// costs, keeps the sweep to seconds under the sanitizers.
TEST(MP3BadInputTest, TruncatedAndChangedLameFrames)
{
    struct Row
    {
        const char* name;
        std::string_view frames;
    };
    const Row rows[] = {
        {"MPEG-1 joint stereo", k_lame_mpeg1_joint_stereo},
        {"MPEG-1 stereo with CRC", k_lame_mpeg1_stereo_crc},
        {"MPEG-1 mono", k_lame_mpeg1_mono},
        {"MPEG-2 joint stereo", k_lame_mpeg2_joint_stereo},
        {"MPEG-2.5 joint stereo", k_lame_mpeg25_joint_stereo},
    };
    constexpr uint8_t kChanges[] = {0xFF, 0x01, 0x80};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string frames(row.frames);
        for (size_t length = 0; length <= frames.size(); ++length)
            RunEntry(frames.substr(0, length));
        for (size_t offset = 0; offset < frames.size(); ++offset) {
            std::string changed = frames;
            changed[offset] = static_cast<char>(changed[offset] ^ kChanges[offset % 3]);
            RunEntry(changed);
        }
    }
}

// Writes the value into count bits from the bit offset, most significant bit first.
void PatchBits(std::string& bytes, size_t bit, int count, uint32_t value)
{
    for (int i = count - 1; i >= 0; --i, ++bit) {
        const auto mask = static_cast<uint8_t>(0x80u >> (bit % 8));
        auto& byte = reinterpret_cast<uint8_t&>(bytes[bit / 8]);
        byte = static_cast<uint8_t>(((value >> i) & 1) != 0 ? byte | mask : byte & ~mask);
    }
}

// The side information of an MPEG-1 single-channel frame without CRC: the 4-byte header, then main_data_begin
// (9 bits), private bits (5) and the scale-factor selection (4), then per granule 59 bits: part2_3_length 12,
// big_values 9, global_gain 8, scalefac_compress 4, the window-switching flag 1, and for a long-block granule
// three table selections of 5 bits, region0_count 4, region1_count 3, then preflag, scalefac_scale and
// count1table_select.
constexpr size_t kGranuleBits[2] = {32 + 18, 32 + 18 + 59};
constexpr size_t kBigValues = 12;
constexpr size_t kWindowSwitching = 33;
constexpr size_t kTableSelect = 34;
// With the window-switching flag set, the block type and the mixed-block flag come first.
constexpr size_t kBlockType = 34;
constexpr size_t kMixedBlock = 36;
constexpr size_t kRegion0Count = 49;
constexpr size_t kRegion1Count = 53;

struct GranulePatch
{
    size_t field;
    int bits;
    uint32_t value;
};

// The fixture's first three frames with every granule patched alike; the window-switching
// flag is cleared first, so that the fields lie at the offsets above.
std::string PatchedGranules(const std::vector<GranulePatch>& patches)
{
    std::string frames = FirstFrames(k_tone_mono, 3);
    for (size_t at = 0; at < frames.size(); at += FrameLength(frames, at)) {
        std::string frame = frames.substr(at, FrameLength(frames, at));
        for (size_t granule : kGranuleBits) {
            PatchBits(frame, granule + kWindowSwitching, 1, 0);
            for (const GranulePatch& patch : patches)
                PatchBits(frame, granule + patch.field, patch.bits, patch.value);
        }
        frames.replace(at, frame.size(), frame);
    }
    return frames;
}

std::string WithId3v1(std::string frames)
{
    frames += "TAG";
    frames.resize(frames.size() + 125, '\0');
    return frames;
}

// Side information and headers no encoder writes. Each track reads at most the 1152
// samples of a frame per frame and finishes; bit-rate index 0 or 15 in the second frame's
// header ends the data after the first frame.
TEST(MP3BadInputTest, SideInformationOutOfRange)
{
    const auto tables = [](uint32_t table) {
        return PatchedGranules(
            {{kTableSelect, 5, table}, {kTableSelect + 5, 5, table}, {kTableSelect + 10, 5, table}});
    };
    std::string index0 = FirstFrames(k_tone_mono, 3);
    std::string index15 = index0;
    const size_t second = FrameLength(index0, 0);
    index0[second + 2] = static_cast<char>(index0[second + 2] & 0x0F);
    index15[second + 2] = static_cast<char>(index15[second + 2] | 0xF0);
    struct Row
    {
        const char* name;
        std::string frames;
        size_t framesPlayedAtMost;
    };
    const Row rows[] = {
        {"big_values 511", PatchedGranules({{kBigValues, 9, 511}}), 3},
        {"table 4", tables(4), 3},
        {"table 14", tables(14), 3},
        {"table 31", tables(31), 3},
        {"regions past the bands", PatchedGranules({{kRegion0Count, 4, 15}, {kRegion1Count, 3, 7}}), 3},
        {"everything at once",
         PatchedGranules(
             {{kBigValues, 9, 511}, {kTableSelect, 5, 31}, {kRegion0Count, 4, 15}, {kRegion1Count, 3, 7}}),
         3},
        {"window switching with block type 0",
         PatchedGranules({{kWindowSwitching, 1, 1}, {kBlockType, 2, 0}}), 3},
        {"mixed short blocks",
         PatchedGranules({{kWindowSwitching, 1, 1}, {kBlockType, 2, 2}, {kMixedBlock, 1, 1}}), 3},
        {"bit-rate index 0", index0, 1},
        {"bit-rate index 15", index15, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = WithId3v1(row.frames);
        TrackHolder track(CreateTrackFromMemory(file.data(), static_cast<int32_t>(file.size()), 0));
        ASSERT_TRUE(track);
        EXPECT_EQ(track->GetChannels(), 1u);
        const std::string pcm = ReadTrackToEnd(track.get(), 1000);
        EXPECT_LE(pcm.size(), row.framesPlayedAtMost * 1152 * 2);
        EXPECT_TRUE(track->IsFinished());
        RunEntry(row.frames);
    }
}

} // namespace
