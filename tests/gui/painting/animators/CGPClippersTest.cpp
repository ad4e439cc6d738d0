/*
 * Checks the clippers, which reveal a piece by opening a growing clip on the surface around its
 * drawing. BeginDraw takes the animation step, works out the clip, opens it and leaves the token
 * in the frame; EndDraw closes the clip with that token. The clipper also remembers its last clip,
 * which Reapply opens again for a later drawing. A spy surface records the calls as text, so the
 * tests can compare both rectangles and order.
 */
#include "gui/painting/animators/CGPClippers.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/support/AnimatorFrames.h"
#include "gui/painting/support/SpySurface.h"

namespace {

// Steps the clipper to the frame's number of a run of frames, linear, on the spy.
CGPRect ClipAtFrame(IGPClipper* clipper, int frameNumber, uint16_t frames, const CGPRect& piece)
{
    clipper->SetFrameCount(frames);
    SpySurface spy;
    CGPAnimatorFrame frame;
    for (int i = 0; i < frameNumber; ++i) {
        // BeginDraw writes a clip token into the frame, so each step gets a fresh one, and EndDraw
        // must see the same frame to close that clip.
        frame = PieceFrame(piece);
        clipper->BeginDraw(&spy, &frame);
        clipper->EndDraw(&spy, &frame);
    }
    // The cast is unchecked: it relies on the factory's clippers deriving from CGPClipperBase.
    return static_cast<CGPClipperBase*>(clipper)->GetLastClip();
}

TEST(CGPClippersTest, HorizontalClipBeginsAndEnds)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPClipper> clipper = RefPtr<IGPClipper>::Adopt(factory.CreateClipperHorz(0, 0));
    clipper->SetFrameCount(4);
    SpySurface spy;
    CGPAnimatorFrame frame = PieceFrame(CGPRect(10, 10, 50, 30));
    clipper->Arrange(&spy, &frame);
    EXPECT_TRUE(spy.calls.empty());
    clipper->BeginDraw(&spy, &frame);
    ASSERT_EQ(spy.calls.size(), 1u);
    // One frame of four opens a quarter of the 40 wide piece, so the right edge is 10 + 10 = 20.
    EXPECT_EQ(spy.calls[0], "BeginClipRegion {(10,10,20,30)},1");
    ASSERT_NE(frame.clipToken, nullptr);
    clipper->EndDraw(&spy, &frame);
    ASSERT_EQ(spy.calls.size(), 2u);
    EXPECT_EQ(spy.calls[1], "EndClip " + SpySurface::Ptr(frame.clipToken));
}

TEST(CGPClippersTest, ClipRectanglesByKind)
{
    CGPAnimatorFactory factory;
    // Vertical, frame 1: 20 · 1/4 = 5 high. A full circle needs the radius that reaches the
    // corners of a 40 by 30 piece, √(20² + 15²) = 25, about the centre (20, 15). The full ellipse
    // has half axes of 20 and 15 times √2, cut to 28 and 21. The last case takes five steps, so
    // the four-frame run has wrapped to frame 0 and the clip is empty.
    const struct
    {
        const char* name;
        IGPClipper* clipper;
        int frame;
        CGPRect piece;
        CGPRect clip;
    } kCases[] = {
        {"both ways, frame 2", factory.CreateClipperHorzVert(0, 0), 2, CGPRect(0, 0, 40, 20),
         CGPRect(-28, -14, 28, 14)},
        {"vertical, frame 1", factory.CreateClipperVert(0, 0), 1, CGPRect(0, 0, 40, 20),
         CGPRect(0, 0, 40, 5)},
        {"circle, frame 4", factory.CreateClipperEllipse(0, 0, true), 4, CGPRect(0, 0, 40, 30),
         CGPRect(-5, -10, 45, 40)},
        {"ellipse, frame 4", factory.CreateClipperEllipse(0, 0, false), 4, CGPRect(0, 0, 40, 30),
         CGPRect(-8, -6, 48, 36)},
        {"horizontal, frame 0", factory.CreateClipperHorz(0, 0), 5, CGPRect(10, 10, 50, 30),
         CGPRect(10, 10, 10, 30)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The table holds raw pointers with one reference each, so each entry may be adopted only
        // once.
        RefPtr<IGPClipper> clipper = RefPtr<IGPClipper>::Adopt(c.clipper);
        EXPECT_EQ(ClipAtFrame(clipper.Get(), c.frame, 4, c.piece), c.clip);
    }
}

TEST(CGPClippersTest, ShapesOfTheClip)
{
    CGPAnimatorFactory factory;
    // Shape 0 is clipped as a region and the others as shapes. The number in the call is the
    // surface's kind, not the stored byte: 2 is sent as 8 and 1 as 2. Bytes above 3 are held to 3,
    // and bit 7 gives 0. The start angle 4.71239 is 3π/2.
    const struct
    {
        uint8_t shape;
        uint8_t stored;
        const char* call;
    } kCases[] = {
        {3, 3, "BeginClipShape 3:(-5,-10,45,40),1"},
        {2, 2, "BeginClipShape 8:(-5,-10,45,40) from 4.71239 to 0,1"},
        {1, 1, "BeginClipShape 2:(-5,-10,45,40) corner 12x12,1"},
        {9, 3, "BeginClipShape 3:(-5,-10,45,40),1"},
        {0x80, 0, "BeginClipRegion {(-5,-10,45,40)},1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(int(c.shape));
        RefPtr<IGPClipper> clipper = RefPtr<IGPClipper>::Adopt(factory.CreateClipperEllipse(0, 0, true));
        clipper->SetShape(c.shape);
        EXPECT_EQ(clipper->GetShape(), c.stored);
        // A run of one frame opens the clip fully on the first step, which gives the full circle
        // in each expected call.
        clipper->SetFrameCount(1);
        SpySurface spy;
        CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, 40, 30));
        clipper->BeginDraw(&spy, &frame);
        ASSERT_EQ(spy.calls.size(), 1u);
        EXPECT_EQ(spy.calls[0], c.call);
    }
}

