#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/IGPWidgetEventer.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "gui/widgets/lists/TreeRowOwner.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestLists.h"

namespace {

// A stand-in for the tree layout: its defaults, row mode and margin are set by the test.
class StandInTree final : public ListLayout, public TreeRowOwner
{
public:
    // Read at the time of each query, so a test can switch a node between subtree below (false)
    // and subtree beside (true) without building it again.
    bool IsRowMode() override { return m_rowMode; }
    uint8_t GetRowAlign() override { return m_rowAlign; }
    int8_t GetDefaultGap() override { return 4; }
    int8_t GetDefaultInset() override { return 6; }
    uint8_t GetDefaultIndent() override { return 12; }
    int32_t GetLeftMargin() override { return 7; }
    bool DrawsRows() override { return m_drawsRows; }

    bool m_rowMode = false;
    bool m_drawsRows = false;
    // Alignment 1 puts the item at the start of the row, so tests that leave it alone see no
    // offset.
    uint8_t m_rowAlign = 1;
};

struct OpenEvent
{
    uint32_t code;
    bool isOpen;
    IQXVObject* seat;

    // Compares member by member, with the seat by pointer, so whole vectors of events can be
    // checked for content and order at once.
    bool operator==(const OpenEvent&) const = default;
};

class OpenEventer final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 2; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* bag, IQXVObject**) override
    {
        // Copies the values out of the bag during the call, so the test does not depend on the bag
        // afterwards.
        m_seen.push_back({code, bag->GetBool("is_open"), bag->GetObject("seat")});
        return true;
    }

    std::vector<OpenEvent> m_seen;
};

// A subtree layout that records the rectangle and adjuster its passes see.
class PassLayout final : public ListLayout
{
public:
    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override { Note(context); }
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override { Note(context); }

    // Horizontal and vertical passes write to the same vectors, so the position of an entry tells
    // which pass made it.
    std::vector<CGPRect> m_rects;
    std::vector<IQXVObject*> m_adjusters;

private:
    void Note(ArrangeContext* context)
    {
        // The rectangle is stored by value because the node puts the context's old values back
        // once the subtree's pass is over.
        m_rects.push_back(context->rect);
        m_adjusters.push_back(context->inheritedAdjuster);
    }
};

class CWidgetSeatTreeNodeTest : public WidgetTest
{
protected:
    // Appends to the tree's flat list first and sets the parent afterwards, so a child is found by
    // its parent link and not by a nested list. The list takes over the creation reference, and
    // the returned pointer is valid as long as the node stays in the tree.
    CWidgetSeatTreeNode* AddNode(IGPWidgetImpl* item, CWidgetSeatTreeNode* parent = nullptr)
    {
        auto* node = new CWidgetSeatTreeNode(tree.Get(), 1);
        tree->m_list.Append(node, item);
        node->SetParentNode(parent);
        return node;
    }

    RefPtr<StandInTree> tree = MakeRef<StandInTree>();
};

