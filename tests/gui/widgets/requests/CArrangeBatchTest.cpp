/*
 * Checks when and in what order requested arrangements are carried out. Requests collect as
 * pending targets in the current level of the window's batch stack; a root tick, the end of the
 * outermost batch or a paint's arrangement then flushes them. A flush works in a level of its own,
 * so what widgets ask for meanwhile is gathered separately and handled as that level pops. The
 * test widgets write their passes and draws into one shared log, which the tests compare, and
 * callbacks on a pass provoke requests in the middle of a flush.
 */
#include "gui/widgets/requests/CArrangeBatch.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CRedrawBatch.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"
#include "gui/widgets/support/RootDoubles.h"

namespace {

const CGPRect kWindow{0, 0, 300, 200};

// A bound window of 300 x 200: top holds a at (10, 10, 60, 40), b at (100, 10, 150, 40)
// and the box mid at (0, 100, 200, 200), which holds c at (5, 5, 25, 25).
class ArrangeBatchTest : public WidgetTest
{
protected:
    // The tree is arranged and drawn once before a test starts and the records are then cleared,
    // so entries found later come from the test's own requests. The window object is set before
    // the window is bound.
    void SetUp() override
    {
        top = MakeRef<RootBox>(&log, "top");
        mid = MakeRef<RootBox>(&log, "mid");
        a = MakeRef<RootLeaf>(&log, "a");
        b = MakeRef<RootLeaf>(&log, "b");
        c = MakeRef<RootLeaf>(&log, "c");
        (void)top->Add(a.Get(), CGPRect(10, 10, 60, 40));
        (void)top->Add(b.Get(), CGPRect(100, 10, 150, 40));
        (void)top->Add(mid.Get(), CGPRect(0, 100, 200, 200));
        (void)mid->Add(c.Get(), CGPRect(5, 5, 25, 25));
        // Adopt takes over the reference the new object starts with, so the fixture is the root's
        // one holder until it is bound.
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), nullptr, nullptr));
        root->SetWindowObject(&windowObject);
        root->SetGPWindow(&window);
        root->Arrange(&window.m_surface, &kWindow);
        root->Draw(&window.m_surface, &kWindow);
        Clear();
    }
    void TearDown() override
    {
        // Close comes first, while the widgets still exist, because it ends the timers and
        // requests that refer to them. The base teardown runs last, once the fixture has dropped
        // its references.
        root->Close();
        root = nullptr;
        top = mid = nullptr;
        a = b = c = nullptr;
        WidgetTest::TearDown();
    }
    void Clear()
    {
        log.clear();
        // The boxes are cast to RootLeaf because the braced list needs one element type.
        for (RootLeaf* leaf : {static_cast<RootLeaf*>(top.Get()), static_cast<RootLeaf*>(mid.Get()), a.Get(),
                               b.Get(), c.Get()}) {
            leaf->m_arrangeRects.clear();
            leaf->m_drawClips.clear();
        }
        window.m_surface.calls.clear();
    }
    CArrangeBatch* Level() { return root->GetWindowContext()->arrangeBatches->GetCurrent(); }
    CRedrawBatch* Redraws() { return root->GetWindowContext()->redrawBatch.get(); }
    // Only the arrangement entries of the log.
    RootLog Passes() const
    {
        RootLog passes;
        for (const std::string& entry : log) {
            // The length test keeps size() - 2 from wrapping on very short entries. "a.h" is kept,
            // while "a.draw(10,10,60,40)" ends in "0)" and is dropped.
            if (entry.size() > 2 &&
                (entry.substr(entry.size() - 2) == ".h" || entry.substr(entry.size() - 2) == ".v"))
                passes.push_back(entry);
        }
        return passes;
    }

    RootLog log;
    RootWindow window;
    RootWindowObject windowObject;
    RefPtr<RootBox> top;
    RefPtr<RootBox> mid;
    RefPtr<RootLeaf> a;
    RefPtr<RootLeaf> b;
    RefPtr<RootLeaf> c;
    RefPtr<CLKLayoutRooter> root;
};

