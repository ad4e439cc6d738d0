/*
 * Checks the flyers, which move a widget across an area given by their place. Arrange takes the
 * step, writes the area into the frame's work rectangle and the new position into its current and
 * previous ones. The position lives in the flyer, so the tests can hand it a fresh frame at (0, 0)
 * on each tick. A flyer either leaves the area and starts again or bounces off its edges, and its
 * runs are counted by those events, not by the frame counter's wrap.
 */
#include "gui/painting/animators/CGPFlyers.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "common/graphics/CGPRelativePlace.h"
#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/support/AnimatorFrames.h"

namespace {

// A flyer over a fixed area, stepped with fresh frames for a widget of the given size at
// (0, 0), as the animator widget drives it.
class FlyerFixture
{
public:
    FlyerFixture(IGPFlyer* flyer, const CGPRect& area, int32_t width, int32_t height)
        : flyer(RefPtr<IGPFlyer>::Adopt(flyer)), m_width(width), m_height(height)
    {
        // Here flyer is the constructor's raw parameter, which hides the member of the same name;
        // it stays valid because the member has already adopted it.
        flyer->GetPlace()->SetRect(area);
        // High enough that no flyer here finishes before its test ends.
        flyer->SetRepeatCount(0xFFFF);
    }

    CGPAnimatorFrame Tick()
    {
        CGPAnimatorFrame frame = PieceFrame(CGPRect(0, 0, m_width, m_height));
        flyer->Arrange(nullptr, &frame);
        return frame;
    }

    uint16_t Runs() { return static_cast<CGPFlyerBase*>(flyer.Get())->RunsDone(); }
    // The to-end flag that SetStart gives the first axis. A bounce on that axis flips it, so it
    // tells which way the widget is heading.
    bool Bit12() { return static_cast<CGPFlyerBase*>(flyer.Get())->HasBit(CGPAnimatorX::kFirstToEndBit); }

    RefPtr<IGPFlyer> flyer;

private:
    int32_t m_width;
    int32_t m_height;
};

TEST(CGPFlyersTest, HorizontalFlyerCrossesWrapsAndExits)
{
    CGPAnimatorFactory factory;
    FlyerFixture fixture(factory.CreateFlyerHorz(0, 0), CGPRect(15, 0, 215, 50), 20, 10);
    fixture.flyer->SetStart(true, 255, true);
    fixture.flyer->SetFrameCount(20);

    struct Step
    {
        int32_t x;
        uint16_t runs;
    };
    // Start 255 puts the widget's left at the area's right edge, 215, and each frame moves it
    // 200/20 = 10 to the left. Frame 20 reaches 15.
    std::vector<Step> expected = {{205, 0}, {195, 0}, {185, 0}};
    for (int32_t x = 175; x >= 15; x -= 10)
        expected.push_back({x, 0});
    // The wrap frame (0) moves nothing; then on until the widget has left the area.
    expected.push_back({15, 0});
    expected.push_back({5, 0});
    expected.push_back({-5, 0});
    // The run is counted here, with the widget's right edge at 5, left of the area's 15. The next
    // step starts over from 215, which gives 205.
    expected.push_back({-15, 1});
    expected.push_back({205, 1});
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "frame step " << i + 1);
        const CGPAnimatorFrame frame = fixture.Tick();
        EXPECT_EQ(frame.current, CGPRect(expected[i].x, 0, expected[i].x + 20, 10));
        EXPECT_EQ(frame.previous, frame.current);
        EXPECT_EQ(frame.work, CGPRect(15, 0, 215, 50));
        EXPECT_EQ(fixture.Runs(), expected[i].runs);
    }
}