TEST_F(CWidgetSeatTreeNodeTest, ANewNodeTakesTheTreesDefaults)
{
    CWidgetSeatTreeNode* node = AddNode(nullptr);
    // -128, -128 and 255 mark a distance as not set. The own getters return these marks, while
    // GetSubtreeGap, GetInset and GetIndent replace them with the tree's 4, 6 and 12.
    EXPECT_EQ(node->GetOwnGap(), -128);
    EXPECT_EQ(node->GetOwnInset(), -128);
    EXPECT_EQ(node->GetOwnIndent(), 255);
    EXPECT_EQ(node->GetSubtreeWidget(), nullptr);
    EXPECT_EQ(node->GetParentNode(), nullptr);
    EXPECT_TRUE(node->IsTypeOf(13));
    EXPECT_TRUE(node->IsTypeOf(17));
    EXPECT_FALSE(node->IsTypeOf(16));
    EXPECT_EQ(node->GetSubtreeGap(), 4);
    EXPECT_EQ(node->GetInset(), 6);
    EXPECT_EQ(node->GetIndent(), 12);
    // A node without a parent adds the tree's left margin when asked with true: 12 + 7 = 19. The
    // child below gets 12 for the same question, because the margin counts once, at the top.
    EXPECT_EQ(node->GetIndentAtTop(true), 19);
    EXPECT_EQ(node->GetIndentAtTop(false), 12);
    CWidgetSeatTreeNode* child = AddNode(nullptr, node);
    EXPECT_EQ(child->GetIndentAtTop(true), 12);
    // The parent has no subtree widget yet, so the child is owned by the tree itself. Once a
    // parent has one, its children are owned by that subtree.
    EXPECT_EQ(child->GetOwnerWidget(), tree.Get());

    struct Case
    {
        int8_t gap;
        int8_t inset;
        uint8_t indent;
    };
    // The first case lies right next to the marks for an unset distance, and the second shows that
    // 0 is a value of its own and does not fall back to the default.
    constexpr Case kCases[] = {{127, -127, 254}, {0, 0, 0}, {-1, 1, 1}};
    for (const Case& c : kCases) {
        node->SetDistances(c.gap, c.inset, c.indent);
        EXPECT_EQ(node->GetSubtreeGap(), c.gap);
        EXPECT_EQ(node->GetInset(), c.inset);
        EXPECT_EQ(node->GetIndent(), c.indent);
    }
    // Outside a tree the defaults are 0.
    RefPtr<ListLayout> plain = MakeRef<ListLayout>();
    // A plain ListLayout is no TreeRowOwner, so GetTree gives null and the node has nowhere to
    // take defaults from.
    RefPtr<CWidgetSeatTreeNode> stray = MakeRef<CWidgetSeatTreeNode>(plain.Get(), 1u);
    EXPECT_EQ(stray->GetTree(), nullptr);
    EXPECT_EQ(stray->GetSubtreeGap(), 0);
    EXPECT_EQ(stray->GetIndentAtTop(true), 0);
}

TEST_F(CWidgetSeatTreeNodeTest, MeasuresTheSubtreeOfAnOpenNode)
{
    RefPtr<SizedLeaf> item = MakeRef<SizedLeaf>(80, 20);
    RefPtr<ListLayout> subtree = MakeRef<ListLayout>();
    subtree->m_size[0] = 50;
    subtree->m_size[1] = 30;
    CWidgetSeatTreeNode* node = AddNode(item.Get());
    node->SetSubtreeWidget(subtree.Get());
    int32_t width = 0;
    int32_t height = 0;
    node->MeasureSeat(nullptr, &width, &height);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 20);
    node->SetFoldOpen(true);
    // An open node whose subtree has no seats counts as showing nothing, so neither the subtree's
    // height nor the gap is added until a seat exists.
    EXPECT_FALSE(node->ShowsSubtree());
    node->MeasureSeat(nullptr, &width, &height);
    EXPECT_EQ(height, 20);
    subtree->Add();
    EXPECT_TRUE(node->ShowsSubtree());
    node->MeasureSeat(nullptr, &width, &height);
    EXPECT_EQ(width, 80);
    // Below the item, heights add up with the gap, 20 + 4 + 30 = 54, and the width is the larger
    // of 80 and 50.
    EXPECT_EQ(height, 54);
    tree->m_rowMode = true;
    node->MeasureSeat(nullptr, &width, &height);
    // In row mode the axes change roles: the width is 80 + 4 + 50 = 134 and the height the larger
    // of 20 and 30.
    EXPECT_EQ(width, 134);
    EXPECT_EQ(height, 30);
    EXPECT_FALSE(node->IsNotSubtree(subtree.Get(), nullptr));
    // Starts at a value that is neither 0 nor 1, so the check shows that the call really wrote to
    // it. The pointer may also be null, as in the call before.
    uint8_t flag = 9;
    EXPECT_TRUE(node->IsNotSubtree(item.Get(), &flag));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(node->ApplyToSelf(nullptr), subtree.Get());
    CWidgetSeatTreeNode* child = AddNode(nullptr, node);
    EXPECT_EQ(child->GetOwnerWidget(), subtree.Get());
}

