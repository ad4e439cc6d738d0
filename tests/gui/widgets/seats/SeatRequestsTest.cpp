/*
 * Sends requests from a leaf up through three nested seats and checks what each level adds on the
 * way. A request goes from a widget to its seat, from there to the layout that owns the seat, and
 * on until it reaches the top widget. Seats may shift a rectangle, join a path, mark themselves or
 * choose a target as it passes. Recording seats, layouts and the top widget each keep what they
 * saw, so SetUp empties those records once the tree is built.
 */
#include <gtest/gtest.h>

#include "GP/IGPFindRectCallback.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// Top <- L2 (owned directly); S2 in L2 holds L1 at (5, 5); S1 in L1 holds L0 at (10, 20);
// S0 in L0 holds the leaf at (1, 2).
class SeatRequestsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top->Adopt(l2.Get());
        s2 = l2->AddSeat(l1.Get());
        s1 = l1->AddSeat(l0.Get());
        s0 = l0->AddSeat(leaf.Get());
        // Each rectangle is relative to the layout that owns the seat, so a position in the window
        // is the sum of the corners on the way up.
        s2->SetOwnRect(CGPRect(5, 5, 105, 105));
        s1->SetOwnRect(CGPRect(10, 20, 60, 80));
        s0->SetOwnRect(CGPRect(1, 2, 11, 12));
        // Seating asked for arrangements; the tests start afresh.
        for (TestWidget* widget :
             {static_cast<TestWidget*>(l2.Get()), static_cast<TestWidget*>(l1.Get()),
              static_cast<TestWidget*>(l0.Get()), static_cast<TestWidget*>(leaf.Get())}) {
            widget->m_requests.clear();
            widget->m_sizeCacheDrops = 0;
        }
        for (RecordingSeat* seat : {s0, s1, s2})
            seat->m_bubbled.clear();
        top->m_reached.clear();
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestLayout> l2 = MakeRef<TestLayout>();
    RefPtr<TestLayout> l1 = MakeRef<TestLayout>();
    RefPtr<TestLayout> l0 = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> leaf = MakeRef<RecordingWidget>();
    // Borrowed from the layouts that made them, and numbered from the leaf upward.
    RecordingSeat* s0 = nullptr;
    RecordingSeat* s1 = nullptr;
    RecordingSeat* s2 = nullptr;
};

TEST_F(SeatRequestsTest, ArrangeMarksEverySeatOnTheWay)
{
    for (IGPWidgetSeatImpl* seat : {s0, s1, s2})
        seat->MarkDirty(false);
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    CWidgetRequest request(leaf.Get(), nullptr, 1);
    request.seatPath = path.Get();
    leaf->BubbleRequest(kRequestArrange, &request);
    EXPECT_EQ(request.arrangedResult, 1);
    for (IGPWidgetSeatImpl* seat : {s0, s1, s2}) {
        EXPECT_TRUE(seat->GetHorzMark());
        EXPECT_TRUE(seat->GetVertMark());
    }
    EXPECT_EQ(leaf->m_sizeCacheDrops, 1);
    EXPECT_EQ(l0->m_sizeCacheDrops, 1);
    EXPECT_EQ(l1->m_sizeCacheDrops, 1);
    // The size cache is dropped in the widget that a passing seat holds. L2 sits in no seat, being
    // owned by the top directly, so its count stays 0.
    EXPECT_EQ(l2->m_sizeCacheDrops, 0);
    // The path fills in climbing order, the seat nearest the leaf at index 0. The cast gives the
    // pointer type that the path returns.
    EXPECT_EQ(path->GetAt(0), static_cast<IQXVObject*>(s0));
    EXPECT_EQ(path->GetAt(1), static_cast<IQXVObject*>(s1));
    EXPECT_EQ(path->GetAt(2), static_cast<IQXVObject*>(s2));
    EXPECT_EQ(path->GetAt(3), nullptr);
    EXPECT_EQ(request.lastSeat, s2);
    request.Finish();
    EXPECT_EQ(leaf->RequestArrange(), 1);
    // The bubbled request and the plain RequestArrange each reached the top once.
    ASSERT_EQ(top->m_reached.size(), 2u);
    EXPECT_EQ(top->m_reached[1].code, kRequestArrange);
}

