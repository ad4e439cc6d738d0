/*
 * Checks a widget that changes the display, selected and mark bytes of a state record on its way
 * to the inner widget and puts them back after the pass. The changes come from an application's
 * state source or from two delay timers that force values once they fire, and a polling timer asks
 * for a new arrangement when the source's answers change. Draw and arrange passes start the
 * timers, so the tests run passes first and then move a manual clock. The leaf logs what it was
 * shown, and the top collects the requests that travel up.
 */
#include "gui/layouts/supplies/CLQStateSupply.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPStateSupplier.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/state/WidgetStateFill.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

namespace {

// The display, selected and mark bytes of a record and one byte the supply never touches.
std::string SupplyBytes(const WidgetStateRecord& state)
{
    // A logged "0,1,3,1" reads as display 0, selected 1, mark 3 and hover 1. The bytes are turned
    // into numbers, not characters, because to_string takes them as int.
    return std::to_string(state.display) + "," + std::to_string(state.selected) + "," +
           std::to_string(state.mark) + "," + std::to_string(state.hover);
}

// Logs the record each of its passes sees; measures 30 x 12.
class SuppliedLeaf final : public TestWidget
{
public:
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        log.push_back("draw " + SupplyBytes(context->state));
        return true;
    }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override
    {
        log.push_back("horz " + SupplyBytes(*context->state));
    }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override
    {
        log.push_back("vert " + SupplyBytes(*context->state));
    }
    // The fixed size is not zero, so a measured 0 x 0 can only come from the supply hiding its
    // inner widget.
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 30;
        *height = 12;
    }

    std::vector<std::string> log;
};

// An application's state source with settable answers; it records the values asked with.
class ScriptedStateSource final : public CLQRefCountImpl<ScriptedStateSource, CLQObjectImpl<IGPStateSupplier>>
{
public:
    uint8_t GetLayerValue(uint32_t id, uint32_t value) override { return Asked(id, value, layer); }
    uint8_t GetDisplayValue(uint32_t id, uint32_t value) override { return Asked(id, value, display); }
    uint8_t GetMarkValue(uint32_t id, uint32_t value) override { return Asked(id, value, mark); }

    // An answer of 0 leaves the record's byte as it was. For the layer, 2 sets the selected byte
    // and 1 clears it.
    uint8_t layer = 0;
    uint8_t display = 0;
    uint8_t mark = 0;
    uint32_t lastId = 0;
    uint32_t lastValue = 0;
    int m_count = 1;

private:
    // The three getters share this path, so lastId and lastValue show the latest question
    // whichever getter was called.
    uint8_t Asked(uint32_t id, uint32_t value, uint8_t answer)
    {
        lastId = id;
        lastValue = value;
        return answer;
    }
};

// A state supply around a logging leaf in a window-like top with a timer list on a manual
// clock of 30-ms ticks (a timer fires on the first tick more than its period after the
// tick that saw it first).
class CLQStateSupplyTest : public WidgetTest
{
protected:
    CLQStateSupplyTest()
    {
        // The timer list is put into the top's context before the supply is adopted, so it is
        // there by the time a pass wants to start a timer.
        top->m_context.widgetTimers = &timers;
        timers.Start(&publisher);
        publisher.Tick(now);
        top->Adopt(supply.Get());
    }
    ~CLQStateSupplyTest() override
    {
        // Some tests give up the supply themselves and leave this pointer null. Otherwise it is
        // taken out of the top here, while the timers and the top still exist.
        if (supply)
            top->Drop(supply.Get());
    }

    // Hover is fixed at 1, so each expected string ends in 1 and a supply that touched that byte
    // would be noticed.
    static WidgetStateRecord Record(uint8_t display, uint8_t selected, uint8_t mark)
    {
        WidgetStateRecord record;
        record.display = display;
        record.selected = selected;
        record.mark = mark;
        record.hover = 1;
        return record;
    }
    // Draws, then arranges both ways, each with a copy of the record; checks the record
    // comes back unchanged.
    void RunPasses(const WidgetStateRecord& record)
    {
        WidgetDrawContext draw;
        draw.state = record;
        supply->Draw(nullptr, &draw);
        EXPECT_EQ(SupplyBytes(draw.state), SupplyBytes(record)) << "the draw record is put back";
        // Both arrange passes share this one copy, so a byte the horizontal pass failed to put
        // back would reach the vertical pass.
        WidgetStateRecord arranged = record;
        ArrangeContext context;
        context.state = &arranged;
        supply->DoHorzArrange(&context, nullptr);
        supply->DoVertArrange(&context, nullptr);
        EXPECT_EQ(SupplyBytes(arranged), SupplyBytes(record)) << "the arrange record is put back";
    }
    // Moves the clock in whole ticks and rounds up: 150 ms is five ticks, 100 ms would be four,
    // and 0 gives none.
    void Advance(int ms)
    {
        for (int passed = 0; passed < ms; passed += 30)
            publisher.Tick(now += 30);
    }
    bool Listed(uint16_t id, uint32_t* period = nullptr) { return timers.Find(id, supply.Get(), period); }
    // Counts from the start of the test, since nothing here clears the list. The expected numbers
    // in the step tables are therefore running totals.
    int ArrangeRequests()
    {
        int count = 0;
        for (const TestTop::Reached& reached : top->m_reached)
            count += reached.code == kRequestArrange ? 1 : 0;
        return count;
    }