TEST_F(CWidgetSeatTreeNodeTest, OpeningRaisesTheEventsOnce)
{
    RefPtr<ListLeaf> item = MakeRef<ListLeaf>();
    OpenEventer eventer;
    item->AddEventer(&eventer, 0, false);
    CWidgetSeatTreeNode* node = AddNode(item.Get());
    // Adding the node may leave marks and requests behind. Both are cleared so that the checks
    // below see only what opening causes.
    node->MarkDirty(false);
    tree->m_requests.clear();
    RowPlacement::SetOpenWithEvents(tree.Get(), node, true, true);
    // Event 13 comes before event 14, and both carry the new state and the node itself.
    const std::vector<OpenEvent> expected = {{13, true, node}, {14, true, node}};
    EXPECT_EQ(eventer.m_seen, expected);
    EXPECT_TRUE(node->IsFoldOpen());
    EXPECT_TRUE(node->GetHorzMark());
    EXPECT_TRUE(node->GetVertMark());
    EXPECT_EQ(std::count(tree->m_requests.begin(), tree->m_requests.end(), kRequestArrange), 1);
    // The node is already open, so the call changes nothing and raises no further events.
    RowPlacement::SetOpenWithEvents(tree.Get(), node, true, true);
    EXPECT_EQ(eventer.m_seen.size(), 2u);
    RowPlacement::SetOpenWithEvents(tree.Get(), node, false, false);
    EXPECT_EQ(eventer.m_seen.back(), (OpenEvent{14, false, node}));
    // Closing with false as the last argument raises its event but sends no arrange request, so
    // the count is still the one from opening.
    EXPECT_EQ(std::count(tree->m_requests.begin(), tree->m_requests.end(), kRequestArrange), 1);
    // The tree still holds the item after this test body ends, while the eventer is a local, so it
    // has to be taken off first.
    item->RemoveEventer(&eventer);
}

TEST_F(CWidgetSeatTreeNodeTest, MarksClimbTheTree)
{
    RefPtr<ListLayout> subtrees[3] = {MakeRef<ListLayout>(), MakeRef<ListLayout>(), MakeRef<ListLayout>()};
    CWidgetSeatTreeNode* top = AddNode(nullptr);
    CWidgetSeatTreeNode* middle = AddNode(nullptr, top);
    CWidgetSeatTreeNode* deep = AddNode(nullptr, middle);
    CWidgetSeatTreeNode* nodes[3] = {top, middle, deep};
    for (int i = 0; i < 3; ++i) {
        nodes[i]->SetSubtreeWidget(subtrees[i].Get());
        nodes[i]->MarkDirty(false);
    }
    int drops[3];
    // The drop counts are taken after the setup, so the comparison covers only what the one
    // MarkDirty(true) call causes.
    for (int i = 0; i < 3; ++i)
        drops[i] = subtrees[i]->m_sizeCacheDrops;
    deep->MarkDirty(true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(nodes[i]->GetHorzMark());
        EXPECT_TRUE(nodes[i]->GetVertMark());
        // The subtrees of top and middle contain the changed node, so each drops its cached size
        // once. The subtree of deep lies below the change and keeps its own.
        EXPECT_EQ(subtrees[i]->m_sizeCacheDrops - drops[i], i < 2 ? 1 : 0);
    }
}

