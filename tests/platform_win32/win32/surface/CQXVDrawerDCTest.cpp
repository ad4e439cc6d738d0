/*
 * Tests a drawer that paints into a memory buffer of 32-bit pixels through a stack of layers.
 * Opening a saving layer sets aside the pixels under its rectangle and fills the area; drawing
 * then goes into the buffer, by GDI or by direct pixel writes, and closing the layer composes the
 * result with what was saved. The early tests check single rules with worked numbers on an 8 x 8
 * buffer. The last one runs random layers against a pixel-by-pixel reference, whose expected
 * buffer has to be computed before the layer is closed.
 */
#include "platform_win32/win32/surface/CQXVDrawerDC.h"

#include <windows.h>

#include <random>
#include <vector>

#include "GP/IGPPieceData.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/painting/pieces/CGPPieceData.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "resource/images/CLQImageData.h"

#include <gtest/gtest.h>

namespace {

// The composition's products: value * alpha / 256, a full alpha counting as one.
uint32_t Times(uint32_t value, uint32_t alpha)
{
    // The product is taken before the shift: 200 x 128 >> 8 = 100.
    return alpha == 255 ? value : value * alpha >> 8;
}

uint32_t AlphaTimes(uint32_t first, uint32_t second)
{
    // Times lets only a full second factor through, so a full first one is handled here; 255 with
    // 100 gives 100 in either order.
    return first == 255 ? second : Times(first, second);
}

class CQXVDrawerDCTest : public testing::Test
{
protected:
    explicit CQXVDrawerDCTest(bool perPixel = false) : drawer(perPixel) {}

    void SetUp() override { ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(0, 0, 8, 8), nullptr)); }
    void TearDown() override
    {
        // The drawer's destructor runs after TearDown, so its GDI objects have to be freed here
        // before they are counted.
        drawer.Clear();
        EXPECT_EQ(leaks.Leaked(), 0);
    }

    // What GDI draws: the colour's RGB with alpha 0.
    void Draw(const CGPRect& rect, COLORREF color)
    {
        HBRUSH brush = ::CreateSolidBrush(color);
        RECT r{rect.left, rect.top, rect.right, rect.bottom};
        ::FillRect(drawer.GetDC(), &r, brush);
        ::DeleteObject(brush);
    }
    uint32_t At(int x, int y)
    {
        ::GdiFlush();
        // GDI may still hold drawing calls in its batch, so the flush above must come before the
        // memory is read.
        return drawer.GetPixels()[y * drawer.GetWidth() + x];
    }
    void Set(int x, int y, uint32_t pixel)
    {
        ::GdiFlush();
        drawer.GetPixels()[y * drawer.GetWidth() + x] = pixel;
    }

    // Declared before the drawer, so it is constructed first and its count starts without the
    // drawer's objects.
    GdiLeakCheck leaks;
    CQXVDrawerDC drawer;
};

TEST_F(CQXVDrawerDCTest, AnAlphaLayerBlendsWhatWasDrawnOverWhatItSaved)
{
    Draw({0, 0, 8, 8}, RGB(255, 255, 255));
    EXPECT_TRUE(drawer.OpenAlphaLayer({2, 2, 6, 6}, 128, false, NoPixel));
    // Opening the layer fills its rectangle with NoPixel, which is how closing tells undrawn
    // pixels from black ones.
    EXPECT_EQ(At(2, 2), NoPixel);
    Draw({2, 2, 4, 6}, RGB(0, 0, 0));
    drawer.CloseLayer();
    EXPECT_EQ(At(3, 3), 0xFF7E7E7Eu) << "(0 x 128 + 255 x 127) >> 8 = 126";
    EXPECT_EQ(At(5, 3), kDibWhite) << "undrawn: the saved pixel";
    EXPECT_EQ(At(1, 1), kDibWhite) << "outside the layer";
    EXPECT_EQ(drawer.GetTopLayer(), nullptr);
}

TEST_F(CQXVDrawerDCTest, AKeyLayerShowsWhatLiesBelowWhereTheKeyWasDrawn)
{
    Draw({0, 0, 8, 8}, RGB(0, 0, 200));
    // The key is laid out as a buffer pixel, with red in bits 16-23, while RGB() puts red in bits
    // 0-7; both name the same red.
    EXPECT_TRUE(drawer.OpenKeyLayer({0, 0, 8, 8}, 0x00FF0000));
    Draw({0, 0, 4, 8}, RGB(255, 0, 0));
    Draw({4, 0, 8, 8}, RGB(0, 255, 0));
    drawer.CloseLayer();
    EXPECT_EQ(At(1, 1), 0xFF0000C8u) << "red shows the blue below";
    EXPECT_EQ(At(6, 1), 0xFF00FF00u) << "other colours stay, opaque and whole";
}

