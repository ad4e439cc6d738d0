/*
 * Checks the transformers, which shift, scale, zoom or rotate a piece through the transformer a
 * surface may offer. The step is taken in Arrange, which stores the offset, percents or angle in
 * the frame and adjusts the current rectangle to the area the result covers. BeginDraw and EndDraw
 * then open and close the matching transformation, and Reapply and Unapply do so again for a later
 * drawing. Arrange must therefore come before BeginDraw, and each opening call needs its closing
 * one.
 */
#include "gui/painting/animators/CGPTransformers.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/support/AnimatorFrames.h"
#include "gui/painting/support/SpySurface.h"

namespace {

// Arranges the transformer up to frameNumber of a four-frame linear run on a spy with a
// transformer; answers the last frame.
CGPAnimatorFrame ArrangeAt(IGPTransformer* transformer, SpySurface& spy, int frameNumber,
                           const CGPRect& piece)
{
    transformer->SetFrameCount(4);
    CGPAnimatorFrame frame;
    for (int i = 0; i < frameNumber; ++i) {
        frame = PieceFrame(piece);
        // One step per Arrange. The frame is rebuilt before it, so offsets and rectangles from
        // earlier steps don't add up.
        transformer->Arrange(&spy, &frame);
    }
    return frame;
}

// BeginDraw, EndDraw, then Reapply and Unapply over the rectangle.
SpySurface::Calls DrawTwice(IGPTransformer* transformer, SpySurface& spy, CGPAnimatorFrame& frame,
                            const CGPRect& rect)
{
    // Drops what was logged earlier, so the answer holds only the calls of these two passes.
    spy.calls.clear();
    transformer->BeginDraw(&spy, &frame);
    transformer->EndDraw(&spy, &frame);
    GPClipToken* token = nullptr;
    // Only Reapply receives the rectangle; BeginDraw works from the frame.
    transformer->Reapply(&spy, &rect, &token);
    transformer->Unapply(&spy, token);
    return spy.calls;
}

TEST(CGPTransformersTest, ShiftMovesTheOrigin)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPTransformer> shift =
        RefPtr<IGPTransformer>::Adopt(factory.CreateTransformerTransplate(0, 0, 0));
    shift->SetStart(true, 0, true);
    SpySurface spy;
    spy.offersTransformer = true;
    CGPAnimatorFrame frame = ArrangeAt(shift.Get(), spy, 2, CGPRect(0, 0, 40, 20));
    // The piece slides in from the left: at frame 2 of 4 half of its 40 units are still outside,
    // hence -20. The work and current rectangles move by the same offset.
    EXPECT_EQ(frame.offsetX, -20);
    EXPECT_EQ(frame.offsetY, 0);
    EXPECT_EQ(frame.work, CGPRect(-20, 0, 20, 20));
    EXPECT_EQ(frame.current, CGPRect(-20, 0, 20, 20));
    const SpySurface::Calls kCalls = {"Transformer.PushOrigin -20,0", "Transformer.PopOrigin",
                                      "Transformer.PushOrigin -20,0", "Transformer.PopOrigin"};
    EXPECT_EQ(DrawTwice(shift.Get(), spy, frame, CGPRect(0, 0, 40, 20)), kCalls);
}

