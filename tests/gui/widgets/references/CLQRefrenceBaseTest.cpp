/*
 * Exercises a reference widget that shows one shared inner widget in several places and keeps a
 * recorder for each width and height it was arranged at. Arrange passes fill the recorder table,
 * and the draw, prune, forget and rectangle tests then work on those entries, so a length has to
 * be arranged before its recorder can be found. Requests enter at BubbleRequest and end in a hook
 * chosen by code and by the path seat the reference accepts. The fixture's frame supplies outer
 * recorders, which each pass swaps out and must put back.
 */
#include "gui/widgets/references/CLQRefrenceBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/registry/CGPRefrenceManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using Log = std::vector<std::string>;

// A shared widget that records the recorders its passes see and the draws it gets.
class SharedWidget final : public TestWidget
{
public:
    // Stores a copy of the recorder pair as it stands during the pass. The caller puts the outer
    // pair back afterwards, so the context itself can't show later what was installed.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override
    {
        m_seen.push_back(context->recorders);
    }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override
    {
        m_seen.push_back(context->recorders);
    }
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        // m_log starts null and is dereferenced without a check, so a test that draws has to point
        // it at a live log first. Arranging doesn't touch it.
        m_log->push_back("draw");
        m_seen.push_back(context->recorders);
        return true;
    }

    std::vector<SeatRecorderPair> m_seen;
    Log* m_log = nullptr; // borrowed
};

// A reference that accepts one seat and records every hook.
class TestReference final : public CLQRefrenceBase
{
public:
    explicit TestReference(IGPWidgetImpl* inner) : CLQRefrenceBase(inner, 1) {}

    IQXVObject* Clone(uint32_t) override { return new TestReference(*this); }
    // Logs before handing on to the base, so "bubble N" precedes the entry of whichever hook the
    // base picks. A lone "bubble N" means no logging hook ran. The code is promoted to int by
    // std::to_string, so 20 is written as "20" and not as a character.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        m_log.push_back("bubble " + std::to_string(code));
        CLQRefrenceBase::BubbleRequest(code, request);
    }
    bool AcceptsPathSeat(IGPWidgetSeatImpl* seat) override { return seat == m_accepted; }
    void OnRectRequest(IGPWidgetSeatImpl* seat, CWidgetRequest*) override { Note("rect", seat); }
    void BeforeDraw(IGPSurface*, WidgetDrawContext* context) override
    {
        m_log.push_back("before draw");
        // Empties the pair so that two things become visible: the inner draw must see null
        // recorders, and Draw must still give the caller its own pair back.
        context->recorders = SeatRecorderPair{};
    }
    void OnOtherRequest(uint8_t code, IGPWidgetSeatImpl* seat, CWidgetRequest*) override
    {
        Note("other " + std::to_string(code), seat);
    }
    void OnNamesRequest(IGPWidgetSeatImpl* seat, CWidgetRequest*) override { Note("names", seat); }
    void OnArrangeRequest(IGPWidgetSeatImpl* seat, CWidgetRequest*) override
    {
        Note("arrange", seat);
        // Lets go of the layout's seats from inside the hook, while BubbleRequest is still on the
        // stack. If one of those seats was the last holder of this reference, only a count taken
        // by BubbleRequest keeps it alive.
        if (m_dropOnArrange)
            m_dropOnArrange->m_seats.clear();
    }
    void OnRedrawRequest(IGPWidgetSeatImpl* seat, CWidgetRequest*) override { Note("redraw", seat); }

    IGPWidgetSeatImpl* m_accepted = nullptr; // borrowed
    TestLayout* m_dropOnArrange = nullptr;   // borrowed: its seats are dropped during code 8
    Log m_log;

private:
    // Only the base is built from the source. The clone's own fields take their defaults: no
    // accepted seat, no layout to clear and an empty log.
    TestReference(TestReference& source) : CLQRefrenceBase(source, 1) {}
    void Note(const std::string& name, IGPWidgetSeatImpl* seat)
    {
        // The null test matters when m_accepted was not set: a null seat would then equal it and
        // be logged as "arrange with seat" where "arrange" is expected.
        m_log.push_back(name + (seat == m_accepted && seat != nullptr ? " with seat" : ""));
    }
};