TEST(CGPFlyersTest, DiagonalFlyerStaysAtZeroAndBounces)
{
    CGPAnimatorFactory factory;
    FlyerFixture fixture(factory.CreateFlyerHorzVert(0, 0), CGPRect(0, 0, 100, 100), 20, 20);
    fixture.flyer->SetStart(true, 5, true);
    fixture.flyer->SetStart(false, 128, true);
    fixture.flyer->SetFrameCount(100);
    const struct
    {
        int32_t x;
        int32_t y;
        bool bit12;
        uint16_t runs;
    } kSteps[] = {{0, 49, true, 0}, {0, 48, false, 1}, {1, 47, false, 1}, {2, 46, false, 1}};
    for (const auto& step : kSteps) {
        const CGPAnimatorFrame frame = fixture.Tick();
        EXPECT_EQ(frame.current.left, step.x);
        EXPECT_EQ(frame.current.top, step.y);
        EXPECT_EQ(fixture.Bit12(), step.bit12);
        EXPECT_EQ(fixture.Runs(), step.runs);
    }
}

TEST(CGPFlyersTest, DiagonalFlyerBouncesOffTheRightEdge)
{
    CGPAnimatorFactory factory;
    FlyerFixture fixture(factory.CreateFlyerHorzVert(0, 0), CGPRect(0, 0, 100, 100), 20, 20);
    fixture.flyer->SetStart(true, 200, false);
    fixture.flyer->SetStart(false, 128, true);
    fixture.flyer->SetFrameCount(100);
    const struct
    {
        int32_t x;
        bool bit12;
        uint16_t runs;
    } kSteps[] = {{79, false, 0}, {80, false, 0}, {80, true, 1}, {79, true, 1}};
    for (const auto& step : kSteps) {
        EXPECT_EQ(fixture.Tick().current.left, step.x);
        EXPECT_EQ(fixture.Bit12(), step.bit12);
        EXPECT_EQ(fixture.Runs(), step.runs);
    }
}

TEST(CGPFlyersTest, VerticalFlyerRisesExitsAndStartsAgain)
{
    CGPAnimatorFactory factory;
    FlyerFixture fixture(factory.CreateFlyerVert(0, 0), CGPRect(0, 0, 50, 100), 10, 10);
    fixture.flyer->SetStart(false, 255, true);
    fixture.flyer->SetFrameCount(10);
    for (int32_t y = 90; y >= 0; y -= 10) {
        SCOPED_TRACE(y);
        const CGPAnimatorFrame frame = fixture.Tick();
        EXPECT_EQ(frame.current, CGPRect(0, y, 10, y + 10));
    }
    // Wrapping the frame counter costs one step without movement and counts no run; the run comes
    // with the exit on the next tick.
    EXPECT_EQ(fixture.Tick().current.top, 0); // the wrap frame
    EXPECT_EQ(fixture.Runs(), 0);
    EXPECT_EQ(fixture.Tick().current.top, -10);
    EXPECT_EQ(fixture.Runs(), 1);
    EXPECT_EQ(fixture.Tick().current.top, 90);
}

TEST(CGPFlyersTest, AngleFlyerSplitsItsStep)
{
    CGPAnimatorFactory factory;
    FlyerFixture fixture(factory.CreateFlyerAngle(0, 0, 0), CGPRect(0, 0, 100, 100), 10, 10);
    fixture.flyer->SetStart(true, 128, true);
    fixture.flyer->SetStart(false, 128, true);
    fixture.flyer->SetFrameCount(10);
    const CGPAnimatorFrame frame = fixture.Tick();
    // Both starts of 128 place the widget at (50, 50). Angle 0 puts the whole step on the vertical
    // axis, so x stays at 50.
    EXPECT_EQ(frame.current, CGPRect(50, 35, 60, 45));
}

TEST(CGPFlyersTest, MarginsShrinkTheArea)
{
    CGPAnimatorFactory factory;
    FlyerFixture fixture(factory.CreateFlyerHorz(0, 0), CGPRect(0, 0, 100, 50), 10, 10);
    fixture.flyer->GetPlace()->SetMargins(10, 5, 20, 0);
    fixture.flyer->SetStart(true, 255, true);
    fixture.flyer->SetFrameCount(7);
    const CGPAnimatorFrame frame = fixture.Tick();
    // The margins are left, top, right and bottom: the right edge is 100 - 20 = 80. Starts and
    // steps use the shrunken area, so the flight begins at 80 and moves 70/7 = 10 per frame.
    EXPECT_EQ(frame.work, CGPRect(10, 5, 80, 50));
    EXPECT_EQ(frame.current, CGPRect(70, 5, 80, 15));
}

