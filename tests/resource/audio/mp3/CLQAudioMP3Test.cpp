/*
 * Tests the MP3 decoder at three levels: the bit-rate tables, single frame headers, and whole
 * files built in memory. Header tests recognise a small input first and then hand header bytes to
 * the decoder directly. Walk tests read a track to its end and compare the bytes produced with the
 * number of frames parsed. Inputs are assembled from a header, irregular data and a closing ID3v1
 * tag, so no sound files are needed.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/audio/mp3/CLQAudioMP3.h"
#include "resource/audio/mp3/CLQMP3ObjInfo.h"
#include "resource/audio/mp3/MP3FrameTables.h"
#include "resource/audio/support/TrackReading.h"
#include "resource/audio/tracks/CLQTrackAudioFile.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/support/WaveFileBytes.h"
#include "support/AudioFuzzEntries.h"
#include "support/InputSweep.h"

namespace {

// A tag with empty fields: the three letters, then zeros up to the fixed size. With it at the end,
// even an input that holds no frame header is taken for MP3, which the refusal test relies on.
std::string Id3v1()
{
    std::string tag = "TAG";
    tag.resize(CLQAudioMP3::kId3v1Size, '\0');
    return tag;
}

// Passes at most the first 1024 bytes as the head, together with the whole file and its size. The
// result is empty when recognition fails, since casting a null pointer keeps it null.
std::unique_ptr<CLQAudioMP3> Recognized(const std::string& file)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    std::unique_ptr<CLQAudioBase> decoder = CLQAudioMP3::Recognize(
        bytes, std::min<size_t>(file.size(), 1024), bytes, file.size(), static_cast<int64_t>(file.size()));
    return std::unique_ptr<CLQAudioMP3>(static_cast<CLQAudioMP3*>(decoder.release()));
}

// Frames of the header, each of its full length with irregular data.
std::string FrameRun(const std::string& header, int frameLength, int count)
{
    std::string run;
    for (int i = 0; i < count; ++i)
        run += header +
               IrregularBytes(static_cast<size_t>(frameLength) - header.size(), static_cast<uint32_t>(i));
    return run;
}

// Each row: a header and what it makes of the frame.
TEST(MP3FrameHeaderTest, FrameAndDataLengths)
{
    struct Row
    {
        const char* name;
        std::string header;
        int64_t dataLength;
        int64_t consumed;
        uint32_t rate;
        uint32_t channels;
    };
    // The frame length is coefficient * kbit/s / rate, rounded down, plus one byte when padded;
    // the header and CRC are then taken off. 144000 * 128 / 44100 gives 417, so 413 bytes of data,
    // or 411 with a CRC. MPEG-2 and 2.5 use 72000: 72000 * 64 / 22050 gives 208, so 204.
    const Row rows[] = {
        {"128 kbit/s 44.1 kHz", std::string("\xFF\xFB\x90\x64", 4), 413, 4, 44100, 2},
        {"with padding", std::string("\xFF\xFB\x92\x64", 4), 414, 4, 44100, 2},
        {"with a CRC", std::string("\xFF\xFA\x90\x64\x12\x34", 6), 411, 6, 44100, 2},
        {"padding and CRC", std::string("\xFF\xFA\x92\xC4\x12\x34", 6), 412, 6, 44100, 1},
        {"MPEG-2 64 kbit/s 22.05 kHz", std::string("\xFF\xF3\x80\xC4", 4), 204, 4, 22050, 1},
        {"MPEG-2.5 32 kbit/s 8 kHz", std::string("\xFF\xE3\x48\xC4", 4), 284, 4, 8000, 1},
        // The row 2.5 keeps from MPEG-2: index 5 is 40 kbit/s (360 bytes at 8 kHz), not 64.
        {"MPEG-2.5 index 5", std::string("\xFF\xE3\x58\x04", 4), 356, 4, 8000, 2},
        {"MPEG-2.5 index 14", std::string("\xFF\xE3\xE0\x04", 4), 72000 * 160 / 11025 - 4, 4, 11025, 2},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CLQAudioMP3> mp3 = Recognized(row.header + Id3v1());
        ASSERT_TRUE(mp3) << row.name;
        ASSERT_TRUE(mp3->ParseFrameHeader(reinterpret_cast<const uint8_t*>(row.header.data()),
                                          static_cast<uint32_t>(row.header.size())))
            << row.name;
        EXPECT_EQ(mp3->GetDataLength(), row.dataLength) << row.name;
        EXPECT_EQ(mp3->GetHeaderPosition(), row.consumed) << row.name;
        EXPECT_EQ(mp3->GetSampleRate(), row.rate) << row.name;
        EXPECT_EQ(mp3->GetChannels(), row.channels) << row.name;
        // The length goes in as a request and comes back as the frame's data length; 5000 is
        // larger than that in each row, so the call has to replace it. The return value is where
        // the data starts.
        int64_t length = 5000;
        EXPECT_EQ(mp3->GetNextRange(length), row.consumed) << row.name;
        EXPECT_EQ(length, row.dataLength) << row.name;
    }
    std::unique_ptr<CLQAudioMP3> crc = Recognized(rows[2].header + Id3v1());
    ASSERT_TRUE(crc->ParseFrameHeader(reinterpret_cast<const uint8_t*>(rows[2].header.data()), 6));
    // The two bytes after the header are read high byte first. With only five bytes the CRC is cut
    // off, and the header is refused.
    EXPECT_EQ(crc->GetCrcWord(), 0x1234);
    EXPECT_FALSE(crc->ParseFrameHeader(reinterpret_cast<const uint8_t*>(rows[2].header.data()), 5));
}

TEST(MP3FrameHeaderTest, RefusedHeaders)
{
    // Each complete row spoils one field of the valid header FF FB 90 64, so a refusal points to
    // that field.
    const std::string rows[] = {
        std::string("\xFE\xFB\x90\x64", 4), // no sync
        std::string("\xFF\xDB\x90\x64", 4), // sync of 10 bits
        std::string("\xFF\xEB\x90\x64", 4), // reserved version
        std::string("\xFF\xF9\x90\x64", 4), // reserved layer
        std::string("\xFF\xFB\x9C\x64", 4), // rate index 3
        std::string("\xFF\xFB\x90", 3),     // short
    };
    for (const std::string& header : rows) {
        // The decoder is made from bytes that are no header, so the outcome depends on the header
        // passed to the call below.
        std::unique_ptr<CLQAudioMP3> mp3 = Recognized(std::string(4, 'x') + Id3v1());
        EXPECT_FALSE(mp3->ParseFrameHeader(reinterpret_cast<const uint8_t*>(header.data()),
                                           static_cast<uint32_t>(header.size())));
    }
}

// The second argument is the layer as the header's bits encode it: 1 is Layer III, 2 is Layer II
// and 3 is Layer I. Index 0 (free format) gives 0 and the forbidden index 15 gives -1, so a caller
// can tell them apart.
TEST(MP3FrameHeaderTest, BitRateTables)
{
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg1, 1, 9), 128);
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg1, 2, 14), 384);
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg1, 3, 14), 448);
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg2, 3, 14), 256);
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg2, 1, 14), 160);
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg25, 1, 8), 64);
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg25, 2, 14), 384);
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg1, 1, 0), 0);
    EXPECT_EQ(MP3BitRate(MP3Version::Mpeg1, 1, 15), -1);
    EXPECT_EQ(MP3FrameCoefficient(MP3Version::Mpeg1, 3), 48000u);
    EXPECT_EQ(MP3FrameCoefficient(MP3Version::Mpeg25, 1), 72000u);
}

// A run of frames is walked to its end, each frame as long as its header says (417 bytes at
// 128 kbit/s and 44.1 kHz, 418 with padding, a CRC inside them) and giving 1152 stereo
// samples; a frame of bit-rate index 0 or 15 ends the data; a file that does not begin with a
// frame header gives no frame.
TEST(MP3FrameWalkTest, WalksUntilTheDataEnds)
{
    const std::string header("\xFF\xFB\x90\x64", 4);
    struct Row
    {
        const char* name;
        std::string file;
        uint32_t frames;
        size_t bytes; // 1152 stereo samples from each frame with data
    };
    // The frame that ends the data is still counted as parsed, hence 3 frames but only 2 * 4608
    // bytes in the index 0 and 15 rows. The cut file keeps 1000 bytes, two whole frames (834) and
    // 166 bytes of a third, which still yields its full 4608 bytes. One frame gives 1152 samples *
    // 2 channels * 2 bytes.
    const Row rows[] = {
        {"five frames", FrameRun(header, 417, 5) + Id3v1(), 5, 5 * 4608},
        {"five padded frames of 418", FrameRun(std::string("\xFF\xFB\x92\x64", 4), 418, 5) + Id3v1(), 5,
         5 * 4608},
        {"five frames of 417 with a CRC",
         FrameRun(std::string("\xFF\xFA\x90\x64\x12\x34", 6), 417, 5) + Id3v1(), 5, 5 * 4608},
        {"free format after two",
         FrameRun(header, 417, 2) + FrameRun(std::string("\xFF\xFB\x00\x64", 4), 417, 2) + Id3v1(), 3,
         2 * 4608},
        {"index 15 after two",
         FrameRun(header, 417, 2) + FrameRun(std::string("\xFF\xFB\xF0\x64", 4), 417, 2) + Id3v1(), 3,
         2 * 4608},
        {"junk before the first", "junk" + FrameRun(header, 417, 3) + Id3v1(), 0, 0},
        {"cut frame", FrameRun(header, 417, 3).substr(0, 1000) + Id3v1(), 3, 3 * 4608},
    };
    for (const Row& row : rows) {
        TrackHolder track(CreateTrackFromMemory(row.file.data(), static_cast<int32_t>(row.file.size()), 0));
        ASSERT_TRUE(track) << row.name;
        auto* file = dynamic_cast<CLQTrackAudioFile*>(track.get());
        ASSERT_NE(file, nullptr) << row.name;
        // Borrowed from the track, so it must not be used after the holder is gone.
        const auto* mp3 = dynamic_cast<const CLQAudioMP3*>(file->GetDecoder());
        ASSERT_NE(mp3, nullptr) << row.name;
        // Reading comes first: the frame count and the finished state below are those reached at
        // the end of the data.
        EXPECT_EQ(ReadTrackToEnd(track.get(), 1000).size(), row.bytes) << row.name;
        EXPECT_EQ(mp3->GetFramesParsed(), row.frames) << row.name;
        EXPECT_TRUE(track->IsFinished()) << row.name;
        EXPECT_FALSE(track->Seek(1)) << row.name;
    }
}

// Tag sizes beyond the file: the tag reader buffers what the stream holds, and the track
// finishes at once.
TEST(MP3FrameWalkTest, TagSizesBeyondTheFile)
{
    // The four size bytes carry 7 bits each, so 7F 7F 7F 7F claims 2^28 - 1 = 268435455 bytes in a
    // file of a few hundred. The audio start adds the 10 bytes of the tag header.
    std::string huge = std::string("ID3\x03\0\0\x7F\x7F\x7F\x7F", 10) + std::string(200, 'x') + Id3v1();
    TrackHolder track(CreateTrackFromMemory(huge.data(), static_cast<int32_t>(huge.size()), 0));
    ASSERT_TRUE(track);
    char piece[100];
    EXPECT_EQ(track->Read(piece, sizeof piece), 0u);
    EXPECT_TRUE(track->IsFinished());
    std::unique_ptr<CLQAudioMP3> mp3 = Recognized(huge);
    ASSERT_TRUE(mp3);
    EXPECT_EQ(mp3->GetAudioStart(), (1 << 28) - 1 + 10);
    ASSERT_NE(mp3->GetTagReader(), nullptr);
    EXPECT_FALSE(mp3->GetTagReader()->IsComplete());
}

TEST(MP3FrameWalkTest, TruncatedAndFlippedFrames)
{
    // The tag's size 0x14 = 20 covers one text frame of 12 bytes and 8 bytes of zero padding. Low
    // bit rates keep the run short for the sweep: 144000 * 32 / 44100 gives frames of 104 bytes,
    // and 72000 * 8 / 8000 gives 72. The two kinds cover a header with a CRC and a change of
    // version in mid-stream.
    std::string run = std::string("ID3\x03\0\0\0\0\0\x14", 10) + std::string("TIT2\0\0\0\x02\0\0\0a", 12) +
                      std::string(8, '\0') + FrameRun(std::string("\xFF\xFA\x10\xC4\x00\x00", 6), 104, 2) +
                      FrameRun(std::string("\xFF\xE3\x18\x04", 4), 72, 2);
    SweepInput(&FuzzAudioMp3, std::vector<uint8_t>(run.begin(), run.end()));
}

} // namespace
