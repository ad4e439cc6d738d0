// The image transformer against a plain single-precision bilinear loop over the same pixels
// (inverse mapping, four neighbours mixed per channel, straight into a pixel array): a
// 1024 x 768 picture of smooth shading with noise, rotated by 30 degrees and zoomed by 1.5.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPBitmap.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/transforms/CLQImageTransformer.h"

namespace {

// Rotation and zoom are each timed twice over one shared source picture, once through
// CLQImageTransformer and once through a loop around PlainBilinear. The source is built on first
// use, before the timed loop, and is only read afterwards. The transformer returns a new picture
// in each iteration, which is adopted and released there, while the plain loops fill one array
// allocated before timing starts. All four count source pixels as items, so their rates compare
// directly.
constexpr int kTransformWidth = 1024;
constexpr int kTransformHeight = 768;
constexpr float kThirtyDegrees = 30.0f / 180.0f * 3.141593f;

CLQImageData& TransformSource()
{
    // Held by a plain pointer that is never deleted, so the picture stays valid until the process
    // ends.
    static CLQImageData* picture = [] {
        auto* p = new CLQImageData(kTransformWidth, kTransformHeight, 0);
        std::mt19937 random(3);
        // SetPixelValue takes the row before the column. Alpha is 255 throughout, and the masks
        // wrap shades beyond a byte: at x = 1023, 255 + 15 = 270 becomes 14.
        for (int y = 0; y < kTransformHeight; ++y)
            for (int x = 0; x < kTransformWidth; ++x)
                p->SetPixelValue(y, x,
                                 0xFF000000u | uint32_t((x / 4 + (random() & 15)) & 0xFF) << 16 |
                                     uint32_t((y / 3 + (random() & 15)) & 0xFF) << 8 |
                                     uint32_t((x + y) / 8 & 0xFF));
        return p;
    }();
    return *picture;
}

// Takes y before x. The caller must keep 0 <= x < width and 0 <= y < height: only the right and
// lower neighbours are clamped, and int() rounds down only for values that are not negative.
uint32_t PlainBilinear(const uint32_t* pixels, int width, int height, float y, float x)
{
    int x0 = int(x);
    int y0 = int(y);
    // In the last column or row the neighbour is the pixel itself, so the edge is repeated rather
    // than read past.
    int x1 = std::min(x0 + 1, width - 1);
    int y1 = std::min(y0 + 1, height - 1);
    float fx = x - float(x0);
    float fy = y - float(y0);
    uint32_t a = pixels[y0 * width + x0], b = pixels[y0 * width + x1];
    uint32_t c = pixels[y1 * width + x0], d = pixels[y1 * width + x1];
    uint32_t out = 0;
    // Each byte, alpha included, is mixed along x and then along y. With fx = 0.25 and fy = 0.5,
    // the values 100, 200 over 40, 80 give 125 and 50, then 87.5, cut to 87. The weights add up to
    // 1, so a result fits its byte and cannot spill into the next channel.
    for (int shift = 0; shift < 32; shift += 8) {
        float top = float(a >> shift & 0xFF) * (1 - fx) + float(b >> shift & 0xFF) * fx;
        float bottom = float(c >> shift & 0xFF) * (1 - fx) + float(d >> shift & 0xFF) * fx;
        out |= uint32_t(top * (1 - fy) + bottom * fy) << shift;
    }
    return out;
}

void TransformRotateOurs(benchmark::State& state)
{
    CLQImageData& source = TransformSource();
    for (auto _ : state) {
        IGPBitmap* result = nullptr;
        if (!CLQImageTransformer::Rotate(source, CGPRect(0, 0, kTransformWidth, kTransformHeight),
                                         kThirtyDegrees, 0, &result))
            state.SkipWithError("rotation failed");
        RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(result);
    }
    // 1024 * 768 source pixels per iteration, not the larger number of result pixels.
    state.SetItemsProcessed(int64_t(kTransformWidth) * kTransformHeight * int64_t(state.iterations()));
}
BENCHMARK(TransformRotateOurs)->Unit(benchmark::kMillisecond);

void TransformRotatePlain(benchmark::State& state)
{
    CLQImageData& source = TransformSource();
    const uint32_t* pixels = source.GetPixels();
    const float c = std::cos(kThirtyDegrees);
    const float s = std::sin(kThirtyDegrees);
    // The same result box as the transformer's.
    const int left = int(-kTransformHeight * s) - 1;
    const int right = int(kTransformWidth * c) + 1;
    const int top = -1;
    const int bottom = int(kTransformHeight * c + kTransformWidth * s) + 1;
    const int width = right - left;
    const int height = bottom - top;
    std::vector<uint32_t> out(size_t(width) * size_t(height));
    for (auto _ : state) {
        for (int j = 0; j < height; ++j) {
            for (int k = 0; k < width; ++k) {
                float X = float(left + k);
                float Y = float(top + j);
                // The half shifts the sample point: X = Y = 0 reads at (0.5, 0.5), an equal mix of
                // the four pixels in the top left corner.
                float x = X * c - Y * s + 0.5f;
                float y = X * s + Y * c + 0.5f;
                uint32_t v = 0;
                // Tested on the floats before the call, because int(-0.5) is 0 and would pass for
                // column 0. Points outside the source stay 0, fully transparent.
                if (x >= 0 && y >= 0 && x < kTransformWidth && y < kTransformHeight)
                    v = PlainBilinear(pixels, kTransformWidth, kTransformHeight, y, x);
                out[size_t(j) * size_t(width) + size_t(k)] = v;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(kTransformWidth) * kTransformHeight * int64_t(state.iterations()));
}
BENCHMARK(TransformRotatePlain)->Unit(benchmark::kMillisecond);

void TransformZoomOurs(benchmark::State& state)
{
    CLQImageData& source = TransformSource();
    for (auto _ : state) {
        IGPBitmap* result = nullptr;
        // Multiplied before dividing, as 3 / 2 alone is 1 in integers: the target is 1536 x 1152.
        if (!CLQImageTransformer::Zoom(source, CGPRect(0, 0, kTransformWidth, kTransformHeight),
                                       kTransformWidth * 3 / 2, kTransformHeight * 3 / 2, &result))
            state.SkipWithError("zoom failed");
        RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(result);
    }
    state.SetItemsProcessed(int64_t(kTransformWidth) * kTransformHeight * int64_t(state.iterations()));
}
BENCHMARK(TransformZoomOurs)->Unit(benchmark::kMillisecond);

void TransformZoomPlain(benchmark::State& state)
{
    CLQImageData& source = TransformSource();
    const uint32_t* pixels = source.GetPixels();
    const int width = kTransformWidth * 3 / 2;
    const int height = kTransformHeight * 3 / 2;
    // The step is source over target, here 2 / 3. The last column, 1535, reads at about 1023.33
    // and the last row, 1151, at about 767.33, so the loop needs no bounds test and the clamp in
    // PlainBilinear covers the far neighbours.
    const float sx = float(kTransformWidth) / float(width);
    const float sy = float(kTransformHeight) / float(height);
    std::vector<uint32_t> out(size_t(width) * size_t(height));
    for (auto _ : state) {
        for (int i = 0; i < height; ++i)
            for (int j = 0; j < width; ++j)
                out[size_t(i) * size_t(width) + size_t(j)] =
                    PlainBilinear(pixels, kTransformWidth, kTransformHeight, float(i) * sy, float(j) * sx);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(kTransformWidth) * kTransformHeight * int64_t(state.iterations()));
}
BENCHMARK(TransformZoomPlain)->Unit(benchmark::kMillisecond);

} // namespace