TEST(CGPClippersTest, ReapplyUnapplyAndFinished)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPClipper> clipper = RefPtr<IGPClipper>::Adopt(factory.CreateClipperVert(0, 0));
    clipper->SetFrameCount(4);
    SpySurface spy;
    CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, 40, 20));
    clipper->BeginDraw(&spy, &frame);
    clipper->EndDraw(&spy, &frame);
    spy.calls.clear();

    GPClipToken* token = nullptr;
    // Far away from the piece, to show that Reapply uses the remembered clip and not this
    // rectangle.
    const CGPRect drawing(100, 100, 120, 120);
    clipper->Reapply(&spy, &drawing, &token);
    ASSERT_NE(token, nullptr);
    clipper->Unapply(&spy, token);
    // A null token, a null place for the token and a null surface must each result in no call, so
    // only the first pair is expected.
    clipper->Unapply(&spy, nullptr);
    clipper->Reapply(&spy, &drawing, nullptr);
    clipper->Reapply(nullptr, &drawing, &token);
    const SpySurface::Calls kReapplied = {"BeginClipRegion {(0,0,40,5)},1",
                                          "EndClip " + SpySurface::Ptr(token)};
    EXPECT_EQ(spy.calls, kReapplied);

    spy.calls.clear();
    // No runs means finished: BeginDraw opens nothing and leaves the token null, so EndDraw has
    // nothing to close.
    clipper->SetRepeatCount(0);
    CGPAnimatorFrame finished = PieceFrame(CGPRect(0, 0, 40, 20));
    clipper->BeginDraw(&spy, &finished);
    clipper->EndDraw(&spy, &finished);
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_EQ(finished.clipToken, nullptr);
}

TEST(CGPClippersTest, NoFramesPerRunAndHugePieces)
{
    CGPAnimatorFactory factory;
    const CGPRect kPieces[] = {CGPRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX),
                               CGPRect(INT32_MAX - 3, INT32_MAX - 3, INT32_MAX, INT32_MAX),
                               CGPRect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN)};
    // No values are checked here; the loop runs the arithmetic at the ends of the range. The first
    // piece is 2³² - 1 wide, too much for 32 bits, and the last has its edges swapped.
    for (const CGPRect& piece : kPieces) {
        IGPClipper* kinds[] = {factory.CreateClipperHorz(1, 7), factory.CreateClipperVert(2, 6),
                               factory.CreateClipperHorzVert(0, 5), factory.CreateClipperEllipse(2, 3, true),
                               factory.CreateClipperEllipse(1, 1, false)};
        for (IGPClipper* made : kinds) {
            RefPtr<IGPClipper> clipper = RefPtr<IGPClipper>::Adopt(made);
            for (uint16_t frames : {0, 3})
                ClipAtFrame(clipper.Get(), 3, frames, piece);
        }
    }
    // A run of no frames clips to the whole piece at once.
    RefPtr<IGPClipper> clipper = RefPtr<IGPClipper>::Adopt(factory.CreateClipperHorz(0, 0));
    EXPECT_EQ(ClipAtFrame(clipper.Get(), 1, 0, CGPRect(10, 10, 50, 30)), CGPRect(10, 10, 50, 30));
}

} // namespace
