/*
 * Checks the special kinds of seat: the array and flip seats that carry a position, the root seat
 * that answers for the window, and the tie that lets a widget owned elsewhere stand in for a
 * seat's own. The tests build small trees of layouts and seats, then follow parents, values and
 * reference counts through them. Seats made directly are cleared by the test before it ends.
 */
#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/seats/CWidgetSeatArrayNode.h"
#include "gui/widgets/seats/CWidgetSeatFlipNode.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"
#include "gui/widgets/seats/CWidgetSeatTieNode.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

class SeatNodesTest : public WidgetTest
{
protected:
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> widget = MakeRef<RecordingWidget>();
};

TEST_F(SeatNodesTest, AClonedArraySeatKeepsItsIndexUntilRenumbered)
{
    RefPtr<CWidgetSeatArrayNode> seat = MakeRef<CWidgetSeatArrayNode>(layout.Get(), 1u);
    EXPECT_EQ(seat->GetPosition(), 0);
    seat->SetPosition(4);
    seat->SetWidget(widget.Get());
    // The clone comes back with a reference for the caller, which Adopt takes over without
    // counting another.
    auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(seat->CloneFor(layout.Get()));
    EXPECT_EQ(clone->GetPosition(), 4);
    ASSERT_NE(clone->GetWidget(), nullptr);
    // Renumbering the clone must leave the source at 4, so the position is copied and not shared.
    clone->SetPosition(5);
    EXPECT_EQ(clone->GetPosition(), 5);
    EXPECT_EQ(seat->GetPosition(), 4);
    // The flip seat is an array seat with a value of the flip layout's.
    RefPtr<CWidgetSeatFlipNode> flip = MakeRef<CWidgetSeatFlipNode>(layout.Get(), 1u);
    flip->SetPosition(2);
    flip->SetFlipValue(9);
    auto flipClone = RefPtr<IGPWidgetSeatImpl>::Adopt(flip->CloneFor(layout.Get()));
    // The cast holds because a flip seat clones itself as a flip seat, not as the plain array seat
    // it builds on.
    auto* copied = static_cast<CWidgetSeatFlipNode*>(flipClone.Get());
    EXPECT_EQ(copied->GetPosition(), 2);
    EXPECT_EQ(copied->GetFlipValue(), 9);
    EXPECT_EQ(copied->GetOwner(), layout.Get());
    seat->ClearChild();
    clone->ClearChild();
}

// The root seat under a stand-in root holds L1, whose seat holds L2, whose seat asks.
TEST_F(SeatNodesTest, TheWindowEnableComesFromTheRootSeat)
{
    RefPtr<TestTop> root = MakeRef<TestTop>();
    RefPtr<CWidgetSeatRootNode> rootSeat = MakeRef<CWidgetSeatRootNode>(root.Get());
    RefPtr<TestLayout> l2 = MakeRef<TestLayout>();
    rootSeat->SetWidget(layout.Get());
    layout->AddSeat(l2.Get());
    IGPWidgetSeatImpl* deep = l2->AddSeat(widget.Get());
    EXPECT_EQ(rootSeat->GetWindowEnable(), 1u);
    EXPECT_EQ(deep->GetWindowEnableUp(), 1u);
    // The value is kept at the root seat and looked up on each call, so the deep seat sees the
    // change without being seated again.
    rootSeat->SetWindowEnable(0);
    EXPECT_EQ(deep->GetWindowEnableUp(), 0u);
    // Parents are widgets, not seats: each parent is the owner of the seat that holds the widget.
    EXPECT_EQ(widget->GetParent(), l2.Get());
    EXPECT_EQ(layout->GetParent(), root.Get());
    EXPECT_EQ(widget->GetWindowContext(), &root->m_context);
    rootSeat->ClearChild();
}

// Setting the same widget twice seats it once; the tie seat stands for the tied seat.
TEST_F(SeatNodesTest, ATieSeatStandsForItsSeat)
{
    IGPWidgetSeatImpl* seat = layout->AddSeat();
    RefPtr<TestLayout> owner = MakeRef<TestLayout>();
    CWidgetSeatTie* ties = GetWidgetRegistry()->GetSeatTies();
    ASSERT_NE(ties, nullptr);
    // Taken before the tie is made, so the later comparison shows whether the tie adds a reference
    // to its seat.
    const int seatCount = CountOf(seat);
    CWidgetSeatTieNode* tie = ties->Set(seat, owner.Get(), widget.Get());
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(ties->Set(seat, owner.Get(), widget.Get()), tie);
    // One arrange request for two Set calls: the repeated call finds the same tie and asks for
    // nothing.
    EXPECT_EQ(owner->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    // One reference is the fixture's and the other is the tie's.
    EXPECT_EQ(CountOf(widget.Get()), 2);
    EXPECT_EQ(CountOf(seat), seatCount) << "the tie does not keep its seat";
    // The flag says what the first argument is: true for the tie itself, false for the seat it
    // stands for.
    EXPECT_EQ(ties->GetTiedWidget(tie, true), widget.Get());
    EXPECT_EQ(ties->GetTiedWidget(seat, false), widget.Get());
    EXPECT_EQ(ties->GetTiedWidget(nullptr, false), nullptr);
    EXPECT_EQ(tie->GetSelf(), seat);
    EXPECT_EQ(seat->GetTie(), tie);
    EXPECT_EQ(widget->GetParent(), owner.Get());
    bool other = false;
    // The widget sits in the tie but reports the seat behind it, and the flag tells the caller
    // that this is not the seat holding it.
    EXPECT_EQ(widget->GetEffectiveSeat(&other), seat);
    EXPECT_TRUE(other);
    // Clearing the seat takes its tie away, and the tie its widget.
    seat->ClearChild();
    EXPECT_EQ(ties->GetTie(seat), nullptr);
    // Only the fixture's reference is left, so the tie let go of its widget.
    EXPECT_EQ(CountOf(widget.Get()), 1);
    EXPECT_EQ(CountOf(seat), seatCount);
    EXPECT_EQ(ties->Set(nullptr, owner.Get(), widget.Get()), nullptr);
}

} // namespace
