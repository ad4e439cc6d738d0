/*
 * Follows requests as they climb from a leaf widget through its owners to the top. The fixture
 * builds a chain of four widgets, and TestTop records each request that arrives with its code,
 * sender, target and flags. The tests check which widget becomes the target, what each sending
 * method puts in its request, and where a climb stops early. Others compare reference counts
 * before and after holding the chain, or cover widgets that are detached, pending in a root, or
 * arranged while the supplier is being asked.
 */
#include <gtest/gtest.h>

#include "common/containers/CLQObjectList.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/core/WidgetSupplierFlag.h"
#include "gui/widgets/registry/CWidgetRootersRegistry.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Top <- C <- B <- A, each owning the next directly.
class IGPWidgetImplRequestsTest : public WidgetTest
{
protected:
    // Links the chain from the top down. Tests that compare reference counts take their baseline
    // after this, so the references held by the fixture and the owners are already included.
    void SetUp() override
    {
        top->Adopt(c.Get());
        c->Adopt(b.Get());
        b->Adopt(a.Get());
    }

    // Gives the reference counts from the leaf up to the top, so index 0 is a and index 3 is top.
    std::vector<int> Counts()
    {
        return {CountOf(a.Get()), CountOf(b.Get()), CountOf(c.Get()), CountOf(top.Get())};
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestContainer> c = MakeRef<TestContainer>();
    RefPtr<TestContainer> b = MakeRef<TestContainer>();
    RefPtr<TestWidget> a = MakeRef<TestWidget>();
};

TEST_F(IGPWidgetImplRequestsTest, TheFirstTargetBetweenDirectOwnersWins)
{
    // Both middle containers offer themselves as target. The climb from a meets b first, so b is
    // recorded and c must not replace it; retargeted is 1 and needsTarget has dropped to 0.
    b->m_requestTarget = true;
    c->m_requestTarget = true;
    a->RequestArrange();
    a->Redraw(false);
    ASSERT_EQ(top->m_reached.size(), 2u);
    for (const TestTop::Reached& reached : top->m_reached) {
        SCOPED_TRACE(reached.code);
        EXPECT_EQ(reached.target, b.Get());
        EXPECT_EQ(reached.retargeted, 1);
        EXPECT_EQ(reached.needsTarget, 0);
        EXPECT_EQ(reached.sender, a.Get());
    }
    // A request for the current mouser is not redirected: it passes the same two willing
    // containers and still arrives with a as its target.
    CWidgetRequest request(a.Get(), nullptr, 1);
    a->BubbleRequest(kRequestCurrentMouser, &request);
    EXPECT_EQ(top->m_reached.back().target, a.Get());
    EXPECT_EQ(top->m_reached.back().retargeted, 0);
}

TEST_F(IGPWidgetImplRequestsTest, TheSendersAtTheTop)
{
    a->SetId(7);
    a->SetName("leaf");
    // One row per sending method. After the call come the values expected at the top: request
    // code, argument, flush, whether the window context was asked for, and whether the request
    // carries a sender.
    struct Case
    {
        const char* name;
        void (*send)(IGPWidgetImpl*);
        uint8_t code;
        uint8_t argument;
        uint8_t flush;
        bool contextAsked;
        bool sender;
    };
    // Refresh(false) and RedrawLater must look the same at the top, while Redraw(false) shares
    // their code 11 but has argument 0. UnlockRedraw and UnlockRedrawQuick differ only in that the
    // first asks for the context.
    const Case cases[] = {
        {"Refresh(true)", [](IGPWidgetImpl* w) { w->Refresh(true); }, 8, 1, 0, false, true},
        {"Refresh(false)", [](IGPWidgetImpl* w) { w->Refresh(false); }, 11, 1, 0, false, true},
        {"RedrawLater", [](IGPWidgetImpl* w) { w->RedrawLater(); }, 11, 1, 0, false, true},
        {"Redraw(false)", [](IGPWidgetImpl* w) { w->Redraw(false); }, 11, 0, 0, false, true},
        {"BeginArrangeBatch", [](IGPWidgetImpl* w) { w->BeginArrangeBatch(); }, 7, 1, 0, false, true},
        {"EndArrangeBatch(true)", [](IGPWidgetImpl* w) { w->EndArrangeBatch(true); }, 9, 1, 1, false, true},
        {"LockRedraw", [](IGPWidgetImpl* w) { w->LockRedraw(); }, 10, 1, 0, false, true},
        {"UnlockRedraw", [](IGPWidgetImpl* w) { w->UnlockRedraw(); }, 12, 1, 0, true, true},
        {"UnlockRedrawQuick", [](IGPWidgetImpl* w) { w->UnlockRedrawQuick(); }, 12, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The top keeps its records between calls, so both are reset for each row; otherwise the
        // size check of 1 would fail on the second row.
        top->m_reached.clear();
        top->m_contextAsked = false;
        c.send(a.Get());
        ASSERT_EQ(top->m_reached.size(), 1u);
        const TestTop::Reached& reached = top->m_reached.front();
        EXPECT_EQ(reached.code, c.code);
        EXPECT_EQ(reached.argument, c.argument);
        EXPECT_EQ(reached.flush, c.flush);
        EXPECT_EQ(reached.contextAsked, c.contextAsked);
        EXPECT_EQ(reached.sender, a.Get());
    }
    top->m_reached.clear();
    // Filled with a value that is not the widget's id, so reading 7 afterwards proves that the
    // call wrote it.
    WidgetLocation location{0xDEADBEEF, nullptr};
    a->DescribeLocation(&location);
    ASSERT_EQ(top->m_reached.size(), 1u);
    EXPECT_EQ(top->m_reached.front().code, 13);
    EXPECT_EQ(top->m_reached.front().sender, nullptr);
    EXPECT_EQ(top->m_reached.front().location, &location);
    EXPECT_EQ(location.widgetId, 7u);
    EXPECT_STREQ(location.widgetName, "leaf");
}

TEST_F(IGPWidgetImplRequestsTest, TheCurrentMouserComesFromTheTop)
{
    top->m_mouser = b.Get();
    EXPECT_EQ(a->GetCurrentMouser(), b.Get());
    EXPECT_EQ(top->m_reached.back().code, kRequestCurrentMouser);
    // The request carries no sender; the answer b is what the top holds in m_mouser.
    EXPECT_EQ(top->m_reached.back().sender, nullptr);
}

TEST_F(IGPWidgetImplRequestsTest, AStopWidgetEndsTheClimbAndHoldAndReleaseBalance)
{
    const std::vector<int> before = Counts();
    CWidgetRequest hold(a.Get(), nullptr, 1);
    // The climb ends at b before b itself is held: only a gains a reference, and c sees no request
    // at all.
    hold.stopWidget = b.Get();
    a->BubbleRequest(kRequestHold, &hold);
    EXPECT_TRUE(c->m_requests.empty());
    EXPECT_EQ(Counts(), (std::vector<int>{before[0] + 1, before[1], before[2], before[3]}));
    // The release needs the same stop widget as the hold. Without it the climb would go on and
    // take references from widgets that were not held.
    CWidgetRequest release(a.Get(), nullptr, 1);
    release.stopWidget = b.Get();
    a->BubbleRequest(kRequestRelease, &release);
    EXPECT_EQ(Counts(), before);
    // With no list and no stop widget, the hold reaches all four widgets and adds one reference to
    // each, which the matching call with false takes back.
    a->HoldAncestors(true, nullptr);
    EXPECT_EQ(Counts(), (std::vector<int>{before[0] + 1, before[1] + 1, before[2] + 1, before[3] + 1}));
    a->HoldAncestors(false, nullptr);
    EXPECT_EQ(Counts(), before);
}

TEST_F(IGPWidgetImplRequestsTest, HoldingIntoAListCollectsTheChain)
{
    const std::vector<int> before = Counts();
    CLQObjectList list;
    // The list gathers the chain in climbing order, from a to top. Each widget gains one
    // reference, not one for the hold and another for the list.
    a->HoldAncestors(true, &list);
    std::vector<IQXVObjectRef*> held;
    for (CLQObjectList::Node* node = list.GetSentinel()->m_next; node != list.GetSentinel();
         node = node->m_next)
        held.push_back(node->m_object);
    EXPECT_EQ(held, (std::vector<IQXVObjectRef*>{a.Get(), b.Get(), c.Get(), top.Get()}));
    EXPECT_EQ(Counts(), (std::vector<int>{before[0] + 1, before[1] + 1, before[2] + 1, before[3] + 1}));
    // Releasing through the list also empties it, so it can't be released twice by mistake.
    a->HoldAncestors(false, &list);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(Counts(), before);
}

TEST_F(IGPWidgetImplRequestsTest, ADetachedWidgetReachesItsFormerOwnerUntilItGoes)
{
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    {
        RefPtr<TestContainer> former = MakeRef<TestContainer>();
        former->Adopt(widget.Get());
        // After this the widget has no parent, yet its next request still arrives at the former
        // owner.
        former->Drop(widget.Get(), true);
        EXPECT_EQ(widget->GetParent(), nullptr);
        widget->RequestArrange();
        ASSERT_EQ(former->m_requests.size(), 1u);
        EXPECT_EQ(former->m_requests.front(), kRequestArrange);
    }
    // The former owner ended with the block above, so this request must stop at the widget itself.
    // Both calls still show in the widget's own record.
    widget->RequestArrange();
    EXPECT_EQ(widget->m_requests, (std::vector<uint8_t>{kRequestArrange, kRequestArrange}));
}

TEST_F(IGPWidgetImplRequestsTest, ArrangingWhileTheSupplierIsAskedOnlyDropsSizeCaches)
{
    // While this is on, the three calls below send nothing to the top. Together they drop the size
    // cache once in each widget of the chain, not once per call.
    SetSupplierBeingAsked(true);
    EXPECT_EQ(a->RequestArrange(), 0);
    a->BeginArrangeBatch();
    a->EndArrangeBatch(true);
    SetSupplierBeingAsked(false);
    EXPECT_TRUE(top->m_reached.empty());
    for (TestWidget* widget : {static_cast<TestWidget*>(a.Get()), static_cast<TestWidget*>(b.Get()),
                               static_cast<TestWidget*>(c.Get()), static_cast<TestWidget*>(top.Get())})
        EXPECT_EQ(widget->m_sizeCacheDrops, 1);
}

TEST_F(IGPWidgetImplRequestsTest, AWidgetARootHoldsSendsNoArrangeRequest)
{
    StandInRoot first;
    StandInRoot second;
    // Marks a as held by the second root, so asking the first root alone would not be enough.
    second.m_pending = a.Get();
    CWidgetRootersRegistry* rooters = GetWidgetRegistry()->GetRooters();
    rooters->Add(&first);
    rooters->Add(&second);
    // Adding a root twice has no effect, so the count stays at 2 and one Remove is enough later
    // on.
    rooters->Add(&first);
    EXPECT_EQ(rooters->GetCount(), 2);
    // The root answers for the widget, so the result is 1 and nothing climbs. Once that root is
    // removed, the same call reaches the top again.
    EXPECT_EQ(a->RequestArrange(), 1);
    EXPECT_TRUE(top->m_reached.empty());
    EXPECT_EQ(second.m_asked, (std::vector<uint8_t>{kRequestArrange}));
    rooters->Remove(&second);
    a->RequestArrange();
    EXPECT_EQ(top->m_reached.size(), 1u);
    // The root is a local object, so it is taken out of the registry before it goes out of scope.
    rooters->Remove(&first);
}

TEST_F(IGPWidgetImplRequestsTest, UnknownCodesClimbToTheTop)
{
    // The two ends of the byte range; the climb does not depend on the code being a known one.
    for (uint8_t code : {uint8_t{0}, uint8_t{255}}) {
        CWidgetRequest request(a.Get(), nullptr, 1);
        a->BubbleRequest(code, &request);
        EXPECT_EQ(top->m_reached.back().code, code);
    }
    // A null request must simply return. Nothing is compared here; getting past the call is the
    // test.
    a->BubbleRequest(kRequestArrange, nullptr);
}

} // namespace
