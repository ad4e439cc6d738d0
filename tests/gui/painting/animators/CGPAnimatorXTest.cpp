/*
 * Checks the counter that paces an animator, first on its own and then through a fader made by the
 * factory. Each successful Step moves the frame up by one, the step after the last frame wraps it
 * to 0 and counts a run, and the core is done once the runs reach the repeat count. The fader
 * takes its step in BeginDraw, so the later tests watch the same counting through the frame it
 * changes.
 */
#include "gui/painting/animators/CGPAnimatorX.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "GP/IGPFader.h"
#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/support/AnimatorFrames.h"

namespace {

TEST(CGPAnimatorXTest, CountsFramesThenRuns)
{
    CGPAnimatorX core(0, 0);
    core.PutFramesPerRun(3);
    core.PutRepeatCount(2);
    struct Expected
    {
        uint16_t frame;
        uint16_t runs;
    };
    // A run of 3 frames takes 4 steps: 1, 2, 3, then the wrap to 0, where the run is counted. Two
    // runs are therefore 8 steps, and the core is done only after the eighth.
    const Expected kSteps[] = {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}};
    for (const Expected& step : kSteps) {
        ASSERT_TRUE(core.Step());
        EXPECT_EQ(core.Frame(), step.frame);
        EXPECT_EQ(core.RunsDone(), step.runs);
    }
    EXPECT_TRUE(core.IsDone());
    EXPECT_FALSE(core.Step());
    EXPECT_EQ(core.Frame(), 0);
    EXPECT_EQ(core.RunsDone(), 2);
}

TEST(CGPAnimatorXTest, RepeatZeroIsFinishedAndEndlessNeverCounts)
{
    CGPAnimatorX none(0, 0);
    none.PutFramesPerRun(3);
    none.PutRepeatCount(0);
    EXPECT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Step());
    EXPECT_EQ(none.Frame(), 0);

    CGPAnimatorX endless(0, 0);
    endless.PutFramesPerRun(2);
    endless.PutRepeatCount(CGPAnimatorX::kEndless);
    // With 2 frames a run wraps on every third step, so 30 steps pass ten wraps and still count
    // nothing.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(endless.Step());
    EXPECT_EQ(endless.RunsDone(), 0);
    // Runs counted by a flyer's wraps stop at their ceiling; an endless animator goes on.
    for (int i = 0; i < 0x10005; ++i)
        endless.AddRun();
    // 0x10005 calls are more than 16 bits can hold; a plain counter would have come round to 5.
    EXPECT_EQ(endless.RunsDone(), 0xFFFF);
    EXPECT_FALSE(endless.IsDone());
    EXPECT_TRUE(endless.Step());
}

TEST(CGPAnimatorXTest, WidestRunDoesNotWrapTheCounter)
{
    CGPAnimatorX core(0, 0);
    core.PutFramesPerRun(0xFFFF);
    for (int i = 0; i < 0xFFFF; ++i)
        ASSERT_TRUE(core.Step());
    // The top 16-bit value is still a frame of the open run; the wrap and the counted run belong
    // to the step after it.
    EXPECT_EQ(core.Frame(), 0xFFFF);
    EXPECT_EQ(core.RunsDone(), 0);
    EXPECT_TRUE(core.Step());
    EXPECT_EQ(core.Frame(), 0);
    EXPECT_EQ(core.RunsDone(), 1);
    EXPECT_TRUE(core.IsDone());
}

TEST(CGPAnimatorXTest, SettingsNormaliseTheirBytes)
{
    struct Case
    {
        const char* name;
        uint8_t direction;
        uint8_t curve;
        uint8_t expectedDirection;
        uint8_t expectedCurve;
    };
    // A byte with bit 7 set becomes 0; others are held to the last value, 2 for the direction and
    // 11 for the curve. So 0x85 gives 0, but 0x7F gives 2 or 11.
    const Case kCases[] = {
        {"bit 7 set", 0x85, 0x90, 0, 0},    {"above the last", 3, 12, 2, 11},
        {"at the last", 2, 11, 2, 11},      {"highest bytes", 0xFF, 0xFF, 0, 0},
        {"below bit 7", 0x7F, 0x7F, 2, 11}, {"in range", 1, 6, 1, 6},
    };
    CGPAnimatorFactory factory;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CGPAnimatorX made(c.direction, c.curve);
        EXPECT_EQ(made.Direction(), c.expectedDirection);
        EXPECT_EQ(made.Curve(), c.expectedCurve);
        RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(factory.CreateFader(0, 0));
        fader->SetDirection(c.direction);
        fader->SetCurve(c.curve);
        EXPECT_EQ(fader->GetDirection(), c.expectedDirection);
        EXPECT_EQ(fader->GetCurve(), c.expectedCurve);
    }
}

TEST(CGPAnimatorXTest, StartsAndTheirToEndFlags)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(factory.CreateFader(0, 0));
    EXPECT_EQ(fader->GetFrameCount(), 0);
    EXPECT_EQ(fader->GetRepeatCount(), 1);
    fader->SetStart(true, 200, false);
    // Preset to the opposite of the expected answer, so the check passes only if GetStart writes
    // the flag.
    bool toEnd = true;
    EXPECT_EQ(fader->GetStart(true, &toEnd), 200);
    EXPECT_FALSE(toEnd);
    EXPECT_EQ(fader->GetStart(false, nullptr), 0);
    // The && runs GetStart first, so toEnd is read after the call has filled it in.
    EXPECT_TRUE(fader->GetStart(false, &toEnd) == 0 && toEnd);
    fader->SetFrameCount(7);
    fader->SetRepeatCount(9);
    EXPECT_EQ(fader->GetFrameCount(), 7);
    EXPECT_EQ(fader->GetRepeatCount(), 9);
}

TEST(CGPAnimatorXTest, RepeatZeroLeavesTheFrameAlone)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(factory.CreateFader(0, 0));
    fader->SetFrameCount(4);
    fader->SetRepeatCount(0);
    EXPECT_TRUE(fader->IsFinished());
    CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, 40, 20));
    const CGPAnimatorFrame before = frame;
    fader->Arrange(nullptr, &frame);
    fader->BeginDraw(nullptr, &frame);
    fader->EndDraw(nullptr, &frame);
    EXPECT_TRUE(SameFrame(frame, before));
}

TEST(CGPAnimatorXTest, NoFramesPerRunFinishesInOneStepAtTheEnd)
{
    CGPAnimatorFactory factory;
    RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(factory.CreateFader(0, 0));
    fader->SetStart(false, 0, true);
    EXPECT_FALSE(fader->IsFinished());
    CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, 40, 20));
    // Alphas of 1 match neither end of the fade, so the 255 below must come from this BeginDraw,
    // whose single step also completes the one default run.
    frame.fade.SetAlphas(1, 1);
    fader->BeginDraw(nullptr, &frame);
    EXPECT_TRUE(fader->IsFinished());
    EXPECT_EQ(frame.fade.first, 255);
    EXPECT_EQ(frame.fade.second, 255);
}

} // namespace
