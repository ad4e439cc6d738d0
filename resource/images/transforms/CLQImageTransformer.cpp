#include "resource/images/transforms/CLQImageTransformer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "GP/IGPBitmapImpl.h"
#include "GP/IGPSurfacePieces.h"
#include "common/graphics/LQColor.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQHistogramStrategy.h"
#include "resource/images/CLQHistogramStrategyNormal.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/SampleBitmapBilinear.h"
#include "resource/images/transforms/TransformFunctors.h"

namespace {

constexpr float kTransformPi = 3.141593f;
constexpr float kTransformTwoPi = 6.283186f;

// The rectangle normalised and clipped to (0, 0, width, height); all zero when they do not
// meet.
CGPRect ClipToPicture(const CGPRect& rect, IGPBitmap& bitmap)
{
    CGPRect r = rect;
    r.Normalize();
    int left = std::max(r.left, 0);
    int top = std::max(r.top, 0);
    int right = std::min(r.right, bitmap.GetWidth());
    int bottom = std::min(r.bottom, bitmap.GetHeight());
    if (left >= right || top >= bottom)
        return CGPRect();
    return CGPRect(left, top, right, bottom);
}

// A new picture of the size filled with the value, or null when the size passes the pixel
// limit or the pixels cannot be had.
CLQImageData* NewTransformResult(int64_t width, int64_t height, uint32_t fill)
{
    if (!IsPictureSize(width, height))
        return nullptr;
    auto* picture = new (std::nothrow) CLQImageData(static_cast<int>(width), static_cast<int>(height), fill);
    if (picture != nullptr && picture->GetPixels() == nullptr) {
        picture->Release();
        return nullptr;
    }
    return picture;
}

// The pixel buffer of a picture of this library that has one; null for any other bitmap,
// which is then read through its pixel operations.
const uint32_t* PictureBufferOf(IGPBitmapImpl& bitmap)
{
    auto* picture = dynamic_cast<CLQImageData*>(&bitmap);
    return picture != nullptr ? picture->GetPixels() : nullptr;
}

// Copies a quarter turn: result (j, k) = source (rowOf (j, k), columnOf (j, k)), positions
// that always lie inside the source.
template <typename RowOf, typename ColumnOf>
void CopyQuarterTurn(IGPBitmapImpl& source, CLQImageData& result, RowOf rowOf, ColumnOf columnOf)
{
    const uint32_t* pixels = PictureBufferOf(source);
    const size_t sourceWidth = static_cast<size_t>(source.GetWidth());
    uint32_t* out = result.GetPixels();
    for (int j = 0; j < result.GetHeight(); ++j) {
        for (int k = 0; k < result.GetWidth(); ++k, ++out) {
            const int row = rowOf(j, k);
            const int column = columnOf(j, k);
            *out = pixels != nullptr
                       ? pixels[static_cast<size_t>(row) * sourceWidth + static_cast<size_t>(column)]
                       : source.GetPixel(row, column);
        }
    }
}

// The fraction of a position past its whole part as SampleBitmapBilinear takes it.
inline float TransformFraction(float position, int whole)
{
    float fraction = std::fabs(position) - static_cast<float>(whole);
    return fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
}

#if defined(__SSE2__)
// The four neighbours from (at) on, mixed as SampleBitmapBilinear mixes them: a neighbour
// that is NoPixel takes the base pixel's value; each channel is interpolated along the row
// (a + (b - a) fx), then between the rows, in single precision, and truncated. The four
// channels share the lanes; the same operations in the same order give the same values.
inline uint32_t MixInnerNeighbours(const uint32_t* at, size_t width, float fx, float fy)
{
    // p00, p01 from the row, p10, p11 from the row below.
    __m128i quad = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                                      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + width)));
    const __m128i none = _mm_cmpeq_epi32(quad, _mm_set1_epi32(static_cast<int>(NoPixel)));
    if (_mm_movemask_epi8(none) != 0) {
        const __m128i base = _mm_shuffle_epi32(quad, 0x00);
        quad = _mm_or_si128(_mm_andnot_si128(none, quad), _mm_and_si128(none, base));
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_unpacklo_epi8(quad, zero);
    const __m128i lower = _mm_unpackhi_epi8(quad, zero);
    const __m128 p00 = _mm_cvtepi32_ps(_mm_unpacklo_epi16(upper, zero));
    const __m128 p01 = _mm_cvtepi32_ps(_mm_unpackhi_epi16(upper, zero));
    const __m128 p10 = _mm_cvtepi32_ps(_mm_unpacklo_epi16(lower, zero));
    const __m128 p11 = _mm_cvtepi32_ps(_mm_unpackhi_epi16(lower, zero));
    const __m128 wx = _mm_set1_ps(fx);
    const __m128 top = _mm_add_ps(p00, _mm_mul_ps(_mm_sub_ps(p01, p00), wx));
    const __m128 bottom = _mm_add_ps(p10, _mm_mul_ps(_mm_sub_ps(p11, p10), wx));
    const __m128 value = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), _mm_set1_ps(fy)));
    // Each channel lies within 0..255, so the packs do not saturate.
    __m128i channels = _mm_cvttps_epi32(value);
    channels = _mm_packs_epi32(channels, channels);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(channels, channels)));
}
#endif

