#include "resource/audio/mp3/MP3Transforms.h"

#include <algorithm>
#include <cmath>

#include "resource/audio/mp3/MP3SynthesisWindow.h"

// note [fast transforms]
// The IMDCT of n values into 2n is a DCT-IV of n values, y[m] = sum_k in[k] cos(pi/n (m+1/2)(k+1/2)),
// unfolded: with x[i] = y[i + n/2] for the first quarter, the cosine's symmetries give the
// rest as -y[3n/2 - 1 - i] and -y[i - 3n/2]. So the 36-point IMDCT costs an 18 x 18 product
// and the 12-point one a 6 x 6 product, both over rows the compiler vectorises.
//
// The matrixing's 64 values v[i] = sum_k cos((16+i)(2k+1) pi/64) in[k] are those of the
// 32-point DCT-II c[m] = sum_k in[k] cos(m (2k+1) pi/64) at m = 16 + i, folded back into
// 0..31 by cos((64-m)a) = -cos(ma) and cos((64+m)a) = -cos(ma) for odd multiples a of
// pi/64, and c[32] = 0: v[i] = c[16+i] below 16, 0 at 16, -c[48-i] up to 47, -c[i-48] after.
// The DCT-II splits recursively (even outputs: the DCT of half the size of the sums
// x[k] + x[n-1-k]; odd outputs: neighbouring pairs of the DCT of the differences divided by
// 2 cos(pi (2k+1)/2n)), which takes 80 multiplications for 32 values instead of 1024. Each
// operation runs over the 18 slots of a granule at once, as one vector operation.
//
// note [windowing across slots]
// Output j of a slot is the sum over the 16 slots t back (t = 0..15) of the window value
// D[32t + j] times v[j] of that slot for even t and v[32 + j] for odd t. By the folding
// above each term is a signed tap times one c[m] of that slot: for even t m = 16 + j below
// 16, none at 16, 48 - j above (negated); for odd t m = 16 - j below 16 and j - 16 from 16
// on, both negated. So outputs j and 32 - j read the same m at every t. The filterbank keeps
// each c[m] as a series over time, the last 16 slots before the granule's 18, so the terms
// of one t for all 18 slots are one vector operation over series[m][16 + s - t].

namespace {

constexpr double kPi = 3.14159265358979323846;

// The rows of the N-value DCT-IV, cos(pi/N (m+1/2)(k+1/2)), padded with zeros to a multiple
// of 4 so that each row is whole vectors; the matrix is symmetric, so row k is column k.
template <int N> struct DctIvRows
{
    static constexpr int kPadded = (N + 3) / 4 * 4;
    float rows[N][kPadded] = {};
    DctIvRows()
    {
        for (int m = 0; m < N; ++m)
            for (int k = 0; k < N; ++k)
                rows[m][k] = float(std::cos(kPi / N * (m + 0.5) * (k + 0.5)));
    }
};

// The factors 1 / (2 cos(pi (2k+1) / 2N)) of the N-value DCT-II's split, for N = 32, 16,
// 8, 4 and 2, those of N from 32 - N on.
struct DctSplits
{
    float halves[31];
    DctSplits()
    {
        for (int n = 32; n >= 2; n /= 2)
            for (int k = 0; k < n / 2; ++k)
                halves[32 - n + k] = float(0.5 / std::cos(kPi * (2 * k + 1) / (2 * n)));
    }
};

template <typename T> const T& Once()
{
    static const T table;
    return table;
}

// Input by input, adding each value's column in whole vectors.
template <int N> void DctIv(const float* in, float* out)
{
    using Rows = DctIvRows<N>;
    const Rows& table = Once<Rows>();
    float sums[Rows::kPadded] = {};
    for (int k = 0; k < N; ++k)
        for (int m = 0; m < Rows::kPadded; ++m)
            sums[m] += table.rows[k][m] * in[k];
    for (int m = 0; m < N; ++m)
        out[m] = sums[m];
}

// Unfolds the DCT-IV y of n = N values into the 2N IMDCT values, windowed; see note [fast
// transforms].
template <int N> void Unfold(const float* y, const float* window, float* out)
{
    constexpr int kHalf = N / 2;
    for (int i = 0; i < kHalf; ++i)
        out[i] = y[i + kHalf] * window[i];
    for (int i = kHalf; i < 3 * kHalf; ++i)
        out[i] = -y[3 * kHalf - 1 - i] * window[i];
    for (int i = 3 * kHalf; i < 2 * N; ++i)
        out[i] = -y[i - 3 * kHalf] * window[i];
}

// Inlined whole, so that the recursion becomes one straight run of code; each step is a
// loop over the slots, which the compiler vectorises. Row m of out is stride floats on.
template <int N>
[[gnu::always_inline]] inline void Dct2(const float (*in)[kMP3SlotLanes], float* out, int stride,
                                        const float* halves)
{
    constexpr int kHalf = N / 2;
    const float* factors = halves + 32 - N;
    if constexpr (N == 2) {
        for (int l = 0; l < kMP3SlotLanes; ++l) {
            out[l] = in[0][l] + in[1][l];
            out[stride + l] = (in[0][l] - in[1][l]) * factors[0];
        }
    } else {
        float sums[kHalf][kMP3SlotLanes], differences[kHalf][kMP3SlotLanes], odd[kHalf][kMP3SlotLanes];
        for (int k = 0; k < kHalf; ++k) {
            for (int l = 0; l < kMP3SlotLanes; ++l) {
                sums[k][l] = in[k][l] + in[N - 1 - k][l];
                differences[k][l] = (in[k][l] - in[N - 1 - k][l]) * factors[k];
            }
        }
        // The even outputs go straight to their rows.
        Dct2<kHalf>(sums, out, 2 * stride, halves);
        Dct2<kHalf>(differences, odd[0], kMP3SlotLanes, halves);
        for (int m = 0; m < kHalf; ++m) {
            float* oddOut = out + (2 * m + 1) * stride;
            for (int l = 0; l < kMP3SlotLanes; ++l)
                oddOut[l] = odd[m][l] + (m + 1 < kHalf ? odd[m + 1][l] : 0.0f);
        }
    }
}

// The window's taps by slots back t and output j, signed as note [windowing across slots]
// says and scaled to 16-bit full scale (by a power of two, so exactly).
struct WindowTaps
{
    float taps[kMP3HistorySlots][32];
    WindowTaps()
    {
        for (int t = 0; t < kMP3HistorySlots; ++t) {
            for (int j = 0; j < 32; ++j) {
                float sign = t % 2 == 1 ? -1.0f : j < 16 ? 1.0f : j == 16 ? 0.0f : -1.0f;
                taps[t][j] = sign * kMP3SynthesisWindow[32 * t + j] * 32768.0f;
            }
        }
    }
};

// Adds tap times the series from t slots back to sums, slot by slot.
[[gnu::always_inline]] inline void AddTerm(float* sums, float tap, const float* series)
{
    for (int l = 0; l < kMP3SlotLanes; ++l)
        sums[l] += tap * series[l];
}

} // namespace

