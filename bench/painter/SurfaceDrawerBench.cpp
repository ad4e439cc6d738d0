// The software surface against a plain loop doing the same pixel work and against the
// pixman and cairo image surfaces, on a 1,024 x 1,024 buffer with the same seeded figures:
// solid fills, vertical two-colour fills, bitmap copies at natural size and scaled, and
// anti-aliased lines. Before timing, the outputs of the surface and of the plain loop are
// compared, and a scaled copy with SamplePixel's pixels: a benchmark whose two sides draw
// different pixels stops with an error.

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPBitmap.h"
#include "GP/IGPDrawer.h"
#include "GP/IGPPixelHook.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/object/RefPtr.h"
#include "painter/surface/CGPSurfaceDrawer.h"
#include "resource/images/CLQImageData.h"

namespace {

constexpr int kSide = 1024;
// Opaque white, the same value in either channel order. Every target starts with it, so pixels
// that no figure touches compare equal.
constexpr uint32_t kPaper = 0xFFFFFFFF;

// Lets unique_ptr give up a drawer through Release instead of delete. unique_ptr does not call it
// for a null pointer.
struct ReleaseBenchDrawer
{
    void operator()(IGPDrawer* drawer) const { drawer->Release(); }
};
using BenchDrawer = std::unique_ptr<IGPDrawer, ReleaseBenchDrawer>;

BenchDrawer NewDrawer()
{
    return BenchDrawer(CGPSurfaceDrawer::Create(kSide, kSide, kPaper));
}

// Right and bottom are exclusive, so the width is right - left. The colours have red in the low
// byte, while the buffers keep it in bits 16-23; Swap converts between the two.
struct Box
{
    int left;
    int top;
    int right;
    int bottom;
    uint32_t color;  // red in bits 0-7
    uint32_t color2; // red in bits 0-7
};

// Rectangles of 1 to 256 pixels a side anywhere over the buffer and up to 64 pixels past
// its edges.
std::vector<Box> RandomBoxes(int count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        // The remainder is cast to int before 64 is taken off, as unsigned arithmetic would wrap
        // below zero. The result lies between -64 and 1,087, so some boxes are cut at an edge and
        // some miss the buffer entirely.
        const int left = static_cast<int>(random() % (kSide + 128)) - 64;
        const int top = static_cast<int>(random() % (kSide + 128)) - 64;
        const int width = 1 + static_cast<int>(random() % 256);
        const int height = 1 + static_cast<int>(random() % 256);
        // The order of the calls in a braced list is fixed from left to right, so color always
        // takes the earlier random number and a seed gives the same boxes with any compiler.
        boxes.push_back(Box{left, top, left + width, top + height,
                            0xFF000000 | static_cast<uint32_t>(random() & 0xFFFFFF),
                            0xFF000000 | static_cast<uint32_t>(random() & 0xFFFFFF)});
    }
    return boxes;
}

const std::vector<Box>& FillBoxes()
{
    // The count of 10,000 is repeated as a plain number in SetItemsProcessed of the three fill
    // benchmarks; change them together.
    static const std::vector<Box> boxes = RandomBoxes(10000, 1);
    return boxes;
}

const std::vector<Box>& GradientBoxes()
{
    static const std::vector<Box> boxes = RandomBoxes(1000, 2);
    return boxes;
}

// The same box cut to the buffer; false when nothing is left.
bool Cut(const Box& box, int& left, int& top, int& right, int& bottom)
{
    // A box from -10 to 30 becomes 0 to 30. One starting at 1,050 ends up with right = 1,024 below
    // left, which gives false; the four outputs are written even then and are not to be used.
    left = std::max(box.left, 0);
    top = std::max(box.top, 0);
    right = std::min(box.right, kSide);
    bottom = std::min(box.bottom, kSide);
    return left < right && top < bottom;
}

// Exchanges bits 0-7 with bits 16-23 and leaves green and alpha: 0xFF112233 becomes 0xFF332211.
// Applied twice it gives the value back, so it serves both directions.
uint32_t Swap(uint32_t value)
{
    return (value & 0xFF00FF00) | (value & 0xFF) << 16 | (value >> 16 & 0xFF);
}

