/*
 * Supplies the constants that Layer III decoding looks up, some typed in as literals and the rest
 * worked out from formulas. Band boundaries are chosen through a function that maps a group and
 * rate index to a row. The computed set sits in one static object that the first request fills,
 * window, intensity and alias parts included, and later requests get the same object by const
 * reference.
 */
#include "resource/audio/mp3/MP3DecodeTables.h"

#include <cmath>

const MP3BandTable kMP3BandTables[7] = {
    // 44.1 kHz
    {{0, 4, 8, 12, 16, 20, 24, 30, 36, 44, 52, 62, 74, 90, 110, 134, 162, 196, 238, 288, 342, 418, 576},
     {0, 4, 8, 12, 16, 22, 30, 40, 52, 66, 84, 106, 136, 192}},
    // 48 kHz
    {{0, 4, 8, 12, 16, 20, 24, 30, 36, 42, 50, 60, 72, 88, 106, 128, 156, 190, 230, 276, 330, 384, 576},
     {0, 4, 8, 12, 16, 22, 28, 38, 50, 64, 80, 100, 126, 192}},
    // 32 kHz
    {{0, 4, 8, 12, 16, 20, 24, 30, 36, 44, 54, 66, 82, 102, 126, 156, 194, 240, 296, 364, 448, 550, 576},
     {0, 4, 8, 12, 16, 22, 30, 42, 58, 78, 104, 138, 180, 192}},
    // 22.05 kHz
    {{0, 6, 12, 18, 24, 30, 36, 44, 54, 66, 80, 96, 116, 140, 168, 200, 238, 284, 336, 396, 464, 522, 576},
     {0, 4, 8, 12, 18, 24, 32, 42, 56, 74, 100, 132, 174, 192}},
    // 24 kHz
    {{0, 6, 12, 18, 24, 30, 36, 44, 54, 66, 80, 96, 114, 136, 162, 194, 232, 278, 332, 394, 464, 540, 576},
     {0, 4, 8, 12, 18, 26, 36, 48, 62, 80, 104, 136, 180, 192}},
    // 16 kHz
    {{0, 6, 12, 18, 24, 30, 36, 44, 54, 66, 80, 96, 116, 140, 168, 200, 238, 284, 336, 396, 464, 522, 576},
     {0, 4, 8, 12, 18, 26, 36, 48, 62, 80, 104, 134, 174, 192}},
    // 8 kHz
    {{0,   12,  24,  36,  48,  60,  72,  88,  108, 132, 160, 192,
      232, 280, 336, 400, 476, 566, 568, 570, 572, 574, 576},
     {0, 8, 16, 24, 36, 52, 72, 96, 124, 160, 162, 164, 166, 192}},
};

const uint8_t kMP3Pretab[kMP3LongBands] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 2, 0};