void MP3ImdctLong(const float in[18], const float window[36], float out[36])
{
    float y[18];
    DctIv<18>(in, y);
    Unfold<18>(y, window, out);
}

void MP3ImdctShort(const float in[18], const float window[12], float out[36])
{
    for (int i = 0; i < 36; ++i)
        out[i] = 0;
    for (int w = 0; w < 3; ++w) {
        float y[6], windowed[12];
        DctIv<6>(in + 6 * w, y);
        Unfold<6>(y, window, windowed);
        for (int i = 0; i < 12; ++i)
            out[6 + 6 * w + i] += windowed[i];
    }
}

void MP3MatrixSlots(const float in[32][kMP3SlotLanes], float* out, int stride)
{
    static const DctSplits splits;
    Dct2<32>(in, out, stride, splits.halves);
}

// see note [windowing across slots]
void MP3WindowSlots(const float series[32][kMP3SeriesLength], float out[32][kMP3SlotLanes])
{
    const WindowTaps& window = Once<WindowTaps>();
    // Outputs 0 and 16 have no partner: 0 reads c[16] at every t, 16 reads c[0] at odd t.
    float first[kMP3SlotLanes] = {}, middle[kMP3SlotLanes] = {};
    for (int t = 0; t < kMP3HistorySlots; ++t) {
        AddTerm(first, window.taps[t][0], series[16] + kMP3HistorySlots - t);
        if (t % 2 == 1)
            AddTerm(middle, window.taps[t][16], series[0] + kMP3HistorySlots - t);
    }
    std::copy(first, first + kMP3SlotLanes, out[0]);
    std::copy(middle, middle + kMP3SlotLanes, out[16]);
    for (int j = 1; j < 16; ++j) {
        float low[kMP3SlotLanes] = {}, high[kMP3SlotLanes] = {};
        for (int t = 0; t < kMP3HistorySlots; ++t) {
            const float* at = series[t % 2 == 0 ? 16 + j : 16 - j] + kMP3HistorySlots - t;
            AddTerm(low, window.taps[t][j], at);
            AddTerm(high, window.taps[t][32 - j], at);
        }
        std::copy(low, low + kMP3SlotLanes, out[j]);
        std::copy(high, high + kMP3SlotLanes, out[32 - j]);
    }
}
