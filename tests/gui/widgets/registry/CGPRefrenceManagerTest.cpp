/*
 * Checks how the reference manager routes a widget's requests to the widgets listed as showing it.
 * The fixture lists r1 and r2 for shown, and the tests pass a request to Intercept, or to
 * BubbleRequest on the widget itself, then read what the widgets recorded. A true result means the
 * request was taken over, a false one that it still goes its usual way. The request code and
 * whether shown has a parent decide who is reached, so a test that adopts shown drops it again
 * before it ends.
 */
#include "gui/widgets/registry/CGPRefrenceManager.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// top <- {parent <- shown, holder <- {r1, r2}}; r1 and r2 show the widget.
class CGPRefrenceManagerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top->Adopt(parent.Get());
        top->Adopt(holder.Get());
        holder->Adopt(r1.Get());
        holder->Adopt(r2.Get());
        manager = GetWidgetRegistry()->GetRefrenceManager();
        manager->Add(shown.Get(), r1.Get());
        manager->Add(shown.Get(), r2.Get());
        // Adds a pair that is already listed. It must not be listed twice: one arrange request
        // later gives r1 one entry, and a single Remove takes the pair out.
        manager->Add(shown.Get(), r1.Get());
    }
    void TearDown() override
    {
        // The manager lists r1 and r2 without counting them, so the pairs go while the widgets
        // still exist. After a test that has removed both pairs itself, these calls find nothing
        // to remove.
        manager->Remove(shown.Get(), r1.Get());
        manager->Remove(shown.Get(), r2.Get());
        WidgetTest::TearDown();
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<TestContainer> holder = MakeRef<TestContainer>();
    RefPtr<TestWidget> r1 = MakeRef<TestWidget>();
    RefPtr<TestWidget> r2 = MakeRef<TestWidget>();
    RefPtr<TestWidget> shown = MakeRef<TestWidget>();
    CGPRefrenceManager* manager = nullptr;
};

TEST_F(CGPRefrenceManagerTest, BatchRequestsOfAParentlessWidgetGoToTheFirstReference)
{
    for (uint8_t code :
         {kRequestBeginArrangeBatch, kRequestEndArrangeBatch, kRequestLockRedraw, kRequestUnlockRedraw}) {
        SCOPED_TRACE(code);
        r1->m_requests.clear();
        r2->m_requests.clear();
        CWidgetRequest request(shown.Get(), nullptr, 1);
        EXPECT_TRUE(manager->Intercept(shown.Get(), code, &request));
        EXPECT_EQ(r1->m_requests, (std::vector<uint8_t>{code}));
        EXPECT_TRUE(r2->m_requests.empty());
    }
    // Once shown has a parent, its references no longer take these codes over, and the same call
    // returns false.
    parent->Adopt(shown.Get());
    CWidgetRequest request(shown.Get(), nullptr, 1);
    EXPECT_FALSE(manager->Intercept(shown.Get(), kRequestLockRedraw, &request));
    parent->Drop(shown.Get());
}

