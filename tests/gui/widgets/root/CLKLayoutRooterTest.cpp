/*
 * Checks the root that joins a widget tree to a platform window. Construction seats the top widget
 * and sets up a window context shared by the whole tree; binding a window subscribes to its ticks,
 * enters the root in the registry and opens the way for requests. Input, painting and timer ticks
 * then travel from the root down, while requests travel from the widgets up to it. Close undoes
 * the binding and drops pending work, and a later binding starts again. Many tests compare
 * reference counts, because what the root holds must be given back.
 */
#include "gui/widgets/root/CLKLayoutRooter.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "GP/IGPFindRectCallback.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/drawing/CGPEmergerDrawer.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetRootersRegistry.h"
#include "gui/widgets/requests/CArrangeBatch.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CRedrawBatch.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/support/RootDoubles.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

namespace {

const CGPRect kRooterWindow{0, 0, 300, 200};

// Reads how many roots the registry currently lists: 0 before a binding and after Close, 1 while
// one root is bound.
int RootCount()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry->GetRooters()->GetCount();
}

// A window of 300 x 200: the top box holds leaf a at (10, 10, 60, 40) and leaf b at
// (100, 10, 150, 40).
class LayoutRooterTest : public WidgetTest
{
protected:
    // The root is left unbound and unarranged, so that tests can look at the states before a
    // binding. Those that need a working window call Bind, and Paint to give the seats their
    // rectangles.
    void SetUp() override
    {
        top = MakeRef<RootBox>(&log, "top");
        a = MakeRef<RootLeaf>(&log, "a");
        b = MakeRef<RootLeaf>(&log, "b");
        tooltip = MakeRef<TestWidget>();
        seatA = top->Add(a.Get(), CGPRect(10, 10, 60, 40));
        seatB = top->Add(b.Get(), CGPRect(100, 10, 150, 40));
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), tooltip.Get(), nullptr));
    }
    void TearDown() override
    {
        // A test may already have released the root. One that is closed already can be closed
        // again without effect.
        if (root)
            root->Close();
        root = nullptr;
        top = nullptr;
        a = nullptr;
        b = nullptr;
        tooltip = nullptr;
        WidgetTest::TearDown();
    }
    // The window object goes in first, so it is in place when the binding starts.
    void Bind()
    {
        root->SetWindowObject(&windowObject);
        root->SetGPWindow(&window);
    }
    // Arranges and draws the whole window, then forgets what was logged.
    void Paint()
    {
        root->Arrange(&window.m_surface, &kRooterWindow);
        root->Draw(&window.m_surface, &kRooterWindow);
        log.clear();
        window.m_surface.calls.clear();
    }
    // The context belongs to the root, so this pointer must not be used after the root is
    // released.
    WindowWidgetContext* Context() { return root->GetWindowContext(); }
    // Sends one input record through the root and returns whether it was handled. kind selects the
    // sort of input; for pointer input, second tells a move from a leave. The point is in window
    // coordinates.
    bool Input(uint8_t kind, uint8_t detail, uint8_t second, CGPPoint point)
    {
        CRootInputEvent record(kind, detail, second, 0, 0);
        return root->OnInput(&window, &point, &record);
    }

    RootLog log;
    RootWindow window;
    RootWindowObject windowObject;
    RefPtr<RootBox> top;
    RefPtr<RootLeaf> a;
    RefPtr<RootLeaf> b;
    RefPtr<TestWidget> tooltip;
    IGPWidgetSeatImpl* seatA = nullptr;
    IGPWidgetSeatImpl* seatB = nullptr;
    RefPtr<CLKLayoutRooter> root;
};

TEST_F(LayoutRooterTest, ConstructionSeatsTheTopWidgetAndHoldsThePopupper)
{
    WindowWidgetContext* context = Context();
    EXPECT_EQ(root->GetRootSeat()->GetWidget(), top.Get());
    EXPECT_EQ(top->GetParent(), root.Get());
    EXPECT_EQ(context->gpWindow, nullptr);
    EXPECT_EQ(context->windowObject, nullptr);
    EXPECT_EQ(context->currentMouser, nullptr);
    EXPECT_EQ(context->popupSashWidget, nullptr);
    EXPECT_TRUE(context->windowRect.IsEmpty());
    EXPECT_EQ(context->arrangeBatches->GetLevelCount(), 1);
    EXPECT_FALSE(root->IsTimerSubscribed());
    // The fixture is the one holder: neither the top widget's parent link nor the context counts a
    // reference to the root, so there is no cycle to keep it alive.
    EXPECT_EQ(CountOf(root.Get()), 1);
    // One reference is the fixture's and one the root's.
    EXPECT_EQ(CountOf(tooltip.Get()), 2);
    EXPECT_EQ(root->GetWindowContext(), context);
    EXPECT_EQ(a->GetWindowContext(), context);
}

// Each arrangement keeps the window's rectangle in the window context, where the popups
// opened from the window's widgets find the area to place themselves in.
TEST_F(LayoutRooterTest, ArrangingKeepsTheWindowRectangle)
{
    Bind();
    const CGPRect rects[] = {CGPRect(0, 0, 300, 200), CGPRect(0, 0, 120, 90), CGPRect(5, 7, 45, 37)};
    for (const CGPRect& rect : rects) {
        // The right edges 300, 120 and 45 differ, so they tell the cases apart in a failure
        // message.
        SCOPED_TRACE(rect.right);
        root->Arrange(&window.m_surface, &rect);
        EXPECT_EQ(Context()->windowRect, rect);
    }
    root->Arrange(&window.m_surface, nullptr);
    EXPECT_EQ(Context()->windowRect, rects[2]) << "no rectangle, no arrangement";
}

