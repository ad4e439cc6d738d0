/*
 * Exercises the two recorders that store the spans worked out for a seat. CSeatRecorderNormal
 * writes a span straight into the seat's rectangle, sets the seat's marks and raises an event on a
 * real change, while CSeatRecorderPolymorphic keeps spans to itself and leaves the seat's
 * rectangle alone. The fixture gives a line of three leaves with one eventer on the first; the two
 * tests about the climb build their own trees. There the loggers and the reading container append
 * to one shared vector, so the order of its entries is the order in which they heard the event.
 */
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/IGPWidgetEventer.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/arrange/CSeatRecorderPolymorphic.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Records the span events of a widget with their parameters.
class SpanEventer final : public IGPWidgetEventer
{
public:
    struct Event
    {
        uint32_t code;
        bool horizontal;
        int32_t oldStart, oldEnd, start, end;
    };

    uint64_t GetId() override { return 19; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* params, IQXVObject**) override
    {
        m_events.push_back(Event{code, params->GetBool("horz"), params->GetInt("old_pos1"),
                                 params->GetInt("old_pos2"), params->GetInt("pos1"), params->GetInt("pos2")});
        return true;
    }

    std::vector<Event> m_events;
};

// The span event as a listener reads it: where it was heard, the code, the number of names
// and the values of the bag.
std::string DescribeSpanEvent(const char* where, uint32_t code, IBDPropBag* params)
{
    if (params == nullptr)
        return std::string(where) + " " + std::to_string(code) + " without a bag";
    // SetSpanH(seat, 10, 60) on a fresh seat, heard at the leaf, gives "leaf 19 n=5 horz=true
    // 0,0->10,60".
    return std::string(where) + " " + std::to_string(code) + " n=" + std::to_string(params->GetCount()) +
           " horz=" + params->GetBoolText("horz") + " " + params->GetString("old_pos1") + "," +
           params->GetString("old_pos2") + "->" + params->GetString("pos1") + "," + params->GetString("pos2");
}

// Logs every event it hears and passes it on.
class SpanLogger final : public IGPWidgetEventer
{
public:
    SpanLogger(std::vector<std::string>& log, const char* where) : m_log(log), m_where(where) {}

    uint64_t GetId() override { return 20; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* params, IQXVObject**) override
    {
        m_log.push_back(DescribeSpanEvent(m_where, code, params));
        return false;
    }

    std::vector<std::string>& m_log;
    const char* m_where;
};

// A container whose own RaiseEvent reads the events climbing to it before its subscribers do.
class RaiseReader final : public TestContainer
{
public:
    explicit RaiseReader(std::vector<std::string>& log) : m_log(log) {}

    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override
    {
        // Writes before the base call, so its entry comes ahead of the one from a subscriber on
        // the same container. With m_reads off it behaves as a plain TestContainer.
        if (m_reads)
            m_log.push_back(DescribeSpanEvent("top's RaiseEvent", code, params));
        return TestContainer::RaiseEvent(record, code, params, result);
    }

    std::vector<std::string>& m_log;
    bool m_reads = false;
};

// Builds a line with three 10 x 10 leaves; m_seats[i] is the seat that Add returned for
// m_leaves[i]. Those seats are bare pointers and are not to be used once m_line is gone.
class SeatRecordersTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_line = MakeRef<TestLine>(nullptr, "line", true);
        for (int index = 0; index < 3; ++index) {
            m_leaves.push_back(MakeRef<FixedLeaf>(nullptr, "leaf", 10, 10));
            m_seats.push_back(m_line->Add(m_leaves.back().Get()));
        }
        m_leaves[0]->AddEventer(&m_eventer, 0, false);
    }
    void TearDown() override
    {
        // The eventer is a member of the fixture and was added by address, so it is taken off
        // while the leaf still exists.
        m_leaves[0]->RemoveEventer(&m_eventer);
        m_line = nullptr;
        m_leaves.clear();
        WidgetTest::TearDown();
    }
    void ClearMarks(IGPWidgetSeatImpl* seat)
    {
        seat->SetHorzMark(false);
        seat->SetVertMark(false);
    }

    RefPtr<TestLine> m_line;
    std::vector<RefPtr<FixedLeaf>> m_leaves;
    std::vector<LineSeat*> m_seats;
    SpanEventer m_eventer;
};

