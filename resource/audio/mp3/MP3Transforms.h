#pragma once

// The transforms of Layer III synthesis in their fast forms; see note [fast transforms] in
// the .cpp file.

// The 36-point IMDCT of one subband's 18 values, x[i] = sum_k in[k] cos(pi/72 (2i+19)(2k+1)),
// multiplied by the 36-value window.
void MP3ImdctLong(const float in[18], const float window[36], float out[36]);
// The three 12-point IMDCTs of a short-block subband (its 18 values window by window, 6
// each), y[i] = sum_k in[k] cos(pi/24 (2i+7)(2k+1)), each multiplied by the short window and
// overlapped at 6 + 6 x window into 36 values.
void MP3ImdctShort(const float in[18], const float window[12], float out[36]);

// The 18 time slots of a granule, padded to whole vectors; the padding lanes carry no
// sample and are never read as one.
constexpr int kMP3SlotLanes = 20;
// A subband's history in the filterbank: the last 16 slots' DCT values before the granule's
// 18 (and padding), see note [windowing across slots].
constexpr int kMP3HistorySlots = 16;
constexpr int kMP3SeriesLength = kMP3HistorySlots + kMP3SlotLanes;

// The 32-point DCT-II of every slot at once, c[m] = sum_k in[k] cos(m (2k+1) pi/64): in
// holds subband k's slots in row k, out gets c[m] of the slots in row m, rows stride floats
// apart.
void MP3MatrixSlots(const float in[32][kMP3SlotLanes], float* out, int stride);
// The windowed sums of the filterbank for the 18 slots of a granule: series holds the DCT
// values of the last 16 slots and of the granule's, row m slot by slot; out[j][s] is
// output sample j of slot s, in the scale where full scale is 32768.
void MP3WindowSlots(const float series[32][kMP3SeriesLength], float out[32][kMP3SlotLanes]);
