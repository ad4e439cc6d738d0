#include "platform_win32/services/CQXVAssembler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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

void CQXVAssembler::InverseDct8x8(const int16_t* coefficients, uint8_t* samples, const float* quantisation)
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
