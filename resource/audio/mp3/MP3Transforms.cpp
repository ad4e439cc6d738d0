#include "resource/audio/mp3/MP3Transforms.h"

#include <cmath>

// note [fast transforms]
// The IMDCT of n values into 2n is a DCT-IV of n values, y[m] = sum_k in[k] cos(pi/n (m+1/2)(k+1/2)),
// unfolded: with x[i] = y[i + n/2] for the first quarter, the cosine's symmetries give the
// rest as -y[3n/2 - 1 - i] and -y[i - 3n/2]. So the 36-point IMDCT costs an 18 x 18 product
// and the 12-point one a 6 x 6 product, both over rows the compiler vectorises.
//
// The matrixing's 64 cosines cos((16+i)(2k+1) pi/64) are those of the 32-point DCT-II
// C[m] = sum_k in[k] cos(m (2k+1) pi/64) at m = 16 + i, folded back into 0..31 by
// cos((64-m)a) = -cos(ma) and cos((64+m)a) = -cos(ma) for odd multiples a of pi/64, and
// C[32] = 0. The DCT-II splits recursively (even outputs: the DCT of half the size of the
// sums x[k] + x[n-1-k]; odd outputs: neighbouring pairs of the DCT of the differences divided
// by 2 cos(pi (2k+1)/2n)), which takes 80 multiplications for 32 values instead of 1024.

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

// Inlined whole, so that the recursion becomes one straight run of code.
template <int N> [[gnu::always_inline]] inline void Dct2(const float* in, float* out, const float* halves)
{
    if constexpr (N == 1) {
        out[0] = in[0];
    } else {
        constexpr int kHalf = N / 2;
        const float* factors = halves + 32 - N;
        float sums[kHalf], differences[kHalf], even[kHalf], odd[kHalf];
        for (int k = 0; k < kHalf; ++k) {
            sums[k] = in[k] + in[N - 1 - k];
            differences[k] = (in[k] - in[N - 1 - k]) * factors[k];
        }
        Dct2<kHalf>(sums, even, halves);
        Dct2<kHalf>(differences, odd, halves);
        for (int m = 0; m < kHalf; ++m) {
            out[2 * m] = even[m];
            out[2 * m + 1] = odd[m] + (m + 1 < kHalf ? odd[m + 1] : 0.0f);
        }
    }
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

void MP3Matrix(const float in[32], float v[64])
{
    static const DctSplits splits;
    float c[32];
    Dct2<32>(in, c, splits.halves);
    for (int i = 0; i < 16; ++i) {
        v[i] = c[16 + i];
        v[48 + i] = -c[i];
    }
    v[16] = 0;
    for (int i = 17; i < 48; ++i)
        v[i] = -c[48 - i];
}