TEST_F(CWidgetSeatTreeNodeTest, RectanglesAndPointsMoveByTheAncestorsSubtrees)
{
    RefPtr<TestLayout> holder = MakeRef<TestLayout>();
    RefPtr<ListLayout> outer = MakeRef<ListLayout>();
    RefPtr<ListLayout> inner = MakeRef<ListLayout>();
    // The seats of the subtree layouts supply the offsets: outer lies 10 to the right and inner 20
    // down, and a node below both moves by the sum.
    holder->AddSeat(outer.Get())->SetOwnRect(CGPRect(10, 0, 90, 90));
    holder->AddSeat(inner.Get())->SetOwnRect(CGPRect(0, 20, 50, 50));
    CWidgetSeatTreeNode* top = AddNode(nullptr);
    top->SetSubtreeWidget(outer.Get());
    CWidgetSeatTreeNode* middle = AddNode(nullptr, top);
    middle->SetSubtreeWidget(inner.Get());
    RefPtr<ListLeaf> item = MakeRef<ListLeaf>();
    CWidgetSeatTreeNode* deep = AddNode(item.Get(), middle);
    deep->SetOwnRect(CGPRect(1, 2, 5, 6));
    CGPRect rect;
    deep->GetOwnRect(&rect);
    // The stored (1, 2, 5, 6) moves by (10, 0) and (0, 20). The top node has no ancestor, so its
    // empty rectangle comes back unmoved.
    EXPECT_EQ(rect, CGPRect(11, 22, 15, 26));
    top->GetOwnRect(&rect);
    EXPECT_EQ(rect, CGPRect());

    CWidgetRequest request(item.Get(), nullptr, 1);
    request.point = CGPPoint(3, 4);
    deep->BubbleRequest(kRequestFindRect, &request);
    // A request climbing from the item adds the node's own corner as well as the ancestors'
    // offsets, giving (14, 26).
    EXPECT_EQ(request.point, CGPPoint(3 + 10 + 1, 4 + 20 + 2));
    request.Finish();
    // A node moved to the end of the range by its ancestors is still no sentinel.
    deep->SetOwnRect(CGPRect(INT32_MAX - 10, 0, INT32_MAX, 1));
    EXPECT_FALSE(deep->IsSentinel());
    // top, middle and deep are at 0, 1 and 2, because position follows the flat list and not the
    // depth.
    EXPECT_EQ(deep->GetPosition(), 2);
}

TEST_F(CWidgetSeatTreeNodeTest, TheSubtreesPassFollowsTheItems)
{
    RefPtr<SizedLeaf> item = MakeRef<SizedLeaf>(30, 10);
    RefPtr<PassLayout> subtree = MakeRef<PassLayout>();
    subtree->Add();
    CWidgetSeatTreeNode* node = AddNode(item.Get());
    node->SetSubtreeWidget(subtree.Get());
    node->SetOwnRect(CGPRect(0, 0, 100, 40));
    TestArrangeFrame frame;
    // These values differ from anything the node would set, so the checks at the end can tell a
    // restored context from one left changed.
    frame.context.rect = CGPRect(1, 1, 2, 2);
    frame.context.inheritedAdjuster = tree.Get();
    node->DoHorzArrange(&frame.context, nullptr);
    // A closed node arranges its item only. The subtree has a seat and still sees no pass.
    EXPECT_TRUE(subtree->m_rects.empty());
    EXPECT_EQ(item->m_rects.size(), 1u);
    node->SetFoldOpen(true);
    node->DoHorzArrange(&frame.context, nullptr);
    tree->m_rowMode = true;
    node->DoVertArrange(&frame.context, nullptr);
    // The horizontal pass with the subtree below hands over the node's whole rectangle. The
    // vertical pass in row mode moves its left edge by the indent of 12.
    EXPECT_EQ(subtree->m_rects, (std::vector<CGPRect>{CGPRect(0, 0, 100, 40), CGPRect(12, 0, 100, 40)}));
    // The adjuster inherited from outside is meant for the node's own level, so the subtree's
    // passes see null, and the context gets it back afterwards.
    EXPECT_EQ(subtree->m_adjusters, (std::vector<IQXVObject*>{nullptr, nullptr}));
    EXPECT_EQ(frame.context.rect, CGPRect(1, 1, 2, 2));
    EXPECT_EQ(frame.context.inheritedAdjuster, static_cast<IQXVObject*>(tree.Get()));
    // The item takes part in all three passes, whether the node is open or closed.
    EXPECT_EQ(item->m_rects.size(), 3u);
    // The subtree hears the state changes of an open node.
    node->OnStateChanged(5, 0, 0);
}

