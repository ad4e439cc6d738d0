#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <mpg123.h>

#include <gtest/gtest.h>

#include "resource/audio/mp3/CLQAudioMP3.h"
#include "resource/audio/mp3/CLQMP3ObjInfo.h"
#include "resource/audio/support/AudioToolFolder.h"
#include "resource/audio/support/Mpg123Reference.h"
#include "resource/audio/support/TrackReading.h"
#include "resource/audio/tracks/CLQTrackAudioFile.h"
#include "resource/audio/tracks/TrackFactory.h"

// MP3 files written by lame (no bit reservoir, no information frame, an ID3v1 tag alone)
// walked frame by frame and decoded, and compared with libmpg123's reading and decoding of
// the same files; ID3v2 tags of each version in front of them, hand-made and written by
// mutagen.

namespace {

// What libmpg123 reads of a file: its frame count, rate and channels.
struct ReferenceFormat
{
    long frames = -1;
    long rate = 0;
    int channels = 0;
};

ReferenceFormat ReadWithMpg123(const std::string& path)
{
    ReferenceFormat format;
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr)
        return format;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK && mpg123_scan(handle) == MPG123_OK) {
        int encoding = 0;
        mpg123_getformat(handle, &format.rate, &format.channels, &encoding);
        format.frames = static_cast<long>(mpg123_framelength(handle));
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    return format;
}

// The decoder driven frame by frame over the file, with the output channels chosen first.
std::string DecodeFrames(const std::string& bytes, bool left, bool right)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::unique_ptr<CLQAudioBase> decoder =
        CLQAudioMP3::Recognize(data, bytes.size(), data, bytes.size(), static_cast<int64_t>(bytes.size()));
    std::string pcm;
    if (!decoder)
        return pcm;
    decoder->SelectChannels(left, right);
    const int64_t end = static_cast<int64_t>(bytes.size()) - CLQAudioMP3::kId3v1Size;
    for (;;) {
        int64_t at = decoder->GetHeaderPosition();
        if (at + 6 > end)
            break;
        const auto probe = static_cast<uint32_t>(std::min<int64_t>(end - at, CLQAudioMP3::kHeaderProbe));
        if (!decoder->ParseFrameHeader(data + at, probe))
            break;
        int64_t length = 0;
        int64_t offset = decoder->GetNextRange(length);
        if (length <= 0 || offset + length > end)
            break;
        uint32_t outLength = 0;
        const uint8_t* out = decoder->Decode(data + offset, static_cast<uint32_t>(length), outLength);
        pcm.append(reinterpret_cast<const char*>(out), outLength);
    }
    return pcm;
}

// The track over the file, and its decoder after the creation's walk.
struct WalkedTrack
{
    explicit WalkedTrack(const std::string& bytes)
        : track(CreateTrackFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()), 0))
    {
        auto* file = dynamic_cast<CLQTrackAudioFile*>(track.get());
        decoder = file != nullptr ? dynamic_cast<const CLQAudioMP3*>(file->GetDecoder()) : nullptr;
        if (track)
            pcm = ReadTrackToEnd(track.get(), 4608);
    }
    TrackHolder track;
    const CLQAudioMP3* decoder = nullptr;
    std::string pcm; // read to the end, so that every frame has been walked
};

// A hand-made ID3v2 header of the version whose size field says size, one text frame and
// zero padding up to the size (a footer follows for a v2.4 tag with the flag).
std::string Id3v2Tag(uint8_t version, uint32_t size, bool footer = false)
{
    std::string tag = "ID3";
    tag.push_back(static_cast<char>(version));
    tag.push_back('\0');
    tag.push_back(static_cast<char>(footer ? 0x10 : 0));
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.push_back(static_cast<char>((size >> shift) & 0x7F));
    std::string body = version == 2 ? std::string("TT2\0\0\x06", 6) : std::string("TIT2\0\0\0\x06\0\0", 10);
    body += std::string("\0title", 6);
    body.resize(size, '\0');
    tag += body;
    if (footer)
        tag += "3DI" + tag.substr(3, 7);
    return tag;
}

class MP3AgainstToolsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_tools = new AudioToolFolder("mp3");
        // Sums of tones with noise bursts, so that lame switches to short blocks: 10 s.
        s_sourceMade =
            s_tools->Run("sox -n -r 44100 -c 2 -b 16 source.wav synth 4 sine 440 sine 660 : "
                         "synth 0.5 whitenoise : synth 3 sine 300-2000 sine 120 : synth 0.5 pinknoise : "
                         "synth 2 sine 1000 sine 1500");
    }
    static void TearDownTestSuite()
    {
        delete s_tools;
        s_tools = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_sourceMade) << "sox made no source"; }

    static std::string Encode(const std::string& name, const std::string& options)
    {
        EXPECT_TRUE(
            s_tools->Run("lame --quiet --nores -t --id3v1-only --tt tone " + options + " source.wav " + name))
            << name;
        return s_tools->ReadFile(name);
    }

    static AudioToolFolder* s_tools;
    static bool s_sourceMade;
};

