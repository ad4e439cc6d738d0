/*
 * Checks CQXVSurfaceGDIBase through a small subclass that paints with plain GDI and logs its
 * bitmap draws, so that clips, alpha layers, paints, flushes and piece jobs can be judged by the
 * pixels they leave. The fixture sizes the drawer's buffer, hands the drawer's device context to
 * the back end and records that context's state; TearDown compares the state again, so a clip left
 * selected fails the test. The two tests that paint on the fixture's own back end get a buffer of
 * another size and record the state anew at their end. Brush colours carry red in bits 0-7 while
 * buffer pixels carry blue there, so red goes in as 0xFF0000FF and is read back as 0xFF0000.
 */
#include "platform_win32/win32/surface/CQXVSurfaceGDIBase.h"

#include <windows.h>

#include <vector>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "platform_win32/win32/support/WindowDouble.h"
#include "platform_win32/win32/surface/GPPaintRecord.h"
#include "platform_win32/win32/surface/GPPieceJobs.h"
#include "resource/images/CLQImageData.h"

#include <gtest/gtest.h>

namespace {

// The base with the two drawing operations the tests need: FillRect in the brush's
// colour and DrawBitmap3 copying the bitmap's pixels to the destination's corner, as GDI
// would draw them (alpha 0) while the bitmap's alpha is ignored.
class TestBackEnd final : public CQXVSurfaceGDIBase
{
public:
    // What one DrawBitmap3 call looked like. The ignore-alpha flag is copied during the call
    // because BeginAlpha3 changes it between its two draws and puts it back before returning.
    struct BitmapCall
    {
        bool noLayer;
        bool ignoreAlpha;
    };

    explicit TestBackEnd(IGPWindow* window) : CQXVSurfaceGDIBase(window) {}

    void FillRect(int left, int top, int right, int bottom, const CGPBrush* brush) override
    {
        // Without its alpha byte the brush colour has the layout of a COLORREF, red in bits 0-7. A
        // null brush paints black.
        HBRUSH gdi = ::CreateSolidBrush(brush != nullptr ? brush->GetColor() & 0xFFFFFF : 0);
        RECT r{left, top, right, bottom};
        ::FillRect(GetDC(), &r, gdi);
        ::DeleteObject(gdi);
    }
    void DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t, const CGPRect*,
                     bool noLayer) override
    {
        calls.push_back({noLayer, bitmap->GetIgnoreAlpha()});
        // The size comes from the bitmap, not from the destination, so nothing is stretched: a 3 x
        // 1 bitmap at (0, 0) goes to (0, 0)-(3, 1).
        CGPRect at(destination->left, destination->top, destination->left + bitmap->GetWidth(),
                   destination->top + bitmap->GetHeight());
        // Works on a copy, because clearing the alpha bytes in place would spoil the bitmap for
        // its owner.
        std::vector<uint32_t> pixels(bitmap->GetPixels(),
                                     bitmap->GetPixels() + bitmap->GetWidth() * bitmap->GetHeight());
        if (bitmap->GetIgnoreAlpha())
            for (uint32_t& pixel : pixels)
                pixel &= 0x00FFFFFF;
        GetDrawer()->PutPixels(pixels.data(), at, 0);
    }

    std::vector<BitmapCall> calls;
};

// A brush colour, red in bits 0-7. GDI writes it to the buffer as 0x00FF0000, which is nonzero and
// so counts as painted in PaintedBounds.
constexpr uint32_t kOpaqueRed = 0xFF0000FF;

// Records are made with new: the restore job frees them.
GPPixelSaveRecord* NewRecord(const CGPRect& area)
{
    auto* record = new GPPixelSaveRecord;
    record->area = area;
    return record;
}

class CQXVSurfaceGDIBaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The buffer has to exist before its device context can be set on the back end, and the
        // state is captured last, once that context is in place. A failed assertion here keeps the
        // test body from running.
        ASSERT_TRUE(backEnd.GetDrawer()->Resize(nullptr, CGPRect(0, 0, 20, 20), nullptr));
        backEnd.SetDC(backEnd.GetDrawer()->GetDC());
        before = CaptureDCState(backEnd.GetDC());
    }
    void TearDown() override { ExpectSameDCState(before, CaptureDCState(backEnd.GetDC())); }

    void FillAll(uint32_t color)
    {
        CGPBrush brush(color);
        backEnd.FillRect(0, 0, 20, 20, &brush);
    }
    // GDI may hold drawing back in a batch, so it is flushed before the pixels are read from
    // memory. The index assumes a buffer 20 pixels wide; the tests that resize it and still call
    // At keep that width.
    uint32_t At(int x, int y)
    {
        ::GdiFlush();
        return backEnd.GetDrawer()->GetPixels()[y * 20 + x];
    }
    // The painted pixels' bounds after filling the whole buffer red over black.
    CGPRect PaintedBounds()
    {
        backEnd.GetDrawer()->ZeroPiece(nullptr);
        CGPRect all(0, 0, 20, 20);
        // Clears the buffer directly, so red left by an earlier call is not taken for part of this
        // fill.
        backEnd.GetDrawer()->ZeroPiece(&all);
        FillAll(kOpaqueRed);
        // Grows from empty by one-pixel rectangles. With (6, 4)-(12, 12) painted, pixel (6, 4)
        // gives (6, 4, 7, 5) and pixel (11, 11) stretches the result to (12, 12). Holes inside the
        // bounds do not show, so a test of two separate areas has to probe between them.
        CGPRect bounds;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (At(x, y) != 0)
                    bounds.Union(CGPRect(x, y, x + 1, y + 1));
        return bounds;
    }

    // Declared before the back end, which takes its address on construction and is destroyed
    // first.
    WindowDouble window;
    TestBackEnd backEnd{&window};
    DCState before{};
};

// The expected rectangle takes the larger left and top, 6 and 4, and the smaller right and bottom,
// 12 and 12. Ending the inner clip has to bring back the outer one alone, and ending that has to
// free the whole buffer.
TEST_F(CQXVSurfaceGDIBaseTest, NestedIntersectingClipsDrawOnlyInTheirIntersection)
{
    CGPRectList first(CGPRect(2, 2, 12, 12));
    CGPRectList second(CGPRect(6, 4, 18, 18));
    GPClipToken* outer = backEnd.BeginClipRegion(&first, true);
    ASSERT_NE(outer, nullptr);
    EXPECT_TRUE(backEnd.HasClip());
    GPClipToken* inner = backEnd.BeginClipRegion(&second, true);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(PaintedBounds(), CGPRect(6, 4, 12, 12));
    backEnd.EndClip(inner);
    EXPECT_EQ(PaintedBounds(), CGPRect(2, 2, 12, 12));
    backEnd.EndClip(outer);
    EXPECT_FALSE(backEnd.HasClip());
    EXPECT_EQ(PaintedBounds(), CGPRect(0, 0, 20, 20));
}

// Passing false unites the region with the clip in force. With none in force there is nothing to
// widen, so no token comes back and no clip starts. An empty or null region gives no token either,
// even when intersecting.
TEST_F(CQXVSurfaceGDIBaseTest, AUnitingClipNeedsAClipInForce)
{
    CGPRectList first(CGPRect(0, 0, 4, 4));
    CGPRectList second(CGPRect(10, 10, 14, 14));
    CGPRectList empty;
    EXPECT_EQ(backEnd.BeginClipRegion(&second, false), nullptr);
    EXPECT_FALSE(backEnd.HasClip());
    EXPECT_EQ(backEnd.BeginClipRegion(&empty, true), nullptr);
    EXPECT_EQ(backEnd.BeginClipRegion(nullptr, true), nullptr);
    GPClipToken* outer = backEnd.BeginClipRegion(&first, true);
    GPClipToken* united = backEnd.BeginClipRegion(&second, false);
    ASSERT_NE(united, nullptr);
    EXPECT_EQ(PaintedBounds(), CGPRect(0, 0, 14, 14));
    // The bounds of the united clip span (0, 0)-(14, 14), but (7, 7) lies in neither rectangle and
    // must stay clear.
    EXPECT_EQ(At(7, 7), 0u);
    backEnd.EndClip(united);
    backEnd.EndClip(outer);
}

