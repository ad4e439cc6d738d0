/*
 * Tests a layout box that places its children in a row or a column: measuring, arranging, filling,
 * weights, overflow with its ellipsis widget, gridding, cloning, rearranging and bulk hiding. The
 * inherited fixture supplies the box and its leaves; a test changes settings, runs Arrange, and
 * compares the spans of the seats along an axis with worked numbers. Measuring and arranging are
 * checked against each other, and recording doubles count calls, requests and events. Many tests
 * depend on what an earlier arrangement left behind, so the order of Arrange calls inside them is
 * part of the test.
 */
#include "gui/layouts/box/CLKLayoutBox.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPLayouterBox.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/layouters/CLQBoxLayouterDefault.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

using SpanList = std::vector<std::pair<int32_t, int32_t>>;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class CLKLayoutBoxTest : public LayoutBoxTest
{
};

// A box layouter that counts its calls and leaves every seat where it is.
class CountingLayouter final : public IGPLayouterBox
{
public:
    void* GetInfo() override { return nullptr; }
    // A fixed 7 x 3, unlike the 70 x 8 that the row of three leaves measures, so a width of 7
    // proves that the box asked this object.
    void Measure(IGPWidgetImpl*, ArrangeContext*, int32_t* width, int32_t* height,
                 BoxLayouterParams*) override
    {
        ++m_calls;
        *width = 7;
        *height = 3;
    }
    // Says yes on each call, as the count is at least 1 after the increment.
    bool LocateAt(IGPWidgetImpl*, BoxLayouterParams*, LayouterLocateRecord*) override
    {
        return ++m_calls > 0;
    }
    int32_t ArrangeHorz(IGPWidgetImpl*, const CGPRect*, BoxLayouterParams*, ArrangeContext*,
                        ArrangeContext*) override
    {
        return ++m_calls;
    }
    int32_t ArrangeVert(IGPWidgetImpl*, const CGPRect*, BoxLayouterParams*, ArrangeContext*,
                        ArrangeContext*) override
    {
        return ++m_calls;
    }

    int m_calls = 0;
};

// A leaf of size 4 x 4 that counts the times a layout reads its size.
class MeasureCountingLeaf final : public CLQWidgetRect
{
public:
    explicit MeasureCountingLeaf(int* reads) : CLQWidgetRect(1), m_reads(reads) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 4;
        *height = 4;
        return true;
    }
    // Counts first and then leaves the work to the base class, so that watching the reads does not
    // change the layout.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override
    {
        ++*m_reads;
        CLQWidgetRect::MeasureSize(context, width, height);
    }

private:
    // Points at a counter in the test, which all leaves of one box share.
    int* m_reads;
};

// Arranged again by itself with nothing changed, a box reads none of its children, at 10
// children as at 1,000; a child's change makes it read them again.
TEST_F(CLKLayoutBoxTest, ArrangedAgainUnchangedItReadsNoChild)
{
    for (const int count : {10, 1000}) {
        SCOPED_TRACE(count);
        MakeBox(0);
        int reads = 0;
        std::vector<RefPtr<MeasureCountingLeaf>> children;
        for (int index = 0; index < count; ++index) {
            children.push_back(MakeRef<MeasureCountingLeaf>(&reads));
            box->InsertChild(children.back().Get(), false);
        }
        // Five units for each leaf of width 4, so nothing overflows and no child is hidden.
        const CGPRect rect(0, 0, 5 * count, 10);
        Arrange(rect);
        // A lower bound, because one arrangement may read a child more than once; only the skipped
        // pass has an exact count, 0.
        EXPECT_GE(reads, count) << "the first arrangement reads every child";
        reads = 0;
        Arrange(rect);
        EXPECT_EQ(reads, 0);
        // One child's request is enough to make the box read all of them again, which is why the
        // bound below is the full count and not 1.
        children.front()->RequestArrange();
        Arrange(rect);
        EXPECT_GE(reads, count) << "after a child asked";
    }
}