// A full alpha counts as one wherever a layer multiplies by it: what is drawn opaque reads
// back as drawn, with no channel a step short (a shift by 8 alone gives 254 for 255).
TEST_F(CQXVDrawerDCTest, AFullAlphaLeavesEveryChannelWhole)
{
    struct Case
    {
        const char* name;
        bool own; // the pixel is set with its own alpha instead of drawn by GDI
        uint32_t pixel;
        uint32_t expected;
    };
    // For drawn rows the pixel is a COLORREF, for own rows a buffer pixel with alpha on top. In
    // the last row the saved blue of 64 shows through: (1 x 128 + 64 x 127) >> 8 = 32, or 0x20.
    const Case kCases[] = {
        {"drawn white", false, RGB(255, 255, 255), 0xFFFFFFFFu},
        {"drawn colour", false, RGB(255, 128, 1), 0xFFFF8001u},
        {"own full alpha", true, 0xFFFF8001u, 0xFFFF8001u},
        {"own half alpha: (255 x 128 + 0 x 127) >> 8, ...", true, 0x80FF8001u, 0xFF7F4020u},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A Resize to the same size zeroes the pixels, so no case sees the one before.
        ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(0, 0, 8, 8), nullptr));
        Draw({0, 0, 8, 8}, RGB(0, 0, 64)); // saved under the layer
        ASSERT_TRUE(drawer.OpenAlphaLayer({0, 0, 8, 8}, 255, false, NoPixel));
        if (c.own)
            Set(3, 3, c.pixel);
        else
            Draw({3, 3, 4, 4}, c.pixel);
        drawer.CloseLayer();
        EXPECT_EQ(At(3, 3), c.expected);
    }
}

class LayeredDrawerTest : public CQXVDrawerDCTest
{
protected:
    LayeredDrawerTest() : CQXVDrawerDCTest(true) {}
};

// The bottom layer of a per-pixel layered window: what nothing covered is transparent
// black, and colours are premultiplied for UpdateLayeredWindow.
TEST_F(LayeredDrawerTest, TheBottomLayerLeavesUndrawnPixelsTransparentAndPremultiplies)
{
    EXPECT_TRUE(drawer.IsPerPixel());
    // Resize left the buffer at 0, which at the bottom means nothing lies below, so drawn pixels
    // are premultiplied instead of blended.
    EXPECT_TRUE(drawer.OpenAlphaLayer({0, 0, 8, 8}, 128, false, NoPixel));
    // Green 100 becomes 50 and blue 50 becomes 25, the 0x32 and 0x19 of the expected pixel.
    Draw({0, 0, 2, 2}, RGB(200, 100, 50));
    Set(5, 5, 0x01FFFFFF);
    drawer.CloseLayer();
    EXPECT_EQ(At(0, 0), 0x80643219u) << "alpha 128, red 200 x 128 >> 8 = 100";
    EXPECT_EQ(At(4, 4), 0u);
    EXPECT_EQ(At(5, 5), 0u) << "own alpha 1 x 128 >> 8 = 0";
}

// An opaque bottom layer hands the layered window its colours as drawn: premultiplying by
// a full alpha changes nothing.
TEST_F(LayeredDrawerTest, TheBottomLayerKeepsOpaqueColoursWhole)
{
    struct Case
    {
        const char* name;
        bool own;
        uint32_t pixel;
        uint32_t expected;
    };
    // Half alpha scales each channel by 128 / 256: 255 gives 0x7F, 128 gives 0x40, and 1 rounds
    // down to 0.
    const Case kCases[] = {
        {"drawn white", false, RGB(255, 255, 255), 0xFFFFFFFFu},
        {"drawn colour", false, RGB(255, 128, 1), 0xFFFF8001u},
        {"own full alpha", true, 0xFFFF8001u, 0xFFFF8001u},
        {"own half alpha", true, 0x80FF8001u, 0x807F4000u},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(0, 0, 8, 8), nullptr));
        ASSERT_TRUE(drawer.OpenAlphaLayer({0, 0, 8, 8}, 255, false, NoPixel));
        if (c.own)
            Set(3, 3, c.pixel);
        else
            Draw({3, 3, 4, 4}, c.pixel);
        drawer.CloseLayer();
        EXPECT_EQ(At(3, 3), c.expected);
    }
}

TEST_F(CQXVDrawerDCTest, LayersAreClampedToTheBufferAndTheLayerBelow)
{
    // An alpha below 2 counts as invisible, so nothing is saved and the call answers false. The
    // layer is still pushed and needs its CloseLayer.
    EXPECT_FALSE(drawer.OpenAlphaLayer({0, 0, 8, 8}, 1, false, NoPixel));
    EXPECT_TRUE(drawer.GetTopLayer()->IsPassThrough());
    EXPECT_EQ(At(3, 3), 0u) << "a pass-through layer fills nothing";
    drawer.CloseLayer();

    drawer.OpenAlphaLayer({-5, -5, 4, 4}, 255, false, NoPixel);
    EXPECT_EQ(drawer.GetTopLayer()->rect, CGPRect(0, 0, 4, 4));
    // The part allowed is the layer below, not the whole buffer: (2, 2, 10, 10) is cut to (2, 2,
    // 4, 4).
    drawer.OpenAlphaLayer({2, 2, 10, 10}, 255, false, NoPixel);
    EXPECT_EQ(drawer.GetTopLayer()->rect, CGPRect(2, 2, 4, 4));
    // The total runs over the whole stack at four bytes a pixel: 16 pixels below and 4 here make
    // 64 + 16 = 80.
    EXPECT_EQ(drawer.GetTopLayer()->savedTotal, 4u * 4 * 4 + 2 * 2 * 4);
    drawer.OpenAlphaLayer({20, 20, 30, 30}, 255, false, NoPixel);
    EXPECT_TRUE(drawer.GetTopLayer()->rect.IsEmpty());
    EXPECT_TRUE(drawer.GetTopLayer()->IsPassThrough());
    drawer.CloseLayer();
    drawer.CloseLayer();
    drawer.CloseLayer();
    // Three layers were open, so this fourth call meets an empty stack and must do nothing.
    drawer.CloseLayer();
    EXPECT_EQ(At(1, 1), 0u) << "nothing drawn, nothing changed";
}

