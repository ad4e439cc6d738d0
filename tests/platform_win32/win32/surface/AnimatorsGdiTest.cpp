// Windows first: it renames DrawText to DrawTextW in every surface header that follows.
#include <windows.h>

#include <cstdint>

#include "GP/IGPClipper.h"
#include "GP/IGPFader.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"
#include "gui/painting/support/AnimatorFrames.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <gtest/gtest.h>

namespace {

const CGPBrush kWhiteBrush(0xFFFFFFFFu);

// The piece filled white between the clipper's BeginDraw and EndDraw at the frame's number
// of a four-frame linear run; answers the bounds of what was drawn.
CGPRect ClippedFill(IGPClipper* clipper, int frameNumber, const CGPRect& piece)
{
    // The clipper moves on one step per BeginDraw and EndDraw pair, so reaching frame 2 takes two
    // whole passes.
    GdiMemorySurface surface(64, 64);
    clipper->SetFrameCount(4);
    for (int i = 0; i < frameNumber; ++i) {
        // Wiping the surface each pass leaves just the last frame's drawing to be measured.
        surface.Fill(0);
        CGPAnimatorFrame frame = PieceFrame(piece);
        clipper->BeginDraw(&surface.Front(), &frame);
        surface.Front().FillRect(piece.left, piece.top, piece.right, piece.bottom, &kWhiteBrush);
        clipper->EndDraw(&surface.Front(), &frame);
        // EndDraw has to take off the clip that BeginDraw set, or it would narrow the next pass.
        EXPECT_FALSE(surface.Front().HasClip());
    }
    return surface.BoundsNot(0);
}

TEST(AnimatorsGdiTest, ClippersShowTheGrowingPart)
{
    CGPAnimatorFactory factory;
    // Frame 1 of 4 shows a quarter: 40 / 4 = 10 columns, or 20 / 4 = 5 rows. Both ways at frame 2
    // shows about half the area, so each side is scaled by the root of 1/2: 40 gives 28 and 20
    // gives 14.
    const struct
    {
        const char* name;
        IGPClipper* clipper;
        int frame;
        CGPRect piece;
        CGPRect drawn;
    } kCases[] = {
        {"horizontal, frame 1", factory.CreateClipperHorz(0, 0), 1, CGPRect(10, 10, 50, 30),
         CGPRect(10, 10, 20, 30)},
        {"vertical, frame 1", factory.CreateClipperVert(0, 0), 1, CGPRect(0, 0, 40, 20),
         CGPRect(0, 0, 40, 5)},
        {"both ways, frame 2", factory.CreateClipperHorzVert(0, 0), 2, CGPRect(20, 20, 60, 40),
         CGPRect(20, 20, 48, 34)},
        {"whole run", factory.CreateClipperHorz(0, 0), 4, CGPRect(10, 10, 50, 30), CGPRect(10, 10, 50, 30)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The factory's pointer comes with a reference, which is adopted here and released at the
        // end of the pass.
        RefPtr<IGPClipper> clipper = RefPtr<IGPClipper>::Adopt(c.clipper);
        EXPECT_EQ(ClippedFill(clipper.Get(), c.frame, c.piece), c.drawn);
    }
}

TEST(AnimatorsGdiTest, EllipseClipStaysInsideItsBox)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPClipper> clipper = RefPtr<IGPClipper>::Adopt(factory.CreateClipperEllipse(0, 0, false));
    clipper->SetShape(3);
    const CGPRect drawn = ClippedFill(clipper.Get(), 2, CGPRect(10, 10, 50, 40));
    // Frame 2 of 4: half-axes 14 and 10.5 about (30, 25), the box (16, 14, 44, 35).
    EXPECT_GE(drawn.left, 16);
    EXPECT_LE(drawn.right, 44);
    EXPECT_GE(drawn.top, 14);
    EXPECT_LE(drawn.bottom, 35);
    // An empty result could slip through the four bounds above, so it is ruled out separately.
    EXPECT_FALSE(drawn.IsNull());
}

TEST(AnimatorsGdiTest, FadeRecordDrawsAsAnEvenFadeOfItsFirstAlpha)
{
    CGPAnimatorFactory factory;
    const struct
    {
        const char* name;
        IGPFader* fader;
        bool firstAxis;
    } kCases[] = {
        {"even", factory.CreateFader(0, 0), false},
        {"horizontal", factory.CreateFaderHorz(0, 0), true},
        {"vertical", factory.CreateFaderVert(0, 0), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(c.fader);
        fader->SetStart(c.firstAxis, 0, true);
        fader->SetFrameCount(4);
        GdiMemorySurface surface(64, 64);
        const CGPRect piece(0, 0, 40, 20);
        CGPAnimatorFrame frame;
        // Two BeginDraw calls bring the fader to step 2 of 4: 255 x 2 / 4 = 127 after rounding
        // down. The record is made anew each time, so the value read is the second step's.
        for (int i = 0; i < 2; ++i) {
            frame = PieceFrame(piece);
            fader->BeginDraw(&surface.Front(), &frame);
        }
        ASSERT_EQ(frame.fade.first, 127);
        surface.Fill(0);
        // The fader only fills in the record; the fade itself is applied by this bracket on the
        // surface.
        ASSERT_TRUE(surface.Front().BeginAlpha4(&piece, &frame.fade.first));
        surface.Front().FillRect(piece.left, piece.top, piece.right, piece.bottom, &kWhiteBrush);
        surface.Front().EndAlpha();
        fader->EndDraw(&surface.Front(), &frame);
        // Left edge, middle and right edge must match, since a fade along an axis would differ
        // between them. White at 127 over black gives about 127, and the tolerance of 2 allows for
        // rounding.
        for (int x : {0, 20, 39}) {
            const uint32_t blue = surface.Pixel(x, 10) & 0xFF;
            EXPECT_NEAR(static_cast<int>(blue), 127, 2) << x;
        }
        // Column 45 lies right of the 40-wide piece and must stay black.
        EXPECT_EQ(surface.Pixel(45, 10) & 0x00FFFFFF, 0u);
    }
}

} // namespace