// A compress value of 11 reads 3 from the first row and 1 from the second, so the lower bands take
// 3 bits each and the upper ones 1.
const uint8_t kMP3Slen[2][16] = {
    {0, 0, 0, 0, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
    {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 3},
};

// Each long entry adds up to 21 bands, each short one to 36 (12 bands by 3 windows) and each mixed
// one to 33 (6 long bands plus 9 by 3). A changed count must keep its sum.
const uint8_t kMP3PartitionBands[6][3][4] = {
    {{6, 5, 5, 5}, {9, 9, 9, 9}, {6, 9, 9, 9}},       {{6, 5, 7, 3}, {9, 9, 12, 6}, {6, 9, 12, 6}},
    {{11, 10, 0, 0}, {18, 18, 0, 0}, {15, 18, 0, 0}}, {{7, 7, 7, 0}, {12, 12, 12, 0}, {6, 15, 12, 0}},
    {{6, 6, 6, 3}, {12, 9, 9, 6}, {6, 12, 9, 6}},     {{8, 8, 5, 0}, {15, 12, 9, 0}, {6, 18, 9, 0}},
};

// MPEG-2.5 at 11.025 and 12 kHz uses the 16 kHz boundaries.
const MP3BandTable& MP3Bands(int group, uint32_t rateIndex)
{
    // Clamping keeps the row in range: group 1 with index 1 gives row 4, 24 kHz, and an index of 3
    // is read as 2.
    rateIndex = rateIndex < 2 ? rateIndex : 2;
    if (group < 2)
        return kMP3BandTables[3 * group + rateIndex];
    return kMP3BandTables[rateIndex < 2 ? 5 : 6];
}

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAliasCoefficients[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};

void FillWindows(MP3ComputedTables& t)
{
    for (int i = 0; i < 36; ++i) {
        float longSine = float(std::sin(kPi / 36 * (i + 0.5)));
        t.longWindows[0][i] = longSine;
        t.longWindows[2][i] = 0;
        // Type 1 starts as the long sine, holds 1 for six values, falls along the second half of
        // the short sine and ends in six zeros. Type 3 is its mirror image in time.
        t.longWindows[1][i] = i < 18   ? longSine
                              : i < 24 ? 1.0f
                              : i < 30 ? float(std::sin(kPi / 12 * (i - 18 + 0.5)))
                                       : 0.0f;
        t.longWindows[3][i] = i < 6    ? 0.0f
                              : i < 12 ? float(std::sin(kPi / 12 * (i - 6 + 0.5)))
                              : i < 18 ? 1.0f
                                       : longSine;
    }
    for (int i = 0; i < 12; ++i)
        t.shortWindow[i] = float(std::sin(kPi / 12 * (i + 0.5)));
}

// MPEG-1: the ratio tan(position x pi / 12) splits the value; position 6 sends it all left.
// MPEG-2: odd positions lower the left channel, even ones the right, by a power of the
// intensity scale's step.
void FillIntensity(MP3ComputedTables& t)
{
    for (int ms = 0; ms < 2; ++ms) {
        double boost = ms ? std::sqrt(2.0) : 1.0;
        for (int position = 0; position < 16; ++position) {
            double ratio = std::tan(position * kPi / 12);
            // The tangent has its pole at position 6, where the quotient would rest on a rounded
            // huge number, so exact gains are stored. Position 3 has ratio 1 and gives each side
            // 0.5.
            bool vertical = position % 6 == 0 && position % 12 != 0;
            t.intensityV1[ms][position][0] = float(boost * (vertical ? 1.0 : ratio / (1 + ratio)));
            t.intensityV1[ms][position][1] = float(boost * (vertical ? 0.0 : 1 / (1 + ratio)));
        }
        for (int scale = 0; scale < 2; ++scale) {
            double step = scale ? std::pow(2.0, -0.5) : std::pow(2.0, -0.25);
            for (int position = 0; position < 32; ++position) {
                double left = 1, right = 1;
                // The exponent grows by one every two positions. With scale 0, position 3 gives
                // left 2^-0.5, about 0.707, and right 1; position 4 swaps them, and position 0
                // leaves both at 1.
                if (position % 2 == 1)
                    left = std::pow(step, (position + 1) / 2);
                else
                    right = std::pow(step, position / 2);
                t.intensityV2[ms][scale][position][0] = float(boost * left);
                t.intensityV2[ms][scale][position][1] = float(boost * right);
            }
        }
    }
}

MP3ComputedTables* BuildTables()
{
    static MP3ComputedTables tables;
    for (int i = 0; i < kMP3Pow43Size; ++i)
        tables.pow43[i] = float(std::pow(double(i), 4.0 / 3.0));
    // The exponent index starts negative, so readers must subtract kMP3GainIndexMin too: i = -210
    // is stored at 46 and holds 1.
    for (int i = kMP3GainIndexMin; i <= kMP3GainIndexMax; ++i)
        tables.gain[i - kMP3GainIndexMin] = float(std::pow(2.0, -(i + 210) / 4.0));
    FillWindows(tables);
    for (int i = 0; i < 8; ++i) {
        // Dividing by the root makes cs² + ca² = 1, so each butterfly is a rotation; -0.6 gives
        // about 0.857 and -0.514.
        double root = std::sqrt(1 + kAliasCoefficients[i] * kAliasCoefficients[i]);
        tables.aliasCs[i] = float(1 / root);
        tables.aliasCa[i] = float(kAliasCoefficients[i] / root);
    }
    FillIntensity(tables);
    return &tables;
}

} // namespace

const MP3ComputedTables& MP3Tables()
{
    // The static initialiser runs once even when threads race here. BuildTables has no guard of
    // its own against refilling, so it should be reached only through this line.
    static const MP3ComputedTables* tables = BuildTables();
    return *tables;
}
