#include "platform_win32/services/CQXVAssembler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// note [inverse DCT]
// The block is dequantised into 16-bit values, transformed by a fixed-point row pass
// and column pass (the four-lane algorithm of the MMX/SSE2 decoders), level-shifted by
// 128 and clamped through a range-limit table. The dequantised values are 8 times the
// transform's input (the JPEG reader's tables make them so), and the row pass takes that
// factor out: descaling at the end instead would push the row sums of any block darker
// or lighter than 64 levels from grey past 16 bits, confining every sample to 64..192.
//
// Row pass: each row is multiplied by one of four coefficient tables (rows 0/4, 1/7,
// 2/6, 3/5; each table is round(s * cos(k pi / 16)) for the row's scale s, laid out for
// packed multiply-add), the row's rounder (scaled by 8 with the values) is added, the
// sums are shifted right by 14 and saturated to 16 bits. The sums are kept in 64 bits: for 12-bit input they
// equal the packed 32-bit sums, and saturated input saturates instead of wrapping. Column pass: the tangent
// form with saturating 16-bit adds, high-half multiplies
// ((a * b) >> 16) and a final arithmetic shift right by 6.
//
// Dequantised values are saturated to the 16-bit range before conversion: hostile
// coefficients must not make the float-to-integer conversion undefined.
//
// With SSE2 the same arithmetic runs eight lanes at a time and gives the same bytes: the
// dequantisation in single precision (same operations, same order), the column pass with
// the saturating 16-bit instructions the scalar helpers mirror, the final clamp as a
// saturating add of 128 and an unsigned pack. The row pass multiplies pairs into 32-bit
// sums; that is exact while a row's absolute values sum to at most kPackedRowLimit (the
// largest coefficient-table entry is 31521, so the sums stay below 2^31), and a row above
// it takes the 64-bit scalar pass.