class CLQRefrenceBaseTest : public WidgetTest
{
protected:
    // Fixture members live on until after TearDown. The reference is dropped by hand so that it
    // ends before the base class takes down its part.
    void TearDown() override
    {
        reference = nullptr;
        WidgetTest::TearDown();
    }

    // Runs one pass with the rectangle at the origin, so its right and bottom edges are the two
    // lengths. A horizontal pass uses a recorder for the width only; a vertical pass uses one for
    // the width and one for the height.
    void ArrangeAt(int32_t width, int32_t height, bool vertical = false)
    {
        frame.context.rect = CGPRect(0, 0, width, height);
        if (vertical)
            reference->DoVertArrange(&frame.context, nullptr);
        else
            reference->DoHorzArrange(&frame.context, nullptr);
    }

    RefPtr<SharedWidget> shared = MakeRef<SharedWidget>();
    // Must stay declared after shared: members are initialised in declaration order, and this one
    // is built from shared's pointer.
    RefPtr<TestReference> reference = MakeRef<TestReference>(shared.Get());
    TestArrangeFrame frame;
};

// Widths 100, 200, 100 must give two horizontal entries, with use counts 2 and 1, because the
// third pass finds the entry of the first. No vertical entry appears, though each rectangle was 10
// high.
TEST_F(CLQRefrenceBaseTest, EachDistinctLengthGetsOneRecorder)
{
    ArrangeAt(100, 10);
    ArrangeAt(200, 10);
    ArrangeAt(100, 10);
    EXPECT_EQ(reference->GetRecorderCount(true), 2u);
    EXPECT_EQ(reference->GetRecorderCount(false), 0u);
    EXPECT_EQ(reference->GetUseCount(true, 100), 2u);
    EXPECT_EQ(reference->GetUseCount(true, 200), 1u);
    CSeatRecorderPolymorphic* at100 = reference->FindRecorder(true, 100);
    CSeatRecorderPolymorphic* at200 = reference->FindRecorder(true, 200);
    ASSERT_NE(at100, nullptr);
    ASSERT_NE(at200, nullptr);
    // Lookup is by exact length: 150 lies between two known widths and still finds nothing.
    EXPECT_EQ(reference->FindRecorder(true, 150), nullptr);
    ASSERT_EQ(shared->m_seen.size(), 3u);
    const IGPSeatRecorder* expected[] = {at100, at200, at100};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shared->m_seen[i].horizontal, expected[i]);
        // A horizontal pass replaces only the horizontal half of the pair, so the inner widget
        // still sees the outer vertical recorder.
        EXPECT_EQ(shared->m_seen[i].vertical, &frame.vertical);
    }
    EXPECT_EQ(frame.context.recorders.horizontal, &frame.horizontal);
}

// No horizontal pass runs first here, so the vertical pass itself has to supply the recorder for
// width 100 as well as the one for height 30.
TEST_F(CLQRefrenceBaseTest, TheVerticalPassInstallsBothRecordersAndRestoresThem)
{
    ArrangeAt(100, 30, true);
    ASSERT_EQ(shared->m_seen.size(), 1u);
    EXPECT_EQ(shared->m_seen[0].horizontal, reference->FindRecorder(true, 100));
    EXPECT_EQ(shared->m_seen[0].vertical, reference->FindRecorder(false, 30));
    // Rules out that the comparison above held only because both sides were null.
    EXPECT_NE(shared->m_seen[0].vertical, nullptr);
    EXPECT_EQ(frame.context.recorders.horizontal, &frame.horizontal);
    EXPECT_EQ(frame.context.recorders.vertical, &frame.vertical);
}