// A size kept before the window was measured without its surface, where texts measure
// nothing: the first binding drops what the tree kept, and a subtree attached later drops
// its own, while the widgets already in the window keep theirs.
TEST_F(LayoutRooterTest, SizesKeptBeforeTheWindowAreMeasuredAgainInIt)
{
    RefPtr<FixedLeaf> early = MakeRef<FixedLeaf>(nullptr, "early", 20, 10);
    RefPtr<FixedLeaf> late = MakeRef<FixedLeaf>(nullptr, "late", 20, 10);
    top->Add(early.Get(), CGPRect(10, 50, 60, 80));
    early->SetCachedSize(5, 5, false);
    Bind();
    EXPECT_TRUE(early->HasNoCachedSize()) << "kept before the first binding";
    early->SetCachedSize(6, 6, false);
    late->SetCachedSize(7, 7, false);
    // The tree is bound by now, so attaching the subtree is what drops late's size; no further
    // binding is needed.
    top->Add(late.Get(), CGPRect(100, 50, 150, 80));
    EXPECT_TRUE(late->HasNoCachedSize()) << "kept before it came into the window";
    EXPECT_FALSE(early->HasNoCachedSize()) << "measured in the window";
    root->SetGPWindow(&window);
    EXPECT_FALSE(early->HasNoCachedSize()) << "the same window bound again";
    top->Clear();
}

TEST_F(LayoutRooterTest, BindingTwiceRegistersOnceAndCloseUndoesItTwice)
{
    Bind();
    root->SetGPWindow(&window);
    IGPWidgetTimers* timers = Context()->widgetTimers;
    // The second binding to the same window adds no second subscription and no second registry
    // entry.
    EXPECT_EQ(window.m_publisher.log, (std::vector<std::string>{"subscribe"}));
    EXPECT_EQ(RootCount(), 1);
    EXPECT_TRUE(root->IsTimerSubscribed());
    uint32_t period = 0;
    EXPECT_TRUE(timers->Find(CLKLayoutRooter::kRootTimerId, root.Get(), &period));
    EXPECT_EQ(period, 90u);
    // Being bound costs one reference on top of the fixture's. Close has to return it, or the root
    // would outlive its holder.
    EXPECT_EQ(CountOf(root.Get()), 2);
    EXPECT_EQ(root->GetGPWindow(), &window);

    RefPtr<RootLeaf> target = MakeRef<RootLeaf>(&log, "target");
    // The task takes a reference to its target, which the count of 1 after Close shows to be
    // returned.
    root->AddTimerTask(7, 200, target.Get());
    (void)a->StartTimer(nullptr, 30, 1);
    EXPECT_TRUE(timers->Find(1, a.Get(), nullptr));
    // Close also ends the timer that a started itself, not just the root's own timer and its task
    // list.
    root->Close();
    EXPECT_EQ(RootCount(), 0);
    EXPECT_FALSE(root->IsTimerSubscribed());
    EXPECT_FALSE(timers->Find(CLKLayoutRooter::kRootTimerId, nullptr, nullptr));
    EXPECT_FALSE(timers->Find(1, nullptr, nullptr));
    EXPECT_EQ(root->GetTimerTaskCount(), 0);
    EXPECT_EQ(CountOf(target.Get()), 1);
    EXPECT_EQ(CountOf(root.Get()), 1);
    EXPECT_EQ(window.m_publisher.log, (std::vector<std::string>{"subscribe", "unsubscribe"}));
    root->Close();
    EXPECT_EQ(RootCount(), 0);
    // Still two entries: the second Close does not unsubscribe again.
    EXPECT_EQ(window.m_publisher.log.size(), 2u);
}

// The first tick of a subscription arms it; the root tick runs from the next one on.
TEST_F(LayoutRooterTest, TheRootTickComesFromTheBoundWindowOnly)
{
    Bind();
    // The count is read afresh on each call, so a value of 0 after a tick means that the tick
    // flushed the request.
    auto pending = [&] { return Context()->arrangeBatches->GetCurrent()->GetPendingCount(); };
    window.m_publisher.Tick(1000);
    (void)a->RequestArrange();
    // The timer was armed at 1000 and has a period of 90, so at 1100 it is due and flushes the
    // request.
    window.m_publisher.Tick(1100);
    EXPECT_EQ(pending(), 0);

    // Closed and bound again to the same window: the ticks come again.
    root->Close();
    root->SetGPWindow(&window);
    // Close ended the old subscription, so the new one has to be armed again: 2000 arms it and
    // 2100 runs it.
    window.m_publisher.Tick(2000);
    (void)a->RequestArrange();
    window.m_publisher.Tick(2100);
    EXPECT_EQ(pending(), 0);

    // Bound to a second window: the first one's ticks no longer reach the root.
    RootWindow second;
    // Binding another window without a Close moves the subscription over, which leaves the first
    // publisher without subscribers.
    root->SetGPWindow(&second);
    EXPECT_EQ(window.m_publisher.SubscriberCount(), 0u);
    (void)a->RequestArrange();
    window.m_publisher.Tick(3000);
    EXPECT_EQ(pending(), 1);
    // One tick is enough here: the root was not closed in between, and no arming tick is needed as
    // it was after the Close above.
    second.m_publisher.Tick(3000);
    EXPECT_EQ(pending(), 0);
    // second is a local variable, so the root must let go of it before the test ends; the
    // fixture's own Close would come too late.
    root->Close();
}

