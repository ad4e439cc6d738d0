/*
 * Checks what a widget brings to layout: its stored options, margins and percents, its measured
 * size, and the results of its horizontal and vertical arrange passes. Most tests set up a leaf
 * with fixed answers, run one measure or arrange call, and read the outcome from the context, the
 * leaf or the pass log. A measured size is kept in the widget's cache, or in the current break
 * point's record when the context has break points. Caches, hover counters and the count behind
 * InsetsMayReachOut are shared between widgets, so several tests check that a call restores or
 * drops what it touched.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/buddy/CHelperBuddy.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Holds one arrange context for a whole test. Table rows run on the same context, so each row sets
// the fields it depends on before the call.
class CLQWidgetRectTest : public WidgetTest
{
protected:
    // The horizontal recorder goes first: index 0 stands for the width direction, as it does in
    // measured, scale and passResult.
    void SetUp() override { m_context.recorders = {&m_horizontal, &m_vertical}; }

    CSeatRecorderNormal m_horizontal{true};
    CSeatRecorderNormal m_vertical{false};
    ArrangeContext m_context;
    PassLog m_log;
};

TEST_F(CLQWidgetRectTest, ANewWidgetAndItsCopy)
{
    RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 1, 1);
    EXPECT_EQ(leaf->GetOptions(), 3);
    // 255 is the stored form of "use the parent's percent", and a new widget has it at both
    // indexes.
    EXPECT_EQ(leaf->GetVisiblePercent(1), 255);
    EXPECT_EQ(leaf->GetVisiblePercent(0), 255);
    // Filled with 9 so that a call which wrote nothing would be noticed. OR-ing the four values
    // gives 0 only if every one of them is 0.
    int8_t margins[4] = {9, 9, 9, 9};
    leaf->GetMargins(margins);
    EXPECT_EQ(margins[0] | margins[1] | margins[2] | margins[3], 0);
    EXPECT_TRUE(leaf->HasNoCachedSize());

    leaf->SetMargins(1, -2, 3, 4);
    leaf->SetVisiblePercent(1, 40);
    leaf->SetAutoSize(true);
    leaf->SetOption12(true);
    // The cached size is the one thing set here that the copy must not take over.
    leaf->SetCachedSize(5, 6, false);
    // Clone hands over a reference that the caller owns, so it is adopted rather than counted a
    // second time.
    RefPtr<FixedLeaf> copy = RefPtr<FixedLeaf>::Adopt(static_cast<FixedLeaf*>(leaf->Clone(0)));
    EXPECT_EQ(copy->GetOptions(), leaf->GetOptions());
    EXPECT_EQ(copy->GetVisiblePercent(1), 40);
    EXPECT_EQ(copy->GetVisiblePercent(0), 255);
    copy->GetMargins(margins);
    EXPECT_EQ(std::vector<int>(margins, margins + 4), (std::vector<int>{1, -2, 3, 4}));
    EXPECT_TRUE(copy->HasNoCachedSize());
    EXPECT_FALSE(leaf->HasNoCachedSize());
}

// A widget holding a negative margin or a negative buddy spacing counts itself among those
// whose insets reach outside their seat, and so does its copy, until each ends or takes
// insets that do not.
TEST_F(CLQWidgetRectTest, InsetsReachingOutAreCountedWhileHeld)
{
    // The state asked for here belongs to the class, not to one widget. A count left over from
    // elsewhere would make the later checks meaningless, so the test stops at once if there is
    // one.
    ASSERT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
    RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 1, 1);
    leaf->SetMargins(1, 2, 3, 4);
    EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
    leaf->SetMargins(1, 0, -1, 0);
    EXPECT_TRUE(IGPWidgetImpl::InsetsMayReachOut());
    // The margins change from one negative set to another. The leaf must still count once; counted
    // twice, it would leave the answer true after both it and the copy are done.
    leaf->SetMargins(0, 0, 0, -1);
    auto copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(leaf->Clone(0)));
    // The leaf gives up its negative margin here, so only the copy can keep the answer true.
    leaf->SetMargins(0, 0, 0, 0);
    EXPECT_TRUE(IGPWidgetImpl::InsetsMayReachOut()) << "the copy holds the margins";
    copy = nullptr;
    EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut());

    leaf->SetMargins(-1, 0, 0, 0);
    // The last reference goes while the margin is still negative, so ending the widget has to take
    // it out of the count.
    leaf = nullptr;
    EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut()) << "an ended widget holds nothing";

    {
        CHelperBuddy buddy(nullptr);
        buddy.SetOptions(0, -2, 0, 0);
        EXPECT_TRUE(IGPWidgetImpl::InsetsMayReachOut());
        buddy.SetOptions(0, 2, 0, 0);
        EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
        // The spacing is negative again when the scope closes, which makes the buddy's destruction
        // responsible for the count.
        buddy.SetOptions(0, 0, -2, 0);
    }
    EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
}

TEST_F(CLQWidgetRectTest, PercentsAndVisibilityAreClamped)
{
    struct Case
    {
        const char* name;
        int32_t percent;
        uint8_t stored;
    };
    // -1 is not treated as out of range: it means the parent's percent and is stored as 255. Other
    // values are held to 0 to 100, so -5 becomes 0 and 150 becomes 100.
    const Case percents[] = {
        {"below -1", -5, 0}, {"above 100", 150, 100}, {"parent's", -1, 255}, {"in range", 30, 30}};
    RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 1, 1);
    for (const Case& c : percents) {
        SCOPED_TRACE(c.name);
        leaf->SetVisiblePercent(0, c.percent);
        EXPECT_EQ(leaf->GetVisiblePercent(0), c.stored);
        // Setting index 0 must leave the percent at index 1 as it was.
        EXPECT_EQ(leaf->GetVisiblePercent(1), 255);
    }
    // Pairs of given and stored value; what is stored stays within 0 to 3. 0x80 ends up as 0, not
    // 3.
    const std::pair<uint8_t, uint8_t> visibilities[] = {{0x80, 0}, {7, 3}, {1, 1}, {0, 0}};
    for (const auto& [given, stored] : visibilities) {
        leaf->SetVisibility(given);
        EXPECT_EQ(leaf->GetVisibility(), stored) << int{given};
    }
}

TEST_F(CLQWidgetRectTest, MeasuringKeepsTheSizeInTheCacheOrTheBreakPoint)
{
    RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(&m_log, "leaf", 100, 20);
    leaf->SetMargins(1, 2, 3, 4);
    int32_t width = 0;
    int32_t height = 0;
    leaf->MeasureSize(&m_context, &width, &height);
    // The margins on both sides are part of the measured size: 100 + 1 + 3 = 104 wide and 20 + 2 +
    // 4 = 26 high.
    EXPECT_EQ(width, 104);
    EXPECT_EQ(height, 26);
    int32_t cached[2] = {0, 0};
    leaf->GetCachedSize(&cached[0], &cached[1], false);
    EXPECT_EQ(cached[0], 104);
    EXPECT_EQ(cached[1], 26);
    // The cache answers this call, so no context is needed and the log stays at one entry.
    leaf->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(m_log, (PassLog{"leaf.measure"}));
    EXPECT_EQ(width, 104);

    ArrangeBreakPointRecord* list = nullptr;
    AddArrangeBreakPoint(&list);
    CArrangeBreakPointProxy proxy(&list);
    (void)proxy.NextSeat(false, false);
    m_context.breakPoints = &proxy;
    // The leaf now measures 50 + 1 + 3 = 54. Since the cache still holds 104, the width tells
    // which of the two stores answered.
    leaf->m_size[0] = 50;
    leaf->MeasureSize(&m_context, &width, &height);
    // The break point's record answers the second call; both calls together add one entry to the
    // log.
    leaf->MeasureSize(&m_context, &width, &height);
    EXPECT_EQ(width, 54);
    EXPECT_EQ(list->measured, CGPPoint(54, 26));
    // Measuring under a break point must not overwrite the widget's own cache.
    leaf->GetCachedSize(&cached[0], &cached[1], false);
    EXPECT_EQ(cached[0], 104);
    EXPECT_EQ(m_log, (PassLog{"leaf.measure", "leaf.measure"}));
    FreeArrangeBreakPoints(&list);
}

TEST_F(CLQWidgetRectTest, ScalingSaturatesAtTheEndsOfTheRange)
{
    struct Case
    {
        const char* name;
        int32_t width;
        bool scalable;
        uint8_t scale;
        int32_t expected;
    };
    // The margins 1 and 3 are added before scaling: (96 + 4) x 50 / 100 = 50, where scaling first
    // would give 52. Both steps stop at the ends of the range, as INT_MAX + 4 at 100 shows for the
    // margins and INT_MIN + 9 at 200 for the scale. A leaf that is not scalable ignores the 200
    // and stays at 100 + 4 = 104.
    const Case cases[] = {
        {"near the top at 200", INT_MAX - 5, true, 200, INT_MAX},
        {"bottom at 200", INT_MIN + 5, true, 200, INT_MIN},
        {"margins past the top", INT_MAX, true, 100, INT_MAX},
        {"not scalable", 100, false, 200, 104},
        {"half", 96, true, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", c.width, 10);
        leaf->m_scalable = c.scalable;
        leaf->SetMargins(1, 0, 3, 0);
        m_context.scale[0] = c.scale;
        int32_t width = 0;
        leaf->MeasureSize(&m_context, &width, nullptr);
        EXPECT_EQ(width, c.expected);
    }
}

TEST_F(CLQWidgetRectTest, TheHorizontalEntryMeasuresOnlyWithAutoSize)
{
    struct Case
    {
        const char* name;
        bool autoSize;
        int32_t answer;
        int32_t measured[2];
        int32_t overflow;
    };
    // The rectangle below is 100 wide, so an answer of 120 overflows by 20, while 90 fits and
    // reports 0. Without auto size the hook sees -1 for both measured sizes.
    const Case cases[] = {
        {"auto size off", false, 120, {-1, -1}, 20},
        {"auto size on", true, 90, {100, 20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 100, 20);
        leaf->SetAutoSize(c.autoSize);
        leaf->m_hookAnswer[0] = c.answer;
        m_context.rect.Set(10, 10, 110, 30);
        // Marker values: the hook sees sizes of its own during the pass, and the caller's 7 and 8
        // must be back afterwards.
        m_context.measured[0] = 7;
        m_context.measured[1] = 8;
        leaf->DoHorzArrange(&m_context, nullptr);
        // The rectangle (10,10,110,30) reaches the content step moved to the widget's own origin.
        EXPECT_EQ(leaf->m_content, CGPRect(0, 0, 100, 20));
        EXPECT_EQ(leaf->m_measuredInHook[0], c.measured[0]);
        EXPECT_EQ(leaf->m_measuredInHook[1], c.measured[1]);
        EXPECT_EQ(m_context.measured[0], 7);
        EXPECT_EQ(m_context.measured[1], 8);
        EXPECT_EQ(m_context.passResult[0], c.overflow);
        // The horizontal pass leaves the vertical result at -1.
        EXPECT_EQ(m_context.passResult[1], -1);
    }
}

TEST_F(CLQWidgetRectTest, TheVerticalEntryReportsSpareWidthAndOverflow)
{
    // The leaf is 100 wide. 150 available leaves 50 spare, while an exact fit of 100 reports -1
    // and not 0, the same as when no width is given.
    const std::pair<int32_t, int32_t> cases[] = {{150, 50}, {-1, -1}, {100, -1}};
    for (const auto& [available, spare] : cases) {
        SCOPED_TRACE(available);
        RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 100, 20);
        leaf->m_hookAnswer[1] = 30;
        m_context.rect.Set(0, 0, 100, 20);
        m_context.availableWidth = available;
        leaf->DoVertArrange(&m_context, nullptr);
        EXPECT_EQ(m_context.passResult[0], spare);
        // The hook answers 30 for a height of 20, so 10 overflows, whatever the available width.
        EXPECT_EQ(m_context.passResult[1], 10);
    }
}

TEST_F(CLQWidgetRectTest, TheVerticalEntryDerivesTheHoverLevel)
{
    struct Case
    {
        const char* name;
        int32_t report[2];
        uint8_t level;
        bool option12;
    };
    // A re-arrange count gives level 2 and outweighs redraw counts, a redraw count alone gives 1,
    // and none gives 0.
    const Case cases[] = {
        {"redraw", {1, 0}, 1, false},
        {"re-arrange", {0, 1}, 2, true},
        {"nothing", {0, 0}, 0, false},
        {"both", {3, 2}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<HoverLeaf> leaf = MakeRef<HoverLeaf>();
        leaf->m_report[0] = c.report[0];
        leaf->m_report[1] = c.report[1];
        leaf->SetOption12(c.option12);
        // Starting values other than 0 show that the leaf's counts are added to the parent's: for
        // "both", 10 + 3 = 13 and 20 + 2 = 22.
        int32_t parent[2] = {10, 20};
        m_context.hoverCounters = parent;
        m_context.widgetOptions = 0xAB00;
        leaf->DoVertArrange(&m_context, nullptr);
        EXPECT_EQ(leaf->GetHoverLevel(), c.level);
        EXPECT_EQ(parent[0], 10 + c.report[0]);
        EXPECT_EQ(parent[1], 20 + c.report[1]);
        // The parent's pointer must be back in the context after the pass, or the next widget
        // would count into the wrong array.
        EXPECT_EQ(m_context.hoverCounters, parent);
        // Option 12 appears to the hook as the lowest bit, and the bits already in the context are
        // kept.
        EXPECT_EQ(leaf->m_optionsInHook, 0xAB00u | (c.option12 ? 1u : 0u));

        int32_t counted[2] = {0, 0};
        m_context.hoverCounters = counted;
        // Adds the stored level without another pass, as a single count: level 1 goes to index 0,
        // level 2 to index 1, level 0 to neither.
        leaf->AddHoverLevel(&m_context);
        EXPECT_EQ(counted[0], c.level == 1 ? 1 : 0);
        EXPECT_EQ(counted[1], c.level == 2 ? 1 : 0);
        // With no counters in the context, both calls must still run.
        m_context.hoverCounters = nullptr;
        leaf->DoVertArrange(&m_context, nullptr);
        leaf->AddHoverLevel(&m_context);
    }
}

TEST_F(CLQWidgetRectTest, AChildsCachedSizeDropsEveryCacheOnTheWayUp)
{
    std::vector<RefPtr<TestLine>> lines;
    lines.push_back(MakeRef<TestLine>(nullptr, "top", true));
    LineSeat* seat = nullptr;
    // Builds a chain of three lines, each seated in the one before, and the leaf is then seated in
    // the innermost. The vector keeps all three alive.
    for (int depth = 0; depth < 2; ++depth) {
        lines.push_back(MakeRef<TestLine>(nullptr, "line", depth == 0));
        seat = lines[depth]->Add(lines.back().Get());
    }
    RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 1, 1);
    seat = lines.back()->Add(leaf.Get());
    for (const RefPtr<TestLine>& line : lines)
        line->SetCachedSize(5, 5, false);
    // The size goes to the leaf itself, while each line above must drop its own 5x5, since a
    // line's size depends on what it holds.
    seat->SetChildCachedSize(30, 10, false);
    int32_t cached[2] = {0, 0};
    leaf->GetCachedSize(&cached[0], &cached[1], false);
    EXPECT_EQ(cached[0], 30);
    EXPECT_EQ(cached[1], 10);
    for (const RefPtr<TestLine>& line : lines)
        EXPECT_TRUE(line->HasNoCachedSize()) << line->m_name;
}

TEST_F(CLQWidgetRectTest, AQuietStateChangeCountsAndAsksForArrangement)
{
    struct Case
    {
        const char* name;
        uint8_t level;
        uint32_t oldValue, newValue;
        int32_t handles;
        int32_t counter;
        bool requested;
    };
    // At level 2 a changed value counts 1 plus what the widget reports as handled, so 2 handled
    // gives 3. Only when nothing was handled is an arrangement asked for. An unchanged value or
    // level 1 does neither.
    const Case cases[] = {
        {"not handled", 2, 0, 1, 0, 1, true},
        {"handled", 2, 0, 1, 2, 3, false},
        {"unchanged", 2, 1, 1, 0, 0, false},
        {"level 1", 1, 0, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<HoverLeaf> leaf = MakeRef<HoverLeaf>();
        leaf->SetHoverLevel(c.level);
        leaf->m_handles = c.handles;
        int32_t counter = 0;
        leaf->OnStateChangedQuiet(c.oldValue, c.newValue, &counter);
        EXPECT_EQ(counter, c.counter);
        EXPECT_EQ(leaf->m_requests,
                  c.requested ? std::vector<uint8_t>{kRequestArrange} : std::vector<uint8_t>{});
        // A caller that does not count may pass null.
        leaf->OnStateChangedQuiet(c.oldValue, c.newValue, nullptr);
    }
}

} // namespace