// Every paint opens its layers again: the pixels they save go where the last paint's did
// at the same depth, not in memory fresh from the system; below the kept depths a layer's
// room goes with it.
TEST_F(CQXVDrawerDCTest, LayersSaveIntoTheRoomKeptForTheirDepth)
{
    // Two more than the kept depths, so that both kinds of room are used.
    constexpr int kDepths = static_cast<int>(CQXVDrawerDC::kKeptStoreDepths) + 2;
    std::vector<uint32_t*> firstPaint;
    uint32_t firstDrawn = 0;
    for (int paint = 0; paint < 2; ++paint) {
        Draw({0, 0, 8, 8}, RGB(255, 255, 255));
        for (int depth = 0; depth < kDepths; ++depth) {
            // Each layer is one pixel smaller each way than the one below, which gives every depth
            // a saved size of its own.
            drawer.OpenAlphaLayer({0, 0, 8 - depth, 8 - depth}, 255, false, NoPixel);
            uint32_t* saved = drawer.GetTopLayer()->saved;
            ASSERT_NE(saved, nullptr);
            if (paint == 0) {
                firstPaint.push_back(saved);
            } else if (depth < static_cast<int>(CQXVDrawerDC::kKeptStoreDepths)) {
                // Deeper layers are not compared, because their memory is released on closing and
                // may come back at any address.
                EXPECT_EQ(saved, firstPaint[depth]) << "depth " << depth;
            }
        }
        Draw({0, 0, 2, 2}, RGB(0, 0, 0));
        for (int depth = 0; depth < kDepths; ++depth)
            drawer.CloseLayer();
        // Each opaque layer rounds the blend down a little: near black, the same each paint.
        if (paint == 0)
            firstDrawn = At(1, 1);
        EXPECT_EQ(At(1, 1), firstDrawn) << "paint " << paint;
        EXPECT_LT(At(1, 1) & 0xFF, 0x10u) << "paint " << paint << ": drawn through every layer";
        // Only the layer at depth 0 reaches column 7, and nothing was drawn there, so its saved
        // white returns.
        EXPECT_EQ(At(7, 7), kDibWhite) << "paint " << paint << ": the saved pixel";
        // Counted in pixels with all layers closed: 64 + 49 + 36 + 25 = 174, the sizes of the
        // first four depths.
        EXPECT_EQ(drawer.KeptSavedPixels(), 8u * 8 + 7 * 7 + 6 * 6 + 5 * 5) << "paint " << paint;
    }
    drawer.Clear();
    EXPECT_EQ(drawer.KeptSavedPixels(), 0u);
}

TEST_F(CQXVDrawerDCTest, LayersBeyondTheSavedLimitArePassThrough)
{
    drawer.OpenAlphaLayer({0, 0, 8, 8}, 255, false, NoPixel);
    // Raising the total by hand reaches the limit without saving that many pixels.
    drawer.GetTopLayer()->savedTotal = CQXVDrawerDC::kSavedLimit;
    drawer.OpenAlphaLayer({0, 0, 8, 8}, 255, false, NoPixel);
    EXPECT_TRUE(drawer.GetTopLayer()->IsPassThrough());
    // A pass-through layer saves nothing, so it carries the total on unchanged.
    EXPECT_EQ(drawer.GetTopLayer()->savedTotal, CQXVDrawerDC::kSavedLimit);
    drawer.CloseLayer();
    drawer.CloseLayer();
}

TEST_F(CQXVDrawerDCTest, FiguresUseALayerOnlyWhileColourAlphaIsInForce)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> colorAlpha;
        std::vector<uint32_t> holes;
        uint8_t alpha;
        bool direct;
        bool passThrough;
    };
    // A colour alpha of 0 puts alpha in force and 1 leaves colours opaque. In the row with two
    // values each, the last pushed are 0 for colour alpha and 1 for the hole. Direct means
    // BeginFigure opened no layer.
    const Case cases[] = {
        {"no bracket", {}, {}, 100, true, false},
        {"colours opaque", {1}, {}, 100, true, false},
        {"alpha 100", {0}, {}, 100, false, false},
        {"alpha 0: drawn straight in, so skipped", {0}, {}, 0, true, false},
        {"alpha 0 in a hole", {0}, {1}, 0, false, true},
        {"alpha 1 in a hole", {1, 0}, {0, 1}, 1, false, true},
        {"a hole that is not 1", {0}, {2}, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t value : c.colorAlpha)
            drawer.PushColorAlpha(value);
        for (uint32_t value : c.holes)
            drawer.PushHole(value);
        bool direct = drawer.BeginFigure({0, 0, 4, 4}, c.alpha, false);
        EXPECT_EQ(direct, c.direct);
        if (!direct) {
            ASSERT_NE(drawer.GetTopLayer(), nullptr);
            EXPECT_EQ(drawer.GetTopLayer()->IsPassThrough(), c.passThrough);
            // A pass-through layer records the figure's alpha too, because closing it inside a
            // hole still fades by that value.
            EXPECT_EQ(drawer.GetTopLayer()->alpha, c.alpha);
        }
        // EndFigure needs the answer of BeginFigure to know whether there is a layer to close.
        drawer.EndFigure(direct);
        EXPECT_EQ(drawer.GetTopLayer(), nullptr);
        // The pops match the row's pushes, so the next row starts with opaque colours.
        for (size_t i = 0; i < c.colorAlpha.size(); ++i)
            drawer.PopColorAlpha();
        for (size_t i = 0; i < c.holes.size(); ++i)
            drawer.PopHole();
        EXPECT_TRUE(drawer.ColoursOpaque());
    }
}