namespace {

using RowTable = std::array<int16_t, 32>;

// Layout for x0..x7: even sums from entries 0-15, odd sums from entries 16-31.
constexpr RowTable MakeRowTable(int c1, int c2, int c3, int c4, int c5, int c6, int c7)
{
    return RowTable{static_cast<int16_t>(c4),  static_cast<int16_t>(c4),  static_cast<int16_t>(c4),
                    static_cast<int16_t>(-c4), static_cast<int16_t>(c2),  static_cast<int16_t>(c6),
                    static_cast<int16_t>(c6),  static_cast<int16_t>(-c2), static_cast<int16_t>(c4),
                    static_cast<int16_t>(-c4), static_cast<int16_t>(c4),  static_cast<int16_t>(c4),
                    static_cast<int16_t>(-c6), static_cast<int16_t>(c2),  static_cast<int16_t>(-c2),
                    static_cast<int16_t>(-c6), static_cast<int16_t>(c1),  static_cast<int16_t>(c5),
                    static_cast<int16_t>(c3),  static_cast<int16_t>(-c1), static_cast<int16_t>(c3),
                    static_cast<int16_t>(c7),  static_cast<int16_t>(-c7), static_cast<int16_t>(-c5),
                    static_cast<int16_t>(c5),  static_cast<int16_t>(c7),  static_cast<int16_t>(c7),
                    static_cast<int16_t>(c3),  static_cast<int16_t>(-c1), static_cast<int16_t>(c3),
                    static_cast<int16_t>(-c5), static_cast<int16_t>(-c1)};
}

constexpr RowTable kTable04 = MakeRowTable(22725, 21407, 19266, 16384, 12873, 8867, 4520);
constexpr RowTable kTable17 = MakeRowTable(31521, 29692, 26722, 22725, 17855, 12299, 6270);
constexpr RowTable kTable26 = MakeRowTable(29692, 27969, 25172, 21407, 16819, 11585, 5906);
constexpr RowTable kTable35 = MakeRowTable(26722, 25172, 22654, 19266, 15137, 10426, 5315);

constexpr const RowTable* kRowTables[8] = {&kTable04, &kTable17, &kTable26, &kTable35,
                                           &kTable04, &kTable35, &kTable26, &kTable17};
constexpr int32_t kRowRounders[8] = {65536, 3597, 2260, 1203, 0, 120, 512, 512};

constexpr int16_t kTan1 = 13036;    // tan(pi/16) x 65536
constexpr int16_t kTan2 = 27146;    // tan(2pi/16) x 65536
constexpr int16_t kTan3m1 = -21746; // (tan(3pi/16) - 1) x 65536
constexpr int16_t kCos4 = 23170;    // cos(pi/4) x 32768

constexpr float kColumnDivisors[8] = {0.7071f, 0.9808f, 0.9239f, 0.8315f, 0.7071f, 0.5556f, 0.3827f, 0.1951f};

// The range-limit table: B[0..255] = 0, then T = B + 256 with T[0..255] identity,
// T[256..639] = 255, T[640..1023] = 0, T[1024..1151] = 0..127. T[128 + (d & 1023)] is
// 128 + d clamped to 0..255 for every d in -512..511.
constexpr int kRangeLimitSize = 1408;
constexpr std::array<uint8_t, kRangeLimitSize> MakeRangeLimitTable()
{
    std::array<uint8_t, kRangeLimitSize> table{};
    for (int i = 0; i < 256; ++i)
        table[256 + i] = static_cast<uint8_t>(i);
    for (int i = 256; i < 640; ++i)
        table[256 + i] = 255;
    for (int i = 0; i < 128; ++i)
        table[256 + 1024 + i] = static_cast<uint8_t>(i);
    return table;
}
constexpr std::array<uint8_t, kRangeLimitSize> kRangeLimit = MakeRangeLimitTable();

int16_t Saturate16(int64_t value)
{
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}
int16_t AddSat(int16_t a, int16_t b)
{
    return Saturate16(int32_t{a} + b);
}
int16_t SubSat(int16_t a, int16_t b)
{
    return Saturate16(int32_t{a} - b);
}
int16_t MulHigh(int16_t a, int16_t b)
{
    return static_cast<int16_t>((int32_t{a} * b) >> 16);
}

int64_t MulAdd(int16_t x, int16_t w, int16_t y, int16_t v)
{
    return int64_t{x} * w + int64_t{y} * v;
}
int16_t DescaleRow(int64_t sum)
{
    return Saturate16(sum >> 14);
}

void InverseRow(int16_t* x, const RowTable& t, int32_t round)
{
    // Most rows of a photograph's blocks hold at most their first value; every sum is then
    // x0 c4 + round (entries 0, 2, 8 and 10 are c4).
    if ((x[1] | x[2] | x[3] | x[4] | x[5] | x[6] | x[7]) == 0) {
        int16_t value = DescaleRow(int64_t{x[0]} * t[0] + round);
        std::fill(x, x + 8, value);
        return;
    }
    int64_t a0 = MulAdd(x[0], t[0], x[4], t[1]) + MulAdd(x[2], t[4], x[6], t[5]) + round;
    int64_t a1 = MulAdd(x[0], t[2], x[4], t[3]) + MulAdd(x[2], t[6], x[6], t[7]) + round;
    int64_t a2 = MulAdd(x[0], t[8], x[4], t[9]) + MulAdd(x[2], t[12], x[6], t[13]) + round;
    int64_t a3 = MulAdd(x[0], t[10], x[4], t[11]) + MulAdd(x[2], t[14], x[6], t[15]) + round;
    int64_t b0 = MulAdd(x[1], t[16], x[5], t[17]) + MulAdd(x[3], t[20], x[7], t[21]);
    int64_t b1 = MulAdd(x[1], t[18], x[5], t[19]) + MulAdd(x[3], t[22], x[7], t[23]);
    int64_t b2 = MulAdd(x[1], t[24], x[5], t[25]) + MulAdd(x[3], t[28], x[7], t[29]);
    int64_t b3 = MulAdd(x[1], t[26], x[5], t[27]) + MulAdd(x[3], t[30], x[7], t[31]);
    x[0] = DescaleRow(a0 + b0);
    x[7] = DescaleRow(a0 - b0);
    x[1] = DescaleRow(a1 + b1);
    x[6] = DescaleRow(a1 - b1);
    x[2] = DescaleRow(a2 + b2);
    x[5] = DescaleRow(a2 - b2);
    x[3] = DescaleRow(a3 + b3);
    x[4] = DescaleRow(a3 - b3);
}

// One column, stride 8.
void InverseColumn(int16_t* c)
{
    const int16_t x0 = c[0], x1 = c[8], x2 = c[16], x3 = c[24];
    const int16_t x4 = c[32], x5 = c[40], x6 = c[48], x7 = c[56];

    int16_t tm35 = SubSat(AddSat(MulHigh(x3, kTan3m1), x3), x5);
    int16_t tp35 = AddSat(AddSat(MulHigh(x5, kTan3m1), x3), x5);
    int16_t tp17 = AddSat(MulHigh(x7, kTan1), x1);
    int16_t tm17 = SubSat(MulHigh(x1, kTan1), x7);
    int16_t b0 = AddSat(tp17, tp35);
    int16_t b3 = SubSat(tm17, tm35);
    int16_t t1 = SubSat(tp17, tp35);
    int16_t t2 = AddSat(tm17, tm35);
    int16_t b1 = MulHigh(AddSat(t1, t2), kCos4);
    int16_t b2 = MulHigh(SubSat(t1, t2), kCos4);
    b1 = AddSat(b1, b1);
    b2 = AddSat(b2, b2);

    int16_t tm26 = SubSat(MulHigh(x2, kTan2), x6);
    int16_t tp26 = AddSat(MulHigh(x6, kTan2), x2);
    int16_t tp04 = AddSat(x0, x4);
    int16_t tm04 = SubSat(x0, x4);
    int16_t a0 = AddSat(tp04, tp26);
    int16_t a3 = SubSat(tp04, tp26);
    int16_t a1 = AddSat(tm04, tm26);
    int16_t a2 = SubSat(tm04, tm26);

    c[0] = static_cast<int16_t>(AddSat(a0, b0) >> 6);
    c[56] = static_cast<int16_t>(SubSat(a0, b0) >> 6);
    c[8] = static_cast<int16_t>(AddSat(a1, b1) >> 6);
    c[48] = static_cast<int16_t>(SubSat(a1, b1) >> 6);
    c[16] = static_cast<int16_t>(AddSat(a2, b2) >> 6);
    c[40] = static_cast<int16_t>(SubSat(a2, b2) >> 6);
    c[24] = static_cast<int16_t>(AddSat(a3, b3) >> 6);
    c[32] = static_cast<int16_t>(SubSat(a3, b3) >> 6);
}

} // namespace

