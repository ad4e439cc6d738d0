#include "painter/surface/CGPBilinearRows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "GP/IGPSurfacePieces.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight channels at a time where the processor has AVX2, checked at run time. Not on
// Windows, whose compilers here do not keep the stack aligned for 32-byte values.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#define QXV_WIDE_ROWS 1
#define QXV_WIDE __attribute__((target("avx2")))
#include <immintrin.h>
#endif

// note [grid sampling]
// A sample at (row, column) mixes the pixel at the truncated position with its right,
// lower and lower-right neighbours, each channel (alpha too) as a + (b - a) * f in single
// precision, first along the row by the column's fraction, then between the rows by the
// row's fraction, truncated. A neighbour holding NoPixel takes the base pixel's value; on
// the last column only the lower neighbour mixes, on the last row only the right one, at
// the last pixel none; a position past the picture samples as 0.
// The missing neighbours are taken as the pixel itself (the last column) or the row itself
// (the last row): a mix of a value with itself is that value exactly, so every case is the
// full mix. The fractions and neighbours of a column are the same on every row, so they
// are worked out once per copy; the mixes along the rows are kept while the source row
// stays (an enlarged copy samples each source row more than once); and every mix runs over
// the channels of a whole row in one loop the compiler may widen, or eight channels at a
// time where the processor allows. None of this changes a result: each channel is the
// same single-precision arithmetic in the same order (multiplies and adds, never fused).

// The loops read a pixel's channels as its bytes, lowest first.
static_assert(std::endian::native == std::endian::little);

namespace {

uint32_t OrBase(uint32_t neighbour, uint32_t base)
{
    return neighbour == NoPixel ? base : neighbour;
}

// The fraction of a non-negative position past its whole part, within 0..1.
float FractionPast(float position, int whole)
{
    const float fraction = std::fabs(position) - static_cast<float>(whole);
    return fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
}

// out[k] = a[k] + (b[k] - a[k]) * f[k] over the channels of two rows of pixels.
void MixChannels(const uint32_t* a, const uint32_t* b, const float* f, float* out, size_t channels)
{
    const auto* ab = reinterpret_cast<const uint8_t*>(a);
    const auto* bb = reinterpret_cast<const uint8_t*>(b);
    for (size_t k = 0; k < channels; ++k) {
        const auto from = static_cast<float>(ab[k]);
        out[k] = from + (static_cast<float>(bb[k]) - from) * f[k];
    }
}

#if defined(QXV_WIDE_ROWS)
bool HasWideRows()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// The first channels of a row as floats, eight at a time; answers how many were made.
QXV_WIDE size_t ChannelsAsFloatsWide(const uint8_t* bytes, float* out, size_t channels)
{
    size_t k = 0;
    for (; k + 8 <= channels; k += 8) {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + k));
        _mm256_storeu_ps(out + k, _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(eight)));
    }
    return k;
}

// The first channels of MixBetweenRows, 32 at a time; answers how many were mixed.
QXV_WIDE size_t MixBetweenRowsWide(const float* top, const float* bottom, float f, uint8_t* out,
                                   size_t channels)
{
    const __m256 weight = _mm256_set1_ps(f);
    // The packs below work within each half of the register: this puts the pixels back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    size_t k = 0;
    for (; k + 32 <= channels; k += 32) {
        __m256i mixed[4];
        for (int j = 0; j < 4; ++j) {
            const __m256 a = _mm256_loadu_ps(top + k + 8 * j);
            const __m256 b = _mm256_loadu_ps(bottom + k + 8 * j);
            mixed[j] = _mm256_cvttps_epi32(_mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), weight)));
        }
        const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(mixed[0], mixed[1]),
                                                  _mm256_packs_epi32(mixed[2], mixed[3]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), _mm256_permutevar8x32_epi32(bytes, order));
    }
    return k;
}

// The first columns of MixPlainRow whose right neighbour is the next pixel, two at a time:
// one load holds a column's pixel and its neighbour. Answers how many were mixed.
QXV_WIDE size_t MixColumnsWide(const float* row, const int* left, const float* fractions, size_t columns,
                               float* out)
{
    size_t i = 0;
    for (; i + 2 <= columns; i += 2) {
        const __m256 first = _mm256_loadu_ps(row + static_cast<size_t>(left[i]) * 4);
        const __m256 second = _mm256_loadu_ps(row + static_cast<size_t>(left[i + 1]) * 4);
        const __m256 a = _mm256_permute2f128_ps(first, second, 0x20);
        const __m256 b = _mm256_permute2f128_ps(first, second, 0x31);
        const __m256 f = _mm256_loadu_ps(fractions + i * 4);
        _mm256_storeu_ps(out + i * 4, _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), f)));
    }
    return i;
}
#endif

// out[k] = top[k] + (bottom[k] - top[k]) * f, truncated; every value lies within 0..255.
void MixBetweenRows(const float* top, const float* bottom, float f, uint8_t* out, size_t channels)
{
    size_t k = 0;
#if defined(QXV_WIDE_ROWS)
    if (HasWideRows())
        k = MixBetweenRowsWide(top, bottom, f, out, channels);
#endif
#if defined(__SSE2__)
    // Sixteen channels at a time, narrowed by saturating packs, which leave 0..255 alone.
    const __m128 weight = _mm_set1_ps(f);
    const auto mix = [&](size_t at) {
        const __m128 a = _mm_loadu_ps(top + at);
        const __m128 b = _mm_loadu_ps(bottom + at);
        return _mm_cvttps_epi32(_mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), weight)));
    };
    for (; k + 16 <= channels; k += 16) {
        const __m128i low = _mm_packs_epi32(mix(k), mix(k + 4));
        const __m128i high = _mm_packs_epi32(mix(k + 8), mix(k + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(low, high));
    }
#endif
    for (; k < channels; ++k)
        out[k] = static_cast<uint8_t>(static_cast<int32_t>(top[k] + (bottom[k] - top[k]) * f));
}

} // namespace