    // The publisher and the timer list come before the widgets, so they are destroyed after them.
    // The supply comes last because its initializer already needs the leaf.
    TestTimerPublisher publisher;
    IGPWidgetTimers timers;
    uint64_t now = 1000;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<SuppliedLeaf> leaf = MakeRef<SuppliedLeaf>();
    RefPtr<CLQStateSupply> supply = MakeRef<CLQStateSupply>(leaf.Get(), 1u);
};

TEST_F(CLQStateSupplyTest, StartsWithItsDefaults)
{
    EXPECT_EQ(supply->GetOptions(), kStateSupplyPolling);
    EXPECT_EQ(supply->GetLastState0(), 0);
    EXPECT_EQ(supply->GetLastState9(), 1);
    EXPECT_TRUE(supply->IsShown());
    // The first delay sits in bits 7 to 18 and the second in bits 19 to 30. 0xFFFF is cut to
    // 0xFFF, so the two fields become 0x7FF80 and 0x7FF80000 without touching each other or the
    // polling bit.
    supply->SetDelay1(0xFFFF);
    supply->SetDelay2(0xFFFF);
    EXPECT_EQ(supply->GetOptions(), kStateSupplyPolling | (0xFFFu << 7) | (0xFFFu << 19))
        << "each delay keeps 12 bits and leaves the others";
    supply->SetDelay1(0);
    supply->SetPolling(false);
    EXPECT_EQ(supply->GetOptions(), 0xFFFu << 19);
}