// The drawing rectangle is 100 wide and 40 high, while the arranged one was 100 by 30. The width
// therefore finds its recorder, and the height has none.
TEST_F(CLQRefrenceBaseTest, DrawRecordersAreFoundButNeverMade)
{
    ArrangeAt(100, 30, true);
    WidgetDrawContext context;
    context.rect = CGPRect(0, 0, 100, 40);
    context.recorders = frame.context.recorders;
    // UseDrawRecorder returns the recorder that was in the context before the call, which is what
    // a caller needs to put it back afterwards.
    EXPECT_EQ(reference->UseDrawRecorder(true, &context), &frame.horizontal);
    EXPECT_EQ(context.recorders.horizontal, reference->FindRecorder(true, 100));
    EXPECT_EQ(reference->UseDrawRecorder(false, &context), &frame.vertical);
    // With no entry for height 40 the outer recorder stays in place. The count below stays at 1,
    // the entry for 30, so the failed lookup added nothing.
    EXPECT_EQ(context.recorders.vertical, &frame.vertical);
    EXPECT_EQ(reference->GetRecorderCount(false), 1u);
}

// Places at 100 and 200 wide in a layout; the reference has met 100, 200 and 300.
TEST_F(CLQRefrenceBaseTest, PruneRecountsFromThePlacesAndDropsUnusedLengths)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RecordingSeat* seat100 = layout->AddSeat();
    RecordingSeat* seat200 = layout->AddSeat();
    seat100->SetOwnRect(CGPRect(0, 0, 100, 10));
    seat200->SetOwnRect(CGPRect(0, 0, 200, 10));
    struct Case
    {
        const char* name;
        std::vector<IQXVObject*> places;
        std::vector<int32_t> left;
    };
    // The cases run in order on one reference, each starting from what the last one left. Three
    // places against three entries leave even the unused 300 alone. Two places against three
    // entries force a recount, which drops 300; one place at 200 then drops 100, and an empty list
    // drops the rest.
    const Case cases[] = {
        {"as many places as entries", {seat100, seat200, seat200}, {100, 200, 300}},
        {"two places", {seat100, seat200}, {100, 200}},
        {"one place at 200", {seat200}, {200}},
        {"no place", {}, {}},
        {"an empty table", {seat100}, {}},
    };
    for (int32_t width : {100, 200, 300})
        ArrangeAt(width, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reference->Prune(true, c.places);
        ASSERT_EQ(reference->GetRecorderCount(true), c.left.size());
        for (int32_t width : c.left)
            EXPECT_NE(reference->FindRecorder(true, width), nullptr) << width;
    }
    // Pruning an empty table with a place 100 wide must not create an entry for that width.
    EXPECT_EQ(reference->FindRecorder(true, 100), nullptr);
}

// Here the place is passed as a widget and not as a seat, so its length has to come from the seat
// it sits in, 200 wide. Two entries against one place force the recount: 100 goes, and the count
// for 200 falls from two passes to one place.
TEST_F(CLQRefrenceBaseTest, PruneCountsAWidgetByItsSeat)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<TestWidget> placed = MakeRef<TestWidget>();
    layout->AddSeat(placed.Get())->SetOwnRect(CGPRect(0, 0, 200, 10));
    ArrangeAt(100, 10);
    ArrangeAt(200, 10);
    ArrangeAt(200, 10);
    reference->Prune(true, {placed.Get()});
    EXPECT_EQ(reference->GetRecorderCount(true), 1u);
    EXPECT_EQ(reference->GetUseCount(true, 200), 1u);
}

