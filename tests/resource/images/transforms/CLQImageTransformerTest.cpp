/*
 * Checks rotating, zooming, graying and enhancing pictures through the bitmap handle of a
 * CLQImageInstance. Many tests use numbered pictures, whose pixel values name their own row and
 * column, so the expected result can be written as a rule for which source pixel lands where.
 * Others run one transform on a picture and on a view over its memory, or compare a rotation with
 * a plain version written here. New pictures come back through an out pointer that the test
 * adopts, and a refused call returns false and leaves that pointer alone. Enhance returns no
 * picture and changes the one it is given.
 */
#include "resource/images/transforms/CLQImageTransformer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "GP/IGPBitmapHandle.h"
#include "GP/IGPSurfacePieces.h"
#include "common/graphics/CGPPoint.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/SampleBitmapBilinear.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/GifFileBytes.h"

#include <gtest/gtest.h>

namespace {

// Its red byte is 0x12 while numbered pictures have red 0, so a filled pixel cannot be taken for a
// copied one.
constexpr uint32_t kTurnFill = 0xFF123456u;

// A picture whose pixel (row, column) is 0xFF000000 | row << 8 | column, rows from the top.
RefPtr<CLQImageData> NumberedPicture(int width, int height)
{
    // Row and column have one byte each. A column above 255 would run into the row's byte and make
    // two places share a value, so the sides must stay within 256.
    RefPtr<CLQImageData> picture = RefPtr<CLQImageData>::Adopt(new CLQImageData(width, height, 0));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            picture->SetPixelValue(row, column, 0xFF000000u | static_cast<uint32_t>(row) << 8 | column);
    return picture;
}

// The value NumberedPicture stores at a place: (1, 2) is 0xFF000102. Expected results are built
// from it without reading the source picture.
uint32_t NumberedAt(int row, int column)
{
    return 0xFF000000u | static_cast<uint32_t>(row) << 8 | static_cast<uint32_t>(column);
}

// Goes row by row from the top, as ExpectedPixels does; the two must keep the same order because
// their vectors are compared index by index.
std::vector<uint32_t> TransformedPixels(IGPBitmap* bitmap)
{
    std::vector<uint32_t> pixels;
    for (int row = 0; row < bitmap->GetHeight(); ++row)
        for (int column = 0; column < bitmap->GetWidth(); ++column)
            pixels.push_back(bitmap->GetPixel(row, column));
    return pixels;
}

// The expected picture of a size from a rule for each (row, column).
std::vector<uint32_t> ExpectedPixels(int width, int height, const std::function<uint32_t(int, int)>& rule)
{
    std::vector<uint32_t> pixels;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(rule(row, column));
    return pixels;
}

class CLQImageTransformerTest : public testing::Test
{
protected:
    // Must stay declared before m_handle, which is initialised from it. The handle is borrowed, so
    // the registry has to live as long as calls go through it.
    RefPtr<CLQImageInstance> m_registry = MakeRef<CLQImageInstance>();
    IGPBitmapHandle* m_handle = m_registry->GetBitmapHandle();
};

TEST_F(CLQImageTransformerTest, QuarterTurnsCopyPixelsExactly)
{
    RefPtr<CLQImageData> source = NumberedPicture(3, 2);
    source->SetHasAlpha(true);
    // In these rules j is the result row and k the result column, for a source 3 wide and 2 high.
    // At 90 degrees the result's (0, 0) takes source (0, 2), the top right corner, so the picture
    // turns counter-clockwise. The clockwise rule takes (1, 0) there, the bottom left.
    auto counterClockwise = [](int j, int k) { return NumberedAt(k, 2 - j); };
    auto clockwise = [](int j, int k) { return NumberedAt(1 - k, j); };
    auto halfTurn = [](int j, int k) { return NumberedAt(1 - j, 2 - k); };
    struct Case
    {
        const char* name;
        int16_t degrees;
        uint8_t reverse;
        int width, height;
        std::function<uint32_t(int, int)> rule;
    };
    // Whole turns drop out, so 450 acts as 90 and -90 as 270, and the reverse flag swaps the
    // direction. Quarter turns exchange width and height; half turns keep them.
    const Case cases[] = {
        {"90", 90, 0, 2, 3, counterClockwise},   {"450", 450, 0, 2, 3, counterClockwise},
        {"270", 270, 0, 2, 3, clockwise},        {"-90", -90, 0, 2, 3, clockwise},
        {"90 reversed", 90, 1, 2, 3, clockwise}, {"180", 180, 0, 3, 2, halfTurn},
        {"-180", -180, 0, 3, 2, halfTurn},       {"270 reversed", 270, 1, 2, 3, counterClockwise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IGPBitmap* turned = nullptr;
        ASSERT_TRUE(m_handle->RotateDegrees(source.Get(), c.degrees, c.reverse, kTurnFill, &turned));
        RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(turned);
        ASSERT_EQ(turned->GetWidth(), c.width);
        ASSERT_EQ(turned->GetHeight(), c.height);
        EXPECT_EQ(TransformedPixels(turned), ExpectedPixels(c.width, c.height, c.rule));
        // The source was given the alpha flag on purpose: a rotation does not hand it on.
        EXPECT_FALSE(turned->HasAlpha());
    }
}

TEST_F(CLQImageTransformerTest, FourQuarterTurnsGiveTheOriginalBack)
{
    RefPtr<CLQImageData> source = NumberedPicture(5, 3);
    // Starts out sharing the source. In the loop the new picture is adopted only after the call
    // that reads the old one, so the old one is still alive while it is being turned.
    RefPtr<IGPBitmap> current = source;
    for (int i = 0; i < 4; ++i) {
        IGPBitmap* turned = nullptr;
        ASSERT_TRUE(m_handle->RotateDegrees(current.Get(), 90, 0, kTurnFill, &turned));
        current = RefPtr<IGPBitmap>::Adopt(turned);
    }
    EXPECT_EQ(TransformedPixels(current.Get()), TransformedPixels(source.Get()));
}

TEST_F(CLQImageTransformerTest, OtherAnglesTakeTheSampledRoad)
{
    {
        // A whole turn is sampled, not copied, and its box is two larger each way: 3 x 2 becomes 5
        // x 4. Result column k samples x = k - 0.5. Column 0, at -0.5, truncates to 0 and still
        // hits the picture; column 1, at 0.5, reads source column 0; column 4, at 3.5, lies past
        // the last source column, 2, and gets the fill.
        SCOPED_TRACE("0 degrees");
        RefPtr<CLQImageData> source = NumberedPicture(3, 2);
        IGPBitmap* turned = nullptr;
        ASSERT_TRUE(m_handle->RotateDegrees(source.Get(), 360, 0, kTurnFill, &turned));
        RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(turned);
        ASSERT_EQ(turned->GetWidth(), 5);
        ASSERT_EQ(turned->GetHeight(), 4);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(turned->GetPixel(row, 4), kTurnFill) << row;
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(turned->GetPixel(3, column), kTurnFill) << column;
        // The first row and column sample the picture, the rest sit at the half-pixel.
        EXPECT_NE(turned->GetPixel(0, 0), kTurnFill);
        EXPECT_EQ(turned->GetPixel(1, 1), source->GetPixel(0, 0));
        EXPECT_FALSE(turned->HasAlpha());
    }
    {
        SCOPED_TRACE("45 degrees");
        // One flat colour, so mixing neighbours inside the picture cannot change it and the centre
        // can be compared exactly.
        RefPtr<CLQImageData> source = RefPtr<CLQImageData>::Adopt(new CLQImageData(10, 10, 0xFF00FF00u));
        IGPBitmap* turned = nullptr;
        ASSERT_TRUE(m_handle->RotateDegrees(source.Get(), 45, 0, kTurnFill, &turned));
        RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(turned);
        // With cos and sin of about 0.7071 the turned corners span x from 0 to 14.14 and y from
        // -7.07 to 7.07. Truncated, both spans are 14, and the margin of 2 makes 16.
        ASSERT_EQ(turned->GetWidth(), 16);
        ASSERT_EQ(turned->GetHeight(), 16);
        for (auto [row, column] : {std::pair{0, 0}, {0, 15}, {15, 0}, {15, 15}, {1, 1}, {14, 14}})
            EXPECT_EQ(turned->GetPixel(row, column), kTurnFill) << row << "," << column;
        EXPECT_EQ(turned->GetPixel(8, 8), 0xFF00FF00u);
    }
}

TEST_F(CLQImageTransformerTest, PicturesAndViewsOverTheSamePixelsSampleAlike)
{
    // A picture samples its own buffer, a view through its pixel operations.
    RefPtr<CLQImageData> picture = NumberedPicture(37, 23);
    // The multiplication spreads the small row and column numbers over the higher bytes, so
    // neighbouring pixels differ strongly and a wrong sample shows. Setting bit 30 keeps alpha
    // from being 0.
    for (int row = 0; row < 23; ++row)
        for (int column = 0; column < 37; ++column)
            picture->SetPixelValue(row, column, picture->GetPixel(row, column) * 2654435761u | 0x40000000u);
    // The view works on the picture's own memory, so the picture must outlive it. Being declared
    // first, the picture is released last.
    RefPtr<IGPBitmap> view =
        RefPtr<IGPBitmap>::Adopt(m_registry->CreateBitmapView(picture->GetPixels(), 37, 23));
    struct Case
    {
        const char* name;
        std::function<bool(IGPBitmap*, IGPBitmap**)> transform;
    };
    // Rectangles are left, top, right, bottom, so the last case shrinks an area of 27 x 18 pixels
    // to 11 x 7.
    const Case cases[] = {
        {"30 degrees",
         [&](IGPBitmap* b, IGPBitmap** r) { return m_handle->RotateDegrees(b, 30, 0, kTurnFill, r); }},
        {"-100 degrees",
         [&](IGPBitmap* b, IGPBitmap** r) { return m_handle->RotateDegrees(b, -100, 0, kTurnFill, r); }},
        {"zoom by 1.5", [&](IGPBitmap* b, IGPBitmap** r) { return m_handle->Zoom(b, 55, 34, r); }},
        {"zoom down",
         [&](IGPBitmap* b, IGPBitmap** r) { return m_handle->Zoom(b, CGPRect(3, 2, 30, 20), 11, 7, r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IGPBitmap* fromPicture = nullptr;
        IGPBitmap* fromView = nullptr;
        ASSERT_TRUE(c.transform(picture.Get(), &fromPicture));
        RefPtr<IGPBitmap> keptPicture = RefPtr<IGPBitmap>::Adopt(fromPicture);
        ASSERT_TRUE(c.transform(view.Get(), &fromView));
        RefPtr<IGPBitmap> keptView = RefPtr<IGPBitmap>::Adopt(fromView);
        EXPECT_EQ(TransformedPixels(fromPicture), TransformedPixels(fromView));
    }
}

// The general rotation as plainly as it is stated: the turned corners of the clip give the
// result box, and each result pixel, from left to right along each row, samples the point
// reached by adding cos and sin once per step. Angles within 0 .. 2 pi off the quarter turns.
std::vector<uint32_t> PlainRotation(CLQImageData& picture, CGPRect clip, float angle, int* width, int* height)
{
    clip.Normalize();
    // The clip, put in order and cut to the picture. Both the result box and the test for the fill
    // colour go by this, not by the whole picture.
    const CGPRect s(std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, picture.GetWidth()),
                    std::min(clip.bottom, picture.GetHeight()));
    const float c = std::cos(angle);
    const float sn = std::sin(angle);
    const int xs[4] = {s.right, s.left, s.right, s.left};
    const int ys[4] = {s.top, s.top, s.bottom, s.bottom};
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (int i = 0; i < 4; ++i) {
        const float x = static_cast<float>(xs[i]);
        const float y = static_cast<float>(ys[i]);
        // The casts cut toward zero and not downwards, so -7.07 becomes -7. The box, and with it
        // every sampled point, depends on that.
        minX = std::min(minX, static_cast<int>(x * c + y * sn));
        maxX = std::max(maxX, static_cast<int>(x * c + y * sn));
        minY = std::min(minY, static_cast<int>(y * c - x * sn));
        maxY = std::max(maxY, static_cast<int>(y * c - x * sn));
    }
    *width = maxX - minX + 2;
    *height = maxY - minY + 2;
    std::vector<uint32_t> pixels;
    // Turns the result's top left point back into the source. That point lies one before the box's
    // minimum on each axis, and 0.5 moves it to the middle of a pixel. At angle 0 with the clip at
    // the origin, both values start at -0.5.
    float rowX = static_cast<float>(minX - 1) * c - static_cast<float>(minY - 1) * sn + 0.5f;
    float rowY = static_cast<float>(minX - 1) * sn + static_cast<float>(minY - 1) * c + 0.5f;
    // One row down adds (-sn, c) and one step right adds (c, sn). The sums must be kept running:
    // multiplying by the row or column number would round differently in float, and the exact
    // comparison could fail.
    for (int j = 0; j < *height; ++j, rowX -= sn, rowY += c) {
        float x = rowX;
        float y = rowY;
        for (int k = 0; k < *width; ++k, x += c, y += sn) {
            // Truncation takes -0.5 to 0, so a point less than one pixel before an edge at 0 still
            // counts as inside. With a left edge of 3, 2.9 becomes 2 and gets the fill.
            const int tx = static_cast<int>(x);
            const int ty = static_cast<int>(y);
            const bool inside =
                x > -2.0f && y > -2.0f && tx >= s.left && tx < s.right && ty >= s.top && ty < s.bottom;
            pixels.push_back(inside ? SampleBitmapBilinear(picture, y, x, tx, ty) : kTurnFill);
        }
    }
    return pixels;
}

// A picture is read through its own buffer, a view over the same pixels through its pixel
// operations: on irregular pictures (random channels, some pixels NoPixel, one-pixel-wide
// and one-pixel-high shapes), clips on and off the picture, and angles on and off the
// quarter turns, both must make the same pixels.
TEST_F(CLQImageTransformerTest, BufferReadsMakeWhatPixelOperationsMake)
{
    struct Shape
    {
        int width, height;
    };
    const Shape shapes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {37, 23}, {64, 3}, {5, 70}, {97, 61}};
    // Besides ordinary angles these hold negative ones, some beyond a full turn, tiny ones next to
    // 0, and some close to the quarter turns, such as 1.5695 and 1.5708.
    const float angles[] = {0.0f,    0.001f,  0.5236f, 0.7854f, 1.5700f, 1.5708f,  2.0f,   3.1416f,
                            3.6f,    4.7124f, 5.5f,    6.2f,    -0.3f,   -1.5708f, 7.0f,   100.0f,
                            -50.25f, 0.0873f, 1.5695f, 3.1405f, 4.7105f, 1e-7f,    -1e-7f, 12.566f};
    const CGPPoint zooms[] = {{1, 1}, {3, 2}, {55, 34}, {200, 7}, {7, 200}, {16, 16}, {64, 48}};
    // The fixed seed makes the same pictures on each run, so a failure can be repeated.
    std::mt19937 random(77);
    for (const Shape& shape : shapes) {
        RefPtr<CLQImageData> picture =
            RefPtr<CLQImageData>::Adopt(new CLQImageData(shape.width, shape.height, 0));
        // About one pixel in nine becomes NoPixel, so the special value turns up beside ordinary
        // neighbours when samples are mixed.
        for (int row = 0; row < shape.height; ++row)
            for (int column = 0; column < shape.width; ++column)
                picture->SetPixelValue(row, column,
                                       random() % 9 == 0 ? NoPixel : static_cast<uint32_t>(random()));
        RefPtr<IGPBitmap> view = RefPtr<IGPBitmap>::Adopt(
            m_registry->CreateBitmapView(picture->GetPixels(), shape.width, shape.height));
        // For 37 x 23 the reversed rectangle is (39, 22, 18, 0), put in order as columns 18 to 39
        // and rows 0 to 22, then cut at column 37. On shapes one pixel high it has no height at
        // all, and on the 1 x 1 shape the last rectangle lies outside, so the loops also meet
        // areas with nothing in them.
        const CGPRect rects[] = {
            CGPRect(0, 0, shape.width, shape.height),
            CGPRect(shape.width / 3, shape.height / 4, shape.width, shape.height),
            CGPRect(-4, -3, shape.width / 2 + 1, shape.height / 2 + 1),
            CGPRect(shape.width + 2, shape.height - 1, shape.width / 2, 0), // reversed, normalised
            CGPRect(1, 1, shape.width + 9, shape.height + 9),
        };
        // An ASSERT in here leaves the lambda and not the test, so the loops go on with the next
        // case. Both results start as null and are adopted before the first check, so a failed
        // check leaks neither.
        auto same = [&](const char* what, const std::function<bool(IGPBitmap*, IGPBitmap**)>& transform) {
            SCOPED_TRACE(what);
            IGPBitmap* fromPicture = nullptr;
            IGPBitmap* fromView = nullptr;
            bool pictureMade = transform(picture.Get(), &fromPicture);
            bool viewMade = transform(view.Get(), &fromView);
            RefPtr<IGPBitmap> keptPicture = RefPtr<IGPBitmap>::Adopt(fromPicture);
            RefPtr<IGPBitmap> keptView = RefPtr<IGPBitmap>::Adopt(fromView);
            // Refusing is a valid outcome, but picture and view have to agree on it; after that
            // there are no pixels to compare.
            ASSERT_EQ(pictureMade, viewMade);
            if (!pictureMade)
                return;
            ASSERT_EQ(fromPicture->GetWidth(), fromView->GetWidth());
            ASSERT_EQ(fromPicture->GetHeight(), fromView->GetHeight());
            ASSERT_EQ(TransformedPixels(fromPicture), TransformedPixels(fromView));
        };
        for (size_t r = 0; r < std::size(rects); ++r) {
            SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height << ", clip " << r);
            for (float angle : angles) {
                SCOPED_TRACE(testing::Message() << "angle " << angle);
                same("rotation", [&](IGPBitmap* b, IGPBitmap** out) {
                    return m_handle->Rotate(b, rects[r], angle, kTurnFill, out);
                });
                // PlainRotation covers sampled turns only, so angles this near a quarter turn are
                // left out of the comparison with it. The first window takes in 1.5695, 1.57 and
                // 1.5708. They have already been compared between picture and view just above.
                const bool quarter = (angle > 1.569f && angle < 1.571f) ||
                                     (angle > 3.14f && angle < 3.142f) || (angle > 4.71f && angle < 4.713f);
                IGPBitmap* turned = nullptr;
                // The call to Rotate stands last in the condition, so a picture is made only for
                // angles that PlainRotation covers. When the loop moves on from here, there is
                // nothing to adopt.
                if (angle < 0.0f || angle >= 6.283186f || quarter ||
                    !m_handle->Rotate(picture.Get(), rects[r], angle, kTurnFill, &turned))
                    continue;
                RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(turned);
                int width = 0;
                int height = 0;
                std::vector<uint32_t> expected = PlainRotation(*picture, rects[r], angle, &width, &height);
                ASSERT_EQ(turned->GetWidth(), width);
                ASSERT_EQ(turned->GetHeight(), height);
                ASSERT_EQ(TransformedPixels(turned), expected);
            }
            for (const CGPPoint& size : zooms) {
                SCOPED_TRACE(testing::Message() << "zoom to " << size.x << " x " << size.y);
                same("zoom",
                     [&](IGPBitmap* b, IGPBitmap** out) { return m_handle->Zoom(b, rects[r], size, out); });
            }
        }
        // Gray takes no rectangle, so it runs once for each shape, outside the loop over the
        // clips.
        for (int effect : {0, 3, 7}) {
            SCOPED_TRACE(testing::Message()
                         << shape.width << " x " << shape.height << ", gray effect " << effect);
            same("gray", [&](IGPBitmap* b, IGPBitmap** out) { return m_handle->Gray(b, 1, effect, out); });
        }
    }
}

TEST_F(CLQImageTransformerTest, RotationRefusesWhatItCannotMake)
{
    RefPtr<CLQImageData> source = NumberedPicture(4, 4);
    // A made-up address that is compared but never dereferenced. If a refusing call wrote anything
    // to the out pointer, even null, the comparison would show it.
    IGPBitmap* const sentinel = reinterpret_cast<IGPBitmap*>(uintptr_t{0x1234});
    struct Case
    {
        const char* name;
        CGPRect rect;
        float angle;
        bool withResult;
    };
    // NaN is a case of its own because every ordering comparison with it is false, so a check
    // written as "below the minimum or above the maximum" lets it through.
    const Case cases[] = {
        {"an empty rectangle", CGPRect(1, 1, 1, 3), 0.5f, true},
        {"a rectangle outside", CGPRect(10, 10, 20, 20), 0.5f, true},
        {"no result variable", CGPRect(0, 0, 4, 4), 0.5f, false},
        {"an angle that is no number", CGPRect(0, 0, 4, 4), std::numeric_limits<float>::quiet_NaN(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IGPBitmap* result = sentinel;
        EXPECT_FALSE(
            m_handle->Rotate(source.Get(), c.rect, c.angle, kTurnFill, c.withResult ? &result : nullptr));
        EXPECT_EQ(result, sentinel);
    }
}

TEST_F(CLQImageTransformerTest, OffOriginRectanglesTurnAndScaleTheirOwnPixels)
{
    RefPtr<CLQImageData> source = NumberedPicture(5, 4);
    const CGPRect rect(3, 2, 1, 4); // normalised to (1, 2, 3, 4): 2 wide, 2 high
    IGPBitmap* turned = nullptr;
    ASSERT_TRUE(m_handle->RotateDegrees(source.Get(), rect, 90, 0, kTurnFill, &turned));
    RefPtr<IGPBitmap> keptTurn = RefPtr<IGPBitmap>::Adopt(turned);
    // The turn works inside the rectangle. The result's top row is the rectangle's right column,
    // source column 2, read downwards: (2, 2), then (3, 2). Source column 1 follows below it.
    EXPECT_EQ(TransformedPixels(turned), (std::vector<uint32_t>{NumberedAt(2, 2), NumberedAt(3, 2),
                                                                NumberedAt(2, 1), NumberedAt(3, 1)}));
    IGPBitmap* zoomed = nullptr;
    // The target is as large as the rectangle, so each result pixel falls on one source pixel and
    // the values come out unmixed.
    ASSERT_TRUE(m_handle->Zoom(source.Get(), rect, 2, 2, &zoomed));
    RefPtr<IGPBitmap> keptZoom = RefPtr<IGPBitmap>::Adopt(zoomed);
    EXPECT_EQ(TransformedPixels(zoomed), (std::vector<uint32_t>{NumberedAt(2, 1), NumberedAt(2, 2),
                                                                NumberedAt(3, 1), NumberedAt(3, 2)}));
}

TEST_F(CLQImageTransformerTest, ZoomPlacesSourcesAndRepeatsTheLastRowAndColumn)
{
    RefPtr<CLQImageData> source = RefPtr<CLQImageData>::Adopt(new CLQImageData(2, 2, 0));
    const uint32_t corners[2][2] = {{0xFF000000u, 0xFF0000C8u}, {0xFFC80000u, 0xFF00C800u}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            source->SetPixelValue(row, column, corners[row][column]);
    source->SetHasAlpha(true);
    IGPBitmap* zoomed = nullptr;
    ASSERT_TRUE(m_handle->Zoom(source.Get(), CGPPoint(4, 4), &zoomed));
    RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(zoomed);
    ASSERT_EQ(zoomed->GetWidth(), 4);
    ASSERT_EQ(zoomed->GetHeight(), 4);
    // A zoom hands the alpha flag on, which a rotation does not.
    EXPECT_TRUE(zoomed->HasAlpha());
    // Going from 2 to 4 steps half a source pixel at a time, so the even places land exactly on
    // source pixels: result (2, 2) is source (1, 1).
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(zoomed->GetPixel(2 * row, 2 * column), corners[row][column]) << row << "," << column;
    // Place 3 would lie at source position 1.5, past the last pixel, 1, with no neighbour to mix
    // in, so it repeats place 2.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(zoomed->GetPixel(3, i), zoomed->GetPixel(2, i)) << i;
        EXPECT_EQ(zoomed->GetPixel(i, 3), zoomed->GetPixel(i, 2)) << i;
    }
    // Between black and blue 200: a mixture.
    uint32_t mixed = zoomed->GetPixel(0, 1) & 0xFF;
    EXPECT_GT(mixed, 0u);
    EXPECT_LT(mixed, 200u);

    IGPBitmap* const sentinel = reinterpret_cast<IGPBitmap*>(uintptr_t{0x1234});
    IGPBitmap* result = sentinel;
    // Refused in turn: a width of 0, a negative height, an empty rectangle, one outside the 2 x 2
    // picture, a result of 16384 x 16384 = 268,435,456 pixels, and a missing out pointer. One
    // check of the sentinel at the end is enough, since a write by any of them would still be
    // there.
    EXPECT_FALSE(m_handle->Zoom(source.Get(), 0, 4, &result));
    EXPECT_FALSE(m_handle->Zoom(source.Get(), 4, -1, &result));
    EXPECT_FALSE(m_handle->Zoom(source.Get(), CGPRect(1, 1, 1, 2), 4, 4, &result));
    EXPECT_FALSE(m_handle->Zoom(source.Get(), CGPRect(5, 5, 9, 9), 4, 4, &result));
    EXPECT_FALSE(m_handle->Zoom(source.Get(), 1 << 14, 1 << 14, &result));
    EXPECT_FALSE(m_handle->Zoom(source.Get(), 4, 4, nullptr));
    EXPECT_EQ(result, sentinel);
}

TEST_F(CLQImageTransformerTest, GrayUsesTheColourEffectAndKeepsAlpha)
{
    RefPtr<CLQImageData> source = RefPtr<CLQImageData>::Adopt(new CLQImageData(2, 1, 0));
    source->SetPixelValue(0, 0, 0xFFFF0000u);
    source->SetPixelValue(0, 1, 0x800000FFu);
    source->SetHasAlpha(true);
    struct Case
    {
        const char* name;
        int8_t factor;
        uint32_t effect;
        std::vector<uint32_t> expected;
    };
    // Red weighs about 0.299 and blue about 0.114, so 255 gives 76 (0x4C) and 29 (0x1D). The
    // effect 0x300 has a low byte of 0 and so acts like effect 0. Factor 0 takes the colours to
    // black, and alpha stays 0x80 even then.
    const Case cases[] = {
        {"plain gray", 1, 0, {0xFF4C4C4Cu, 0x801D1D1Du}},
        {"only the low byte of the effect counts", 1, 0x300, {0xFF4C4C4Cu, 0x801D1D1Du}},
        {"factor 0", 0, 0, {0xFF000000u, 0x80000000u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IGPBitmap* gray = nullptr;
        ASSERT_TRUE(m_handle->Gray(source.Get(), c.factor, c.effect, &gray));
        RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(gray);
        EXPECT_EQ(TransformedPixels(gray), c.expected);
        EXPECT_TRUE(gray->HasAlpha());
    }
    EXPECT_FALSE(m_handle->Gray(source.Get(), 1, 0, nullptr));
    // Gray makes a new picture, so the source must still hold its colours after all the calls.
    EXPECT_EQ(TransformedPixels(source.Get()), (std::vector<uint32_t>{0xFFFF0000u, 0x800000FFu}));
}

TEST_F(CLQImageTransformerTest, EnhanceEqualisesBrightnessInPlace)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> pixels;
        uint8_t gray;
        std::vector<uint32_t> expected;
    };
    // A brightness moves to the share of pixels at or below it. Two of four pixels are black, so
    // black goes to 0.5 x 255 = 127.5, stored as 0x80, and the light half to 255. In a flat
    // picture the share is 1, hence white, with alpha kept. In colour the largest channel, 153,
    // rises to 255 and the others follow by about 5/3: 51 to 84 and 102 to 169.
    const Case cases[] = {
        {"half black, half light gray",
         {0xFF000000u, 0xFF000000u, 0xFFC8C8C8u, 0xFFC8C8C8u},
         1,
         {0xFF808080u, 0xFF808080u, 0xFFFFFFFFu, 0xFFFFFFFFu}},
        {"one flat colour turns white", {0x80336699u, 0x80336699u}, 1, {0x80FFFFFFu, 0x80FFFFFFu}},
        {"in colour, hue and saturation stay at full value",
         {0xFF336699u, 0xFF336699u},
         0,
         {0xFF54A9FFu, 0xFF54A9FFu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQImageData> picture =
            RefPtr<CLQImageData>::Adopt(new CLQImageData(static_cast<int>(c.pixels.size()), 1, 0));
        for (size_t i = 0; i < c.pixels.size(); ++i)
            picture->SetPixelValue(0, static_cast<int>(i), c.pixels[i]);
        m_handle->Enhance(picture.Get(), c.gray);
        EXPECT_EQ(TransformedPixels(picture.Get()), c.expected);
    }
}

TEST_F(CLQImageTransformerTest, FrameSetsAreWorkedFrameByFrame)
{
    GifFileLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.globalPalette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    for (int i = 0; i < 3; ++i) {
        GifImageLayout image;
        image.width = 3;
        image.height = 2;
        // The first pixel has index i, so the three frames differ and a mix-up between them shows.
        // The transparent index 0 occurs in the first frame only.
        image.indexes = {static_cast<uint8_t>(i), 1, 2, 3, 3, 3};
        image.control = true;
        image.delay = 10 * (i + 1);
        image.transparentIndex = 0;
        layout.images.push_back(image);
    }
    std::vector<uint8_t> file = WriteGif(layout);
    RefPtr<IGPBitmap> frames = RefPtr<IGPBitmap>::Adopt(
        m_registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
    ASSERT_EQ(frames->GetImageCount(), 3);
    IGPBitmap* turned = nullptr;
    ASSERT_TRUE(m_handle->RotateDegrees(frames.Get(), 90, 0, kTurnFill, &turned));
    RefPtr<IGPBitmap> kept = RefPtr<IGPBitmap>::Adopt(turned);
    ASSERT_EQ(turned->GetImageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* frame = static_cast<IGPBitmap*>(turned->GetFrame(i));
        auto* original = static_cast<IGPBitmap*>(frames->GetFrame(i));
        ASSERT_EQ(frame->GetWidth(), 2);
        ASSERT_EQ(frame->GetHeight(), 3);
        // The frames were given delays of 10, 20 and 30; turned frames do not carry them over.
        EXPECT_EQ(frame->GetDelay(), 0);
        EXPECT_FALSE(frame->HasAlpha());
        // The counter-clockwise rule for a frame 3 wide: result (j, k) is source (k, 2 - j), so
        // (2, 0) comes from (0, 0) and (0, 1) from (1, 2).
        EXPECT_EQ(frame->GetPixel(2, 0), original->GetPixel(0, 0));
        EXPECT_EQ(frame->GetPixel(0, 1), original->GetPixel(1, 2));
    }

    IGPBitmap* gray = nullptr;
    ASSERT_TRUE(m_handle->Gray(frames.Get(), 1, 0, &gray));
    RefPtr<IGPBitmap> keptGray = RefPtr<IGPBitmap>::Adopt(gray);
    EXPECT_EQ(gray->GetImageCount(), 3);

    // Enhancement works on every frame in place.
    m_handle->Enhance(frames.Get(), 1);
    for (int i = 0; i < 3; ++i) {
        auto* frame = static_cast<IGPBitmap*>(frames->GetFrame(i));
        uint32_t level = frame->GetPixel(1, 0) & 0xFF;
        EXPECT_EQ(level, 0xFFu) << i;
    }

    IGPBitmap* const sentinel = reinterpret_cast<IGPBitmap*>(uintptr_t{0x1234});
    IGPBitmap* result = sentinel;
    // The rectangle misses the 3 x 2 frames, so the whole call is refused and no partly filled set
    // is handed out.
    EXPECT_FALSE(m_handle->Zoom(frames.Get(), CGPRect(7, 7, 9, 9), 4, 4, &result));
    EXPECT_EQ(result, sentinel);
}

} // namespace