int16_t DequantiseCoefficient(int16_t coefficient, float factor, int column)
{
    float value = static_cast<float>(coefficient) * factor * 2.0f / kColumnDivisors[column];
    if (std::isnan(value))
        return 0;
    if (value <= -32768.0f)
        return -32768;
    if (value >= 32767.0f)
        return 32767;
    return static_cast<int16_t>(value);
}

void InverseDct8x8Portable(const int16_t* coefficients, uint8_t* samples, const float* quantisation)
{
    if (coefficients == nullptr || samples == nullptr || quantisation == nullptr)
        return;
    int16_t block[64];
    for (int i = 0; i < 64; ++i)
        block[i] = coefficients[i] == 0 ? int16_t{0}
                                        : DequantiseCoefficient(coefficients[i], quantisation[i], i % 8);
    for (int row = 0; row < 8; ++row)
        InverseRow(block + 8 * row, *kRowTables[row], kRowRounders[row] * 8);
    for (int column = 0; column < 8; ++column)
        InverseColumn(block + column);
    const uint8_t* limit = kRangeLimit.data() + 256;
    for (int i = 0; i < 64; ++i)
        samples[i] = limit[128 + (std::clamp(static_cast<int>(block[i]), -512, 511) & 1023)];
}

#if defined(__SSE2__)
namespace {

constexpr int32_t kPackedRowLimit = 68000;

// A row table's entries in the order the pair products take them: (x0, x4), (x2, x6),
// (x1, x5) and (x3, x7), each pair against the entries of the four sums it feeds.
constexpr RowTable MakePackedRowTable(const RowTable& t)
{
    constexpr int kOrder[32] = {0,  1,  2,  3,  8,  9,  10, 11, 4,  5,  6,  7,  12, 13, 14, 15,
                                16, 17, 18, 19, 24, 25, 26, 27, 20, 21, 22, 23, 28, 29, 30, 31};
    RowTable packed{};
    for (int i = 0; i < 32; ++i)
        packed[i] = t[kOrder[i]];
    return packed;
}

alignas(16) constexpr RowTable kPackedRowTables[8] = {
    MakePackedRowTable(kTable04), MakePackedRowTable(kTable17), MakePackedRowTable(kTable26),
    MakePackedRowTable(kTable35), MakePackedRowTable(kTable04), MakePackedRowTable(kTable35),
    MakePackedRowTable(kTable26), MakePackedRowTable(kTable17)};

// Eight dequantised lanes of one row, as DequantiseCoefficient gives each (0 for NaN,
// which also covers a zero coefficient against an infinite or NaN factor).
__m128i DequantisePackedRow(__m128i coefficients, const float* factors)
{
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128 low = _mm_set1_ps(-32768.0f);
    const __m128 high = _mm_set1_ps(32767.0f);
    const __m128 divisorsLeft = _mm_loadu_ps(kColumnDivisors);
    const __m128 divisorsRight = _mm_loadu_ps(kColumnDivisors + 4);
    __m128 left = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(coefficients, coefficients), 16));
    __m128 right = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(coefficients, coefficients), 16));
    left = _mm_div_ps(_mm_mul_ps(_mm_mul_ps(left, _mm_loadu_ps(factors)), two), divisorsLeft);
    right = _mm_div_ps(_mm_mul_ps(_mm_mul_ps(right, _mm_loadu_ps(factors + 4)), two), divisorsRight);
    left = _mm_and_ps(left, _mm_cmpord_ps(left, left));
    right = _mm_and_ps(right, _mm_cmpord_ps(right, right));
    left = _mm_min_ps(_mm_max_ps(left, low), high);
    right = _mm_min_ps(_mm_max_ps(right, low), high);
    return _mm_packs_epi32(_mm_cvttps_epi32(left), _mm_cvttps_epi32(right));
}