// The path's current seat is offered first; the hooks get the accepted seat.
TEST_F(CLQRefrenceBaseTest, RequestsFollowTheAcceptedPathSeatToTheirHook)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RecordingSeat* accepted = layout->AddSeat();
    RecordingSeat* refused = layout->AddSeat();
    reference->m_accepted = accepted;
    struct Case
    {
        uint8_t code;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {kRequestFindRect, "rect with seat"},
        {kRequestRedraw, "redraw with seat"},
        {kRequestDescribeLocation, "names with seat"},
        {20, "other 20 with seat"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
        // With only a refused seat in the path the request stops at the reference: the log holds
        // the "bubble" entry and no hook.
        path->Add(refused);
        CWidgetRequest request(shared.Get(), nullptr, 1);
        request.seatPath = path.Get();
        reference->m_log.clear();
        reference->BubbleRequest(c.code, &request);
        EXPECT_EQ(reference->m_log, (Log{"bubble " + std::to_string(c.code)}));

        path->Clear();
        // Added first, so it is the path's current seat when the request arrives.
        path->Add(accepted);
        path->Add(refused);
        reference->m_log.clear();
        reference->BubbleRequest(c.code, &request);
        EXPECT_EQ(reference->m_log, (Log{"bubble " + std::to_string(c.code), c.expected}));
        // Accepting a seat moves the path's cursor past it, so whoever reads the path next starts
        // at the following seat.
        EXPECT_EQ(path->GetCurrent(), refused);
    }
    // The test hooks don't forward to the base, so these empty logs show that BubbleRequest itself
    // passes nothing on to the accepted seat or its layout for these codes.
    EXPECT_TRUE(accepted->m_bubbled.empty());
    EXPECT_TRUE(layout->m_requests.empty());
}

// An arrangement's path lists the seats it climbed, its cursor on the first: a seat inside
// the shared widget, never one of the reference's places, so it routes nothing.
TEST_F(CLQRefrenceBaseTest, AnArrangementGoesToItsHookWhateverSeatItsPathStartsWith)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RecordingSeat* accepted = layout->AddSeat();
    RecordingSeat* inside = layout->AddSeat();
    reference->m_accepted = accepted;
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    path->Add(inside);
    CWidgetRequest request(shared.Get(), nullptr, 1);
    request.seatPath = path.Get();
    reference->m_log.clear();
    reference->BubbleRequest(kRequestArrange, &request);
    // A path like this one, without the accepted seat, keeps a redraw from its hook, but code 8
    // gets through. The missing "with seat" shows that the hook was not handed the accepted seat.
    EXPECT_EQ(reference->m_log, (Log{"bubble 8", "arrange"}));
    EXPECT_EQ(path->GetCurrent(), inside) << "the record is left as it is";
}

// The base has no way up for places: none is collected, and the seat gives the rectangle
// its climb carried back, as GetRectInWindow does.
TEST_F(CLQRefrenceBaseTest, ASeatWhosePlacesNoWayCollectsGivesTheRectangleItCarried)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    // With the layout as inner widget, a climb that starts at one of its seats passes through the
    // layout and then reaches the reference.
    reference->SetInnerWidget(layout.Get());
    RecordingSeat* seat = layout->AddSeat();
    seat->SetOwnRect(CGPRect(3, 4, 13, 14));
    IGPSeatStackerImpl stacker;
    seat->GetPlacesInWindow(&stacker);
    std::vector<CGPRect> places;
    stacker.PopPlaces(&places);
    EXPECT_EQ(places, (std::vector<CGPRect>{CGPRect(3, 4, 13, 14)}));
    reference->SetInnerWidget(nullptr);
}

// Without a path there is no seat to offer, and that must not count as a refusal: the request
// still reaches its hook.
TEST_F(CLQRefrenceBaseTest, ARequestWithoutPathGoesToItsHookWithoutSeat)
{
    CWidgetRequest request(shared.Get(), nullptr, 1);
    reference->BubbleRequest(kRequestArrange, &request);
    EXPECT_EQ(reference->m_log, (Log{"bubble 8", "arrange"}));
}

TEST_F(CLQRefrenceBaseTest, AReferenceDroppedWhileARequestClimbsThroughItLives)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    layout->AddSeat(reference.Get());
    reference->m_dropOnArrange = layout.Get();
    TestReference* raw = reference.Get();
    // From here the layout's seat is the only holder, and raw adds no count. The hook clears that
    // seat during the call below, so raw must not be used once BubbleRequest has returned.
    reference = nullptr;
    CWidgetRequest request(shared.Get(), nullptr, 1);
    raw->BubbleRequest(kRequestArrange, &request);
    // Reaching here under the address sanitizer is the check: the reference ended with the
    // request, not during it.
    SUCCEED();
}