TEST_F(ArrangeBatchTest, TwoRequestsForOneTargetArrangeItOnceOnTheNextTick)
{
    // As its own request target a is redrawn alone; otherwise the redraw after the flush would
    // start at top and log the other widgets too.
    a->m_requestTarget = true;
    (void)a->RequestArrange();
    (void)a->RequestArrange();
    EXPECT_EQ(Level()->GetPendingCount(), 1);
    EXPECT_TRUE(log.empty());
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_EQ(log, (RootLog{"a.h", "a.v", "a.draw(10,10,60,40)"}));
    // Two equal rectangles stand for one arrangement: one from the horizontal pass and one from
    // the vertical pass.
    EXPECT_EQ(a->m_arrangeRects, (std::vector<CGPRect>{CGPRect(10, 10, 60, 40), CGPRect(10, 10, 60, 40)}));
    EXPECT_EQ(Level()->GetPendingCount(), 0);
    Clear();
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ArrangeBatchTest, PendingTargetsAreArrangedShallowestFirstEachInItsSeat)
{
    (void)c->RequestArrange();
    (void)top->RequestArrange();
    (void)mid->RequestArrange();
    // The requests came in the order c, top, mid, but the flush goes by depth: top, then mid
    // inside it, then c inside mid. c receives the rectangle it was seated with, (5, 5, 25, 25),
    // without mid's offset of 100 added.
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_EQ(Passes(), (RootLog{"top.h", "top.v", "mid.h", "mid.v", "c.h", "c.v"}));
    EXPECT_EQ(top->m_arrangeRects.front(), kWindow);
    EXPECT_EQ(mid->m_arrangeRects.front(), CGPRect(0, 100, 200, 200));
    EXPECT_EQ(c->m_arrangeRects.front(), CGPRect(5, 5, 25, 25));
}