// The sum of the lanes' absolute values (-32768 counted as 32767).
int32_t PackedRowMagnitude(__m128i row)
{
    __m128i magnitude = _mm_max_epi16(row, _mm_subs_epi16(_mm_setzero_si128(), row));
    __m128i sums = _mm_madd_epi16(magnitude, _mm_set1_epi16(1));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1));
    return _mm_cvtsi128_si32(sums);
}

__m128i InversePackedRow(__m128i x, const RowTable& table, int32_t round)
{
    const auto* w = reinterpret_cast<const __m128i*>(table.data());
    // (x0, x4), (x1, x5), (x2, x6), (x3, x7) as 32-bit lanes.
    const __m128i pairs = _mm_unpacklo_epi16(x, _mm_unpackhi_epi64(x, x));
    __m128i a = _mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi32(pairs, 0x00), _mm_load_si128(w)),
                              _mm_madd_epi16(_mm_shuffle_epi32(pairs, 0xAA), _mm_load_si128(w + 1)));
    a = _mm_add_epi32(a, _mm_set1_epi32(round));
    const __m128i b = _mm_add_epi32(_mm_madd_epi16(_mm_shuffle_epi32(pairs, 0x55), _mm_load_si128(w + 2)),
                                    _mm_madd_epi16(_mm_shuffle_epi32(pairs, 0xFF), _mm_load_si128(w + 3)));
    const __m128i front = _mm_srai_epi32(_mm_add_epi32(a, b), 14);                         // x0..x3
    const __m128i back = _mm_shuffle_epi32(_mm_srai_epi32(_mm_sub_epi32(a, b), 14), 0x1B); // x4..x7
    return _mm_packs_epi32(front, back);
}

__m128i PackedMulHigh(__m128i a, int16_t b)
{
    return _mm_mulhi_epi16(a, _mm_set1_epi16(b));
}