TEST_F(CLQRefrenceBaseTest, DrawRunsBeforeDrawThenTheInnerDrawAndRestoresTheRecorders)
{
    Log log;
    shared->m_log = &log;
    reference->m_log.clear();
    WidgetDrawContext context;
    context.recorders = frame.context.recorders;
    EXPECT_TRUE(reference->Draw(nullptr, &context));
    EXPECT_EQ(reference->m_log, (Log{"before draw"}));
    EXPECT_EQ(log, (Log{"draw"}));
    ASSERT_EQ(shared->m_seen.size(), 1u);
    // Null because BeforeDraw emptied the pair, which shows that the hook ran before the inner
    // draw. The caller's context is nevertheless back to the frame's recorders in the checks
    // below.
    EXPECT_EQ(shared->m_seen[0].horizontal, nullptr);
    EXPECT_EQ(context.recorders.horizontal, &frame.horizontal);
    EXPECT_EQ(context.recorders.vertical, &frame.vertical);

    reference->SetInnerWidget(nullptr);
    // With no inner widget there is nothing to draw, and Draw answers false.
    EXPECT_FALSE(reference->Draw(nullptr, &context));
}

TEST_F(CLQRefrenceBaseTest, SetInnerWidgetMovesTheRegistrationToTheNewWidget)
{
    CGPRefrenceManager* manager = GetWidgetRegistry()->GetRefrenceManager();
    RefPtr<TestWidget> second = MakeRef<TestWidget>();
    // The count includes what the reference holds on the shared widget. After the switch only the
    // fixture's own RefPtr may be left, hence exactly 1 below.
    const int sharedBefore = CountOf(shared.Get());
    reference->SetInnerWidget(second.Get());
    EXPECT_LT(CountOf(shared.Get()), sharedBefore);
    EXPECT_EQ(CountOf(shared.Get()), 1);

    reference->m_log.clear();
    CWidgetRequest request(shared.Get(), nullptr, 1);
    // The old widget must no longer lead to the reference: the manager declines its request and no
    // hook is logged. The new widget keeps the manager's list from being empty until the reference
    // is given null.
    EXPECT_FALSE(manager->Intercept(shared.Get(), kRequestRedraw, &request));
    EXPECT_TRUE(reference->m_log.empty());
    EXPECT_FALSE(manager->IsEmpty()) << "the new widget is listed";
    reference->SetInnerWidget(nullptr);
    EXPECT_TRUE(manager->IsEmpty());
}

// The reference owns the widget it shows, so the widget's own bubbling reaches it: the
// manager passing it the request as well would have it take the request twice.
TEST_F(CLQRefrenceBaseTest, TheManagerLeavesAnOwningReferenceToTheWidgetsOwnBubbling)
{
    reference->m_log.clear();
    CWidgetRequest request(shared.Get(), nullptr, 1);
    request.needsTarget = 0;
    shared->BubbleRequest(kRequestRedraw, &request);
    // Exactly one "bubble" and one hook entry. A second delivery through the manager would log the
    // pair again.
    EXPECT_EQ(reference->m_log, (Log{"bubble 11", "redraw"}));
}

// The first pass makes entries for width 100 and height 30, the second adds width 200. Forgetting
// has to reach all three, not just the entry used last.
TEST_F(CLQRefrenceBaseTest, ForgetSeatsMarksEverySeatInEveryRecorder)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<TestWidget> seated = MakeRef<TestWidget>();
    RecordingSeat* seat = layout->AddSeat(seated.Get());
    ArrangeAt(100, 30, true);
    ArrangeAt(200, 30);
    // Tries six combinations, of which only three have a recorder; height 100, for example, finds
    // none and is skipped. Marking the seat as arranged first gives ForgetSeats something to undo.
    for (bool horizontal : {true, false})
        for (int32_t length : {100, 200, 30})
            if (CSeatRecorderPolymorphic* recorder = reference->FindRecorder(horizontal, length))
                recorder->MarkArranged(seat, false);
    // The layout iterates its seated widgets: each counts by its seat.
    IQXVObjectIterator* seats = layout->NewChildIterator(0);
    reference->ForgetSeats(seats);
    // The iterator belongs to the caller, who ends it with Destroy once ForgetSeats has walked it.
    seats->Destroy();
    EXPECT_TRUE(reference->FindRecorder(true, 100)->ShouldArrange(seat));
    EXPECT_TRUE(reference->FindRecorder(true, 200)->ShouldArrange(seat));
    EXPECT_TRUE(reference->FindRecorder(false, 30)->ShouldArrange(seat));
}

