/*
 * Draws onto an in-memory surface while a surface part is open, closes the part and checks the
 * pixels that end up on the surface. Small builders wrap each kind of part in a common pointer
 * type, so that one table can mix kinds, and RunPart carries a part through push, draw and pop.
 * Most checks compare against the blue background and red ink by exact pixel value. Shear and
 * affine are also compared with a single-precision reference computed here, and one test calls
 * Begin, End and Drop itself to look at the piece kept in between.
 */
#include "gui/painting/surface/CGPSurfacePart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/surface/CGPSurfaceTransformer.h"
#include "platform_win32/surface/parts/CGPSurfacePartAffine.h"
#include "platform_win32/surface/parts/CGPSurfacePartFlip.h"
#include "platform_win32/surface/parts/CGPSurfacePartHistogram.h"
#include "platform_win32/surface/parts/CGPSurfacePartMatrix.h"
#include "platform_win32/surface/parts/CGPSurfacePartRotate.h"
#include "platform_win32/surface/parts/CGPSurfacePartShear.h"
#include "platform_win32/surface/parts/CGPSurfacePartZoom.h"
#include "resource/images/CLQImageTemporary.h"
#include "resource/images/SampleBitmapBilinear.h"

#include <gtest/gtest.h>

namespace {

using Part = std::unique_ptr<CGPSurfaceTransformer::CGPSurfacePart>;
using T = CGPSurfaceTransformer;

constexpr uint32_t kBack = 0xFF0000FF; // blue pixel
constexpr uint32_t kInk = 0xFFFF0000;  // red pixel
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The builders return the base pointer and hand over ownership. A part is moved into RunPart, so
// each one serves a single run and tables build a fresh part per case.
Part Rotate(const CGPRect& r, float degrees)
{
    return std::make_unique<T::CGPSurfacePartRotate>(r, degrees);
}
Part Zoom(const CGPRect& r, float x, float y)
{
    return std::make_unique<T::CGPSurfacePartZoom>(r, x, y);
}
Part Flip(const CGPRect& r, uint8_t mode)
{
    return std::make_unique<T::CGPSurfacePartFlip>(r, mode);
}
Part Shear(const CGPRect& r, float x, float y)
{
    return std::make_unique<T::CGPSurfacePartShear>(r, x, y);
}
// The diagonal terms come first: the order is m11, m22, m12, m21, not row by row. Swapping the
// middle two arguments still compiles and gives a different transform.
Part Affine(const CGPRect& r, float m11, float m22, float m12, float m21, int cropX = 0, int cropY = 0)
{
    return std::make_unique<T::CGPSurfacePartAffine>(r, m11, m22, m12, m21, cropX, cropY);
}
Part Matrix(const CGPRect& r, float m11, float m22, float px = 0, float dx = 0)
{
    // Only these four fields are set; the rest keep what CGPMatrix's default construction gives
    // them.
    CGPMatrix m;
    m.m11 = m11, m.m22 = m22, m.px = px, m.dx = dx;
    return std::make_unique<T::CGPSurfacePartMatrix>(r, m);
}
// As the histogram tests show, layer 0 counts the pixels already on the surface together with new
// drawing, while layer 1 counts only what is drawn while the part is open.
Part Histogram(const CGPRect& r, uint8_t layer, uint8_t grey)
{
    return std::make_unique<T::CGPSurfacePartHistogram>(r, layer, grey);
}

// Opens the part on the surface, lets draw paint, then closes it.
void RunPart(MemorySurface& surface, Part part, const std::function<void(MemorySurface&)>& draw)
{
    CGPSurfaceTransformer transformer;
    // kRotate is passed whatever kind the part really is, and the pop below names the same value.
    // The drawing has to happen between the two calls to go through the part.
    transformer.PushSurfacePart(&surface, T::kRotate, std::move(part));
    draw(surface);
    transformer.PopSurfacePart(&surface, T::kRotate);
}

void FillInk(MemorySurface& s, const CGPRect& r)
{
    // The colour travels through the surface's ink member, so it must be set before FillRect. The
    // right and bottom edges are exclusive: a fill of (0, 0, 4, 3) covers 12 pixels.
    s.ink = kInk;
    s.FillRect(r.left, r.top, r.right, r.bottom, nullptr);
}

// The bounding box of the ink pixels.
CGPRect InkBox(MemorySurface& s)
{
    // The corners start inverted so that the first ink pixel replaces all four; a lone pixel at
    // (3, 5) gives (3, 5, 4, 6). Without any ink the inverted corners come back, so callers need
    // ink on the surface before they subtract them.
    CGPRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int y = 0; y < s.GetHeight(); ++y)
        for (int x = 0; x < s.GetWidth(); ++x)
            if (s.At(x, y) == kInk)
                box.Set(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                        std::max(box.bottom, y + 1));
    return box;
}

