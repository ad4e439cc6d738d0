/*
 * Checks how a flyer takes its area from a seat. Arrange copies the seat's window rectangle into
 * the frame's work rectangle and leaves the flyer subscribed to the seated widget. That rectangle
 * is kept until an event marks the place as changed, and the next Arrange reads it again. Giving
 * the place another seat or a fixed rectangle drops the old subscription by the next Arrange, and
 * the last Release drops it at once.
 */
#include <gtest/gtest.h>

#include "GP/IGPFlyer.h"
#include "common/graphics/CGPRelativePlace.h"
#include "common/object/MakeRef.h"
#include "gui/painting/animators/CGPAnimatorFactory.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// A flyer placed on a seat flies in the seat's rectangle in the window, subscribed to the
// seated widget's events until it goes.
class FlyerOnSeatTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        seat = layout->AddSeat(widget.Get());
        seat->SetOwnRect(CGPRect(10, 20, 110, 70));
        flyer = factory.CreateFlyerHorz(0, 0);
        flyer->SetFrameCount(10);
        flyer->SetRepeatCount(0xFFFF);
        flyer->GetPlace()->SetWidget(seat);
    }

    // Resets the three rectangles to 10 by 10 first, so a different work rectangle afterwards must
    // have been written by Arrange.
    void Tick(CGPAnimatorFrame& frame)
    {
        frame.current = frame.previous = frame.work = CGPRect(0, 0, 10, 10);
        flyer->Arrange(nullptr, &frame);
    }

    CGPAnimatorFactory factory;
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> widget = MakeRef<RecordingWidget>();
    IGPWidgetSeatImpl* seat = nullptr;
    // Plain pointer with no owner in the fixture, so each test gives up the reference itself with
    // Release.
    IGPFlyer* flyer = nullptr;
};

TEST_F(FlyerOnSeatTest, ReadsTheSeatAndSubscribesUntilDestroyed)
{
    CGPRect inWindow;
    seat->GetRectInWindow(nullptr, &inWindow);
    ASSERT_FALSE(inWindow.IsNull());
    EXPECT_FALSE(widget->HasEventer(0));
    CGPAnimatorFrame frame;
    Tick(frame);
    EXPECT_EQ(frame.work, inWindow);
    EXPECT_TRUE(widget->HasEventer(0));
    EXPECT_FALSE(flyer->GetPlace()->IsChanged());

    // The seat moves: nothing is read again until the widget raises an event.
    seat->SetOwnRect(CGPRect(0, 0, 50, 50));
    Tick(frame);
    // The frame was reset, so the old rectangle here comes from the flyer's kept copy.
    EXPECT_EQ(frame.work, inWindow);
    IGPWidgetEventer* eventer = dynamic_cast<IGPWidgetEventer*>(flyer);
    ASSERT_NE(eventer, nullptr);
    // Called directly, the handler already marks the place as changed; its false result does not
    // mean the event was ignored.
    EXPECT_FALSE(eventer->OnEvent(nullptr, 19, nullptr, nullptr));
    EXPECT_TRUE(flyer->GetPlace()->IsChanged());
    widget->FireEvent(widget.Get(), 19, nullptr, false);
    Tick(frame);
    const CGPRect before = inWindow;
    seat->GetRectInWindow(nullptr, &inWindow);
    EXPECT_NE(inWindow, before);
    EXPECT_EQ(frame.work, inWindow);
    EXPECT_TRUE(widget->HasEventer(0));

    EXPECT_EQ(flyer->Release(), 0);
    EXPECT_FALSE(widget->HasEventer(0));
}

TEST_F(FlyerOnSeatTest, AWidgetEventMarksTheAreaStale)
{
    CGPAnimatorFrame frame;
    Tick(frame);
    ASSERT_FALSE(flyer->GetPlace()->IsChanged());
    widget->FireEvent(widget.Get(), 19, nullptr, false);
    EXPECT_TRUE(flyer->GetPlace()->IsChanged());
    EXPECT_EQ(flyer->Release(), 0);
}

TEST_F(FlyerOnSeatTest, ASeatLeftForAnotherIsUnsubscribed)
{
    CGPAnimatorFrame frame;
    Tick(frame);
    ASSERT_TRUE(widget->HasEventer(0));
    RefPtr<RecordingWidget> other = MakeRef<RecordingWidget>();
    IGPWidgetSeatImpl* otherSeat = layout->AddSeat(other.Get());
    otherSeat->SetOwnRect(CGPRect(0, 0, 30, 30));
    flyer->GetPlace()->SetWidget(otherSeat);
    Tick(frame);
    EXPECT_FALSE(widget->HasEventer(0));
    EXPECT_TRUE(other->HasEventer(0));
    // A fixed rectangle leaves the seat too.
    flyer->GetPlace()->SetRect(CGPRect(0, 0, 90, 90));
    Tick(frame);
    EXPECT_FALSE(other->HasEventer(0));
    EXPECT_EQ(frame.work, CGPRect(0, 0, 90, 90));
    // Back on the first seat, so that the Release below has a live subscription to end.
    flyer->GetPlace()->SetWidget(seat);
    Tick(frame);
    EXPECT_EQ(flyer->Release(), 0);
    EXPECT_FALSE(widget->HasEventer(0));
    EXPECT_FALSE(other->HasEventer(0));
}

} // namespace
