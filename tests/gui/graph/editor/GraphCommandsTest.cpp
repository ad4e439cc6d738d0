/*
 * Runs the graph editor's undoable commands against a root and a history, and checks bounds,
 * selection and list membership after doing, undoing and redoing. The fixture adds rectangles
 * through the history, selects them and hands each command to Run, so a test reads the effect from
 * the objects and then steps the history back. Because the adds are history entries too, tests
 * that ask whether anything can be undone clear the history first or ask before adding. The last
 * test builds its own root and history to control which goes first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "GraphEditorDoubles.h"
#include "PAT/IPATCommand.h"
#include "gui/graph/editor/CGraphCommandHistory.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/GraphArrangeCommands.h"
#include "gui/graph/editor/GraphCommandMakers.h"

namespace graph_commands_test {

// Shared by all StatefulGraphRect instances, so a test that reads it must reset it first; the
// click test destroys one as well.
int g_freedRects = 0;

// A rectangle with a state of its own that counts its destructions.
class StatefulGraphRect final : public CGraphObjRect
{
public:
    bool GetState() override { return m_state; }
    void SetState(bool state) override { m_state = state; }

private:
    ~StatefulGraphRect() override { ++g_freedRects; }

    // Starts true so that one click shows as a change to false.
    bool m_state = true;
};

// A kind of object that takes a place in the root's per-layer lists.
class ListedGraphRect final : public CGraphObjRect
{
public:
    // True for any layer number, so the root files the object under GetLayerList as well as among
    // its children.
    bool UsesLayerLists(uint32_t) override { return true; }

private:
    ~ListedGraphRect() override = default;
};

// A root, its history, and objects added to the root through the history.
class GraphCommandFixture : public ::testing::Test
{
protected:
    // The returned pointer is not counted: it stays valid only while the root or a history entry
    // holds the object. The add itself becomes a history entry, so undoing past a test's own
    // commands takes the rectangle out again.
    IGPGraphObject* AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        RefPtr<CGraphObjRect> rect = MakeGraphRect(left, top, right, bottom);
        Run(MakeGraphCommandAdd(root.Get(), rect.Get()));
        return rect.Get(); // held by the root's list
    }
    // Ownership of the command passes to the history, which executes it at once. A command that
    // turns out empty is refused and released, leaving the undo and redo sides as they were.
    void Run(IPATCommand* command) { history->Add(command, PATExecute::Yes, PATRefused::Release); }
    // Order matters: with an empty selection the first object added becomes the current one, which
    // align and same size use as their reference.
    void Select(std::initializer_list<IGPGraphObject*> objects)
    {
        for (IGPGraphObject* object : objects)
            Selection()->Add(object);
    }
    IGPGraphSelection* Selection() { return root->GetSelection(); }
    static CGPRect BoundsOf(IGPGraphObject* object)
    {
        CGPRect bounds;
        object->GetBounds(&bounds);
        return bounds;
    }
    static int32_t LeftOf(IGPGraphObject* object) { return BoundsOf(object).left; }

    RefPtr<CGraphDefaultRoot> root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    // Declared after the root, so it is destroyed before it and the commands go while the root
    // still exists. The lifetime test at the end covers the opposite order.
    RefPtr<CGraphCommandHistory> history = RefPtr<CGraphCommandHistory>::Adopt(new CGraphCommandHistory);
};

using CGraphCommandTest = GraphCommandFixture;

struct AlignCase
{
    const char* name;
    // As the cases show, 0 leaves the axis alone, 1 aligns the near edge, 2 the centre and 3 the
    // far edge; horizontally 7 gives the same result as 2.
    uint8_t horizontal;
    uint8_t vertical;
    // Expected bounds of the two moved objects, not alignment edges.
    CGPRect left;
    CGPRect right;
};

TEST_F(CGraphCommandTest, AlignMovesTheSelectionToTheCurrentObjectAndBack)
{
    // The current object spans 100 to 150, so its centre is 125: the 20 wide object lands at 115
    // to 135 and the 40 wide one at 105 to 145. Sizes never change, only positions.
    const AlignCase cases[] = {
        {"left", 1, 0, {100, 20, 120, 30}, {100, 40, 140, 50}},
        {"centres", 2, 0, {115, 20, 135, 30}, {105, 40, 145, 50}},
        {"centres, second mode", 7, 0, {115, 20, 135, 30}, {105, 40, 145, 50}},
        {"right", 3, 0, {130, 20, 150, 30}, {110, 40, 150, 50}},
        {"tops", 0, 1, {40, 0, 60, 10}, {160, 0, 200, 10}},
        {"bottoms and left", 1, 3, {100, 0, 120, 10}, {100, 0, 140, 10}},
    };
    IGPGraphObject* current = AddRect(100, 0, 150, 10);
    IGPGraphObject* left = AddRect(40, 20, 60, 30);
    IGPGraphObject* right = AddRect(160, 40, 200, 50);
    Select({current, left, right});
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        Run(MakeGraphCommandAlign(root.Get(), c.horizontal, c.vertical));
        EXPECT_EQ(BoundsOf(left), c.left) << GraphRectText(BoundsOf(left));
        EXPECT_EQ(BoundsOf(right), c.right) << GraphRectText(BoundsOf(right));
        EXPECT_EQ(BoundsOf(current), CGPRect(100, 0, 150, 10));
        // Each case starts from the same layout, so a failed undo must stop the test instead of
        // spoiling the cases after it.
        ASSERT_TRUE(history->Undo());
        EXPECT_EQ(BoundsOf(left), CGPRect(40, 20, 60, 30));
        EXPECT_EQ(BoundsOf(right), CGPRect(160, 40, 200, 50));
    }
}

TEST_F(CGraphCommandTest, SameSizeGrowsAndShrinksToTheCurrentObject)
{
    IGPGraphObject* reference = AddRect(0, 0, 50, 40);
    IGPGraphObject* narrow = AddRect(0, 100, 30, 110);
    IGPGraphObject* wide = AddRect(0, 200, 70, 260);
    Select({reference, narrow, wide});
    // Mode 0 copies the width, 1 the height and 2 both. The left top corner stays, so only the
    // right and bottom edges move.
    Run(MakeGraphCommandSameSize(root.Get(), 0));
    EXPECT_EQ(BoundsOf(narrow), CGPRect(0, 100, 50, 110)) << "grown by 20";
    EXPECT_EQ(BoundsOf(wide), CGPRect(0, 200, 50, 260)) << "shrunk by 20";
    history->Undo();
    Run(MakeGraphCommandSameSize(root.Get(), 1));
    EXPECT_EQ(BoundsOf(narrow), CGPRect(0, 100, 30, 140));
    EXPECT_EQ(BoundsOf(wide), CGPRect(0, 200, 70, 240));
    history->Undo();
    Run(MakeGraphCommandSameSize(root.Get(), 2));
    EXPECT_EQ(BoundsOf(wide), CGPRect(0, 200, 50, 240));
    history->Undo();
    EXPECT_EQ(BoundsOf(wide), CGPRect(0, 200, 70, 260));
    // The undo just before left a command to redo. An accepted command would discard it, so a
    // surviving redo proves the refusal.
    Run(MakeGraphCommandSameSize(root.Get(), kGraphArrangeNone));
    EXPECT_TRUE(history->CanRedo()) << "mode 6 records nothing: refused, the redo side stays";
}

TEST_F(CGraphCommandTest, AlignToGridTakesTheRemainderTheWayTheGridLies)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        CGPRect before;
        CGPRect after;
    };
    // With a step of 21, left 45 has remainder 3 and moves to 42. Negative values also go to the
    // lower line: -45 moves by 18 to -63, not up to -42. INT_MIN + 2 is itself a multiple of 21,
    // and the next line below it would not fit in 32 bits, so an object there has to stay put.
    const Case cases[] = {
        {"remainder 3", 0, {45, 50, 55, 60}, {42, 50, 52, 60}},
        {"on the grid", 0, {42, 50, 52, 60}, {42, 50, 52, 60}},
        {"negative, onto the grid below", 0, {-45, 50, -35, 60}, {-63, 50, -53, 60}},
        {"vertical only", 1, {45, 50, 55, 60}, {45, 42, 55, 52}},
        {"both", 2, {45, 50, 55, 60}, {42, 42, 52, 52}},
        {"nothing", kGraphArrangeNone, {45, 50, 55, 60}, {45, 50, 55, 60}},
        {"near the lowest coordinate, on the grid",
         0,
         {INT_MIN + 2, 0, INT_MIN + 7, 5},
         {INT_MIN + 2, 0, INT_MIN + 7, 5}},
        {"near the lowest coordinate", 0, {INT_MIN + 3, 0, INT_MIN + 8, 5}, {INT_MIN + 2, 0, INT_MIN + 7, 5}},
        {"near the highest coordinate", 0, {INT_MAX - 5, 0, INT_MAX, 5}, {2147483625, 0, 2147483630, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rectangles of earlier cases remain in the root; clearing the selection keeps them out of
        // this case's command.
        Selection()->Clear();
        IGPGraphObject* object = AddRect(c.before.left, c.before.top, c.before.right, c.before.bottom);
        Select({object});
        const auto command =
            RefPtr<CGraphCommandAlignToGrid>(new CGraphCommandAlignToGrid(root.Get(), true, c.mode, 21, 21));
        // Done directly and not through the history, so the command can be asked whether it is
        // empty even where the history would refuse it.
        command->Do();
        EXPECT_EQ(BoundsOf(object), c.after) << GraphRectText(BoundsOf(object));
        EXPECT_EQ(command->IsEmpty(), c.before == c.after) << "an entry only for an object off the grid";
        command->Undo();
        EXPECT_EQ(BoundsOf(object), c.before);
    }
}

TEST_F(CGraphCommandTest, FlipExchangesPlacesFromBothEndsAndIsItsOwnUndo)
{
    IGPGraphObject* a = AddRect(0, 0, 10, 10);
    IGPGraphObject* b = AddRect(50, 5, 60, 15);
    IGPGraphObject* c = AddRect(100, 20, 130, 40);
    Select({a, b, c});
    Run(MakeGraphCommandFlip(root.Get()));
    // First and last trade left top corners but keep their own sizes: a stays 10 by 10 at
    // (100,20), c stays 30 by 20 at (0,0). With three objects the middle one has no partner and
    // does not move.
    EXPECT_EQ(BoundsOf(a), CGPRect(100, 20, 110, 30));
    EXPECT_EQ(BoundsOf(b), CGPRect(50, 5, 60, 15));
    EXPECT_EQ(BoundsOf(c), CGPRect(0, 0, 30, 20));
    // Pairing follows the selection order, which the first flip did not change, so a second flip
    // restores the layout.
    Run(MakeGraphCommandFlip(root.Get()));
    EXPECT_EQ(BoundsOf(a), CGPRect(0, 0, 10, 10));
    EXPECT_EQ(BoundsOf(c), CGPRect(100, 20, 130, 40));
    Run(MakeGraphCommandFlipPair(a, b));
    EXPECT_EQ(BoundsOf(a), CGPRect(50, 5, 60, 15));
    history->Undo();
    EXPECT_EQ(BoundsOf(a), CGPRect(0, 0, 10, 10));
    EXPECT_EQ(BoundsOf(b), CGPRect(50, 5, 60, 15));
}

TEST_F(CGraphCommandTest, SpacingSharesTheSpanOrUsesTheGaps)
{
    struct Case
    {
        const char* name;
        bool even;
        uint8_t mode;
        int32_t gapX;
        int32_t gapY;
        std::vector<CGPRect> after;
    };
    // Even spacing keeps the outer objects and divides what is left: tops 0, 5 and 40 with heights
    // of 10 span 50, leaving 20 for two gaps, so the middle top becomes 20. Fixed gaps chain from
    // the previous object: 10 + 5 gives left 15, then 25 + 5 gives 30. kNoGap leaves that axis
    // untouched, whereas a gap of 0 would make the objects touch.
    const std::vector<Case> cases = {
        {"even, already even", true, 0, 0, 0, {{0, 0, 10, 10}, {50, 0, 60, 10}, {100, 0, 110, 10}}},
        {"even, vertical", true, 1, 0, 0, {{0, 0, 10, 10}, {50, 20, 60, 30}, {100, 40, 110, 50}}},
        {"gaps of 5 and 1", false, 0, 5, 1, {{0, 0, 10, 10}, {15, 11, 25, 21}, {30, 22, 40, 32}}},
        {"no vertical gap",
         false,
         0,
         5,
         CGraphCommandSpace::kNoGap,
         {{0, 0, 10, 10}, {15, 0, 25, 10}, {30, 0, 40, 10}}},
    };
    IGPGraphObject* first = AddRect(0, 0, 10, 10);
    IGPGraphObject* second = AddRect(50, 0, 60, 10);
    IGPGraphObject* third = AddRect(100, 0, 110, 10);
    Select({first, second, third});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the objects directly, outside the history, because on one row there is no vertical
        // span to share. The undo below therefore returns to this shifted layout.
        if (c.name == std::string("even, vertical")) {
            second->Offset(0, 5);
            third->Offset(0, 40);
        }
        const std::vector<CGPRect> before = {BoundsOf(first), BoundsOf(second), BoundsOf(third)};
        Run(c.even ? MakeGraphCommandSpaceEvenly(root.Get(), c.mode)
                   : MakeGraphCommandSpace(root.Get(), c.gapX, c.gapY));
        const std::vector<CGPRect> after = {BoundsOf(first), BoundsOf(second), BoundsOf(third)};
        EXPECT_EQ(after, c.after) << GraphRectText(after[1]) << " " << GraphRectText(after[2]);
        history->Undo();
        const std::vector<CGPRect> undone = {BoundsOf(first), BoundsOf(second), BoundsOf(third)};
        EXPECT_EQ(undone, before);
        // Reverses the direct shift by hand, since no history entry knows of it and the next case
        // expects the single row.
        if (c.name == std::string("even, vertical")) {
            second->Offset(0, -5);
            third->Offset(0, -40);
        }
    }
    history->Clear();
    Run(MakeGraphCommandSpace(root.Get(), CGraphCommandSpace::kNoGap, CGraphCommandSpace::kNoGap));
    Run(MakeGraphCommandSpaceEvenly(root.Get(), kGraphArrangeNone));
    EXPECT_FALSE(history->CanUndo()) << "both refused as empty";
}

TEST_F(CGraphCommandTest, DeleteHidesUndoShowsAndDroppingTheDoneCommandRemoves)
{
    IGPGraphObject* a = AddRect(0, 0, 10, 10);
    IGPGraphObject* b = AddRect(20, 0, 30, 10);
    IGPGraphObject* kept = AddRect(40, 0, 50, 10);
    Select({a, b});
    history->Clear();
    // With room for one entry, the next accepted command pushes the delete out, which is what
    // makes the removal final.
    history->SetMaxDepth(1);
    Run(MakeGraphCommandDelete(root.Get()));
    EXPECT_TRUE(a->IsDeleted());
    EXPECT_TRUE(b->IsDeleted());
    EXPECT_FALSE(kept->IsDeleted());
    history->Undo();
    EXPECT_FALSE(a->IsDeleted());
    EXPECT_TRUE(IsSelectedGraphObject(a)) << "still selected";
    EXPECT_TRUE(IsSelectedGraphObject(b));
    history->Redo();

    // The counted reference keeps the object readable after the root has let go of it.
    const RefPtr<IGPGraphObject> watched(a);
    Run(MakeGraphCommandOffset(root.Get(), 1, 1)); // nothing selected is left undeleted: refused
    Selection()->Add(kept);
    // Only the kept object moves, by 1 from 40 to 41, since the other selected ones are marked
    // deleted. Dropping the done delete then takes both out of the root and the selection.
    Run(MakeGraphCommandOffset(root.Get(), 1, 1)); // pushes the delete out of the history
    EXPECT_EQ(root->GetChildren()->GetCount(), 1);
    EXPECT_EQ(watched->GetParent(), nullptr);
    EXPECT_FALSE(IsSelectedGraphObject(watched.Get()));
    EXPECT_EQ(BoundsOf(kept), CGPRect(41, 1, 51, 11));
}

TEST_F(CGraphCommandTest, AddIsUndoneOutOfTheLayerAndTheRootsLists)
{
    const auto listed = RefPtr<ListedGraphRect>::Adopt(new ListedGraphRect);
    // Set before the add, because the layer number decides which of the root's lists receives the
    // object.
    listed->SetLayerNumber(2);
    Run(MakeGraphCommandAdd(root.Get(), listed.Get()));
    EXPECT_EQ(root->GetChildren()->GetFirst(), listed.Get());
    EXPECT_EQ(root->GetLayerList(2)->GetFirst(), listed.Get());
    EXPECT_EQ(listed->GetParent(), root.Get());
    history->Undo();
    EXPECT_EQ(root->GetChildren()->GetCount(), 0);
    EXPECT_EQ(root->GetLayerList(2)->GetCount(), 0);
    EXPECT_EQ(listed->GetParent(), nullptr);
    history->Redo();
    EXPECT_EQ(root->GetChildren()->GetFirst(), listed.Get());
    EXPECT_EQ(root->GetLayerList(2)->GetFirst(), listed.Get());

    // A plain rectangle serves as the parent here because it has no child list.
    const RefPtr<CGraphObjRect> leaf = MakeGraphRect(0, 0, 1, 1);
    const RefPtr<CGraphObjRect> orphan = MakeGraphRect(0, 0, 1, 1);
    Run(MakeGraphCommandAdd(leaf.Get(), orphan.Get()));
    EXPECT_EQ(orphan->GetParent(), nullptr) << "a layer without a child list does nothing";
    history->Undo();
    EXPECT_EQ(MakeGraphCommandAdd(nullptr, orphan.Get()), nullptr);
    EXPECT_EQ(MakeGraphCommandAdd(root.Get(), nullptr), nullptr);
}

TEST_F(CGraphCommandTest, ClearingTheSelectionIsUndoneAndAnEmptyOneIsRefused)
{
    Run(MakeGraphCommandClearSelection(root.Get()));
    EXPECT_FALSE(history->CanUndo()) << "nothing selected: empty and refused";
    IGPGraphObject* a = AddRect(0, 0, 10, 10);
    IGPGraphObject* b = AddRect(20, 0, 30, 10);
    Select({a, b});
    Run(MakeGraphCommandClearSelection(root.Get()));
    EXPECT_FALSE(IsSelectedGraphObject(a));
    EXPECT_FALSE(IsSelectedGraphObject(b));
    history->Undo();
    EXPECT_TRUE(IsSelectedGraphObject(a));
    EXPECT_TRUE(IsSelectedGraphObject(b));
}

TEST_F(CGraphCommandTest, CommandsWithoutACurrentObjectOrLayerAreEmpty)
{
    IGPGraphObject* a = AddRect(0, 0, 10, 10);
    // The object stays selected but marked deleted, and the current object is cleared below, so
    // both sources a command could work from are empty.
    a->SetDeleted(true);
    Select({a});
    Selection()->SetCurrent(nullptr);
    // Removes the entry of the add, so that CanUndo speaks only for the commands that follow.
    history->Clear();
    const std::vector<IPATCommand*> commands = {
        MakeGraphCommandAlign(root.Get(), 1, 1),    MakeGraphCommandSameSize(root.Get(), 2),
        MakeGraphCommandOffset(root.Get(), 5, 5),   MakeGraphCommandDelete(root.Get()),
        MakeGraphCommandFlip(root.Get()),           MakeGraphCommandAlignToGrid(root.Get(), 2, 21, 21),
        MakeGraphCommandSpaceEvenly(root.Get(), 2), MakeGraphCommandOffset(nullptr, 1, 1),
        MakeGraphCommandDeleteObject(nullptr),      MakeGraphCommandFlipPair(nullptr, nullptr),
        MakeGraphCommandAlign(nullptr, 1, 1),       MakeGraphCommandSpace(nullptr, 1, 1),
        MakeGraphCommandClearSelection(nullptr),    MakeGraphCommandSizer(nullptr, 0x02000001, CGPPoint()),
        MakeGraphCommandClick(nullptr, nullptr),    MakeGraphCommandSetCurrent(nullptr, a),
    };
    for (IPATCommand* command : commands)
        Run(command);
    EXPECT_FALSE(history->CanUndo()) << "a deleted selection and no current object give nothing to do";
    EXPECT_EQ(BoundsOf(a), CGPRect(0, 0, 10, 10));
}

TEST_F(CGraphCommandTest, SetCurrentClickAndSizerAreUndone)
{
    IGPGraphObject* a = AddRect(0, 0, 10, 10);
    IGPGraphObject* b = AddRect(20, 0, 30, 10);
    Select({a});
    // The new current object was not selected beforehand; undo must bring back the earlier one and
    // not just clear it.
    Run(MakeGraphCommandSetCurrent(root.Get(), b));
    EXPECT_EQ(Selection()->GetCurrent(), b);
    history->Undo();
    EXPECT_EQ(Selection()->GetCurrent(), a);

    const auto stateful = RefPtr<StatefulGraphRect>::Adopt(new StatefulGraphRect);
    Run(MakeGraphCommandClick(root.Get(), stateful.Get()));
    EXPECT_FALSE(stateful->GetState());
    history->Undo();
    EXPECT_TRUE(stateful->GetState());

    // With this hit value the right and bottom edges go to the point while left and top stay:
    // (20,0,30,10) becomes (20,0,80,90).
    Run(MakeGraphCommandSizer(b, 0x02000005, CGPPoint(80, 90)));
    EXPECT_EQ(BoundsOf(b), CGPRect(20, 0, 80, 90));
    history->Undo();
    EXPECT_EQ(BoundsOf(b), CGPRect(20, 0, 30, 10));
    history->Redo();
    EXPECT_EQ(BoundsOf(b), CGPRect(20, 0, 80, 90));
}

TEST_F(CGraphCommandTest, ExtremeCoordinatesAndGapsStayInRange)
{
    IGPGraphObject* low = AddRect(INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10);
    IGPGraphObject* high = AddRect(INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX);
    // Its width, INT_MAX - INT_MIN, is 4294967295 and does not fit in int32_t, so plain
    // subtraction of the edges would overflow.
    IGPGraphObject* wide = AddRect(INT_MIN, 0, INT_MAX, 10);
    Select({low, high, wide});
    // The offsets push past both ends of the range, the grid steps include 0 and a negative one,
    // and the gaps reach nearly INT_MAX. No resulting bounds are checked; the test is that the
    // arithmetic stays defined.
    const std::vector<IPATCommand*> commands = {
        MakeGraphCommandOffset(root.Get(), INT_MIN, INT_MAX),
        MakeGraphCommandOffset(root.Get(), INT_MAX, INT_MIN),
        MakeGraphCommandAlign(root.Get(), 3, 2),
        MakeGraphCommandAlign(root.Get(), 2, 3),
        MakeGraphCommandSameSize(root.Get(), 2),
        MakeGraphCommandAlignToGrid(root.Get(), 2, 255, 1),
        MakeGraphCommandAlignToGrid(root.Get(), 2, 0, -5),
        MakeGraphCommandSpaceEvenly(root.Get(), 2),
        MakeGraphCommandSpace(root.Get(), 2147483646, 2147483646),
        MakeGraphCommandSpace(root.Get(), INT_MIN, INT_MIN),
        MakeGraphCommandFlip(root.Get()),
    };
    // Deep enough for the three adds and the eleven commands, so the loops below walk back and
    // forth over everything that was accepted.
    history->SetMaxDepth(255);
    for (IPATCommand* command : commands)
        Run(command);
    while (history->Undo()) {
    }
    while (history->Redo()) {
    }
    SUCCEED() << "no signed overflow (the undefined-behaviour sanitizer stops at the first)";
}

TEST(CGraphCommandLifetimeTest, ADeleteOutlivingTheRootFreesEachObjectOnce)
{
    g_freedRects = 0;
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    auto history = RefPtr<CGraphCommandHistory>::Adopt(new CGraphCommandHistory);
    {
        // The block ends the test's own reference, so that afterwards only the root, its selection
        // and the history can keep the object alive.
        const auto doomed = RefPtr<StatefulGraphRect>::Adopt(new StatefulGraphRect);
        history->Add(MakeGraphCommandAdd(root.Get(), doomed.Get()), PATExecute::Yes, PATRefused::Release);
        root->GetSelection()->Add(doomed.Get());
        history->Add(MakeGraphCommandDeleteObject(doomed.Get()), PATExecute::Yes, PATRefused::Release);
    }
    // The root goes first on purpose: the delete command must then release its object without a
    // living root to remove it from.
    root = nullptr;
    EXPECT_EQ(g_freedRects, 0) << "the history still holds it";
    history = nullptr;
    EXPECT_EQ(g_freedRects, 1);
}

} // namespace graph_commands_test