TEST(CGPTransformersTest, ShiftTypesMoveTheirAxes)
{
    CGPAnimatorFactory factory;
    const struct
    {
        uint8_t type;
        int16_t x;
        int16_t y;
    } kCases[] = {{1, 0, -10}, {7, -20, -10}, {2, -20, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(int(c.type));
        RefPtr<IGPTransformer> shift =
            RefPtr<IGPTransformer>::Adopt(factory.CreateTransformerTransplate(0, 0, c.type));
        shift->SetStart(true, 0, true);
        shift->SetStart(false, 0, true);
        SpySurface spy;
        const CGPAnimatorFrame frame = ArrangeAt(shift.Get(), spy, 2, CGPRect(0, 0, 40, 20));
        EXPECT_EQ(frame.offsetX, c.x);
        EXPECT_EQ(frame.offsetY, c.y);
    }
}

TEST(CGPTransformersTest, ScaleAboutTheScaleCentre)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPTransformer> scale = RefPtr<IGPTransformer>::Adopt(factory.CreateTransformerScale(0, 0, 0));
    SpySurface spy;
    spy.offersTransformer = true;
    CGPAnimatorFrame frame = ArrangeAt(scale.Get(), spy, 2, CGPRect(0, 0, 40, 20));
    EXPECT_EQ(frame.scaleX, 50);
    EXPECT_EQ(frame.scaleY, 100);
    // At 50 percent across, 0 to 40 shrinks to 0 to 20 about the centre (0, 0). The rectangle is
    // then widened by 2 on each side, also on the axis that keeps its 100 percent.
    EXPECT_EQ(frame.current, CGPRect(-2, -2, 22, 22));
    const SpySurface::Calls kCalls = {"Transformer.PushZoom 50,100", "Transformer.PopZoom",
                                      "Transformer.PushZoom 50,100", "Transformer.PopZoom"};
    EXPECT_EQ(DrawTwice(scale.Get(), spy, frame, CGPRect(0, 0, 40, 20)), kCalls);

    // About another centre, on both axes.
    RefPtr<IGPTransformer> both = RefPtr<IGPTransformer>::Adopt(factory.CreateTransformerScale(0, 0, 2));
    spy.scaleCentre = CGPPoint(40, 20);
    frame = ArrangeAt(both.Get(), spy, 2, CGPRect(0, 0, 40, 20));
    // About (40, 20) the left edge becomes 40 - 40 · 0.5 = 20 and the top 20 - 20 · 0.5 = 10. The
    // edges at the centre don't move, and the border of 2 gives 18, 8, 42 and 22.
    EXPECT_EQ(frame.current, CGPRect(18, 8, 42, 22));
}

TEST(CGPTransformersTest, ZoomGrowsAndReappliesItsPercents)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPTransformer> zoom = RefPtr<IGPTransformer>::Adopt(factory.CreateTransformerZoom(0, 0, 2));
    SpySurface spy;
    spy.offersTransformer = true;
    CGPAnimatorFrame frame = ArrangeAt(zoom.Get(), spy, 2, CGPRect(0, 0, 40, 20));
    EXPECT_EQ(frame.zoomX, 50);
    EXPECT_EQ(frame.zoomY, 50);
    // The rectangle grows about its centre: each side moves out by half of the half size plus 1,
    // so 20 · 0.5 + 1 = 11 across and 10 · 0.5 + 1 = 6 down.
    EXPECT_EQ(frame.current, CGPRect(-11, -6, 51, 26));
    // The percents reach the surface as factors, 50 as 0.5. The first pair zooms over the piece
    // and the second over the rectangle given to Reapply.
    const SpySurface::Calls kCalls = {"Transformer.BeginZoom (0,0,40,20),0.5,0.5", "Transformer.EndZoom",
                                      "Transformer.BeginZoom (5,5,25,25),0.5,0.5", "Transformer.EndZoom"};
    EXPECT_EQ(DrawTwice(zoom.Get(), spy, frame, CGPRect(5, 5, 25, 25)), kCalls);

    // Changed by hand after Arrange, to show that BeginDraw takes the percents from the frame and
    // that Reapply later uses those of the last BeginDraw.
    frame.zoomX = frame.zoomY = 150;
    DrawTwice(zoom.Get(), spy, frame, CGPRect(5, 5, 25, 25));
    spy.calls.clear();
    const CGPRect drawing(1, 2, 3, 4);
    // A null place for the token is accepted here and the zoom still begins, unlike with the
    // clippers, where it stops the call.
    zoom->Reapply(&spy, &drawing, nullptr);
    EXPECT_EQ(spy.calls, SpySurface::Calls{"Transformer.BeginZoom (1,2,3,4),1.5,1.5"});
}