// Inside a hole a figure of alpha 0 or 1 lands in the buffer through a pass-through
// layer, which fades it when it closes: alpha 0 leaves the pixels undrawn.
TEST_F(CQXVDrawerDCTest, HolesFadeWhatPassThroughFiguresDrew)
{
    drawer.PushColorAlpha(0);
    drawer.PushHole(1);
    // Alpha 0 inside a hole gives a pass-through layer, so the drawing lands in the buffer itself
    // and is wiped when the layer closes, even the pixel whose own alpha is 0xC8.
    bool direct = drawer.BeginFigure({0, 0, 8, 8}, 0, false);
    Draw({0, 0, 2, 2}, RGB(10, 20, 30));
    Set(4, 4, 0xC8FFFFFF);
    drawer.EndFigure(direct);
    EXPECT_EQ(At(0, 0), NoPixel);
    EXPECT_EQ(At(4, 4), NoPixel);
    EXPECT_EQ(At(7, 7), NoPixel) << "the whole layer";

    // Zeroed pixels count as nothing below at the bottom, which the second half relies on.
    ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(0, 0, 8, 8), nullptr));
    drawer.PushColorAlpha(0);
    drawer.PushHole(1);
    direct = drawer.BeginFigure({0, 0, 8, 8}, 128, false);
    EXPECT_FALSE(direct);
    // Alpha 0 marks a pixel as GDI would leave it, so it takes the layer's 128, and green becomes
    // 255 x 128 >> 8 = 127, or 0x7F.
    Set(4, 4, 0x0000FF00);
    drawer.EndFigure(direct);
    EXPECT_EQ(At(4, 4), 0x80007F00u) << "drawn over nothing at the bottom: alpha 128, premultiplied";
    EXPECT_EQ(At(5, 5), 0u) << "the bottom layer's undrawn pixels are transparent";
}

TEST_F(CQXVDrawerDCTest, ForbidAndAlphaRegionsLimitTheBlend)
{
    Draw({0, 0, 8, 8}, RGB(255, 255, 255));
    drawer.OpenAlphaLayer({2, 2, 8, 8}, 255, false, NoPixel);
    // Given in buffer coordinates, this covers the single pixel (2, 2), the first of the layer.
    CGPRectList forbid(CGPRect(2, 2, 3, 3));
    drawer.SetForbidAlpha(&forbid);
    Draw({2, 2, 8, 8}, RGB(0, 0, 0));
    drawer.CloseLayer();
    // GDI writes black with alpha 0, so a pixel left out of the blend reads as plain 0 instead of
    // opaque black.
    EXPECT_EQ(At(2, 2), 0u) << "forbidden: left as drawn into the layer";
    EXPECT_EQ(At(3, 3), 0xFF000000u);

    drawer.OpenAlphaLayer({0, 0, 8, 8}, 255, false, NoPixel);
    CGPRectList region(CGPRect(0, 0, 4, 8));
    drawer.SetAlphaRegion(&region);
    Draw({0, 0, 8, 8}, RGB(0, 0, 255));
    drawer.CloseLayer();
    EXPECT_EQ(At(1, 1), 0xFF0000FFu) << "blue at alpha 255 over white";
    EXPECT_EQ(At(6, 6), 0x000000FFu) << "outside the alpha region: left as drawn";

    drawer.OpenAlphaLayer({0, 0, 8, 8}, 255, false, NoPixel);
    drawer.SetAlphaRegion(&region);
    // Lifts the region set just before, so (6, 6) is blended again and comes out opaque.
    drawer.SetAlphaFull();
    Draw({0, 0, 8, 8}, RGB(0, 255, 0));
    drawer.CloseLayer();
    EXPECT_EQ(At(6, 6), 0xFF00FF00u);
    // No layer is open any more; both calls have to cope with an empty stack.
    drawer.SetAlphaFull();
    drawer.SetForbidAlpha(&region);
}

// Inside an envelope hole a drawn pixel whose alpha would fade to 0 or 1 keeps its own.
TEST_F(CQXVDrawerDCTest, EnvelopeHolesKeepAlphaThatWouldVanish)
{
    for (bool envelope : {false, true}) {
        SCOPED_TRACE(envelope ? "envelope hole" : "no envelope hole");
        if (envelope)
            drawer.PushEnvelopeHole(1);
        // With this layer underneath, the inner one saves NoPixel, so its drawing lies over
        // nothing and keeps an alpha instead of being blended.
        drawer.OpenAlphaLayer({0, 0, 8, 8}, 255, false, NoPixel);
        drawer.OpenAlphaLayer({0, 0, 8, 8}, 2, false, NoPixel);
        Set(1, 1, 0x64123456);
        drawer.CloseLayer();
        // Own alpha 0x64 is 100, and 100 x 2 >> 8 = 0. Without the envelope hole that is stored as
        // 1, the least a drawn pixel keeps in a nested layer; with it the pixel stays at 100.
        EXPECT_EQ(At(1, 1) >> 24, envelope ? 100u : 1u);
        drawer.CloseLayer();
        if (envelope)
            drawer.PopEnvelopeHole();
    }
}

