#pragma once

#include <cstdint>

// The tables of Layer III decoding besides the Huffman trees and the synthesis window.

// Scale-factor band boundaries of one sample rate: 22 long bands ending at the granule's 576
// values and 13 short bands ending at a window's 192.
struct MP3BandTable
{
    uint16_t longBounds[23];
    uint16_t shortBounds[14];
};

constexpr int kMP3LongBands = 22;
constexpr int kMP3ShortBands = 13;
constexpr int kMP3GranuleValues = 576;

// MPEG-1 (44.1, 48, 32 kHz), MPEG-2 (22.05, 24, 16 kHz), MPEG-2.5 (8 kHz).
extern const MP3BandTable kMP3BandTables[7];
// The bands of a group (0 MPEG-1, 1 MPEG-2, 2 MPEG-2.5) and rate index.
const MP3BandTable& MP3Bands(int group, uint32_t rateIndex);
// The pre-emphasis added to the long scale factors when the preflag is set.
extern const uint8_t kMP3Pretab[kMP3LongBands];
// MPEG-1 scale-factor lengths by scalefac_compress: bands 0-10 (short 0-5), then the rest.
extern const uint8_t kMP3Slen[2][16];
// MPEG-2 scale factors: bands in each of the four partitions, by slen table (0-2 for the
// usual scale factors, 3-5 for those of the intensity-stereo channel) and block kind (long,
// short, mixed). Short and mixed counts are bands times windows.
extern const uint8_t kMP3PartitionBands[6][3][4];

// Requantisation: |x| to the power 4/3 for x up to the largest value linbits reach, and
// 2 to the power -(i + 210) / 4 for i from kMP3GainIndexMin to kMP3GainIndexMax.
constexpr int kMP3Pow43Size = 8207;
constexpr int kMP3GainIndexMin = -256;
constexpr int kMP3GainIndexMax = 121;

// The tables computed once from their defining formulas.
struct MP3ComputedTables
{
    float pow43[kMP3Pow43Size];
    float gain[kMP3GainIndexMax - kMP3GainIndexMin + 1];
    // The 36-value windows by block type (type 2's entry is unused) and the 12-value one.
    float longWindows[4][36];
    float shortWindow[12];
    // The alias-reduction butterflies.
    float aliasCs[8];
    float aliasCa[8];
    // Left and right gains of an intensity position: MPEG-1 by position, MPEG-2 by
    // intensity_scale and position; the second index [1] holds the gains multiplied by
    // sqrt(2), for granules whose values requantisation scaled for mid/side stereo.
    float intensityV1[2][16][2];
    float intensityV2[2][2][32][2];
};

const MP3ComputedTables& MP3Tables();
