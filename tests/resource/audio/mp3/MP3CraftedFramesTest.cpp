#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <mpg123.h>

#include <gtest/gtest.h>

#include "resource/audio/mp3/CLQAudioMP3.h"
#include "resource/audio/support/Mpg123Reference.h"
#include "resource/audio/support/TrackReading.h"
#include "resource/audio/tracks/TrackFactory.h"

// Layer III frames built bit by bit, with the coding tools no encoder at hand writes
// (intensity stereo of both versions, mixed blocks, subblock gains, preflag, scalefac_scale,
// scale factors shared between granules), decoded by the decoder and by libmpg123 and
// compared sample by sample. Each granule's data is in its own frame (main_data_begin 0);
// the spectral values are pairs of table 1 and quadruples of count-1 table B, so that any
// magnitude is 0 or 1 and the scale factors and stereo tools carry the variety.

namespace mp3_crafted_frames_test {

// Bits most significant first.
class BitWriter
{
public:
    void Put(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            if (m_count % 8 == 0)
                m_bytes.push_back(0);
            if ((value >> i) & 1)
                m_bytes.back() |= uint8_t(0x80 >> (m_count % 8));
            ++m_count;
        }
    }
    void Append(const BitWriter& other)
    {
        for (int i = 0; i < other.m_count; ++i)
            Put((other.m_bytes[i / 8] >> (7 - i % 8)) & 1, 1);
    }
    int Count() const { return m_count; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    int m_count = 0;
};

constexpr int kMP3Values = 576;
constexpr int kMpeg1 = 3, kMpeg2 = 2, kMpeg25 = 0;      // the header's version field
constexpr int kStereo = 0, kJointStereo = 1, kMono = 3; // the header's mode field

// Block kinds a case may draw, as bits.
constexpr uint8_t kLong = 1, kStart = 2, kShort = 4, kStop = 8, kMixed = 16;
constexpr uint8_t kAnyBlock = kLong | kStart | kShort | kStop | kMixed;
constexpr uint8_t kLongKinds = kLong | kStart | kStop;
constexpr uint8_t kUnmixed = kLongKinds | kShort;

struct Case
{
    const char* name;
    int version;
    int rateIndex;
    int mode;
    uint8_t modeExtensions; // bit n allows mode extension n
    uint8_t blocks;
    bool scfsi;
    bool preflag; // MPEG-1's bit; MPEG-2 takes it from scalefac_compress
    bool scalefacScale;
    bool subblockGain;
    int frames;
};

// One granule of one channel: its side information and main data.
struct Granule
{
    int blockType = 0;
    bool mixed = false;
    int globalGain = 0;
    int scalefacCompress = 0;
    int subblockGain[3] = {};
    int region0 = 0, region1 = 0;
    bool preflag = false, scalefacScale = false;
    int bigValues = 0;
    bool reachesTop = false; // non-zero values in the top band of every window
    BitWriter data;          // scale factors, then Huffman code
};

// The scale-factor lengths of MPEG-1's scalefac_compress.
constexpr int kSlen1[16] = {0, 0, 0, 0, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
constexpr int kSlen2[16] = {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 3};

// MPEG-2's scale factors per partition: [table][long, short, mixed][partition].
constexpr int kPartitionBands[6][3][4] = {
    {{6, 5, 5, 5}, {9, 9, 9, 9}, {6, 9, 9, 9}},       {{6, 5, 7, 3}, {9, 9, 12, 6}, {6, 9, 12, 6}},
    {{11, 10, 0, 0}, {18, 18, 0, 0}, {15, 18, 0, 0}}, {{7, 7, 7, 0}, {12, 12, 12, 0}, {6, 15, 12, 0}},
    {{6, 6, 6, 3}, {12, 9, 9, 6}, {6, 12, 9, 6}},     {{8, 8, 5, 0}, {15, 12, 9, 0}, {6, 18, 9, 0}}};

class FrameMaker
{
public:
    FrameMaker(const Case& c, uint32_t seed) : m_case(c), m_random(seed) {}

    std::string Stream()
    {
        std::string stream;
        for (int frame = 0; frame < m_case.frames; ++frame)
            stream += Frame();
        stream += "TAG";
        stream.resize(stream.size() + CLQAudioMP3::kId3v1Size - 3, '\0');
        return stream;
    }

private:
    bool Mpeg1() const { return m_case.version == kMpeg1; }
    int Channels() const { return m_case.mode == kMono ? 1 : 2; }
    int Below(int n) { return n > 0 ? int(m_random() % uint32_t(n)) : 0; }
    bool Chance(int percent) { return Below(100) < percent; }

    // 320 kbit/s for MPEG-1, 160 kbit/s for the others, without padding.
    int FrameBytes() const
    {
        static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
        int row = Mpeg1() ? 0 : m_case.version == kMpeg2 ? 1 : 2;
        return Mpeg1() ? 144000 * 320 / kRates[row][m_case.rateIndex]
                       : 72000 * 160 / kRates[row][m_case.rateIndex];
    }

    std::string Frame()
    {
        int granules = Mpeg1() ? 2 : 1;
        int channels = Channels();
        int modeExtension = 0;
        if (m_case.mode == kJointStereo)
            do
                modeExtension = Below(4);
            while ((m_case.modeExtensions >> modeExtension & 1) == 0);
        bool intensity = m_case.mode == kJointStereo && (modeExtension & 1) != 0;

        int scfsi[2][4] = {};
        for (int channel = 0; channel < channels && m_case.scfsi; ++channel)
            for (int& group : scfsi[channel])
                group = Below(2);
        Granule gr[2][2];
        for (int g = 0; g < granules; ++g) {
            // Both channels of joint stereo take the same blocks.
            uint8_t kind = PickBlock();
            for (int channel = 0; channel < channels; ++channel) {
                if (m_case.mode != kJointStereo && channel == 1)
                    kind = PickBlock();
                MakeGranule(gr[g][channel], kind, g, scfsi[channel], intensity && channel == 1);
            }
            if (intensity)
                MakeValues(gr[g], channels);
            else
                for (int channel = 0; channel < channels; ++channel)
                    MakeValues(&gr[g][channel], 1);
        }

        BitWriter frame;
        frame.Put(0xFFE0 | m_case.version << 3 | 1 << 1 | 1, 16); // Layer III, no CRC
        frame.Put(14, 4);
        frame.Put(uint32_t(m_case.rateIndex), 2);
        frame.Put(0, 2); // padding, private
        frame.Put(uint32_t(m_case.mode), 2);
        frame.Put(uint32_t(modeExtension), 2);
        frame.Put(0, 4);
        if (Mpeg1()) {
            frame.Put(0, 9);
            frame.Put(0, channels == 1 ? 5 : 3);
            for (int channel = 0; channel < channels; ++channel)
                for (int group : scfsi[channel])
                    frame.Put(uint32_t(group), 1);
        } else {
            frame.Put(0, 8);
            frame.Put(0, channels == 1 ? 1 : 2);
        }
        for (int g = 0; g < granules; ++g)
            for (int channel = 0; channel < channels; ++channel)
                PutSideInfo(frame, gr[g][channel]);
        for (int g = 0; g < granules; ++g)
            for (int channel = 0; channel < channels; ++channel)
                frame.Append(gr[g][channel].data);
        std::string bytes(frame.Bytes().begin(), frame.Bytes().end());
        EXPECT_LE(bytes.size(), size_t(FrameBytes())) << m_case.name << ": main data too long";
        bytes.resize(size_t(FrameBytes()), '\0');
        return bytes;
    }

    uint8_t PickBlock()
    {
        for (;;) {
            uint8_t kind = uint8_t(1 << Below(5));
            if ((m_case.blocks & kind) != 0)
                return kind;
        }
    }

    void PutSideInfo(BitWriter& w, const Granule& g)
    {
        w.Put(uint32_t(g.data.Count()), 12);
        w.Put(uint32_t(g.bigValues), 9);
        w.Put(uint32_t(g.globalGain), 8);
        w.Put(uint32_t(g.scalefacCompress), Mpeg1() ? 4 : 9);
        bool switching = g.blockType != 0;
        w.Put(switching, 1);
        if (switching) {
            w.Put(uint32_t(g.blockType), 2);
            w.Put(g.mixed, 1);
            w.Put(1, 5); // table 1 in both regions
            w.Put(1, 5);
            for (int gain : g.subblockGain)
                w.Put(uint32_t(gain), 3);
        } else {
            for (int region = 0; region < 3; ++region)
                w.Put(1, 5);
            w.Put(uint32_t(g.region0), 4);
            w.Put(uint32_t(g.region1), 3);
        }
        if (Mpeg1())
            w.Put(g.preflag, 1);
        w.Put(g.scalefacScale, 1);
        w.Put(1, 1); // count-1 table B
    }

    void PutFactors(BitWriter& w, int slen, int count, bool positions = false)
    {
        for (int i = 0; i < count; ++i)
            w.Put(uint32_t(positions ? Position(slen) : Below(1 << slen)), slen);
    }

    // An intensity position of slen bits. libmpg123 differs from the rule for MPEG-2 (and
    // 2.5), where the largest value of the band's slen marks a band as not intensity-coded:
    // it takes 7 as that mark whatever the slen. So only the values both agree on come:
    // below the largest and not 7, or 7 with 3 bits. MPEG-1's positions stay below 8 (7
    // marks the band; libmpg123's gains for 8 to 15 are no numbers).
    int Position(int slen)
    {
        if (Mpeg1())
            return Below(std::min(1 << slen, 8));
        for (;;) {
            int position = Below(1 << slen);
            int largest = (1 << slen) - 1;
            if (slen == 3 || (position != largest && position != 7))
                return position;
        }
    }

    // The side information and scale factors of a granule of the kind.
    void MakeGranule(Granule& g, uint8_t kind, int granule, const int* scfsi, bool intensityChannel)
    {
        g.blockType = kind == kStart ? 1 : kind == kStop ? 3 : kind == kShort || kind == kMixed ? 2 : 0;
        g.mixed = kind == kMixed;
        g.globalGain = 165 + Below(30);
        g.preflag = m_case.preflag && Mpeg1() && Chance(50);
        g.scalefacScale = m_case.scalefacScale && Chance(50);
        for (int& gain : g.subblockGain)
            gain = m_case.subblockGain && g.blockType == 2 ? Below(8) : 0;
        g.region0 = Below(16);
        g.region1 = Below(8);
        bool isShort = g.blockType == 2;
        if (Mpeg1()) {
            g.scalefacCompress = Below(16);
            int slen1 = kSlen1[g.scalefacCompress], slen2 = kSlen2[g.scalefacCompress];
            if (isShort) {
                if (g.mixed)
                    PutFactors(g.data, slen1, 8, intensityChannel);
                PutFactors(g.data, slen1, g.mixed ? 9 : 18, intensityChannel);
                PutFactors(g.data, slen2, 18, intensityChannel);
                return;
            }
            static const int kGroupBands[4] = {6, 5, 5, 5};
            for (int group = 0; group < 4; ++group)
                if (granule == 0 || scfsi[group] == 0)
                    PutFactors(g.data, group < 2 ? slen1 : slen2, kGroupBands[group], intensityChannel);
            return;
        }
        // The right channel's tables 4 and 5 leave the top partition without bits: position
        // 0 there, which libmpg123 takes as a position and the rule as the mark. Such long
        // granules reach the top band, so that no band is intensity-coded. Short ones do not
        // take them: libmpg123 splits the top band of each window by band 11's position even
        // where the right channel has values in it.
        int slen[4] = {};
        int table = 0;
        do {
            g.scalefacCompress = Below(512);
            table = PartitionOf(g.scalefacCompress, intensityChannel, slen);
        } while ((table == 3 && (slen[0] == 0 || slen[1] == 0 || slen[2] == 0)) || (isShort && table > 3));
        g.reachesTop = table > 3;
        int layout = !isShort ? 0 : g.mixed ? 2 : 1;
        for (int part = 0; part < 4; ++part)
            PutFactors(g.data, slen[part], kPartitionBands[table][layout][part],
                       intensityChannel && !g.reachesTop);
    }

    // The partition table and lengths of MPEG-2's scalefac_compress; the right channel of
    // intensity stereo reads its half with its own tables.
    static int PartitionOf(int compress, bool intensityChannel, int* slen)
    {
        if (intensityChannel) {
            int c = compress >> 1;
            if (c < 180) {
                slen[0] = c / 36, slen[1] = c % 36 / 6, slen[2] = c % 6;
                return 3;
            }
            if (c < 244) {
                c -= 180;
                slen[0] = c >> 4, slen[1] = (c >> 2) & 3, slen[2] = c & 3;
                return 4;
            }
            c -= 244;
            slen[0] = c / 3, slen[1] = c % 3;
            return 5;
        }
        if (compress < 400) {
            slen[0] = (compress >> 4) / 5, slen[1] = (compress >> 4) % 5;
            slen[2] = (compress >> 2) & 3, slen[3] = compress & 3;
            return 0;
        }
        if (compress < 500) {
            int c = compress - 400;
            slen[0] = (c >> 2) / 5, slen[1] = (c >> 2) % 5, slen[2] = c & 3;
            return 1;
        }
        int c = compress - 500;
        slen[0] = c / 3, slen[1] = c % 3;
        return 2;
    }

    // Random values of magnitude 0 or 1 coded after the scale factors of count granules (the
    // channels of one granule): with intensity stereo the right channel's values end lower
    // than the left's, so that the bands above are intensity-coded.
    void MakeValues(Granule* granules, int count)
    {
        // The top band is at most 26 values wide in each of the three windows.
        constexpr int kTopValues = 78;
        int leftEnd = 0;
        for (int i = 0; i < count; ++i) {
            Granule& g = granules[i];
            int end = i == 0 ? 4 * Below(101) : 4 * Below(leftEnd / 4 + 1) * Below(2);
            if (g.reachesTop)
                end = kMP3Values;
            // libmpg123 splits a right channel without any bits (part2_3_length 0) otherwise
            // than one whose values are all zero, which it should equal: such a channel gets a
            // quadruple of zeros.
            bool empty = i == 1 && end == 0 && g.data.Count() == 0;
            if (empty)
                end = 4;
            g.bigValues = 2 * Below(end / 4 + 1);
            leftEnd = end;
            int density = 20 + Below(70);
            std::vector<int> values(size_t(end), 0);
            for (int k = 0; k < end; ++k)
                if ((Chance(density) && !empty) || (g.reachesTop && k >= end - kTopValues))
                    values[size_t(k)] = Chance(50) ? -1 : 1;
            PutValues(g, values);
        }
    }

    static void PutSigns(BitWriter& w, const int* values, int count)
    {
        for (int k = 0; k < count; ++k)
            if (values[k] != 0)
                w.Put(values[k] < 0, 1);
    }

    static void PutValues(Granule& g, const std::vector<int>& values)
    {
        static const char* const kPairCodes[2][2] = {{"1", "001"}, {"01", "000"}};
        size_t i = 0;
        for (; i < size_t(2 * g.bigValues); i += 2) {
            for (const char* bit = kPairCodes[values[i] != 0][values[i + 1] != 0]; *bit != '\0'; ++bit)
                g.data.Put(uint32_t(*bit - '0'), 1);
            PutSigns(g.data, &values[i], 2);
        }
        for (; i < values.size(); i += 4) {
            uint32_t quad = 0;
            for (int k = 0; k < 4; ++k)
                quad = quad << 1 | (values[i + size_t(k)] != 0);
            g.data.Put(~quad & 15, 4);
            PutSigns(g.data, &values[i], 4);
        }
    }

    const Case& m_case;
    std::mt19937 m_random;
};

ReferenceAudio DecodeBytesWithMpg123(const std::string& bytes)
{
    ReferenceAudio audio;
    int error = 0;
    mpg123_handle* handle = mpg123_new("generic", &error);
    if (handle == nullptr)
        return audio;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    if (mpg123_open_feed(handle) == MPG123_OK &&
        mpg123_feed(handle, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) ==
            MPG123_OK) {
        ReadToEndWithMpg123(handle, audio);
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    return audio;
}

// Left out, where the two decoders differ: mixed blocks with intensity stereo in MPEG-2
// and 2.5, and mixed blocks at 8 kHz, whose 6 long bands reach value 72 while the long
// part of the filterbank is 36 values.
// clang-format off
constexpr Case kCases[] = {
    // name                                  version  rate mode          ext   blocks      scfsi  pre    scale  sbg    frames
    {"MPEG-1 intensity",                     kMpeg1,  0,   kJointStereo, 0x2, kLongKinds, false, false, false, false, 24},
    {"MPEG-1 intensity and mid/side",        kMpeg1,  0,   kJointStereo, 0x8, kLongKinds, false, false, false, false, 24},
    {"MPEG-1 intensity, short blocks",       kMpeg1,  0,   kJointStereo, 0xA, kShort,     false, false, false, false, 24},
    {"MPEG-1 intensity, all blocks",         kMpeg1,  1,   kJointStereo, 0xF, kAnyBlock,  false, true,  true,  true,  24},
    {"MPEG-2 intensity",                     kMpeg2,  0,   kJointStereo, 0xA, kLongKinds, false, false, false, false, 40},
    {"MPEG-2 intensity, unmixed blocks",         kMpeg2,  0,   kJointStereo, 0xF, kUnmixed,   false, false, true,  true,  40},
    {"MPEG-2.5 11.025 kHz intensity",        kMpeg25, 0,   kJointStereo, 0xF, kUnmixed,   false, false, true,  true,  40},
    {"MPEG-2.5 8 kHz intensity",             kMpeg25, 2,   kJointStereo, 0xF, kUnmixed,   false, false, true,  true,  40},
    {"MPEG-1 mixed blocks",                  kMpeg1,  0,   kStereo,      0x1, kMixed | kLong | kShort, false, false, false, false, 24},
    {"MPEG-2 mixed blocks",                  kMpeg2,  0,   kStereo,      0x1, kMixed | kLong | kShort, false, false, false, false, 40},
    {"MPEG-2.5 11.025 kHz mixed blocks",     kMpeg25, 0,   kStereo,      0x1, kMixed | kLong | kShort, false, false, false, false, 40},
    {"short blocks with subblock gain",      kMpeg1,  0,   kStereo,      0x1, kShort,     false, false, false, true,  24},
    {"preflag and scalefac_scale",           kMpeg1,  0,   kStereo,      0x1, kLongKinds, false, true,  true,  false, 24},
    {"MPEG-2 preflag and scalefac_scale",    kMpeg2,  0,   kStereo,      0x1, kLongKinds, false, false, true,  false, 40},
    {"MPEG-1 scfsi",                         kMpeg1,  0,   kStereo,      0x1, kLongKinds, true,  false, false, false, 24},
    {"MPEG-1 scfsi, mono",                   kMpeg1,  0,   kMono,        0x1, kLongKinds, true,  true,  true,  false, 24},
};
// clang-format on

TEST(MP3CraftedFramesTest, DecodesAsMpg123)
{
    uint32_t seed = 1;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = FrameMaker(c, seed++).Stream();
        const ReferenceAudio reference = DecodeBytesWithMpg123(bytes);
        ASSERT_FALSE(reference.samples.empty());
        TrackHolder track(CreateTrackFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()), 0));
        ASSERT_TRUE(track);
        EXPECT_EQ(static_cast<long>(track->GetSampleRate()), reference.rate);
        EXPECT_EQ(static_cast<int>(track->GetChannels()), reference.channels);
        EXPECT_TRUE(MatchesReference(ReadTrackToEnd(track.get(), 4608), reference));
    }
}

} // namespace mp3_crafted_frames_test