pixman_color_t PixmanColor(uint32_t color)
{
    // pixman takes 16 bits per channel. Multiplying by 0x101 repeats the byte, so 0x80 becomes
    // 0x8080 and 0xFF becomes 0xFFFF, the full range.
    const auto wide = [&](int shift) { return static_cast<uint16_t>((color >> shift & 0xFF) * 0x101); };
    return pixman_color_t{wide(0), wide(8), wide(16), wide(24)};
}

// Compares the whole buffer of 4 MiB at once, alpha included. Both buffers must have rows of
// exactly kSide pixels without padding.
bool SamePixels(const uint32_t* a, const uint32_t* b)
{
    return std::memcmp(a, b, sizeof(uint32_t) * kSide * kSide) == 0;
}

// Solid fills ----------------------------------------------------------------------

void FillWithLoop(uint32_t* pixels)
{
    // Boxes overlap and later ones cover earlier ones, so both sides must draw them in list order
    // to end with the same picture.
    for (const Box& box : FillBoxes()) {
        int left, top, right, bottom;
        if (!Cut(box, left, top, right, bottom))
            continue;
        const uint32_t pixel = Swap(box.color);
        for (int y = top; y < bottom; ++y)
            std::fill_n(pixels + y * kSide + left, right - left, pixel);
    }
}

void FillWithDrawer(IGPDrawer* drawer)
{
    IGPSurface* surface = drawer->GetSurface();
    for (const Box& box : FillBoxes()) {
        const CGPBrush brush(box.color);
        // The box is passed uncut: clipping is left to the surface, and the comparison before
        // timing covers it.
        surface->FillRect(box.left, box.top, box.right, box.bottom, &brush);
    }
}

void BM_FillRect_Drawer(benchmark::State& state)
{
    BenchDrawer drawer = NewDrawer();
    std::vector<uint32_t> loop(kSide * kSide, kPaper);
    // Each side draws the list once on white paper before the comparison. The timed passes go on
    // over the same buffer, which changes nothing, as opaque fills in the same order give the same
    // picture again.
    FillWithDrawer(drawer.get());
    FillWithLoop(loop.data());
    // After SkipWithError the timed loop below ends without a single pass, so no time is reported
    // for differing pixels; the function itself runs on to its end.
    if (!SamePixels(drawer->GetBitmap()->GetPixels(), loop.data()))
        state.SkipWithError("the surface's fills differ from the loop's");
    for (auto _ : state)
        FillWithDrawer(drawer.get());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FillRect_Drawer)->Unit(benchmark::kMillisecond);

void BM_FillRect_Loop(benchmark::State& state)
{
    std::vector<uint32_t> loop(kSide * kSide, kPaper);
    for (auto _ : state) {
        FillWithLoop(loop.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FillRect_Loop)->Unit(benchmark::kMillisecond);

void BM_FillRect_Pixman(benchmark::State& state)
{
    std::vector<uint32_t> bits(kSide * kSide, kPaper);
    // The image draws straight into the vector's memory without owning it, so it has to be
    // released before the vector goes. The stride is in bytes. This format has red in bits 16-23,
    // as the buffers of the other two sides do.
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, bits.data(), kSide * 4);
    for (auto _ : state) {
        for (const Box& box : FillBoxes()) {
            // pixman's solid fill writes where it is told: rectangles are cut first, as the
            // surface and the loop cut them.
            int left, top, right, bottom;
            if (!Cut(box, left, top, right, bottom))
                continue;
            const pixman_color_t color = PixmanColor(box.color);
            // After the cut all values lie between 0 and 1,024, so they fit the 16-bit fields; the
            // uncut negative or far coordinates are gone by then.
            const pixman_rectangle16_t rect{static_cast<int16_t>(left), static_cast<int16_t>(top),
                                            static_cast<uint16_t>(right - left),
                                            static_cast<uint16_t>(bottom - top)};
            pixman_image_fill_rectangles(PIXMAN_OP_SRC, image, &color, 1, &rect);
        }
    }
    pixman_image_unref(image);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FillRect_Pixman)->Unit(benchmark::kMillisecond);

// Vertical two-colour fills ----------------------------------------------------------

// The surface's rule: each channel c0 + (c1 - c0) / (height - 1) * row, in single precision.
uint32_t GradientRow(uint32_t c0, uint32_t c1, float span, float at)
{
    // A box one row high has a span of 0 and would divide by zero; it takes the first colour
    // alone.
    if (!(span > 0.0f))
        return c0;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float from = static_cast<float>(c0 >> shift & 0xFF);
        const float to = static_cast<float>(c1 >> shift & 0xFF);
        // From 0 to 255 over four rows the span is 3, and the rows get 0, 85, 170 and 255. The
        // fraction is cut off, not rounded, so the order of the operations matters: another order
        // could end just under a whole number and differ by one from the surface. The clamp
        // catches rounding beyond either end, where a negative value must not reach the unsigned
        // conversion.
        result |= static_cast<uint32_t>(std::clamp(from + (to - from) / span * at, 0.0f, 255.0f)) << shift;
    }
    return result;
}

