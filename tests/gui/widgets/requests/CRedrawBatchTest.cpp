/*
 * Checks when redraws reach the window's surface and which part of the tree they cover. A request
 * looks upward for a widget that accepts being a request target and falls back to the top widget,
 * clipped to the asking seat. It is drawn at once, or kept as a single pending redraw while
 * deferred or locked, until an unlock or a root tick draws it. Separately, widgets can be queued
 * to be redrawn after the next whole draw. The shared log shows who was drawn with which clip, and
 * the surface's own record adds the calls around the drawing.
 */
#include "gui/widgets/requests/CRedrawBatch.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/support/RootDoubles.h"

namespace {

const CGPRect kRedrawWindow{0, 0, 300, 200};

// A bound window of 300 x 200: top holds a at (10, 10, 60, 40) and b at (100, 10, 150,
// 40); the surface records every call.
class RedrawBatchTest : public WidgetTest
{
protected:
    // The tree is arranged so that the seats have their rectangles, but it is not drawn; the tests
    // cause the drawing themselves.
    void SetUp() override
    {
        top = MakeRef<RootBox>(&log, "top");
        a = MakeRef<RootLeaf>(&log, "a");
        b = MakeRef<RootLeaf>(&log, "b");
        (void)top->Add(a.Get(), CGPRect(10, 10, 60, 40));
        (void)top->Add(b.Get(), CGPRect(100, 10, 150, 40));
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), nullptr, nullptr));
        root->SetGPWindow(&window);
        root->Arrange(&window.m_surface, &kRedrawWindow);
        Clear();
    }
    void TearDown() override
    {
        // The root is closed before its widgets are released, so that pending redraws and queued
        // widgets are let go while the tree is whole.
        root->Close();
        root = nullptr;
        top = nullptr;
        a = b = nullptr;
        WidgetTest::TearDown();
    }
    void Clear()
    {
        log.clear();
        window.m_surface.calls.clear();
    }
    CRedrawBatch* Batch() { return root->GetWindowContext()->redrawBatch.get(); }
    // The surface calls and the widgets' draws in one sequence.
    RootLog Calls() const { return window.m_surface.calls; }

    RootLog log;
    RootWindow window;
    RefPtr<RootBox> top;
    RefPtr<RootLeaf> a;
    RefPtr<RootLeaf> b;
    RefPtr<CLKLayoutRooter> root;
};

TEST_F(RedrawBatchTest, AnImmediateRedrawDrawsTheTargetSeatAndPresentsAtOnce)
{
    a->m_requestTarget = true;
    a->Redraw(false);
    EXPECT_EQ(log, (RootLog{"a.draw(10,10,60,40)"}));
    // The area is cleared before the drawing group opens, and it is flushed after the group ends,
    // so the two Flush calls present finished content.
    EXPECT_EQ(Calls(), (RootLog{"Pieces.ZeroPiece (10,10,60,40)", "BeginAlpha1 (10,10,60,40),255", "EndAlpha",
                                "Flush (10,10,60,40),0", "Flush (10,10,60,40),1"}));
}

TEST_F(RedrawBatchTest, WithoutARequestTargetTheTopWidgetIsDrawnClippedToTheDirtyRectangle)
{
    a->Redraw(false);
    // The clip is a's rectangle although the drawing starts at top. b lies outside it, from x =
    // 100 on, and is still called: the box passes the clip to its children without leaving any
    // out.
    EXPECT_EQ(log, (RootLog{"top.draw(10,10,60,40)", "a.draw(10,10,60,40)", "b.draw(10,10,60,40)"}));
    ASSERT_FALSE(top->m_drawStates.empty());
    EXPECT_EQ(top->m_drawStates.back().mark, 1);
    EXPECT_EQ(top->m_drawStates.back().enabled, 1);
}