// Within an open batch the root records each sender and each target once; a sender it
// already holds sends nothing more (its seat is not marked again) until the batch flushes.
TEST_F(LayoutRooterTest, ArrangeRequestsInABatchAreRecordedOncePerSender)
{
    Bind();
    Paint();
    CArrangeBatch* level = Context()->arrangeBatches->GetCurrent();
    a->BeginArrangeBatch();
    EXPECT_EQ(a->RequestArrange(), 1);
    EXPECT_TRUE(level->IsSender(a.Get()));
    EXPECT_TRUE(level->IsPending(a.Get()));
    EXPECT_TRUE(seatA->GetHorzMark());
    // The mark is cleared by hand, so that a second request reaching the seat would show. It stays
    // clear because a is already recorded as a sender.
    seatA->MarkDirty(false);
    EXPECT_EQ(a->RequestArrange(), 1);
    EXPECT_FALSE(seatA->GetHorzMark());
    EXPECT_EQ(level->GetPendingCount(), 1);
    EXPECT_EQ(b->RequestArrange(), 1);
    EXPECT_TRUE(level->IsSender(b.Get()));
    EXPECT_EQ(level->GetPendingCount(), 2);
    // The two leaves stay separate targets; they are not replaced by the box they share.
    EXPECT_FALSE(level->IsPending(top.Get()));
    EXPECT_TRUE(log.empty());
    a->EndArrangeBatch(false);
    EXPECT_EQ(level->GetPendingCount(), 0);
    EXPECT_FALSE(level->IsSender(a.Get()));
    // a and b are equally deep, and they are arranged in the order they asked.
    EXPECT_EQ(log, (RootLog{"a.h", "a.v", "b.h", "b.v"}));
    EXPECT_EQ(a->RequestArrange(), 1);
    // The flush forgot the senders, so the same request marks the seat again.
    EXPECT_TRUE(seatA->GetHorzMark());
}

TEST_F(LayoutRooterTest, AWidgetTimerMarkedBeforeACloseTicksAfterTheNextBinding)
{
    // Remembers the running mark in the widget itself, for any timer number, so that the mark
    // survives the root's Close.
    struct Marking final : RootLeaf
    {
        using RootLeaf::RootLeaf;
        bool IsTimerRunning(uint16_t) override { return m_running; }
        void SetTimerRunning(uint16_t, bool running) override { m_running = running; }
        bool m_running = false;
    };
    RefPtr<Marking> marking = MakeRef<Marking>(&log, "m");
    (void)top->Add(marking.Get(), CGPRect(200, 100, 220, 120));
    Bind();
    EXPECT_TRUE(marking->StartTimer(nullptr, 30, 1));
    root->Close();
    // Close removed the timer but left the widget's own mark set. The next StartTimer must
    // therefore register the timer even though the widget says it is running.
    EXPECT_TRUE(marking->m_running);
    root->SetGPWindow(&window);
    EXPECT_TRUE(marking->StartTimer(nullptr, 30, 1));
    log.clear();
    window.m_publisher.Tick(1000);
    window.m_publisher.Tick(1100);
    // The tick at 1000 arms the timer, and 1100 is 100 later, past the period of 30, so it fires
    // once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "m.timer(1,1100)"), 1);
    marking->StopTimer(nullptr, 1);
    root->Close();
    top->Clear();
}

TEST_F(LayoutRooterTest, TimerTasksCallTheirTargetsTimerOperation)
{
    Bind();
    RefPtr<RootLeaf> target = MakeRef<RootLeaf>(&log, "t");
    root->AddTimerTask(7, 200, target.Get());
    root->AddTimerTask(7, 200, target.Get());
    root->AddTimerTask(8, 0, target.Get());
    root->AddTimerTask(8, 100, nullptr);
    // Of the four calls only the first adds a task: the second repeats number and target, the
    // third has a period of 0 and the last has no target. The target's count of 2 shows one
    // reference taken.
    EXPECT_EQ(root->GetTimerTaskCount(), 1);
    EXPECT_EQ(CountOf(target.Get()), 2);
    log.clear();
    window.m_publisher.Tick(1000);
    window.m_publisher.Tick(1250);
    // Armed at 1000 and ticked at 1250: 250 have passed, more than the period of 200.
    EXPECT_EQ(log, (RootLog{"t.timer(7,1250)"}));
    root->RemoveTimerTask(7, target.Get());
    root->RemoveTimerTask(7, nullptr);
    // Removing a task silences it but keeps its entry, so the count stays 1. The tick at 1500 is
    // again 250 later and calls nothing, and after Close the target's count is back at 1.
    EXPECT_EQ(root->GetTimerTaskCount(), 1);
    log.clear();
    window.m_publisher.Tick(1500);
    EXPECT_TRUE(log.empty());
    root->Close();
    EXPECT_EQ(CountOf(target.Get()), 1);
}

TEST_F(LayoutRooterTest, SetGPWindowNullBindsNothing)
{
    root->SetGPWindow(nullptr);
    EXPECT_EQ(RootCount(), 0);
    EXPECT_FALSE(root->IsTimerSubscribed());
}

TEST_F(LayoutRooterTest, RequestsBeforeBindingAreIgnored)
{
    a->Redraw(false);
    (void)a->RequestArrange();
    a->BeginArrangeBatch();
    a->LockRedraw();
    EXPECT_TRUE(window.m_surface.calls.empty());
    CArrangeBatch* level = Context()->arrangeBatches->GetCurrent();
    // The unbound root does not count the begin or the lock, so neither needs a matching end after
    // a later binding.
    EXPECT_EQ(level->GetDepth(), 0);
    EXPECT_EQ(level->GetPendingCount(), 0);
    EXPECT_EQ(Context()->redrawBatch->GetLockCount(), 0);
}

TEST_F(LayoutRooterTest, ArrangePlacesTheRootSeatAndRunsBothPassesInALevel)
{
    Bind();
    root->Arrange(&window.m_surface, &kRooterWindow);
    CGPRect seatRect;
    root->GetRootSeat()->GetOwnRect(&seatRect);
    EXPECT_EQ(seatRect, kRooterWindow);
    // Just the box logs its passes. It does not arrange the leaves, which keep the rectangles they
    // were added with, so a leaf in the log elsewhere means it was arranged for itself.
    EXPECT_EQ(log, (RootLog{"top.h", "top.v"}));
    EXPECT_EQ(Context()->arrangeBatches->GetCurrent()->GetDepth(), 0);
    EXPECT_EQ(Context()->arrangeBatches->GetLevelCount(), 1);
}