TEST_F(CQXVDrawerDCTest, MaskLayersTakeTheirAlphaFromTheMask)
{
    Draw({0, 0, 8, 8}, RGB(255, 255, 255));
    CQXVDrawerLayer* layer = drawer.PushLayer(false, {0, 0, 4, 1}, 0);
    layer->kind = CQXVDrawerLayer::Kind::AlphaMask;
    drawer.AllocateMask(*layer);
    ASSERT_NE(layer->mask, nullptr);
    // A new mask starts at full alpha, so places nobody sets are drawn opaque.
    EXPECT_EQ(layer->mask[3], 255);
    const uint32_t alphas[] = {0x00000000, 0x80000000, 0xFF000000, 0x01000000};
    // The mask is first put into the buffer as pixels, and TakeAlpha then moves their top bytes
    // into the mask.
    drawer.PutPixels(alphas, {0, 0, 4, 1}, 0);
    drawer.TakeAlpha(layer->mask.get(), {0, 0, 4, 1});
    EXPECT_EQ(layer->mask[1], 0x80);
    // TakeAlpha resets the pixels it read to NoPixel, so the mask's carrier does not count as
    // drawing.
    EXPECT_EQ(At(1, 0), NoPixel);
    Draw({0, 0, 4, 1}, RGB(0, 0, 0));
    drawer.CloseLayer();
    EXPECT_EQ(At(0, 0), 0xFFFFFFFFu) << "mask 0: what lay below, opaque";
    // Mask 0x80 blends black over white: 255 x 127 >> 8 = 126, or 0x7E.
    EXPECT_EQ(At(1, 0), 0xFF7E7E7Eu);
    EXPECT_EQ(At(2, 0), 0xFF000000u);

    CQXVDrawerLayer* passThrough = drawer.PushLayer(true, {0, 0, 4, 1}, 0);
    drawer.AllocateMask(*passThrough);
    // A pass-through layer has no saved pixels to blend with, so it gets no mask.
    EXPECT_EQ(passThrough->mask, nullptr);
    drawer.CloseLayer();
}

TEST_F(CQXVDrawerDCTest, BitmapsWithAlphaAreDrawnIntoALayerThatKeepsIt)
{
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(2, 2, 0);
    // True means the bitmap is drawn straight in and no layer was opened, so these calls need no
    // EndFigure.
    EXPECT_TRUE(drawer.BeginBitmap({0, 0, 2, 2}, image.Get(), false)) << "no alpha";
    image->SetHasAlpha(true);
    EXPECT_TRUE(drawer.BeginBitmap({0, 0, 2, 2}, image.Get(), true)) << "plain";
    EXPECT_TRUE(drawer.BeginBitmap({0, 0, 2, 2}, nullptr, false));
    image->SetIgnoreAlpha(true);
    EXPECT_TRUE(drawer.BeginBitmap({0, 0, 2, 2}, image.Get(), false)) << "alpha ignored";
    image->SetIgnoreAlpha(false);
    ASSERT_FALSE(drawer.BeginBitmap({0, 0, 2, 2}, image.Get(), false));
    // The layer must not scale the alpha that the bitmap's pixels bring along.
    EXPECT_TRUE(drawer.GetTopLayer()->keepOwnAlpha);
    EXPECT_EQ(At(1, 1), 0u) << "filled with 0";
    Set(0, 0, 0x80FF0000);
    drawer.EndFigure(false);
    EXPECT_EQ(At(0, 0), 0x807F0000u) << "its own alpha kept, premultiplied at the bottom";
}

TEST_F(CQXVDrawerDCTest, PixelRowsGoInAndOutClippedToTheBuffer)
{
    const std::vector<uint32_t> rows = {1, 2, 3, 99, 4, 5, 6, 99};
    // The row length of 16 is in bytes, or four pixels: three belong to the rectangle and 99 is
    // padding. Column 8 lies outside the buffer, so 3 and 6 are dropped.
    drawer.PutPixels(rows.data(), {6, 6, 9, 8}, 16);
    EXPECT_EQ(At(6, 6), 1u);
    EXPECT_EQ(At(7, 7), 5u);
    // A row length of 0 means rows as wide as the rectangle. Column -1 is cut and the source moves
    // on with it, so column 0 gets 2, not 1.
    drawer.PutPixels(rows.data(), {-1, 0, 2, 1}, 0);
    EXPECT_EQ(At(0, 0), 2u);
    EXPECT_EQ(At(1, 0), 3u);

    std::vector<uint32_t> out(5, 0xDEADBEEF);
    drawer.CopyPixels(out.data(), {6, 6, 12, 8});
    // Copied rows are packed at the clipped width of 2, and the fifth element shows that nothing
    // is written past them.
    EXPECT_EQ(out, (std::vector<uint32_t>{1, 2, 4, 5, 0xDEADBEEF}));

    std::vector<uint8_t> alphas(3, 0xAB);
    Set(6, 6, 0x11000000);
    drawer.TakeAlpha(alphas.data(), {6, 6, 9, 7});
    // Pixel (7, 6) holds 2, whose alpha is 0; column 8 is outside the buffer and leaves its byte
    // alone.
    EXPECT_EQ(alphas, (std::vector<uint8_t>{0x11, 0, 0xAB}));
    // Without a destination the pixels are still reset to NoPixel.
    drawer.TakeAlpha(nullptr, {0, 0, 1, 1});
    EXPECT_EQ(At(0, 0), NoPixel);
}

