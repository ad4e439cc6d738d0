/*
 * Tests a widget that occupies a seat in a layout but arranges its own content when the pass runs
 * on its axis. The fixture builds a column whose second seat holds this widget, with a probe
 * seated inside it that notes the context of its horizontal passes. A pass, or a direct
 * HandOverToExternal, leaves a snapshot in the widget; a later SetSpanRange followed by Rearrange
 * replays that snapshot at the new place. The tests then read the mode bits, the column's run log
 * and the probe's notes. The order matters: without a snapshot Rearrange does nothing.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/CSeatRecorderBreakpoint.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/arrange/CSeatRecorderPolymorphic.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/external/CLQExternalSeat.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// What the context held when a pass reached the probe.
struct PassSeen
{
    // The two recorder pointers serve as identities to compare. The recorders may be gone once the
    // pass has ended, so a test must not follow the pointers.
    IGPSeatRecorder* horizontal;
    IGPSeatRecorder* vertical;
    // Whether both recorders were normal ones (they live only for the pass).
    bool normal;
    // From here the flags say only whether the context held the object during the pass; the
    // objects themselves are not kept.
    bool hoverCounters;
    bool stacker;
    bool styleSheets;
    bool beginnings;
    CGPPoint origin;
};

// A leaf that records the context of each horizontal pass.
class ProbeLeaf final : public FixedLeaf
{
public:
    explicit ProbeLeaf(PassLog* log) : FixedLeaf(log, "text", 5, 5) {}

    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        // The type check has to run inside the pass, while the recorders still exist. Both must be
        // normal for the flag to be true, so a mixed pair counts as not normal.
        const bool normal = dynamic_cast<CSeatRecorderNormal*>(context->recorders.horizontal) != nullptr &&
                            dynamic_cast<CSeatRecorderNormal*>(context->recorders.vertical) != nullptr;
        // The values follow the field order of PassSeen. Several neighbours are bools, so
        // reordering the fields would swap them without a compile error. The state pointer is
        // tested before styleSheets is read, since a context may come without one.
        m_seen.push_back({context->recorders.horizontal, context->recorders.vertical, normal,
                          context->hoverCounters != nullptr, context->stacker != nullptr,
                          context->state != nullptr && context->state->styleSheets != nullptr,
                          context->beginnings != nullptr, context->origin});
        FixedLeaf::DoHorzArrange(context, parent);
    }
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        // Leaves a foreign origin behind in the shared context on purpose: DrawKeepsTheOrigin
        // would read (99, 99) instead of (3, 4) if the external seat did not put its own back.
        context->origin = CGPPoint(99, 99);
        return true;
    }

    std::vector<PassSeen> m_seen;
};

// A column of a fixed leaf and a seat holding an external seat, the probe seated into it.
class CLQExternalSeatTest : public WidgetTest
{
protected:
    // The axis is the one on which the external seat arranges itself: 0 for the horizontal pass, 1
    // for the vertical.
    void Build(uint8_t axis)
    {
        m_column = MakeRef<TestLine>(&m_log, "column", true);
        m_leaf = MakeRef<FixedLeaf>(&m_log, "a", 5, 5);
        m_external = MakeRef<CLQExternalSeat>(axis, false);
        m_probe = MakeRef<ProbeLeaf>(&m_log);
        m_column->Add(m_leaf.Get())->SetVertMode(kModeFixed, 20);
        m_seat = m_column->Add(m_external.Get());
        m_seat->SetVertMode(kModeFixed, 30);
        // This must come after the external seat is in place: the widget then goes through to the
        // external seat's inside instead of replacing it.
        m_seat->SetWidget(m_probe.Get());
    }
    void TearDown() override
    {
        // The widgets are let go before the base teardown runs. From here m_seat must not be used,
        // as it holds no reference.
        m_column = nullptr;
        m_leaf = nullptr;
        m_external = nullptr;
        m_probe = nullptr;
        WidgetTest::TearDown();
    }

    // Declared before the widgets, which are given its address, so that it is destroyed after
    // them.
    PassLog m_log;
    RefPtr<TestLine> m_column;
    RefPtr<FixedLeaf> m_leaf;
    RefPtr<CLQExternalSeat> m_external;
    RefPtr<ProbeLeaf> m_probe;
    // A plain pointer to the seat that m_column->Add returned; null until Build has run.
    LineSeat* m_seat = nullptr;
};

TEST_F(CLQExternalSeatTest, IsKindSixAndTakesTheWidgetsSeatedIntoItsSeat)
{
    Build(0);
    EXPECT_TRUE(m_external->IsTypeOf(6));
    EXPECT_FALSE(m_external->IsTypeOf(13));
    // Although the probe was seated last, the seat still reports the external seat as its widget;
    // the probe is found one level further in.
    EXPECT_EQ(m_seat->GetWidget(), m_external.Get());
    EXPECT_EQ(m_external->GetInnerWidget(), m_probe.Get());
}

TEST_F(CLQExternalSeatTest, MatchesOnlyItsOwnAxis)
{
    struct Case
    {
        const char* name;
        uint8_t own;
        uint8_t asked;
        bool expected;
    };
    // Equal values are not enough: 2 against 2 and 15 against 15 answer false, so just 0 and 1 can
    // match themselves.
    constexpr Case kCases[] = {
        {"0 asked 0", 0, 0, true},  {"1 asked 1", 1, 1, true},  {"0 asked 1", 0, 1, false},
        {"1 asked 0", 1, 0, false}, {"2 asked 2", 2, 2, false}, {"15 asked 15", 15, 15, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto external = MakeRef<CLQExternalSeat>(c.own, true);
        EXPECT_EQ(external->MatchesAxis(c.asked), c.expected);
        EXPECT_TRUE(external->GetFlag());
    }
}

TEST_F(CLQExternalSeatTest, AVerticalSeatTakesPartInTheHorizontalPassAsUsual)
{
    Build(1);
    const CGPRect area(0, 0, 100, 100);
    // Only the horizontal pass is run, so the snapshot bit read below reflects that pass alone.
    ArrangeContext horizontalOnly;
    CSeatRecorderNormal horizontal(true);
    CSeatRecorderNormal vertical(false);
    horizontalOnly.recorders = {&horizontal, &vertical};
    horizontalOnly.rect = area;
    EXPECT_FALSE(m_seat->ExternalMatchesAxis(0));
    m_column->DoHorzArrange(&horizontalOnly, nullptr);
    EXPECT_EQ(m_external->GetMode() & kExternalSnapshot, 0);
    ASSERT_FALSE(m_column->m_runs.empty());
    // The digits are the indexes of the seats laid out: both took part here, while a seat on the
    // pass axis would be left out and give "h:0".
    EXPECT_EQ(m_column->m_runs.back(), "h:01");
    EXPECT_EQ(m_probe->m_seen.size(), 1u);
}

TEST_F(CLQExternalSeatTest, ASeatOnThePassAxisTakesTheContextAndArrangesItsContentAtOnce)
{
    Build(0);
    // The span has to be set before the pass, because the seat is placed within it while the pass
    // runs.
    m_external->SetSpanRange(10, 70);
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
    EXPECT_NE(m_external->GetMode() & kExternalSnapshot, 0);
    EXPECT_EQ(m_external->GetMode() & kExternalKeepsPositions, 0);
    // The layout skipped the seat horizontally; the seat arranged its content itself.
    ASSERT_EQ(m_column->m_runs.size(), 2u);
    EXPECT_EQ(m_column->m_runs[0], "h:0");
    EXPECT_EQ(m_column->m_runs[1], "v:01");
    ASSERT_EQ(m_probe->m_seen.size(), 1u);
    const CGPRect seat = RectOf(m_seat);
    // Only the bounds are checked, so the content may stand anywhere between 10 and 70.
    EXPECT_GE(seat.left, 10);
    EXPECT_LE(seat.right, 70);
}

TEST_F(CLQExternalSeatTest, SpanLengthSaturates)
{
    struct Case
    {
        const char* name;
        int32_t start;
        int32_t end;
        uint16_t length;
    };
    // The length is end less start, held between 0 and 65535: 70 - 10 gives 60, 10 - 70 gives 0
    // and 65536 - 1 just fits. INT_MAX - INT_MIN is 4294967295, which a 32-bit signed subtraction
    // could not hold.
    constexpr Case kCases[] = {
        {"forward", 10, 70, 60},
        {"end before start", 70, 10, 0},
        {"empty", 5, 5, 0},
        {"longer than 16 bits", 0, 70000, 65535},
        {"whole range", INT_MIN, INT_MAX, 65535},
        {"at the limit", 1, 65536, 65535},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto external = MakeRef<CLQExternalSeat>(0, false);
        // A new object for each case shows the bit clear beforehand. Setting a span raises it even
        // when the length is 0, so an empty span differs from no span.
        EXPECT_EQ(external->GetMode() & kExternalSpan, 0);
        external->SetSpanRange(c.start, c.end);
        EXPECT_NE(external->GetMode() & kExternalSpan, 0);
        EXPECT_EQ(external->GetSpanStart(), c.start);
        EXPECT_EQ(external->GetSpanLength(), c.length);
    }
}

TEST_F(CLQExternalSeatTest, RearrangeWithoutSnapshotDoesNothing)
{
    Build(0);
    // No pass has run since Build, so there is no snapshot to replay, whether a seat is given or
    // null.
    m_external->Rearrange(m_seat);
    m_external->Rearrange(nullptr);
    EXPECT_TRUE(m_probe->m_seen.empty());
}

TEST_F(CLQExternalSeatTest, RearrangeAfterThePassRunsWithFreshRecordersAndPassObjects)
{
    Build(0);
    m_external->SetSpanRange(10, 70);
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
    // Drops the note of the first pass, so that the count below is for Rearrange alone.
    m_probe->m_seen.clear();
    // The flow moved the span: the seat's new place makes its pass run.
    m_external->SetSpanRange(20, 60);
    m_external->Rearrange(m_seat);
    ASSERT_EQ(m_probe->m_seen.size(), 1u);
    const PassSeen& seen = m_probe->m_seen[0];
    // The recorders of the first pass are not reused. Rearrange supplies normal ones along with a
    // stacker, style sheets and beginnings, but no hover counters.
    EXPECT_TRUE(seen.normal);
    EXPECT_FALSE(seen.hoverCounters);
    EXPECT_TRUE(seen.stacker);
    EXPECT_TRUE(seen.styleSheets);
    EXPECT_TRUE(seen.beginnings);
}

TEST_F(CLQExternalSeatTest, BreakPointRecordersAreNeverKept)
{
    Build(0);
    m_external->SetSpanRange(0, 40);
    CSeatRecorderNormal fallbackH(true);
    CSeatRecorderNormal fallbackV(false);
    CSeatRecorderBreakpoint horizontal(true, &fallbackH);
    CSeatRecorderBreakpoint vertical(false, &fallbackV);
    ArrangeContext context;
    context.recorders = {&horizontal, &vertical};
    const CGPRect rect(0, 0, 50, 50);
    // Hands the context over directly, without the column, so that the test chooses the recorders
    // the snapshot is made from.
    EXPECT_TRUE(m_seat->HandOverToExternal(0, &rect, &context));
    // The bit is set for these recorders too, yet it does not mean that they are held: the
    // Rearrange below still runs with normal ones.
    EXPECT_NE(m_external->GetMode() & kExternalKeepsPositions, 0);
    m_probe->m_seen.clear();
    // The flow moved the span: the seat's new place makes its pass run.
    m_external->SetSpanRange(20, 60);
    m_external->Rearrange(m_seat);
    ASSERT_EQ(m_probe->m_seen.size(), 1u);
    EXPECT_TRUE(m_probe->m_seen[0].normal);
}

// The recorders' maker lets them go (as a reference widget's table entry is pruned) before
// the next Rearrange: the snapshot's references keep them alive until it lets them go.
TEST_F(CLQExternalSeatTest, PolymorphicRecordersAreKeptByReference)
{
    Build(0);
    m_external->SetSpanRange(0, 40);
    auto horizontal = RefPtr<CSeatRecorderPolymorphic>::Adopt(new CSeatRecorderPolymorphic(true));
    auto vertical = RefPtr<CSeatRecorderPolymorphic>::Adopt(new CSeatRecorderPolymorphic(false));
    // Plain pointers for comparing later, once the owning references have been dropped.
    CSeatRecorderPolymorphic* keptH = horizontal.Get();
    CSeatRecorderPolymorphic* keptV = vertical.Get();
    {
        // The context and its rectangle end with this block, so the snapshot must have its own
        // copy of what it needs.
        ArrangeContext context;
        context.recorders = {keptH, keptV};
        const CGPRect rect(0, 0, 50, 50);
        EXPECT_TRUE(m_seat->HandOverToExternal(0, &rect, &context));
    }
    EXPECT_EQ(m_external->GetSnapshotRect(), CGPRect(0, 0, 50, 50));
    horizontal = nullptr;
    vertical = nullptr;
    m_probe->m_seen.clear();
    // The flow moved the span: the seat's new place makes its pass run.
    m_external->SetSpanRange(20, 60);
    m_external->Rearrange(m_seat);
    ASSERT_EQ(m_probe->m_seen.size(), 1u);
    EXPECT_EQ(m_probe->m_seen[0].horizontal, keptH);
    EXPECT_EQ(m_probe->m_seen[0].vertical, keptV);
    EXPECT_FALSE(m_probe->m_seen[0].hoverCounters);
    int32_t start = -1;
    int32_t end = -1;
    // Reading through keptH is valid here because the snapshot still holds the recorder. The start
    // is 20, from the new span and not from the original 0.
    keptH->GetSpan(m_seat, &start, &end);
    EXPECT_EQ(start, 20);
    // A later pass with normal recorders replaces the snapshot and lets the kept ones go
    // (LeakSanitizer would report them otherwise; ASan a use after the release).
    const CGPRect area(0, 0, 100, 100);
    // After this pass keptH and keptV must not be followed any more.
    ArrangeWidgetSimple(m_column.Get(), &area, nullptr);
    EXPECT_EQ(m_external->GetMode() & kExternalKeepsPositions, 0);
}

TEST_F(CLQExternalSeatTest, DrawKeepsTheOrigin)
{
    Build(0);
    WidgetDrawContext context;
    context.origin = CGPPoint(3, 4);
    EXPECT_TRUE(m_external->Draw(nullptr, &context));
    EXPECT_EQ(context.origin, CGPPoint(3, 4));
}

} // namespace