// An external seat's snapshot holds the recorder it arranged under by a reference; pruning
// the length away must leave that holder a live recorder.
TEST_F(CLQRefrenceBaseTest, ARecorderHeldElsewhereOutlivesItsPrunedEntry)
{
    ArrangeAt(100, 10);
    // This holder needs a count apart from the table's, since the prune below releases the table's
    // share.
    RefPtr<CSeatRecorderPolymorphic> kept(reference->FindRecorder(true, 100));
    ASSERT_NE(kept.Get(), nullptr);
    reference->Prune(true, {});
    EXPECT_EQ(reference->FindRecorder(true, 100), nullptr);
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    IGPWidgetSeatImpl* seat = layout->AddSeat(widget.Get());
    // Writing and reading a span after the prune shows that the recorder still works and was only
    // taken out of the table.
    kept->SetSpanH(seat, 3, 40);
    int32_t start = 0;
    int32_t end = 0;
    kept->GetSpan(seat, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 40);
}

// The shared widget met places of 100 × 30 and 200 × 30. The outer path holds the accepted
// place and two seats of the shared widget whose spans the recorders keep:
//   s1 at width 100: (5, 205), at height 30: (1, 31); s2 at width 200: (7, 57), height 30: (2, 32).
class CLQRefrenceBaseRectTest : public CLQRefrenceBaseTest
{
protected:
    // The second pass adds width 200 and finds the entry for height 30 again. Each seat gets a
    // horizontal span under one width only, so a lookup under the wrong width would miss it.
    void SetUp() override
    {
        ArrangeAt(100, 30, true);
        ArrangeAt(200, 30, true);
        place = outer->AddSeat();
        place->SetOwnRect(CGPRect(10, 20, 110, 50));
        s1 = inner->AddSeat();
        s2 = inner->AddSeat();
        reference->FindRecorder(true, 100)->SetSpanH(s1, 5, 205);
        reference->FindRecorder(true, 200)->SetSpanH(s2, 7, 57);
        reference->FindRecorder(false, 30)->SetSpanV(s1, 1, 31);
        reference->FindRecorder(false, 30)->SetSpanV(s2, 2, 32);
        reference->m_accepted = place;
        // The place goes in first so that the path's cursor starts on the seat the reference
        // accepts.
        path->Add(place);
        path->Add(s1);
        path->Add(s2);
    }
    void TearDown() override
    {
        path = nullptr;
        CLQRefrenceBaseTest::TearDown();
    }

    RefPtr<TestLayout> outer = MakeRef<TestLayout>();
    RefPtr<TestLayout> inner = MakeRef<TestLayout>();
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    RecordingSeat* place = nullptr;
    RecordingSeat* s1 = nullptr;
    RecordingSeat* s2 = nullptr;
};