// Without a source the records pass through; once the timers fired the mark is forced to
// 3 and the display to 2, each fired timer asking for arrangement once.
TEST_F(CLQStateSupplyTest, WithoutASourceRecordsPassThroughUntilItsTimersFire)
{
    // With polling off, the requests counted below can come only from the two delay timers.
    supply->SetPolling(false);
    supply->SetDelay1(2);
    supply->SetDelay2(8);
    struct Step
    {
        const char* name;
        int advance;
        std::vector<std::string> log;
        bool timer1;
        bool timer2;
        int requests;
    };
    // The first passes start both timers at time 1000. The tick at 1030 sees them first, and 180
    // ms after the start the clock shows 1180, 150 ms later: past the period of timer 1 but not of
    // timer 2. Another 360 ms lead to 1540, which is past both. The last step shows that a fired
    // timer is not started again although the record still meets its condition.
    const Step kSteps[] = {
        {"passed through, both timers started",
         0,
         {"draw 0,1,1,1", "horz 0,1,1,1", "vert 0,1,1,1"},
         true,
         true,
         0},
        {"180 ms: timer 1 fired", 180, {"draw 0,1,3,1", "horz 0,1,3,1", "vert 0,1,3,1"}, false, true, 1},
        {"540 ms: timer 2 fired", 360, {"draw 2,1,3,1", "horz 2,1,3,1", "vert 2,1,3,1"}, false, false, 2},
        {"no timer starts again", 600, {"draw 2,1,3,1", "horz 2,1,3,1", "vert 2,1,3,1"}, false, false, 2},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        // The clock moves before the passes, so they show the effect of any timer that fired in
        // this step.
        Advance(step.advance);
        leaf->log.clear();
        RunPasses(Record(0, 1, 1));
        EXPECT_EQ(leaf->log, step.log);
        EXPECT_EQ(Listed(kStateSupplyTimer1), step.timer1);
        EXPECT_EQ(Listed(kStateSupplyTimer2), step.timer2);
        EXPECT_EQ(supply->IsTimerRunning(kStateSupplyTimer1), step.timer1);
        EXPECT_FALSE(Listed(kStateSupplyPoll));
        EXPECT_EQ(ArrangeRequests(), step.requests);
    }
    EXPECT_FALSE(supply->IsShown());
    // Starting at -1 proves that the hidden supply writes the zeros itself; the leaf alone would
    // give 30 x 12.
    int32_t width = -1;
    int32_t height = -1;
    supply->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

TEST_F(CLQStateSupplyTest, TheDelaysStartOnlyInTheirStates)
{
    supply->SetDelay1(1);
    supply->SetDelay2(1);
    struct Case
    {
        const char* name;
        WidgetStateRecord record;
        bool timer1;
        bool timer2;
    };
    // Mark 1 is what starts timer 1 and display 0 is what starts timer 2. The first record has
    // neither and starts none.
    const Case kCases[] = {
        {"mark 0, display 1", Record(1, 0, 0), false, false},
        {"mark 1", Record(1, 0, 1), true, false},
        {"display 0", Record(0, 0, 2), false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WidgetDrawContext draw;
        draw.state = c.record;
        supply->Draw(nullptr, &draw);
        EXPECT_EQ(Listed(kStateSupplyTimer1), c.timer1);
        EXPECT_EQ(Listed(kStateSupplyTimer2), c.timer2);
        // Detaching the supply stops its timers, so the next case begins with none listed. Without
        // this, timer 1 from the second case would still be there in the third.
        supply->SetParent(nullptr);
        top->m_children.clear();
        top->Adopt(supply.Get());
    }
}

// With both delays 0 only the 120-ms poll runs, started by the horizontal pass.
TEST_F(CLQStateSupplyTest, WithBothDelaysZeroOnlyThePollRuns)
{
    // Display 0 and mark 1 would start both delay timers, so their absence is due to the zero
    // delays alone.
    RunPasses(Record(0, 0, 1));
    uint32_t period = 0;
    EXPECT_TRUE(Listed(kStateSupplyPoll, &period));
    EXPECT_EQ(period, kStateSupplyPollMs);
    EXPECT_FALSE(Listed(kStateSupplyTimer1));
    EXPECT_FALSE(Listed(kStateSupplyTimer2));
    Advance(1200);
    RunPasses(Record(0, 0, 1));
    EXPECT_FALSE(Listed(kStateSupplyTimer1));
    EXPECT_FALSE(Listed(kStateSupplyTimer2));
    EXPECT_EQ(ArrangeRequests(), 0) << "a poll without a source sees nothing change";
}

TEST_F(CLQStateSupplyTest, TheSourceFillsTheRecordsAndHidesTheSubtree)
{
    auto source = MakeRef<ScriptedStateSource>();
    supply->SetStateSource(source.Get());
    supply->SetUserValue(77);
    supply->SetIdRaw(9);
    struct Case
    {
        const char* name;
        uint8_t layer;
        uint8_t display;
        uint8_t mark;
        const char* seen;
        bool shown;
    };
    // The incoming record is always "1,1,2,1". With layer 1 and mark 3 the selected byte drops to
    // 0 and the mark becomes 3, while the display answer 0 keeps 1, giving "1,0,3,1". The leaf
    // still gets its passes when display 2 hides it.
    constexpr Case kCases[] = {
        {"no answers", 0, 0, 0, "1,1,2,1", true},
        {"layer 2 selects", 2, 0, 0, "1,1,2,1", true},
        {"layer 1 clears", 1, 0, 3, "1,0,3,1", true},
        {"display 2 hides", 0, 2, 0, "2,1,2,1", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        source->layer = c.layer;
        source->display = c.display;
        source->mark = c.mark;
        leaf->log.clear();
        RunPasses(Record(1, 1, 2));
        EXPECT_EQ(leaf->log,
                  (std::vector<std::string>{std::string("draw ") + c.seen, std::string("horz ") + c.seen,
                                            std::string("vert ") + c.seen}));
        EXPECT_EQ(supply->IsShown(), c.shown);
        EXPECT_EQ(source->lastId, 9u);
        EXPECT_EQ(source->lastValue, 77u);
    }
    supply->SetStateSource(nullptr);
    // The one reference left is the test's own.
    EXPECT_EQ(CountOf(source.Get()), 1) << "the old source is released";
}

TEST_F(CLQStateSupplyTest, ThePollAsksForArrangementWhenTheSourceChanged)
{
    auto source = MakeRef<ScriptedStateSource>();
    supply->SetStateSource(source.Get());
    // The passes start the poll; until a horizontal pass has run there is no timer to fire.
    RunPasses(Record(0, 0, 0));
    struct Step
    {
        const char* name;
        uint8_t layer;
        uint8_t display;
        uint8_t mark;
        int requests;
        uint8_t last0;
        uint8_t last9;
    };
    // The last state 0 follows the display answer and the last state 9 follows the mark. A change
    // of the layer asks for arrangement too, though neither of those moves. In the last row the
    // answers fall back to 0, which counts as no answer: both values stay and the total remains 4.
    constexpr Step kSteps[] = {
        {"nothing new", 0, 0, 0, 0, 0, 1},
        {"selected", 2, 0, 0, 1, 0, 1},
        {"still selected", 2, 0, 0, 1, 0, 1},
        {"display 1", 2, 1, 0, 2, 1, 1},
        {"mark 3", 2, 1, 3, 3, 1, 3},
        {"unselected", 1, 1, 3, 4, 1, 3},
        {"answers 0 keep the bytes", 0, 0, 0, 4, 1, 3},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        source->layer = step.layer;
        source->display = step.display;
        source->mark = step.mark;
        // Five ticks are needed per step: the 120 ms poll fires only on a tick more than 120 ms
        // on, so four would fall just short.
        Advance(150);
        EXPECT_EQ(ArrangeRequests(), step.requests);
        EXPECT_EQ(supply->GetLastState0(), step.last0);
        EXPECT_EQ(supply->GetLastState9(), step.last9);
    }
}

TEST_F(CLQStateSupplyTest, AStateQueryFromBelowIsAnsweredByTheSourceFirst)
{
    auto source = MakeRef<ScriptedStateSource>();
    source->display = 1;
    source->mark = 2;
    supply->SetStateSource(source.Get());
    // The seat-less chain above ends at the top, so nothing beyond the source fills.
    WidgetStateRecord record = Record(0, 0, 0);
    // The source answers display with 1 and mark with 2. Its layer answer is 0, so the selected
    // byte stays 0 although it was asked for.
    supply->NotifyParent(kFillDisplay | kFillSelected | kFillMark | kFillEnabled, &record, nullptr, 0);
    EXPECT_EQ(SupplyBytes(record), "1,0,2,1");
    record = Record(0, 0, 0);
    supply->NotifyParent(kFillSelected, &record, nullptr, 0);
    EXPECT_EQ(SupplyBytes(record), "0,0,0,1") << "only the asked bytes";
    // There is no record to fill here; the call only has to return.
    supply->NotifyParent(kFillDisplay, nullptr, nullptr, 0);
}

// A supply taken out while its timers run stops them: the list holds no node for it and
// the next ticks touch nothing of it.
TEST_F(CLQStateSupplyTest, DetachedItStopsItsTimers)
{
    supply->SetDelay1(1);
    supply->SetDelay2(1);
    RunPasses(Record(0, 0, 1));
    ASSERT_TRUE(Listed(kStateSupplyTimer1));
    ASSERT_TRUE(Listed(kStateSupplyTimer2));
    ASSERT_TRUE(Listed(kStateSupplyPoll));
    top->Drop(supply.Get());
    EXPECT_FALSE(Listed(kStateSupplyTimer1));
    EXPECT_FALSE(Listed(kStateSupplyTimer2));
    EXPECT_FALSE(Listed(kStateSupplyPoll));
    // 0x15 selects bits 0, 2 and 4 of the options. The polling option is not among them and may
    // stay set.
    EXPECT_EQ(supply->GetOptions() & 0x15u, 0u) << "no running mark is left";
    EXPECT_EQ(CountOf(supply.Get()), 1) << "the list's references are given back";
    // Kept only as a key to search the list with; the supply is gone after the next line, so it
    // must not be dereferenced.
    IGPWidgetImpl* gone = supply.Get();
    supply = nullptr;
    Advance(600);
    EXPECT_FALSE(timers.Find(kStateSupplyTimer1, gone, nullptr));
}

// Destroyed while its parent still names it and its timers run, it stops them first, so
// the next ticks reach no freed supply.
TEST_F(CLQStateSupplyTest, DestroyedItStopsItsTimers)
{
    supply->SetDelay1(1);
    RunPasses(Record(0, 0, 1));
    ASSERT_TRUE(Listed(kStateSupplyTimer1));
    ASSERT_TRUE(Listed(kStateSupplyPoll));
    // Leak gives up the pointer without releasing it, so the fixture's destructor finds null and
    // does not drop a destroyed supply.
    CLQStateSupply* doomed = supply.Leak();
    // The top's references are leaked as well. Clearing the list with them in place would release
    // the supply through its count instead of leaving it to the direct Destroy call.
    for (RefPtr<IGPWidgetImpl>& child : top->m_children)
        (void)child.Leak();
    top->m_children.clear();
    // The supply's parent was never reset, so stopping the timers is up to its own destruction,
    // not to a detach.
    doomed->Destroy();
    EXPECT_FALSE(timers.Find(kStateSupplyTimer1, doomed, nullptr));
    EXPECT_FALSE(timers.Find(kStateSupplyPoll, doomed, nullptr));
    Advance(600);
}

} // namespace