// Samples a bitmap as SampleBitmapBilinear does. A picture with its own pixel buffer is
// read through the buffer, positions with all four neighbours inside at once; any other
// bitmap through its pixel operations.
class CTransformSampler
{
public:
    explicit CTransformSampler(IGPBitmapImpl& bitmap) : m_bitmap(bitmap)
    {
        if (auto* picture = dynamic_cast<CLQImageData*>(&bitmap)) {
            m_pixels = picture->GetPixels();
            m_width = picture->GetWidth();
            m_height = picture->GetHeight();
        }
    }
    uint32_t Sample(float row, float column, int wholeColumn, int wholeRow) const
    {
        if (m_pixels == nullptr)
            return SampleBitmapBilinear(m_bitmap, row, column, wholeColumn, wholeRow);
#if defined(__SSE2__)
        if (wholeColumn >= 0 && wholeRow >= 0 && wholeColumn < m_width - 1 && wholeRow < m_height - 1)
            return MixInnerNeighbours(
                m_pixels + static_cast<size_t>(wholeRow) * static_cast<size_t>(m_width) + wholeColumn,
                static_cast<size_t>(m_width), TransformFraction(column, wholeColumn),
                TransformFraction(row, wholeRow));
#endif
        return SampleBitmapBilinear(m_pixels, m_width, m_height, row, column, wholeColumn, wholeRow);
    }

private:
    IGPBitmapImpl& m_bitmap;
    const uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace

bool CLQImageTransformer::Gray(IGPBitmapImpl& bitmap, int8_t factor, uint8_t effect, IGPBitmap** result)
{
    if (bitmap.GetFrameCount() == 0)
        return GrayPicture(bitmap, factor, effect, result);
    itfGray::CTransformGrayer grayer(factor, effect);
    return ApplyToFrames(bitmap, grayer, result);
}

bool CLQImageTransformer::Rotate(IGPBitmapImpl& bitmap, const CGPRect& rect, float angle, uint32_t fill,
                                 IGPBitmap** result)
{
    if (bitmap.GetFrameCount() == 0)
        return RotatePicture(bitmap, rect, angle, fill, result);
    itfRotate::CTransformRotater rotater(rect, angle, fill);
    return ApplyToFrames(bitmap, rotater, result);
}

bool CLQImageTransformer::Zoom(IGPBitmapImpl& bitmap, const CGPRect& rect, int32_t width, int32_t height,
                               IGPBitmap** result)
{
    if (bitmap.GetFrameCount() == 0)
        return ZoomPicture(bitmap, rect, width, height, result);
    itfZoom::CTransformZoomer zoomer(rect, width, height);
    return ApplyToFrames(bitmap, zoomer, result);
}

void CLQImageTransformer::Enhance(IGPBitmapImpl& bitmap, bool gray)
{
    if (bitmap.GetFrameCount() == 0) {
        EnhancePicture(bitmap, gray);
        return;
    }
    itfEnhancement::CTransformHistogramer histogramer(gray ? 1 : 0);
    ApplyToFrames(bitmap, histogramer, nullptr);
}

bool CLQImageTransformer::ApplyToFrames(IGPBitmapImpl& bitmap, CTransformFunctor& functor, IGPBitmap** result)
{
    const int n = bitmap.GetImageCount();
    RefPtr<CLQImageDatas> set;
    if (result != nullptr) {
        set = RefPtr<CLQImageDatas>::Adopt(new (std::nothrow) CLQImageDatas(0));
        if (!set)
            return false;
    }
    for (int i = 0; i < n; ++i) {
        IGPImage* frame = bitmap.GetFrame(i);
        if (frame == nullptr)
            continue;
        IGPBitmap* made = nullptr;
        bool applied = functor.Apply(static_cast<IGPBitmap*>(frame), &made);
        if (made == nullptr)
            continue;
        // Every picture the functors make is a single picture of this library.
        auto* picture = static_cast<CLQImageData*>(static_cast<IGPBitmapImpl*>(made));
        if (applied && set && set->Push(picture))
            picture->SetOwningSet(set.Get());
        else
            picture->Release();
    }
    if (result == nullptr)
        return true;
    if (set->GetImageCount() < 1)
        return false;
    *result = set.Leak();
    return true;
}

bool CLQImageTransformer::GrayPicture(IGPBitmapImpl& bitmap, int8_t factor, uint8_t effect,
                                      IGPBitmap** result)
{
    if (result == nullptr)
        return false;
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    auto* gray =
        width > 0 && height > 0 ? NewTransformResult(width, height, 0) : new (std::nothrow) CLQImageData;
    if (gray == nullptr)
        return false;
    gray->SetHasAlpha(bitmap.HasAlpha());
    const float amount = static_cast<float>(factor);
    const uint32_t* pixels = PictureBufferOf(bitmap);
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            uint32_t v = pixels != nullptr ? pixels[static_cast<size_t>(i) * static_cast<size_t>(width) + j]
                                           : bitmap.GetPixel(i, j);
            uint8_t rgb[3] = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                              static_cast<uint8_t>(v)};
            ApplyColorEffect(rgb, effect, amount);
            v = (v & 0xFF000000u) | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
            gray->SetPixelValue(i, j, v);
        }
    }
    *result = gray;
    return true;
}