TEST(CGPTransformersTest, RotateTurnsAboutThePiece)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPTransformer> rotate = RefPtr<IGPTransformer>::Adopt(factory.CreateTransformerRotate(0, 0));
    rotate->SetStart(true, 0, true);
    SpySurface spy;
    spy.offersTransformer = true;
    CGPAnimatorFrame frame = ArrangeAt(rotate.Get(), spy, 1, CGPRect(0, 0, 40, 20));
    EXPECT_EQ(frame.angle, 90.0f);
    // One frame of four is 360/4 = 90 degrees. The rectangle becomes a square about the centre
    // (20, 10) with a half side of 24, enough for the piece's half diagonal of √(20² + 10²), about
    // 22.4.
    EXPECT_EQ(frame.current, CGPRect(-4, -14, 44, 34));
    const SpySurface::Calls kCalls = {"Transformer.BeginRotate (0,0,40,20),90", "Transformer.EndRotate",
                                      "Transformer.BeginRotate (0,0,40,20),90", "Transformer.EndRotate"};
    EXPECT_EQ(DrawTwice(rotate.Get(), spy, frame, CGPRect(0, 0, 40, 20)), kCalls);

    // From half a turn (128 · 360 / 255, truncated to 180) back to 0.
    RefPtr<IGPTransformer> back = RefPtr<IGPTransformer>::Adopt(factory.CreateTransformerRotate(0, 0));
    back->SetStart(true, 128, false);
    // Two of four frames are half of the way from 180 to 0.
    EXPECT_EQ(ArrangeAt(back.Get(), spy, 2, CGPRect(0, 0, 40, 20)).angle, 90.0f);
}

TEST(CGPTransformersTest, SurfaceWithoutTransformerIsLeftAlone)
{
    CGPAnimatorFactory factory;
    IGPTransformer* kinds[] = {factory.CreateTransformerTransplate(0, 0, 7),
                               factory.CreateTransformerScale(0, 0, 2),
                               factory.CreateTransformerZoom(0, 0, 2), factory.CreateTransformerRotate(0, 0)};
    for (IGPTransformer* made : kinds) {
        RefPtr<IGPTransformer> transformer = RefPtr<IGPTransformer>::Adopt(made);
        // Unlike in the tests above, offersTransformer is left unset, so Arrange and the drawing
        // calls find no transformer to use.
        SpySurface spy;
        CGPAnimatorFrame frame = ArrangeAt(transformer.Get(), spy, 2, CGPRect(0, 0, 40, 20));
        EXPECT_TRUE(DrawTwice(transformer.Get(), spy, frame, CGPRect(0, 0, 40, 20)).empty());
        transformer->BeginDraw(nullptr, &frame);
        transformer->EndDraw(nullptr, &frame);
    }
    // The scale then turns about (0, 0).
    RefPtr<IGPTransformer> scale = RefPtr<IGPTransformer>::Adopt(factory.CreateTransformerScale(0, 0, 0));
    SpySurface spy;
    // 10 to 50 is halved to 5 to 25 and 0 to 20 to itself, since only the horizontal axis scales;
    // the border of 2 then gives 3, -2, 27 and 22.
    EXPECT_EQ(ArrangeAt(scale.Get(), spy, 2, CGPRect(10, 0, 50, 20)).current, CGPRect(3, -2, 27, 22));
}

TEST(CGPTransformersTest, HugePiecesAndNoFrames)
{
    CGPAnimatorFactory factory;
    const CGPRect kPieces[] = {CGPRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX),
                               CGPRect(INT32_MAX - 3, INT32_MAX - 3, INT32_MAX, INT32_MAX),
                               CGPRect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN)};
    // Nothing is compared: the loop sends pieces from the ends of the 32-bit range, one with
    // swapped edges, through each kind's arithmetic.
    for (const CGPRect& piece : kPieces) {
        IGPTransformer* kinds[] = {
            factory.CreateTransformerTransplate(1, 6, 7), factory.CreateTransformerScale(2, 7, 2),
            factory.CreateTransformerZoom(0, 4, 2), factory.CreateTransformerRotate(2, 5)};
        for (IGPTransformer* made : kinds) {
            RefPtr<IGPTransformer> transformer = RefPtr<IGPTransformer>::Adopt(made);
            transformer->SetStart(true, 255, false);
            transformer->SetStart(false, 77, true);
            SpySurface spy;
            spy.offersTransformer = true;
            ArrangeAt(transformer.Get(), spy, 3, piece);
            // Three steps of the four-frame run have been taken, so the counter is already past
            // the end of the new, empty run when the next Arrange comes.
            transformer->SetFrameCount(0);
            CGPAnimatorFrame frame = PieceFrame(piece);
            transformer->Arrange(&spy, &frame);
        }
    }
}

} // namespace