// Ending a clip below the top ends the ones above it first; a stale or foreign token does
// nothing.
TEST_F(CQXVSurfaceGDIBaseTest, EndClipAcceptsOnlyLiveTokens)
{
    CGPRectList region(CGPRect(2, 2, 12, 12));
    GPClipToken* outer = backEnd.BeginClipRegion(&region, true);
    GPClipToken* inner = backEnd.BeginClipRegion(&region, true);
    // Ends the inner clip along with the outer one, so both tokens are stale from here on and the
    // two calls further down must change nothing.
    backEnd.EndClip(outer);
    EXPECT_FALSE(backEnd.HasClip());
    ExpectSameDCState(before, CaptureDCState(backEnd.GetDC()));
    backEnd.EndClip(inner);
    backEnd.EndClip(outer);

    TestBackEnd other(nullptr);
    // Both back ends now draw on one device context, yet each has to know its own tokens.
    other.SetDC(backEnd.GetDC());
    GPClipToken* kept = backEnd.BeginClipRegion(&region, true);
    GPClipToken* foreign = other.BeginClipRegion(&region, true);
    backEnd.EndClip(foreign);
    // The address of a region was never handed out as a token, so EndClip must recognise it as
    // unknown and leave the clip in force.
    backEnd.EndClip(reinterpret_cast<GPClipToken*>(&region));
    EXPECT_TRUE(backEnd.HasClip());
    EXPECT_TRUE(other.HasClip());
    // The clips are ended in reverse order of selection, since both were put on the same device
    // context.
    other.EndClip(foreign);
    backEnd.EndClip(kept);
    EXPECT_FALSE(backEnd.HasClip());
}

// A false result from a Begin call still leaves a layer open, so the caller owes one EndAlpha
// whatever was returned. The refused cases open a pass-through layer or, at least, some layer for
// EndAlpha to close.
TEST_F(CQXVSurfaceGDIBaseTest, AlphaBracketsOpenDrawerLayers)
{
    CGPRect rect(0, 0, 10, 10);
    EXPECT_FALSE(backEnd.BeginAlpha1(&rect, 1));
    EXPECT_TRUE(backEnd.GetDrawer()->GetTopLayer()->IsPassThrough());
    backEnd.EndAlpha();
    // BeginAlpha4 takes its alpha by pointer: 128 reaches the layer as it is, and a null pointer
    // makes the call return false.
    const uint8_t half = 128;
    EXPECT_TRUE(backEnd.BeginAlpha4(&rect, &half));
    EXPECT_EQ(backEnd.GetDrawer()->GetTopLayer()->alpha, 128);
    backEnd.EndAlpha();
    EXPECT_FALSE(backEnd.BeginAlpha4(&rect, nullptr));
    EXPECT_NE(backEnd.GetDrawer()->GetTopLayer(), nullptr) << "balanced by its EndAlpha";
    backEnd.EndAlpha();
    EXPECT_TRUE(backEnd.BeginAlpha2(&rect, 0x00FF0000));
    EXPECT_EQ(backEnd.GetDrawer()->GetTopLayer()->kind, CQXVDrawerLayer::Kind::ColorKey);
    backEnd.EndAlpha();
    EXPECT_TRUE(backEnd.BeginAlpha1(nullptr, 200));
    // A null rectangle is accepted and gives a layer with an empty rectangle.
    EXPECT_TRUE(backEnd.GetDrawer()->GetTopLayer()->rect.IsEmpty());
    backEnd.EndAlpha();
    // One EndAlpha more than the five layers opened; with nothing left to close it must do no
    // harm.
    backEnd.EndAlpha();
    EXPECT_EQ(backEnd.GetDrawer()->GetTopLayer(), nullptr);

    // These brackets nest and the innermost decides: 0x101 is cut to its low byte, 1, and makes
    // colours opaque, then the 0 inside it lets colour alpha count. Once both have ended colours
    // are opaque again, which is the state without a bracket.
    backEnd.BeginForbidColorAlpha(0x101);
    EXPECT_TRUE(backEnd.GetDrawer()->ColoursOpaque()) << "the low byte, 1";
    backEnd.BeginForbidColorAlpha(0);
    EXPECT_FALSE(backEnd.GetDrawer()->ColoursOpaque());
    backEnd.EndForbidColorAlpha();
    backEnd.EndForbidColorAlpha();
    EXPECT_TRUE(backEnd.GetDrawer()->ColoursOpaque());
}

