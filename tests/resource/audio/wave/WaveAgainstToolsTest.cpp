#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "resource/audio/support/AudioToolFolder.h"
#include "resource/audio/support/TrackReading.h"
#include "resource/audio/tracks/CLQAudioBase.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/audio/wave/CLQAudioWave.h"

// WAVE files written by sox and by Python's wave module, played through a track and compared
// with the frames Python's wave module reads from the same file.

namespace {

// Writes <file>.frames (the frames) and <file>.params ("rate channels bits").
const char kReadFrames[] = R"(import sys, wave
for name in sys.argv[1:]:
    w = wave.open(name, 'rb')
    open(name + '.frames', 'wb').write(w.readframes(w.getnframes()))
    open(name + '.params', 'w').write('%d %d %d' % (w.getframerate(), w.getnchannels(), 8 * w.getsampwidth()))
)";

// plain.wav with the wave module (the common 44-byte header), then the same data behind
// other chunk layouts.
const char kWriteLayouts[] = R"(import struct, wave, random
random.seed(7)
frames = bytes(random.getrandbits(8) for _ in range(2 * 2 * 11025 + 4))
w = wave.open('plain.wav', 'wb')
w.setnchannels(2); w.setsampwidth(2); w.setframerate(11025); w.writeframes(frames); w.close()
raw = open('plain.wav', 'rb').read()
fmt, data = raw[12:36], raw[36:]
def chunk(cid, body):
    return cid + struct.pack('<I', len(body)) + body + (b'\0' if len(body) % 2 else b'')
def riff(chunks):
    body = b'WAVE' + b''.join(chunks)
    return b'RIFF' + struct.pack('<I', len(body)) + body
fmt18 = chunk(b'fmt ', fmt[8:] + b'\0\0')
info = chunk(b'LIST', b'INFO' + chunk(b'ISFT', b'Lavf58.76.100') + chunk(b'ICRD', b'2024'))
layouts = {
    'unknown.wav': riff([fmt, chunk(b'qxvz', bytes(range(28))), data]),
    'isft.wav': riff([fmt, chunk(b'ISFT', b'odd'), data]),
    'fmt18.wav': riff([fmt18, data]),
    'list.wav': riff([fmt, info, data]),
}
for name, bytes_ in layouts.items():
    open(name, 'wb').write(bytes_)
)";

// Each named file again with a 2000-byte "JUNK" chunk before its chunks, so that its format
// chunk lies past the head the track factory reads first: late-<name>.
const char kMoveFormatLate[] = R"(import struct, sys
for name in sys.argv[1:]:
    raw = open(name, 'rb').read()
    body = b'WAVE' + b'JUNK' + struct.pack('<I', 2000) + bytes(2000) + raw[12:]
    open('late-' + name, 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
)";

// Writes <file>.raw (sox's samples in the file's own encoding) and <file>.params ("rate
// channels bits" from soxi).
const char kReadSox[] = R"(for name in "$@"; do
    sox "$name" -t raw "$name.raw" || exit 1
    for field in -r -c -b; do soxi $field "$name" || exit 1; done > "$name.params"
done
)";

class WaveAgainstToolsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_tools = new AudioToolFolder("wave"); }
    static void TearDownTestSuite()
    {
        delete s_tools;
        s_tools = nullptr;
    }

    // The track's bytes and format against Python's reading of the same file.
    static void ExpectSameAsPython(const std::string& name)
    {
        ASSERT_TRUE(s_tools->Run(std::string(AudioToolFolder::kPython) + " read_frames.py " + name)) << name;
        ExpectPlayedAsRead(name, ".frames");
    }
    // The track's bytes and format against sox's raw samples of the same file (its own
    // encoding) and soxi's rate, channels and bits.
    static void ExpectSameAsSox(const std::string& name)
    {
        ASSERT_TRUE(s_tools->Run("sh read_sox.sh " + name)) << name;
        ExpectPlayedAsRead(name, ".raw");
    }
    // The file's track against the bytes a tool read into name + samples and the rate,
    // channels and bits it wrote into name + ".params".
    static void ExpectPlayedAsRead(const std::string& name, const char* samplesSuffix)
    {
        const std::string file = s_tools->ReadFile(name);
        const std::string samples = s_tools->ReadFile(name + samplesSuffix);
        std::istringstream params(s_tools->ReadFile(name + ".params"));
        uint32_t rate = 0, channels = 0, bits = 0;
        params >> rate >> channels >> bits;
        ASSERT_GT(samples.size(), 0u) << name;
        TrackHolder track(CreateTrackFromMemory(file.data(), static_cast<int32_t>(file.size()), 0));
        ASSERT_TRUE(track) << name;
        EXPECT_EQ(track->GetSampleRate(), rate) << name;
        EXPECT_EQ(track->GetChannels(), channels) << name;
        EXPECT_EQ(track->GetBitsPerSample(), bits) << name;
        const std::string played = ReadTrackToEnd(track.get(), 3000);
        EXPECT_EQ(played.size(), samples.size()) << name;
        EXPECT_TRUE(played == samples) << name << ": the played bytes differ from the tool's";
        EXPECT_TRUE(track->IsFinished()) << name;
    }
    // A refused file: the WAVE decoder declines its head when the format chunk is there,
    // and the track reports no format and plays nothing.
    static void ExpectRefused(const std::string& name, bool formatInHead)
    {
        const std::string file = s_tools->ReadFile(name);
        ASSERT_GT(file.size(), 1000u) << name;
        std::unique_ptr<CLQAudioBase> decoder = CLQAudioWave::Recognize(
            reinterpret_cast<const uint8_t*>(file.data()), std::min<size_t>(file.size(), 1024));
        EXPECT_EQ(decoder == nullptr, formatInHead) << name;
        TrackHolder track(CreateTrackFromMemory(file.data(), static_cast<int32_t>(file.size()), 0));
        ASSERT_TRUE(track) << name;
        EXPECT_EQ(track->GetSampleRate(), 0u) << name;
        EXPECT_EQ(track->GetChannels(), 0u) << name;
        EXPECT_EQ(track->GetBitsPerSample(), 0u) << name;
        EXPECT_TRUE(track->IsFinished()) << name;
        if (!formatInHead) {
            // The WAVE track itself: it reads nothing (the empty track's Read claims all).
            std::string piece(3000, '\0');
            EXPECT_EQ(track->Read(piece.data(), 3000), 0u) << name;
        }
    }
    static int64_t DataOffsetOf(const std::string& name)
    {
        const std::string file = s_tools->ReadFile(name);
        std::unique_ptr<CLQAudioBase> decoder =
            CLQAudioWave::Recognize(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        return decoder ? static_cast<CLQAudioWave*>(decoder.get())->GetDataOffset() : -2;
    }

    static AudioToolFolder* s_tools;
};