// Each seat arms the target search again, so the highest target above a seat wins.
TEST_F(SeatRequestsTest, TheHighestTargetAboveASeatWins)
{
    // Climbing from the leaf meets L0 first; s1 then arms the search again and L1 replaces it. L2
    // is no target, so L1 stays.
    l0->m_requestTarget = true;
    l1->m_requestTarget = true;
    leaf->RequestArrange();
    ASSERT_EQ(top->m_reached.size(), 1u);
    EXPECT_EQ(top->m_reached[0].target, l1.Get());
    EXPECT_EQ(top->m_reached[0].retargeted, 1);
    // Code 11 is not armed again: the first target stays.
    leaf->Redraw(false);
    EXPECT_EQ(top->m_reached.back().target, l0.Get());
}

TEST_F(SeatRequestsTest, RectanglesMoveIntoWindowCoordinates)
{
    CGPRect out;
    leaf->GetRectInWindow(nullptr, &out);
    // Null asks for the whole rectangle. Left is 1+10+5 = 16 and top 2+20+5 = 27; right is 11+10+5
    // = 26 and bottom 12+20+5 = 37.
    EXPECT_EQ(out, CGPRect(16, 27, 26, 37));
    const CGPRect part(0, 0, 4, 4);
    s1->GetRectInWindow(&part, &out);
    // A given part is already in the coordinates of s1's owner, so only s2's corner (5,5) is added
    // and s1's own is not.
    EXPECT_EQ(out, CGPRect(5, 5, 9, 9));
    s0->GetRectInRoot(nullptr, &out);
    EXPECT_EQ(out, CGPRect(16, 27, 26, 37));
    ASSERT_FALSE(top->m_reached.empty());
    EXPECT_EQ(top->m_reached.back().code, kRequestRectInRoot);
    // Each seat came back from its owner with the rectangle moved as far as it went.
    ASSERT_FALSE(s2->m_bubbled.empty());
    EXPECT_EQ(s2->m_bubbled.back().rect, CGPRect(16, 27, 26, 37));
    RefPtr<TestLayout> lone = MakeRef<TestLayout>();
    IGPWidgetSeatImpl* unowned = lone->AddSeat();
    unowned->SetOwnRect(CGPRect(3, 3, 6, 6));
    unowned->GetRectInWindow(nullptr, &out);
    // Nothing lies above this layout, so the rectangle comes back just as it was set.
    EXPECT_EQ(out, CGPRect(3, 3, 6, 6));
}

// Code 1 climbs only through seats with the path mark while the request has a guard.
TEST_F(SeatRequestsTest, PathRequestsStopAtUnmarkedSeats)
{
    ProbeRecord record;
    auto guard = RefPtr<IQXVObject>::Adopt(new ProbeObject(record));
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    // Only s0 carries the mark, so the request passes s0, is seen by L0 and stops at s1.
    s0->SetPathMark(true);
    CWidgetRequest request(leaf.Get(), nullptr, 1);
    request.guard = guard.Get();
    request.seatPath = path.Get();
    leaf->BubbleRequest(kRequestRectByPath, &request);
    EXPECT_EQ(path->GetAt(0), static_cast<IQXVObject*>(s0));
    EXPECT_EQ(path->GetAt(1), nullptr);
    EXPECT_EQ(s0->m_bubbled.size(), 1u);
    EXPECT_TRUE(s1->m_bubbled.empty());
    EXPECT_EQ(l1->m_requests, (std::vector<uint8_t>{}));
    EXPECT_EQ(l0->m_requests, (std::vector<uint8_t>{kRequestRectByPath}));
    request.Finish();
    CWidgetRequest unguarded(leaf.Get(), nullptr, 1);
    leaf->BubbleRequest(kRequestRectByPath, &unguarded);
    // Still 1: without a guard not even the marked s0 lets the request climb.
    EXPECT_EQ(s0->m_bubbled.size(), 1u);
    CGPRect out;
    s0->GetRectByRequest(nullptr, &out);
    // The seat's own rectangle, with no corner from above added, as the request never got past L0.
    EXPECT_EQ(out, CGPRect(1, 2, 11, 12));
    EXPECT_TRUE(top->m_reached.empty());
}

