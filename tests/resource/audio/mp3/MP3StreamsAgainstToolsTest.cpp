#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/audio/mp3/CLQAudioMP3.h"
#include "resource/audio/mp3/MP3FrameTables.h"
#include "resource/audio/support/AudioToolFolder.h"
#include "resource/audio/support/Mpg123Reference.h"
#include "resource/audio/support/TrackReading.h"
#include "resource/audio/tracks/CLQTrackAudioFile.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/support/WaveFileBytes.h"

// MP3 files as lame writes them by default: main data reaching back into earlier frames
// (the bit reservoir), an information frame first, no tag or an ID3v2 tag alone; CBR and
// VBR, each mode and each rate lame writes; with stray bytes and a frame of another layer
// put between their frames. Each is read through a track and compared with libmpg123's
// decoding of the file as lame wrote it. Layer I and II streams and bytes that only look
// like a frame are refused.

namespace {

// The length of the frame whose header is at the offset, 0 when there is no header there.
size_t FrameLengthAt(const std::string& bytes, size_t at)
{
    if (at + 4 > bytes.size())
        return 0;
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
    if (byte(0) != 0xFF || byte(1) < 0xE0)
        return 0;
    const auto version = static_cast<MP3Version>((byte(1) >> 3) & 3);
    const uint32_t layer = (byte(1) >> 1) & 3;
    const uint32_t rate = MP3SampleRate(version, (byte(2) >> 2) & 3);
    const int32_t bitRate = MP3BitRate(version, layer, byte(2) >> 4);
    if (rate == 0 || bitRate <= 0 || layer == 0)
        return 0;
    return MP3FrameCoefficient(version, layer) * static_cast<uint32_t>(bitRate) / rate + ((byte(2) >> 1) & 1);
}

// The offsets of the frames that follow each other from the start.
std::vector<size_t> FrameOffsets(const std::string& bytes, size_t start)
{
    std::vector<size_t> offsets;
    for (size_t at = start, length = 0; (length = FrameLengthAt(bytes, at)) != 0; at += length)
        offsets.push_back(at);
    return offsets;
}

// Whether the first frame is lame's information frame, which libmpg123 takes as the
// stream's description and does not decode, while the decoder decodes it as silence.
bool HasInformationFrame(const std::string& bytes, size_t start)
{
    const std::string first = bytes.substr(start, FrameLengthAt(bytes, start));
    return first.find("Info") != std::string::npos || first.find("Xing") != std::string::npos;
}

// Signal to noise in dB of our 16-bit samples against the reference's, over the samples
// both have.
double SignalToNoise(const std::string& ours, const ReferenceAudio& reference)
{
    const size_t count = std::min(ours.size() / 2, reference.samples.size());
    double signal = 0, noise = 0;
    for (size_t i = 0; i < count; ++i) {
        const double expected = ReferenceSample(reference.samples[i]);
        const double difference = OurSample(ours, i) - expected;
        signal += expected * expected;
        noise += difference * difference;
    }
    return noise == 0 ? 200.0 : 10.0 * std::log10(signal / noise);
}

// The decoder's answer on the whole file, and the track over it read to its end.
struct ReadFile
{
    explicit ReadFile(const std::string& bytes)
        : track(CreateTrackFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()), 0))
    {
        auto* file = dynamic_cast<CLQTrackAudioFile*>(track.get());
        decoder = file != nullptr ? dynamic_cast<const CLQAudioMP3*>(file->GetDecoder()) : nullptr;
        if (track)
            pcm = ReadTrackToEnd(track.get(), 4608);
    }
    TrackHolder track;
    const CLQAudioMP3* decoder = nullptr;
    std::string pcm;
};