TEST_F(CQXVSurfaceGDIBaseTest, BeginAlpha3WithoutABitmapLeavesALayerOpenUntilEndAlpha)
{
    CGPRect rect(0, 0, 10, 10);
    // There is no bitmap to take a mask from, so the result is false and nothing is drawn, but the
    // pass-through layer keeps the later EndAlpha paired.
    EXPECT_FALSE(backEnd.BeginAlpha3(&rect, nullptr, 0, false));
    ASSERT_NE(backEnd.GetDrawer()->GetTopLayer(), nullptr);
    EXPECT_TRUE(backEnd.GetDrawer()->GetTopLayer()->IsPassThrough());
    EXPECT_TRUE(backEnd.calls.empty());
    backEnd.EndAlpha();
    EXPECT_EQ(backEnd.GetDrawer()->GetTopLayer(), nullptr);
}

// The bitmap is drawn twice: once without a layer so that its alpha becomes the mask,
// then, while its alpha is ignored, as the layer's opaque content.
TEST_F(CQXVSurfaceGDIBaseTest, BeginAlpha3TakesTheMaskFromTheBitmapsAlpha)
{
    FillAll(0xFFFFFFFF);
    RefPtr<CLQImageData> mask = MakeRef<CLQImageData>(3, 1, 0);
    // The three pixels are black and differ in alpha alone: clear, half and opaque. After the
    // layer is merged over white, each result shows directly which mask value was used.
    mask->GetPixels()[0] = 0x00000000;
    mask->GetPixels()[1] = 0x80000000;
    mask->GetPixels()[2] = 0xFF000000;
    mask->SetHasAlpha(true);
    CGPRect rect(0, 0, 3, 1);
    EXPECT_TRUE(backEnd.BeginAlpha3(&rect, mask.Get(), 0, false));
    CQXVDrawerLayer* layer = backEnd.GetDrawer()->GetTopLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->kind, CQXVDrawerLayer::Kind::AlphaMask);
    // The mask holds one byte per pixel, so the alpha 0x80 of the second pixel must turn up at
    // index 1.
    ASSERT_NE(layer->mask, nullptr);
    EXPECT_EQ(layer->mask[1], 0x80);
    ASSERT_EQ(backEnd.calls.size(), 2u);
    EXPECT_TRUE(backEnd.calls[0].noLayer);
    EXPECT_FALSE(backEnd.calls[0].ignoreAlpha);
    EXPECT_FALSE(backEnd.calls[1].noLayer);
    EXPECT_TRUE(backEnd.calls[1].ignoreAlpha);
    EXPECT_FALSE(mask->GetIgnoreAlpha()) << "restored";
    backEnd.EndAlpha();
    EXPECT_EQ(At(0, 0), 0xFFFFFFFFu) << "alpha 0: the white below";
    // Black at 128 of 255 over white comes to 127 by exact arithmetic; the blend's own rounding
    // gives 126, which is 0x7E.
    EXPECT_EQ(At(1, 0), 0xFF7E7E7Eu);
    EXPECT_EQ(At(2, 0), 0xFF000000u);

    // Forgets the two earlier draws, so that the emptiness checked below speaks for the second
    // BeginAlpha3 alone.
    backEnd.calls.clear();
    mask->SetHasAlpha(false);
    EXPECT_TRUE(backEnd.BeginAlpha3(&rect, mask.Get(), 0, true));
    EXPECT_EQ(backEnd.GetDrawer()->GetTopLayer()->kind, CQXVDrawerLayer::Kind::ConstantAlpha);
    EXPECT_TRUE(backEnd.calls.empty()) << "mask only, and no alpha to take";
    backEnd.EndAlpha();
}