TEST_F(CQXVDrawerDCTest, CopyToBitmapTakesTheClampedRectangle)
{
    Set(6, 7, 0x12345678);
    CGPRect across(5, 5, 12, 12);
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(drawer.CopyToBitmap(&across));
    ASSERT_TRUE(bitmap);
    // Columns 5 to 7 remain of 5 to 11, and likewise for the rows.
    EXPECT_EQ(bitmap->GetWidth(), 3);
    EXPECT_EQ(bitmap->GetHeight(), 3);
    // Buffer pixel (6, 7) is column 1, row 2 of the copy, so GetPixel takes the row first.
    EXPECT_EQ(bitmap->GetPixel(2, 1), 0x12345678u);
    EXPECT_EQ(bitmap->GetPixel(0, 0), 0u);
    CGPRect outside(9, 9, 12, 12);
    EXPECT_EQ(drawer.CopyToBitmap(&outside), nullptr);
    EXPECT_EQ(drawer.CopyToBitmap(nullptr), nullptr);
}

TEST_F(CQXVDrawerDCTest, PiecesAreTheBuffersPixels)
{
    RefPtr<IGPPieceData> full = RefPtr<IGPPieceData>::Adopt(drawer.GetFullPiece());
    ASSERT_TRUE(full);
    // The full piece shares the buffer's memory, so writing to it changes the drawer.
    EXPECT_EQ(full->GetPixels(), drawer.GetPixels());
    RefPtr<IGPPieceData> piece = RefPtr<IGPPieceData>::Adopt(CGPPieceData::Create(2, 1));
    piece->GetPixels()[0] = 7;
    piece->GetPixels()[1] = 8;
    // The rectangle is 6 x 6 but the piece just 2 x 1, so only two pixels may be written.
    CGPRect at(3, 3, 9, 9);
    drawer.SetPiece(&at, piece.Get());
    EXPECT_EQ(At(4, 3), 8u);
    EXPECT_EQ(At(5, 3), 0u) << "the piece's own width is the row length";
    drawer.SetPiecePixel(0, 0, 9);
    EXPECT_EQ(At(0, 0), 9u);
    CGPRect source(3, 3, 4, 4);
    // Starts where the piece was put, so reading back gives its first pixel, 7, again.
    drawer.UpdatePiece(&at, &source, piece.Get());
    EXPECT_EQ(piece->GetPixels()[0], 7u);
    drawer.ZeroPiece(&at);
    EXPECT_EQ(At(3, 3), 0u);
}

TEST_F(CQXVDrawerDCTest, ResizeClearsAndRemakesTheBuffer)
{
    Set(1, 1, 5);
    drawer.PushHole(1);
    drawer.OpenAlphaLayer({0, 0, 2, 2}, 200, false, NoPixel);
    uint32_t* pixels = drawer.GetPixels();
    // Another origin but still 8 x 8: only the size decides whether the buffer is remade.
    ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(10, 10, 18, 18), nullptr));
    EXPECT_EQ(drawer.GetPixels(), pixels) << "the same size keeps the buffer";
    EXPECT_EQ(At(1, 1), 0u);
    EXPECT_NE(drawer.GetTopLayer(), nullptr) << "and its layers";
    ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(0, 0, 3, 2), nullptr));
    EXPECT_EQ(drawer.GetWidth(), 3);
    // A new size drops the open layers along with the buffer their saved pixels came from.
    EXPECT_EQ(drawer.GetTopLayer(), nullptr);
    EXPECT_TRUE(drawer.ColoursOpaque());

    // An empty width, a negative width, and a size that would need 40 GB at four bytes a pixel.
    const CGPRect failing[] = {{0, 0, 0, 5}, {0, 0, -4, 5}, {0, 0, 100000, 100000}};
    for (const CGPRect& size : failing) {
        EXPECT_FALSE(drawer.Resize(nullptr, size, nullptr));
        EXPECT_EQ(drawer.GetPixels(), nullptr);
        EXPECT_EQ(drawer.GetDC(), nullptr);
        // Without a buffer every pixel operation does nothing.
        drawer.OpenAlphaLayer({0, 0, 4, 4}, 128, false, NoPixel);
        // Layers can still be opened without a buffer, so callers may keep their brackets balanced
        // after a failed Resize.
        EXPECT_TRUE(drawer.GetTopLayer()->IsPassThrough());
        drawer.CloseLayer();
        const uint32_t one = 1;
        drawer.PutPixels(&one, {0, 0, 1, 1}, 0);
        CGPRect any(0, 0, 4, 4);
        EXPECT_EQ(drawer.CopyToBitmap(&any), nullptr);
        drawer.OverwritePiece(&any, 1);
        drawer.Present(nullptr, nullptr, any, 0, 0);
    }
    // Checked before TearDown calls Clear, so a failed Resize itself must leave no GDI object
    // behind.
    EXPECT_EQ(leaks.Leaked(), 0);
}

TEST_F(CQXVDrawerDCTest, PresentCopiesTheRectangleFromTheSourcePoint)
{
    Set(1, 1, 0x00ABCDEF);
    GdiTestDC target(8, 8, 0x00111111);
    // Source point (1, 1) lands on (4, 4), the rectangle's corner; right and bottom are exclusive,
    // so (6, 6) keeps the target's colour.
    drawer.Present(nullptr, target.Get(), {4, 4, 6, 6}, 1, 1);
    EXPECT_EQ(target.At(4, 4) & 0xFFFFFF, 0xABCDEFu);
    EXPECT_EQ(target.At(5, 5) & 0xFFFFFF, 0u);
    EXPECT_EQ(target.At(6, 6) & 0xFFFFFF, 0x111111u);
    EXPECT_EQ(target.At(3, 3) & 0xFFFFFF, 0x111111u);
}