TEST_F(SeatRequestsTest, HoldAndReleaseCountEverySeat)
{
    // Seats already have references from their owners, so the counts are compared with a baseline
    // and not with fixed numbers.
    const int counts[] = {CountOf(s0), CountOf(s1), CountOf(s2)};
    leaf->HoldAncestors(true, nullptr);
    EXPECT_EQ(CountOf(s0), counts[0] + 1);
    EXPECT_EQ(CountOf(s1), counts[1] + 1);
    EXPECT_EQ(CountOf(s2), counts[2] + 1);
    leaf->HoldAncestors(false, nullptr);
    EXPECT_EQ(CountOf(s0), counts[0]);
    EXPECT_EQ(CountOf(s1), counts[1]);
    EXPECT_EQ(CountOf(s2), counts[2]);
    // With a list, the seats held are also entered in it, and the release has to be given the same
    // list.
    CLQObjectList list;
    leaf->HoldAncestors(true, &list);
    EXPECT_NE(list.Find(static_cast<IQXVObject*>(s1)), nullptr);
    EXPECT_EQ(CountOf(s1), counts[1] + 1);
    leaf->HoldAncestors(false, &list);
    EXPECT_EQ(CountOf(s1), counts[1]);
}

// The first seat makes its rectangle the request's and becomes its seat; the next replaces
// the seat rectangle; every later one moves both and clips the rectangle.
TEST_F(SeatRequestsTest, RedrawRequestsCollectTheRectangle)
{
    CWidgetRequest request(leaf.Get(), nullptr, 0);
    leaf->BubbleRequest(kRequestRedraw, &request);
    EXPECT_EQ(request.seat, s0);
    // The leaf's (1,2,11,12) moves by s1's corner to (11,22,21,32), then by s2's to (16,27,26,37).
    EXPECT_EQ(request.rect, CGPRect(16, 27, 26, 37));
    // This is s1's rectangle (10,20,60,80) moved by s2's corner (5,5); s0's was replaced on the
    // way.
    EXPECT_EQ(request.seatRect, CGPRect(15, 25, 65, 85));
    EXPECT_EQ(request.resetRect, 0);
    EXPECT_EQ(request.resetSeatRect, 0);
    request.Finish();
    s1->SetOwnRect(CGPRect(10, 20, 12, 24));
    CWidgetRequest clipped(leaf.Get(), nullptr, 0);
    leaf->BubbleRequest(kRequestRedraw, &clipped);
    // At s1 the rectangle is (11,22,21,32), which the narrowed (10,20,12,24) cuts to
    // (11,22,12,24); s2 then adds 5 to each side.
    EXPECT_EQ(clipped.rect, CGPRect(16, 27, 17, 29));
    clipped.Finish();
}

TEST_F(SeatRequestsTest, FindRectAndTheCachedSizeRequest)
{
    // Does nothing when called, since the test only checks that the same pointer comes back.
    struct Callback final : IGPFindRectCallback
    {
        void OnFoundRect(const GPFoundRect*) override {}
    } callback;
    EXPECT_EQ(leaf->FindRectViaSeat(&callback), &callback);
    EXPECT_EQ(top->m_reached.back().code, kRequestFindRect);
    // The leaf's corner in the window: 1+10+5 and 2+20+5.
    EXPECT_EQ(s2->m_bubbled.back().point, CGPPoint(16, 27));
    // L2 has no seat to send the request through, so the answer is null.
    EXPECT_EQ(l2->FindRectViaSeat(&callback), nullptr);
    s0->SetChildCachedSize(30, 40, false);
    int32_t width = 0;
    int32_t height = 0;
    s0->GetChildCachedSize(&width, &height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 40);
    // Storing a size through the seat also sends a request upward, so that L0 and the top hear of
    // the change.
    EXPECT_EQ(top->m_reached.back().code, kRequestDropSizeCache);
    EXPECT_EQ(l0->m_requests.back(), kRequestDropSizeCache);
}

