/*
 * Checks what tracks built from WAVE bytes in memory, from Base64 text and from byte streams give
 * back. A test wraps irregular data in a file, hands it to a factory function and compares what
 * Read delivers with that same data, so no second decoder is needed. The TrackReadTest cases share
 * one file whose blocks are 3528 bytes, and their requests fall on and across the block
 * boundaries. TrackHolder releases the factory's reference at the end of a scope; the test that
 * counts references works on the bare pointer instead.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "resource/audio/support/TrackReading.h"
#include "resource/audio/tracks/CLQTrackAudioFile.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/WaveFileBytes.h"

namespace {

// The holder takes over the reference the factory returns. A null answer leaves the holder empty,
// and its deleter then does not run.
TrackHolder TrackOf(const std::string& bytes, uint32_t option = 0)
{
    return TrackHolder(CreateTrackFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()), option));
}

// Packs three bytes into a 24-bit group and writes it as four 6-bit letters, highest first: "abc"
// is 0x616263 and gives "YWJj". One or two bytes left over are padded with '=' to four characters.
std::string Base64Of(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    size_t i = 0;
    // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap to a huge number
    // for text shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Without the casts to uint8_t, a byte from 0x80 up could be sign-extended where char is
        // signed, and its high ones would spoil the rest of the group.
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                         static_cast<uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            text.push_back(kAlphabet[(group >> shift) & 63]);
    }
    // One byte left gives two letters and "==" ("a" is "YQ=="), two bytes give three letters and
    // "=" ("ab" is "YWI=").
    if (i < bytes.size()) {
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        text.push_back(kAlphabet[(group >> 18) & 63]);
        text.push_back(kAlphabet[(group >> 12) & 63]);
        text += i + 1 < bytes.size() ? std::string(1, kAlphabet[(group >> 6) & 63]) + "=" : "==";
    }
    return text;
}

// One second of 44100 Hz stereo 16-bit data, irregular so that any misplaced byte shows.
class TrackReadTest : public testing::Test
{
protected:
    // 44100 frames of 2 channels and 2 bytes are 176400 bytes, which is exactly 50 blocks of 3528.
    const std::string data = IrregularBytes(176400);
    const std::string file = PcmWave(44100, 2, 16, data);
};

TEST_F(TrackReadTest, BlocksHoldTwentyMilliseconds)
{
    TrackHolder track = TrackOf(file);
    ASSERT_TRUE(track);
    // The block and queue getters are called on the concrete class. The static_cast checks nothing
    // at run time, so it holds only while the factory makes a CLQTrackAudioFile for this input.
    auto* fileTrack = static_cast<CLQTrackAudioFile*>(track.get());
    EXPECT_TRUE(fileTrack->IsDecoderValid());
    // Samples are counted over both channels: 44100 / 50 is 882 frames, times 2 channels is 1764
    // samples, times 2 bytes is 3528 bytes.
    EXPECT_EQ(fileTrack->GetBlockSamples(), 1764u);
    EXPECT_EQ(fileTrack->GetBlockBytes(), 3528u);
    EXPECT_EQ(track->GetSampleRate(), 44100u);
    EXPECT_EQ(track->GetChannels(), 2u);
    EXPECT_EQ(track->GetBitsPerSample(), 16u);
    // The first block is queued at creation.
    EXPECT_EQ(fileTrack->GetQueuedBytes(), 3528);
}

// Each row: the sizes of consecutive reads; each read must give the next bytes of the data.
TEST_F(TrackReadTest, ConsecutiveReadsGiveConsecutiveBytes)
{
    // The rows take whole blocks, a read that starts inside a block and crosses into later ones, a
    // single byte followed by the rest of two blocks (1 + 7055 = 7056), the whole data at once,
    // and more than the data.
    const std::vector<std::vector<uint32_t>> rows = {
        {3528, 3528}, {1000, 3528}, {1, 7055, 3528, 17}, {176400}, {200000},
    };
    for (const std::vector<uint32_t>& row : rows) {
        TrackHolder track = TrackOf(file);
        ASSERT_TRUE(track);
        size_t at = 0;
        for (uint32_t request : row) {
            // A byte that Read counts but does not write keeps the 0x5A filling and shows up in
            // the comparison with the data.
            std::string piece(request, '\x5A');
            uint32_t read = track->Read(piece.data(), request);
            // Only a request past the end may be answered short: 200000 gives 176400. The
            // assertion below keeps "at" within the data, so the subtraction cannot wrap.
            size_t expected = std::min<size_t>(request, data.size() - at);
            ASSERT_EQ(read, expected) << "row of " << row.size() << " reads, request " << request;
            EXPECT_TRUE(piece.substr(0, read) == data.substr(at, read)) << "request " << request;
            at += read;
            // An emptied queue is not the end while the file holds more.
            EXPECT_TRUE(at == data.size() || !track->IsFinished()) << "after " << at << " bytes";
        }
    }
}

TEST_F(TrackReadTest, WholeDataThenZeroAndFinished)
{
    TrackHolder track = TrackOf(file);
    EXPECT_FALSE(track->IsFinished());
    EXPECT_TRUE(ReadTrackToEnd(track.get(), 4096) == data);
    char byte = 0;
    EXPECT_EQ(track->Read(&byte, 1), 0u);
    EXPECT_TRUE(track->IsFinished());
}

TEST_F(TrackReadTest, LoopStartsAgainFromTheFirstByte)
{
    TrackHolder track = TrackOf(file);
    track->SetLoop(true);
    // The limit ends this loop, since a looping track has no end of its own. ReadTrackToEnd also
    // stops at a 0, so Read must not answer 0 where the data starts over.
    std::string twice = ReadTrackToEnd(track.get(), 5000, 2 * data.size() + 100);
    ASSERT_EQ(twice.size(), 2 * data.size() + 100);
    EXPECT_TRUE(twice.substr(0, data.size()) == data);
    EXPECT_TRUE(twice.substr(data.size(), data.size()) == data);
    EXPECT_TRUE(twice.substr(2 * data.size()) == data.substr(0, 100));
    EXPECT_FALSE(track->IsFinished());
}

TEST_F(TrackReadTest, StopMakesReadAnswerZeroUntilStart)
{
    TrackHolder track = TrackOf(file);
    char piece[16] = {};
    track->Stop();
    EXPECT_EQ(track->Read(piece, sizeof piece), 0u);
    track->Start();
    // The refused read must not have used up anything: after Start the track still begins at the
    // first byte.
    ASSERT_EQ(track->Read(piece, sizeof piece), sizeof piece);
    EXPECT_EQ(std::string(piece, sizeof piece), data.substr(0, sizeof piece));
}

// Seek moves the decoder by whole blocks; what was queued is still read first.
TEST_F(TrackReadTest, SeekMovesByBlocksAfterTheQueue)
{
    TrackHolder track = TrackOf(file);
    // The position counts blocks, so 10 means byte 35280. Block 0 was queued at creation and comes
    // out first, then block 10.
    ASSERT_TRUE(track->Seek(10));
    std::string read = ReadTrackToEnd(track.get(), 3528, 2 * 3528);
    ASSERT_EQ(read.size(), 2u * 3528);
    EXPECT_TRUE(read.substr(0, 3528) == data.substr(0, 3528));
    EXPECT_TRUE(read.substr(3528) == data.substr(10 * 3528, 3528));
}

TEST_F(TrackReadTest, ReadAheadQueuesMore)
{
    TrackHolder track = TrackOf(file);
    auto* fileTrack = static_cast<CLQTrackAudioFile*>(track.get());
    track->SetReadAhead(4);
    char piece[4000];
    ASSERT_EQ(track->Read(piece, sizeof piece), sizeof piece);
    // After a read of 4000 bytes, a read-ahead of 4 must leave at least three more requests of
    // that size, 12000 bytes, in the queue.
    EXPECT_GE(fileTrack->GetQueuedBytes(), 3 * 4000);
    track->SetReadAhead(-3); // counts as 1
    // Lowering the read-ahead must not drop what is already queued: all the remaining 172400 bytes
    // still arrive.
    EXPECT_EQ(ReadTrackToEnd(track.get(), 999).size(), data.size() - sizeof piece);
}

// Formats whose block comes to no byte or to more than the limit leave nothing to read, at
// once and without a hang; so do empty data and a file without a data chunk, looping or not.
TEST(TrackEndsTest, TracksThatReadNothing)
{
    const std::string some = IrregularBytes(4000);
    struct Row
    {
        const char* name;
        std::string file;
    };
    // Twenty milliseconds of 65535 channels at the highest rate would take some 11 million million
    // bytes, far past 32 bits. The last row's JUNK chunk claims a million bytes it does not hold.
    const Row rows[] = {
        {"4-bit samples", PcmWave(8000, 1, 4, some)},
        {"no channel", PcmWave(8000, 0, 16, some)},
        {"no rate", PcmWave(0, 1, 16, some)},
        {"65535 channels at 4 GHz", PcmWave(0xFFFFFFFFu, 65535, 16, some)},
        {"65535 channels", PcmWave(44100, 65535, 32, some)},
        {"empty data", PcmWave(8000, 1, 16, "")},
        {"no data chunk", WaveFile({{"fmt ", WaveFormat(1, 1, 8000, 16)}})},
        {"no format chunk", WaveFile({{"data", some}})},
        {"data beyond the file", WaveFile({{"fmt ", WaveFormat(1, 1, 8000, 16)}, {"JUNK", "", 1000000}})},
    };
    for (const Row& row : rows) {
        for (bool loop : {false, true}) {
            TrackHolder track = TrackOf(row.file);
            ASSERT_TRUE(track) << row.name;
            // Looping is the harder case: with nothing to play, starting over again and again
            // would never fill a request, so the track has to finish despite the loop.
            track->SetLoop(loop);
            char piece[512];
            EXPECT_EQ(track->Read(piece, sizeof piece), 0u) << row.name << (loop ? " looping" : "");
            EXPECT_TRUE(track->IsFinished()) << row.name << (loop ? " looping" : "");
        }
    }
}

// A data size beyond the file plays what the file holds, once, and finishes; looping, it
// plays it again and again.
TEST(TrackEndsTest, DataSizePastTheEndPlaysWhatIsThere)
{
    const std::string some = IrregularBytes(3000);
    // The data chunk claims 0x7FFFFFF0 bytes but holds 3000. At 320 bytes a block that is nine
    // full blocks and a last one of 120 bytes.
    const std::string file = WaveFile({{"fmt ", WaveFormat(1, 1, 8000, 16)}, {"data", some, 0x7FFFFFF0}});
    TrackHolder track = TrackOf(file);
    EXPECT_TRUE(ReadTrackToEnd(track.get(), 320) == some);
    EXPECT_TRUE(track->IsFinished());
    TrackHolder looping = TrackOf(file);
    looping->SetLoop(true);
    EXPECT_TRUE(ReadTrackToEnd(looping.get(), 320, 2 * some.size()) == some + some);
}

TEST(TrackFactoryTest, MemoryAndTextForms)
{
    // Null or empty input gives no track at all, and so does text without a single Base64 digit.
    // Bytes that are present but not recognised give a track, as checked further down.
    EXPECT_EQ(CreateTrackFromMemory(nullptr, 10, 0), nullptr);
    EXPECT_EQ(CreateTrackFromMemory("abc", 0, 0), nullptr);
    EXPECT_EQ(CreateTrackFromMemory("abc", -1, 0), nullptr);
    EXPECT_EQ(CreateTrackFromBase64(nullptr, 0), nullptr);
    EXPECT_EQ(CreateTrackFromBase64("", 0), nullptr);
    EXPECT_EQ(CreateTrackFromBase64("=== \n", 0), nullptr);

    // Three bytes nothing recognises: the empty track, which writes nothing and answers 0.
    TrackHolder empty = TrackOf("abc");
    ASSERT_TRUE(empty);
    char piece[8] = {'u', 'n', 't', 'o', 'u', 'c', 'h', 'd'};
    EXPECT_EQ(empty->Read(piece, sizeof piece), 0u);
    EXPECT_EQ(std::string(piece, sizeof piece), "untouchd");
    EXPECT_TRUE(empty->IsFinished());
    EXPECT_FALSE(empty->Seek(1));
    EXPECT_EQ(empty->GetSampleRate(), 0u);
    EXPECT_EQ(empty->GetChannels(), 0u);
    EXPECT_EQ(empty->GetBitsPerSample(), 0u);

    const std::string data = IrregularBytes(10001);
    const std::string file = PcmWave(22050, 1, 8, data);
    TrackHolder fromText(CreateTrackFromBase64(Base64Of(file).c_str(), 0));
    ASSERT_TRUE(fromText);
    EXPECT_EQ(fromText->GetSampleRate(), 22050u);
    EXPECT_TRUE(ReadTrackToEnd(fromText.get(), 441) == data);
}

TEST(TrackFactoryTest, StreamForms)
{
    // Unlike the memory and text forms, a null stream gives a finished track and not a null
    // pointer.
    TrackHolder none(CreateTrackFromStream(nullptr, 0));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsFinished());
    RefPtr<CLQByteStream> closed = MakeRef<CLQByteStream>("closed");
    TrackHolder fromClosed(CreateTrackFromStream(closed.Get(), 0));
    ASSERT_TRUE(fromClosed);
    char piece[4];
    EXPECT_EQ(fromClosed->Read(piece, sizeof piece), 0u);

    // The track keeps its own reference: the stream outlives the caller's.
    const std::string data = IrregularBytes(5000);
    const std::string file = PcmWave(8000, 2, 8, data);
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(file.data(), static_cast<int64_t>(file.size()), "w");
    // The stream is left at byte 100 on purpose: the track must still find the header and play the
    // data from the start.
    stream->Seek(100);
    TrackHolder track(CreateTrackFromStream(stream.Get(), 0));
    stream = nullptr;
    ASSERT_TRUE(track);
    EXPECT_TRUE(ReadTrackToEnd(track.get(), 333) == data);
}

TEST(TrackFactoryTest, CountedOnItsOwn)
{
    const std::string file = PcmWave(8000, 1, 16, IrregularBytes(640));
    // A bare pointer, because a TrackHolder would release once more after the count reached 0. The
    // new track starts at one reference, AddRef makes it two, and each Release answers what is
    // left.
    IAVTrackAudio* track = CreateTrackFromMemory(file.data(), static_cast<int32_t>(file.size()), 0);
    ASSERT_NE(track, nullptr);
    track->AddRef();
    EXPECT_EQ(track->Release(), 1);
    EXPECT_EQ(track->Release(), 0);
}

} // namespace