// The composing table written out pixel by pixel, as the reference a closing layer must
// match on irregular pixels: every kind, own alpha kept or not, holes, envelope holes,
// alpha and forbid regions, nested and at the bottom.
class ComposeReferenceTest : public testing::Test
{
protected:
    // Width and height differ, so mixing up rows and columns gives wrong pixels.
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 16;

    void SetUp() override { ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(0, 0, kWidth, kHeight), nullptr)); }
    void TearDown() override
    {
        drawer.Clear();
        EXPECT_EQ(leaks.Leaked(), 0);
    }

    uint32_t& Pixel(int x, int y) { return drawer.GetPixels()[y * kWidth + x]; }
    // Alphas and values near the table's edges (0, 1, 2, 255) come up often.
    uint32_t Alpha()
    {
        static constexpr uint32_t kEdges[] = {0, 1, 2, 3, 127, 128, 254, 255};
        // Half of the draws come from the edge list, the other half from the whole range.
        return random() % 2 != 0 ? kEdges[random() % 8] : random() % 256;
    }
    uint32_t DrawnPixel(uint32_t key)
    {
        switch (random() % 6) {
        case 0:
            return NoPixel;
        case 1:
            return 0;
        // The key's own colour under some alpha, since a random colour would hardly ever match a
        // key layer's key.
        case 2:
            return (key & 0xFFFFFF) | Alpha() << 24;
        default:
            return (static_cast<uint32_t>(random()) & 0xFFFFFF) | Alpha() << 24;
        }
    }
    CGPRect SomeRect()
    {
        // Left runs from -4 to 23 and the width from 2 to 25, so rectangles may hang over an edge
        // or miss the buffer entirely, as -4 to -2 does.
        int left = static_cast<int>(random() % (kWidth + 4)) - 4;
        int top = static_cast<int>(random() % (kHeight + 4)) - 4;
        return CGPRect(left, top, left + 2 + static_cast<int>(random() % kWidth),
                       top + 2 + static_cast<int>(random() % kHeight));
    }
    void Draw(const CGPRect& area, uint32_t key)
    {
        // Pixel checks no bounds, so the area is cut to the buffer here.
        for (int y = std::max(area.top, 0); y < std::min(area.bottom, kHeight); ++y)
            for (int x = std::max(area.left, 0); x < std::min(area.right, kWidth); ++x)
                Pixel(x, y) = DrawnPixel(key);
    }
    // A saving layer of any kind over some rectangle, with irregular alpha, key and mask.
    CQXVDrawerLayer* OpenLayer()
    {
        CQXVDrawerLayer* layer = drawer.PushLayer(false, SomeRect(), random() % 2 != 0 ? NoPixel : 0);
        layer->kind = static_cast<CQXVDrawerLayer::Kind>(random() % 3);
        layer->keepOwnAlpha = random() % 3 == 0;
        layer->alpha = static_cast<uint8_t>(Alpha());
        layer->key = static_cast<uint32_t>(random()) & 0xFFFFFF;
        // One mask layer in four is left without a mask and falls back to its plain alpha.
        if (layer->kind == CQXVDrawerLayer::Kind::AlphaMask && random() % 4 != 0) {
            drawer.AllocateMask(*layer);
            if (layer->mask != nullptr)
                for (int i = 0; i < layer->Width() * layer->Height(); ++i)
                    layer->mask[i] = static_cast<uint8_t>(Alpha());
        }
        return layer;
    }
    static uint32_t LayerAlpha(const CQXVDrawerLayer& layer, uint32_t pixel, int column, int row)
    {
        if (layer.kind == CQXVDrawerLayer::Kind::ColorKey)
            return (pixel & 0xFFFFFF) != (layer.key & 0xFFFFFF) ? 255 : 0;
        if (layer.kind == CQXVDrawerLayer::Kind::AlphaMask && layer.mask != nullptr)
            return layer.mask[row * layer.Width() + column];
        return layer.alpha;
    }
    // The buffer once the layer (the innermost, over below) is composed.
    std::vector<uint32_t> Composed(const CQXVDrawerLayer& layer, const CQXVDrawerLayer* below, bool hole,
                                   bool envelope)
    {
        ::GdiFlush();
        // Works on a copy, so the buffer stays as it is for the real CloseLayer.
        std::vector<uint32_t> pixels(drawer.GetPixels(), drawer.GetPixels() + kWidth * kHeight);
        if (layer.saved == nullptr || layer.rect.IsEmpty())
            return pixels;
        bool bottom = below == nullptr;
        // The value that means nothing is here: transparent 0 under the bottom layer, NoPixel in a
        // nested one.
        uint32_t untouched = bottom ? 0 : NoPixel;
        for (int r = 0; r < layer.Height(); ++r) {
            for (int c = 0; c < layer.Width(); ++c) {
                int x = layer.rect.left + c;
                int y = layer.rect.top + r;
                uint32_t& cur = pixels[y * kWidth + x];
                uint32_t saved = layer.saved[r * layer.Width() + c];
                // Forbid rectangles are looked up in the layer's coordinates and alpha rectangles
                // in the buffer's. Pixels left out stay just as drawn.
                if ((!layer.forbidRegion.IsEmpty() && layer.forbidRegion.PtInList(c, r)) ||
                    (!layer.alphaEverywhere && !layer.alphaRegion.PtInList(x, y)))
                    continue;
                uint32_t a = LayerAlpha(layer, cur, c, r);
                uint32_t own = cur >> 24;
                uint32_t rgb = cur & 0xFFFFFF;
                if (saved == untouched && cur == NoPixel) {
                    cur = untouched;
                } else if (saved == untouched) {
                    // Nothing lies below, so there is no blend: the colour stays and only an alpha
                    // is worked out. An own alpha of 0 is what GDI leaves and takes the layer's;
                    // otherwise the two are multiplied.
                    uint32_t alpha = own;
                    if (own == 0 && !layer.keepOwnAlpha)
                        alpha = a;
                    else if (own != 0 && !layer.keepOwnAlpha)
                        alpha = envelope && AlphaTimes(own, a) <= 1 ? own : AlphaTimes(own, a);
                    if (!bottom) {
                        // Alpha 0 is raised to 1, since the layer below would take 0 for a GDI
                        // pixel and give it its own full alpha.
                        cur = rgb | (alpha == 0 ? 1 : alpha) << 24;
                    } else {
                        // The counterpart of raising 0 to 1 in nested layers: at the bottom such a
                        // pixel becomes fully transparent.
                        alpha = alpha == 1 ? 0 : alpha;
                        cur = alpha << 24 | Times(rgb >> 16, alpha) << 16 |
                              Times(rgb >> 8 & 0xFF, alpha) << 8 | Times(rgb & 0xFF, alpha);
                    }
                } else if (cur == NoPixel) {
                    cur = saved;
                } else {
                    // The drawn pixel's weight over the saved one. With the layer at 128 and an
                    // own alpha of 128 it is 128 x 128 >> 8 = 64.
                    uint32_t t = layer.keepOwnAlpha ? own : own == 0 ? a : AlphaTimes(a, own);
                    // A weight of 0 or 1 counts as invisible. Inside a hole that erases the place;
                    // elsewhere the saved pixel returns.
                    if (t < 2 && hole) {
                        cur = untouched;
                    } else if (t < 2) {
                        // The saved pixel gets the alpha that the layer below would give it,
                        // looked up at that layer's own column and row; with no layer below it is
                        // opaque.
                        uint32_t alpha = below == nullptr ? 255
                                                          : LayerAlpha(*below, saved, x - below->rect.left,
                                                                       y - below->rect.top);
                        cur = (saved & 0xFFFFFF) | alpha << 24;
                    } else if (t == 255) {
                        // Taken apart from the blend, which would turn 255 into 255 x 255 >> 8 =
                        // 254.
                        cur = rgb | 0xFF000000;
                    } else {
                        cur = 0xFF000000;
                        for (int shift = 0; shift < 24; shift += 8)
                            cur |= (((rgb >> shift & 0xFF) * t + (saved >> shift & 0xFF) * (255 - t)) >> 8)
                                   << shift;
                    }
                }
            }
        }
        return pixels;
    }
    void ExpectBuffer(const std::vector<uint32_t>& expected)
    {
        ::GdiFlush();
        int wrong = 0;
        for (int i = 0; i < kWidth * kHeight; ++i)
            if (drawer.GetPixels()[i] != expected[i] && wrong++ < 5)
                ADD_FAILURE() << "(" << i % kWidth << ", " << i / kWidth << "): " << std::hex
                              << drawer.GetPixels()[i] << " instead of " << expected[i];
    }

    GdiLeakCheck leaks;
    CQXVDrawerDC drawer{false};
    // The fixed seed makes every run draw the same scenarios, so a failing number can be repeated.
    std::mt19937 random{43};
};