class MP3StreamsAgainstToolsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_tools = new AudioToolFolder("mp3-streams");
        // Tones, a sweep and noise bursts: the bursts take more bits than a frame holds, so
        // lame borrows them from the frames before, and switch to short blocks. 4 s.
        s_sourceMade = s_tools->Run("sox -n -r 44100 -c 2 -b 16 source.wav synth 1.2 sine 440 sine 660 : "
                                    "synth 0.3 whitenoise : synth 1.5 sine 300-2000 sine 120 : "
                                    "synth 0.3 pinknoise : synth 0.7 sine 1000 sine 1500");
        s_tools->WriteFile("tag.py", "import sys\nfrom mutagen.id3 import ID3, TIT2, APIC\n"
                                     "t = ID3()\nt.add(TIT2(encoding=3, text='Tone'))\n"
                                     "t.add(APIC(encoding=0, mime='image/png', type=3, desc='',\n"
                                     "           data=bytes(range(256)) * int(sys.argv[3])))\n"
                                     "t.save(sys.argv[1], v2_version=int(sys.argv[2]))\n");
    }
    static void TearDownTestSuite()
    {
        delete s_tools;
        s_tools = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_sourceMade) << "sox made no source"; }

    static std::string Encode(const std::string& name, const std::string& options)
    {
        EXPECT_TRUE(s_tools->Run("lame --quiet " + options + " source.wav " + name)) << name;
        return s_tools->ReadFile(name);
    }

    // Our reading of the bytes against libmpg123's decoding of the file lame wrote (the
    // information frame's silence taken off ours): the same count of samples, each within
    // 2 of the reference's, and a signal-to-noise floor.
    static void ExpectDecodesAsLameFile(const std::string& bytes, const std::string& lameFile)
    {
        const std::string original = s_tools->ReadFile(lameFile);
        const ReferenceAudio reference = DecodeWithMpg123(s_tools->PathOf(lameFile));
        ASSERT_FALSE(reference.samples.empty());
        const ReadFile read(bytes);
        ASSERT_NE(read.decoder, nullptr) << "not recognised";
        EXPECT_EQ(static_cast<long>(read.track->GetSampleRate()), reference.rate);
        EXPECT_EQ(static_cast<int>(read.track->GetChannels()), reference.channels);
        EXPECT_TRUE(read.track->IsFinished());
        std::string pcm = read.pcm;
        const auto start = static_cast<size_t>(
            CLQAudioMP3::AudioStartOf(reinterpret_cast<const uint8_t*>(original.data()), original.size()));
        if (HasInformationFrame(original, start)) {
            const size_t frameSamples = reference.rate >= 32000 ? 1152 : 576;
            pcm.erase(0, std::min(pcm.size(), frameSamples * static_cast<size_t>(reference.channels) * 2));
        }
        EXPECT_GE(SignalToNoise(pcm, reference), kFloorDb);
        EXPECT_TRUE(MatchesReference(pcm, reference));
    }

    // What a correct decoding reaches with margin: decoding --nores files gives over 80 dB.
    static constexpr double kFloorDb = 60.0;
    static AudioToolFolder* s_tools;
    static bool s_sourceMade;
};

AudioToolFolder* MP3StreamsAgainstToolsTest::s_tools = nullptr;
bool MP3StreamsAgainstToolsTest::s_sourceMade = false;

struct LameRow
{
    const char* name;
    const char* options;
};

// lame's defaults (bit reservoir, information frame, no tag) at each mode, rate and bit-rate
// mode; one file without the reservoir beside them.
constexpr LameRow kLameRows[] = {
    {"joint.mp3", "-b 128"},
    {"stereo.mp3", "-b 128 -m s"},
    {"mono.mp3", "-b 64 -m m"},
    {"crc.mp3", "-b 128 -p"},
    {"vbr.mp3", "-V 2"},
    {"vbr-mono.mp3", "-V 5 -m m"},
    {"abr.mp3", "--abr 96"},
    {"rate48.mp3", "-b 160 --resample 48"},
    {"rate32.mp3", "-b 96 --resample 32"},
    {"rate24.mp3", "-b 64 --resample 24"},
    {"rate22.mp3", "-V 4 --resample 22.05"},
    {"rate16.mp3", "-b 48 --resample 16"},
    {"rate12.mp3", "-b 32 --resample 12"},
    {"rate11.mp3", "-V 6 --resample 11.025"},
    {"rate8.mp3", "-b 24 --resample 8"},
    {"nores.mp3", "-b 128 --nores"},
};