TEST_F(ArrangeBatchTest, BatchesWaitForTheOutermostEndUnlessFlushed)
{
    struct Case
    {
        const char* name;
        bool flushInner;
        bool arrangedAfterInner;
    };
    // Two begins make depth 2. Without a flush the first end leaves depth 1 and nothing is
    // arranged until the second end. With a flush the first end arranges at once and takes the
    // depth straight to 0, so no second end follows.
    const Case cases[] = {{"nested without flush", false, false}, {"inner end with flush", true, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Clear();
        a->BeginArrangeBatch();
        a->BeginArrangeBatch();
        (void)a->RequestArrange();
        // A tick inside an open batch must leave the request pending.
        root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
        EXPECT_TRUE(Passes().empty());
        a->EndArrangeBatch(test.flushInner);
        EXPECT_EQ(!Passes().empty(), test.arrangedAfterInner);
        if (test.flushInner)
            EXPECT_EQ(Level()->GetDepth(), 0);
        else
            a->EndArrangeBatch(false);
        EXPECT_EQ(Passes(), (RootLog{"a.h", "a.v"}));
        EXPECT_EQ(Level()->GetDepth(), 0);
    }
}

TEST_F(ArrangeBatchTest, AnEndWithoutBeginLeavesDepthZero)
{
    a->EndArrangeBatch(false);
    EXPECT_EQ(Level()->GetDepth(), 0);
    (void)a->RequestArrange();
    // The depth is already 0 here, yet an end still flushes what is pending, and the depth does
    // not go below 0.
    a->EndArrangeBatch(false);
    EXPECT_EQ(Passes(), (RootLog{"a.h", "a.v"}));
    EXPECT_EQ(Level()->GetDepth(), 0);
}

TEST_F(ArrangeBatchTest, TheTopWidgetOfAContentSizedWindowLaysTheWindowOut)
{
    // For a content-sized window a new layout of the top widget may change the window's own size,
    // so the request goes to the window, counted in m_rearranges, and neither a pass nor a draw is
    // logged.
    windowObject.m_sizeable = true;
    // The drops are compared with this starting value because the setup may already have caused
    // some.
    const int drops = top->m_sizeCacheDrops;
    (void)top->RequestArrange();
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_EQ(window.m_rearranges, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_GT(top->m_sizeCacheDrops, drops);
}

TEST_F(ArrangeBatchTest, ArrangementAskedDuringAFlushIsFlushedWhenItsLevelPops)
{
    // The counter lets just the first callback ask, so later passes of a do not request b again.
    int asks = 1;
    a->m_onPass = [&] {
        if (asks-- > 0) {
            (void)b->RequestArrange();
            // Level 2 is the flush's own level; b waits there and is arranged after a, when the
            // level pops.
            EXPECT_EQ(root->GetWindowContext()->arrangeBatches->GetLevelCount(), 2);
        }
    };
    (void)a->RequestArrange();
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_EQ(Passes(), (RootLog{"a.h", "a.v", "b.h", "b.v"}));
    EXPECT_EQ(root->GetWindowContext()->arrangeBatches->GetLevelCount(), 1);
}

// b is arranged by a's flush, outside a: it is redrawn as a is, except in a paint's own
// arrangement, which the paint's drawing follows.
TEST_F(ArrangeBatchTest, ATargetAskedDuringAFlushIsRedrawnAsTheFlushingLevelIs)
{
    enum class Flush
    {
        Tick,
        BatchEnd,
        Paint
    };
    struct Case
    {
        const char* name;
        Flush flush;
        bool redrawn;
    };
    const Case cases[] = {
        {"root tick", Flush::Tick, true},
        {"end of a batch", Flush::BatchEnd, true},
        {"paint's arrangement", Flush::Paint, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Clear();
        // Reset for each case, so that a asks for b once per flush.
        int asks = 1;
        a->m_onPass = [&] {
            if (asks-- > 0)
                (void)b->RequestArrange();
        };
        if (test.flush == Flush::Tick) {
            (void)a->RequestArrange();
        } else if (test.flush == Flush::BatchEnd) {
            a->BeginArrangeBatch();
            (void)a->RequestArrange();
            a->EndArrangeBatch(false);
        } else {
            (void)a->RequestArrange();
            // a is still pending when the paint's arrangement starts, so this call flushes it, and
            // b with it, without queueing redraws.
            root->Arrange(&window.m_surface, &kWindow);
        }
        // The tick flushes what is pending and draws the deferred redraws.
        root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
        // Exactly one pass of b shows that the request made during the flush was not lost and that
        // the extra tick did not repeat it.
        EXPECT_EQ(std::count(log.begin(), log.end(), "b.h"), 1);
        EXPECT_EQ(a->m_drawClips.size(), test.redrawn ? 1u : 0u);
        // This must stop the test on a mismatch, since front() below needs a non-empty list.
        ASSERT_EQ(b->m_drawClips.size(), test.redrawn ? 1u : 0u);
        if (test.redrawn) {
            EXPECT_TRUE(b->m_drawClips.front().Contains(CGPRect(100, 10, 150, 40)));
        }
        EXPECT_EQ(Redraws()->GetPendingTarget(), nullptr);
        // The callback refers to asks, which ends with this iteration, so it is removed first.
        a->m_onPass = nullptr;
    }
}

TEST_F(ArrangeBatchTest, APendingTargetDestroyedBeforeTheTickIsHeldUntilTheFlush)
{
    const int destroyed = WidgetTally::Destroyed();
    RefPtr<RootLeaf> gone = MakeRef<RootLeaf>(&log, "gone");
    IGPWidgetSeatImpl* seat = mid->Add(gone.Get(), CGPRect(30, 5, 50, 25));
    (void)gone->RequestArrange();
    // The child is taken out of the seat before the seat itself is removed from mid. gone was
    // added last, so pop_back removes its seat, and the seat pointer must not be used afterwards.
    seat->DetachChild();
    seat->ClearChild();
    mid->m_seats.pop_back();
    gone = nullptr;
    // The fixture's reference is gone, so the pending request is what keeps the widget alive here.
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed);
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + 1);
    // Its seat is gone: it is let go without being arranged.
    EXPECT_EQ(std::count(log.begin(), log.end(), "gone.h"), 0);
}

TEST_F(ArrangeBatchTest, ARedrawMergedDuringAFlushFindsTheTrueCommonAncestor)
{
    IGPWidget2* merged = nullptr;
    // Both results start with values that fail the checks, so a callback that does not run cannot
    // pass the test.
    bool laterMarked = true;
    int runs = 1;
    a->m_onPass = [&] {
        if (runs-- <= 0)
            return;
        a->LockRedraw();
        a->Redraw(true);
        // a and b are siblings under top, so merging the second redraw into the first has to move
        // the pending target up to top, even though a flush is running and b is still waiting in
        // it.
        b->Redraw(true);
        merged = Redraws()->GetPendingTarget();
        laterMarked = b->GetTransientMark();
        a->UnlockRedraw();
    };
    (void)a->RequestArrange();
    (void)b->RequestArrange();
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_EQ(merged, top.Get());
    EXPECT_FALSE(laterMarked);
}

TEST_F(ArrangeBatchTest, AReRequestAddedTwiceDuringAPassIsArrangedOnceAfterIt)
{
    CArrangeBatchStack* batches = root->GetWindowContext()->arrangeBatches.get();
    int32_t counter = -1;
    int runs = 1;
    top->m_onPass = [&] {
        if (runs-- <= 0)
            return;
        batches->AddReRequest(b.Get(), false);
        batches->AddReRequest(b.Get(), false);
        counter = batches->GetReRequestCounter();
    };
    // The setup already arranged this same rectangle, so the root seat is marked dirty to make top
    // run its passes, and with them the callback, again.
    root->GetRootSeat()->MarkDirty(true);
    root->Arrange(&window.m_surface, &kWindow);
    // Two additions of b count as one re-request, which is why b is arranged once, after top's two
    // passes.
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(Passes(), (RootLog{"top.h", "top.v", "b.h", "b.v"}));
}

} // namespace