TEST_F(LayoutRooterTest, ReRequestsOfAPassAreArrangedAfterIt)
{
    Bind();
    CArrangeBatchStack* batches = Context()->arrangeBatches.get();
    // Two additions are allowed for, yet a appears once in the log, after both passes of top.
    int asks = 2;
    top->m_onPass = [&] {
        if (asks-- > 0)
            batches->AddReRequest(a.Get(), false);
    };
    root->Arrange(&window.m_surface, &kRooterWindow);
    EXPECT_EQ(log, (RootLog{"top.h", "top.v", "a.h", "a.v"}));
    EXPECT_FALSE(batches->IsReRequested(a.Get()));
    EXPECT_EQ(batches->GetReRequestCounter(), 0);
    // The fixture and a's seat remain; the re-request gave its reference back.
    EXPECT_EQ(CountOf(a.Get()), 2);
}

TEST_F(LayoutRooterTest, DrawDrawsTheRootSeatThenTheQueuedRedraws)
{
    Bind();
    root->Arrange(&window.m_surface, &kRooterWindow);
    log.clear();
    b->m_requestTarget = true;
    Context()->redrawBatch->Queue(b.Get());
    // Three holders: the fixture, the seat and the redraw queue.
    EXPECT_EQ(CountOf(b.Get()), 3);
    root->Draw(&window.m_surface, &kRooterWindow);
    // The whole tree is drawn with the window's rectangle first. Then b follows alone with its
    // own, since it accepts being a request target.
    EXPECT_EQ(log, (RootLog{"top.draw(0,0,300,200)", "a.draw(0,0,300,200)", "b.draw(0,0,300,200)",
                            "b.draw(100,10,150,40)"}));
    EXPECT_FALSE(Context()->redrawBatch->IsQueued(b.Get()));
    EXPECT_EQ(CountOf(b.Get()), 2);
}

TEST_F(LayoutRooterTest, PointerInputReachesTheLeafWithinARedrawLock)
{
    Bind();
    Paint();
    std::vector<int32_t> locks;
    // The lock count is sampled inside the handler: it must be 1 there and 0 again once the input
    // returns, so redraws asked for by the handler are merged and drawn afterwards.
    a->m_onMouse = [&] { locks.push_back(Context()->redrawBatch->GetLockCount()); };
    EXPECT_TRUE(Input(kInputPointer, 0, 1, CGPPoint(20, 20)));
    EXPECT_EQ(log, (RootLog{"a.mouse3"}));
    // The leaf is handed the address of the context's mouser slot, which holds the leaf once the
    // input is done.
    EXPECT_EQ(a->m_lastSlot, &Context()->currentMouser);
    EXPECT_EQ(Context()->currentMouser, a.Get());
    EXPECT_EQ(locks, (std::vector<int32_t>{1}));
    EXPECT_EQ(Context()->redrawBatch->GetLockCount(), 0);
}

TEST_F(LayoutRooterTest, AnEmergingWidgetTakesPointerInputBeforeTheTree)
{
    Bind();
    Paint();
    RefPtr<RootLeaf> emerging = MakeRef<RootLeaf>(&log, "e");
    RefPtr<IGPWidgetSeatImpl> seat = MakeRef<IGPWidgetSeatImpl>(top.Get(), 1u);
    // The same rectangle as a's seat, so the point (20, 20) lies in both widgets and the log shows
    // which is asked first.
    seat->SetOwnRect(CGPRect(10, 10, 60, 40));
    seat->SetWidget(emerging.Get());
    const CGPRect rect(10, 10, 60, 40);
    Context()->emergerDrawer->Add(top.Get(), seat.Get(), &rect);
    log.clear();
    EXPECT_TRUE(Input(kInputPointer, 0, 1, CGPPoint(20, 20)));
    EXPECT_EQ(log, (RootLog{"e.mouse3"}));
    // The next draw starts a new pass: the emerging widget is forgotten.
    root->Draw(&window.m_surface, &kRooterWindow);
    log.clear();
    (void)Input(kInputPointer, 0, 1, CGPPoint(20, 20));
    EXPECT_EQ(log, (RootLog{"a.mouse3"}));
    // This seat was made by the test and is not in top's list, so the test must detach the child
    // itself.
    seat->DetachChild();
    seat->ClearChild();
}

TEST_F(LayoutRooterTest, LockingFollowsTheInputKind)
{
    Bind();
    Paint();
    struct Case
    {
        const char* name;
        uint8_t kind;
        int32_t lock;
    };
    const Case cases[] = {
        {"click outside", kInputClickOutside, 0}, {"button", kInputButton, 0},  {"pointer", kInputPointer, 1},
        {"drag and drop", kInputDragDrop, 1},     {"probe", kInputHitProbe, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> locks;
        a->m_onMouse = [&] { locks.push_back(Context()->redrawBatch->GetLockCount()); };
        (void)Input(c.kind, 1, 0, CGPPoint(20, 20));
        // The comparison with a one-element list also shows that the leaf was reached exactly once
        // for this kind. Pointer and drag input run under a lock; a click outside, a button and a
        // probe do not.
        EXPECT_EQ(locks, (std::vector<int32_t>{c.lock}));
        EXPECT_EQ(Context()->redrawBatch->GetLockCount(), 0);
    }
}

TEST_F(LayoutRooterTest, DragInputIsHandedTheRootsDragCaptureSlot)
{
    Bind();
    Paint();
    (void)Input(kInputDragDrop, 1, 0, CGPPoint(20, 20));
    // Drag input writes its capture to a slot of its own, apart from the pointer's mouser, and
    // button input gets no slot at all.
    EXPECT_EQ(a->m_lastSlot, root->GetDragCaptureSlot());
    (void)Input(kInputButton, 1, 0, CGPPoint(20, 20));
    EXPECT_EQ(a->m_lastSlot, nullptr);
}

TEST_F(LayoutRooterTest, ALeaveOverNothingReleasesTheMouserAMoveDoesNot)
{
    Bind();
    Paint();
    (void)Input(kInputPointer, 0, 0, CGPPoint(20, 20));
    ASSERT_EQ(Context()->currentMouser, a.Get());
    log.clear();
    // (500, 500) is outside the window of 300 x 200, so nothing is hit. A move that hits nothing
    // keeps the current mouser, because the pointer may merely be between widgets.
    EXPECT_FALSE(Input(kInputPointer, 0, 1, CGPPoint(500, 500)));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Context()->currentMouser, a.Get());
    // Not handled either, but a leave means the pointer is gone, so a is told and the slot is
    // cleared.
    EXPECT_FALSE(Input(kInputPointer, 0, kPointerLeave, CGPPoint(500, 500)));
    EXPECT_EQ(log, (RootLog{"a.leave"}));
    EXPECT_EQ(Context()->currentMouser, nullptr);
}

