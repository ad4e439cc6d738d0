/*
 * Drives a tree control through IQuiTree and checks the outcome both there and in the
 * CLKLayoutTree widget that does the layout. Items are handled as seats: adding a control returns
 * its seat, and that seat names the item in later calls. Tests that care about redraws or
 * arrangements first put the widget into a recording container and count the requests that reach
 * it. Others cover the top item, gaps and indents, the lifetime of the selection chooser, user
 * values and null arguments.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiTree.h"
#include "gui/controls/composite/CQuiTree.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/layouts/tree/CWidgetSeatTreeNodeUserPtr.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A typed null for item arguments. Its meaning depends on the call: as a parent it stands for the
// top level, as the item to insert after it means the front, and elsewhere it is no item at all.
IGPWidgetSeat* const kNoItem = nullptr;

// Goes from the seat's interface to its implementation and on to the tree node; the result is null
// when the seat is not a tree node.
CWidgetSeatTreeNode* NodeOf(IGPWidgetSeat* item)
{
    return dynamic_cast<CWidgetSeatTreeNode*>(SeatImplOf(item));
}

class TreeControlTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("tree", "t");
        tree = dynamic_cast<IQuiTree*>(control.Get());
        ASSERT_NE(tree, nullptr);
        layout = dynamic_cast<CLKLayoutTree*>(WidgetFromControl(control.Get()));
        ASSERT_NE(layout, nullptr);
    }

    // The layout must leave the recording container before the base fixture tears down. Only tests
    // that called HoldAndRecord have a holder.
    void TearDown() override
    {
        if (holder)
            holder->Drop(layout);
        ControlKitTest::TearDown();
    }

    // Keeps a reference to each face for the whole test, so its widget can still be examined after
    // the item is gone. With userValue set, the node is a CWidgetSeatTreeNodeUserPtr; otherwise it
    // has no place for a value.
    IGPWidgetSeat* Add(IGPWidgetSeat* parent, bool userValue = false)
    {
        faces.push_back(MakeKitFace(0xFF808080));
        return tree->AddItem(faces.back().Get(), parent, userValue);
    }

    // The tree stands in a container that records the requests passing up.
    std::vector<uint8_t>& HoldAndRecord()
    {
        // The returned list belongs to the holder and goes on filling, so tests clear it before
        // the step they want to measure.
        holder = MakeRef<TestContainer>();
        holder->Adopt(layout);
        return holder->m_requests;
    }

    static int CountOf(const std::vector<uint8_t>& requests, uint8_t code)
    {
        return static_cast<int>(std::count(requests.begin(), requests.end(), code));
    }

    RefPtr<IQuiControl> control;
    IQuiTree* tree = nullptr;
    CLKLayoutTree* layout = nullptr;
    RefPtr<TestContainer> holder;
    std::vector<RefPtr<IQuiControl>> faces;
};

TEST_F(TreeControlTest, ChildrenShareTheirParentsSubtreeAndOnlyShownNodesAskForARedraw)
{
    std::vector<uint8_t>& requests = HoldAndRecord();
    IGPWidgetSeat* parent = Add(kNoItem);
    EXPECT_EQ(CountOf(requests, kRequestRedraw), 1) << "a top-level item shows at once";
    EXPECT_TRUE(tree->IsLeafItem(parent));

    requests.clear();
    IGPWidgetSeat* first = Add(parent);
    IGPWidgetSeat* second = Add(parent);
    EXPECT_EQ(CountOf(requests, kRequestRedraw), 0) << "under a collapsed parent nothing shows";
    EXPECT_EQ(tree->GetChildCount(parent), 2);
    EXPECT_FALSE(tree->IsLeafItem(parent));
    // Checked first because two null levels would also compare equal below.
    ASSERT_NE(layout->LevelOf(NodeOf(first)), nullptr);
    EXPECT_EQ(layout->LevelOf(NodeOf(first)), layout->LevelOf(NodeOf(second))) << "one sub-tree holds both";
    EXPECT_EQ(NodeOf(second)->GetParentNode(), NodeOf(parent));
    EXPECT_FALSE(tree->IsTopLevelItem(first));
    EXPECT_TRUE(tree->IsTopLevelItem(parent));

    requests.clear();
    tree->SetItemExpanded(parent, true);
    EXPECT_TRUE(tree->IsItemExpanded(parent));
    EXPECT_EQ(requests.size(), 0u) << "expanding asks for nothing";
    Add(parent);
    EXPECT_EQ(CountOf(requests, kRequestRedraw), 1) << "under an open parent the item shows";

    RefPtr<IQuiControl> other = MakeKitFace(0xFF000000);
    // No item to insert after and no parent: the new item goes to the front of the top level.
    IGPWidgetSeat* front = tree->InsertItem(kNoItem, other.Get(), kNoItem, false);
    EXPECT_EQ(tree->GetFirstItem(), front);
    EXPECT_EQ(tree->GetItemControl(front), other.Get());
    IGPWidgetSeat* afterFirst = tree->InsertItem(first, MakeKitFace(0xFF000000).Get(), parent, false);
    EXPECT_EQ(NodeOf(afterFirst)->GetParentNode(), NodeOf(parent));
    // Two children from the start, one added after expanding and one inserted after the first make
    // 4.
    EXPECT_EQ(tree->GetChildCount(parent), 4);
}

TEST_F(TreeControlTest, RemovingTheTopItemOrAnAncestorMovesTheTopToTheRemovedItemsParent)
{
    struct Case
    {
        const char* name;
        int removed;  // 0 root, 1 middle, 2 leaf, -1 null
        int topAfter; // -1 none
    };
    // The chain is root, middle, leaf, and the leaf is the top item each time. Removing the middle
    // takes the leaf with it, so the top goes to the root, the parent of what was removed, and not
    // to the leaf's own parent.
    const Case cases[] = {
        {"the top item", 2, 1},
        {"the top item's parent", 1, 0},
        {"the root above both", 0, -1},
        {"null", -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A removal takes part of the chain away, so each case builds a tree of its own.
        RefPtr<IQuiControl> made = MakeKitControl("tree", "r");
        auto* branch = dynamic_cast<IQuiTree*>(made.Get());
        std::vector<RefPtr<IQuiControl>> held;
        std::vector<IGPWidgetSeat*> items;
        for (int depth = 0; depth < 3; ++depth) {
            held.push_back(MakeKitFace(0xFF808080));
            items.push_back(branch->AddItem(held.back().Get(), depth == 0 ? kNoItem : items.back(), false));
        }
        branch->SetTopItem(items[2]);
        ASSERT_EQ(branch->GetTopItem(), items[2]);
        branch->RemoveItem(c.removed < 0 ? kNoItem : items[c.removed]);
        // The expected item always lies above the removed one, so its seat is still there to
        // compare.
        EXPECT_EQ(branch->GetTopItem(), c.topAfter < 0 ? kNoItem : items[c.topAfter]);
    }
    IGPWidgetSeat* root = Add(kNoItem);
    IGPWidgetSeat* child = Add(root);
    tree->SetTopItemToParent(child);
    EXPECT_EQ(tree->GetTopItem(), root);
    // A null item leaves the top item where it was.
    tree->SetTopItemToParent(kNoItem);
    EXPECT_EQ(tree->GetTopItem(), root);
}

TEST_F(TreeControlTest, GapsAndIndentsOfANewTreeAndItemUseTheTreesOwn)
{
    IGPWidgetSeat* item = Add(kNoItem);
    // For a null item the child gap is that of the top level, which starts with its own marker
    // instead of the 128 a new item reports.
    EXPECT_EQ(tree->GetChildGap(kNoItem), kTreeTopGapUsesGap);
    EXPECT_EQ(tree->GetChildGap(item), 128);
    EXPECT_EQ(tree->GetItemGap(item), 128);
    EXPECT_EQ(tree->GetItemIndent(item), 255);
    tree->SetItemIndent(item, 255);
    tree->SetIndent(21);
    EXPECT_EQ(NodeOf(item)->GetIndent(), 21) << "255 uses the tree's indent";
    // Any value other than the marker is the item's own: 4 now wins over the tree's 21.
    tree->SetItemIndent(item, 4);
    EXPECT_EQ(NodeOf(item)->GetIndent(), 4);

    tree->SetGap(6);
    tree->SetChildGap(item, 9);
    tree->SetItemGap(item, 3);
    EXPECT_EQ(tree->GetChildGap(item), 9);
    EXPECT_EQ(tree->GetItemGap(item), 3);
    EXPECT_EQ(NodeOf(item)->GetSubtreeGap(), 9);
    EXPECT_EQ(NodeOf(item)->GetInset(), 3);
    // Writing through the null item changes the top gap only; the tree's general gap stays 6.
    tree->SetChildGap(kNoItem, 2);
    EXPECT_EQ(layout->GetTopGap(), 2);
    EXPECT_EQ(tree->GetGap(), 6);

    EXPECT_TRUE(tree->GetUnclipped());
    tree->SetUnclipped(false);
    EXPECT_FALSE(tree->GetUnclipped());
    tree->SetColumnMode(true, 3);
    // Filled with something other than 3, so a call that leaves it unwritten is noticed.
    uint8_t alignment = 0xEE;
    EXPECT_TRUE(tree->GetColumnMode(&alignment));
    EXPECT_EQ(alignment, 3);
    tree->SetDirection(0);
    EXPECT_EQ(tree->GetDirection(), 0);
    EXPECT_NE(tree->GetLayouter(), nullptr);
    EXPECT_EQ(tree->GetPainterManager(), layout->GetPainterManager());
}

TEST_F(TreeControlTest, ASetChooserReplacesTheHeldOneAndANullOneLeavesTheWidgetWithout)
{
    CQuiSelectionChooser* chooser = NewQuiSelectionChooser(false);
    tree->SetSelectionChooser(chooser);
    EXPECT_EQ(layout->GetChooser(), WidgetChooserOf(chooser));
    EXPECT_EQ(tree->GetSelectionChooser(), chooser);
    tree->SetSelectionChooser(nullptr);
    EXPECT_EQ(layout->GetChooser(), nullptr);
    // The test's reference is the last one, so this call also frees the chooser and the pointer
    // must not be used again.
    EXPECT_EQ(chooser->Release(), 0) << "the control let its reference go";

    CQuiSelectionChooser* made = tree->GetSelectionChooser();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tree->GetSelectionChooser(), made) << "made once and kept";
    EXPECT_EQ(layout->GetChooser(), nullptr) << "made, not handed";
}

TEST_F(TreeControlTest, ADestroyedControlTakesItsChooserBackFromTheTree)
{
    auto* made = dynamic_cast<IQuiTree*>(CQuiTree::Create(nullptr));
    ASSERT_NE(made, nullptr);
    // The getter only makes the chooser; it has to be set as well before the widget points to it.
    made->SetSelectionChooser(made->GetSelectionChooser());
    auto* widget = dynamic_cast<CLKLayoutTree*>(WidgetFromControl(made));
    ASSERT_NE(widget->GetChooser(), nullptr);
    made->Destroy();
    // ASan reports the freed chooser should the widget still reach it.
    EXPECT_EQ(widget->GetChooser(), nullptr);
    // The widget outlives its control here. The result 0 shows that this was the last reference to
    // it.
    EXPECT_EQ(widget->Release(), 0);
}

// The callback has no context argument, so what it sees is kept in a global that the test clears
// before each run.
std::vector<uintptr_t> g_freed;

void RecordAndFree(uintptr_t value)
{
    g_freed.push_back(value);
    // The small values 1 and 2 are mere marks; only larger ones are taken for the test's heap
    // block, whose new[] needs delete[].
    if (value > 0xFFFF)
        delete[] reinterpret_cast<char*>(value);
}

TEST_F(TreeControlTest, FreeUserPtrsCallsOnceForEachValueParentsFirst)
{
    g_freed.clear();
    IGPWidgetSeat* parent = Add(kNoItem, true);
    IGPWidgetSeat* empty = Add(kNoItem, true);
    IGPWidgetSeat* plain = Add(kNoItem, false);
    IGPWidgetSeat* child = Add(parent, true);
    IGPWidgetSeat* grandchild = Add(child, true);
    Add(plain, true);
    ASSERT_NE(empty, nullptr);
    char* heap = new char[16];
    const auto pointer = reinterpret_cast<uintptr_t>(heap);
    dynamic_cast<CWidgetSeatTreeNodeUserPtr*>(NodeOf(grandchild))->SetUserValue(pointer);
    dynamic_cast<CWidgetSeatTreeNodeUserPtr*>(NodeOf(child))->SetUserValue(2);
    dynamic_cast<CWidgetSeatTreeNodeUserPtr*>(NodeOf(parent))->SetUserValue(1);
    EXPECT_EQ(dynamic_cast<CWidgetSeatTreeNodeUserPtr*>(NodeOf(plain)), nullptr);

    // The values are 1 on the parent, 2 on its child and the pointer on the grandchild. The zero
    // values of the empty item and of the plain item's child bring no call.
    tree->FreeUserPtrs(RecordAndFree);
    EXPECT_EQ(g_freed, (std::vector<uintptr_t>{1, 2, pointer})) << "the pointer whole, after its parents";
    EXPECT_EQ(dynamic_cast<CWidgetSeatTreeNodeUserPtr*>(NodeOf(grandchild))->GetUserValue(), 0u);
    g_freed.clear();
    // The first run set the values back to zero, so nothing is freed twice.
    tree->FreeUserPtrs(RecordAndFree);
    EXPECT_TRUE(g_freed.empty());
    tree->FreeUserPtrs(nullptr);
}

TEST_F(TreeControlTest, ClearItemsEmptiesEveryLevelWithOneArrangement)
{
    IGPWidgetSeat* parent = Add(kNoItem);
    IGPWidgetSeat* child = Add(parent);
    Add(child);
    Add(kNoItem);
    tree->SetTopItem(child);
    std::vector<uint8_t>& requests = HoldAndRecord();
    // Drops whatever was recorded when the layout entered the container, leaving only what
    // ClearItems asks for.
    requests.clear();
    tree->ClearItems();
    EXPECT_EQ(tree->GetFirstItem(), nullptr);
    EXPECT_EQ(tree->GetTopItem(), nullptr);
    EXPECT_EQ(CountOf(requests, kRequestArrange), 1);
    for (const RefPtr<IQuiControl>& face : faces)
        EXPECT_EQ(WidgetFromControl(face.Get())->GetOwner(), nullptr);
    Add(kNoItem);
    EXPECT_NE(tree->GetFirstItem(), nullptr) << "the tree takes items again";
}

TEST_F(TreeControlTest, NullItemsAreReadAsNothingAndWriteNothing)
{
    RefPtr<IQuiControl> face = MakeKitFace(0xFF00FF00);
    IGPWidgetSeat* item = Add(kNoItem);
    tree->SetItemControl(kNoItem, face.Get());
    tree->SetItemGap(kNoItem, 1);
    tree->SetItemIndent(kNoItem, 1);
    tree->SetItemExpanded(kNoItem, true);
    tree->RemoveItem(kNoItem);
    EXPECT_EQ(tree->GetItemControl(kNoItem), nullptr);
    // No item reads as 0, unlike a new item, which reads 128 here and 255 for the indent.
    EXPECT_EQ(tree->GetItemGap(kNoItem), 0);
    EXPECT_EQ(tree->GetItemIndent(kNoItem), 0);
    EXPECT_FALSE(tree->IsItemExpanded(kNoItem));
    EXPECT_FALSE(tree->IsTopLevelItem(kNoItem));
    EXPECT_TRUE(tree->IsLeafItem(kNoItem));
    // A null item is not the top level here: one item stands there, yet the count is 0.
    EXPECT_EQ(tree->GetChildCount(kNoItem), 0);
    EXPECT_EQ(tree->AddItem(nullptr, item, false), nullptr);
    EXPECT_EQ(tree->GetFirstItem(), item);
    // Still without an owner, so the earlier SetItemControl on a null item did not attach the
    // face.
    EXPECT_EQ(WidgetFromControl(face.Get())->GetOwner(), nullptr);
    tree->SetItemControl(item, face.Get());
    EXPECT_EQ(tree->GetItemControl(item), face.Get());

    // The tree cannot hold itself.
    EXPECT_EQ(tree->AddItem(control.Get(), kNoItem, false), nullptr);
    EXPECT_EQ(tree->InsertItem(kNoItem, control.Get(), item, true), nullptr);
    // A refused control leaves the item's former face in place.
    tree->SetItemControl(item, control.Get());
    EXPECT_EQ(tree->GetItemControl(item), face.Get());
    EXPECT_EQ(tree->GetChildCount(item), 0);
}

} // namespace