// A shares its layer with B (relation flag 4) and B with A; each bubbles request 14 once
// and tells its widget once.
TEST_F(SeatRequestsTest, RelatedSeatsShareTheLayer)
{
    RefPtr<RecordingWidget> other = MakeRef<RecordingWidget>();
    RecordingSeat* b = l0->AddSeat(other.Get());
    // Seating the second widget asked for an arrangement, which would otherwise be counted below.
    top->m_reached.clear();
    s0->GetAdvance()->AddRelation(b, 4);
    // 5 includes bit 4, so the two seats point at each other. The change must still stop after one
    // round, hence the single bubble from each.
    b->GetAdvance()->AddRelation(s0, 5);
    s0->SetLayer(2, true, nullptr, 1);
    EXPECT_EQ(s0->GetLayer(), 2);
    EXPECT_EQ(b->GetLayer(), 2);
    EXPECT_EQ(leaf->m_log, (SeatLog{"state(2,0,2)"}));
    EXPECT_EQ(other->m_log, (SeatLog{"state(2,0,2)"}));
    ASSERT_EQ(s0->m_bubbled.size(), 1u);
    ASSERT_EQ(b->m_bubbled.size(), 1u);
    EXPECT_EQ(s0->m_bubbled[0].code, kRequestLayer);
    EXPECT_EQ(s0->m_bubbled[0].value, 2);
    EXPECT_EQ(b->m_bubbled[0].value, 2);
    EXPECT_EQ(top->m_reached.size(), 2u);
    EXPECT_EQ(top->m_reached[0].argument, 0);
    EXPECT_EQ(top->m_reached[1].argument, 1);
    s0->SetLayer(2, true, nullptr, 1);
    // Setting the layer a seat already has does nothing, neither for it nor for the related seat.
    EXPECT_EQ(s0->m_bubbled.size(), 1u);
    // A relation without flag 4 shares nothing.
    s0->GetAdvance()->RemoveRelation(b, 4);
    s0->SetLayer(1, true, nullptr, 1);
    // The relation from b back to s0 still exists, but a change at s0 follows only the relations
    // s0 itself holds.
    EXPECT_EQ(b->GetLayer(), 2);
}

// A change joins the walk's path given to it even when no seat is related, bubbles request
// 14 only when told to, and always tells the widget.
TEST_F(SeatRequestsTest, ALayerChangeJoinsThePathAndTellsInOrder)
{
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    s0->SetLayer(2, true, path.Get(), 1);
    EXPECT_EQ(path->GetAt(0), static_cast<IQXVObject*>(s0));
    EXPECT_EQ(path->GetAt(1), nullptr);
    ASSERT_EQ(s0->m_bubbled.size(), 1u);
    EXPECT_EQ(s0->m_bubbled[0].code, kRequestLayer);
    EXPECT_EQ(s0->m_bubbled[0].value, 2);
    EXPECT_EQ(leaf->m_log, (SeatLog{"state(2,0,2)"}));
    s0->SetLayer(2, true, path.Get(), 1); // the same layer: nothing
    EXPECT_EQ(path->GetAt(1), nullptr);
    EXPECT_EQ(s0->m_bubbled.size(), 1u);
    s0->SetLayer(1, false, nullptr, 1);
    EXPECT_EQ(s0->m_bubbled.size(), 1u);
    // The last two numbers are the old and the new layer, so the second entry reads as a change
    // from 2 to 1. The widget was told although nothing was bubbled.
    EXPECT_EQ(leaf->m_log, (SeatLog{"state(2,0,2)", "state(2,2,1)"}));
    EXPECT_EQ(s0->GetLayer(), 1);
}

} // namespace