TEST_F(LayoutRooterTest, ReleaseWindowMouserTellsTheMouserAndClearsItsSlot)
{
    Bind();
    Paint();
    CWidgetTempMousers* mousers = GetWidgetRegistry()->GetTemps()->GetMousers();
    // Without a current mouser nothing happens.
    log.clear();
    // A null point is accepted while there is no mouser.
    b->ReleaseWindowMouser(nullptr);
    EXPECT_TRUE(log.empty());
    (void)Input(kInputPointer, 0, 0, CGPPoint(20, 20));
    ASSERT_EQ(Context()->currentMouser, a.Get());
    // The record pairs the widget with the address of the slot that names it. The release has to
    // remove it together with the slot's content, which the count falling by one shows.
    ASSERT_TRUE(mousers->Record(a.Get(), &Context()->currentMouser));
    const int32_t recorded = mousers->GetCount();
    log.clear();
    const CGPPoint point(500, 500);
    b->ReleaseWindowMouser(&point); // any widget of the window releases its mouser
    EXPECT_EQ(log, (RootLog{"a.leave"}));
    EXPECT_EQ(Context()->currentMouser, nullptr);
    EXPECT_EQ(mousers->GetCount(), recorded - 1);
    log.clear();
    // A repeated release finds the slot empty, so a is not told twice.
    b->ReleaseWindowMouser(&point);
    EXPECT_TRUE(log.empty());
    // A widget outside any window has no mouser to release.
    MakeRef<TestWidget>()->ReleaseWindowMouser(&point);
}

TEST_F(LayoutRooterTest, DropSizeCachesUpwardStopsBelowTheRoot)
{
    Bind();
    Paint();
    auto inner = MakeRef<TestWidget>();
    auto middle = MakeRef<TestWidget>();
    auto outer = MakeRef<TestWidget>();
    // A chain of three without a window: outer has no parent, so it stands in the root's place and
    // keeps its sizes.
    inner->SetParent(middle.Get());
    middle->SetParent(outer.Get());
    DropSizeCachesUpward(inner.Get());
    EXPECT_EQ(inner->m_sizeCacheDrops, 1);
    EXPECT_EQ(middle->m_sizeCacheDrops, 1);
    EXPECT_EQ(outer->m_sizeCacheDrops, 0) << "the top of the chain is the root";
    // A null start is accepted and does nothing.
    DropSizeCachesUpward(nullptr);
    // The links are undone before the three local widgets are released.
    inner->SetParent(nullptr);
    middle->SetParent(nullptr);

    // In the window: the leaf and its box, below the root, get dirty seats on both axes.
    auto* leafSeat = dynamic_cast<IGPWidgetSeatBase*>(seatA);
    auto* boxSeat = dynamic_cast<IGPWidgetSeatBase*>(top->GetSeat(false));
    auto* otherSeat = dynamic_cast<IGPWidgetSeatBase*>(seatB);
    ASSERT_NE(leafSeat, nullptr);
    ASSERT_NE(boxSeat, nullptr);
    ASSERT_NE(otherSeat, nullptr);
    // The marks are cleared by hand, so those found afterwards can come from the call alone. It
    // starts at a and climbs through top; b is beside the path and stays clean.
    leafSeat->MarkDirty(false);
    boxSeat->MarkDirty(false);
    otherSeat->MarkDirty(false);
    DropSizeCachesUpward(a.Get());
    EXPECT_TRUE(leafSeat->GetHorzMark() && leafSeat->GetVertMark());
    EXPECT_TRUE(boxSeat->GetHorzMark() && boxSeat->GetVertMark());
    EXPECT_FALSE(otherSeat->GetHorzMark() || otherSeat->GetVertMark()) << "only the chain upward";
}

TEST_F(LayoutRooterTest, InputKindsOutsideTheTableAreNotInput)
{
    Bind();
    Paint();
    // Unknown kinds are refused before the tree is searched, although the point lies inside a.
    for (int kind : {0, 7, 8, 100, 255}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(Input(static_cast<uint8_t>(kind), 0xFF, 0xFF, CGPPoint(20, 20)));
    }
    EXPECT_TRUE(log.empty());
    // A missing point and record are refused as well.
    EXPECT_FALSE(root->OnInput(&window, nullptr, nullptr));
}

