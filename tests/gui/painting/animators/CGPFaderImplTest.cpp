/*
 * Checks the fade record that a fader writes into the frame in BeginDraw: two alphas and a flag
 * word. Depending on the mode, both alphas follow the animation together, or the fade runs along
 * one axis and the word carries the axis and position. The other drawing calls leave the frame as
 * it was, and the fader makes no call on the surface.
 */
#include "gui/painting/animators/CGPFaderImpl.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/support/AnimatorFrames.h"
#include "gui/painting/support/SpySurface.h"

namespace {

// The frame after the fader's steps up to frameNumber of a four-frame linear run.
CGPAnimatorFrame FadeAt(IGPFader* fader, int frameNumber, const CGPRect& piece)
{
    fader->SetFrameCount(4);
    CGPAnimatorFrame frame;
    for (int i = 0; i < frameNumber; ++i) {
        frame = PieceFrame(piece);
        // Each BeginDraw is one step, so the returned frame holds only the result of the last one.
        fader->BeginDraw(nullptr, &frame);
    }
    return frame;
}

TEST(CGPFaderImplTest, FadeRecordsByMode)
{
    CGPAnimatorFactory factory;
    struct Case
    {
        const char* name;
        IGPFader* fader;
        bool firstAxis;
        bool byPosition;
        int frame;
        CGPRect piece;
        uint8_t first;
        uint8_t second;
        uint16_t word;
    };
    // Even, frame 1 of 4: 255/4 is cut to 63. Horizontal, frame 2: 127, with bit 0 of the word
    // marking the axis. By position, the alphas stay 0 and 255 and the edge moves instead: 10 +
    // 100 · 2/4 = 60, stored from bit 2 upwards. The edge is in the frame's coordinates, so the
    // piece's left of 10 is included.
    const Case kCases[] = {
        {"even", factory.CreateFader(0, 0), false, false, 1, CGPRect(0, 0, 40, 20), 63, 63, 0},
        {"horizontal", factory.CreateFaderHorz(0, 0), true, false, 2, CGPRect(0, 0, 40, 20), 127, 255, 1},
        {"horizontal by position", factory.CreateFaderHorz(0, 0), true, true, 2, CGPRect(10, 0, 110, 20), 0,
         255, (60 << 2) | 1},
        {"vertical by position", factory.CreateFaderVert(0, 0), false, true, 2, CGPRect(0, 10, 20, 50), 0,
         255, 30 << 2},
        {"vertical", factory.CreateFaderVert(0, 0), false, false, 4, CGPRect(0, 0, 40, 20), 255, 255, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(c.fader);
        fader->SetStart(c.firstAxis, 0, true);
        fader->SetByPosition(c.byPosition);
        EXPECT_EQ(fader->IsByPosition(), c.byPosition);
        const CGPAnimatorFrame frame = FadeAt(fader.Get(), c.frame, c.piece);
        EXPECT_EQ(frame.fade.first, c.first);
        EXPECT_EQ(frame.fade.second, c.second);
        EXPECT_EQ(frame.fade.word, c.word);
    }
}

TEST(CGPFaderImplTest, EvenFadeLeavesTheFlagWordAndFadesOut)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(factory.CreateFader(0, 0));
    fader->SetStart(false, 255, false);
    fader->SetFrameCount(4);
    CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, 40, 20));
    // The even fade writes only the alphas, so this value must come through unchanged. Going from
    // 255 down to 0, the first of four frames gives 255 - 63.75, cut to 191.
    frame.fade.word = 0x1235;
    fader->BeginDraw(nullptr, &frame);
    EXPECT_EQ(frame.fade.first, 191);
    EXPECT_EQ(frame.fade.second, 191);
    EXPECT_EQ(frame.fade.word, 0x1235);
}

TEST(CGPFaderImplTest, ModeBytesAndTheRestOfTheDrawing)
{
    const struct
    {
        uint8_t mode;
        uint8_t stored;
    } kModes[] = {{0x80, 0}, {3, 2}, {1, 1}, {0xFF, 0}};
    for (const auto& m : kModes) {
        // Built directly, since the factory methods take no mode byte.
        RefPtr<CGPFaderImpl> fader = RefPtr<CGPFaderImpl>::Adopt(new CGPFaderImpl(0, 0, m.mode));
        EXPECT_EQ(fader->Mode(), m.stored);
    }
    // Only BeginDraw touches the frame, and no surface call is made.
    CGPAnimatorFactory factory;
    RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(factory.CreateFaderHorz(0, 0));
    fader->SetFrameCount(4);
    SpySurface spy;
    // With a transformer on offer, a fader that used it would show up in the call log.
    spy.offersTransformer = true;
    CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, 40, 20));
    const CGPAnimatorFrame before = frame;
    fader->Arrange(&spy, &frame);
    fader->EndDraw(&spy, &frame);
    GPClipToken* token = nullptr;
    fader->Reapply(&spy, &frame.current, &token);
    fader->Unapply(&spy, token);
    EXPECT_TRUE(SameFrame(frame, before));
    // This call does change the frame, so it comes after the comparison; the log below covers all
    // five calls.
    fader->BeginDraw(&spy, &frame);
    EXPECT_TRUE(spy.calls.empty());
}

} // namespace