// Matches all 32 bits, alpha included, so a pixel that is only slightly off the colour is not
// counted.
int Count(const MemorySurface& s, uint32_t pixel)
{
    return static_cast<int>(std::count(s.pixels.begin(), s.pixels.end(), pixel));
}

TEST(CGPSurfacePartTest, RotateByZeroReproducesTheDrawing)
{
    MemorySurface rotated(40, 30, kBack);
    // The rectangle is 11 wide and 8 high, so one run covers an odd and an even side, whose
    // centres round differently in integers.
    const CGPRect rect(10, 10, 21, 18);
    RunPart(rotated, Rotate(rect, 0.0f), [](MemorySurface& s) {
        FillInk(s, CGPRect(12, 11, 16, 15));
        // This is the last column and row inside the rectangle, since 21 and 18 are exclusive. An
        // off-by-one at the far corner would lose this pixel.
        s.At(20, 17) = 0xFF00FF00;
    });
    MemorySurface drawn(40, 30, kBack);
    FillInk(drawn, CGPRect(12, 11, 16, 15));
    drawn.At(20, 17) = 0xFF00FF00;
    EXPECT_EQ(rotated.pixels, drawn.pixels);
}

TEST(CGPSurfacePartTest, RotateByNinetyTurnsTheBox)
{
    // The turned box spans about 55 to 105 across and 30 to 130 down, which fits on 160 x 160, so
    // clipping cannot shorten the measured sides. The tolerance of 1 allows for rounding at the
    // edges.
    MemorySurface s(160, 160, kBack);
    const CGPRect rect(30, 55, 130, 105); // 100 x 50, centre (80, 80)
    RunPart(s, Rotate(rect, 90.0f), [&](MemorySurface& m) { FillInk(m, rect); });
    CGPRect box = InkBox(s);
    EXPECT_NEAR(box.right - box.left, 50, 1);
    EXPECT_NEAR(box.bottom - box.top, 100, 1);
    EXPECT_NEAR((box.left + box.right) / 2, 80, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, 80, 1);
}