TEST_F(CWidgetSeatTreeNodeTest, RowAlignOffsets)
{
    struct Case
    {
        const char* name;
        uint8_t align;
        bool horizontal;
        // Chooses the edge the offset is measured from. With 60 free, an item at the end is 60
        // from the start but 0 from the end, while a centred one is 30 from both.
        bool fromStart;
        int32_t expected;
    };
    constexpr Case kCases[] = {
        {"centred from the start", 2, true, true, 30},     {"centred from the end", 2, true, false, 30},
        {"at the end, from the start", 3, true, true, 60}, {"at the end, from the end", 3, true, false, 0},
        {"vertical centred", 2, false, true, 5},           {"not aligned", 0, true, true, 0},
    };
    RefPtr<SizedLeaf> item = MakeRef<SizedLeaf>(40, 10);
    CWidgetSeatTreeNode* node = AddNode(item.Get());
    // Leaves 100 - 40 = 60 free across and 20 - 10 = 10 down, which gives the centred offsets 30
    // and 5.
    node->SetOwnRect(CGPRect(0, 0, 100, 20));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        tree->m_rowAlign = c.align;
        EXPECT_EQ(node->GetRowAlignOffset(c.horizontal, c.fromStart), c.expected);
    }
    CWidgetSeatTreeNode* empty = AddNode(nullptr);
    EXPECT_EQ(empty->GetRowAlignOffset(true, true), 0);
}

// A node at (0, 0, 100, 40) holding a 30 x 10 item, with a 50 x 30 subtree of one seat;
// the tree's gap is 4 and its indent 12.
class TreeRowTest : public CWidgetSeatTreeNodeTest
{
protected:
    void SetUp() override
    {
        subtree->m_size[0] = 50;
        subtree->m_size[1] = 30;
        // Without at least one seat the subtree would not be shown even when the node is open, and
        // the open cases would behave like closed ones.
        subtree->Add();
        node = AddNode(item.Get());
        node->SetSubtreeWidget(subtree.Get());
        node->SetOwnRect(CGPRect(0, 0, 100, 40));
    }

    RefPtr<SizedLeaf> item = MakeRef<SizedLeaf>(30, 10);
    RefPtr<ListLayout> subtree = MakeRef<ListLayout>();
    // Not owned here: the tree's list holds the reference, and the tree lives as long as the
    // fixture.
    CWidgetSeatTreeNode* node = nullptr;
};