CGPBilinearRows::CGPBilinearRows(const uint32_t* pixels, int width, int height)
    : m_pixels(pixels), m_width(width), m_height(height)
{
}

void CGPBilinearRows::SetColumns(float step, int count)
{
    m_count = static_cast<size_t>(std::max(count, 0));
    m_left.clear();
    m_right.clear();
    m_fractions.clear();
    m_paired = 0;
    float position = 0.0f;
    for (size_t i = 0; i < m_count; ++i, position += step) {
        const auto whole = static_cast<int>(position);
        // The positions grow, so the first past the picture ends the columns inside it.
        if (whole >= m_width)
            break;
        m_left.push_back(whole);
        m_right.push_back(whole < m_width - 1 ? whole + 1 : whole);
        m_paired += whole < m_width - 1 ? 1 : 0;
        m_fractions.insert(m_fractions.end(), 4, FractionPast(position, whole));
    }
    const size_t inside = m_left.size();
    for (std::vector<uint32_t>& gathered : m_gathered)
        gathered.resize(inside);
    m_top.resize(inside * 4);
    m_bottom.resize(inside * 4);
    m_mixedRow = -1;
}

void CGPBilinearRows::MixAlongRows(int r)
{
    const uint32_t* line = m_pixels + static_cast<int64_t>(r) * m_width;
    const uint32_t* below = r < m_height - 1 ? line + m_width : line;
    // The row mixed below the last source row is this row's own mix when that row held no
    // NoPixel: no neighbour there took another base.
    const bool reuse = r == m_mixedRow + 1 && m_belowPlain;
    if ((reuse || !HasNoPixel(line)) && !HasNoPixel(below)) {
        if (reuse)
            m_top.swap(m_bottom);
        else
            MixPlainRow(line, m_top.data());
        MixPlainRow(below, m_bottom.data());
        m_belowPlain = true;
        m_mixedRow = r;
        return;
    }
    uint32_t* p00 = m_gathered[0].data();
    uint32_t* p01 = m_gathered[1].data();
    uint32_t* p10 = m_gathered[2].data();
    uint32_t* p11 = m_gathered[3].data();
    const size_t inside = m_left.size();
    for (size_t i = 0; i < inside; ++i) {
        const uint32_t base = line[m_left[i]];
        p00[i] = base;
        p01[i] = OrBase(line[m_right[i]], base);
        p10[i] = OrBase(below[m_left[i]], base);
        p11[i] = OrBase(below[m_right[i]], base);
    }
    MixChannels(p00, p01, m_fractions.data(), m_top.data(), m_top.size());
    MixChannels(p10, p11, m_fractions.data(), m_bottom.data(), m_bottom.size());
    m_belowPlain = false;
    m_mixedRow = r;
}

bool CGPBilinearRows::HasNoPixel(const uint32_t* line) const
{
    unsigned found = 0; // counted without a branch per pixel
    for (int x = 0; x < m_width; ++x)
        found += static_cast<unsigned>(line[x] == NoPixel);
    return found != 0;
}

// Without NoPixel every neighbour is the pixel itself: the row's channels are made floats
// once and each column mixes its two pixels' floats.
void CGPBilinearRows::MixPlainRow(const uint32_t* line, float* out)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(line);
    const size_t channels = static_cast<size_t>(m_width) * 4;
    m_channels.resize(channels);
    float* row = m_channels.data();
    size_t k = 0;
#if defined(QXV_WIDE_ROWS)
    if (HasWideRows())
        k = ChannelsAsFloatsWide(bytes, row, channels);
#endif
    for (; k < channels; ++k)
        row[k] = static_cast<float>(bytes[k]);
    // Held in locals: the stores through out cannot move them, so the loop keeps them in
    // registers.
    const int* left = m_left.data();
    const int* right = m_right.data();
    const float* fractions = m_fractions.data();
    const size_t count = m_left.size();
    size_t i = 0;
#if defined(QXV_WIDE_ROWS)
    if (HasWideRows())
        i = MixColumnsWide(row, left, fractions, m_paired, out);
#endif
    for (; i < count; ++i) {
        // Read whole before written, so the four channels may go side by side.
        float a[4];
        float b[4];
        float f[4];
        std::memcpy(a, row + static_cast<size_t>(left[i]) * 4, sizeof(a));
        std::memcpy(b, row + static_cast<size_t>(right[i]) * 4, sizeof(b));
        std::memcpy(f, fractions + i * 4, sizeof(f));
        float mixed[4];
        for (int c = 0; c < 4; ++c)
            mixed[c] = a[c] + (b[c] - a[c]) * f[c];
        std::memcpy(out + i * 4, mixed, sizeof(mixed));
    }
}

void CGPBilinearRows::SampleRow(float row, uint32_t* out)
{
    const auto r = static_cast<int>(row);
    const size_t inside = r < m_height ? m_left.size() : 0;
    if (inside > 0) {
        if (r != m_mixedRow)
            MixAlongRows(r);
        const float fy = FractionPast(row, r);
        MixBetweenRows(m_top.data(), m_bottom.data(), fy, reinterpret_cast<uint8_t*>(out), inside * 4);
    }
    std::fill(out + inside, out + m_count, 0u);
}