// InverseColumn on all eight columns at once; v holds the rows.
void InversePackedColumns(__m128i v[8])
{
    const __m128i x0 = v[0], x1 = v[1], x2 = v[2], x3 = v[3];
    const __m128i x4 = v[4], x5 = v[5], x6 = v[6], x7 = v[7];

    __m128i tm35 = _mm_subs_epi16(_mm_adds_epi16(PackedMulHigh(x3, kTan3m1), x3), x5);
    __m128i tp35 = _mm_adds_epi16(_mm_adds_epi16(PackedMulHigh(x5, kTan3m1), x3), x5);
    __m128i tp17 = _mm_adds_epi16(PackedMulHigh(x7, kTan1), x1);
    __m128i tm17 = _mm_subs_epi16(PackedMulHigh(x1, kTan1), x7);
    __m128i b0 = _mm_adds_epi16(tp17, tp35);
    __m128i b3 = _mm_subs_epi16(tm17, tm35);
    __m128i t1 = _mm_subs_epi16(tp17, tp35);
    __m128i t2 = _mm_adds_epi16(tm17, tm35);
    __m128i b1 = PackedMulHigh(_mm_adds_epi16(t1, t2), kCos4);
    __m128i b2 = PackedMulHigh(_mm_subs_epi16(t1, t2), kCos4);
    b1 = _mm_adds_epi16(b1, b1);
    b2 = _mm_adds_epi16(b2, b2);

    __m128i tm26 = _mm_subs_epi16(PackedMulHigh(x2, kTan2), x6);
    __m128i tp26 = _mm_adds_epi16(PackedMulHigh(x6, kTan2), x2);
    __m128i tp04 = _mm_adds_epi16(x0, x4);
    __m128i tm04 = _mm_subs_epi16(x0, x4);
    __m128i a0 = _mm_adds_epi16(tp04, tp26);
    __m128i a3 = _mm_subs_epi16(tp04, tp26);
    __m128i a1 = _mm_adds_epi16(tm04, tm26);
    __m128i a2 = _mm_subs_epi16(tm04, tm26);

    v[0] = _mm_srai_epi16(_mm_adds_epi16(a0, b0), 6);
    v[7] = _mm_srai_epi16(_mm_subs_epi16(a0, b0), 6);
    v[1] = _mm_srai_epi16(_mm_adds_epi16(a1, b1), 6);
    v[6] = _mm_srai_epi16(_mm_subs_epi16(a1, b1), 6);
    v[2] = _mm_srai_epi16(_mm_adds_epi16(a2, b2), 6);
    v[5] = _mm_srai_epi16(_mm_subs_epi16(a2, b2), 6);
    v[3] = _mm_srai_epi16(_mm_adds_epi16(a3, b3), 6);
    v[4] = _mm_srai_epi16(_mm_subs_epi16(a3, b3), 6);
}

void InverseDct8x8Packed(const int16_t* coefficients, uint8_t* samples, const float* quantisation)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i v[8];
    for (int row = 0; row < 8; ++row) {
        __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + 8 * row));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(in, zero)) != 0xFFFF)
            in = DequantisePackedRow(in, quantisation + 8 * row);
        const int32_t round = kRowRounders[row] * 8;
        if (PackedRowMagnitude(in) <= kPackedRowLimit) {
            v[row] = InversePackedRow(in, kPackedRowTables[row], round);
        } else {
            alignas(16) int16_t lanes[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes), in);
            InverseRow(lanes, *kRowTables[row], round);
            v[row] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
        }
    }
    InversePackedColumns(v);
    const __m128i shift = _mm_set1_epi16(128);
    for (int row = 0; row < 8; row += 2) {
        __m128i bytes = _mm_packus_epi16(_mm_adds_epi16(v[row], shift), _mm_adds_epi16(v[row + 1], shift));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + 8 * row), bytes);
    }
}

} // namespace
#endif

void CQXVAssembler::InverseDct8x8(const int16_t* coefficients, uint8_t* samples, const float* quantisation)
{
#if defined(__SSE2__)
    if (coefficients == nullptr || samples == nullptr || quantisation == nullptr)
        return;
    InverseDct8x8Packed(coefficients, samples, quantisation);
#else
    InverseDct8x8Portable(coefficients, samples, quantisation);
#endif
}