AudioToolFolder* MP3AgainstToolsTest::s_tools = nullptr;
bool MP3AgainstToolsTest::s_sourceMade = false;

// The lame files of each version and mode, 10 s of the source each.
struct LameFile
{
    const char* name;
    const char* options;
};
constexpr LameFile kLameFiles[] = {
    {"joint.mp3", "-b 128"},                 // MPEG-1, mid/side stereo where lame chooses it
    {"stereo.mp3", "-b 128 -m s"},           // MPEG-1, left and right
    {"mono.mp3", "-b 64 -m m"},              // MPEG-1, one channel
    {"crc.mp3", "-b 128 -p"},                // MPEG-1 with a CRC word after each header
    {"mpeg2.mp3", "-b 64 --resample 22.05"}, // MPEG-2
    {"mpeg25.mp3", "-b 32 --resample 8"},    // MPEG-2.5
    // The other rates, each with its own band tables (11.025 and 12 kHz take 16 kHz's).
    {"rate48.mp3", "-b 128 --resample 48"},
    {"rate32.mp3", "-b 128 --resample 32"},
    {"rate24.mp3", "-b 64 --resample 24"},
    {"rate16.mp3", "-b 64 --resample 16"},
    {"rate11.mp3", "-b 32 --resample 11.025"},
    {"rate12.mp3", "-b 32 --resample 12"},
};

TEST_F(MP3AgainstToolsTest, FramesRateAndChannelsAsMpg123)
{
    std::vector<LameFile> rows(std::begin(kLameFiles), std::end(kLameFiles));
    rows.push_back({"vbr.mp3", "-V 4"});
    for (const LameFile& row : rows) {
        const std::string bytes = Encode(row.name, row.options);
        ReferenceFormat reference = ReadWithMpg123(s_tools->PathOf(row.name));
        ASSERT_GT(reference.frames, 0) << row.name;
        WalkedTrack walked(bytes);
        ASSERT_NE(walked.decoder, nullptr) << row.name;
        EXPECT_EQ(walked.decoder->GetAudioStart(), 0) << row.name;
        EXPECT_EQ(static_cast<long>(walked.decoder->GetFramesParsed()), reference.frames) << row.name;
        EXPECT_EQ(static_cast<long>(walked.track->GetSampleRate()), reference.rate) << row.name;
        EXPECT_EQ(static_cast<int>(walked.track->GetChannels()), reference.channels) << row.name;
        EXPECT_EQ(walked.track->GetBitsPerSample(), 16u) << row.name;
    }
}

// The whole track, read until it answers 0, against libmpg123's decoding of the file.
TEST_F(MP3AgainstToolsTest, DecodesAsMpg123)
{
    for (const LameFile& row : kLameFiles) {
        const std::string bytes = Encode(row.name, row.options);
        const ReferenceAudio reference = DecodeWithMpg123(s_tools->PathOf(row.name));
        ASSERT_FALSE(reference.samples.empty()) << row.name;
        TrackHolder track(CreateTrackFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()), 0));
        ASSERT_TRUE(track) << row.name;
        EXPECT_EQ(static_cast<long>(track->GetSampleRate()), reference.rate) << row.name;
        EXPECT_EQ(static_cast<int>(track->GetChannels()), reference.channels) << row.name;
        EXPECT_TRUE(MatchesReference(ReadTrackToEnd(track.get(), 4608), reference)) << row.name;
        EXPECT_TRUE(track->IsFinished()) << row.name;
    }
}

// The plain file behind hand-made ID3v2 tags of each version, and where its audio starts.
struct TaggedFile
{
    const char* name;
    std::string file;
    int64_t audioStart;
};

std::vector<TaggedFile> TaggedFiles(const std::string& plain)
{
    return {
        {"v2.3 of 1000", Id3v2Tag(3, 1000) + plain, 1010},
        {"v2.2 of 1000", Id3v2Tag(2, 1000) + plain, 1010},
        {"v2.4 of 1000", Id3v2Tag(4, 1000) + plain, 1010},
        {"v2.4 with footer", Id3v2Tag(4, 1000, true) + plain, 1020},
        {"v2.3 past the head", Id3v2Tag(3, 20000) + plain, 20010},
    };
}

