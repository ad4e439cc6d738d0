/*
 * Checks the values a widget request starts with and what finishing it resets. A new request names
 * its sender as the first target and is marked as still needing one, which lets the search go
 * upward from there; Finish then clears the pointers gathered on the way, except the last seat.
 * The pointers are made-up addresses that are compared and not followed.
 */
#include "gui/widgets/requests/CWidgetRequest.h"

#include <gtest/gtest.h>

namespace {

// Stand-ins for the widgets, seats and objects a request points at; never dereferenced.
template <typename T> T* Fake(uintptr_t address)
{
    return reinterpret_cast<T*>(address);
}

TEST(CWidgetRequestTest, StartsWithTheSenderAsTargetAndTheSearchArmed)
{
    CWidgetRequest request(Fake<IGPWidget2>(0x10), Fake<IGPWidgetSeatImpl>(0x20), 0);
    EXPECT_EQ(request.sender, Fake<IGPWidget2>(0x10));
    EXPECT_EQ(request.target, Fake<IGPWidget2>(0x10));
    EXPECT_EQ(request.seat, Fake<IGPWidgetSeatImpl>(0x20));
    EXPECT_EQ(request.needsTarget, 1);
    // The third constructor argument arrives here unchanged.
    EXPECT_EQ(request.argument, 0);
    EXPECT_EQ(request.resetRect, 1);
    EXPECT_EQ(request.resetSeatRect, 0);
    EXPECT_EQ(request.retargeted, 0);
    EXPECT_EQ(request.arrangedResult, 0);
    EXPECT_EQ(request.result, 0u);
    EXPECT_EQ(request.stacker, nullptr);
    EXPECT_TRUE(request.rect.IsNull());
    EXPECT_EQ(request.lastWidget, nullptr);
    EXPECT_EQ(request.referenceList, nullptr);
}

TEST(CWidgetRequestTest, FinishingClearsWhatTheBubblingWrote)
{
    CWidgetRequest request(nullptr, nullptr, 1);
    request.lastWidget = Fake<IGPWidget2>(0x30);
    request.stopWidget = Fake<IGPWidget2>(0x40);
    request.mouser = Fake<IGPWidgetImpl>(0x50);
    request.seatPath = Fake<IGPWidgetSeatPath>(0x60);
    request.lastSeat = Fake<IGPWidgetSeatImpl>(0x70);
    request.stacker = Fake<IGPSeatStackerImpl>(0x80);
    request.Finish();
    EXPECT_EQ(request.lastWidget, nullptr);
    EXPECT_EQ(request.stopWidget, nullptr);
    EXPECT_EQ(request.mouser, nullptr);
    EXPECT_EQ(request.seatPath, nullptr);
    EXPECT_EQ(request.stacker, nullptr);
    // The last seat outlives Finish, unlike the pointers above, so it can still be read
    // afterwards.
    EXPECT_EQ(request.lastSeat, Fake<IGPWidgetSeatImpl>(0x70));
    // The request was built with a null sender, and target took its null from there.
    EXPECT_EQ(request.target, nullptr);
}

} // namespace