AudioToolFolder* WaveAgainstToolsTest::s_tools = nullptr;

// Tones with noise bursts in three formats; "wavpcm" keeps sox to the plain format chunk
// that Python's wave module reads.
TEST_F(WaveAgainstToolsTest, SoxFiles)
{
    s_tools->WriteFile("read_frames.py", kReadFrames);
    struct Row
    {
        const char* name;
        const char* format;
    };
    const Row rows[] = {
        {"s16.wav", "-r 44100 -c 2 -b 16 -e signed-integer"},
        {"u8.wav", "-r 22050 -c 1 -b 8 -e unsigned-integer"},
        {"s24.wav", "-r 48000 -c 2 -b 24 -e signed-integer"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(
            s_tools->Run(std::string("sox -n ") + row.format + " -t wavpcm " + row.name +
                         " synth 2.3 sine 440 sine 1250 : synth 0.4 whitenoise : synth 1.1 sine 300-900"))
            << row.name;
        ExpectSameAsPython(row.name);
    }
}

// sox's own headers: the plain format chunk up to 16 bits and two channels, the extensible
// one (tag 0xFFFE with a sub-format) past them. Integer PCM plays as sox reads it, also with
// its format chunk past the head; float and companded samples are refused, wherever their
// format chunk lies.
TEST_F(WaveAgainstToolsTest, SoxEncodingsPlayOrAreRefused)
{
    s_tools->WriteFile("move_format_late.py", kMoveFormatLate);
    s_tools->WriteFile("read_sox.sh", kReadSox);
    struct Row
    {
        const char* name;
        const char* format;
        bool pcm;
    };
    const Row rows[] = {
        {"e-s16.wav", "-r 44100 -c 2 -b 16 -e signed-integer", true},
        {"e-u8.wav", "-r 8000 -c 1 -b 8 -e unsigned-integer", true},
        {"e-s24-extensible.wav", "-r 48000 -c 2 -b 24 -e signed-integer", true},
        {"e-s32-extensible.wav", "-r 32000 -c 1 -b 32 -e signed-integer", true},
        {"e-s16-4ch-extensible.wav", "-r 22050 -c 4 -b 16 -e signed-integer", true},
        {"e-f32.wav", "-r 44100 -c 2 -b 32 -e floating-point", false},
        {"e-f64.wav", "-r 44100 -c 1 -b 64 -e floating-point", false},
        {"e-f32-4ch-extensible.wav", "-r 44100 -c 4 -b 32 -e floating-point", false},
        {"e-ulaw.wav", "-r 8000 -c 1 -e u-law", false},
        {"e-alaw.wav", "-r 8000 -c 2 -e a-law", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(s_tools->Run(std::string("sox -n ") + row.format + " " + row.name +
                                 " synth 0.6 sine 440 sine 1250 : synth 0.2 whitenoise"));
        ASSERT_TRUE(s_tools->Run(std::string(AudioToolFolder::kPython) + " move_format_late.py " + row.name));
        const std::string late = std::string("late-") + row.name;
        if (row.pcm) {
            ExpectSameAsSox(row.name);
            ExpectSameAsSox(late);
        } else {
            ExpectRefused(row.name, true);
            ExpectRefused(late, false);
        }
    }
}

TEST_F(WaveAgainstToolsTest, PythonLayouts)
{
    s_tools->WriteFile("read_frames.py", kReadFrames);
    s_tools->WriteFile("write_layouts.py", kWriteLayouts);
    ASSERT_TRUE(s_tools->Run(std::string(AudioToolFolder::kPython) + " write_layouts.py"));
    struct Row
    {
        const char* name;
        int64_t dataOffset;
    };
    const Row rows[] = {
        {"plain.wav", 44}, {"unknown.wav", 80},   {"isft.wav", 44 + 12},
        {"fmt18.wav", 46}, {"list.wav", 44 + 46},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DataOffsetOf(row.name), row.dataOffset) << row.name;
        ExpectSameAsPython(row.name);
    }
}

} // namespace