TEST_F(MP3StreamsAgainstToolsTest, LameDefaultFilesDecodeAsMpg123)
{
    for (const LameRow& row : kLameRows) {
        SCOPED_TRACE(row.name);
        const std::string bytes = Encode(row.name, row.options);
        ExpectDecodesAsLameFile(bytes, row.name);
    }
}

// ID3v2 tags in front and no ID3v1 tag: lame's own, and mutagen's of versions 2.3 and 2.4
// with a picture that puts the first frame past the bytes the track factory probes first.
TEST_F(MP3StreamsAgainstToolsTest, Id3v2TaggedFilesWithoutId3v1)
{
    const std::string plain = Encode("plain.mp3", "-b 128");
    struct Row
    {
        const char* name;
        const char* command; // makes the file from plain.mp3
        bool pastTheHead;    // the first frame lies past the 1024 bytes the factory probes first
    };
    const Row rows[] = {
        {"lame-v2.mp3", "lame --quiet -b 128 --id3v2-only --tt Tone source.wav lame-v2.mp3", false},
        {"mutagen3.mp3", "cp plain.mp3 mutagen3.mp3 && /usr/bin/python3 tag.py mutagen3.mp3 3 1", false},
        {"mutagen4.mp3", "cp plain.mp3 mutagen4.mp3 && /usr/bin/python3 tag.py mutagen4.mp3 4 1", false},
        {"mutagen3-picture.mp3",
         "cp plain.mp3 mutagen3-picture.mp3 && /usr/bin/python3 tag.py mutagen3-picture.mp3 3 80", true},
        {"mutagen4-picture.mp3",
         "cp plain.mp3 mutagen4-picture.mp3 && /usr/bin/python3 tag.py mutagen4-picture.mp3 4 80", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(s_tools->Run(row.command));
        const std::string bytes = s_tools->ReadFile(row.name);
        ASSERT_EQ(bytes.compare(0, 3, "ID3"), 0);
        ASSERT_NE(bytes.compare(bytes.size() - 128, 3, "TAG"), 0);
        const int64_t start =
            CLQAudioMP3::AudioStartOf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (row.pastTheHead) {
            EXPECT_GT(start, 1024) << start;
        }
        EXPECT_EQ(FrameLengthAt(bytes, static_cast<size_t>(start)), 417u) << start;
        ExpectDecodesAsLameFile(bytes, row.name);
    }
}

// Stray bytes between frames and a frame of another layer are passed over: the track plays
// the audio of the file as lame wrote it. Each insertion goes in before the frame of its
// index.
TEST_F(MP3StreamsAgainstToolsTest, StrayBytesBetweenFramesArePassedOver)
{
    struct Insertion
    {
        size_t beforeFrame;
        std::string bytes;
    };
    // A header of the stream's kind that no frame follows, then noise.
    const std::string falseSync = std::string("\xFF\xFB\x90\x64", 4) + IrregularBytes(60, 7);
    const std::vector<Insertion> strays = {
        {3, "stray text between frames"}, {9, std::string(1000, '\0')}, {20, falseSync}, {40, "\xFF"}};
    struct Row
    {
        const char* name;
        const char* options;
        std::vector<Insertion> insertions;
        bool layer2Frame; // a copy of frame 30 marked Layer II goes in before frame 31
    };
    const Row rows[] = {
        {"strays-cbr.mp3", "-b 128", strays, false},
        {"strays-vbr.mp3", "-V 2", strays, true},
        {"strays-mono.mp3", "-b 64 -m m --resample 22.05", strays, true},
        {"layer2-frame.mp3", "-b 128", {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string lame = Encode(row.name, row.options);
        const std::vector<size_t> offsets = FrameOffsets(lame, 0);
        ASSERT_GT(offsets.size(), 60u);
        std::vector<Insertion> insertions = row.insertions;
        if (row.layer2Frame) {
            std::string frame = lame.substr(offsets[30], offsets[31] - offsets[30]);
            frame[1] = static_cast<char>((frame[1] & ~0x06) | 0x04);
            insertions.push_back({31, frame});
        }
        std::sort(insertions.begin(), insertions.end(),
                  [](const Insertion& a, const Insertion& b) { return a.beforeFrame > b.beforeFrame; });
        std::string bytes = lame;
        size_t inserted = 0;
        for (const Insertion& insertion : insertions) {
            bytes.insert(offsets[insertion.beforeFrame], insertion.bytes);
            inserted += insertion.bytes.size();
        }
        ExpectDecodesAsLameFile(bytes, row.name);
        const ReadFile read(bytes);
        ASSERT_NE(read.decoder, nullptr);
        EXPECT_EQ(read.decoder->GetBytesSkipped(), static_cast<int64_t>(inserted));
        EXPECT_EQ(read.decoder->GetFramesParsed(), offsets.size());
    }
}

// Layouts this decoder does not read, each refused: the factory answers its empty track
// (no rate, no channels, finished) rather than one that plays noise.
TEST_F(MP3StreamsAgainstToolsTest, RefusedLayouts)
{
    const std::string lame = Encode("refused.mp3", "-b 128 -t");
    const std::vector<size_t> offsets = FrameOffsets(lame, 0);
    ASSERT_GT(offsets.size(), 10u);
    // lame's frames marked Layer II of 128 kbit/s (index 8 there, 9 in Layer III), which
    // keep their lengths.
    std::string layer2 = lame;
    for (size_t at : offsets) {
        layer2[at + 1] = static_cast<char>((layer2[at + 1] & ~0x06) | 0x04);
        layer2[at + 2] = static_cast<char>((layer2[at + 2] & 0x0F) | 0x80);
    }
    ASSERT_EQ(FrameOffsets(layer2, 0).size(), offsets.size());
    // Layer I frames of 128 kbit/s at 44.1 kHz, 139 bytes each.
    std::string layer1;
    for (int i = 0; i < 40; ++i)
        layer1 += std::string("\xFF\xFF\x40\x64", 4) + IrregularBytes(135, static_cast<uint32_t>(i));
    ASSERT_EQ(FrameOffsets(layer1, 0).size(), 40u);
    std::string id3v1 = "TAG";
    id3v1.resize(128, '\0');
    // lame's frames as free format: bit-rate index 0, no frame length in the header.
    std::string freeFormat = lame;
    for (size_t at : offsets)
        freeFormat[at + 2] = static_cast<char>(freeFormat[at + 2] & 0x0F);
    // One frame header that the bytes after its frame do not confirm.
    const std::string lone = lame.substr(0, offsets[1]) + IrregularBytes(20000, 3);
    struct Row
    {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"Layer II", layer2},
        {"Layer II with an ID3v1 tag", layer2 + id3v1},
        {"Layer II behind an ID3v2 tag",
         std::string("ID3\x03\0\0\0\0\0\x0A", 10) + std::string(10, '\0') + layer2},
        {"Layer I with an ID3v1 tag", layer1 + id3v1},
        {"Layer I", layer1},
        {"free format with an ID3v1 tag", freeFormat + id3v1},
        {"noise", IrregularBytes(50000, 11)},
        {"one header then noise", lone},
        {"lame's frames from their second byte", lame.substr(1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto* data = reinterpret_cast<const uint8_t*>(row.bytes.data());
        const size_t size = row.bytes.size();
        const size_t tail = std::min<size_t>(size, 1024);
        EXPECT_EQ(CLQAudioMP3::Recognize(data, std::min<size_t>(size, 1024), data + size - tail, tail,
                                         static_cast<int64_t>(size), data, std::min<size_t>(size, 4096)),
                  nullptr);
        TrackHolder track(CreateTrackFromMemory(row.bytes.data(), static_cast<int32_t>(size), 0));
        ASSERT_TRUE(track);
        EXPECT_EQ(dynamic_cast<CLQTrackAudioFile*>(track.get()), nullptr);
        EXPECT_EQ(track->GetSampleRate(), 0u);
        EXPECT_EQ(track->GetChannels(), 0u);
        EXPECT_TRUE(track->IsFinished());
    }
}

} // namespace