void GradientWithLoop(uint32_t* pixels)
{
    for (const Box& box : GradientBoxes()) {
        int left, top, right, bottom;
        if (!Cut(box, left, top, right, bottom))
            continue;
        // Span and row come from the uncut box, so cutting does not shift the colours. With top =
        // -10 the first visible row is y = 0, which takes the colour of row 10.
        const auto span = static_cast<float>(box.bottom - box.top - 1);
        for (int y = top; y < bottom; ++y) {
            const uint32_t pixel =
                Swap(GradientRow(box.color, box.color2, span, static_cast<float>(y - box.top)));
            std::fill_n(pixels + y * kSide + left, right - left, pixel);
        }
    }
}

void GradientWithDrawer(IGPDrawer* drawer)
{
    IGPSurface* surface = drawer->GetSurface();
    for (const Box& box : GradientBoxes()) {
        // These settings have to select the top-to-bottom blend that GradientWithLoop computes;
        // the comparison before timing fails with any that draw something else.
        CGPBrush brush;
        brush.SetKind(2);
        brush.SetGradientColor(box.color);
        brush.SetColor2(box.color2);
        brush.SetGradientParam(1);
        surface->FillRect(box.left, box.top, box.right, box.bottom, &brush);
    }
}

void BM_VerticalGradient_Drawer(benchmark::State& state)
{
    BenchDrawer drawer = NewDrawer();
    std::vector<uint32_t> loop(kSide * kSide, kPaper);
    GradientWithDrawer(drawer.get());
    GradientWithLoop(loop.data());
    if (!SamePixels(drawer->GetBitmap()->GetPixels(), loop.data()))
        state.SkipWithError("the surface's gradients differ from the loop's");
    for (auto _ : state)
        GradientWithDrawer(drawer.get());
    // The number of boxes in GradientBoxes, written out; it has to follow that count.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_VerticalGradient_Drawer)->Unit(benchmark::kMillisecond);

void BM_VerticalGradient_Loop(benchmark::State& state)
{
    std::vector<uint32_t> loop(kSide * kSide, kPaper);
    for (auto _ : state) {
        GradientWithLoop(loop.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_VerticalGradient_Loop)->Unit(benchmark::kMillisecond);

void BM_VerticalGradient_Cairo(benchmark::State& state)
{
    std::vector<uint32_t> bits(kSide * kSide, kPaper);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bits.data()), CAIRO_FORMAT_ARGB32, kSide, kSide, kSide * 4);
    cairo_t* cr = cairo_create(surface);
    // Replaces the pixels instead of blending over them, as the other two sides do.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (auto _ : state) {
        for (const Box& box : GradientBoxes()) {
            // cairo spreads the colours over the full height, not over height - 1, so its pixels
            // may differ slightly from the surface's. This side is only timed, not compared.
            cairo_pattern_t* pattern = cairo_pattern_create_linear(0, box.top, 0, box.bottom);
            // Splits a colour with red in the low byte into cairo's channels from 0 to 1, so no
            // Swap is needed here.
            const auto stop = [&](double at, uint32_t c) {
                cairo_pattern_add_color_stop_rgba(pattern, at, (c & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0,
                                                  (c >> 16 & 0xFF) / 255.0, (c >> 24) / 255.0);
            };
            stop(0.0, box.color);
            stop(1.0, box.color2);
            cairo_set_source(cr, pattern);
            cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
            cairo_fill(cr);
            // The context holds its own reference to the pattern until the next source is set, so
            // ours can go at once.
            cairo_pattern_destroy(pattern);
        }
        // Has cairo finish any pending drawing to the buffer within the timed pass.
        cairo_surface_flush(surface);
    }
    // The context goes before the surface it draws on, and both go before the vector that owns the
    // pixels.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_VerticalGradient_Cairo)->Unit(benchmark::kMillisecond);

// Bitmaps at natural size ------------------------------------------------------------

struct Place
{
    int x;
    int y;
};

const std::vector<Place>& CopyPlaces()
{
    // Corners run from -48 to 1,039. At -48 a picture of 64 pixels shows its last 16, and from
    // 1,024 on nothing is left, so cutting at each edge is exercised.
    static const std::vector<Place> places = [] {
        std::mt19937 random(3);
        std::vector<Place> list;
        for (int i = 0; i < 10000; ++i)
            list.push_back(Place{static_cast<int>(random() % (kSide + 64)) - 48,
                                 static_cast<int>(random() % (kSide + 64)) - 48});
        return list;
    }();
    return places;
}

// The fixed seed gives equal pixels for equal sizes, so all sides copy the same picture. Each
// pixel is opaque, so copying and blending over the target have the same result.
RefPtr<CLQImageData> PatternPicture(int width, int height)
{
    auto picture = RefPtr<CLQImageData>::Adopt(new CLQImageData(width, height, 0));
    std::mt19937 random(4);
    uint32_t* pixels = picture->GetPixels();
    for (int i = 0; i < width * height; ++i)
        pixels[i] = 0xFF000000 | static_cast<uint32_t>(random() & 0xFFFFFF);
    return picture;
}

void CopyWithLoop(uint32_t* pixels, const uint32_t* source)
{
    for (const Place& place : CopyPlaces()) {
        const Box box{place.x, place.y, place.x + 64, place.y + 64, 0, 0};
        int left, top, right, bottom;
        if (!Cut(box, left, top, right, bottom))
            continue;
        // The source starts as far in as the cut removed: with place.x = -48, left is 0, so each
        // row is read from column 48 and 16 pixels are copied. No Swap is needed, as picture and
        // buffer share one channel order.
        for (int y = top; y < bottom; ++y)
            std::memcpy(pixels + y * kSide + left, source + (y - place.y) * 64 + (left - place.x),
                        sizeof(uint32_t) * (right - left));
    }
}

void CopyWithDrawer(IGPDrawer* drawer, IGPBitmap* picture)
{
    IGPSurface* surface = drawer->GetSurface();
    for (const Place& place : CopyPlaces())
        surface->DrawBitmap1(picture, place.x, place.y, false);
}

void BM_DrawBitmap1_Drawer(benchmark::State& state)
{
    RefPtr<CLQImageData> picture = PatternPicture(64, 64);
    BenchDrawer drawer = NewDrawer();
    std::vector<uint32_t> loop(kSide * kSide, kPaper);
    CopyWithDrawer(drawer.get(), picture.Get());
    CopyWithLoop(loop.data(), picture->GetPixels());
    if (!SamePixels(drawer->GetBitmap()->GetPixels(), loop.data()))
        state.SkipWithError("the surface's copies differ from the loop's");
    for (auto _ : state)
        CopyWithDrawer(drawer.get(), picture.Get());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DrawBitmap1_Drawer)->Unit(benchmark::kMillisecond);

void BM_DrawBitmap1_Loop(benchmark::State& state)
{
    RefPtr<CLQImageData> picture = PatternPicture(64, 64);
    std::vector<uint32_t> loop(kSide * kSide, kPaper);
    for (auto _ : state) {
        CopyWithLoop(loop.data(), picture->GetPixels());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DrawBitmap1_Loop)->Unit(benchmark::kMillisecond);

void BM_DrawBitmap1_Pixman(benchmark::State& state)
{
    RefPtr<CLQImageData> picture = PatternPicture(64, 64);
    std::vector<uint32_t> bits(kSide * kSide, kPaper);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, bits.data(), kSide * 4);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, 64, 64, picture->GetPixels(), 64 * 4);
    for (auto _ : state) {
        // Places are passed uncut, since pixman clips a composite to the target image itself. The
        // zeros are the source and mask origins.
        for (const Place& place : CopyPlaces())
            pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, place.x, place.y, 64,
                                     64);
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DrawBitmap1_Pixman)->Unit(benchmark::kMillisecond);

// Scaled bitmaps ---------------------------------------------------------------------

const std::vector<Place>& ScalePlaces()
{
    // Corners run from 0 to 639, so a copy of 384 pixels ends at 1,023 at most and lies wholly
    // inside the buffer; these benchmarks time scaling without clipping.
    static const std::vector<Place> places = [] {
        std::mt19937 random(5);
        std::vector<Place> list;
        for (int i = 0; i < 1000; ++i)
            list.push_back(Place{static_cast<int>(random() % (kSide - 384)),
                                 static_cast<int>(random() % (kSide - 384))});
        return list;
    }();
    return places;
}

// The pixels of one scaled copy at (0, 0) equal SamplePixel's at the same running positions.
bool ScaledCopyAsSampled(IGPDrawer* drawer, CLQImageData* picture)
{
    // Draws into the drawer's top left corner and leaves the copy there, which doesn't affect the
    // timed copies that follow.
    drawer->GetSurface()->DrawBitmap2(picture, 0, 0, 384, 384, false);
    const uint32_t* pixels = drawer->GetBitmap()->GetPixels();
    // The step is two thirds of a source pixel. The positions are added up as the loops run, not
    // computed as x * step, because the sums gather rounding errors and a product could differ in
    // the last bits and so in a mixed pixel.
    const float step = 256.0f / 384.0f;
    float row = 0.0f;
    for (int y = 0; y < 384; ++y, row += step) {
        float column = 0.0f;
        for (int x = 0; x < 384; ++x, column += step) {
            // SamplePixel takes the row first, then the column.
            if (pixels[y * kSide + x] != picture->SamplePixel(row, column))
                return false;
        }
    }
    return true;
}

void BM_DrawBitmap2_Drawer(benchmark::State& state)
{
    RefPtr<CLQImageData> picture = PatternPicture(256, 256);
    BenchDrawer drawer = NewDrawer();
    if (!ScaledCopyAsSampled(drawer.get(), picture.Get()))
        state.SkipWithError("the surface's scaled copy differs from SamplePixel's");
    IGPSurface* surface = drawer->GetSurface();
    for (auto _ : state) {
        for (const Place& place : ScalePlaces())
            surface->DrawBitmap2(picture.Get(), place.x, place.y, 384, 384, false);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrawBitmap2_Drawer)->Unit(benchmark::kMillisecond);

void BM_DrawBitmap2_Pixman(benchmark::State& state)
{
    RefPtr<CLQImageData> picture = PatternPicture(256, 256);
    std::vector<uint32_t> bits(kSide * kSide, kPaper);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, bits.data(), kSide * 4);
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, 256, picture->GetPixels(), 256 * 4);
    pixman_transform_t scale;
    // pixman's transform leads from target to source coordinates, so enlarging 256 pixels to 384
    // needs the factor 256 / 384, below 1. It is held in 16.16 fixed point, so the positions are
    // not exactly the surface's, and the pixels of this side are not compared.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(256.0 / 384.0),
                                pixman_double_to_fixed(256.0 / 384.0));
    pixman_image_set_transform(source, &scale);
    // SamplePixel mixes the four neighbours bilinearly.
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state) {
        for (const Place& place : ScalePlaces())
            pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, place.x, place.y,
                                     384, 384);
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DrawBitmap2_Pixman)->Unit(benchmark::kMillisecond);