// A setter that asks for no arrangement marks the box changed: seated in a column, the box
// shows the change at the column's next arrangement, which would otherwise skip its seat.
TEST_F(CLKLayoutBoxTest, ASeatedBoxShowsAQuietChangeAtItsParentsNextArrangement)
{
    // With spacing 8, B starts at 10 + 8 = 18 and C at 38 + 8 = 46. With A hidden, B leads at 0
    // and C follows at 20 + 5 = 25, while A's span still shows its old place, 0 to 10.
    struct Case
    {
        const char* name;
        void (*change)(CLKLayoutBox* box);
        SpanList expected;
    };
    const Case cases[] = {
        {"spacing", [](CLKLayoutBox* box) { box->SetSpacing(8); }, {{0, 10}, {18, 38}, {46, 76}}},
        {"first child hidden quietly",
         [](CLKLayoutBox* box) { box->HideChildren(1, false); },
         {{0, 10}, {0, 20}, {25, 55}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBox(0);
        AddThree();
        RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
        column->InsertChild(box.Get(), false);
        // The same rectangle serves both arrangements, so the column sees no change of its own and
        // only the mark left by the box can make it visit the seat.
        const CGPRect rect(0, 0, 200, 50);
        ArrangeWidget(column.Get(), &rect, 0, nullptr);
        ASSERT_EQ(Spans(0), (SpanList{{0, 10}, {15, 35}, {40, 70}}));
        c.change(box.Get());
        ArrangeWidget(column.Get(), &rect, 0, nullptr);
        EXPECT_EQ(Spans(0), c.expected);
        // The fixture still holds the box after this column is gone, so the box is unseated first.
        column->RemoveChild(box.Get());
    }
}

TEST_F(CLKLayoutBoxTest, MeasuresAndArrangesItsRow)
{
    AddThree();
    ArrangeContext context;
    int32_t width = -1;
    int32_t height = -1;
    EXPECT_TRUE(box->GetContentSize(&context, &width, &height));
    // Along the row the sizes and gaps add up, 10 + 5 + 20 + 5 + 30 = 70; across it the tallest
    // leaf decides, which is 8.
    EXPECT_EQ(width, 70);
    EXPECT_EQ(height, 8);
    Arrange(CGPRect(0, 0, 200, 50));
    EXPECT_EQ(Spans(0), (SpanList{{0, 10}, {15, 35}, {40, 70}}));
    EXPECT_EQ(Spans(1), (SpanList{{0, 5}, {0, 8}, {0, 6}})) << "across, each keeps its size";

    // Each child after the first moves by the change of the spacing times its position.
    box->SetSpacing(8);
    Arrange(CGPRect(0, 0, 200, 50));
    // Spacing grows by 3, so B moves from 15 to 18 and C from 40 to 46, twice as far.
    EXPECT_EQ(Spans(0), (SpanList{{0, 10}, {18, 38}, {46, 76}}));
    EXPECT_EQ(box->GetSpacing(), 8);
}

TEST_F(CLKLayoutBoxTest, FillsAndAlignsItsRow)
{
    // Leaves and gaps take 70 of the 200, which leaves 130. A filling middle seat grows from 20 to
    // 150; aligned right the row starts at 130, and centered at 65.
    struct Case
    {
        const char* name;
        bool middleFills;
        uint8_t alignment; // 0: no arrange setting
        SpanList spans;
    };
    const Case cases[] = {
        {"middle fills", true, 0, {{0, 10}, {15, 165}, {170, 200}}},
        {"right", false, 3, {{130, 140}, {145, 165}, {170, 200}}},
        {"center", false, 2, {{65, 75}, {80, 100}, {105, 135}}},
        {"left", false, 1, {{0, 10}, {15, 35}, {40, 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case, so that a fill mode or an alignment set by one does not carry
        // over to the next.
        MakeBox(0);
        std::vector<IGPWidgetSeatImpl*> seats = AddThree();
        if (c.middleFills)
            seats[1]->SetHorzMode(7, 0);
        if (c.alignment != 0)
            box->GetArrangeSetting(true)->SetAlignment(true, c.alignment);
        Arrange(CGPRect(0, 0, 200, 50));
        EXPECT_EQ(Spans(0), c.spans);
    }
    // A vertical box aligns along y.
    MakeBox(1);
    AddThree();
    box->GetArrangeSetting(true)->SetAlignment(false, 3);
    Arrange(CGPRect(0, 0, 50, 100));
    // The heights 5, 8 and 6 with two gaps of 5 make 29, so the column starts at 100 - 29 = 71 and
    // ends on the bottom edge.
    EXPECT_EQ(Spans(1), (SpanList{{71, 76}, {81, 89}, {94, 100}}));
}

TEST_F(CLKLayoutBoxTest, AFixedSeatIsMeasuredByItsFixedSize)
{
    // Button-like leaves 9 x 9 in seats fixed at 20 on one axis: the box must ask for the
    // room the row will give them, not for what their widgets would take.
    struct Case
    {
        const char* name;
        uint8_t direction;
        bool fixAlong;
        int32_t maximum; // 0: unbounded
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"row, fixed across", 0, false, 0, 9 + 5 + 9, 20},
        {"row, fixed along", 0, true, 0, 20 + 5 + 20, 9},
        {"column, fixed across", 1, false, 0, 20, 9 + 5 + 9},
        {"column, fixed along", 1, true, 0, 9, 20 + 5 + 20},
        {"row, fixed along within a maximum", 0, true, 15, 15 + 5 + 15, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBox(c.direction);
        box->SetSpacing(5);
        for (const char* name : {"a", "b"}) {
            IGPWidgetSeatImpl* seat = Add(name, 9, 9);
            // Turns "along" or "across" into an axis: along a row and across a column are both
            // horizontal. For a row fixed across, false == true gives false, so the vertical size
            // is fixed.
            const bool horizontal = c.fixAlong == (c.direction == 0);
            if (horizontal)
                seat->SetHorzMode(1, 20);
            else
                seat->SetVertMode(1, 20);
            if (c.maximum != 0)
                seat->SetMaxSize(horizontal, c.maximum);
        }
        ArrangeContext context;
        int32_t width = -1;
        int32_t height = -1;
        EXPECT_TRUE(box->GetContentSize(&context, &width, &height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // The measure agrees with what the arrangement gives the seats along the box.
        Arrange(CGPRect(0, 0, 200, 200));
        const SpanList along = Spans(c.direction);
        ASSERT_EQ(along.size(), 2u);
        EXPECT_EQ(along.back().second - along.front().first, c.direction == 0 ? c.width : c.height);
    }
}

TEST_F(CLKLayoutBoxTest, SeatWeightsShareTheFillRoom)
{
    // The parent records the requests that reach it, which shows that setting a weight asks for
    // exactly one arrangement.
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    parent->InsertChild(box.Get(), false);
    std::vector<IGPWidgetSeatImpl*> seats = {Add("A", 10, 5), Add("B", 10, 5), Add("C", 10, 5)};
    const uint8_t weights[] = {1, 3, 1};
    for (size_t index = 0; index < 3; ++index) {
        seats[index]->SetHorzMode(7, 0);
        parent->m_requests.clear();
        box->SetSeatWeight(seats[index], weights[index]);
        EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestArrange});
        EXPECT_EQ(box->GetSeatWeight(seats[index]), weights[index]);
    }
    Arrange(CGPRect(0, 0, 90, 20));
    // No spacing is set here, so the whole 90 is shared out. The weights add up to 5 and one share
    // is 18; B gets three shares, 54. The leaves' own width of 10 plays no part.
    EXPECT_EQ(Spans(0), (SpanList{{0, 18}, {18, 72}, {72, 90}}));

    // The high byte of the word stays; a seat of another box, or none, changes nothing.
    seats[0]->SetWord(false, 0x1200 | seats[0]->GetWord(false));
    box->SetSeatWeight(seats[0], 2);
    // Only the low byte carries the weight: 0x1201 becomes 0x1202.
    EXPECT_EQ(seats[0]->GetWord(false), 0x1202);
    RefPtr<CLKLayoutBox> other = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("F", 1, 1), false);
    parent->m_requests.clear();
    box->SetSeatWeight(foreign, 9);
    box->SetSeatWeight(nullptr, 9);
    EXPECT_TRUE(parent->m_requests.empty());
    // The owning box still reads 0, which proves that the refused write did not reach the seat.
    EXPECT_EQ(other->GetSeatWeight(foreign), 0);
    EXPECT_EQ(box->GetSeatWeight(foreign), 0);
    EXPECT_EQ(box->GetSeatWeight(nullptr), 0);
}

TEST_F(CLKLayoutBoxTest, TheOutStateFollowsWhatThePassesHide)
{
    RecordingEventer eventer;
    box->AddEventer(&eventer, 0, false);
    for (const char* name : {"A", "B", "C"})
        Add(name, 40, 5);
    // Three leaves of 40 need 120. At 100 only two fit and the state goes from 0 to 1; at 130 all
    // fit and it goes back. Repeating a width must send no second event, so the steps build on
    // each other and cannot be reordered.
    struct Step
    {
        int32_t width;
        std::vector<std::string> events;
        bool out;
    };
    const Step steps[] = {
        {100, {"22:0>1"}, true},
        {100, {}, true},
        {130, {"22:1>0"}, false},
        {130, {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.width);
        eventer.m_events.clear();
        Arrange(CGPRect(0, 0, step.width, 20));
        EXPECT_EQ(eventer.m_events, step.events);
        EXPECT_EQ(box->IsOut(), step.out);
        // The state can be read in two ways, through IsOut and as a bit of the options, and the
        // two must agree.
        EXPECT_EQ((box->GetOptions() & kBoxOut) != 0, step.out);
    }
    // A pass across the box's direction leaves the state alone, whatever it finds.
    TestArrangeFrame frame;
    // Pretends that five seats are hidden. A row heeds the count only in its horizontal pass, so
    // the vertical pass must neither react to it nor reset it.
    frame.context.hiddenCount = 5;
    const CGPRect content(0, 0, 130, 20);
    box->OnVertArrange(&content, &frame.context, nullptr);
    EXPECT_FALSE(box->IsOut());
    EXPECT_TRUE(eventer.m_events.empty());
    EXPECT_EQ(frame.context.hiddenCount, 5);
    box->RemoveEventer(&eventer);
}

// A box inside a box: the inner row's pass must not hide what the outer row hid.
TEST_F(CLKLayoutBoxTest, ANestedBoxKeepsItsParentsOutState)
{
    RefPtr<CLKLayoutBox> inner = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    inner->InsertChild(Leaf("i", 5, 5), false);
    box->InsertChild(inner.Get(), false);
    Add("A", 40, 5);
    Add("B", 40, 5);
    // The inner box and two leaves need 5 + 40 + 40 = 85 but get 60, so the outer row is out. The
    // inner row has room for its only leaf, and that result must not replace the outer one.
    Arrange(CGPRect(0, 0, 60, 20));
    EXPECT_TRUE(box->IsOut());
    EXPECT_FALSE(inner->IsOut());
}

TEST_F(CLKLayoutBoxTest, AVerticalBoxShowsItsEllipsisWidgetWhereTheRowWasCut)
{
    MakeBox(1);
    RecordingEventer eventer;
    box->AddEventer(&eventer, 0, false);
    box->SetEllipsisMode(true, 4);
    // Made before the other leaves, so it is leaves[0], and L1 to L5 are leaves[1] to leaves[5].
    box->SetEllipsisWidget(true, Leaf("more", 10, 20));
    std::vector<IGPWidgetSeatImpl*> seats;
    for (const char* name : {"L1", "L2", "L3", "L4", "L5"}) {
        seats.push_back(Add(name, 10, 30));
        seats.back()->SetClipPolicy(false, 3);
    }
    // Five leaves of 30 need 150 but get 100. L1, L2 and the ellipsis of 20 take 80; with L3 it
    // would be 110, so the cut falls after L2 and the ellipsis lies at 60 to 80.
    Arrange(CGPRect(0, 0, 50, 100));
    IGPWidgetSeatImpl* ellipsis = box->GetEllipsisSeat(true);
    ASSERT_NE(ellipsis, nullptr);
    EXPECT_EQ(box->GetEllipsisWidget(true), leaves[0].Get());
    EXPECT_EQ(ellipsis->GetPrevSeat(false), seats[1]) << "right after the second leaf";
    EXPECT_EQ(SpanOf(ellipsis, 1), (std::make_pair(60, 80)));
    for (size_t index = 0; index < 5; ++index)
        EXPECT_EQ(seats[index]->IsHidden(false), index >= 2) << index;
    EXPECT_EQ(eventer.m_events, std::vector<std::string>{"22:0>1"});
    // The ellipsis seat is no child: the count and the positions pass over it.
    EXPECT_EQ(box->GetSeatCount(), 5);
    // The ellipsis seat stands between L2 and L3 in the ring, yet stepping from L2 leads straight
    // to L3.
    EXPECT_EQ(box->GetNextSeat(seats[1]), seats[2]);
    EXPECT_EQ(box->GetSeatAt(2), seats[2]);

    SpySurface spy;
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    event.surface = &spy;
    EXPECT_EQ(SpanOf(ellipsis, 0), (std::make_pair(0, 10))) << "placed across in the same arrangement";
    const CGPPoint onEllipsis(5, 70);
    EXPECT_EQ(box->ChildAt(&onEllipsis, false, &event), leaves[0].Get());
    EXPECT_EQ(event.hitSeat, ellipsis);
    // A hit leaves its seat's place in the event: the next probe starts afresh.
    CWidgetInputEvent second{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    second.surface = &spy;
    // A y of 40 falls into L2, which spans 30 to 60; the earlier probe at 70 fell into the
    // ellipsis.
    const CGPPoint onSecond(5, 40);
    EXPECT_EQ(box->ChildAt(&onSecond, false, &second), leaves[2].Get());

    // Tall enough again, every leaf comes back and the ellipsis seat leaves the ring.
    Arrange(CGPRect(0, 0, 50, 200));
    for (IGPWidgetSeatImpl* seat : seats)
        EXPECT_FALSE(seat->IsHidden(false));
    // The seat object still exists and is only unlinked, which shows in its having no neighbour
    // before it.
    EXPECT_EQ(ellipsis->GetPrevSeat(false), nullptr);
    box->RemoveEventer(&eventer);
}

TEST_F(CLKLayoutBoxTest, EllipsisWidgetsAreKeptByThePairChosen)
{
    EXPECT_EQ(box->GetEllipsisSeat(false), nullptr);
    box->SetEllipsisWidget(false, nullptr);
    EXPECT_EQ(box->GetEllipsisSeat(false), nullptr) << "no widget, no seat";
    box->SetEllipsisWidget(false, Leaf("second", 5, 5));
    IGPWidgetSeatImpl* second = box->GetEllipsisSeat(false);
    ASSERT_NE(second, nullptr);
    // The flag chooses one of two independent places, so filling one leaves the other without a
    // seat.
    EXPECT_EQ(box->GetEllipsisSeat(true), nullptr);
    EXPECT_EQ(leaves[0]->GetParent(), box.Get());
    // The seat is made once and then reused. A new widget pushes the old one out, which loses its
    // parent, and setting null later empties the seat without removing it.
    box->SetEllipsisWidget(false, Leaf("again", 5, 5));
    EXPECT_EQ(box->GetEllipsisSeat(false), second);
    EXPECT_EQ(leaves[0]->GetParent(), nullptr);
    box->SetEllipsisWidget(false, nullptr);
    EXPECT_EQ(box->GetEllipsisWidget(false), nullptr);
    EXPECT_EQ(box->GetEllipsisSeat(false), second);
    // The ellipsis widget is no child: it cannot be seated as one while the box holds it.
    box->SetEllipsisWidget(true, Leaf("first", 5, 5));
    EXPECT_EQ(box->InsertChild(leaves.back().Get(), false), nullptr);
    EXPECT_EQ(box->GetEllipsisWidget(true), leaves.back().Get());
    box->SetEllipsisMode(false, 3);
    EXPECT_EQ(box->GetEllipsisMode(false), 3);
    EXPECT_EQ(box->GetEllipsisMode(true), 0);
}

TEST_F(CLKLayoutBoxTest, SwappedSeatsRunTheirPassesAgain)
{
    PassLog log;
    std::vector<IGPWidgetSeatImpl*> seats;
    for (const char* name : {"A", "B", "C"}) {
        seats.push_back(Add(name, 10, 5));
        leaves.back()->m_log = &log;
    }
    // Equal leaves: the swap moves nobody, so only the seats' marks make their passes run.
    Arrange(CGPRect(0, 0, 100, 20));
    // The first arrangement visits every leaf, so its entries are dropped before looking at the
    // second.
    log.clear();
    Arrange(CGPRect(0, 0, 100, 20));
    EXPECT_TRUE(std::find(log.begin(), log.end(), "A.h") == log.end()) << "an unchanged seat is not visited";
    box->SwapSeats(seats[0], seats[2]);
    EXPECT_EQ(ChildNames(box.Get()), (std::vector<std::string>{"C", "B", "A"}));
    log.clear();
    Arrange(CGPRect(0, 0, 100, 20));
    for (const char* pass : {"A.h", "A.v", "C.h", "C.v"})
        EXPECT_TRUE(std::find(log.begin(), log.end(), pass) != log.end()) << pass;
    // B was not swapped and must not be visited: a swap marks its two seats and not the whole row.
    EXPECT_TRUE(std::find(log.begin(), log.end(), "B.h") == log.end());
}

TEST_F(CLKLayoutBoxTest, GriddingSeesAColumnOrARow)
{
    MakeBox(1);
    box->SetSpacing(5);
    Add("A", 7, 10);
    Add("B", 7, 20);
    Add("C", 7, 30);
    Arrange(CGPRect(0, 0, 40, 100));
    IGPGridding* gridding = box->GetGridding(nullptr);
    ASSERT_NE(gridding, nullptr);
    EXPECT_EQ(gridding->GetRowCount(), 3);
    EXPECT_EQ(gridding->GetColumnCount(), 1);
    // A row's height includes its part of the gaps beside it. The leaves lie at 0 to 10, 15 to 35
    // and 40 to 70, and each gap of 5 is split into 2 and 3. That gives 10 + 2 = 12, 3 + 20 + 2 =
    // 25 and 3 + 30 = 33, together 70.
    EXPECT_EQ(gridding->GetRowHeight(0), 12);
    EXPECT_EQ(gridding->GetRowHeight(1), 25);
    EXPECT_EQ(gridding->GetRowHeight(2), 33);
    // An index one past the last row answers 0 instead of failing.
    EXPECT_EQ(gridding->GetRowHeight(3), 0);
    // Across its direction the box has a single column, for which it reports no width and names
    // itself as the widget.
    EXPECT_EQ(gridding->GetColumnWidth(0), 0);
    EXPECT_EQ(gridding->GetRowWidget(1), leaves[1].Get());
    EXPECT_EQ(gridding->GetColumnWidget(0), box.Get());
    EXPECT_EQ(gridding->GetCellWidget(2, 0), leaves[2].Get());
    EXPECT_EQ(gridding->GetHeaderExtent(), 0);
    EXPECT_EQ(gridding->GetCellExtra(0, 0), 0);

    MakeBox(0);
    AddThree();
    Arrange(CGPRect(0, 0, 200, 50));
    // Asked for again because MakeBox has replaced the box that the earlier pointer came from.
    gridding = box->GetGridding(nullptr);
    EXPECT_EQ(gridding->GetRowCount(), 1);
    EXPECT_EQ(gridding->GetColumnCount(), 3);
    EXPECT_EQ(gridding->GetColumnWidth(0), 12);
    EXPECT_EQ(gridding->GetColumnWidth(2), 33);
    EXPECT_EQ(gridding->GetRowHeight(0), 0);
    // The list of leaves keeps growing across MakeBox: 0 to 2 belong to the column above, so the
    // row's B is number 4.
    EXPECT_EQ(gridding->GetColumnWidget(1), leaves[4].Get());
    EXPECT_EQ(gridding->GetRowWidget(0), box.Get());
    EXPECT_EQ(gridding->GetCellWidget(0, 1), leaves[4].Get());

    MakeBox(1);
    gridding = box->GetGridding(nullptr);
    // Without children both counts are 0, although a filled column reports one column.
    EXPECT_EQ(gridding->GetRowCount(), 0);
    EXPECT_EQ(gridding->GetColumnCount(), 0);
}

TEST_F(CLKLayoutBoxTest, TheBoxMakesItsDefaultLayouterAndSharesOnlyOneSetFromOutside)
{
    AddThree();
    // The default layouter is made on first need, so a new box has none until something measures
    // it.
    EXPECT_EQ(box->GetLayouter(), nullptr);
    ArrangeContext context;
    int32_t width = 0;
    int32_t height = 0;
    box->GetContentSize(&context, &width, &height);
    EXPECT_NE(dynamic_cast<CLQBoxLayouterDefault*>(box->GetLayouter()), nullptr);
    EXPECT_TRUE(box->OwnsLayouter());

    // A clone makes its own default layouter when it needs one.
    auto copy = RefPtr<CLKLayoutBox>::Adopt(static_cast<CLKLayoutBox*>(box->Clone(1)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetLayouter(), nullptr);
    EXPECT_FALSE(copy->OwnsLayouter());

    CountingLayouter outside;
    box->SetLayouter(&outside);
    EXPECT_EQ(box->GetLayouter(), &outside);
    EXPECT_FALSE(box->OwnsLayouter());
    box->SetLayouter(&outside);
    box->GetContentSize(&context, &width, &height);
    EXPECT_EQ(width, 7);
    // One call for the one measure: setting the layouter, even twice, calls nothing on it.
    EXPECT_EQ(outside.m_calls, 1);
    auto shared = RefPtr<CLKLayoutBox>::Adopt(static_cast<CLKLayoutBox*>(box->Clone(1)));
    EXPECT_EQ(shared->GetLayouter(), &outside);
    // The boxes go before the layouter, which neither deletes (the sanitizers would say).
    shared = nullptr;
    box = nullptr;
}

TEST_F(CLKLayoutBoxTest, ACloneCopiesTheSettingsAndHoldsCopiesOfItsWidgets)
{
    std::vector<IGPWidgetSeatImpl*> seats = AddThree(6);
    box->SetPercent(true, 40);
    // 0x90 is 144, which is above 127 and therefore kept as 0; the copy is expected to show that
    // 0, not the value given.
    box->SetPercent(false, 0x90);
    box->SetKeepMarkedRect(true);
    box->SetEllipsisMode(true, 2);
    box->SetEllipsisMode(false, 3);
    box->SetEllipsisWidget(true, Leaf("more", 5, 5));
    box->SetAlignment(2);
    box->SetSizeModeSelector(9);
    box->SetSeatDrawLevel(seats[1], -3);
    auto copy = RefPtr<CLKLayoutBox>::Adopt(static_cast<CLKLayoutBox*>(box->Clone(1)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetOwnDirection(), 0);
    EXPECT_EQ(copy->GetSpacing(), 6);
    EXPECT_EQ(copy->GetPercent(true), 40);
    EXPECT_EQ(copy->GetPercent(false), 0);
    EXPECT_EQ(copy->GetOptions(), box->GetOptions());
    EXPECT_EQ(copy->GetEllipsisMode(true), 2);
    EXPECT_EQ(copy->GetEllipsisMode(false), 3);
    EXPECT_EQ(copy->GetAlignment(), 2);
    EXPECT_EQ(copy->GetSizeModeSelector(), 9);
    // A draw level is kept for a seat, and the copy has seats of its own, so it is looked up
    // through the copy's seat at the same position.
    EXPECT_EQ(copy->GetSeatDrawLevel(copy->GetSeatAt(1)), -3);
    EXPECT_EQ(ChildNames(copy.Get()), (std::vector<std::string>{"A", "B", "C"}));
    // The copy's ellipsis seat holds a copy of the widget: the source keeps its own.
    IGPWidgetImpl* copied = copy->GetEllipsisWidget(true);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, box->GetEllipsisWidget(true));
    EXPECT_EQ(static_cast<DrawnLeaf*>(copied)->m_name, "more");
    EXPECT_EQ(copied->GetParent(), copy.Get());
    EXPECT_EQ(box->GetEllipsisWidget(true)->GetParent(), box.Get());
    EXPECT_EQ(copy->GetEllipsisSeat(false), nullptr);
}

TEST_F(CLKLayoutBoxTest, SettersKeepTheirValuesWithinRange)
{
    // Values from 101 to 127 are cut to 100, but from 128 up the result is 0, as it would be for a
    // negative signed byte. So 127 gives 100 and its neighbour 128 gives 0.
    struct Case
    {
        uint8_t given;
        uint8_t kept;
    };
    const Case cases[] = {{0, 0}, {55, 55}, {100, 100}, {101, 100}, {127, 100}, {128, 0}, {255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.given));
        box->SetPercent(false, c.given);
        EXPECT_EQ(box->GetPercent(false), c.kept);
    }
    for (uint8_t alignment : {0, 1, 2, 3, 7}) {
        box->SetAlignment(alignment);
        // Only the low two bits survive, so 7 reads back as 3.
        EXPECT_EQ(box->GetAlignment(), alignment & 3);
    }
}

TEST_F(CLKLayoutBoxTest, LocatingAnOffsetAlongTheBox)
{
    AddThree();
    CountingLayouter counting;
    // The row covers 0 to 70, so 25 is found and 500 lies past its end. The second argument names
    // the axis, and a row answers only for its own.
    EXPECT_TRUE(box->LocateAt(25, 0));
    EXPECT_FALSE(box->LocateAt(500, 0));
    EXPECT_FALSE(box->LocateAt(25, 1)) << "across the box";
    box->SetLayouter(&counting);
    EXPECT_TRUE(box->LocateAt(25, 0));
    // The box leaves the search to its layouter and asks it just once.
    EXPECT_EQ(counting.m_calls, 1);
}

TEST_F(CLKLayoutBoxTest, RearrangeSwapsAndTurnsByTheSides)
{
    // The cases follow a pattern. The second side gives the new direction, even for horizontal and
    // odd for vertical, and the seats swap when one side is below 2 and the other is 2 or 3. So
    // 0,3 turns and swaps, while 2,3 only turns. Equal sides, or a side above 3, change nothing.
    struct Case
    {
        const char* name;
        uint8_t a;
        uint8_t b;
        uint8_t from;
        bool swapped;
        uint8_t direction;
    };
    const Case cases[] = {
        {"0,2 swaps", 0, 2, 0, true, 0},
        {"1,3 swaps", 1, 3, 1, true, 1},
        {"0,1 turns vertical", 0, 1, 0, false, 1},
        {"2,3 turns vertical", 2, 3, 0, false, 1},
        {"1,0 turns horizontal", 1, 0, 1, false, 0},
        {"0,3 turns vertical and swaps", 0, 3, 0, true, 1},
        {"1,2 turns horizontal and swaps", 1, 2, 1, true, 0},
        {"1,1 does nothing", 1, 1, 0, false, 0},
        {"4,0 does nothing", 4, 0, 1, false, 1},
        {"0,255 does nothing", 0, 255, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start is chosen so that a wrong turn would show: 4,0 begins vertical, because side 0
        // would otherwise make the box horizontal.
        MakeBox(c.from);
        std::vector<IGPWidgetSeatImpl*> seats = AddThree();
        box->Rearrange(seats[0], seats[2], c.a, c.b);
        const std::vector<std::string> order =
            c.swapped ? std::vector<std::string>{"C", "B", "A"} : std::vector<std::string>{"A", "B", "C"};
        EXPECT_EQ(ChildNames(box.Get()), order);
        EXPECT_EQ(box->GetOwnDirection(), c.direction);
    }
    // A swap needs two seats of this box; turning alone needs none.
    MakeBox(1);
    std::vector<IGPWidgetSeatImpl*> seats = AddThree();
    RefPtr<CLKLayoutBox> other = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("F", 1, 1), false);
    box->Rearrange(seats[0], nullptr, 0, 3);
    box->Rearrange(seats[0], seats[0], 2, 1);
    // Sides 1 and 2 would turn the box horizontal, so the direction still being 1 below shows that
    // a refused swap cancels the turn as well.
    box->Rearrange(seats[0], foreign, 1, 2);
    EXPECT_EQ(ChildNames(box.Get()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ChildNames(other.Get()), (std::vector<std::string>{"F"}));
    EXPECT_EQ(box->GetOwnDirection(), 1);
    box->Rearrange(nullptr, nullptr, 1, 0);
    EXPECT_EQ(box->GetOwnDirection(), 0);
}

TEST_F(CLKLayoutBoxTest, HidingAndShowingChildrenInBulk)
{
    // The box sits in a list inside the recording parent, so a request has to climb two levels
    // before it shows up there.
    RefPtr<TestList> outer = MakeRef<TestList>();
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    parent->InsertChild(outer.Get(), false);
    outer->InsertChild(box.Get(), false);
    RefPtr<RecordingWidget> watcher = MakeRef<RecordingWidget>();
    std::vector<IGPWidgetSeatImpl*> seats = {Add("A", 5, 5), Add("B", 5, 5), Add("C", 5, 5),
                                             box->InsertChild(watcher.Get(), false)};
    parent->m_requests.clear();
    watcher->m_log.clear();
    // The number counts shown children from the front: A and B are hidden, C and the watcher stay.
    EXPECT_TRUE(box->HideChildren(2, true));
    for (size_t index = 0; index < 4; ++index)
        EXPECT_EQ(seats[index]->IsHidden(true), index < 2) << index;
    EXPECT_EQ(watcher->m_log, SeatLog{"state(8,0,0)"}) << "code 8 came down through the box's seat";
    // One request for the whole call, not one for each child hidden.
    EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestArrange});

    // The hidden ones are passed over; without notice nothing is asked.
    parent->m_requests.clear();
    EXPECT_TRUE(box->HideChildren(1, false));
    // A and B are hidden already, so a count of 1 reaches C.
    EXPECT_TRUE(seats[2]->IsHidden(true));
    EXPECT_TRUE(parent->m_requests.empty());
    // Showing also works from the front: of the three hidden children A and B come back, and C has
    // to wait.
    EXPECT_TRUE(box->ShowChildren(2, true));
    EXPECT_FALSE(seats[0]->IsHidden(true));
    EXPECT_FALSE(seats[1]->IsHidden(true));
    EXPECT_TRUE(seats[2]->IsHidden(true));
    EXPECT_TRUE(box->ShowAllChildren(false));
    EXPECT_FALSE(seats[2]->IsHidden(true));

    parent->m_requests.clear();
    // False means that nothing changed, which is also the answer to a count of zero or less. Such
    // calls ask for no arrangement even when notice is wanted.
    EXPECT_FALSE(box->ShowChildren(9, true)) << "all shown already";
    EXPECT_FALSE(box->ShowAllChildren(true));
    EXPECT_FALSE(box->HideChildren(0, true));
    EXPECT_FALSE(box->HideChildren(-3, true));
    EXPECT_TRUE(parent->m_requests.empty());
    for (IGPWidgetSeatImpl* seat : seats)
        EXPECT_FALSE(seat->IsHidden(true) || seat->IsHidden(false));
}

// The row pass shows again what its own overflow step hid, but never what the bulk hide hid.
TEST_F(CLKLayoutBoxTest, ChildrenHiddenInBulkStayHiddenThroughArrangements)
{
    // With A hidden, B and C need 20 + 5 + 30 = 55, so a limit of 40 leaves no room for C. In that
    // case seats hidden in bulk and seats hidden by overflow exist side by side, and the pass has
    // to tell them apart.
    struct Case
    {
        const char* name;
        uint8_t direction;
        int32_t limit; // the box's length along its direction
    };
    constexpr Case kCases[] = {
        {"row, room for all", 0, 200},
        {"row, one overflows", 0, 40},
        {"column, room for all", 1, 200},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MakeBox(c.direction);
        std::vector<IGPWidgetSeatImpl*> seats = AddThree();
        const bool horizontal = c.direction == 0;
        const auto arrange = [&] {
            Arrange(horizontal ? CGPRect(0, 0, c.limit, 50) : CGPRect(0, 0, 50, c.limit));
        };
        ASSERT_TRUE(box->HideChildren(1, false));
        // Two passes, because the second starts from what the first has hidden and could show A
        // again by mistake.
        for (int pass = 0; pass < 2; ++pass) {
            arrange();
            EXPECT_TRUE(seats[0]->IsHidden(horizontal)) << "after pass " << pass;
            EXPECT_FALSE(seats[1]->IsHidden(horizontal)) << "after pass " << pass;
            // A hidden child takes up neither room nor a gap, so B starts at 0 and not at 5.
            EXPECT_EQ(Spans(c.direction)[1].first, 0) << "the first shown child leads the row";
        }
        EXPECT_FALSE(box->HideChildren(0, false));
        ASSERT_TRUE(box->ShowChildren(1, false));
        arrange();
        EXPECT_FALSE(seats[0]->IsHidden(horizontal));
        EXPECT_EQ(Spans(c.direction)[0].first, 0);
        // A is 10 wide and 5 high, so with the gap of 5 B starts at 15 in a row and at 10 in a
        // column. In the row limited to 40, B ends at 35 and still fits.
        EXPECT_EQ(Spans(c.direction)[1].first, horizontal ? 15 : 10)
            << "after the first child and the spacing";
    }
}

TEST_F(CLKLayoutBoxTest, TenThousandChildrenArrangeInARow)
{
    constexpr int kCount = 10000;
    // The reference made here ends with its statement, which leaves the box as the only owner of
    // each leaf.
    for (int index = 0; index < kCount; ++index)
        box->InsertChild(MakeRef<DrawnLeaf>(nullptr, "", 2, 3).Get(), false);
    // The width is exactly what the leaves need, 2 x 10000, so the box must not count a row that
    // just fits as overflowing.
    Arrange(CGPRect(0, 0, 2 * kCount, 10));
    EXPECT_EQ(SpanOf(box->GetLastSeat(), 0), (std::make_pair(2 * kCount - 2, 2 * kCount)));
    EXPECT_FALSE(box->IsOut());
    // Letting go of the box must destroy all its leaves, which the tally confirms.
    box = nullptr;
    EXPECT_EQ(WidgetTally::Destroyed(), kCount);
}

} // namespace
