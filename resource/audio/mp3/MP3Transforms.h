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
// The matrixing of the synthesis filterbank: v[i] = sum_k cos((16+i)(2k+1) pi/64) in[k] for
// the 64 values of one time slot.
void MP3Matrix(const float in[32], float v[64]);