TEST_F(CQXVSurfaceGDIBaseTest, PaintDrawsThroughTheOwnerAndPresentsOnThePaintDC)
{
    // The paint's device context is filled with 0x111111, a colour no drawing here uses, so a
    // pixel still holding it was not presented.
    GdiTestDC paintDC(30, 30, 0x00111111);
    DCState paintBefore = CaptureDCState(paintDC.Get());
    NotifierDouble notifier;
    // Runs inside Paint and draws through the back end itself, whose device context is the buffer
    // at that moment. Coordinates therefore start at the client area's corner, not at the
    // window's.
    notifier.onPaint = [&] {
        CGPBrush brush(0xFF00FF00);
        backEnd.FillRect(0, 0, 2, 2, &brush);
    };
    GPPaintRecord record{{100, 100, 125, 115}, {0, 0, 1280, 1024}, GPPaintRecord::kResized, {}};
    // The client rectangle (5, 5)-(25, 20) makes a 20 x 15 buffer whose pixel (x, y) is presented
    // at (x + 5, y + 5). So (6, 6) shows buffer pixel (1, 1) from the green square, and (8, 8)
    // shows (3, 3), which nobody drew.
    EXPECT_TRUE(backEnd.Paint(CGPRect(5, 5, 25, 20), paintDC.Get(), &notifier, &record));
    ASSERT_EQ(notifier.paints.size(), 1u);
    EXPECT_EQ(notifier.paints[0].window, &window);
    EXPECT_EQ(notifier.paints[0].value, 2u);
    EXPECT_EQ(notifier.paints[0].monitor, CGPRect(0, 0, 1280, 1024));
    EXPECT_EQ(notifier.paints[0].area, CGPRect(0, 0, 20, 15));
    EXPECT_EQ(backEnd.GetDrawer()->GetWidth(), 20);
    EXPECT_EQ(paintDC.At(6, 6) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(paintDC.At(8, 8) & 0xFFFFFF, 0u) << "the rest of the cleared buffer";
    EXPECT_EQ(paintDC.At(26, 6) & 0xFFFFFF, 0x111111u) << "outside the client rectangle";
    ExpectSameDCState(paintBefore, CaptureDCState(paintDC.Get()));

    // Only what the paint's device context lets through is presented, from the buffer's
    // same place: here a rectangle reaching past the client area's right edge.
    paintDC.Fill(0x00111111);
    notifier.onPaint = [&] {
        CGPBrush brush(0xFF0000FF);
        backEnd.FillRect(0, 0, 20, 15, &brush);
        // The small green square marks one place in the buffer, so a presentation shifted by the
        // rectangle's own offset would show red where green is expected.
        CGPBrush green(0xFF00FF00);
        backEnd.FillRect(7, 4, 9, 6, &green);
    };
    // Cut to the client rectangle this leaves (10, 8)-(25, 12). Point (24, 11) is the last pixel
    // inside, while (12, 12) is already below it because the bottom edge is exclusive.
    record.presented = CGPRect(10, 8, 28, 12);
    EXPECT_TRUE(backEnd.Paint(CGPRect(5, 5, 25, 20), paintDC.Get(), &notifier, &record));
    EXPECT_EQ(notifier.paints.back().area, CGPRect(0, 0, 20, 15)) << "the owner still draws it all";
    EXPECT_EQ(paintDC.At(12, 9) & 0xFFFFFF, 0x00FF00u) << "buffer (7, 4)";
    EXPECT_EQ(paintDC.At(11, 9) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(paintDC.At(24, 11) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(paintDC.At(6, 6) & 0xFFFFFF, 0x111111u) << "outside what was let through";
    EXPECT_EQ(paintDC.At(12, 12) & 0xFFFFFF, 0x111111u);
    EXPECT_EQ(paintDC.At(26, 9) & 0xFFFFFF, 0x111111u) << "outside the client rectangle";
    ExpectSameDCState(paintBefore, CaptureDCState(paintDC.Get()));

    // What the owner leaves undrawn is presented from a cleared buffer at every pixel let
    // through, whatever the last paint drew there.
    paintDC.Fill(0x00111111);
    // Draws nothing, so any red or green still in the buffer from the paint before would show up
    // in the loop below.
    notifier.onPaint = [] {};
    // Starts one pixel left of the client area, so the part presented is (5, 6)-(12, 9), which are
    // the bounds of the loops.
    record.presented = CGPRect(4, 6, 12, 9);
    EXPECT_TRUE(backEnd.Paint(CGPRect(5, 5, 25, 20), paintDC.Get(), &notifier, &record));
    for (int y = 6; y < 9; ++y)
        for (int x = 5; x < 12; ++x)
            EXPECT_EQ(paintDC.At(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    EXPECT_EQ(paintDC.At(4, 6) & 0xFFFFFF, 0x111111u) << "outside the client rectangle";
    EXPECT_EQ(paintDC.At(12, 9) & 0xFFFFFF, 0x111111u) << "outside what was let through";
    // The paints replaced the 20 x 20 buffer that SetUp captured the state for, so TearDown needs
    // one taken from the new buffer.
    before = CaptureDCState(backEnd.GetDC());
}

// A paint that shows part of the window cuts the owner's drawing to that part, clips
// pushed meanwhile included, without the owner seeing a clip of its own: the buffer around
// keeps the last full paint. A new buffer is drawn whole, and after the paint drawing
// reaches the whole buffer again.
TEST_F(CQXVSurfaceGDIBaseTest, APaintShowingPartOfTheWindowDrawsOnlyThatPart)
{
    // Colours as the brushes take them, and the pixels GDI makes of them (blue in bits 0-7).
    constexpr uint32_t kGreen = 0xFF00FF00;
    constexpr uint32_t kBlue = 0xFFFF0000;
    constexpr uint32_t kRedPixel = 0xFF0000;
    constexpr uint32_t kGreenPixel = 0x00FF00;
    constexpr uint32_t kBluePixel = 0x0000FF;
    GdiTestDC paintDC(30, 30, 0x00111111);
    NotifierDouble notifier;
    const CGPRect client(5, 5, 25, 25);
    GPPaintRecord record{{100, 100, 125, 125}, {0, 0, 1280, 1024}, GPPaintRecord::kPaint, {}};
    // The first paint names no presented part and fills the whole buffer red. That red is what
    // must survive around the partial paint.
    notifier.onPaint = [&] { FillAll(kOpaqueRed); };
    EXPECT_TRUE(backEnd.Paint(client, paintDC.Get(), &notifier, &record));

    // Starts as true so that the later check fails if the owner's callback is never run.
    bool ownerSawClip = true;
    notifier.onPaint = [&] {
        ownerSawClip = backEnd.HasClip();
        FillAll(kGreen);
        CGPRectList all(CGPRect(0, 0, 20, 20));
        GPClipToken* inner = backEnd.BeginClipRegion(&all, true);
        CGPRectList corner(CGPRect(0, 0, 3, 3));
        // Uniting with a corner outside the shown part is the hard case: the clip pushed by the
        // owner grows, yet the blue fill still must not reach (0, 0)-(3, 3).
        GPClipToken* united = backEnd.BeginClipRegion(&corner, false);
        FillAll(kBlue);
        backEnd.EndClip(united);
        backEnd.EndClip(inner);
    };
    record.presented = CGPRect(10, 8, 28, 12); // the buffer's (5, 3)-(20, 7)
    EXPECT_TRUE(backEnd.Paint(client, paintDC.Get(), &notifier, &record));
    EXPECT_FALSE(ownerSawClip);
    struct Case
    {
        const char* name;
        int x;
        int y;
        uint32_t expected;
    };
    // The points sit on both sides of the edges of (5, 3)-(20, 7): (5, 3) and (19, 6) are its
    // first and last pixels, while (4, 3), (5, 2) and (19, 7) lie one step outside.
    const Case kCases[] = {
        {"shown", 5, 3, kBluePixel},     {"shown, far corner", 19, 6, kBluePixel},
        {"left of it", 4, 3, kRedPixel}, {"above it", 5, 2, kRedPixel},
        {"below it", 19, 7, kRedPixel},  {"the united corner", 1, 1, kRedPixel},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At(c.x, c.y) & 0xFFFFFF, c.expected);
    }
    EXPECT_EQ(paintDC.At(10, 8) & 0xFFFFFF, kBluePixel);

    FillAll(kGreen);
    EXPECT_EQ(At(0, 0) & 0xFFFFFF, kGreenPixel) << "drawing after the paint is not cut";

    notifier.onPaint = [&] {
        CGPRectList all(CGPRect(0, 0, 20, 20));
        // The token is dropped on purpose, leaving Paint to end the clip. Checking it against null
        // proves that a clip really was pushed.
        EXPECT_NE(backEnd.BeginClipRegion(&all, true), nullptr); // never ended
    };
    EXPECT_TRUE(backEnd.Paint(client, paintDC.Get(), &notifier, &record));
    EXPECT_FALSE(backEnd.HasClip()) << "a clip left open ends with the paint";
    FillAll(kBlue);
    EXPECT_EQ(At(0, 0) & 0xFFFFFF, kBluePixel) << "and the cut with it";

    notifier.onPaint = [&] { FillAll(kBlue); };
    // The client height drops from 20 to 10, so the buffer is made anew and holds no earlier
    // picture to keep. The record still shows only (10, 8)-(20, 10) of it, yet (0, 9), outside
    // that part, must be blue too.
    EXPECT_TRUE(backEnd.Paint(CGPRect(0, 0, 20, 10), paintDC.Get(), &notifier, &record));
    EXPECT_EQ(At(0, 9) & 0xFFFFFF, kBluePixel) << "a new buffer is drawn whole";
    before = CaptureDCState(backEnd.GetDC());
}

// Adds a real 30 x 30 window, so that what Flush and the present jobs put on it can be read back.
// The window is declared before the double that takes its handle.
class FlushTest : public CQXVSurfaceGDIBaseTest
{
protected:
    // A back end of the shown window after a paint of its 20 x 20 client area, with the
    // buffer filled white.
    void PaintWhite(TestBackEnd& backEnd)
    {
        NotifierDouble notifier;
        backEnd.Paint(CGPRect(0, 0, 20, 20), paintDC.Get(), &notifier, nullptr);
        // Filled after the paint, so the white is in the buffer but has not been presented.
        CGPBrush white(0xFFFFFFFF);
        backEnd.FillRect(0, 0, 20, 20, &white);
    }

    TestWindow shown{30, 30};
    WindowDouble live{shown.Get()};
    GdiTestDC paintDC{20, 20, 0};
};

TEST_F(FlushTest, FlushPresentsTheRectangleOnTheWindow)
{
    TestBackEnd flushing(&live);
    NotifierDouble notifier;
    // The client area starts at (2, 2), so window point (4, 4) corresponds to buffer pixel (2, 2).
    flushing.Paint(CGPRect(2, 2, 22, 22), paintDC.Get(), &notifier, nullptr);
    CGPBrush brush(0xFF0000FF);
    flushing.FillRect(0, 0, 20, 20, &brush);
    // The window's pixels are read as COLORREFs, red in bits 0-7: this blue reads as 0xFF0000 and
    // the buffer's red as 0x0000FF.
    shown.Fill(RGB(0, 0, 255));

    // Left equals right, so the rectangle is empty despite its height. Neither it nor a null
    // rectangle may present anything, even when forced.
    CGPRect empty(5, 5, 5, 9);
    flushing.Flush(&empty, true);
    flushing.Flush(nullptr, true);
    EXPECT_EQ(shown.PixelAt(6, 6), 0xFF0000u) << "nothing presented";
    CGPRect rect(4, 4, 8, 8);
    flushing.Flush(&rect, false);
    EXPECT_EQ(shown.PixelAt(5, 5), 0x0000FFu) << "buffer pixel (2, 2) at the rectangle";
    EXPECT_EQ(shown.PixelAt(9, 9), 0xFF0000u);

    // This double was given no real window, so the call just has to return without presenting.
    TestBackEnd windowless(&window);
    windowless.Flush(&rect, true);
}

TEST_F(FlushTest, APerPixelLayeredWindowIsPresentedOnlyWhenForced)
{
    WindowDouble layered(shown.Get(), true);
    TestBackEnd flushing(&layered);
    ASSERT_TRUE(flushing.GetDrawer()->IsPerPixel());
    ASSERT_TRUE(flushing.GetDrawer()->Resize(nullptr, CGPRect(0, 0, 30, 30), nullptr));
    CGPRect rect(0, 0, 10, 10);
    flushing.Flush(&rect, false);
    // The layered style serves as the sign of a presentation: it must still be missing after the
    // unforced flush and be set by the forced one.
    EXPECT_EQ(::GetWindowLongPtrW(shown.Get(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    flushing.Flush(&rect, true);
    EXPECT_NE(::GetWindowLongPtrW(shown.Get(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

// Two records saved over overlapping areas, the second after something was drawn, give
// back the pixels from before the first save once both are restored in order.
TEST_F(FlushTest, PieceJobsRestoreTheOriginalPixelsOfLinkedRecords)
{
    TestBackEnd jobs(&live);
    PaintWhite(jobs);
    // Started after the first paint, so the buffer made there is not counted and the zero at the
    // end covers the jobs alone.
    GdiLeakCheck leaks;

    // The areas overlap in (6, 6)-(10, 10). The first save sees white there, and the second also
    // sees the red square drawn at (7, 7)-(9, 9) in between. Restored after the first, the second
    // record must not bring that red back, which is why the two are linked.
    auto* first = NewRecord({2, 2, 10, 10});
    auto* second = NewRecord({6, 6, 14, 14});
    first->linked = second;
    jobs.RunPieceJob(2, first, nullptr, false);
    CGPBrush red(kOpaqueRed);
    jobs.FillRect(7, 7, 9, 9, &red);
    jobs.RunPieceJob(2, second, nullptr, false);
    jobs.FillRect(0, 0, 20, 20, &red);
    // Restores first and then second within one batch. The batch and its records are made with new
    // and handed over, so none of the three pointers may be used after the job has run.
    auto* batch = new GPPieceBatch{{}, {{3, first}, {3, second}}};
    shown.Fill(RGB(0, 0, 0));
    jobs.RunPieceJob(4, batch, nullptr, false);
    ::GdiFlush();
    uint32_t* pixels = jobs.GetDrawer()->GetPixels();
    EXPECT_EQ(pixels[8 * 20 + 8] & 0xFFFFFF, 0xFFFFFFu) << "the overlap";
    EXPECT_EQ(pixels[3 * 20 + 3] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixels[13 * 20 + 13] & 0xFFFFFF, 0xFFFFFFu);
    // Index 3 * 20 + 13 is the pixel (13, 3): right of the first area, above the second, and so
    // still red.
    EXPECT_EQ(pixels[3 * 20 + 13] & 0xFFFFFF, 0xFF0000u) << "outside both areas";
    // The two areas unite to (2, 2)-(14, 14). That rectangle takes in (13, 3), which neither
    // record covers, so its red is presented; (15, 3) lies beyond it and stays black.
    EXPECT_EQ(shown.PixelAt(13, 3), 0x0000FFu) << "one present of the united area";
    EXPECT_EQ(shown.PixelAt(15, 3), 0u);
    EXPECT_EQ(leaks.Leaked(), 0);
}

TEST_F(FlushTest, PieceJobsSkipBadRecords)
{
    TestBackEnd jobs(&live);
    PaintWhite(jobs);

    // Lies wholly outside the 20 x 20 buffer, so there are no pixels to save and the record's
    // saved pointer stays null.
    auto* outside = NewRecord({30, 30, 40, 40});
    jobs.RunPieceJob(2, outside, nullptr, false);
    EXPECT_EQ(outside->saved, nullptr);
    auto* invalid = NewRecord({0, 0, 4, 4});
    jobs.RunPieceJob(2, invalid, nullptr, false);
    invalid->valid = false;
    auto* mismatched = NewRecord({0, 0, 4, 4});
    jobs.RunPieceJob(2, mismatched, nullptr, false);
    // The saved pixels cover 4 x 4, and the record now claims 8 x 8. Restoring by that claim would
    // read past them, so the job has to turn the record down.
    mismatched->clamped = CGPRect(0, 0, 8, 8);
    CGPBrush red(kOpaqueRed);
    jobs.FillRect(0, 0, 20, 20, &red);
    // Collects what the restore jobs put back. It has to stay empty, since all three records are
    // refused.
    CGPRect area;
    jobs.RunPieceJob(3, outside, &area, false);
    jobs.RunPieceJob(3, invalid, &area, false);
    jobs.RunPieceJob(3, mismatched, &area, false);
    EXPECT_TRUE(area.IsEmpty());
    ::GdiFlush();
    EXPECT_EQ(jobs.GetDrawer()->GetPixels()[0] & 0xFFFFFF, 0xFF0000u) << "nothing restored";
    jobs.RunPieceJob(3, nullptr, &area, false);
    // The pointer is to a local here, so this job number must leave it alone and not free it.
    jobs.RunPieceJob(9, &area, &area, true);
    // The present job gets a rectangle made with new, which the test does not free itself.
    jobs.RunPieceJob(1, new CGPRect(0, 0, 4, 4), nullptr, true);
    EXPECT_EQ(shown.PixelAt(1, 1), 0x0000FFu) << "a present job presents at once";
}

TEST_F(CQXVSurfaceGDIBaseTest, CopyToBitmapOfARectanglePartlyOutside)
{
    FillAll(0xFF00FF00);
    // Cut to the buffer, the rectangle becomes (15, 0)-(20, 4), so the bitmap is 5 x 4 and not the
    // 10 x 7 asked for.
    CGPRect rect(15, -3, 25, 4);
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(backEnd.GetPieces()->CopyToBitmap(&rect));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 5);
    EXPECT_EQ(bitmap->GetHeight(), 4);
    EXPECT_EQ(bitmap->GetPixel(3, 4) & 0xFFFFFF, 0x00FF00u);
}

} // namespace