TEST_F(RedrawBatchTest, LockedRedrawsMergeAndAreDrawnAtUnlock)
{
    a->m_requestTarget = true;
    b->m_requestTarget = true;
    struct Case
    {
        const char* name;
        std::vector<RootLeaf*> targets;
        RootLog expected;
    };
    // A single target keeps its own rectangle. For two siblings the target becomes top and the
    // clip top's whole seat, (0,0,300,200), not the union (10,10,150,40) of the two requests.
    const Case cases[] = {
        {"one target", {a.Get()}, {"a.draw(10,10,60,40)"}},
        {"two siblings",
         {a.Get(), b.Get()},
         {"top.draw(0,0,300,200)", "a.draw(0,0,300,200)", "b.draw(0,0,300,200)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        // A lock taken through a holds back b's redraws too, because the count belongs to the
        // window's batch and not to the widget.
        a->LockRedraw();
        for (RootLeaf* target : c.targets)
            target->Redraw(false);
        EXPECT_TRUE(log.empty());
        // The tick must respect the lock: the merged redraw stays pending although it was asked
        // for as immediate.
        root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
        EXPECT_TRUE(log.empty());
        a->UnlockRedraw();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(Batch()->GetLockCount(), 0);
        EXPECT_EQ(Batch()->GetPendingTarget(), nullptr);
    }
}

TEST_F(RedrawBatchTest, AnUnbalancedUnlockDrawsThePendingRedrawAndStaysAtZero)
{
    a->m_requestTarget = true;
    // Deferred without a lock, so the lock count is 0 when the unlock below arrives. That unlock
    // draws the pending redraw and the count stays at 0; a further one finds nothing left to draw.
    a->Redraw(true);
    EXPECT_TRUE(log.empty());
    a->UnlockRedraw();
    EXPECT_EQ(log, (RootLog{"a.draw(10,10,60,40)"}));
    EXPECT_EQ(Batch()->GetLockCount(), 0);
    a->UnlockRedraw();
    EXPECT_EQ(Batch()->GetLockCount(), 0);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RedrawBatchTest, TheTickDrawsADeferredRedrawOutsideALock)
{
    a->m_requestTarget = true;
    a->Redraw(true);
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_EQ(log, (RootLog{"a.draw(10,10,60,40)"}));
}

TEST_F(RedrawBatchTest, QueuedWidgetsAreAskedOnceAndReleased)
{
    a->m_requestTarget = true;
    // Release returns the count that remains, so adding and releasing one reference reads the
    // current count without changing it.
    const int before = [&] {
        a->AddRef();
        return a->Release();
    }();
    Batch()->Queue(a.Get());
    Batch()->Queue(a.Get());
    root->Draw(&window.m_surface, &kRedrawWindow);
    // The first three entries are the whole draw. The fourth is the queued redraw of a, once
    // despite two calls to Queue and clipped to its own seat.
    EXPECT_EQ(log, (RootLog{"top.draw(0,0,300,200)", "a.draw(0,0,300,200)", "b.draw(0,0,300,200)",
                            "a.draw(10,10,60,40)"}));
    EXPECT_FALSE(Batch()->IsQueued(a.Get()));
    a->AddRef();
    // The count is back at its starting value, so the queue no longer holds a reference.
    EXPECT_EQ(a->Release(), before);
}

// A widget that queues another each time it draws, as a sitter queues its sitter-in.
class QueuingLeaf final : public RootLeaf
{
public:
    // The batch and the queued widget are stored as plain pointers without a reference, so both
    // have to outlive the drawing of this widget.
    QueuingLeaf(RootLog* log, CRedrawBatch* batch, IGPWidgetImpl* queued)
        : RootLeaf(log, "q"), m_batch(batch), m_queued(queued)
    {
    }
    // The queueing happens before the draw is logged, so it takes effect during the whole draw as
    // well as during the redraws a flush makes.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override
    {
        m_batch->Queue(m_queued);
        return RootLeaf::Draw(surface, context);
    }

private:
    // A private destructor leaves the reference count as the one way to end the object.
    ~QueuingLeaf() override = default;
    CRedrawBatch* m_batch;
    IGPWidgetImpl* m_queued;
};

TEST_F(RedrawBatchTest, AWidgetQueuedByTheFlushesOwnRedrawWaitsForTheNextFlush)
{
    // b has no request target, so its redraw draws top, and with it q, which queues b again.
    RefPtr<QueuingLeaf> q = MakeRef<QueuingLeaf>(&log, Batch(), b.Get());
    (void)top->Add(q.Get(), CGPRect(200, 10, 250, 40));
    root->Arrange(&window.m_surface, &kRedrawWindow);
    Clear();
    root->Draw(&window.m_surface, &kRedrawWindow);
    // Four entries come from the whole draw, in which q queues b. The flush then redraws b by
    // drawing top clipped to b's seat, four more entries, and q queues b again on the way.
    EXPECT_EQ(log, (RootLog{"top.draw(0,0,300,200)", "a.draw(0,0,300,200)", "b.draw(0,0,300,200)",
                            "q.draw(0,0,300,200)", "top.draw(100,10,150,40)", "a.draw(100,10,150,40)",
                            "b.draw(100,10,150,40)", "q.draw(100,10,150,40)"}));
    // A flush that ran until the queue was empty would not end here, since each redraw of b
    // refills it. The new entry therefore stays for the next draw, which again logs 4 + 4 = 8
    // entries.
    EXPECT_TRUE(Batch()->IsQueued(b.Get()));
    Clear();
    root->Draw(&window.m_surface, &kRedrawWindow);
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(RedrawBatchTest, NoSurfaceDrawsNothing)
{
    // The window now answers with no surface. The immediate, the unlocked and the ticked redraw
    // all have to cope with that.
    window.m_surfaceAnswer = nullptr;
    a->Redraw(false);
    a->LockRedraw();
    a->Redraw(false);
    a->UnlockRedraw();
    root->OnTimer(CLKLayoutRooter::kRootTimerId, 0);
    EXPECT_TRUE(log.empty());
}

} // namespace
