/*
 * Checks two Layer III frame decoders, one for MPEG-1 and one for the lower sampling rates,
 * against slow reference code kept here. Small writers pack side information field by field into a
 * bit buffer, which a decoder then reads and whose parsed fields, values or samples are compared.
 * The fast transforms and Huffman look-ups are held against direct formulas and a bit-by-bit tree
 * walk fed with the same reproducible pseudo-random input. A decoder has its bands selected before
 * it reads side information, since the region boundaries come from them, and it keeps its state
 * from one frame to the next.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "resource/audio/mp3/CLQMP3ObjFrameV10.h"
#include "resource/audio/mp3/CLQMP3ObjFrameV2x.h"
#include "resource/audio/mp3/MP3DecodeTables.h"
#include "resource/audio/mp3/MP3HuffmanDecoding.h"
#include "resource/audio/mp3/MP3HuffmanTables.h"
#include "resource/audio/mp3/MP3SynthesisWindow.h"
#include "resource/audio/mp3/MP3Transforms.h"
#include "resource/compression/bits/CLQBitBuffer.h"

// The Layer III frame decoders: their tables, the fast transforms against the standard's
// direct formulas, the side information of hand-built bytes, and hostile side information.

namespace {

constexpr double kPi = 3.14159265358979323846;

// One number and the count of low bits it takes in the stream, so a header can be written as a
// list in stream order.
struct Field
{
    uint32_t value;
    int bits;
};

void Write(CLQBitBuffer& bits, std::initializer_list<Field> fields)
{
    // A failed ASSERT returns from this function only, so the calling test runs on with a shorter
    // buffer and its later checks may fail as a result.
    for (const Field& field : fields)
        ASSERT_TRUE(bits.WriteBits(field.value, field.bits, BitOrder::MsbFirst));
}

// The granule fields from part2_3_length to count1table_select; compressBits 4 (MPEG-1,
// with the preflag) or 9 (MPEG-2, without).
struct Granule
{
    // The order of these members matters, as the tests fill them by position and leave the
    // trailing ones at their defaults.
    uint32_t part23Length = 0;
    uint32_t bigValues = 0;
    uint32_t globalGain = 0;
    uint32_t scalefacCompress = 0;
    uint32_t blockType = 0; // window switching when not 0
    bool mixed = false;
    uint32_t tables[3] = {};
    uint32_t region0Count = 0;
    uint32_t region1Count = 0;
    bool flags = false; // preflag, scalefac_scale and count1table_select all set
};

// Writes one channel's granule in stream order. MPEG-1 gives 12 + 9 + 8 + 4 + 23 + 1 + 2 = 59
// bits, MPEG-2 gives 12 + 9 + 8 + 9 + 23 + 2 = 63; the tests rely on these sizes when they check
// where the reader stopped.
void WriteGranule(CLQBitBuffer& bits, const Granule& g, int compressBits)
{
    Write(bits,
          {{g.part23Length, 12}, {g.bigValues, 9}, {g.globalGain, 8}, {g.scalefacCompress, compressBits}});
    // Both branches take 23 bits, so the block type doesn't move what follows. With window
    // switching there is no third table and there are no region counts, so tables[2] and both
    // counts of the granule are ignored, and the three subblock gains are fixed at 1, 2 and 3.
    if (g.blockType != 0)
        Write(bits, {{1, 1},
                     {g.blockType, 2},
                     {g.mixed, 1},
                     {g.tables[0], 5},
                     {g.tables[1], 5},
                     {1, 3},
                     {2, 3},
                     {3, 3}});
    else
        Write(bits, {{0, 1},
                     {g.tables[0], 5},
                     {g.tables[1], 5},
                     {g.tables[2], 5},
                     {g.region0Count, 4},
                     {g.region1Count, 3}});
    // Only MPEG-1 stores the preflag as a bit of its own, and the width of scalefac_compress tells
    // the two layouts apart.
    if (compressBits == 4)
        Write(bits, {{g.flags, 1}});
    Write(bits, {{g.flags, 1}, {g.flags, 1}});
}

// A frame's data: MPEG-1 or MPEG-2 side information of one channel with the granule, then
// filler bytes.
void WriteMonoFrame(CLQBitBuffer& bits, bool mpeg1, const Granule& g, int dataBytes, uint8_t filler)
{
    // main_data_begin and the private bits, both 0; one channel has 5 private bits in MPEG-1 and 1
    // in MPEG-2. The four scfsi bits that follow exist in MPEG-1 only.
    Write(bits, {{0, mpeg1 ? 9 : 8}, {0, mpeg1 ? 5 : 1}});
    if (mpeg1)
        Write(bits, {{0, 4}});
    WriteGranule(bits, g, mpeg1 ? 4 : 9);
    // An MPEG-1 frame has two granules, and the same one is written for both, so each asks for
    // part23Length bits of the same data.
    if (mpeg1)
        WriteGranule(bits, g, 4);
    // The side information already ends on a byte: 9 + 5 + 4 + 2 * 59 = 136 bits for MPEG-1 and 8
    // + 1 + 63 = 72 for MPEG-2. The loop keeps the filler aligned if a field is ever added.
    while (bits.GetBitLength() % 8 != 0)
        Write(bits, {{0, 1}});
    // dataBytes counts the whole buffer, side information included, so a value of 17 or less adds
    // no filler to an MPEG-1 frame.
    while (bits.GetByteLength() < dataBytes)
        Write(bits, {{filler, 8}});
}

// Pseudo-random values in -1..1.
std::vector<float> Signal(int count, uint32_t seed)
{
    std::vector<float> values(count);
    for (float& value : values) {
        // The unsigned product wraps modulo 2^32, which is defined behaviour, so a seed gives the
        // same values on every platform.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits, 0 to 2^24 - 1, are shifted down by 2^23 and divided by it. A float
        // holds each result exactly; -1 can occur, 1 cannot.
        value = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23);
    }
    return values;
}

// The standard's windows, written out.
double StandardWindow(int blockType, int i)
{
    // Block type 2 has a 12-point window, so i must stay within 0..11 here; the other types take
    // 0..35.
    if (blockType == 2)
        return std::sin(kPi / 12 * (i + 0.5));
    if (blockType == 0 || (blockType == 1 && i < 18) || (blockType == 3 && i >= 18))
        return std::sin(kPi / 36 * (i + 0.5));
    // The start window after its long half: ones for 18..23, a short falling slope for 24..29,
    // zeros for 30..35. At i = 24 the slope is sin(pi/12 * 6.5), about 0.99. The stop window below
    // is its mirror image.
    if (blockType == 1)
        return i < 24 ? 1 : i < 30 ? std::sin(kPi / 12 * (i - 18 + 0.5)) : 0;
    return i < 6 ? 0 : i < 12 ? std::sin(kPi / 12 * (i - 6 + 0.5)) : 1;
}

// The IMDCT of n outputs: x[i] = sum_k in[k] cos(pi/(2n) (2i + 1 + n/2)(2k + 1)).
double DirectImdct(const float* in, int n, int i)
{
    // Takes n / 2 inputs for n outputs, 18 for a long block and 6 for one short window, and
    // applies no window; the callers multiply by StandardWindow themselves.
    double sum = 0;
    for (int k = 0; k < n / 2; ++k)
        sum += in[k] * std::cos(kPi / (2 * n) * (2 * i + 1 + n / 2) * (2 * k + 1));
    return sum;
}

TEST(CLQMP3ObjFrameTest, BandTablesRiseToTheGranuleEnd)
{
    for (int rate = 0; rate < 7; ++rate) {
        SCOPED_TRACE(rate);
        const MP3BandTable& bands = kMP3BandTables[rate];
        EXPECT_EQ(bands.longBounds[0], 0);
        EXPECT_EQ(bands.longBounds[kMP3LongBands], 576);
        EXPECT_EQ(bands.shortBounds[0], 0);
        // A short block has three windows of 192 values each, 576 in all, so the short bounds
        // count within a single window.
        EXPECT_EQ(bands.shortBounds[kMP3ShortBands], 192);
        for (int band = 0; band < kMP3LongBands; ++band)
            EXPECT_LT(bands.longBounds[band], bands.longBounds[band + 1]) << band;
        for (int band = 0; band < kMP3ShortBands; ++band)
            EXPECT_LT(bands.shortBounds[band], bands.shortBounds[band + 1]) << band;
        // Region boundaries are taken from these bounds and big values are decoded in pairs, so an
        // odd bound would split a pair between two Huffman tables.
        for (int band = 0; band <= kMP3LongBands; ++band)
            EXPECT_EQ(bands.longBounds[band] % 2, 0) << band;
    }
    // 11.025 and 12 kHz use the 16 kHz boundaries.
    EXPECT_EQ(&MP3Bands(2, 0), &MP3Bands(1, 2));
    // Comparing addresses shows that the very same table is shared, which equal contents alone
    // would not prove.
    EXPECT_EQ(&MP3Bands(2, 1), &MP3Bands(1, 2));
    EXPECT_EQ(&MP3Bands(2, 2), &kMP3BandTables[6]);
    EXPECT_EQ(&MP3Bands(0, 1), &kMP3BandTables[1]);
}

// Each partition row fills the 21 long bands, 12 short bands of 3 windows, or 6 long and 9
// short bands of a mixed block.
TEST(CLQMP3ObjFrameTest, PartitionsFillTheBands)
{
    // The counts are scale factors, not bands: 12 short bands times 3 windows make 36, and a mixed
    // block has 6 + 9 * 3 = 33.
    const int expected[3] = {21, 36, 33};
    for (int table = 0; table < 6; ++table)
        for (int kind = 0; kind < 3; ++kind) {
            int sum = 0;
            for (int part = 0; part < 4; ++part)
                sum += kMP3PartitionBands[table][kind][part];
            EXPECT_EQ(sum, expected[kind]) << table << "," << kind;
        }
    // The sum notices one mistyped entry, though not two entries that changed places.
    int pretabSum = 0;
    for (uint8_t value : kMP3Pretab)
        pretabSum += value;
    EXPECT_EQ(pretabSum, 19);
    for (int compress = 0; compress < 16; ++compress) {
        EXPECT_LE(kMP3Slen[0][compress], 4);
        EXPECT_LE(kMP3Slen[1][compress], 3);
    }
}

TEST(CLQMP3ObjFrameTest, WindowsAndRequantisationTables)
{
    const MP3ComputedTables& tables = MP3Tables();
    const int types[3] = {0, 1, 3};
    for (int type : types)
        for (int i = 0; i < 36; ++i)
            EXPECT_NEAR(tables.longWindows[type][i], StandardWindow(type, i), 1e-6) << type << "," << i;
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(tables.shortWindow[i], StandardWindow(2, i), 1e-6) << i;
    // 8^(4/3) is 16. The last entry is for 8206, the largest magnitude a code can give: 15 plus 13
    // linbits all set, 15 + 8191.
    EXPECT_FLOAT_EQ(tables.pow43[8], 16.0f);
    EXPECT_NEAR(tables.pow43[kMP3Pow43Size - 1], std::pow(8206.0, 4.0 / 3.0), 1.0);
    // The gain index is negative, so kMP3GainIndexMin is subtracted to get an array offset. Going
    // down 4 steps, from -210 to -214, doubles the gain, a quarter of a power of two for each
    // step.
    EXPECT_FLOAT_EQ(tables.gain[-210 - kMP3GainIndexMin], 1.0f);
    EXPECT_FLOAT_EQ(tables.gain[-214 - kMP3GainIndexMin], 2.0f);
    // The two alias coefficients act as the cosine and sine of a rotation, so their squares must
    // add up to 1; their ratio gives back the first butterfly constant, -0.6.
    EXPECT_NEAR(tables.aliasCs[0] * tables.aliasCs[0] + tables.aliasCa[0] * tables.aliasCa[0], 1.0, 1e-6);
    EXPECT_NEAR(tables.aliasCa[0] / tables.aliasCs[0], -0.6, 1e-6);
}

TEST(CLQMP3ObjFrameTest, LongImdctMatchesTheFormula)
{
    const MP3ComputedTables& tables = MP3Tables();
    // Block type 2 is left out because it goes through MP3ImdctShort with a window of its own.
    const int types[3] = {0, 1, 3};
    for (int type : types) {
        std::vector<float> in = Signal(18, 7u + type);
        float out[36];
        MP3ImdctLong(in.data(), tables.longWindows[type], out);
        for (int i = 0; i < 36; ++i)
            EXPECT_NEAR(out[i], DirectImdct(in.data(), 36, i) * StandardWindow(type, i), 1e-4)
                << type << "," << i;
    }
}

TEST(CLQMP3ObjFrameTest, ShortImdctMatchesTheFormula)
{
    std::vector<float> in = Signal(18, 99u);
    float out[36];
    // The 18 inputs are grouped by window, six for each, not interleaved.
    MP3ImdctShort(in.data(), MP3Tables().shortWindow, out);
    for (int i = 0; i < 36; ++i) {
        double expected = 0;
        for (int window = 0; window < 3; ++window) {
            // Window w covers outputs 6 + 6w to 17 + 6w, so neighbours overlap by 6. Output 14
            // gets position 8 of window 0 and position 2 of window 1, while window 2 would be at
            // -4 and adds nothing. Outputs 0..5 and 30..35 belong to no window and must be 0.
            int at = i - 6 - 6 * window;
            if (at >= 0 && at < 12)
                expected += DirectImdct(in.data() + 6 * window, 12, at) * StandardWindow(2, at);
        }
        EXPECT_NEAR(out[i], expected, 1e-4) << i;
    }
}

// Each slot gets a signal of its own; the rows of the result land stride floats apart and
// the floats between them are left as they were.
TEST(CLQMP3ObjFrameTest, MatrixingMatchesTheFormula)
{
    // The stride is wider than a row on purpose, so that a write past the last slot lands in a gap
    // and is noticed.
    constexpr int kStride = kMP3SlotLanes + 3;
    // No result can be mistaken for this value: a sum of 32 products of numbers within -1..1 stays
    // within -32..32.
    constexpr float kUntouched = 12345.0f;
    float in[32][kMP3SlotLanes];
    for (int slot = 0; slot < kMP3SlotLanes; ++slot) {
        std::vector<float> signal = Signal(32, 1u + uint32_t(slot));
        for (int k = 0; k < 32; ++k)
            in[k][slot] = signal[k];
    }
    std::vector<float> out(32 * kStride, kUntouched);
    MP3MatrixSlots(in, out.data(), kStride);
    for (int m = 0; m < 32; ++m) {
        for (int slot = 0; slot < kMP3SlotLanes; ++slot) {
            double expected = 0;
            for (int k = 0; k < 32; ++k)
                expected += std::cos(m * (2 * k + 1) * kPi / 64) * in[k][slot];
            EXPECT_NEAR(out[m * kStride + slot], expected, 2e-4) << m << "," << slot;
        }
        for (int gap = kMP3SlotLanes; gap < kStride; ++gap)
            EXPECT_EQ(out[m * kStride + gap], kUntouched) << m;
    }
}

// The window sums of every slot against the standard's form: the 64 matrixed values of
// each of the last 16 slots, folded out of the DCT values, times the window, scaled to 16
// bits. The tolerance is a hundredth of a 16-bit step.
TEST(CLQMP3ObjFrameTest, WindowingMatchesTheFormula)
{
    // Each of the 32 rows is one DCT coefficient over time, with the earlier slots first; slot s
    // of the output is at column kMP3HistorySlots + s.
    float series[32][kMP3SeriesLength];
    for (int m = 0; m < 32; ++m) {
        std::vector<float> signal = Signal(kMP3SeriesLength, 50u + uint32_t(m));
        std::copy(signal.begin(), signal.end(), series[m]);
    }
    float out[32][kMP3SlotLanes];
    MP3WindowSlots(series, out);
    for (int slot = 0; slot < 18; ++slot) {
        // v[i] of the slot back slots before this one.
        auto v = [&](int back, int i) {
            // back reaches 15 at most, so slot 0 already reads 15 columns of history.
            auto c = [&](int m) { return double(series[m][kMP3HistorySlots + slot - back]); };
            // The 64 matrixed values are cosines of (16 + i)(2k + 1)pi/64, and symmetry reduces
            // them to 32. For i = 16 the angle is an odd multiple of pi/2, hence 0. For i = 20 the
            // factor is 36 = 64 - 28, which gives -c(28). From 48 on the angle has passed an odd
            // multiple of pi, hence -c(i - 48). The index m thus stays within 0..31.
            return i < 16 ? c(16 + i) : i == 16 ? 0.0 : i < 48 ? -c(48 - i) : -c(i - 48);
        };
        for (int j = 0; j < 32; ++j) {
            double expected = 0;
            // Even slots back give the first half of a 64-value block of the window and odd ones
            // the second half, with their values taken from 32 on. Eight rounds of two products
            // cover the 512 window values, 16 for each output.
            for (int i = 0; i < 8; ++i)
                expected += v(2 * i, j) * kMP3SynthesisWindow[64 * i + j] +
                            v(2 * i + 1, 32 + j) * kMP3SynthesisWindow[64 * i + 32 + j];
            EXPECT_NEAR(out[j][slot], expected * 32768, 0.01) << slot << "," << j;
        }
    }
}

// A tree of codes 1 -> (1,1), 00 -> (2,3) and 01 -> past the tree, where bit 0 at the root
// jumps 251 pairs ahead before its step; a tree cut before the jump's target ends every
// walk that starts with 0.
TEST(CLQMP3ObjFrameTest, HuffmanWalkFollowsJumpsAndStopsOutsideTheTree)
{
    // A pair whose first entry is 0 is a leaf with its value in the second; otherwise the entry
    // for the bit read is a relative step. Code 00 goes from 0 by the jump to 251, by 2 to 253 and
    // by 1 to 254, the leaf 0x23. Code 01 steps from 253 by 9 to 262, past the 256 pairs.
    static uint8_t pairs[256][2] = {};
    pairs[0][0] = 251;
    pairs[0][1] = 1;
    pairs[1][1] = 0x11;
    pairs[251][0] = 2;
    pairs[253][0] = 1;
    pairs[253][1] = 9;
    pairs[254][1] = 0x23;
    MP3HuffmanTable table{2, 2, 0, 0, -1, pairs, 256, "test"};
    MP3HuffmanTable cut{2, 2, 0, 0, -1, pairs, 200, "cut"};
    // position is the expected bit position after the call. Bits are counted even when the walk
    // fails, and bits read beyond bitEnd count as 0, so a 0xFF byte with bitEnd 0 decodes as code
    // 00.
    struct Row
    {
        const char* name;
        const MP3HuffmanTable* table;
        uint8_t byte;
        int64_t bitEnd;
        int expected;
        int64_t position;
    };
    const Row rows[] = {
        {"code 1", &table, 0x80, 8, 0x11, 1}, {"code 00", &table, 0x00, 8, 0x23, 2},
        {"code 01", &table, 0x40, 8, -1, 2},  {"past the data", &table, 0xFF, 0, 0x23, 2},
        {"cut tree", &cut, 0x00, 8, -1, 1},
    };
    for (const Row& row : rows) {
        int64_t position = 0;
        EXPECT_EQ(MP3DecodeHuffmanCode(*row.table, &row.byte, row.bitEnd, position), row.expected)
            << row.name;
        EXPECT_EQ(position, row.position) << row.name;
    }
    // A table without a tree answers 0 and consumes no bit, so a caller can't count on the
    // position to move forward.
    MP3HuffmanTable empty{0, 0, 0, 0, -1, nullptr, 0, "0"};
    int64_t position = 0;
    EXPECT_EQ(MP3DecodeHuffmanCode(empty, pairs[0], 8, position), 0);
    EXPECT_EQ(position, 0);
}

// The walk of the tree form a bit at a time, as MP3HuffmanTables.h states it.
int WalkTree(const MP3HuffmanTable& table, const std::vector<uint8_t>& bytes, int64_t& position)
{
    // Tables that differ only in their linbits can share a tree; treeOf then names the table that
    // owns it, and a negative value means there is none to borrow.
    const MP3HuffmanTable& owner =
        table.tree != nullptr || table.treeOf < 0 ? table : kMP3HuffmanTables[table.treeOf];
    if (owner.tree == nullptr || owner.treeLength == 0)
        return 0;
    int pair = 0;
    // The step limit ends the walk even if the tree data never reach a leaf; the result is then
    // -1, as for a step outside the tree.
    for (int step = 0; step < 32; ++step) {
        // The leaf test comes before the bit is read, so a code consumes exactly as many bits as
        // it is long.
        if (owner.tree[pair][0] == 0)
            return owner.tree[pair][1];
        int64_t at = position++;
        int bit = at < int64_t(bytes.size()) * 8 ? (bytes[at >> 3] >> (7 - (at & 7))) & 1 : 0;
        // An entry of kMP3TreeJump or more is too far for one step: it is added and the same bit's
        // entry at the new pair is looked up, without reading another bit. Each move is checked
        // against the length before the next access.
        while (owner.tree[pair][bit] >= kMP3TreeJump) {
            pair += owner.tree[pair][bit];
            if (pair >= owner.treeLength)
                return -1;
        }
        pair += owner.tree[pair][bit];
        if (pair >= owner.treeLength)
            return -1;
    }
    return -1;
}

// The decoder's tables decode through prefix look-ups; a run of codes over pseudo-random
// bits (and past their end) decodes as the bit-by-bit walk does.
TEST(CLQMP3ObjFrameTest, HuffmanLookupsDecodeAsTheWalk)
{
    // Numbers 0 to 31 are the tables for pairs, 32 and 33 the two for quadruples.
    for (int number = 0; number < 34; ++number) {
        std::vector<uint8_t> bytes(64);
        uint32_t seed = 77u + number;
        for (uint8_t& byte : bytes) {
            seed = seed * 1664525u + 1013904223u;
            byte = uint8_t(seed >> 24);
        }
        int64_t walked = 0, decoded = 0;
        // The run goes at least 40 bits past the 64 bytes, so codes that straddle the end and
        // codes made of padding zeros alone are compared too.
        while (walked < 8 * 64 + 40) {
            int expected = WalkTree(kMP3HuffmanTables[number], bytes, walked);
            // Stopping at the first difference matters: once the positions part, each later code
            // would differ as well.
            ASSERT_EQ(MP3DecodeHuffmanCode(kMP3HuffmanTables[number], bytes.data(), 8 * 64, decoded),
                      expected)
                << number << " at " << decoded;
            ASSERT_EQ(decoded, walked) << number;
            // A table without a tree never moves the position, so the loop would not end without
            // this exit.
            if (walked == decoded && expected == 0 && kMP3HuffmanTables[number].treeLength == 0)
                break;
        }
    }
}

// count bits from position, most significant first; bits past the bytes read as 0.
int ReadBitsAt(const std::vector<uint8_t>& bytes, int64_t& position, int count)
{
    int value = 0;
    // The position moves on even past the end, which lets the caller see by how much a code has
    // overrun.
    for (int i = 0; i < count; ++i, ++position) {
        int bit =
            position < int64_t(bytes.size()) * 8 ? (bytes[position >> 3] >> (7 - (position & 7))) & 1 : 0;
        value = value << 1 | bit;
    }
    return value;
}

// The value of a magnitude and its sign bit as requantisation takes it: |x|^(4/3), signed.
float SignedPower(int magnitude, const std::vector<uint8_t>& bytes, int64_t& position)
{
    // A zero has no sign bit in the stream; reading one here would shift everything after it.
    if (magnitude == 0)
        return 0.0f;
    float power = MP3Tables().pow43[magnitude];
    return ReadBitsAt(bytes, position, 1) != 0 ? -power : power;
}

// A granule's values as the bit-by-bit walk reads them: pairs through each region's table
// with x's linbits and sign before y's, then quadruples with their signs until the granule's
// bits end, where a quadruple that runs past the end is left out.
std::vector<float> WalkGranule(const MP3GranuleInfo& info, const std::vector<uint8_t>& bytes, int& count)
{
    std::vector<float> values(576, 0.0f);
    int64_t position = 0;
    // The granule starts at bit 0 with no scale factors before its codes, so part23Length is also
    // the position of its end.
    const int64_t end = info.part23Length;
    const int bigEnd = 2 * info.bigValues;
    int i = 0;
    // The end is tested before a pair only, so a pair that begins inside the granule and runs over
    // its end is kept, unlike a quadruple.
    for (; i < bigEnd && position < end; i += 2) {
        int region = i < info.region1Start ? 0 : i < info.region2Start ? 1 : 2;
        const MP3HuffmanTable& table = kMP3HuffmanTables[info.tableSelect[region]];
        // A code outside the tree counts as the pair (0,0), and the bits it consumed stay
        // consumed.
        int leaf = std::max(WalkTree(table, bytes, position), 0);
        int x = leaf >> 4, y = leaf & 15;
        // 15 is an escape only in tables with linbits: with 4 linbits reading 0110, x becomes 15 +
        // 6 = 21. In tables without them 15 is simply the value.
        if (x == 15 && table.linbits != 0)
            x += ReadBitsAt(bytes, position, table.linbits);
        values[i] = SignedPower(x, bytes, position);
        if (y == 15 && table.linbits != 0)
            y += ReadBitsAt(bytes, position, table.linbits);
        values[i + 1] = SignedPower(y, bytes, position);
    }
    const MP3HuffmanTable& quadruples = kMP3HuffmanTables[32 + info.count1Table];
    // The rows of the test have even bigValues, so i is a multiple of 4 when this loop runs and i
    // + 3 stays below 576.
    while (i < 576 && position < end) {
        int leaf = std::max(WalkTree(quadruples, bytes, position), 0);
        // The leaf's four low bits are the magnitudes, the highest first: leaf 0b1010 sets values
        // i and i + 2 to plus or minus 1, with a sign bit read for those two only.
        for (int k = 0; k < 4; ++k)
            values[i + k] = SignedPower(leaf >> (3 - k) & 1, bytes, position);
        // A quadruple that ends exactly on the last bit is kept. One that overruns is cleared and
        // not counted, since i is not advanced.
        if (position > end) {
            std::fill(values.begin() + i, values.begin() + i + 4, 0.0f);
            break;
        }
        i += 4;
    }
    count = i;
    return values;
}

// The values of a granule of pseudo-random bits through each kind of table (small ones,
// 16 x 16 ones without linbits, those with linbits, both count-1 tables) as the walk reads
// them, raised to the power 4/3 with their signs.
TEST(CLQMP3ObjFrameTest, HuffmanValuesDecodeAsTheWalk)
{
    struct Row
    {
        const char* name;
        uint32_t tables[3];
        uint32_t bigValues;
        bool tableB;
    };
    const Row rows[] = {
        {"tables 1 to 3, A", {1, 2, 3}, 60, false},
        {"tables 5 to 9, B", {5, 7, 9}, 90, true},
        {"tables 6, 8, 10", {6, 8, 10}, 120, false},
        {"tables 11, 12, 13", {11, 12, 13}, 150, true},
        {"table 15", {15, 15, 15}, 288, false},
        {"linbits, one tree", {16, 19, 23}, 200, false},
        {"linbits, the other", {24, 28, 31}, 250, true},
        {"with and without linbits", {13, 17, 29}, 288, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLQMP3ObjFrameV10 frame;
        frame.SelectBands(0);
        CLQBitBuffer side;
        // With every field before the granules at 0, only the granule varies between rows. Its
        // flags member picks the count-1 table, and the other two bits it sets don't matter here,
        // as the values are compared before any gain is applied.
        Write(side, {{0, 9}, {0, 5}, {0, 4}});
        Granule granule{
            4000, row.bigValues, 100, 0, 0, false, {row.tables[0], row.tables[1], row.tables[2]}, 3,
            2,    row.tableB};
        WriteGranule(side, granule, 4);
        WriteGranule(side, granule, 4);
        frame.ReadSideInfo(side, 1);
        // 600 bytes are 4800 bits, more than the 4000 of the granule, so the decoder has to stop
        // at the granule's end and not at the end of the data.
        std::vector<uint8_t> bytes(600);
        uint32_t seed = 1000u + row.tables[0] * 37u + row.tables[2];
        for (uint8_t& byte : bytes) {
            seed = seed * 1664525u + 1013904223u;
            byte = uint8_t(seed >> 24);
        }
        CLQBitBuffer data;
        ASSERT_TRUE(data.InitFromBytes(bytes.data(), int32_t(bytes.size())));
        frame.DecodeHuffman(data, 0, 0);
        int count = 0;
        std::vector<float> expected = WalkGranule(frame.GetSideInfo().granules[0][0], bytes, count);
        EXPECT_EQ(frame.GetValueCount(0), count);
        // The reader must stand at the granule's end however many bits the codes took, because the
        // next granule starts there.
        EXPECT_EQ(data.GetReadBitPos(false), 4000);
        // Exact equality is intended: both sides take their powers from the same table and change
        // only the sign.
        for (int i = 0; i < 576; ++i)
            ASSERT_EQ(frame.GetValues(0)[i], expected[i]) << i;
    }
}

TEST(CLQMP3ObjFrameTest, ReadsMpeg1SideInfo)
{
    CLQMP3ObjFrameV10 frame;
    frame.SelectBands(0);
    CLQBitBuffer bits;
    // main_data_begin, 3 private bits for two channels, then four scfsi bits for each channel; 0xA
    // is 1010 and 0x5 is 0101, so a swap of channels or of bit order would show.
    Write(bits, {{300, 9}, {5, 3}, {0xA, 4}, {0x5, 4}});
    Granule longBlock{1000, 200, 150, 9, 0, false, {1, 2, 3}, 3, 2, true};
    Granule shortBlock{2000, 511, 10, 15, 2, false, {4, 14, 0}, 0, 0, false};
    Granule startBlock{3000, 20, 20, 1, 1, false, {5, 6, 0}, 0, 0, true};
    Granule mixedBlock{40, 30, 30, 2, 2, true, {7, 8, 0}, 0, 0, false};
    for (const Granule* g : {&longBlock, &shortBlock, &startBlock, &mixedBlock})
        WriteGranule(bits, *g, 4);
    // 20 bits of header fields and 4 * 59 bits of granules make 256, exactly 32 bytes.
    ASSERT_EQ(bits.GetByteLength(), 32);
    frame.ReadSideInfo(bits, 2);
    EXPECT_EQ(bits.GetReadBitPos(false), 256);
    const MP3SideInfo& info = frame.GetSideInfo();
    EXPECT_EQ(info.mainDataBegin, 300);
    EXPECT_EQ(info.privateBits, 5);
    EXPECT_EQ(std::vector<int>(info.scfsi[0], info.scfsi[0] + 4), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(std::vector<int>(info.scfsi[1], info.scfsi[1] + 4), (std::vector<int>{0, 1, 0, 1}));
    // The info member refers into the frame's own side information, so the rows hold good only
    // until the frame reads another one.
    struct Row
    {
        const char* name;
        const MP3GranuleInfo& info;
        int part23, bigValues, gain, compress, blockType, region1, region2, table2;
        bool mixed, flags;
    };
    // A big_values of 511 would mean 1022 values, so it is cut to 288 pairs, 576 values. Region
    // counts 3 and 2 select long bounds 4 and 7, which are 16 and 30 here: each count is stored
    // one less than the bands it stands for.
    const Row rows[] = {
        {"long", info.granules[0][0], 1000, 200, 150, 9, 0, 16, 30, 3, false, true},
        {"short, big_values cut", info.granules[0][1], 2000, 288, 10, 15, 2, 36, 576, 0, false, false},
        {"start", info.granules[1][0], 3000, 20, 20, 1, 1, 36, 576, 0, false, true},
        {"mixed", info.granules[1][1], 40, 30, 30, 2, 2, 36, 576, 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.info.part23Length, row.part23);
        EXPECT_EQ(row.info.bigValues, row.bigValues);
        EXPECT_EQ(row.info.globalGain, row.gain);
        EXPECT_EQ(row.info.scalefacCompress, row.compress);
        EXPECT_EQ(row.info.windowSwitching, row.blockType != 0);
        EXPECT_EQ(row.info.blockType, row.blockType);
        EXPECT_EQ(row.info.mixed, row.mixed);
        EXPECT_EQ(row.info.region1Start, row.region1);
        EXPECT_EQ(row.info.region2Start, row.region2);
        EXPECT_EQ(row.info.tableSelect[2], row.table2);
        EXPECT_EQ(row.info.preflag, row.flags);
        EXPECT_EQ(row.info.scalefacScale, row.flags);
        EXPECT_EQ(row.info.count1Table, row.flags ? 1 : 0);
    }
    EXPECT_EQ(info.granules[0][1].subblockGain[2], 3);
}

// Region boundaries by version and rate: from the long bands (counts past the last band
// end at 576); for window switching, 3 short bands of 3 windows for short blocks and 8 long
// bands otherwise.
TEST(CLQMP3ObjFrameTest, RegionsByVersionAndRate)
{
    struct Row
    {
        const char* name;
        MP3Version version;
        uint32_t rateIndex;
        Granule granule;
        int region1, region2;
    };
    // Counts 15 and 7 ask for long bounds 16 and 24; there are only 22 bands, so the second is set
    // to 576. At 8 kHz a short block gives 3 * 24 = 72 and a start block the eighth long bound,
    // 108. An MPEG-2 mixed block takes the long rule, 54 rather than 36.
    const Row rows[] = {
        {"MPEG-1 long 3+2", MP3Version::Mpeg1, 0, {0, 0, 0, 0, 0, false, {}, 3, 2}, 16, 30},
        {"MPEG-1 counts past the bands", MP3Version::Mpeg1, 0, {0, 0, 0, 0, 0, false, {}, 15, 7}, 162, 576},
        {"MPEG-1 48 kHz 8+6", MP3Version::Mpeg1, 1, {0, 0, 0, 0, 0, false, {}, 8, 6}, 42, 156},
        {"MPEG-2 short", MP3Version::Mpeg2, 0, {0, 0, 0, 0, 2}, 36, 576},
        {"MPEG-2 stop", MP3Version::Mpeg2, 0, {0, 0, 0, 0, 3}, 54, 576},
        {"MPEG-2 mixed", MP3Version::Mpeg2, 1, {0, 0, 0, 0, 2, true}, 54, 576},
        {"MPEG-2 long 3+2", MP3Version::Mpeg2, 0, {0, 0, 0, 0, 0, false, {}, 3, 2}, 24, 44},
        {"MPEG-2.5 12 kHz short", MP3Version::Mpeg25, 1, {0, 0, 0, 0, 2}, 36, 576},
        {"MPEG-2.5 8 kHz short", MP3Version::Mpeg25, 2, {0, 0, 0, 0, 2}, 72, 576},
        {"MPEG-2.5 8 kHz start", MP3Version::Mpeg25, 2, {0, 0, 0, 0, 1}, 108, 576},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLQMP3ObjFrameV10 v10;
        CLQMP3ObjFrameV2x v2x(row.version);
        bool mpeg1 = row.version == MP3Version::Mpeg1;
        // The cast gives both operands a common type; the two decoder classes alone would not make
        // a valid conditional expression.
        CLQMP3ObjFrame& frame = mpeg1 ? static_cast<CLQMP3ObjFrame&>(v10) : v2x;
        frame.SelectBands(row.rateIndex);
        CLQBitBuffer bits;
        WriteMonoFrame(bits, mpeg1, row.granule, 0, 0);
        frame.ReadSideInfo(bits, 1);
        EXPECT_EQ(frame.GetSideInfo().granules[0][0].region1Start, row.region1);
        EXPECT_EQ(frame.GetSideInfo().granules[0][0].region2Start, row.region2);
    }
}

TEST(CLQMP3ObjFrameTest, ReadsMpeg2SideInfo)
{
    CLQMP3ObjFrameV2x frame(MP3Version::Mpeg2);
    frame.SelectBands(0);
    EXPECT_EQ(frame.GetGranuleCount(), 1);
    EXPECT_EQ(frame.GetBandLayout(), 20);
    EXPECT_EQ(CLQMP3ObjFrameV2x(MP3Version::Mpeg25).GetBandLayout(), 25);
    CLQBitBuffer bits;
    // MPEG-2 has an 8-bit main_data_begin, 2 private bits for two channels and no scfsi, so its
    // granules start at bit 10.
    Write(bits, {{200, 8}, {2, 2}});
    WriteGranule(bits, {100, 50, 60, 511, 0, false, {1, 2, 3}, 1, 1, true}, 9);
    WriteGranule(bits, {200, 60, 70, 300, 3, false, {9, 10}, 0, 0, false}, 9);
    frame.ReadSideInfo(bits, 2);
    EXPECT_EQ(bits.GetReadBitPos(false), 8 + 2 + 2 * 63);
    const MP3SideInfo& info = frame.GetSideInfo();
    EXPECT_EQ(info.mainDataBegin, 200);
    EXPECT_EQ(info.privateBits, 2);
    EXPECT_EQ(info.granules[0][0].scalefacCompress, 511);
    EXPECT_FALSE(info.granules[0][0].preflag); // set from scalefac_compress with the scale factors
    EXPECT_TRUE(info.granules[0][0].scalefacScale);
    EXPECT_EQ(info.granules[0][0].region1Start, 12);
    EXPECT_EQ(info.granules[0][0].region2Start, 24);
    EXPECT_EQ(info.granules[0][1].scalefacCompress, 300);
    EXPECT_EQ(info.granules[0][1].blockType, 3);
    EXPECT_EQ(info.granules[0][1].tableSelect[1], 10);
}

// Window switching with block type 0 ends the side information: the granules after it keep
// nothing of an earlier frame.
TEST(CLQMP3ObjFrameTest, ForbiddenBlockTypeEndsTheSideInfo)
{
    CLQMP3ObjFrameV10 frame;
    frame.SelectBands(0);
    CLQBitBuffer first;
    // The eight scfsi bits of both channels are written as one field. This first frame gives all
    // four granules a length of 500, so a value left over from it would be seen below.
    Write(first, {{0, 9}, {0, 3}, {0, 8}});
    for (int i = 0; i < 4; ++i)
        WriteGranule(first, {500, 10, 10, 1, 0, false, {1, 1, 1}}, 4);
    frame.ReadSideInfo(first, 2);
    CLQBitBuffer bits;
    Write(bits, {{0, 9}, {0, 3}, {0, 8}});
    WriteGranule(bits, {700, 10, 10, 1, 0, false, {1, 1, 1}}, 4);
    // This granule is broken off right after block type 0, and a whole granule follows. The fields
    // read before the stop, such as the length of 800, are kept, while the 900 after it must not
    // be taken for a granule.
    Write(bits, {{800, 12}, {10, 9}, {10, 8}, {1, 4}, {1, 1}, {0, 2}});
    WriteGranule(bits, {900, 10, 10, 1, 0, false, {1, 1, 1}}, 4);
    frame.ReadSideInfo(bits, 2);
    const MP3SideInfo& info = frame.GetSideInfo();
    EXPECT_EQ(info.granules[0][0].part23Length, 700);
    EXPECT_EQ(info.granules[0][1].part23Length, 800);
    EXPECT_EQ(info.granules[1][0].part23Length, 0);
    EXPECT_EQ(info.granules[1][1].part23Length, 0);
}

// The tests read two things from these headers: bit 0x08 of the second byte is set for MPEG-1
// (0xFB) and clear for MPEG-2 (0xF3), and the top two bits of the last byte are 3 for mono (0xC4)
// and 1 for joint stereo (0x74).
const uint8_t kMpeg1JointStereo[4] = {0xFF, 0xFB, 0x90, 0x74}; // mid/side and intensity
const uint8_t kMpeg2JointStereo[4] = {0xFF, 0xF3, 0x80, 0x74};
const uint8_t kMpeg1Mono[4] = {0xFF, 0xFB, 0x90, 0xC4};

// Side information that asks for more than a granule holds: the decoding stays within the
// granule's values and the frame's bits, and the samples are those of a frame.
TEST(CLQMP3ObjFrameTest, HostileSideInfoGivesBoundedWork)
{
    struct Row
    {
        const char* name;
        const uint8_t* header;
        Granule granule;
        int dataBytes;
    };
    // Each row asks for 4095 bits in a granule while its whole frame has between 30 and 400 bytes,
    // so the data run out before the request is met.
    const Row rows[] = {
        {"big_values 511", kMpeg1Mono, {4095, 511, 255, 15, 0, false, {1, 2, 3}, 15, 7}, 60},
        {"tables 4, 14, 31", kMpeg1Mono, {4095, 511, 200, 3, 0, false, {4, 14, 31}, 2, 2}, 100},
        {"part2_3_length past the data", kMpeg1Mono, {4095, 100, 200, 15, 2, true, {24, 31}}, 30},
        {"gain 0 and scale factors at their largest",
         kMpeg1Mono,
         {4095, 288, 0, 15, 2, false, {15, 16}, 0, 0, true},
         400},
        {"MPEG-2 scalefac_compress 511",
         kMpeg2JointStereo,
         {4095, 511, 255, 511, 0, false, {31, 30, 29}, 15, 7},
         200},
        {"MPEG-2 intensity, short",
         kMpeg2JointStereo,
         {4095, 511, 255, 499, 2, false, {13, 13}, 0, 0, true},
         200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool mpeg1 = (row.header[1] & 0x08) != 0;
        CLQMP3ObjFrameV10 v10;
        CLQMP3ObjFrameV2x v2x(MP3Version::Mpeg2);
        CLQMP3ObjFrame& frame = mpeg1 ? static_cast<CLQMP3ObjFrame&>(v10) : v2x;
        frame.SelectBands(0);
        // The same frame object decodes all three fillers, so each later decode also starts from
        // the state the one before it left.
        for (uint8_t filler : {uint8_t(0x00), uint8_t(0xFF), uint8_t(0x5A)}) {
            CLQBitBuffer bits;
            int channels = (row.header[3] >> 6) == 3 ? 1 : 2;
            if (channels == 1) {
                WriteMonoFrame(bits, mpeg1, row.granule, row.dataBytes, filler);
            } else {
                // Two MPEG-2 channels take 10 + 2 * 63 = 136 bits, 17 whole bytes, so the filler
                // needs no alignment first.
                Write(bits, {{0, 8}, {0, 2}});
                WriteGranule(bits, row.granule, 9);
                WriteGranule(bits, row.granule, 9);
                while (bits.GetByteLength() < row.dataBytes)
                    Write(bits, {{filler, 8}});
            }
            // The answer counts samples for one channel: 1152 for the two granules of MPEG-1, 576
            // for the single one of MPEG-2, however damaged the content.
            EXPECT_EQ(frame.DecodeFrame(bits, row.header, 0, channels - 1), mpeg1 ? 1152 : 576);
            EXPECT_LE(bits.GetReadBitPos(false), bits.GetBitLength());
            for (int channel = 0; channel < channels; ++channel) {
                EXPECT_LE(frame.GetValueCount(channel), 576);
                for (int i = 0; i < 576; ++i)
                    ASSERT_TRUE(std::isfinite(frame.GetSpectrum(channel)[i])) << i;
            }
        }
    }
}

// Frames of pseudo-random bytes after each kind of header decode without a read outside
// their data (the sanitizers watch) and answer a frame of samples each.
TEST(CLQMP3ObjFrameTest, RandomFramesDecode)
{
    const uint8_t headers[4][4] = {{0xFF, 0xFB, 0x90, 0x64},
                                   {0xFF, 0xFB, 0x90, 0xC4},
                                   {0xFF, 0xF3, 0x80, 0x74},
                                   {0xFF, 0xE3, 0x18, 0x34}};
    // Both decoders live through all the rounds, so each frame follows the state of unrelated
    // ones. The band tables come from SelectBands, so the MPEG-2 header is decoded with the 8 kHz
    // bands as well.
    CLQMP3ObjFrameV10 v10;
    CLQMP3ObjFrameV2x v2x(MP3Version::Mpeg25);
    v10.SelectBands(0);
    v2x.SelectBands(2);
    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        const uint8_t* header = headers[round % 4];
        bool mpeg1 = (header[1] & 0x08) != 0;
        // Sizes run from 17 to 614 bytes. The first rounds are shorter than the 32 bytes of MPEG-1
        // side information for two channels, so the reader runs dry inside the side information
        // itself.
        std::vector<uint8_t> data(17 + round * 3);
        for (uint8_t& byte : data) {
            seed = seed * 1664525u + 1013904223u;
            byte = uint8_t(seed >> 24);
        }
        CLQBitBuffer bits;
        ASSERT_TRUE(bits.InitFromBytes(data.data(), int32_t(data.size())));
        CLQMP3ObjFrame& frame = mpeg1 ? static_cast<CLQMP3ObjFrame&>(v10) : v2x;
        // The output range is 0 to 1 in each round, also for the mono header, where channel 1
        // doesn't exist in the stream.
        EXPECT_EQ(frame.DecodeFrame(bits, header, 0, 1), mpeg1 ? 1152 : 576) << round;
    }
}

// The channels outside the output range are written as silence in their slots; a frame
// whose values are all zero writes zero samples.
TEST(CLQMP3ObjFrameTest, ChannelsOutsideTheRangeAreSilent)
{
    struct Row
    {
        const char* name;
        int first, last;
    };
    // The range is inclusive, so first 1 with last 0 is empty and selects no channel.
    const Row rows[] = {{"both", 0, 1}, {"left", 0, 0}, {"right", 1, 1}, {"none", 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLQMP3ObjFrameV10 frame;
        frame.SelectBands(0);
        // The pointer is taken before the decoding and read after it, so the frame must write into
        // this same buffer.
        int16_t* pcm = frame.GetPcm();
        // The buffer is filled with a value other than 0 first; otherwise a slot the decoder never
        // wrote would pass for silence.
        for (int i = 0; i < 2 * 1152; ++i)
            pcm[i] = 0x1234;
        std::vector<uint8_t> data(200, 0);
        CLQBitBuffer bits;
        ASSERT_TRUE(bits.InitFromBytes(data.data(), int32_t(data.size())));
        ASSERT_EQ(frame.DecodeFrame(bits, kMpeg1JointStereo, row.first, row.last), 1152);
        for (int i = 0; i < 2 * 1152; ++i)
            ASSERT_EQ(pcm[i], 0) << i;
    }
}

} // namespace