TEST_F(CGPRefrenceManagerTest, ArrangementReachesEveryReferenceAndTheTopOnce)
{
    parent->Adopt(shown.Get());
    RefPtr<TestWidget> stop = MakeRef<TestWidget>();
    CWidgetRequest request(shown.Get(), nullptr, 1);
    request.stopWidget = stop.Get();
    shown->BubbleRequest(kRequestArrange, &request);
    EXPECT_EQ(r1->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    EXPECT_EQ(r2->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    // Both references sit in holder, so it sees the request twice, once from r1 and once from r2,
    // while top must still see it only once.
    EXPECT_EQ(holder->m_requests, (std::vector<uint8_t>{kRequestArrange, kRequestArrange}));
    // The caller's stop widget must be back in the request when the call returns.
    EXPECT_EQ(request.stopWidget, stop.Get());
    ASSERT_EQ(top->m_reached.size(), 1u);
    EXPECT_EQ(top->m_reached.front().code, kRequestArrange);
    parent->Drop(shown.Get());
}

TEST_F(CGPRefrenceManagerTest, AParentlessWidgetHandsArrangementToTheCommonAncestor)
{
    CWidgetRequest request(shown.Get(), nullptr, 1);
    EXPECT_FALSE(manager->Intercept(shown.Get(), kRequestArrange, &request));
    EXPECT_EQ(r1->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    // Here the request passes holder once, not twice as it does when shown has a parent, and top
    // again gets it once.
    EXPECT_EQ(holder->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    EXPECT_EQ(top->m_reached.size(), 1u);
}

TEST_F(CGPRefrenceManagerTest, OtherCodesReachEveryReferenceAndGoOn)
{
    CWidgetRequest request(shown.Get(), nullptr, 1);
    EXPECT_FALSE(manager->Intercept(shown.Get(), kRequestRedraw, &request));
    EXPECT_EQ(r1->m_requests, (std::vector<uint8_t>{kRequestRedraw}));
    EXPECT_EQ(r2->m_requests, (std::vector<uint8_t>{kRequestRedraw}));
    RefPtr<TestWidget> stranger = MakeRef<TestWidget>();
    EXPECT_FALSE(manager->Intercept(stranger.Get(), kRequestRedraw, &request));
}

TEST_F(CGPRefrenceManagerTest, TheLastReferenceRemovedFreesTheNode)
{
    // One count is the fixture's pointer, the other the manager's. The manager takes one per shown
    // widget, not per reference, so removing r1 alone leaves 2.
    EXPECT_EQ(CountOf(shown.Get()), 2);
    EXPECT_EQ(CountOf(r1.Get()), 2) << "references are listed, not counted";
    manager->Remove(shown.Get(), r1.Get());
    EXPECT_EQ(CountOf(shown.Get()), 2);
    EXPECT_EQ(CountOf(r1.Get()), 2);
    manager->Remove(shown.Get(), r2.Get());
    EXPECT_EQ(CountOf(shown.Get()), 1);
    EXPECT_EQ(CountOf(r2.Get()), 2);
    CWidgetRequest request(shown.Get(), nullptr, 1);
    EXPECT_FALSE(manager->Intercept(shown.Get(), kRequestLockRedraw, &request));
}

// R2 sits in a seat of a layout; the path of a rectangle request names that seat.
TEST_F(CGPRefrenceManagerTest, RectangleRequestsGoToTheReferenceInThePathsSeat)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<TestWidget> seatedR2 = MakeRef<TestWidget>();
    RecordingSeat* seat = layout->AddSeat(seatedR2.Get());
    RecordingSeat* empty = layout->AddSeat();
    manager->Add(shown.Get(), seatedR2.Get());
    for (uint8_t code : {kRequestRectByPath, kRequestRectInWindow, kRequestRectInRoot}) {
        SCOPED_TRACE(code);
        seatedR2->m_requests.clear();
        r1->m_requests.clear();
        RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
        CWidgetRequest request(shown.Get(), nullptr, 1);
        // Without a path no reference can be picked, so the request is not taken over. A path that
        // names only a seat without a widget gives the same result below.
        EXPECT_FALSE(manager->Intercept(shown.Get(), code, &request));
        request.seatPath = path.Get();
        path->Add(empty);
        EXPECT_FALSE(manager->Intercept(shown.Get(), code, &request));
        EXPECT_TRUE(seatedR2->m_requests.empty());
        path->Clear();
        path->Add(seat);
        EXPECT_TRUE(manager->Intercept(shown.Get(), code, &request));
        EXPECT_EQ(seatedR2->m_requests, (std::vector<uint8_t>{code}));
        EXPECT_TRUE(r1->m_requests.empty());
    }
    // TearDown removes only r1 and r2, so this pair has to go before the local widget does.
    manager->Remove(shown.Get(), seatedR2.Get());
}

} // namespace