bool CLQImageTransformer::RotatePicture(IGPBitmapImpl& bitmap, const CGPRect& rect, float angle,
                                        uint32_t fill, IGPBitmap** result)
{
    const CGPRect s = ClipToPicture(rect, bitmap);
    if (s.IsEmpty() || result == nullptr || !std::isfinite(angle))
        return false;
    if (angle < 0.0f) {
        angle += std::trunc(angle / -kTransformTwoPi) * 2.0f * kTransformPi;
        if (angle < 0.0f)
            angle += kTransformTwoPi;
    } else {
        angle -= std::trunc(angle / kTransformTwoPi) * 2.0f * kTransformPi;
    }
    const int w = s.right - s.left;
    const int h = s.bottom - s.top;
    const int left = s.left;
    const int top = s.top;

    // Quarter turns are exact copies of the rectangle's own pixels.
    const bool quarter = angle > 1.569f && angle < 1.571f;
    const bool half = angle > 3.14f && angle < 3.142f;
    const bool threeQuarters = angle > 4.71f && angle < 4.713f;
    if (quarter || half || threeQuarters) {
        CLQImageData* turned = half ? NewTransformResult(w, h, 0) : NewTransformResult(h, w, 0);
        if (turned == nullptr)
            return false;
        if (quarter)
            CopyQuarterTurn(
                bitmap, *turned, [&](int, int k) { return top + k; },
                [&](int j, int) { return left + w - 1 - j; });
        else if (half)
            CopyQuarterTurn(
                bitmap, *turned, [&](int j, int) { return top + h - 1 - j; },
                [&](int, int k) { return left + w - 1 - k; });
        else
            CopyQuarterTurn(
                bitmap, *turned, [&](int, int k) { return top + h - 1 - k; },
                [&](int j, int) { return left + j; });
        *result = turned;
        return true;
    }

    const float c = std::cos(angle);
    const float sn = std::sin(angle);
    // The corners of the rectangle, right and bottom exclusive, turned.
    const int cornerX[4] = {s.right, s.left, s.right, s.left};
    const int cornerY[4] = {s.top, s.top, s.bottom, s.bottom};
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    for (int i = 0; i < 4; ++i) {
        float x = static_cast<float>(cornerX[i]);
        float y = static_cast<float>(cornerY[i]);
        int tx = static_cast<int>(x * c + y * sn);
        int ty = static_cast<int>(y * c - x * sn);
        minX = i == 0 ? tx : std::min(minX, tx);
        maxX = i == 0 ? tx : std::max(maxX, tx);
        minY = i == 0 ? ty : std::min(minY, ty);
        maxY = i == 0 ? ty : std::max(maxY, ty);
    }
    const CGPRect r(minX - 1, minY - 1, maxX + 1, maxY + 1);
    CLQImageData* turned = NewTransformResult(int64_t{r.right} - r.left, int64_t{r.bottom} - r.top, fill);
    if (turned == nullptr)
        return false;
    const int resultWidth = turned->GetWidth();
    const int resultHeight = turned->GetHeight();
    const CTransformSampler sampler(bitmap);
    // Each result pixel maps back by the inverse turn, built up step by step: along the row
    // from its first point, the first points down the column. The rows are worked in bands
    // of tiles, so that a tile's sources stay in the cache, each row of the band keeping
    // its point where the last tile left it: the sums are the same, in the same order.
    constexpr int kBand = 32;
    constexpr int kTile = 32;
    float bandX[kBand];
    float bandY[kBand];
    float rowX = static_cast<float>(r.left) * c - static_cast<float>(r.top) * sn + 0.5f;
    float rowY = static_cast<float>(r.left) * sn + static_cast<float>(r.top) * c + 0.5f;
    const float right = static_cast<float>(s.right);
    const float bottom = static_cast<float>(s.bottom);
    uint32_t* pixels = turned->GetPixels();
    for (int top = 0; top < resultHeight; top += kBand) {
        const int rows = std::min(kBand, resultHeight - top);
        for (int i = 0; i < rows; ++i, rowX -= sn, rowY += c) {
            bandX[i] = rowX;
            bandY[i] = rowY;
        }
        for (int first = 0; first < resultWidth; first += kTile) {
            const int last = std::min(first + kTile, resultWidth);
            for (int i = 0; i < rows; ++i) {
                uint32_t* out = pixels + static_cast<size_t>(top + i) * static_cast<size_t>(resultWidth);
                float x = bandX[i];
                float y = bandY[i];
                for (int k = first; k < last; ++k, x += c, y += sn) {
                    if (!(x > -2.0f && y > -2.0f && x < right && y < bottom))
                        continue;
                    int tx = static_cast<int>(x);
                    int ty = static_cast<int>(y);
                    if (tx < s.left || tx >= s.right || ty < s.top || ty >= s.bottom)
                        continue;
                    out[k] = sampler.Sample(y, x, tx, ty);
                }
                bandX[i] = x;
                bandY[i] = y;
            }
        }
    }
    *result = turned;
    return true;
}