TEST(CGPSurfacePartTest, DegenerateParametersLeaveOnlyTheBackground)
{
    struct Case
    {
        const char* name;
        Part part;
    };
    const CGPRect rect(10, 10, 30, 25);
    // Both shear angles at 0 count as degenerate here and draw nothing, unlike a rotation by 0.
    // The singular affine has determinant 1 * 1 - 1 * 1 = 0; the nearly singular one has about
    // 1e-6, which is not zero but must still draw nothing.
    Case cases[] = {
        {"zoom 0 across", Zoom(rect, 0.0f, 1.0f)},
        {"zoom 0 down", Zoom(rect, 1.0f, 0.0f)},
        {"shear 0, 0", Shear(rect, 0.0f, 0.0f)},
        {"singular affine", Affine(rect, 1.0f, 1.0f, 1.0f, 1.0f)},
        {"nearly singular affine", Affine(rect, 0.001f, 0.001f, 0.0f, 0.0f)},
        {"matrix that divides by 0", Matrix(rect, 1.0f, 1.0f, 0.1f)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(40, 30, kBack);
        RunPart(s, std::move(c.part), [&](MemorySurface& m) { FillInk(m, rect); });
        // The whole rectangle was filled with ink, so all 1200 pixels being background also proves
        // that the untransformed drawing did not stay behind.
        EXPECT_EQ(Count(s, kBack), 40 * 30);
    }
}

// Bilinear samples of ink next to undrawn pixels are ink: the NoPixel neighbours take the
// base pixel's value. So after any kind, a pixel is either ink or the background.
TEST(CGPSurfacePartTest, UndrawnPixelsShowTheBackground)
{
    struct Case
    {
        const char* name;
        Part part;
    };
    const CGPRect rect(10, 8, 34, 28);
    Case cases[] = {
        {"rotate", Rotate(rect, 30.0f)},
        {"zoom", Zoom(rect, 1.5f, 0.75f)},
        {"shear", Shear(rect, 20.0f, -10.0f)},
        {"affine", Affine(rect, 1.2f, 0.9f, 0.3f, 0.1f)},
        {"matrix", Matrix(rect, 1.3f, 0.8f, 0.001f, 2.0f)},
        {"flip", Flip(rect, 2)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(48, 36, kBack);
        // The ink is a 7 x 7 square, 49 pixels, with undrawn pixels around it inside the
        // rectangle, so every kind has to sample across the border between the two.
        RunPart(s, std::move(c.part), [](MemorySurface& m) { FillInk(m, CGPRect(18, 14, 25, 21)); });
        // Without this lower bound an empty result would pass the sum below, which only shows that
        // no third colour appeared among the 1728 pixels.
        EXPECT_GT(Count(s, kInk), 20);
        EXPECT_EQ(Count(s, kInk) + Count(s, kBack), 48 * 36);
    }
}

// The box of destination offsets from the rectangle's centre, and the source position
// (row, column) that offset (i, j) samples, relative to the rectangle.
struct Box
{
    // Both ends are inclusive, and a last value below its first makes the box empty.
    int64_t firstRow, lastRow, firstColumn, lastColumn;
};
using SourceOf = std::function<void(float i, float j, float* row, float* column)>;

// What the text's formula gives: the pixels, and the destinations on a knife edge, whose
// source position lies within 2^-10 of a whole column or row where moving it across
// would change whether the pixel is written. The fixed-point stepping may fall on either
// side there.
struct Expected
{
    // Both vectors run row by row, indexed y * width + x, the same order in which the comparison
    // walks the surface's pixels.
    std::vector<uint32_t> pixels;
    std::vector<bool> knifeEdge;
};

// The text's formula in single precision over a fully drawn rectangle: each destination
// samples the drawing at its source position with the position truncated toward zero as
// the base pixel, and is written when that pixel exists.
Expected Reference(int width, int height, uint32_t background, const CGPRect& rect,
                   std::vector<uint32_t> drawing, const Box& box, const SourceOf& source)
{
    Expected out{std::vector<uint32_t>(static_cast<size_t>(width) * height, background),
                 std::vector<bool>(static_cast<size_t>(width) * height, false)};
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // The drawing parameter is taken by value, so the buffer handed over here is this function's
    // own and outlives the image built on it.
    const CLQImageTemporary drawn(drawing.data(), w, h, CGPRect(0, 0, w, h));
    // Integer division fixes the centre on a whole pixel. The source formulas must use the same
    // rounding: for a rectangle from 8 to 32 it is 20 here and 12 relative to the left edge.
    const int64_t cx = (rect.left + rect.right) / 2;
    const int64_t cy = (rect.top + rect.bottom) / 2;
    // The casts truncate toward zero, so a row of -0.4 reads row 0 and counts as written, while
    // -1.0 reads row -1, which does not exist. Using floor instead would remove the fringe at the
    // top and left edges.
    auto written = [&](float r, float c) {
        return drawn.GetPixel(static_cast<int>(r), static_cast<int>(c)) != NoPixel;
    };
    for (int64_t i = box.firstRow; i <= box.lastRow; ++i) {
        for (int64_t j = box.firstColumn; j <= box.lastColumn; ++j) {
            const int64_t x = cx + j;
            const int64_t y = cy + i;
            // The box may reach past the surface. Shear 0, -40 yields 38 rows, offsets -19 to 18
            // around y = 15, hence y from -4 to 33 on a surface 30 high.
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            float row = 0.0f;
            float column = 0.0f;
            source(static_cast<float>(i), static_cast<float>(j), &row, &column);
            const auto at = static_cast<size_t>(y * width + x);
            const bool write = written(row, column);
            constexpr float kNudge = 1.0f / 1024.0f;
            // Only a change of existence matters. Row -0.9995 is written, but nudged down by
            // 1/1024 it truncates to -1 and is not, so it is flagged. Moving from 3.9999 to 4
            // stays inside the drawing and is not flagged.
            out.knifeEdge[at] =
                written(row - kNudge, column) != write || written(row + kNudge, column) != write ||
                written(row, column - kNudge) != write || written(row, column + kNudge) != write;
            // The sampler takes the exact position row first but the base pixel column first, so
            // the last two arguments are deliberately in the opposite order.
            if (write)
                out.pixels[at] =
                    SampleBitmapBilinear(drawn, row, column, static_cast<int>(column), static_cast<int>(row));
        }
    }
    return out;
}

// An irregular drawing with alpha 0x80 throughout, so that every mix of it keeps alpha
// 0x80 and a written pixel is told from the opaque background.
std::vector<uint32_t> Pattern(int width, int height)
{
    // The seed is fixed, so each run gets the same pattern. The unsigned multiplication wraps by
    // definition, and the shift drops the low eight bits, which repeat with short periods in this
    // kind of generator.
    std::vector<uint32_t> pattern(static_cast<size_t>(width) * height);
    uint32_t state = 12345;
    for (uint32_t& pixel : pattern) {
        state = state * 1103515245u + 12345u;
        pixel = 0x80000000u | (state >> 8 & 0xFFFFFF);
    }
    return pattern;
}

// Shear and affine write exactly the pixels the text's single-precision formula writes,
// the one-pixel fringe at the left and top edges of the drawing included, where the
// source position lies in (-1, 0) and truncates to the first column or row. The
// fixed-point resampling differs from the single-precision mix by at most
// kFixedPointBound per channel; measured over these cases the largest difference is 2.
TEST(CGPSurfacePartTest, ShearAndAffineFollowTheSinglePrecisionFormula)
{
    constexpr int kFixedPointBound = 2;
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    const CGPRect rect(8, 6, 32, 24);
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // The centre is computed in surface coordinates with integer division and only then made
    // relative to the rectangle, giving 12 and 9 here, so that it agrees with the centre Reference
    // uses.
    const float cx = static_cast<float>((rect.left + rect.right) / 2 - rect.left);
    const float cy = static_cast<float>((rect.top + rect.bottom) / 2 - rect.top);
    auto shearCase = [&](float xAngle, float yAngle) {
        const float tx = std::tan(xAngle / 180.0f * 3.141593f);
        const float ty = std::tan(yAngle / 180.0f * 3.141593f);
        const auto width =
            static_cast<int64_t>(std::fabs(tx) * static_cast<float>(h) + static_cast<float>(w));
        const auto height =
            static_cast<int64_t>(std::fabs(ty) * static_cast<float>(w) + static_cast<float>(h));
        // Splits the size around offset 0, with the spare pixel of an even size on the negative
        // side: a width of 30 gives columns -15 to 14, and 33 gives -16 to 16.
        const Box box{-(height / 2), height - height / 2 - 1, -(width / 2), width - width / 2 - 1};
        // The inner lambda must capture by value because tx and ty are gone once shearCase
        // returns. For 20 degrees across, tx is about 0.364, so four rows below the centre the
        // source column shifts by about 1.46.
        return std::make_pair(box, SourceOf([=](float i, float j, float* row, float* column) {
                                  *column = cx + j + i * tx;
                                  *row = cy + i + j * ty;
                              }));
    };
    auto affineCase = [&](float m11, float m22, float m12, float m21, int cropX, int cropY) {
        // The source formula below applies the inverse matrix, hence the division by the
        // determinant, which must not be zero. For 1.2, 0.9, 0.3, 0.1 it is 1.08 - 0.03 = 1.05.
        const float det = m11 * m22 - m12 * m21;
        // This is the extent of the transformed rectangle, less a half and truncated: 1.2 * 24 +
        // 0.3 * 18 = 34.2 becomes 33.7 and then 33.
        const auto width = static_cast<int64_t>(std::fabs(m11) * static_cast<float>(w) +
                                                std::fabs(m12) * static_cast<float>(h) - 0.5f);
        const auto height = static_cast<int64_t>(std::fabs(m21) * static_cast<float>(w) +
                                                 std::fabs(m22) * static_cast<float>(h) - 0.5f);
        // A positive crop cuts the far side and a negative one the near side. With a size of 29 x
        // 19 and crops 3 and -2, columns -14 to 14 shrink to -14 to 11, and rows -9 to 9 shrink to
        // -7 to 9.
        const Box box{std::max(-cropY, 0) - height / 2, height - std::max(cropY, 0) - height / 2 - 1,
                      std::max(-cropX, 0) - width / 2, width - std::max(cropX, 0) - width / 2 - 1};
        return std::make_pair(box, SourceOf([=](float i, float j, float* row, float* column) {
                                  *column = (m22 * j - m12 * i) / det + cx;
                                  *row = (m11 * i - m21 * j) / det + cy;
                              }));
    };
    struct Case
    {
        const char* name;
        Part part;
        std::pair<Box, SourceOf> formula;
    };
    // Each entry states its parameters twice, once for the part and once for the reference; the
    // two lists have to stay identical for the comparison to mean anything.
    Case cases[] = {
        {"shear 20, -10", Shear(rect, 20.0f, -10.0f), shearCase(20.0f, -10.0f)},
        {"shear -15, 25", Shear(rect, -15.0f, 25.0f), shearCase(-15.0f, 25.0f)},
        {"shear 30, 0", Shear(rect, 30.0f, 0.0f), shearCase(30.0f, 0.0f)},
        {"shear 0, -40", Shear(rect, 0.0f, -40.0f), shearCase(0.0f, -40.0f)},
        {"affine", Affine(rect, 1.2f, 0.9f, 0.3f, 0.1f), affineCase(1.2f, 0.9f, 0.3f, 0.1f, 0, 0)},
        {"affine with negative terms", Affine(rect, 0.8f, 1.1f, -0.4f, 0.2f),
         affineCase(0.8f, 1.1f, -0.4f, 0.2f, 0, 0)},
        {"affine mirrored and cropped", Affine(rect, -1.1f, 0.7f, 0.2f, -0.3f, 3, -2),
         affineCase(-1.1f, 0.7f, 0.2f, -0.3f, 3, -2)},
    };
    const std::vector<uint32_t> pattern = Pattern(w, h);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(kWidth, kHeight, kBack);
        RunPart(s, std::move(c.part), [&](MemorySurface& m) {
            // Every pixel of the rectangle is drawn, because Reference assumes a full drawing
            // without NoPixel gaps.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    m.At(rect.left + x, rect.top + y) = pattern[static_cast<size_t>(y * w + x)];
        });
        const Expected expected =
            Reference(kWidth, kHeight, kBack, rect, pattern, c.formula.first, c.formula.second);
        int written = 0;
        int knifeEdges = 0;
        int misses = 0; // written by one side only, away from a knife edge
        int largest = 0;
        for (size_t p = 0; p < expected.pixels.size(); ++p) {
            const bool wanted = expected.pixels[p] != kBack;
            // Differing from the background is enough to mean written, since written pixels carry
            // alpha 0x80 and kBack is opaque. When only one side wrote, the pixel is tallied and
            // skipped, as there are no two colours to compare.
            if ((s.pixels[p] != kBack) != wanted) {
                ++(expected.knifeEdge[p] ? knifeEdges : misses);
                continue;
            }
            written += wanted ? 1 : 0;
            // Steps through all four bytes, alpha included, and keeps the largest difference over
            // the whole case.
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(largest, std::abs(static_cast<int>(s.pixels[p] >> shift & 0xFF) -
                                                     static_cast<int>(expected.pixels[p] >> shift & 0xFF)));
        }
        EXPECT_EQ(misses, 0);
        // These two bounds keep the comparison meaningful: more than 216 of the 432 source pixels'
        // worth must agree as written, and the tolerated knife edges may be at most a twentieth of
        // that, 20 for 400 written.
        EXPECT_GT(written, w * h / 2);
        EXPECT_LE(knifeEdges, written / 20);
        EXPECT_LE(largest, kFixedPointBound);
    }
}

TEST(CGPSurfacePartTest, FlipMirrorsColumnsRowsOrBoth)
{
    const std::vector<std::pair<uint32_t, char>> key = {{1, 'a'}, {2, 'b'}, {3, 'c'},    {4, 'd'},
                                                        {5, 'e'}, {6, 'f'}, {kBack, '.'}};
    struct Case
    {
        // Mode 0 mirrors columns, 1 mirrors rows and 2 does both; 7 is expected to act like 2.
        uint8_t mode;
        const char* picture;
    };
    const Case cases[] = {{0, "cba\nfed\n"}, {1, "def\nabc\n"}, {2, "fed\ncba\n"}, {7, "fed\ncba\n"}};
    const CGPRect rect(2, 1, 5, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MemorySurface s(8, 5, kBack);
        RunPart(s, Flip(rect, c.mode), [](MemorySurface& m) {
            // Writes 1 to 6 row by row, which reads abc over def in the pictures above.
            for (uint32_t i = 0; i < 6; ++i)
                m.At(2 + static_cast<int>(i % 3), 1 + static_cast<int>(i / 3)) = i + 1;
        });
        EXPECT_EQ(s.Picture(rect, key), c.picture);
        // Exactly six pixels may differ from the background, so nothing was written outside the 3
        // x 2 rectangle.
        EXPECT_EQ(Count(s, kBack), 8 * 5 - 6);
    }
}

// The surface clamps pieces at its edges. Drawing nothing must give back exactly the
// background that was there, wherever the rectangle lies, and no part may read or write
// outside a buffer (the sanitizers watch).
TEST(CGPSurfacePartTest, RectanglesAcrossTheEdgePutTheBackgroundBack)
{
    // On the 40 x 30 surface these cross the top left corner, cross the bottom right corner, stick
    // out on both sides at once, and miss the surface altogether.
    const CGPRect rects[] = {{-10, -6, 12, 9}, {30, 20, 60, 50}, {-5, 5, 50, 12}, {-100, -100, -50, -50}};
    for (const CGPRect& rect : rects) {
        Part parts[] = {Rotate(rect, 45.0f),      Zoom(rect, 2.0f, 2.0f),      Flip(rect, 0),
                        Shear(rect, 30.0f, 0.0f), Affine(rect, 1, 1, 0.5f, 0), Matrix(rect, 2.0f, 2.0f),
                        Histogram(rect, 1, 0)};
        for (Part& part : parts) {
            SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top);
            MemorySurface s(40, 30, 0);
            // Each pixel holds its own index, so a background put back even one pixel out of place
            // changes the values; a uniform fill would hide that.
            for (size_t i = 0; i < s.pixels.size(); ++i)
                s.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i);
            const std::vector<uint32_t> before = s.pixels;
            RunPart(s, std::move(part), [](MemorySurface&) {});
            EXPECT_EQ(s.pixels, before);
        }
    }
}