TEST_F(ComposeReferenceTest, ClosingLayersFollowsTheComposingTable)
{
    for (int scenario = 0; scenario < 300; ++scenario) {
        SCOPED_TRACE(scenario);
        Draw(CGPRect(0, 0, kWidth, kHeight), 0);
        CQXVDrawerLayer* outer = random() % 2 != 0 ? OpenLayer() : nullptr;
        if (outer != nullptr)
            Draw(outer->rect, outer->key);
        bool hole = random() % 4 == 0;
        bool envelope = random() % 4 == 0;
        // Only 1 makes a hole, so 2 tests a value that is pushed but has no effect.
        drawer.PushHole(hole ? 1 : 2);
        drawer.PushEnvelopeHole(envelope ? 1 : 0);
        CQXVDrawerLayer* inner = OpenLayer();
        if (random() % 3 == 0) {
            CGPRectList region(SomeRect());
            drawer.SetAlphaRegion(&region);
        }
        if (random() % 3 == 0) {
            CGPRectList forbid(SomeRect());
            drawer.SetForbidAlpha(&forbid);
        }
        Draw(inner->rect, inner->key);
        // Has to come before CloseLayer, because it reads the layer's saved pixels, mask and
        // regions.
        std::vector<uint32_t> expected = Composed(*inner, outer, hole, envelope);
        drawer.CloseLayer();
        ExpectBuffer(expected);
        if (outer != nullptr) {
            // Starts from the buffer as the inner layer left it; the outer layer is now at the
            // bottom, under the same hole values.
            expected = Composed(*outer, nullptr, hole, envelope);
            drawer.CloseLayer();
            ExpectBuffer(expected);
        }
        drawer.PopHole();
        drawer.PopEnvelopeHole();
        // Stops at the first failing scenario, whose number the trace gives.
        if (HasFailure())
            break;
    }
}

} // namespace