bool CLQImageTransformer::ZoomPicture(IGPBitmapImpl& bitmap, const CGPRect& rect, int32_t width,
                                      int32_t height, IGPBitmap** result)
{
    if (rect.IsEmpty() || result == nullptr || width < 1 || height < 1)
        return false;
    // A rectangle wholly outside the picture has nothing to scale.
    const CGPRect s = ClipToPicture(rect, bitmap);
    if (s.IsEmpty())
        return false;
    const float sx = static_cast<float>(s.right - s.left) / static_cast<float>(width);
    const float sy = static_cast<float>(s.bottom - s.top) / static_cast<float>(height);
    CLQImageData* zoomed = NewTransformResult(width, height, 0);
    if (zoomed == nullptr)
        return false;
    zoomed->SetHasAlpha(bitmap.HasAlpha());
    const CTransformSampler sampler(bitmap);
    // The rectangle's own pixels: sample points start at its top-left corner. Every row
    // takes the same columns.
    std::unique_ptr<float[]> columns(new (std::nothrow) float[static_cast<size_t>(width)]);
    if (columns == nullptr) {
        zoomed->Release();
        return false;
    }
    float q = static_cast<float>(s.left);
    for (int j = 0; j < width; ++j, q += sx)
        columns[static_cast<size_t>(j)] = q;
    float r = static_cast<float>(s.top);
    uint32_t* out = zoomed->GetPixels();
    for (int i = 0; i < height; ++i, r += sy, out += width) {
        const int wholeRow = static_cast<int>(r);
        for (int j = 0; j < width; ++j)
            out[j] = sampler.Sample(r, columns[static_cast<size_t>(j)],
                                    static_cast<int>(columns[static_cast<size_t>(j)]), wholeRow);
    }
    *result = zoomed;
    return true;
}