// A horizontal span of INT_MAX to INT_MAX is stored with its start lowered to INT_MAX - 1, while
// the vertical one is stored unchanged. GetSpan gives the lowered value back too.
TEST_F(SeatRecordersTest, NormalHorizontalSpanKeepsTheSentinelValueFree)
{
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    LineSeat* seat = m_seats[0];
    horizontal.SetSpanH(seat, INT_MAX, INT_MAX);
    vertical.SetSpanV(seat, INT_MAX, INT_MAX);
    EXPECT_EQ(RectOf(seat), CGPRect(INT_MAX - 1, INT_MAX, INT_MAX, INT_MAX));
    int32_t start = 0;
    int32_t end = 0;
    horizontal.GetSpan(seat, &start, &end);
    EXPECT_EQ(start, INT_MAX - 1);
    // start still holds INT_MAX - 1 from the call above, so the zeros prove that a null seat has
    // its outputs written, not skipped.
    vertical.GetSpan(nullptr, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

// A horizontal change sets both marks, a vertical one the vertical mark alone, and each raises one
// event with the old and the new span. Setting the same span again is no change and raises
// nothing.
TEST_F(SeatRecordersTest, NormalSpanChangeRaisesOneEventAndMarks)
{
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    LineSeat* seat = m_seats[0];
    ClearMarks(seat);
    horizontal.SetSpanH(seat, 10, 60);
    horizontal.SetSpanH(seat, 10, 60);
    ASSERT_EQ(m_eventer.m_events.size(), 1u);
    const SpanEventer::Event& first = m_eventer.m_events[0];
    EXPECT_EQ(first.code, 19u);
    EXPECT_TRUE(first.horizontal);
    EXPECT_EQ(first.oldStart, 0);
    EXPECT_EQ(first.oldEnd, 0);
    EXPECT_EQ(first.start, 10);
    EXPECT_EQ(first.end, 60);
    EXPECT_TRUE(seat->GetHorzMark());
    EXPECT_TRUE(seat->GetVertMark());

    ClearMarks(seat);
    vertical.SetSpanV(seat, 5, 7);
    ASSERT_EQ(m_eventer.m_events.size(), 2u);
    EXPECT_FALSE(m_eventer.m_events[1].horizontal);
    EXPECT_EQ(m_eventer.m_events[1].start, 5);
    EXPECT_EQ(m_eventer.m_events[1].end, 7);
    EXPECT_FALSE(seat->GetHorzMark());
    EXPECT_TRUE(seat->GetVertMark());
    EXPECT_EQ(RectOf(seat), CGPRect(10, 5, 60, 7));
}

// Leaf in a line under a top whose RaiseEvent may read: whoever may read the span event
// gets it once with its whole bag, and nobody the climb does not reach hears it.
TEST_F(SeatRecordersTest, TheSpanEventReachesEveryListenerWithItsWholeBag)
{
    // One row is one tree: who subscribes, whether the top reads in RaiseEvent, and whether leaf
    // and line let events climb. heard is the whole log, so an extra or repeated entry fails as
    // well as a lost one.
    struct Case
    {
        const char* name;
        bool leafSubscribes, lineSubscribes, topSubscribes, topReads;
        bool leafPasses, linePasses;
        std::vector<std::string> heard;
    };
    const std::string bag = " 19 n=5 horz=true 0,0->10,60";
    const Case cases[] = {
        {"nobody listens", false, false, false, false, true, true, {}},
        {"the leaf's subscriber", true, false, false, false, true, true, {"leaf" + bag}},
        {"the line's subscriber, by the climb", false, true, false, false, true, true, {"line" + bag}},
        {"the line's subscriber, the leaf keeps its events", false, true, false, false, false, true, {}},
        {"the top's RaiseEvent", false, false, false, true, true, true, {"top's RaiseEvent" + bag}},
        {"the top's RaiseEvent, the line keeps its events", false, false, false, true, true, false, {}},
        {"the top's subscriber", false, false, true, false, true, true, {"top" + bag}},
        {"everyone, in climbing order",
         true,
         true,
         true,
         true,
         true,
         true,
         {"leaf" + bag, "line" + bag, "top's RaiseEvent" + bag, "top" + bag}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the loggers and the top, which keep references to it, so that it is
        // destroyed after them.
        std::vector<std::string> heard;
        SpanLogger leafLogger(heard, "leaf");
        SpanLogger lineLogger(heard, "line");
        SpanLogger topLogger(heard, "top");
        RefPtr<RaiseReader> top = MakeRef<RaiseReader>(heard);
        RefPtr<TestLine> line = MakeRef<TestLine>(nullptr, "line", false);
        RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 10, 10);
        LineSeat* seat = line->Add(leaf.Get());
        top->Adopt(line.Get());
        top->m_reads = c.topReads;
        if (c.leafSubscribes)
            leaf->AddEventer(&leafLogger, 0, false);
        if (c.lineSubscribes)
            line->AddEventer(&lineLogger, 0, false);
        if (c.topSubscribes)
            top->AddEventer(&topLogger, 0, false);
        // These flags cut the climb: with leafPasses false the line's subscriber hears nothing,
        // and with linePasses false the top's RaiseEvent is not reached.
        leaf->SetPassEvents(c.leafPasses);
        line->SetPassEvents(c.linePasses);
        CSeatRecorderNormal(true).SetSpanH(seat, 10, 60);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(RectOf(seat).left, 10);
        EXPECT_EQ(RectOf(seat).right, 60);
        // Runs for the loggers that were not added as well, so RemoveEventer must accept an
        // eventer it does not know.
        leaf->RemoveEventer(&leafLogger);
        line->RemoveEventer(&lineLogger);
        top->RemoveEventer(&topLogger);
    }
}

// A line whose class answers its parent from a field of its own.
class BorrowedParentLine final : public TestLine
{
public:
    BorrowedParentLine() : TestLine(nullptr, "line", false) {}
    // The test's containers do not adopt this line, so a change of m_parent tells nobody who might
    // have remembered the earlier climb.
    IGPWidget2* GetParent() override { return m_parent; }

    IGPWidget2* m_parent = nullptr;
};

// Two leaves of one line after each other, so that the second asks right after the first
// about the same climb: after every change on the way up, both hear what the climb
// reaches now, never what it reached before the change.
TEST_F(SeatRecordersTest, TheSpanEventFollowsEveryChangeOnTheClimb)
{
    std::vector<std::string> heard;
    SpanLogger lineLogger(heard, "line");
    SpanLogger topLogger(heard, "top");
    RefPtr<TestContainer> top = MakeRef<TestContainer>();
    RefPtr<TestContainer> quiet = MakeRef<TestContainer>();
    RefPtr<TestLine> line = MakeRef<TestLine>(nullptr, "line", false);
    RefPtr<FixedLeaf> leaves[2] = {MakeRef<FixedLeaf>(nullptr, "a", 10, 10),
                                   MakeRef<FixedLeaf>(nullptr, "b", 10, 10)};
    LineSeat* seats[2] = {line->Add(leaves[0].Get()), line->Add(leaves[1].Get())};
    top->Adopt(line.Get());
    RefPtr<RaiseReader> reader;
    // Grows by one with every spansChange, so that each call is a real change; an unchanged span
    // would raise nothing.
    int32_t end = 20;
    // Both leaves move; the names of whoever heard, in order.
    auto spansChange = [&] {
        heard.clear();
        ++end;
        for (LineSeat* seat : seats)
            CSeatRecorderNormal(true).SetSpanH(seat, 0, end);
        std::vector<std::string> who;
        for (const std::string& entry : heard)
            who.push_back(entry.substr(0, entry.find(' ')));
        return who;
    };
    // The steps build on each other: change starts from the tree and the subscriptions the earlier
    // steps left, so their order matters.
    struct Step
    {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> heard;
    };
    // Neighbouring steps expect different lists, so an answer remembered from the step before
    // fails. A list has two equal names, one for each leaf, or none.
    const Step steps[] = {
        {"nobody listens", [] {}, {}},
        {"the line subscribes", [&] { line->AddEventer(&lineLogger, 0, false); }, {"line", "line"}},
        {"the line's subscriber leaves", [&] { line->RemoveEventer(&lineLogger); }, {}},
        {"the top subscribes", [&] { top->AddEventer(&topLogger, 0, false); }, {"top", "top"}},
        {"the line keeps its events", [&] { line->SetPassEvents(false); }, {}},
        {"the line passes them again", [&] { line->SetPassEvents(true); }, {"top", "top"}},
        {"the line moves under a quiet top",
         [&] {
             top->Drop(line.Get());
             quiet->Adopt(line.Get());
         },
         {}},
        {"and back",
         [&] {
             quiet->Drop(line.Get());
             top->Adopt(line.Get());
         },
         {"top", "top"}},
        {"the heard top ends, a reading one takes the line",
         [&] {
             // The line leaves the old top before the test drops its reference to it, then climbs
             // into a container made afterwards. Nothing learnt about the old top may be used for
             // the new one.
             top->Drop(line.Get());
             top->RemoveEventer(&topLogger);
             top = nullptr;
             reader = MakeRef<RaiseReader>(heard);
             reader->m_reads = true;
             reader->Adopt(line.Get());
         },
         {"top's", "top's"}},
        {"the reading top lets go", [&] { reader->Drop(line.Get()); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(spansChange(), step.heard);
    }

    // A parent found by the class's own GetParent is asked again every time: nobody hears
    // under the quiet top, the reading top hears.
    RefPtr<BorrowedParentLine> borrowing = MakeRef<BorrowedParentLine>();
    RefPtr<FixedLeaf> borrowed[2] = {MakeRef<FixedLeaf>(nullptr, "c", 10, 10),
                                     MakeRef<FixedLeaf>(nullptr, "d", 10, 10)};
    // spansChange captured seats by reference, so from here on it moves the two leaves of the
    // borrowing line.
    seats[0] = borrowing->Add(borrowed[0].Get());
    seats[1] = borrowing->Add(borrowed[1].Get());
    const std::vector<std::string> byRaiseEvent = {"top's", "top's"};
    // Alternates between the quiet and the reading container, so that a remembered parent fails in
    // either direction.
    for (IGPWidget2* parent :
         {static_cast<IGPWidget2*>(quiet.Get()), static_cast<IGPWidget2*>(reader.Get()),
          static_cast<IGPWidget2*>(quiet.Get()), static_cast<IGPWidget2*>(reader.Get())}) {
        borrowing->m_parent = parent;
        EXPECT_EQ(spansChange(), parent == quiet.Get() ? std::vector<std::string>() : byRaiseEvent);
    }
}

// The spans live in the recorder: the seat's rectangle stays empty and no event is raised. The
// recorder holds one reference on a seat it has recorded and gives it back when it is destroyed.
TEST_F(SeatRecordersTest, PolymorphicKeepsSpansApartAndHoldsItsSeats)
{
    LineSeat* seat = m_seats[0];
    const int before = CountOf(seat);
    {
        auto recorder = std::make_unique<CSeatRecorderPolymorphic>(true);
        EXPECT_TRUE(recorder->KeepsPositions());
        EXPECT_TRUE(recorder->ShouldArrange(seat));
        recorder->SetSpanH(seat, 3, 9);
        recorder->SetSpanV(m_seats[1], 4, 8);
        // Recording a known seat again must not take a second reference: the count stays at before
        // + 1.
        recorder->SetSpanH(seat, 3, 9);
        EXPECT_EQ(CountOf(seat), before + 1);
        EXPECT_EQ(RectOf(seat), CGPRect());
        EXPECT_TRUE(m_eventer.m_events.empty());
        int32_t start = 0;
        int32_t end = 0;
        recorder->GetSpan(seat, &start, &end);
        EXPECT_EQ(start, 3);
        EXPECT_EQ(end, 9);
        EXPECT_EQ(recorder->GetLength(m_seats[1]), 4);
        // After this call ShouldArrange answers false until the span changes: 3 to 9 becoming 3 to
        // 10 asks for arranging again.
        recorder->MarkArranged(seat, false);
        EXPECT_FALSE(recorder->ShouldArrange(seat));
        recorder->SetSpanH(seat, 3, 10);
        EXPECT_TRUE(recorder->ShouldArrange(seat));
        recorder->GetSpan(m_seats[2], &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 0);
    }
    EXPECT_EQ(CountOf(seat), before);
}

TEST_F(SeatRecordersTest, PlacingMovingAndShrinking)
{
    CSeatRecorderNormal vertical(false);
    LineSeat* first = m_seats[0];
    LineSeat* second = m_seats[1];

    first->SetSize(1, 40);
    first->SetGapSetting(1, false, false, 5);
    // The gap of 5 goes before the seat: 100 + 5 = 105 is the top, and 105 + 40 = 145 is both the
    // bottom and the answer.
    EXPECT_EQ(vertical.PlaceNext(first, 100, 0), 145);
    EXPECT_EQ(RectOf(first).top, 105);
    EXPECT_EQ(RectOf(first).bottom, 145);

    vertical.Place(first, 0, 50);
    vertical.Place(second, 50, 30);
    // The first seat goes from 50 to 30 long and the 20 gained are answered. The second is pulled
    // up by them, from 50..80 to 30..60, without a change of length.
    EXPECT_EQ(vertical.ShrinkAndPull(first, 30), 20);
    EXPECT_EQ(RectOf(first).bottom, 30);
    EXPECT_EQ(RectOf(second).top, 30);
    EXPECT_EQ(RectOf(second).bottom, 60);
    // A limit equal to or above the present length gains nothing; the seat is not stretched to 45.
    EXPECT_EQ(vertical.ShrinkAndPull(first, 30), 0);
    EXPECT_EQ(vertical.ShrinkAndPull(first, 45), 0);

    ClearMarks(first);
    // Takes the seat from 0..30 to 7..37. With the last argument true, a vertical move sets both
    // marks.
    vertical.MoveBy(first, 7, true);
    EXPECT_EQ(RectOf(first).top, 7);
    EXPECT_EQ(RectOf(first).bottom, 37);
    EXPECT_TRUE(first->GetHorzMark());
    EXPECT_TRUE(first->GetVertMark());

    CSeatRecorderNormal horizontal(true);
    ClearMarks(first);
    horizontal.ShiftH(first, 5, true, true);
    EXPECT_EQ(RectOf(first).left, 5);
    EXPECT_TRUE(first->GetHorzMark());
    ClearMarks(first);
    horizontal.ShiftH(first, 0, true, true);
    EXPECT_FALSE(first->GetHorzMark());
    vertical.Shift(first, 3, false, false);
    EXPECT_EQ(RectOf(first).bottom, 40);
    EXPECT_FALSE(first->GetVertMark());
}

// A span's end is start plus length, cut off at INT_MAX, and a negative length counts as zero.
// Both recorders must give the same answers.
TEST_F(SeatRecordersTest, SpansAtTheEndsOfTheRangeSaturate)
{
    struct Case
    {
        const char* name;
        int32_t start, length;
        int32_t top, bottom;
    };
    // INT_MAX - 10 + 100 would overflow and stops at INT_MAX. INT_MIN + INT_MAX is exactly -1 and
    // needs no cut. A length of INT_MIN leaves an empty span at INT_MIN.
    const Case cases[] = {
        {"negative length", 10, -5, 10, 10},
        {"past the top", INT_MAX - 10, 100, INT_MAX - 10, INT_MAX},
        {"from the bottom", INT_MIN, INT_MAX, INT_MIN, -1},
        {"bottom, negative", INT_MIN, INT_MIN, INT_MIN, INT_MIN},
    };
    for (bool polymorphic : {false, true}) {
        std::unique_ptr<CSeatRecorderBase> recorder;
        if (polymorphic)
            recorder = std::make_unique<CSeatRecorderPolymorphic>(false);
        else
            recorder = std::make_unique<CSeatRecorderNormal>(false);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (polymorphic ? " (polymorphic)" : " (normal)"));
            recorder->Place(m_seats[0], c.start, c.length);
            int32_t top = 0;
            int32_t bottom = 0;
            recorder->GetSpan(m_seats[0], &top, &bottom);
            EXPECT_EQ(top, c.top);
            EXPECT_EQ(bottom, c.bottom);
            // The moves push the span against the ends of the range. Where it lands is left open;
            // the rule checked is that its length does not turn negative.
            recorder->MoveBy(m_seats[0], INT_MAX, false);
            recorder->MoveBy(m_seats[0], INT_MIN, false);
            recorder->Shift(m_seats[0], INT_MIN, true, true);
            EXPECT_GE(recorder->GetLength(m_seats[0]), 0);
        }
        recorder->Place(m_seats[0], 0, 50);
        // A negative limit counts as zero: the answer is the whole length of 50, not 70.
        EXPECT_EQ(recorder->ShrinkAndPull(m_seats[0], -20), 50);
        EXPECT_EQ(recorder->GetLength(m_seats[0]), 0);
        EXPECT_EQ(recorder->ShrinkAndPull(nullptr, 0), 0);
    }
}

} // namespace