TEST(CGPFlyersTest, PlaceOfNoRectangleKeepsTheLastArea)
{
    CGPAnimatorFactory factory;
    FlyerFixture fixture(factory.CreateFlyerHorz(0, 0), CGPRect(0, 0, 100, 50), 10, 10);
    fixture.flyer->SetStart(true, 255, true);
    fixture.flyer->SetFrameCount(10);
    EXPECT_EQ(fixture.Tick().current.left, 90);
    // This kind yields no rectangle, so the flyer goes on over the area it last had, from 90 to
    // 80.
    fixture.flyer->GetPlace()->SetKind(5);
    const CGPAnimatorFrame frame = fixture.Tick();
    EXPECT_EQ(frame.work, CGPRect(0, 0, 100, 50));
    EXPECT_EQ(frame.current.left, 80);

    // Never placed anywhere: the zero area.
    RefPtr<IGPFlyer> lost = RefPtr<IGPFlyer>::Adopt(factory.CreateFlyerHorzVert(0, 0));
    lost->SetFrameCount(4);
    CGPAnimatorFrame alone = PieceFrame(CGPRect(3, 4, 13, 14));
    lost->Arrange(nullptr, &alone);
    EXPECT_EQ(alone.work, CGPRect());
}

TEST(CGPFlyersTest, WideWidgetBouncesEveryFrameAndStaysFinite)
{
    CGPAnimatorFactory factory;
    FlyerFixture fixture(factory.CreateFlyerHorzVert(0, 0), CGPRect(0, 0, 30, 30), 50, 50);
    fixture.flyer->SetFrameCount(5);
    uint16_t runs = 0;
    for (int i = 0; i < 20; ++i) {
        const CGPAnimatorFrame frame = fixture.Tick();
        // A 50 wide widget in a 30 wide area has its limits reversed: 30 - 50 = -20 lies left of
        // 0. The position must stay between the two, and each step counts as a bounce instead of
        // running away.
        EXPECT_GE(frame.current.left, -20);
        EXPECT_LE(frame.current.left, 0);
        EXPECT_GT(fixture.Runs(), runs);
        runs = fixture.Runs();
    }
}

TEST(CGPFlyersTest, AreasNearTheEndsOfTheRange)
{
    CGPAnimatorFactory factory;
    const CGPRect kAreas[] = {
        CGPRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX),
        CGPRect(INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX),
        CGPRect(INT32_MIN, INT32_MIN, INT32_MIN + 5, INT32_MIN + 5),
        CGPRect(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN),
    };
    // Only the arithmetic is exercised, with no values checked. The areas include one wider than
    // 32 bits can express and one with its edges swapped.
    for (const CGPRect& area : kAreas) {
        IGPFlyer* kinds[] = {factory.CreateFlyerHorz(2, 7), factory.CreateFlyerVert(1, 6),
                             factory.CreateFlyerHorzVert(2, 5), factory.CreateFlyerAngle(135, 0, 1)};
        for (IGPFlyer* made : kinds) {
            FlyerFixture fixture(made, area, 40, 40);
            fixture.flyer->SetStart(true, 200, true);
            fixture.flyer->SetStart(false, 60, false);
            fixture.flyer->SetFrameCount(3);
            // Twelve steps of a three-frame run go past the wrap as well as the ordinary moves;
            // the second round repeats this with bouncing switched off.
            for (int i = 0; i < 12; ++i)
                fixture.Tick();
            fixture.flyer->SetBounce(false);
            for (int i = 0; i < 12; ++i)
                fixture.Tick();
        }
    }
}

} // namespace