TEST(CGPSurfacePartTest, DrawingAcrossTheEdgeIsTransformedWhereItLies)
{
    MemorySurface s(40, 30, kBack);
    const CGPRect rect(-10, -10, 10, 10); // a quarter on the surface
    // The rectangle starts at -10 but only its part from 0 onward is on the surface. If the
    // clipped amount were not accounted for, the ink would come back displaced even without a
    // rotation.
    RunPart(s, Rotate(rect, 0.0f), [](MemorySurface& m) { FillInk(m, CGPRect(0, 0, 4, 3)); });
    EXPECT_EQ(InkBox(s), CGPRect(0, 0, 4, 3));
    EXPECT_EQ(Count(s, kInk), 12);
}

// Whatever the parameters, the pixel loops visit at most the surface: these finish at
// once, leave no NoPixel behind, and draw only ink or background.
TEST(CGPSurfacePartTest, HostileParametersAreRefusedOrClipped)
{
    struct Case
    {
        const char* name;
        Part part;
        // False means that nothing of the drawing may appear, whether refused or shrunk away; true
        // means that the clipped result must still show some ink.
        bool inkExpected;
    };
    const CGPRect rect(10, 10, 30, 25);
    // In the single-precision formula above, 1e30 * 1e30 is infinite, so four equal terms give
    // infinity minus infinity, which is not a number. With m12 and m21 at 0 the determinant is
    // merely infinite, and ink is expected.
    Case cases[] = {
        {"zoom 1e6", Zoom(rect, 1e6f, 1e6f), true},
        {"zoom 1e-30", Zoom(rect, 1e-30f, 1e-30f), false},
        {"negative zoom", Zoom(rect, -2.0f, 1.0f), false},
        {"zoom not a number", Zoom(rect, kNaN, 1.0f), false},
        {"infinite zoom", Zoom(rect, kInf, kInf), false},
        {"rotate infinite", Rotate(rect, kInf), false},
        {"rotate huge", Rotate(rect, 3e38f), true},
        {"shear near 90", Shear(rect, 89.9999f, 0.0f), true},
        {"shear 90", Shear(rect, 90.0f, 90.0f), true},
        {"shear not a number", Shear(rect, kNaN, 0.0f), false},
        {"affine huge", Affine(rect, 1e30f, 1e30f, 0, 0), true},
        {"affine overflows its determinant", Affine(rect, 1e30f, 1e30f, 1e30f, 1e30f), false},
        {"affine crops past everything", Affine(rect, 1, 1, 0, 0, INT32_MIN, INT32_MAX), false},
        {"matrix huge", Matrix(rect, 1e20f, 1e20f), false},
        {"matrix not a number", Matrix(rect, kNaN, 1.0f), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(40, 30, kBack);
        // The ink covers the rectangle's centre, (20, 17). Extreme magnification samples close to
        // that point, and a shear leaves it in place whatever the tangents are, so those cases
        // still show ink.
        RunPart(s, std::move(c.part), [](MemorySurface& m) { FillInk(m, CGPRect(15, 13, 25, 22)); });
        EXPECT_EQ(Count(s, NoPixel), 0);
        EXPECT_EQ(Count(s, kInk) + Count(s, kBack), 40 * 30);
        EXPECT_EQ(Count(s, kInk) > 0, c.inkExpected);
    }
}

TEST(CGPSurfacePartTest, EndKeepsTheDrawingUntilDropped)
{
    MemorySurface s(10, 8, kBack);
    const CGPRect rect(2, 2, 5, 4);
    auto part = Flip(rect, 0);
    // Begin and End are called directly because RunPart takes the part away, and the kept piece
    // could not be examined afterwards.
    part->Begin(&s);
    s.At(2, 2) = kInk;
    part->End(&s);
    IGPPieceData* kept = part->GetKeptPiece();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetWidth(), 3);
    EXPECT_EQ(kept->GetHeight(), 2);
    // Indexes are relative to the piece, so surface pixel (2, 2) is entry 0. The ink is still
    // there and not mirrored to entry 2, so the piece holds the drawing as it was made; the
    // undrawn neighbour is NoPixel, not the background.
    EXPECT_EQ(kept->GetPixels()[0], kInk);
    EXPECT_EQ(kept->GetPixels()[1], NoPixel);
    // The piece is read through the raw pointer only before this call, after which the part no
    // longer offers one.
    part->Drop();
    EXPECT_EQ(part->GetKeptPiece(), nullptr);
}