TEST_F(LayoutRooterTest, FindWidgetAtProbesWithoutAPlatformWindow)
{
    // An arrangement without a surface is enough: the search uses the seats' rectangles and needs
    // no bound window.
    root->Arrange(nullptr, &kRooterWindow);
    const CGPPoint inside(20, 20);
    // A junk address to start with shows that the seat is written on a hit and, further down, set
    // to null on a miss.
    IGPWidgetSeatImpl* seat = reinterpret_cast<IGPWidgetSeatImpl*>(uintptr_t{0xDEADBEEF});
    EXPECT_EQ(root->FindWidgetAt(&inside, nullptr, 0, &seat), a.Get());
    EXPECT_EQ(seat, seatA);

    const CGPPoint outside(500, 500);
    seat = reinterpret_cast<IGPWidgetSeatImpl*>(uintptr_t{0xDEADBEEF});
    EXPECT_EQ(root->FindWidgetAt(&outside, nullptr, 0, &seat), nullptr);
    EXPECT_EQ(seat, nullptr);

    // A search root outside the tree is carried along and harms nothing.
    RefPtr<RootLeaf> stranger = MakeRef<RootLeaf>(&log, "stranger");
    // The seat argument may be null when the caller wants just the widget.
    EXPECT_EQ(root->FindWidgetAt(&inside, stranger.Get(), 1, nullptr), a.Get());
}

TEST_F(LayoutRooterTest, WheelInputReleasesTheMouserWhenHandled)
{
    Bind();
    Paint();
    (void)Input(kInputPointer, 0, 0, CGPPoint(20, 20));
    log.clear();
    std::vector<int32_t> locks;
    b->m_onMouse = [&] { locks.push_back(Context()->redrawBatch->GetLockCount()); };
    const CGPPoint point(120, 20);
    // The wheel goes to b while a is the mouser. b handles it first, and then a is told to leave
    // and the slot is cleared, since the content under the pointer may have moved.
    EXPECT_TRUE(root->OnWheel(b.Get(), &window, &point, 120, 0));
    EXPECT_EQ(log, (RootLog{"b.mouse4", "a.leave"}));
    EXPECT_EQ(Context()->currentMouser, nullptr);
    EXPECT_EQ(locks, (std::vector<int32_t>{1}));
    EXPECT_EQ(Context()->redrawBatch->GetLockCount(), 0);

    // Without a target nothing is handled, and the lock count still has to come back to 0.
    EXPECT_FALSE(root->OnWheel(nullptr, &window, &point, 120, 0));
    EXPECT_EQ(Context()->redrawBatch->GetLockCount(), 0);
}

TEST_F(LayoutRooterTest, TextGoesToTheRootSeat)
{
    (void)root->OnKey2(&window, "\xC3\xA9");
    // The two bytes are one UTF-8 character, and they arrive at the top widget unchanged.
    EXPECT_EQ(log, (RootLog{"top.text:\xC3\xA9"}));
    log.clear();
    // Neither byte forms a valid UTF-8 character: 0xFF cannot occur in one, and 0xC3 lacks its
    // second byte.
    const std::string invalid = "\xFF\xC3";
    (void)root->OnKey2(&window, invalid.c_str());
    const std::string large(10240, 'x');
    (void)root->OnKey2(&window, large.c_str());
    // The broken and the very long text each reach the top widget as one entry, so neither is
    // dropped or split.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(root->OnKey2(&window, nullptr));
}

TEST_F(LayoutRooterTest, DeactivationTellsTheRootSeatOnce)
{
    EXPECT_EQ(root->SetActive(false), root->GetRootSeat());
    // The second call returns the seat like the first but tells it nothing, since the state did
    // not change.
    EXPECT_EQ(root->SetActive(false), root->GetRootSeat());
    EXPECT_EQ(log, (RootLog{"top.state(7,1,0)"}));
    root->Arrange(nullptr, &kRooterWindow);
    log.clear();
    root->Draw(&window.m_surface, &kRooterWindow);
    ASSERT_FALSE(a->m_drawStates.empty());
    // The inactive state travels down the draw, so a leaf is drawn as disabled without having been
    // told anything itself.
    EXPECT_EQ(a->m_drawStates.back().enabled, 0);
    EXPECT_EQ(a->m_drawStates.back().inheritedEnabled, 0);
}

TEST_F(LayoutRooterTest, WidgetAnswersOfTheRoot)
{
    // The answer comes from the window object, so it is false while there is none. The name is
    // matched without regard to case, and a null name matches nothing.
    EXPECT_FALSE(root->IsKindOf("qui_window_sizeable"));
    root->SetWindowObject(&windowObject);
    windowObject.m_sizeable = true;
    EXPECT_TRUE(root->IsKindOf("qui_window_sizeable"));
    EXPECT_TRUE(root->IsKindOf("QUI_WINDOW_SIZEABLE"));
    EXPECT_FALSE(root->IsKindOf("check_widget"));
    EXPECT_FALSE(root->IsKindOf(nullptr));
    EXPECT_STREQ(root->GetName(), "layout.rooter");

    // A made-up address that is passed along and compared, not followed; a gets the same one by
    // asking upward through its parents.
    auto* popupper = reinterpret_cast<IGPPopupper*>(uintptr_t{0x1234});
    windowObject.m_popupper = popupper;
    EXPECT_EQ(root->GetPopupper(), popupper);
    EXPECT_EQ(a->GetPopupper(), popupper);

    WidgetStateRecord state;
    // The value 9 is neither answer, so each field shows that the root wrote it.
    state.display = 9;
    state.selected = 9;
    state.mark = 9;
    root->NotifyParent(0x25, &state, nullptr, 0);
    EXPECT_EQ(state.display, 0);
    EXPECT_EQ(state.selected, 0);
    EXPECT_EQ(state.mark, 1);
}