// A channel left out of the output is silence in its slot; the other is as decoded with both.
TEST_F(MP3AgainstToolsTest, ChannelsLeftOutAreSilent)
{
    const std::string file = Encode("channels.mp3", "-b 128");
    const std::string both = DecodeFrames(file, true, true);
    ASSERT_FALSE(both.empty());
    struct Row
    {
        const char* name;
        bool left, right;
    };
    const Row rows[] = {{"left", true, false}, {"right", false, true}, {"neither", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string chosen = DecodeFrames(file, row.left, row.right);
        ASSERT_EQ(chosen.size(), both.size());
        std::vector<int16_t> all(both.size() / 2), some(both.size() / 2);
        std::memcpy(all.data(), both.data(), both.size());
        std::memcpy(some.data(), chosen.data(), chosen.size());
        size_t wrong = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            bool kept = i % 2 == 0 ? row.left : row.right;
            wrong += some[i] != (kept ? all[i] : 0);
        }
        EXPECT_EQ(wrong, 0u);
    }
}

// The first frame follows the whole tag for every version.
TEST_F(MP3AgainstToolsTest, Id3v2TagsOfEachVersion)
{
    const std::string plain = Encode("tagless.mp3", "-b 128");
    const uint32_t frames = WalkedTrack(plain).decoder->GetFramesParsed();
    const std::vector<TaggedFile> rows = TaggedFiles(plain);
    for (const TaggedFile& row : rows) {
        WalkedTrack walked(row.file);
        ASSERT_NE(walked.decoder, nullptr) << row.name;
        EXPECT_EQ(walked.decoder->GetAudioStart(), row.audioStart) << row.name;
        EXPECT_EQ(walked.decoder->GetFramesParsed(), frames) << row.name;
        ASSERT_NE(walked.decoder->GetTagReader(), nullptr) << row.name;
        EXPECT_TRUE(walked.decoder->GetTagReader()->IsComplete()) << row.name;
    }
    WalkedTrack v23(rows[0].file);
    ASSERT_EQ(v23.decoder->GetTagReader()->GetFrames().size(), 1u);
    EXPECT_STREQ(v23.decoder->GetTagReader()->GetFrames()[0].id, "TIT2");
    EXPECT_EQ(v23.decoder->GetTagReader()->GetFrames()[0].text,
              ""); // the text begins with its encoding byte, 0

    // Tags written by mutagen, of versions 2.3 and 2.4.
    s_tools->WriteFile(
        "tag.py", "import sys\nfrom mutagen.id3 import ID3, TIT2, TPE1\n"
                  "t = ID3()\nt.add(TIT2(encoding=3, text='Tone'))\nt.add(TPE1(encoding=3, text='sox'))\n"
                  "t.save(sys.argv[1], v2_version=int(sys.argv[2]))\n");
    for (const char* version : {"3", "4"}) {
        std::string name = std::string("mutagen") + version + ".mp3";
        s_tools->WriteFile(name, plain);
        ASSERT_TRUE(s_tools->Run(std::string(AudioToolFolder::kPython) + " tag.py " + name + " " + version))
            << name;
        const std::string tagged = s_tools->ReadFile(name);
        ASSERT_GT(tagged.size(), plain.size()) << name;
        WalkedTrack walked(tagged);
        ASSERT_NE(walked.decoder, nullptr) << name;
        EXPECT_EQ(walked.decoder->GetAudioStart(), static_cast<int64_t>(tagged.size() - plain.size()))
            << name;
        EXPECT_EQ(walked.decoder->GetFramesParsed(), frames) << name;
        EXPECT_EQ(static_cast<long>(frames), ReadWithMpg123(s_tools->PathOf(name)).frames) << name;
    }

    // Without the ID3v1 tag the file is recognised by its frames and walked alike.
    const std::string untagged = plain.substr(0, plain.size() - CLQAudioMP3::kId3v1Size);
    WalkedTrack walked(untagged);
    ASSERT_NE(walked.decoder, nullptr);
    EXPECT_EQ(walked.decoder->GetFramesParsed(), frames);
    EXPECT_EQ(walked.track->GetSampleRate(), 44100u);
}

// Behind a tag of any version the track plays the plain file's audio, which is not silence.
TEST_F(MP3AgainstToolsTest, Id3v2TaggedFilesPlayThePlainAudio)
{
    const std::string plain = Encode("tagless.mp3", "-b 128");
    TrackHolder plainTrack(CreateTrackFromMemory(plain.data(), static_cast<int32_t>(plain.size()), 0));
    ASSERT_TRUE(plainTrack);
    const std::string audio = ReadTrackToEnd(plainTrack.get(), 4608);
    ASSERT_NE(audio.find_first_not_of('\0'), std::string::npos) << audio.size() << " bytes of silence";
    for (const TaggedFile& row : TaggedFiles(plain)) {
        TrackHolder track(CreateTrackFromMemory(row.file.data(), static_cast<int32_t>(row.file.size()), 0));
        ASSERT_TRUE(track) << row.name;
        const std::string tagged = ReadTrackToEnd(track.get(), 4608);
        EXPECT_EQ(tagged.size(), audio.size()) << row.name;
        EXPECT_TRUE(tagged == audio) << row.name;
    }
}

} // namespace