void CLQImageTransformer::EnhancePicture(IGPBitmapImpl& bitmap, bool gray)
{
    CLQHistogramStrategyNormal strategy(false, gray);
    EqualizeHistogram(bitmap, strategy, nullptr);
}

void CLQImageTransformer::EqualizeHistogram(IGPBitmapImpl& bitmap, CLQHistogramStrategy& strategy,
                                            IGPBitmapImpl* target)
{
    CGPRect b;
    bitmap.GetBounds(&b);
    if (b.IsEmpty())
        return;
    IGPBitmapImpl& to = target != nullptr ? *target : bitmap;
    CGPRect t;
    to.GetBounds(&t);
    const int rows = b.bottom - b.top;
    const int columns = b.right - b.left;

    uint32_t counts[256] = {};
    uint32_t total = 0;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // The pixel tested is the one counted, at its place inside the bounds.
            if (!strategy.Accept(bitmap.GetPixel(b.top + i, b.left + j)))
                continue;
            uint8_t red = 0, green = 0, blue = 0, alpha = 0;
            bitmap.GetPixelRGBA(b.top + i, b.left + j, &red, &green, &blue, &alpha);
            ++counts[strategy.Bin(red, green, blue)];
            ++total;
        }
    }
    if (total == 0)
        return;
    uint32_t cumulative = 0;
    for (int bin = 0; bin < 256; ++bin) {
        cumulative += counts[bin];
        strategy.SetLevel(bin, static_cast<float>(cumulative) / static_cast<float>(total));
    }
    // A picture counts SetPixel's rows from the bottom, a view from the top.
    auto* picture = dynamic_cast<CLQImageData*>(&to);
    for (int i = 0; i < rows; ++i) {
        const int row = picture != nullptr ? picture->GetHeight() - 1 - (t.top + i) : t.top + i;
        for (int j = 0; j < columns; ++j) {
            if (!strategy.Accept(bitmap.GetPixel(b.top + i, b.left + j)))
                continue;
            uint8_t red = 0, green = 0, blue = 0, alpha = 0;
            bitmap.GetPixelRGBA(b.top + i, b.left + j, &red, &green, &blue, &alpha);
            strategy.Map(&red, &green, &blue);
            to.SetPixel(row, t.left + j, red, green, blue, alpha);
        }
    }
}