// Codes 2 and 3 climb through the place (10, 20), then each outer seat maps the rectangle
// through the recorders of its current width and height and moves it by the origin (3, 4):
// (10, 20, 110, 50) → s1 at 100 × 30 → (8, 5, 208, 35) → s2 at 200 × 30 → (10, 6, 60, 36).
TEST_F(CLQRefrenceBaseRectTest, WindowRectanglesAreMappedThroughTheRecordersOfEachSeat)
{
    for (uint8_t code : {kRequestRectInWindow, kRequestRectInRoot}) {
        SCOPED_TRACE(code);
        place->m_bubbled.clear();
        // Both codes use the same path, so the cursor is put back on the place before each run.
        // Left further along, it would offer s1 or s2 first, and the reference refuses both.
        path->First();
        const int s1Count = CountOf(s1);
        const int s2Count = CountOf(s2);
        CWidgetRequest request(shared.Get(), nullptr, 1);
        request.rect = CGPRect(0, 0, 100, 30);
        request.point = CGPPoint(3, 4);
        request.seatPath = path.Get();
        reference->BubbleRequest(code, &request);
        // Each step keeps only the size of the incoming rectangle, to choose the recorders; its
        // position is replaced. For s1 the spans (5, 205) and (1, 31) moved by (3, 4) give (8, 5,
        // 208, 35). That is 200 wide, so s2 is read at 200, and (7, 57) and (2, 32) moved likewise
        // give (10, 6, 60, 36).
        EXPECT_EQ(request.rect, CGPRect(10, 6, 60, 36));
        ASSERT_EQ(place->m_bubbled.size(), 1u);
        EXPECT_EQ(place->m_bubbled[0].rect, CGPRect(10, 20, 110, 50));
        EXPECT_EQ(request.seatPath, path.Get()) << "the outer path is back";
        EXPECT_EQ(path->GetAt(3), nullptr) << "the climb wrote into a path of its own";
        EXPECT_EQ(CountOf(s1), s1Count) << "each seat released after use";
        EXPECT_EQ(CountOf(s2), s2Count);
        EXPECT_EQ(outer->m_requests, (std::vector<uint8_t>{code}));
        outer->m_requests.clear();
    }
}

// Code 1 stops at an unmarked place without a guard; the rectangle then takes the spans of
// the outer path's current seat, unmoved.
TEST_F(CLQRefrenceBaseRectTest, APathRectangleTakesTheSpansOfTheOuterPathsSeat)
{
    CWidgetRequest request(shared.Get(), nullptr, 1);
    request.rect = CGPRect(0, 0, 100, 30);
    request.point = CGPPoint(3, 4);
    request.seatPath = path.Get();
    reference->BubbleRequest(kRequestRectByPath, &request);
    // At 100 by 30 the spans of s1 are (5, 205) and (1, 31), taken as they are. Adding the point
    // (3, 4) would have given (8, 5, 208, 35).
    EXPECT_EQ(request.rect, CGPRect(5, 1, 205, 31));
    EXPECT_EQ(path->GetCurrent(), s1);
    EXPECT_TRUE(outer->m_requests.empty());
}

// A length the reference never met keeps the rectangle's span on that axis.
TEST_F(CLQRefrenceBaseRectTest, ALengthWithoutARecorderKeepsItsSpan)
{
    CWidgetRequest request(shared.Get(), nullptr, 1);
    request.rect = CGPRect(0, 0, 150, 30);
    request.seatPath = path.Get();
    reference->BubbleRequest(kRequestRectByPath, &request);
    // Width 150 has no recorder, so 0 to 150 stays. Height 30 has one, and s1's span (1, 31)
    // replaces 0 to 30: the axes are handled independently.
    EXPECT_EQ(request.rect, CGPRect(0, 1, 150, 31));
}

// The manager lists the reference without keeping it: once no one holds it the reference
// goes, and its widget's requests no longer reach it.
TEST_F(CLQRefrenceBaseTest, AReferenceNoOneHoldsGoesAndLeavesTheManager)
{
    // Drops the only counted holder. If the manager kept a count of its own, the reference would
    // live on and the shared widget's count would stay above 1.
    reference = nullptr;
    EXPECT_EQ(CountOf(shared.Get()), 1) << "the reference and the manager let the widget go";
    CWidgetRequest request(shared.Get(), nullptr, 1);
    EXPECT_FALSE(
        GetWidgetRegistry()->GetRefrenceManager()->Intercept(shared.Get(), kRequestRedraw, &request));
}

} // namespace
