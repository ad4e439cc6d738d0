/*
 * Checks the seat nodes that a list layout links into a ring around a sentinel, and the ellipsis
 * nodes placed beside them. The tests build a small list, call nodes directly and read back links,
 * rectangles, flags and reference counts. Much of it concerns splitting: SplitToFit can put a
 * continuation node behind the one that does not fit, which answers for the same widget and goes
 * again when the overflow or the child is cleared. Measuring, arranging and drawing are run on
 * such nodes to see which recorders and break-point proxy the widget is given.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/arrange/CSeatRecorderBreakpoint.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/lists/WidgetEllipsisCallback.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestLists.h"

namespace {

class CWidgetSeatListNodeTest : public WidgetTest
{
protected:
    CGPRect RectOf(IGPWidgetSeatImpl* seat)
    {
        CGPRect rect;
        seat->GetOwnRect(&rect);
        return rect;
    }

    RefPtr<ListLayout> layout = MakeRef<ListLayout>();
};

// A node made outside a list forms a ring of one: both links lead to itself, and the search for a
// sentinel must end with null instead of going round for ever. The real sentinel is set apart by a
// left edge of INT_MAX.
TEST_F(CWidgetSeatListNodeTest, ANodeAloneAndTheSentinel)
{
    RefPtr<CWidgetSeatListNode> alone = MakeRef<CWidgetSeatListNode>(layout.Get(), 1u);
    EXPECT_EQ(alone->Next(), alone.Get());
    EXPECT_EQ(alone->Prev(), alone.Get());
    EXPECT_EQ(RectOf(alone.Get()).left, 0);
    EXPECT_FALSE(alone->IsSentinel());
    EXPECT_EQ(alone->GetPosition(), 0);
    EXPECT_EQ(alone->FindSentinel(), nullptr);
    EXPECT_STREQ(alone->GetObjectId(nullptr, 0, 0), "s.list");
    CWidgetSeatListNode* sentinel = layout->m_list.GetSentinel();
    EXPECT_EQ(RectOf(sentinel).left, INT_MAX);
    EXPECT_TRUE(sentinel->IsSentinel());
    EXPECT_EQ(sentinel->FindSentinel(), sentinel);
    // The flag chooses what to get where no further seat exists: the node itself for true, null
    // for false.
    EXPECT_EQ(sentinel->GetNextSeat(true), sentinel);
    EXPECT_EQ(sentinel->GetNextSeat(false), nullptr);
    EXPECT_EQ(sentinel->GetPrevSeat(true), sentinel);
}

TEST_F(CWidgetSeatListNodeTest, PositionsAndNeighbours)
{
    CWidgetSeatListNode* n1 = layout->Add();
    EXPECT_EQ(n1->GetPosition(), 0);
    CWidgetSeatListNode* n2 = layout->Add();
    CWidgetSeatListNode* n3 = layout->Add();
    EXPECT_EQ(n3->GetPosition(), 2);
    EXPECT_EQ(n3->FindSentinel(), layout->m_list.GetSentinel());
    EXPECT_EQ(n1->GetNextSeat(false), n2);
    EXPECT_EQ(n1->GetPrevSeat(false), nullptr);
    EXPECT_EQ(n3->GetNextSeat(true), n3);
    EXPECT_EQ(n3->GetNextSeat(false), nullptr);
}

// Each node's position is the number of nodes before it, whatever changed the list; the
// sentinel counts the whole list, and in a ring without one a node counts all the others.
TEST_F(CWidgetSeatListNodeTest, PositionsFollowEveryChangeOfTheList)
{
    enum class Change
    {
        None,
        MoveLastToFront,
        MoveFirstToEnd,
        RemoveMiddle,
        InsertInMiddle,
    };
    struct Case
    {
        const char* name;
        int nodes;
        Change change;
        std::vector<int> order; // the made nodes' indexes in list order afterwards; -1 inserted
    };
    const Case cases[] = {
        {"one", 1, Change::None, {0}},
        {"five", 5, Change::None, {0, 1, 2, 3, 4}},
        {"last moved to the front", 5, Change::MoveLastToFront, {4, 0, 1, 2, 3}},
        {"first moved to the end", 4, Change::MoveFirstToEnd, {1, 2, 3, 0}},
        {"middle removed", 5, Change::RemoveMiddle, {0, 1, 3, 4}},
        {"one inserted in the middle", 4, Change::InsertInMiddle, {0, 1, -1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ListLayout> list = MakeRef<ListLayout>();
        std::vector<CWidgetSeatListNode*> made;
        for (int index = 0; index < c.nodes; ++index)
            made.push_back(list->Add());
        CWidgetSeatListNode* sentinel = list->m_list.GetSentinel();
        CWidgetSeatListNode* inserted = nullptr;
        switch (c.change) {
        case Change::None:
            break;
        case Change::MoveLastToFront:
            ASSERT_TRUE(list->m_list.MoveBefore(made.back(), made.front()));
            break;
        case Change::MoveFirstToEnd:
            ASSERT_TRUE(list->m_list.MoveBefore(made.front(), sentinel));
            break;
        case Change::RemoveMiddle:
            // The removed node may be gone from here on; the expected order leaves its index 2
            // out, so the loop below does not touch it.
            ASSERT_TRUE(list->m_list.Remove(made[2]));
            break;
        case Change::InsertInMiddle:
            inserted = new CWidgetSeatListNode(list.Get(), 1);
            // Goes in front of made[2] and so takes position 2; the old nodes 2 and 3 move to 3
            // and 4.
            ASSERT_TRUE(list->m_list.Insert(inserted, made[2], nullptr));
            break;
        }
        int position = 0;
        for (int index : c.order) {
            CWidgetSeatListNode* node = index < 0 ? inserted : made[static_cast<size_t>(index)];
            EXPECT_EQ(node->GetPosition(), position) << "node " << index;
            ++position;
        }
        EXPECT_EQ(sentinel->GetPosition(), static_cast<int32_t>(c.order.size()));
        EXPECT_EQ(sentinel->GetPosition(), list->m_list.GetCount());
    }

    // Three nodes linked to each other without a list.
    RefPtr<CWidgetSeatListNode> a = MakeRef<CWidgetSeatListNode>(layout.Get(), 1u);
    RefPtr<CWidgetSeatListNode> b = MakeRef<CWidgetSeatListNode>(layout.Get(), 1u);
    RefPtr<CWidgetSeatListNode> c = MakeRef<CWidgetSeatListNode>(layout.Get(), 1u);
    // Linking b and then c before a gives the ring a, b, c. No sentinel marks a start, so each
    // node counts the other two.
    b->LinkBefore(a.Get());
    c->LinkBefore(a.Get());
    for (CWidgetSeatListNode* node : {a.Get(), b.Get(), c.Get()})
        EXPECT_EQ(node->GetPosition(), 2);
    // No list owns these links, so they are undone by hand before the references go; a is then
    // alone again.
    b->Unlink();
    c->Unlink();
}

TEST_F(CWidgetSeatListNodeTest, SeatOrderFollowsTheOwnersDirection)
{
    struct Case
    {
        uint8_t direction;
        bool hasNext;
    };
    // The link order is the same in each case: direction 0 gives the first seat a follower,
    // directions 1 and 6 give it none, so the links alone do not settle the seat order.
    constexpr Case kCases[] = {{0, true}, {1, false}, {6, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        RefPtr<ListLayout> owner = MakeRef<ListLayout>(c.direction);
        CWidgetSeatListNode* first = owner->Add();
        CWidgetSeatListNode* second = owner->Add();
        EXPECT_EQ(first->GetSeatOrder(true), c.hasNext ? second : nullptr);
    }
}

TEST_F(CWidgetSeatListNodeTest, NodeBits)
{
    RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
    leaf->m_size[0] = 80;
    leaf->m_size[1] = 20;
    CWidgetSeatListNode* node = layout->Add(leaf.Get());
    EXPECT_TRUE(node->IsCounted());
    node->SetCounted(false);
    EXPECT_FALSE(node->IsCounted());
    EXPECT_FALSE(node->IsFoldMarker(kFoldMarkerOverflow));
    node->SetOverflow(true);
    EXPECT_TRUE(node->IsFoldMarker(kFoldMarkerOverflow));
    EXPECT_FALSE(node->IsFoldMarker(3));
    // The node keeps modes up to 3 only, so 7 comes back as 3.
    node->SetAccumulateMode(7);
    EXPECT_EQ(node->GetAccumulateMode(), 3);
    int32_t width = -1;
    int32_t height = -1;
    node->MeasureSeat(nullptr, &width, &height);
    EXPECT_EQ(width, 80);
    // Collapsing axis 0 zeroes the measured width only; the height stays the leaf's 20.
    node->SetCollapsed(0, true);
    EXPECT_TRUE(node->IsCollapsed(0));
    EXPECT_FALSE(node->IsCollapsed(1));
    node->MeasureSeat(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(node->GetNodeBits(), kListNodeOverflow | kListNodeAccumulate | kListNodeCollapsedH);
}

// The two numbers are offsets from the draw origin: at origin 100 the first gives a right edge of
// 140, the second a left edge of 108.
class FixedRoom final : public WidgetEllipsisCallback
{
public:
    void GetRoom(int32_t* first, int32_t* second) override
    {
        *first = 40;
        *second = 8;
    }
};

TEST_F(CWidgetSeatListNodeTest, EllipsisExtentAndReservedRoom)
{
    RefPtr<CWidgetSeatEllipsis> ellipsis = MakeRef<CWidgetSeatEllipsis>(layout.Get(), 1u);
    ellipsis->SetEllipsisFlags(true, true, 12);
    EXPECT_TRUE(ellipsis->IsEllipsisSeat());
    // The extent is given only when both flags match the ones stored; the second also sets the
    // sign, negative for true and positive for false.
    EXPECT_EQ(ellipsis->GetEllipsisExtent(true, true), -12);
    EXPECT_EQ(ellipsis->GetEllipsisExtent(true, false), 0);
    EXPECT_EQ(ellipsis->GetEllipsisExtent(false, true), 0);
    ellipsis->SetEllipsisFlags(false, false, 7);
    EXPECT_EQ(ellipsis->GetEllipsisExtent(false, false), 7);
    // The two flags take the low bits of the same 32-bit word, which leaves 30 bits for the
    // extent, so INT_MAX is cut to 0x3FFFFFFF.
    ellipsis->SetEllipsisFlags(true, false, INT_MAX);
    EXPECT_EQ(ellipsis->GetEllipsisExtent(true, false), 0x3FFFFFFF);

    ellipsis->SetEllipsisFlags(true, true, 12);
    FixedRoom room;
    WidgetDrawContext context;
    context.ellipsis[0] = &room;
    context.origin = CGPPoint(100, 50);
    context.clip = CGPRect(0, 0, 500, 500);
    // True lowers the right edge from 500 to 100 + 40 = 140; false below raises the left edge from
    // 0 to 100 + 8 = 108 and keeps the 140.
    ellipsis->ReserveEllipsis(&context, true);
    EXPECT_EQ(context.clip, CGPRect(0, 0, 140, 500));
    ellipsis->ReserveEllipsis(&context, false);
    EXPECT_EQ(context.clip, CGPRect(108, 0, 140, 500));
    // A vertical ellipsis asks the vertical callback, which is missing here.
    ellipsis->SetEllipsisFlags(false, true, 12);
    ellipsis->ReserveEllipsis(&context, true);
    EXPECT_EQ(context.clip, CGPRect(108, 0, 140, 500));
}

TEST_F(CWidgetSeatListNodeTest, AfterDrawLetsTheNeighboursReserveRoom)
{
    CWidgetSeatListNode* node = layout->Add();
    // With no anchor the node makes an ellipsis on each side of itself. AfterDraw then lets both
    // neighbours act, so one call narrows both edges of the clip.
    node->PlaceEllipsisAt(nullptr, true, 5, true);
    node->PlaceEllipsisAt(nullptr, true, 5, false);
    FixedRoom room;
    WidgetDrawContext context;
    context.ellipsis[0] = &room;
    context.origin = CGPPoint(100, 0);
    node->AfterDraw(&context);
    EXPECT_EQ(context.clip.left, 108);
    EXPECT_EQ(context.clip.right, 140);
}

TEST_F(CWidgetSeatListNodeTest, PlacingAndResettingEllipses)
{
    CWidgetSeatListNode* anchor = layout->Add();
    CWidgetSeatListNode* last = layout->Add();
    RefPtr<CWidgetSeatEllipsis> ellipsis = MakeRef<CWidgetSeatEllipsis>(layout.Get(), 1u);
    // Being placed adds one reference for the link, hence 2 with the test's own; moving must keep
    // it at 2 and resetting must give it back.
    ellipsis->PlaceEllipsisAt(anchor, true, 9, true);
    EXPECT_EQ(anchor->Next(), ellipsis.Get());
    EXPECT_EQ(ellipsis->Next(), last);
    EXPECT_EQ(CountOf(ellipsis.Get()), 2);
    EXPECT_EQ(ellipsis->GetEllipsisExtent(true, true), -9);
    // Placing it again moves it without another reference.
    ellipsis->PlaceEllipsisAt(anchor, true, 9, false);
    EXPECT_EQ(ellipsis->Next(), anchor);
    EXPECT_EQ(CountOf(ellipsis.Get()), 2);
    ellipsis->ResetEllipsis();
    EXPECT_FALSE(ellipsis->IsLinked());
    EXPECT_EQ(CountOf(ellipsis.Get()), 1);
    ellipsis->ResetEllipsis(); // never placed now: nothing changes
    EXPECT_EQ(CountOf(ellipsis.Get()), 1);

    // A plain node without an anchor makes a new ellipsis next to itself.
    last->PlaceEllipsisAt(nullptr, false, 6, true);
    auto* made = dynamic_cast<CWidgetSeatEllipsis*>(last->Next());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOwner(), layout.Get());
    // The word is the extent shifted past two flag bits: 6 << 2 is 24, plus 1 for being placed
    // after. The horizontal bit, 2, is clear because this ellipsis is vertical.
    EXPECT_EQ(made->GetEllipsisFlags(), (6u << 2) | 1u);
    // Three nodes are linked here, but an ellipsis is not counted as a seat of the list.
    EXPECT_EQ(layout->m_list.GetCount(), 2);
    // Resetting drops the reference the link held, so the pointer is not used after this.
    made->ResetEllipsis();
    EXPECT_EQ(last->Next(), layout->m_list.GetSentinel());
}

// A vertical split: the leaf is 30 wide and 70 high against a limit of 50. It has a break state to
// hand over, so a continuation goes in right behind the node and the answer is false.
TEST_F(CWidgetSeatListNodeTest, SplitToFitInsertsOneContinuation)
{
    RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
    leaf->m_size[0] = 30;
    leaf->m_size[1] = 70;
    CWidgetSeatListNode* node = layout->Add(leaf.Get());
    CWidgetSeatListNode* after = layout->Add();
    auto* state = new CountedState();
    leaf->m_split = RefPtr<IQXVObject>::Adopt(state);
    SeatFitRecord record;
    record.limit = 50;
    record.start = 10;
    record.vertical = true;
    int32_t width = 999;
    int32_t height = 999;
    EXPECT_FALSE(node->SplitToFit(&record, &width, &height));
    // The leaf is given the full limit of 50, not the 40 that remain after the start at 10.
    EXPECT_EQ(leaf->m_limit, 50u);
    ASSERT_NE(node->Next(), after);
    auto* rest = static_cast<CWidgetSeatListNode*>(node->Next());
    EXPECT_TRUE(rest->IsBreakPoint());
    EXPECT_EQ(rest->Next(), after);
    EXPECT_EQ(rest->GetOwner(), layout.Get());
    EXPECT_EQ(rest->GetBreakState(), state);
    // One reference is left, the continuation's: the state passed from the leaf to the node and is
    // not shared between them.
    EXPECT_EQ(state->m_count, 1);
    EXPECT_EQ(leaf->m_measures, 1);
    // The sizes come back along the direction of flow: the leaf's height 70 in the first output,
    // its width 30 in the second. Both starting values of 999 are overwritten.
    EXPECT_EQ(width, 70);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(layout->m_list.GetCount(), 3);
}

TEST_F(CWidgetSeatListNodeTest, SplitToFitWithoutABreak)
{
    struct Case
    {
        const char* name;
        int32_t start;
        int32_t width;
        bool answer;
    };
    // True needs a start above 0 and an end past the limit: 10 + 45 = 55 is past 50, 10 + 40 = 50
    // still fits, and 0 + 80 is let through because the seat already opens its row. In the last
    // case the sum exceeds int32_t and would wrap to -3 in 32 bits, which must not pass for
    // fitting.
    constexpr Case kCases[] = {
        {"starts inside and ends past the limit", 10, 45, true},
        {"at the row start", 0, 80, false},
        {"fits", 10, 40, false},
        {"near the end of the range", INT_MAX - 1, INT_MAX, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
        CWidgetSeatListNode* node = layout->Add(leaf.Get());
        SeatFitRecord record;
        record.limit = 50;
        record.start = c.start;
        int32_t width = c.width;
        int32_t height = 5;
        EXPECT_EQ(node->SplitToFit(&record, &width, &height), c.answer);
        EXPECT_EQ(node->IsFoldMarker(kFoldMarkerOverflow), c.answer);
        EXPECT_EQ(node->Next(), layout->m_list.GetSentinel());
        EXPECT_EQ(width, c.width);
    }
    RefPtr<CWidgetSeatListNode> empty = MakeRef<CWidgetSeatListNode>(layout.Get(), 1u);
    // A node without a widget answers before it reads any of its pointers, so nulls are accepted.
    EXPECT_FALSE(empty->SplitToFit(nullptr, nullptr, nullptr));
}

TEST_F(CWidgetSeatListNodeTest, ClearingTheOverflowRemovesEveryContinuation)
{
    RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
    CWidgetSeatListNode* node = layout->Add(leaf.Get());
    CWidgetSeatListNode* after = layout->Add();
    SeatFitRecord record;
    for (int i = 0; i < 2; ++i) {
        // Each round needs a new state, since a split takes the leaf's state away. The record's
        // own fields serve as throwaway outputs.
        leaf->m_split = MakeRef<CountedState>();
        EXPECT_FALSE(node->SplitToFit(&record, &record.limit, &record.start));
    }
    node->SetOverflow(true);
    EXPECT_EQ(layout->m_list.GetCount(), 4);
    // Both continuations go in one call, through the layout, which notes each removal; the node
    // after them stays.
    node->SetOverflow(false);
    EXPECT_EQ(layout->m_removed.size(), 2u);
    EXPECT_EQ(node->Next(), after);
    EXPECT_EQ(layout->m_list.GetCount(), 2);
    EXPECT_FALSE(node->IsFoldMarker(kFoldMarkerOverflow));
}

TEST_F(CWidgetSeatListNodeTest, ClearChildOffersTheRemovalToTheFollowers)
{
    std::vector<std::string> log;
    RefPtr<ListLeaf> leaving = MakeRef<ListLeaf>(&log, "a");
    RefPtr<ListLeaf> b = MakeRef<ListLeaf>(&log, "b");
    RefPtr<ListLeaf> c = MakeRef<ListLeaf>(&log, "c");
    RefPtr<ListLeaf> d = MakeRef<ListLeaf>(&log, "d");
    // c accepts, so the offer ends with it and d is not asked; b is asked first and declines.
    c->m_acceptsNeighbour = true;
    CWidgetSeatListNode* node = layout->Add(leaving.Get());
    layout->Add(b.Get());
    layout->Add(c.Get());
    layout->Add(d.Get());
    // Gives the node a continuation, which ClearChild must remove too and must not ask as a
    // follower.
    leaving->m_split = MakeRef<CountedState>();
    SeatFitRecord record;
    int32_t size[2] = {0, 0};
    EXPECT_FALSE(node->SplitToFit(&record, &size[0], &size[1]));
    node->SetChainFlag(true);
    node->ClearChild();
    EXPECT_EQ(log, (std::vector<std::string>{"a:leaving", "b:neighbour", "c:neighbour"}));
    EXPECT_EQ(layout->m_removed.size(), 1u);
    EXPECT_EQ(node->GetWidget(), nullptr);
    // Without the chain flag no follower is asked.
    log.clear();
    CWidgetSeatListNode* second = layout->m_list.GetNext(node);
    second->ClearChild();
    EXPECT_EQ(log, (std::vector<std::string>{"b:leaving"}));
    // The fixture's layout outlives this local vector, so seats cleared later would write to a log
    // that no longer exists.
    layout->m_list.RemoveAll(true); // while the log lives
}

TEST_F(CWidgetSeatListNodeTest, AContinuationAnswersForTheNodeItContinues)
{
    RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
    CWidgetSeatListNode* node = layout->Add(leaf.Get());
    node->SetAligns(3, 2);
    node->SetHorzMode(1, 25);
    leaf->m_split = MakeRef<CountedState>();
    SeatFitRecord record;
    int32_t size[2] = {0, 0};
    EXPECT_FALSE(node->SplitToFit(&record, &size[0], &size[1]));
    CWidgetSeatListNode* rest = node->Next();
    ASSERT_NE(rest, layout->m_list.GetSentinel());
    EXPECT_EQ(rest->GetWidget(), leaf.Get());
    EXPECT_EQ(rest->GetArrangeInfo(), node->GetArrangeInfo());
    EXPECT_NE(rest->GetArrangeInfo(), nullptr);
    EXPECT_EQ(rest->GetAlign(true), 3);
    EXPECT_EQ(rest->GetAlign(false), 2);
    EXPECT_TRUE(rest->IsBreakPoint());
    EXPECT_FALSE(node->IsBreakPoint());
    EXPECT_EQ(node->GetBreakState(), nullptr);
    // A continuation that is not linked answers nothing of another node.
    auto lone = RefPtr<IGPWidgetSeatImpl>::Adopt(rest->CloneFor(layout.Get()));
    EXPECT_EQ(lone->GetWidget(), nullptr);
    EXPECT_EQ(lone->GetAlign(true), 1);
    EXPECT_EQ(lone->GetBreakState(), rest->GetBreakState());
}

// A leaf that notes, whenever it is measured, arranged or drawn, whether the recorders it
// sees are break-point recorders over the test's own and which proxy the context holds.
class FrameLeaf final : public ListLeaf
{
public:
    struct Seen
    {
        bool wrapped;
        CArrangeBreakPointProxy* proxy;
    };

    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override
    {
        // A measure may come without a context, and then there is nothing to note.
        if (context != nullptr)
            Note(context->recorders, context->breakPoints);
        ListLeaf::MeasureSize(context, width, height);
    }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override
    {
        Note(context->recorders, context->breakPoints);
    }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override
    {
        Note(context->recorders, context->breakPoints);
    }
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        Note(context->recorders, nullptr);
        return true;
    }

    std::vector<Seen> m_seen;
    // Filled in by the test after the split; an unwrapped widget must see exactly these recorders.
    IGPSeatRecorder* m_own[2] = {nullptr, nullptr};

private:
    void Note(const SeatRecorderPair& recorders, CArrangeBreakPointProxy* proxy)
    {
        auto* horizontal = dynamic_cast<CSeatRecorderBreakpoint*>(recorders.horizontal);
        auto* vertical = dynamic_cast<CSeatRecorderBreakpoint*>(recorders.vertical);
        // Both must be wrapped to count. If only one is, the pair is taken as unwrapped and the
        // comparison with m_own fails.
        const bool wrapped = horizontal != nullptr && vertical != nullptr;
        if (!wrapped) {
            EXPECT_EQ(recorders.horizontal, m_own[0]);
            EXPECT_EQ(recorders.vertical, m_own[1]);
        }
        m_seen.push_back(Seen{wrapped, proxy});
    }
};

TEST_F(CWidgetSeatListNodeTest, ContinuationsRunOverBreakPointRecordersInAFreshFrame)
{
    RefPtr<FrameLeaf> leaf = MakeRef<FrameLeaf>();
    RefPtr<FrameLeaf> follower = MakeRef<FrameLeaf>();
    CWidgetSeatListNode* node = layout->Add(leaf.Get());
    leaf->m_split = MakeRef<CountedState>();
    SeatFitRecord record;
    int32_t size[2] = {0, 0};
    EXPECT_FALSE(node->SplitToFit(&record, &size[0], &size[1]));
    CWidgetSeatListNode* rest = node->Next();
    ASSERT_TRUE(rest->IsBreakPoint());
    CWidgetSeatListNode* after = layout->Add(follower.Get());

    TestArrangeFrame frame;
    CArrangeBreakPointProxy outer(nullptr);
    frame.context.breakPoints = &outer;
    for (FrameLeaf* widget : {leaf.Get(), follower.Get()}) {
        widget->m_own[0] = &frame.horizontal;
        widget->m_own[1] = &frame.vertical;
    }
    struct Case
    {
        const char* name;
        CWidgetSeatListNode* node;
        FrameLeaf* widget;
        bool wrapped;
        bool freshProxy;
    };
    // A continuation needs both the wrapped recorders and a fresh proxy; the node behind it needs
    // just the fresh proxy, and the broken node itself works with the surrounding one.
    const Case kCases[] = {
        {"the node that broke", node, leaf.Get(), false, false},
        {"its continuation", rest, leaf.Get(), true, true},
        {"the node after the continuation", after, follower.Get(), false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The same leaf serves the node and its continuation, so notes from the case before must
        // go first.
        c.widget->m_seen.clear();
        frame.horizontal.m_breakPoints.clear();
        c.node->MeasureSeat(&frame.context, &size[0], &size[1]);
        c.node->DoHorzArrange(&frame.context, nullptr);
        c.node->DoVertArrange(&frame.context, nullptr);
        ASSERT_EQ(c.widget->m_seen.size(), 3u);
        for (const FrameLeaf::Seen& seen : c.widget->m_seen) {
            EXPECT_EQ(seen.wrapped, c.wrapped);
            EXPECT_NE(seen.proxy, nullptr);
            EXPECT_EQ(seen.proxy != &outer, c.freshProxy);
        }
        // Told the frame's proxy before each operation, and the context's again after it.
        const std::vector<IGPArrangeBreakPoint*>& told = frame.horizontal.m_breakPoints;
        // With a fresh proxy, three operations tell the recorder twice each (3 x 2 = 6); without
        // one, once each (3).
        ASSERT_EQ(told.size(), c.freshProxy ? 6u : 3u);
        EXPECT_EQ(told.back(), &outer);
        if (c.freshProxy) {
            EXPECT_EQ(told[0], c.widget->m_seen[0].proxy);
        }
        // The caller's context must come back unchanged, or the next seat would be arranged over
        // the wrong recorders.
        EXPECT_EQ(frame.context.recorders.horizontal, &frame.horizontal);
        EXPECT_EQ(frame.context.recorders.vertical, &frame.vertical);
        EXPECT_EQ(frame.context.breakPoints, &outer);

        WidgetDrawContext draw;
        // Drawing is given recorders but no proxy, and must wrap and restore them in the same way.
        draw.recorders = frame.context.recorders;
        c.widget->m_seen.clear();
        EXPECT_TRUE(c.node->Draw(nullptr, nullptr, &draw, false));
        ASSERT_EQ(c.widget->m_seen.size(), 1u);
        EXPECT_EQ(c.widget->m_seen[0].wrapped, c.wrapped);
        EXPECT_EQ(draw.recorders.horizontal, &frame.horizontal);
        EXPECT_EQ(draw.recorders.vertical, &frame.vertical);
    }
}

TEST_F(CWidgetSeatListNodeTest, ABreakPointRecorderOverAContinuationsRecordersFallsThrough)
{
    RefPtr<ListLeaf> leaf = MakeRef<ListLeaf>();
    CWidgetSeatListNode* node = layout->Add(leaf.Get());
    TestArrangeFrame frame;
    frame.horizontal.Place(node, 7, 20);
    // Bound to no break point, so the recorder over it passes both calls down: the span is 7 to 7
    // + 20 = 27, and placing at 3 with length 4 ends at 7.
    CArrangeBreakPointProxy unbound(nullptr);
    CSeatRecorderBreakpoint over(true, &frame.horizontal);
    over.SetBreakPoint(&unbound);
    int32_t start = 0;
    int32_t end = 0;
    over.GetSpan(node, &start, &end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 27);
    over.Place(node, 3, 4);
    EXPECT_EQ(RectOf(node).left, 3);
    EXPECT_EQ(RectOf(node).right, 7);
}

TEST_F(CWidgetSeatListNodeTest, SetDisplayRange)
{
    CWidgetSeatListNode* nodes[4];
    for (CWidgetSeatListNode*& node : nodes)
        node = layout->Add();
    // Starting at the sentinel means starting with the first node, and the last node given is
    // included: 0 to 2 are set, 3 is not.
    CWidgetSeatListNode::SetDisplayRange(layout->m_list.GetSentinel(), 2, nodes[2]);
    EXPECT_EQ(nodes[0]->GetDisplay(), 2);
    EXPECT_EQ(nodes[2]->GetDisplay(), 2);
    EXPECT_EQ(nodes[3]->GetDisplay(), 0);
    // A last node that is never met: the walk stops at the sentinel.
    RefPtr<CWidgetSeatListNode> stranger = MakeRef<CWidgetSeatListNode>(layout.Get(), 1u);
    CWidgetSeatListNode::SetDisplayRange(nodes[1], 1, stranger.Get());
    EXPECT_EQ(nodes[0]->GetDisplay(), 2);
    EXPECT_EQ(nodes[1]->GetDisplay(), 1);
    EXPECT_EQ(nodes[3]->GetDisplay(), 1);
    EXPECT_EQ(stranger->GetDisplay(), 0);
    // This ring has no sentinel to stop at, so the walk must end once it has set its only node.
    CWidgetSeatListNode::SetDisplayRange(stranger.Get(), 1, nullptr);
    EXPECT_EQ(stranger->GetDisplay(), 1);
}

TEST_F(CWidgetSeatListNodeTest, AClonedNodeIsAloneWithTheSettings)
{
    CWidgetSeatListNode* node = layout->Add();
    layout->Add();
    node->SetCollapsed(1, true);
    auto clone = RefPtr<IGPWidgetSeatImpl>::Adopt(node->CloneFor(layout.Get()));
    auto* copy = dynamic_cast<CWidgetSeatListNode*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsLinked());
    EXPECT_TRUE(copy->IsCollapsed(1));
    RefPtr<CWidgetSeatEllipsis> ellipsis = MakeRef<CWidgetSeatEllipsis>(layout.Get(), 1u);
    ellipsis->SetEllipsisFlags(true, true, 30);
    auto ellipsisClone = RefPtr<IGPWidgetSeatImpl>::Adopt(ellipsis->CloneFor(layout.Get()));
    // The two flag bits (2 + 1) are copied, the extent is not; with 30 the word would be (30 << 2)
    // + 3 = 123.
    EXPECT_EQ(static_cast<CWidgetSeatEllipsis*>(ellipsisClone.Get())->GetEllipsisFlags(), 3u);
}

} // namespace