TEST_F(LayoutRooterTest, RequestCodesAtTheRoot)
{
    Bind();
    Paint();
    {
        CWidgetRequest request(a.Get(), nullptr, 1);
        request.rect = CGPRect(10, 10, 20, 20);
        root->OnRequest(kRequestRectInRoot, &request);
        // The window double shifts by 100 on both axes: (10, 10, 20, 20) in the window becomes
        // (110, 110, 120, 120) on the screen, written back into the same request.
        EXPECT_EQ(request.rect, CGPRect(110, 110, 120, 120));
        EXPECT_EQ(window.m_screenRects, (std::vector<CGPRect>{CGPRect(10, 10, 20, 20)}));
    }
    {
        (void)Input(kInputPointer, 0, 0, CGPPoint(20, 20));
        // b asks, but the answer is the window's mouser and not something of b's own.
        EXPECT_EQ(b->GetCurrentMouser(), a.Get());
    }
    // These codes leave the surface untouched at the root: no drawing follows from them.
    for (uint8_t code : {0, 6, 18, 255}) {
        CWidgetRequest request(a.Get(), nullptr, 1);
        root->OnRequest(code, &request);
    }
    EXPECT_TRUE(window.m_surface.calls.empty());
}

// A places request pushes the rectangle that arrived, in window coordinates for code 2 and
// on the screen for code 3; without a stacker the rectangle only travels back.
TEST_F(LayoutRooterTest, APlacesRequestPushesTheRectangleThatArrived)
{
    Bind();
    Paint();
    struct Case
    {
        const char* name;
        uint8_t code;
        bool stacked;
        std::vector<CGPRect> expected;
    };
    const Case cases[] = {
        {"window", kRequestRectInWindow, true, {CGPRect(10, 10, 20, 20)}},
        {"screen", kRequestRectInRoot, true, {CGPRect(110, 110, 120, 120)}},
        {"no stacker", kRequestRectInWindow, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stacker for each case, so places pushed by an earlier one cannot be counted. It is
        // read even when the request does not name it, which shows that nothing was pushed.
        IGPSeatStackerImpl stacker;
        CWidgetRequest request(a.Get(), nullptr, 1);
        request.rect = CGPRect(10, 10, 20, 20);
        request.stacker = c.stacked ? &stacker : nullptr;
        root->OnRequest(c.code, &request);
        std::vector<CGPRect> places;
        stacker.PopPlaces(&places);
        EXPECT_EQ(places, c.expected);
    }
}

// A rectangle search ends at the root, which tells its callback the point and rectangle
// the request carried, with two zero words; without a callback it does nothing.
TEST_F(LayoutRooterTest, RectSearchTellsItsCallbackAtTheRoot)
{
    struct Callback final : IGPFindRectCallback
    {
        void OnFoundRect(const GPFoundRect* record) override { found.push_back(*record); }
        std::vector<GPFoundRect> found;
    } callback;
    Bind();
    Paint();
    {
        CWidgetRequest request(a.Get(), nullptr, 1);
        request.point = CGPPoint(3, 4);
        request.rect = CGPRect(1, 2, 5, 6);
        // No callback is set yet. The single record expected below shows that this first call
        // reported nothing.
        root->OnRequest(kRequestFindRect, &request);
        request.callback = &callback;
        root->OnRequest(kRequestFindRect, &request);
        ASSERT_EQ(callback.found.size(), 1u);
        const GPFoundRect& found = callback.found[0];
        EXPECT_EQ((std::vector<int64_t>{found.x, found.y, found.left, found.top, found.right, found.bottom,
                                        found.reserved1, found.reserved2}),
                  (std::vector<int64_t>{3, 4, 1, 2, 5, 6, 0, 0}));
    }
    callback.found.clear();
    EXPECT_EQ(a->FindRectViaSeat(&callback), &callback);
    // This must stop the test on a mismatch, because the next check reads the first element.
    ASSERT_EQ(callback.found.size(), 1u);
    // The asking seat's origin, moved up into window coordinates.
    EXPECT_EQ(CGPPoint(callback.found[0].x, callback.found[0].y), CGPPoint(10, 10));
}

TEST_F(LayoutRooterTest, DescribeLocationAddsTheWindowsPart)
{
    Bind();
    top->SetId(42);
    WidgetLocation location{0xDEADBEEF, nullptr};
    // The leading slash is removed, so "/top/a" gives "top/a", and an empty text gives a null
    // result.
    location.pathTexts[0] = "/top/a";
    location.pathTexts[1] = "";
    a->DescribeLocation(&location);
    EXPECT_STREQ(location.pluginName, "plug");
    EXPECT_STREQ(location.windowName, "main");
    EXPECT_EQ(location.topWidgetId, 42u);
    EXPECT_STREQ(location.pathResults[0], "top/a");
    EXPECT_EQ(location.pathResults[1], nullptr);

    root->SetWindowObject(nullptr);
    a->DescribeLocation(&location);
    // Without a window object the name becomes an empty text and not null, so readers need no null
    // check for it.
    EXPECT_STREQ(location.pluginName, "");
}

TEST_F(LayoutRooterTest, TheRootsDestructionReleasesWhatItHeld)
{
    Bind();
    root->Arrange(&window.m_surface, &kRooterWindow);
    const int topCount = CountOf(top.Get());
    const int tooltipCount = CountOf(tooltip.Get());
    RefPtr<RootLeaf> target = MakeRef<RootLeaf>(&log, "t");
    // From here on work is left open on purpose: a timer task, a pending arrangement, a redraw
    // lock and a deferred redraw. Close and the release must give back the references behind all
    // of them.
    root->AddTimerTask(3, 100, target.Get());
    (void)a->RequestArrange();
    a->LockRedraw();
    a->Redraw(true);
    root->Close();
    root = nullptr;
    EXPECT_EQ(CountOf(top.Get()), topCount - 1);
    EXPECT_EQ(CountOf(tooltip.Get()), tooltipCount - 1);
    // The fixture and a's seat are the remaining holders.
    EXPECT_EQ(CountOf(a.Get()), 2);
    EXPECT_EQ(CountOf(target.Get()), 1);
    // top outlives the root, so its parent link must be cleared, or it would point at a destroyed
    // object.
    EXPECT_EQ(top->GetParent(), nullptr);
}

// A page change left pending as the window closes: within an open batch and a redraw lock
// the old page asks for arrangement and a redraw and leaves the tree, then the new page asks
// too, so the pending arrangement's common ancestor is the root itself. Closed without a draw,
// the root lets go of all of it: the old page is freed, the root is held by its holder
// alone, its window is forgotten, and what comes after changes nothing until it is bound
// again.
TEST_F(LayoutRooterTest, CloseLetsGoOfWhatPendingRequestsHeld)
{
    struct FreedLeaf final : RootLeaf
    {
        FreedLeaf(RootLog* log, int* freed) : RootLeaf(log, "old"), m_freed(freed) {}
        // Counts destructions in a variable of the test, which must therefore outlive the widget.
        ~FreedLeaf() override { ++*m_freed; }
        int* m_freed;
    };
    int freed = 0;
    RefPtr<RootBox> pages = MakeRef<RootBox>(&log, "pages");
    top->Add(pages.Get(), CGPRect(0, 50, 300, 200));
    RefPtr<FreedLeaf> old = MakeRef<FreedLeaf>(&log, &freed);
    pages->Add(old.Get(), CGPRect(0, 0, 300, 150));
    Bind();
    Paint();
    CArrangeBatch* level = Context()->arrangeBatches->GetCurrent();
    CRedrawBatch* redraw = Context()->redrawBatch.get();
    a->BeginArrangeBatch();
    a->LockRedraw();
    (void)old->RequestArrange();
    old->Redraw(true);
    // Taking the page out of the tree drops the seat's reference and the next line drops the
    // test's own, so the pending requests are its last holders.
    pages->Clear();
    old = nullptr;
    (void)b->RequestArrange();
    b->Redraw(true);
    ASSERT_EQ(freed, 0) << "held by the requests";
    // old no longer has a path to the tree when b asks, so the search for a shared ancestor ends
    // at the root. The level then refers to the root itself, and Close has to drop that too. The
    // cast gives both sides the same pointer type.
    ASSERT_EQ(level->GetCommonAncestor(), static_cast<IGPWidget2*>(root.Get()));
    ASSERT_NE(redraw->GetPendingTarget(), nullptr);

    root->Close();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(CountOf(root.Get()), 1);
    EXPECT_EQ(root->GetGPWindow(), nullptr);
    EXPECT_EQ(a->GetGPWindow(), nullptr);
    EXPECT_EQ(level->GetPendingCount(), 0);
    // No EndArrangeBatch or UnlockRedraw was called: Close resets both counts itself. Otherwise
    // the next binding would start inside a batch that nobody ends.
    EXPECT_EQ(level->GetDepth(), 0);
    EXPECT_EQ(level->GetCommonAncestor(), nullptr);
    EXPECT_FALSE(level->IsSender(b.Get()));
    EXPECT_EQ(redraw->GetPendingTarget(), nullptr);
    EXPECT_EQ(redraw->GetLockCount(), 0);
    EXPECT_TRUE(window.m_surface.calls.empty());

    log.clear();
    // The closed root ignores these calls like an unbound one, so the unmatched begin and lock
    // leave nothing behind.
    a->BeginArrangeBatch();
    a->LockRedraw();
    (void)b->RequestArrange();
    b->Redraw(false);
    b->Redraw(true);
    const CGPPoint point(20, 20);
    EXPECT_FALSE(Input(kInputPointer, 0, 1, point));
    EXPECT_FALSE(Input(kInputButton, 1, 0, point));
    EXPECT_FALSE(root->OnWheel(a.Get(), &window, &point, 120, 0));
    EXPECT_FALSE(root->OnKey(&window, 'A', 0x10, 1));
    EXPECT_FALSE(root->OnKey2(&window, "\xC3\xA9"));
    // The seats were arranged earlier and the point lies in a, yet a closed root finds nothing.
    EXPECT_EQ(root->FindWidgetAt(&point, nullptr, 1, nullptr), nullptr);
    window.m_publisher.Tick(5000);
    // Two ticks, 100 apart, would arm and run a root timer that was still subscribed.
    window.m_publisher.Tick(5100);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(window.m_surface.calls.empty());
    EXPECT_EQ(level->GetPendingCount(), 0);
    EXPECT_EQ(level->GetDepth(), 0);
    EXPECT_EQ(redraw->GetPendingTarget(), nullptr);
    EXPECT_EQ(redraw->GetLockCount(), 0);
    EXPECT_EQ(Context()->currentMouser, nullptr);
    EXPECT_EQ(CountOf(root.Get()), 1);

    // Bound again, the root takes input and requests as before.
    root->SetGPWindow(&window);
    EXPECT_EQ(root->GetGPWindow(), &window);
    // The tree was not arranged again after the new binding; a is found by the rectangles from
    // before the Close.
    EXPECT_TRUE(Input(kInputPointer, 0, 1, point));
    EXPECT_EQ(log, (RootLog{"a.mouse3"}));
    (void)b->RequestArrange();
    // The request is recorded and waits for a tick, so the new binding works with an empty level
    // of depth 0.
    EXPECT_EQ(level->GetPendingCount(), 1);
}

TEST_F(LayoutRooterTest, AMouserOutlivingTheRootWritesNothingIntoIt)
{
    Bind();
    Paint();
    (void)Input(kInputPointer, 0, 0, CGPPoint(20, 20));
    ASSERT_EQ(Context()->currentMouser, a.Get());
    CWidgetTempMousers* mousers = GetWidgetRegistry()->GetTemps()->GetMousers();
    // The record keeps the address of a slot inside the root's window context, while a itself
    // lives on after the root.
    ASSERT_TRUE(mousers->Record(a.Get(), &Context()->currentMouser));
    root->Close();
    root = nullptr;
    // The record has to be gone with the root: forgetting a below would otherwise write through
    // the address of a slot that no longer exists.
    EXPECT_EQ(mousers->GetCount(), 0);
    mousers->Forget(a.Get());
}

} // namespace