// Anti-aliased lines -----------------------------------------------------------------

struct Segment
{
    int x1;
    int y1;
    int x2;
    int y2;
    uint32_t color;
};

const std::vector<Segment>& Segments()
{
    static const std::vector<Segment> segments = [] {
        // Start points lie inside the buffer, and each end is up to 140 pixels away on either
        // axis, so ends run from -140 to 1,163 and some lines leave the buffer.
        std::mt19937 random(6);
        std::vector<Segment> list;
        // Counts accepted segments, not attempts: a segment of length zero is dropped and drawn
        // anew, so the list reaches exactly the 10,000 that the benchmarks report as items.
        while (list.size() < 10000) {
            const int x1 = static_cast<int>(random() % kSide);
            const int y1 = static_cast<int>(random() % kSide);
            const int dx = static_cast<int>(random() % 281) - 140;
            const int dy = static_cast<int>(random() % 281) - 140;
            if (dx * dx + dy * dy > 200 * 200 || (dx == 0 && dy == 0))
                continue;
            list.push_back(
                Segment{x1, y1, x1 + dx, y1 + dy, 0xFF000000 | static_cast<uint32_t>(random() & 0xFFFFFF)});
        }
        return list;
    }();
    return segments;
}

void LinesWithDrawer(IGPDrawer* drawer)
{
    IGPSurface* surface = drawer->GetSurface();
    for (const Segment& s : Segments()) {
        // Filled in a lambda so that the pen itself can be const. A new pen per line is part of
        // the measured time, as each line has its own colour.
        const CGPPen pen = [&] {
            CGPPen p;
            p.Set(1, 1, s.color, 0);
            return p;
        }();
        surface->DrawLine(s.x1, s.y1, s.x2, s.y2, &pen);
    }
}

