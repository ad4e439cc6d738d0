#include "resource/images/jpeg/JpegColourConversion.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// note [JPEG colour]
// The conversion is stated in double precision with truncation. Each term is a whole
// multiple of the sample difference over a power of ten, 1402 d / 1000, 1772 d / 1000 and
// (34414 a + 71414 b) / 100000, and its truncation is that quotient's integer part: no
// product lands on a whole number that double rounding could take below it, which the
// tests check for every sample and every pair. Eight pixels at a time the numerators are
// made in single precision, where every product and sum of these ranges is exact (below
// 2^24), and the quotients lie far enough from the next whole number that the one rounding
// of the division cannot reach it; the tests check that too, pair by pair.

namespace {

int LimitJpegSample(int value)
{
    return std::clamp(value, 0, 255);
}

#if defined(__SSE2__)
// Truncated quotients of the numerators (whole numbers held exactly), as 16-bit lanes.
__m128i TruncatedQuotients(__m128 low, __m128 high, float divisor)
{
    const __m128 d = _mm_set1_ps(divisor);
    return _mm_packs_epi32(_mm_cvttps_epi32(_mm_div_ps(low, d)), _mm_cvttps_epi32(_mm_div_ps(high, d)));
}

__m128 LowHalfAsFloats(__m128i lanes)
{
    return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(lanes, lanes), 16));
}
__m128 HighHalfAsFloats(__m128i lanes)
{
    return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(lanes, lanes), 16));
}

// The three terms of eight pixels from their chroma less 128, as 16-bit lanes.
struct ChromaTerms
{
    __m128i red, green, blue;
};

ChromaTerms MakeChromaTerms(__m128i a, __m128i b)
{
    const __m128 aLow = LowHalfAsFloats(a), aHigh = HighHalfAsFloats(a);
    const __m128 bLow = LowHalfAsFloats(b), bHigh = HighHalfAsFloats(b);
    const __m128 kRed = _mm_set1_ps(1402.0f);
    const __m128 kBlue = _mm_set1_ps(1772.0f);
    const __m128 kGreenB = _mm_set1_ps(34414.0f);
    const __m128 kGreenR = _mm_set1_ps(71414.0f);
    ChromaTerms terms;
    terms.red = TruncatedQuotients(_mm_mul_ps(kRed, bLow), _mm_mul_ps(kRed, bHigh), 1000.0f);
    terms.blue = TruncatedQuotients(_mm_mul_ps(kBlue, aLow), _mm_mul_ps(kBlue, aHigh), 1000.0f);
    terms.green =
        TruncatedQuotients(_mm_add_ps(_mm_mul_ps(kGreenB, aLow), _mm_mul_ps(kGreenR, bLow)),
                           _mm_add_ps(_mm_mul_ps(kGreenB, aHigh), _mm_mul_ps(kGreenR, bHigh)), 100000.0f);
    return terms;
}

// Eight pixels from their luma and terms.
void StoreEightJpegPixels(const uint8_t* luma, const ChromaTerms& terms, uint32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i y = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(luma)), zero);
    // Y plus or minus a term stays within 16 bits; the unsigned packs limit it to 0..255.
    const __m128i r8 = _mm_packus_epi16(_mm_add_epi16(y, terms.red), zero);
    const __m128i g8 = _mm_packus_epi16(_mm_sub_epi16(y, terms.green), zero);
    const __m128i b8 = _mm_packus_epi16(_mm_add_epi16(y, terms.blue), zero);
    const __m128i blueGreen = _mm_unpacklo_epi8(b8, g8);
    const __m128i redAlpha = _mm_unpacklo_epi8(r8, _mm_set1_epi8(static_cast<char>(0xFF)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(blueGreen, redAlpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(blueGreen, redAlpha));
}

void ConvertEightJpegPixels(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(128);
    const __m128i a =
        _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb)), zero), bias);
    const __m128i b =
        _mm_sub_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr)), zero), bias);
    StoreEightJpegPixels(luma, MakeChromaTerms(a, b), out);
}