// The level must lie in 0 to 255; a larger one would spill into the neighbouring channel. Level 50
// gives 0xFF323232.
uint32_t Grey(uint32_t level)
{
    return 0xFF000000u | level << 16 | level << 8 | level;
}

TEST(CGPSurfacePartTest, HistogramMapsEachLevelToItsShare)
{
    const CGPRect rect(4, 4, 7, 5);
    // Levels 50 and 150: each maps to the share of counted pixels at it or below, x 255 rounded.
    struct Case
    {
        const char* name;
        uint8_t layer;
        std::vector<uint32_t> expected;
    };
    // In place, 50 is one of three pixels, 255 / 3 = 85. In the bracket it is one of two, 127.5
    // rounded to 128. Level 150 is the highest in both, so its share is the whole and it becomes
    // 255.
    const Case cases[] = {
        {"in place, a third at 50", 0, {Grey(85), Grey(255), Grey(255)}},
        {"drawn in the bracket, the undrawn pixel keeps the background", 1, {Grey(128), Grey(255), kBack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(10, 8, kBack);
        // Set before the part opens, so that in place this earlier pixel is counted as the third.
        // For layer 1 it stays background and must not affect the shares.
        if (c.layer == 0)
            s.At(6, 4) = Grey(150);
        RunPart(s, Histogram(rect, c.layer, 1), [](MemorySurface& m) {
            m.At(4, 4) = Grey(50);
            m.At(5, 4) = Grey(150);
        });
        EXPECT_EQ((std::vector<uint32_t>{s.At(4, 4), s.At(5, 4), s.At(6, 4)}), c.expected);
        EXPECT_EQ(s.At(3, 4), kBack);
        EXPECT_EQ(s.At(7, 4), kBack);
    }
}

TEST(CGPSurfacePartTest, HistogramInColourKeepsHueAndSaturation)
{
    MemorySurface s(10, 8, kBack);
    const CGPRect rect(0, 0, 2, 1);
    // The level is the largest channel, 100. Scaling to 127.5 keeps the ratios, so green becomes
    // 0.4 * 127.5 = 51 and blue stays exactly 0.
    s.At(0, 0) = 0xFF642800; // red 100, green 40, blue 0: level 100
    s.At(1, 0) = Grey(200);
    RunPart(s, Histogram(rect, 0, 0), [](MemorySurface&) {});
    // Level 100 holds half the pixels: value 0.5, so red 127 and green 51 keep the hue.
    EXPECT_NEAR(static_cast<int>(s.At(0, 0) >> 16 & 0xFF), 127, 1);
    EXPECT_NEAR(static_cast<int>(s.At(0, 0) >> 8 & 0xFF), 51, 1);
    EXPECT_EQ(s.At(0, 0) & 0xFF, 0u);
    EXPECT_EQ(s.At(0, 0) >> 24, 0xFFu);
}

} // namespace