TEST_F(TreeRowTest, PlacesTheItemAndTheSubtreeInTheRow)
{
    struct Case
    {
        const char* name;
        bool open;
        // 1 stacks the subtree below the item and 0 puts it beside, whatever the tree's row mode
        // says, since PlaceInRow takes the axis as an argument.
        uint8_t axis;
        // Asks for the indent of 12 on the left edge. It applies to the subtree even when the node
        // is closed, and leaves the item where it is.
        bool flag;
        bool toSubtree;
        int32_t itemHeight;
        CGPRect expected;
    };
    // Below, the subtree starts at item height plus gap, 10 + 4 = 14; beside, at 30 + 4 = 34. An
    // item 50 high would push it to 54, past the row, so the top stops at 40 and the rectangle is
    // empty but not inverted.
    const Case kCases[] = {
        {"subtree below", true, 1, false, true, 10, CGPRect(0, 14, 100, 40)},
        {"subtree below, indented", true, 1, true, true, 10, CGPRect(12, 14, 100, 40)},
        {"item above", true, 1, true, false, 10, CGPRect(0, 0, 100, 10)},
        {"subtree beside", true, 0, false, true, 10, CGPRect(34, 0, 100, 40)},
        {"item beside", true, 0, false, false, 10, CGPRect(0, 0, 30, 40)},
        {"item filling the row", true, 1, false, true, 50, CGPRect(0, 40, 100, 40)},
        {"closed: the subtree", false, 1, false, true, 10, CGPRect(0, 0, 100, 40)},
        {"closed: the subtree, indented", false, 1, true, true, 10, CGPRect(12, 0, 100, 40)},
        {"closed: the item", false, 1, false, false, 10, CGPRect(0, 0, 100, 40)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        node->SetFoldOpen(c.open);
        // PlaceInRow changes the rectangle in place, so each case needs a fresh full row.
        CGPRect row(0, 0, 100, 40);
        RowPlacement::PlaceInRow(node, subtree.Get(), &row, c.axis, c.flag, 30, c.itemHeight,
                                 c.toSubtree ? static_cast<IGPWidgetImpl*>(subtree.Get()) : item.Get());
        EXPECT_EQ(row, c.expected);
    }
}

TEST_F(TreeRowTest, TheAlignedPlacementAlignsOnlyTheItem)
{
    struct Case
    {
        const char* name;
        bool open;
        bool toSubtree;
        uint8_t align;
        CGPRect expected;
    };
    // The item is 30 x 10, so centring leaves (100 - 30) / 2 = 35 on the left. Vertically a closed
    // node centres in the full height, (40 - 10) / 2 = 15, but in an open one the item's part is
    // only 10 high and the top stays 0. The subtree ignores the alignment.
    const Case kCases[] = {
        {"open, centred", true, false, 2, CGPRect(35, 0, 65, 10)},
        {"closed, centred", false, false, 2, CGPRect(35, 15, 65, 25)},
        {"closed, at the end", false, false, 3, CGPRect(70, 30, 100, 40)},
        {"not aligned", false, false, 0, CGPRect(0, 0, 100, 40)},
        {"the subtree", true, true, 2, CGPRect(0, 14, 100, 40)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        node->SetFoldOpen(c.open);
        CGPRect row(0, 0, 100, 40);
        RowPlacement::PlaceInRowAligned(node, subtree.Get(), &row, 1, false, 30, 10,
                                        c.toSubtree ? static_cast<IGPWidgetImpl*>(subtree.Get()) : item.Get(),
                                        c.align);
        EXPECT_EQ(row, c.expected);
    }
}

TEST_F(TreeRowTest, TheFixedSizeCountsTheShownSubtreeAlongItsAxis)
{
    node->SetHorzMode(1, 25);
    node->SetVertMode(1, 20);
    struct Case
    {
        const char* name;
        bool open;
        bool rowMode;
        int32_t width;
        int32_t height;
    };
    // Only the axis the subtree extends along grows: 20 + 4 + 30 = 54 below, 25 + 4 + 50 = 79
    // beside. The other axis keeps the fixed size even where the subtree is larger, as with width
    // 25 against 50.
    constexpr Case kCases[] = {
        {"closed", false, false, 25, 20},
        {"open, subtree below", true, false, 25, 54},
        {"open, subtree beside", true, true, 79, 20},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        node->SetFoldOpen(c.open);
        tree->m_rowMode = c.rowMode;
        EXPECT_EQ(node->GetFixedSize(false, 0, false), c.width);
        EXPECT_EQ(node->GetFixedSize(false, 1, false), c.height);
    }
    // Without a node or without a subtree there is nothing to add, and the size passed in comes
    // back as it was.
    EXPECT_EQ(RowPlacement::ClampWithSubtreeA(nullptr, subtree.Get(), 0, 7), 7);
    EXPECT_EQ(RowPlacement::ClampWithSubtreeB(node, nullptr, 1, 7), 7);
}

TEST_F(TreeRowTest, ThePassRectangleShrinksToTheItemOfAnOpenNode)
{
    struct Case
    {
        const char* name;
        bool open;
        bool rowMode;
        CGPRect expected;
    };
    const Case kCases[] = {
        {"closed", false, false, CGPRect(0, 0, 100, 40)},
        {"open, subtree below", true, false, CGPRect(0, 0, 100, 10)},
        {"open, subtree beside", true, true, CGPRect(0, 0, 30, 40)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        node->SetFoldOpen(c.open);
        tree->m_rowMode = c.rowMode;
        TestArrangeFrame frame;
        frame.context.rect = CGPRect(1, 2, 3, 4);
        CGPRect saved;
        node->ComputeSeatRect(&frame.context, &saved);
        // The context's old rectangle goes to the caller before it is overwritten, so the caller
        // can put it back after the pass.
        EXPECT_EQ(saved, CGPRect(1, 2, 3, 4));
        EXPECT_EQ(frame.context.rect, c.expected);
    }
    CWidgetSeatTreeNode* empty = AddNode(nullptr);
    empty->SetSubtreeWidget(subtree.Get());
    empty->SetFoldOpen(true);
    empty->SetOwnRect(CGPRect(0, 0, 100, 40));
    TestArrangeFrame frame;
    // The saved rectangle is optional. An open node without an item has nothing to shrink to and
    // keeps its whole rectangle.
    empty->ComputeSeatRect(&frame.context, nullptr);
    EXPECT_EQ(frame.context.rect, CGPRect(0, 0, 100, 40));
}

TEST_F(TreeRowTest, RowRectanglesOfTheItemAndTheSubtree)
{
    node->SetFoldOpen(true);
    CGPRect rect;
    node->GetRect(&rect, nullptr, subtree.Get(), 0);
    EXPECT_EQ(rect, CGPRect(0, 14, 100, 40));
    node->GetRowRect(&rect, nullptr, item.Get());
    EXPECT_EQ(rect, CGPRect(0, 0, 100, 10));
    tree->m_rowMode = true;
    node->GetRowRect(&rect, nullptr, subtree.Get());
    EXPECT_EQ(rect, CGPRect(34, 0, 100, 40));

    // The recorders' spans stand for the stored rectangle during a pass.
    TestArrangeFrame frame;
    frame.horizontal.Place(node, 10, 100);
    node->GetRowRect(&rect, &frame.context, item.Get());
    // The recorded span moves the left edge to 10, and the item's width of 30 takes the right edge
    // to 40. The vertical axis has no span recorded, so 0 to 40 still comes from the stored
    // rectangle.
    EXPECT_EQ(rect, CGPRect(10, 0, 40, 40));

    WidgetDrawContext draw;
    draw.origin = CGPPoint(1, 2);
    // Starts at a corner that is not the expected one, so the check shows that the call fills it
    // in.
    CGPPoint origin(-1, -1);
    node->GetRowRectInDraw(&draw, CGPPoint(5, 6), &rect, &origin);
    // The item's (10, 0, 40, 40) moves by the offset (5, 6), and the origin becomes the context's
    // (1, 2) plus the same offset, (6, 8).
    EXPECT_EQ(rect, CGPRect(15, 6, 45, 46));
    EXPECT_EQ(origin, CGPPoint(6, 8));
}

// An open node tests its subtree first in the subtree's part of the row, then the item in
// its own part; a closed node tests only the item, over the whole row. The hit part
// becomes the event's rectangle.
TEST_F(TreeRowTest, HitTestsTheShownSubtreeFirstThenTheItem)
{
    struct Case
    {
        const char* name;
        bool open;
        CGPPoint point;
        bool hit;
        CGPRect rect; // the event's rectangle after a hit
    };
    // The point at height 12 falls between the item, which ends at 10, and the subtree, which
    // starts at 14, so the gap belongs to neither. Closed, the point (50, 20) hits the item
    // although it lies outside its 30 x 10 size.
    const Case kCases[] = {
        {"open: the subtree", true, CGPPoint(50, 20), true, CGPRect(0, 14, 100, 40)},
        {"open: the item", true, CGPPoint(5, 5), true, CGPRect(0, 0, 100, 10)},
        {"open: the gap between", true, CGPPoint(50, 12), false, CGPRect()},
        {"closed: the item's whole row", false, CGPPoint(50, 20), true, CGPRect(0, 0, 100, 40)},
        {"outside the row", true, CGPPoint(150, 20), false, CGPRect()},
    };
    SpySurface spy;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        node->SetFoldOpen(c.open);
        CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
        event.surface = &spy;
        EXPECT_EQ(node->HitTest(&c.point, &event, nullptr), c.hit);
        // The node enters itself as the tested seat even on a miss, so this field alone does not
        // mean a hit.
        EXPECT_EQ(event.testedSeat, static_cast<IGPWidgetSeatImpl*>(node));
        if (c.hit) {
            EXPECT_EQ(event.rect, c.rect);
        }
    }
    CWidgetInputEvent noSurface(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    const CGPPoint point(50, 20);
    // The same point hits in both states when a surface is set. Without a surface, or without an
    // event at all, the answer is false.
    EXPECT_FALSE(node->HitTest(&point, &noSurface, nullptr));
    EXPECT_FALSE(node->HitTest(&point, nullptr, nullptr));
}

TEST_F(TreeRowTest, AfterDrawingTheSeatRectangleIsTheAlignedItem)
{
    struct Case
    {
        const char* name;
        bool drawsRows;
        bool open;
        CGPRect expected;
    };
    // With alignment 2 the rectangle shrinks to the centred item, 35 to 65 across, and 15 to 25
    // down when closed or 0 to 10 when open. A tree that draws its rows keeps the full row.
    const Case kCases[] = {
        {"closed", false, false, CGPRect(35, 15, 65, 25)},
        {"open", false, true, CGPRect(35, 0, 65, 10)},
        {"the tree draws its rows", true, false, CGPRect(0, 0, 100, 40)},
    };
    tree->m_rowAlign = 2;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        tree->m_drawsRows = c.drawsRows;
        node->SetFoldOpen(c.open);
        WidgetDrawContext draw;
        // AfterDraw narrows this rectangle in place, so it starts as the node's whole row.
        draw.seatRect = CGPRect(0, 0, 100, 40);
        node->AfterDraw(&draw);
        EXPECT_EQ(draw.seatRect, c.expected);
    }
}

TEST_F(TreeRowTest, CopiesTheOpenStateOfTheNamedSeat)
{
    struct Case
    {
        const char* name;
        uint32_t code;
        bool open;
        bool named;
        bool before;
        bool after;
    };
    // Only code 2 together with a seat writes the value. In the last two cases the open node would
    // turn false into true, so an unchanged false shows that nothing was written.
    constexpr Case kCases[] = {
        {"open into false", 2, true, true, false, true}, {"closed into true", 2, false, true, true, false},
        {"the same", 2, true, true, true, true},         {"another code", 3, true, true, false, false},
        {"no seat named", 2, true, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        node->SetFoldOpen(c.open);
        bool value = c.before;
        // The item is a widget and not a seat, so passing it stands for an object without an open
        // state.
        RowPlacement::CopyOpenState(c.code, c.named ? static_cast<IQXVObject*>(node) : item.Get(), &value);
        EXPECT_EQ(value, c.after);
    }
    // With neither an object nor a place to write to, the call has to return without touching
    // anything.
    RowPlacement::CopyOpenState(2, nullptr, nullptr);
}

TEST(RowPlacementTest, AlignsASpanInTheRow)
{
    struct Case
    {
        uint8_t code;
        int32_t size;
        int32_t start;
    };
    // In a row of 100, size 40 starts at 0, 30 or 60. Codes 2 and 7 differ only when the span is
    // too large: for 140, code 2 still centres at (100 - 140) / 2 = -20, while code 7 falls back
    // to the start at 0.
    constexpr Case kCases[] = {
        {1, 40, 0},  {2, 40, 30}, {3, 40, 60}, {5, 40, 30},
        {7, 40, 30}, {9, 40, 0},  {7, 140, 0}, {2, 140, -20},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        CGPRect horizontal(0, 0, 100, 10);
        RowPlacement::AlignHorz(c.code, &horizontal, c.size);
        EXPECT_EQ(horizontal.left, c.start);
        // The span keeps its full size even where it does not fit, so the end may lie outside the
        // row.
        EXPECT_EQ(horizontal.right, c.start + c.size);
        CGPRect vertical(0, 0, 10, 100);
        RowPlacement::AlignVert(c.code, &vertical, c.size);
        EXPECT_EQ(vertical.top, c.start);
        EXPECT_EQ(vertical.bottom, c.start + c.size);
    }
    // A row at the very end of the 32-bit range with the largest possible size: aligning to the
    // end must keep the right edge at INT32_MAX and not wrap around.
    CGPRect edge(INT32_MAX - 5, 0, INT32_MAX, 1);
    RowPlacement::AlignHorz(3, &edge, INT32_MAX);
    EXPECT_EQ(edge.right, INT32_MAX);
    // A null rectangle is accepted and there is nothing to align.
    RowPlacement::AlignHorz(1, nullptr, 1);
}

} // namespace