// Sixteen pixels of one or two rows whose chroma is the same in each two-by-two square: the
// terms of eight chroma samples, each used for four pixels.
void ConvertSixteenJpegPixelSquares(const uint8_t* luma0, const uint8_t* luma1, const uint8_t* cb,
                                    const uint8_t* cr, uint32_t* out0, uint32_t* out1)
{
    const __m128i firstOfPairs = _mm_set1_epi16(0x00FF);
    const __m128i bias = _mm_set1_epi16(128);
    const __m128i a = _mm_sub_epi16(
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cb)), firstOfPairs), bias);
    const __m128i b = _mm_sub_epi16(
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cr)), firstOfPairs), bias);
    const ChromaTerms terms = MakeChromaTerms(a, b);
    const ChromaTerms left = {_mm_unpacklo_epi16(terms.red, terms.red),
                              _mm_unpacklo_epi16(terms.green, terms.green),
                              _mm_unpacklo_epi16(terms.blue, terms.blue)};
    const ChromaTerms right = {_mm_unpackhi_epi16(terms.red, terms.red),
                               _mm_unpackhi_epi16(terms.green, terms.green),
                               _mm_unpackhi_epi16(terms.blue, terms.blue)};
    StoreEightJpegPixels(luma0, left, out0);
    StoreEightJpegPixels(luma0 + 8, right, out0 + 8);
    if (luma1 != nullptr) {
        StoreEightJpegPixels(luma1, left, out1);
        StoreEightJpegPixels(luma1 + 8, right, out1 + 8);
    }
}
#endif

} // namespace

uint32_t ConvertJpegPixel(int luma, int cb, int cr)
{
    const int a = cb - 128;
    const int b = cr - 128;
    // Integer division truncates toward zero, as the conversion does.
    const uint32_t red = static_cast<uint32_t>(LimitJpegSample(luma + 1402 * b / 1000));
    const uint32_t green = static_cast<uint32_t>(LimitJpegSample(luma - (34414 * a + 71414 * b) / 100000));
    const uint32_t blue = static_cast<uint32_t>(LimitJpegSample(luma + 1772 * a / 1000));
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

void ConvertJpegPixels(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint32_t* out, int count)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= count; x += 8)
        ConvertEightJpegPixels(luma + x, cb + x, cr + x, out + x);
#endif
    for (; x < count; ++x)
        out[x] = ConvertJpegPixel(luma[x], cb[x], cr[x]);
}

void ConvertJpegPixelSquares(const uint8_t* luma0, const uint8_t* luma1, const uint8_t* cb, const uint8_t* cr,
                             uint32_t* out0, uint32_t* out1, int count)
{
    int x = 0;
#if defined(__SSE2__)
    for (; x + 16 <= count; x += 16) {
        const bool two = luma1 != nullptr;
        ConvertSixteenJpegPixelSquares(luma0 + x, two ? luma1 + x : nullptr, cb + x, cr + x, out0 + x,
                                       two ? out1 + x : nullptr);
    }
#endif
    for (; x < count; ++x) {
        const int first = x & ~1;
        out0[x] = ConvertJpegPixel(luma0[x], cb[first], cr[first]);
        if (luma1 != nullptr)
            out1[x] = ConvertJpegPixel(luma1[x], cb[first], cr[first]);
    }
}

void ConvertJpegGreyPixels(const uint8_t* luma, uint32_t* out, int count)
{
    for (int x = 0; x < count; ++x)
        out[x] = 0xFF000000u | uint32_t{luma[x]} * 0x010101u;
}

void ConvertJpegRgbPixels(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint32_t* out,
                          int count)
{
    for (int x = 0; x < count; ++x)
        out[x] = 0xFF000000u | uint32_t{red[x]} << 16 | uint32_t{green[x]} << 8 | blue[x];
}