// Only counts its calls and leaves the pixel alone, so BM_AntiAliasedLines_Loop learns how many
// pixels the lines touch.
class CountingHook final : public IGPPixelHook
{
public:
    void OnPixel(uint32_t*, int, int) override { ++count; }
    int64_t count = 0;
};

void BM_AntiAliasedLines_Drawer(benchmark::State& state)
{
    BenchDrawer drawer = NewDrawer();
    // The argument is the line mode, so the benchmark runs once with mode 1 and once with mode 2.
    // Passes draw over the lines of earlier passes; the buffer is not reset in between.
    drawer->SetLineMode(static_cast<uint8_t>(state.range(0)));
    for (auto _ : state)
        LinesWithDrawer(drawer.get());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AntiAliasedLines_Drawer)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same number of blended pixels as the surface's lines of the mode write, each
// out = pen + (old - pen) * w per channel, along rows of the buffer.
void BM_AntiAliasedLines_Loop(benchmark::State& state)
{
    // A separate drawer draws all the lines once before timing, only to fill the hook's count for
    // this mode. The hook has to be set before the lines are drawn.
    BenchDrawer counted = NewDrawer();
    counted->SetLineMode(static_cast<uint8_t>(state.range(0)));
    CountingHook hook;
    counted->SetPixelHook(&hook);
    LinesWithDrawer(counted.get());
    std::vector<uint32_t> pixels(kSide * kSide, kPaper);
    // Weights from 0 to 0.999, drawn beforehand so that the random generator stays out of the
    // timed loop.
    std::vector<float> weights(4096);
    std::mt19937 random(7);
    for (float& w : weights)
        w = static_cast<float>(random() % 1000) / 1000.0f;
    for (auto _ : state) {
        size_t at = 0;
        // The buffer has 2^20 pixels and 7 shares no factor with that, so the walk reaches each
        // pixel once before it repeats any.
        for (int64_t i = 0; i < hook.count; ++i, at = (at + 7) % pixels.size()) {
            const uint32_t pen = Segments()[i % 10000].color;
            const float w = weights[i % weights.size()];
            const uint32_t old = pixels[at];
            uint32_t out = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) {
                const float p = static_cast<float>(pen >> shift & 0xFF);
                const float e = static_cast<float>(old >> shift & 0xFF);
                // A weight of 0 gives the pen and one near 1 keeps the old pixel: pen 0 over 255
                // with 0.5 gives 127.5, stored as 127. As weights stay from 0 to below 1, the
                // result lies between the two values and needs no clamp. The pen is not swapped,
                // because only the amount of work counts here, not the picture.
                out |= static_cast<uint32_t>(p + (e - p) * w) << shift;
            }
            pixels[at] = out;
        }
        benchmark::ClobberMemory();
    }
    // Reports the pixels per pass, which differ by mode, beside the rate that is counted in lines
    // like the other two sides.
    state.counters["pixels"] = static_cast<double>(hook.count);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AntiAliasedLines_Loop)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_AntiAliasedLines_Cairo(benchmark::State& state)
{
    std::vector<uint32_t> bits(kSide * kSide, kPaper);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bits.data()), CAIRO_FORMAT_ARGB32, kSide, kSide, kSide * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_width(cr, 1.0);
    for (auto _ : state) {
        for (const Segment& s : Segments()) {
            cairo_set_source_rgb(cr, (s.color & 0xFF) / 255.0, (s.color >> 8 & 0xFF) / 255.0,
                                 (s.color >> 16 & 0xFF) / 255.0);
            // Whole numbers are pixel corners in cairo, so half a pixel is added to run the line
            // from pixel centre to pixel centre.
            cairo_move_to(cr, s.x1 + 0.5, s.y1 + 0.5);
            cairo_line_to(cr, s.x2 + 0.5, s.y2 + 0.5);
            // Stroking also clears the path, so the next segment starts afresh and earlier lines
            // are not drawn again.
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AntiAliasedLines_Cairo)->Unit(benchmark::kMillisecond);

} // namespace
