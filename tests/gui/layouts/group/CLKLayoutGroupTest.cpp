/*
 * Drives a layout group with key codes, fired events and direct seat calls, and checks which seat
 * is chosen, how seats measure and which events leave the group. The fixture makes a fresh
 * horizontal group for each test, Item fills it with small leaves, and Chosen turns the chosen
 * seat back into the name of its leaf. The choice is reached through the group's chooser, so a
 * test that must start without one clears the chooser first.
 */
#include "gui/layouts/group/CLKLayoutGroup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidget2Chooser.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/group/CWidgetSeatGroupNodeUserPtr.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeContext.h"

namespace {

// These codes must equal the values OnKey compares with, since the tests hand them over unchanged.
constexpr uint32_t kGroupKeyEnd = 0x7f000023;
constexpr uint32_t kGroupKeyHome = 0x7f000024;
constexpr uint32_t kGroupKeyLeft = 0x7f000025;
constexpr uint32_t kGroupKeyUp = 0x7f000026;
constexpr uint32_t kGroupKeyRight = 0x7f000027;
constexpr uint32_t kGroupKeyDown = 0x7f000028;

class CLKLayoutGroupTest : public WidgetTest
{
protected:
    // Appends a 10 x 5 leaf named name, selectable or not; answers its seat.
    IGPWidgetSeatImpl* Item(CLKLayoutGroup* group, const std::string& name, bool selectable)
    {
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, name, 10, 5));
        group->AppendSelectable(leaves.back().Get(), selectable, 0);
        // The new seat is read back as the last one, which holds because the item has just been
        // appended.
        return group->GetLastSeat();
    }
    static bool Key(CLKLayoutGroup* group, uint32_t code) { return group->OnKey(code, 0, 0, nullptr); }
    // The name of the chosen item, "" without one.
    static std::string Chosen(CLKLayoutGroup* group) { return NameIn(group->GetChosenSeat()); }

    // The first argument allows several choices: the clone test passes true and then finds
    // IsMultiple set.
    RefPtr<CLKLayoutGroup> group = MakeRef<CLKLayoutGroup>(false, 1u);
    // Holds a reference to each leaf in the order of the Item calls, so leaves[0] is the first
    // item a test added.
    std::vector<RefPtr<FixedLeaf>> leaves;
};

TEST_F(CLKLayoutGroupTest, KeysPassOverAGroupWithoutSelectableItems)
{
    for (const char* name : {"1", "2", "3"})
        Item(group.Get(), name, false);
    // Whether these keys count as handled is left open here; the rule is only that none of them
    // chooses a non-selectable item.
    for (uint32_t code : {kGroupKeyHome, kGroupKeyEnd, kGroupKeyLeft, kGroupKeyRight}) {
        SCOPED_TRACE(code);
        Key(group.Get(), code);
        EXPECT_EQ(group->GetChosenSeat(), nullptr);
    }
    EXPECT_FALSE(Key(group.Get(), kGroupKeyUp)) << "a horizontal group";
    EXPECT_FALSE(Key(group.Get(), kGroupKeyDown));
}

TEST_F(CLKLayoutGroupTest, LeftAndRightStepAndWrap)
{
    IGPWidgetSeatImpl* first = Item(group.Get(), "1", true);
    Item(group.Get(), "-", false);
    Item(group.Get(), "2", true);
    Item(group.Get(), "3", true);
    group->ChooseSeat(first);
    struct Step
    {
        uint32_t key;
        const char* chosen;
    };
    // The steps share one group, so their order matters. From "1", Right gives "2", "3" and then
    // wraps to "1"; Left wraps back to "3" and walks down to "1"; End and Home jump to the outer
    // items.
    const Step steps[] = {
        {kGroupKeyRight, "2"}, // the non-selectable seat is passed over
        {kGroupKeyRight, "3"}, {kGroupKeyRight, "1"}, {kGroupKeyLeft, "3"}, {kGroupKeyLeft, "2"},
        {kGroupKeyLeft, "1"},  {kGroupKeyEnd, "3"},   {kGroupKeyHome, "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.chosen);
        EXPECT_TRUE(Key(group.Get(), step.key));
        EXPECT_EQ(Chosen(group.Get()), step.chosen);
    }
    // Without a choice Right chooses the last item and Left the first.
    group->GetChooser()->Clear(false);
    EXPECT_TRUE(Key(group.Get(), kGroupKeyRight));
    EXPECT_EQ(Chosen(group.Get()), "3");
    // The choice must be cleared again, because Right has just chosen "3" and Left would step from
    // there to "2".
    group->GetChooser()->Clear(false);
    EXPECT_TRUE(Key(group.Get(), kGroupKeyLeft));
    EXPECT_EQ(Chosen(group.Get()), "1");
    EXPECT_FALSE(Key(group.Get(), kGroupKeyDown));
    EXPECT_EQ(Chosen(group.Get()), "1");
}

TEST_F(CLKLayoutGroupTest, ATiedSeatMeasuresAsItsTie)
{
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(1, 1, false, false, 1u);
    CTableColumn* column = table->GetColumn(0);
    column->SetHorzMode(1, 80);
    auto* header = static_cast<CWidgetSeatGroupNode*>(Item(group.Get(), "h", true));
    ArrangeContext context;
    // The flag picks the axis to measure: false gives the width, 10, and true the height, 5.
    EXPECT_EQ(header->GetMeasuredSize(&context, false), 10);
    // An extra reference is added right before the object is handed to SetTie, as for the leaf
    // further down; keep the two calls together.
    column->AddRef();
    header->SetTie(column);
    EXPECT_EQ(header->GetMeasuredSize(&context, false), 10) << "not following yet";
    // The first flag here means the horizontal axis when true, the reverse of GetMeasuredSize,
    // where true asks for the height. The width now comes from the column's fixed 80 while the
    // height stays the leaf's own.
    header->SetFollowTie(true, true);
    EXPECT_TRUE(header->FollowsTie(true));
    EXPECT_EQ(header->GetMeasuredSize(&context, false), 80);
    EXPECT_EQ(header->GetMeasuredSize(&context, true), 5) << "its own height";

    // A size of 50 x 33 differs from the leaf's 10 x 5 and the column's 80, so each result below
    // shows where it came from.
    RefPtr<FixedLeaf> tall = MakeRef<FixedLeaf>(nullptr, "tall", 50, 33);
    tall->AddRef();
    header->SetTie(tall.Get());
    // Following is switched per axis: with width off and height on, the seat measures 10 wide
    // again but 33 high.
    header->SetFollowTie(true, false);
    header->SetFollowTie(false, true);
    EXPECT_EQ(header->GetMeasuredSize(&context, false), 10);
    EXPECT_EQ(header->GetMeasuredSize(&context, true), 33);
    // Without a tie the seat falls back to its own height of 5, although following is still
    // switched on for that axis.
    header->SetTie(nullptr);
    EXPECT_EQ(header->GetMeasuredSize(&context, true), 5);
}

TEST_F(CLKLayoutGroupTest, AClickOfASelectableItemStopsAtTheGroup)
{
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    parent->Adopt(group.Get());
    RecordingEventer eventer;
    parent->AddEventer(&eventer, 0, false);
    Item(group.Get(), "item", true);
    Item(group.Get(), "label", false);
    // Event 2 from a selectable item is answered inside the group, so the eventer on the parent
    // records nothing; the same event from the label passes through.
    EXPECT_TRUE(leaves[0]->FireEvent(leaves[0].Get(), 2, nullptr, false));
    EXPECT_TRUE(eventer.m_codes.empty());
    leaves[1]->FireEvent(leaves[1].Get(), 2, nullptr, false);
    EXPECT_EQ(eventer.m_codes, (std::vector<uint32_t>{2}));
    leaves[0]->FireEvent(leaves[0].Get(), 1, nullptr, false);
    EXPECT_EQ(eventer.m_codes, (std::vector<uint32_t>{2, 1})) << "other events climb";
    // The eventer is a local declared after parent and so is destroyed first; it has to be taken
    // off before that.
    parent->RemoveEventer(&eventer);
}

TEST_F(CLKLayoutGroupTest, TheChooserIsAnsweredForSelectableItems)
{
    Item(group.Get(), "item", true);
    Item(group.Get(), "label", false);
    IGPWidgetImpl* out = nullptr;
    // Both arguments are pointers passed as integers: the child asked about, and the address of a
    // variable that receives the selectable widget. The second may be 0, as the next calls show.
    EXPECT_EQ(group->GetChildChooser(reinterpret_cast<uintptr_t>(leaves[0].Get()),
                                     reinterpret_cast<uintptr_t>(&out)),
              group->GetChooser());
    EXPECT_EQ(out, leaves[0].Get());
    EXPECT_EQ(group->GetChildChooser(reinterpret_cast<uintptr_t>(leaves[1].Get()), 0), nullptr);
    // With no child named, a chooser is still answered; only the non-selectable label gets null.
    EXPECT_NE(group->GetChildChooser(0, 0), nullptr);
}

TEST_F(CLKLayoutGroupTest, InsertionsMarkTheirSeats)
{
    IGPWidgetSeatImpl* empty = group->InsertSelectable(nullptr, false, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetWidget(), nullptr);
    leaves.push_back(MakeRef<FixedLeaf>(nullptr, "b", 10, 5));
    // Index 99 lies past the end, so the seat lands last. Inserting before it then gives the order
    // empty, before, second, with "before" at index 1.
    IGPWidgetSeatImpl* second = group->InsertSelectable(leaves.back().Get(), true, 99);
    leaves.push_back(MakeRef<FixedLeaf>(nullptr, "a", 10, 5));
    // The last argument asks for a seat that carries a user pointer, which the two casts below
    // tell apart from a plain one.
    IGPWidgetSeatImpl* before = group->InsertSelectableBefore(second, leaves.back().Get(), true, true);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(group->GetSeatCount(), 3);
    EXPECT_EQ(group->GetSeatAt(1), before);
    EXPECT_TRUE(group->GroupSeat(before)->IsSelectable());
    EXPECT_FALSE(group->GroupSeat(empty)->IsSelectable());
    EXPECT_NE(dynamic_cast<CWidgetSeatGroupNodeUserPtr*>(before), nullptr);
    EXPECT_EQ(dynamic_cast<CWidgetSeatGroupNodeUserPtr*>(second), nullptr);
    RefPtr<CLKLayoutGroup> other = MakeRef<CLKLayoutGroup>(true, 1u);
    EXPECT_EQ(group->InsertSelectableBefore(other->InsertSelectable(nullptr, true, 0), leaves[0].Get(), true,
                                            false),
              nullptr)
        << "a seat of another group";
}

TEST_F(CLKLayoutGroupTest, AClonedGroupKeepsItsOwnChooser)
{
    RefPtr<CLKLayoutGroup> multiple = MakeRef<CLKLayoutGroup>(true, 1u);
    Item(multiple.Get(), "1", true);
    IGPWidgetSeatImpl* second = Item(multiple.Get(), "2", true);
    Item(multiple.Get(), "3", true);
    multiple->ChooseSeat(second);
    // Adopt takes over the reference that Clone hands out, so the copy is released once when the
    // pointer goes.
    auto copy = RefPtr<CLKLayoutGroup>::Adopt(static_cast<CLKLayoutGroup*>(multiple->Clone(1)));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetChooser(), multiple->GetChooser());
    EXPECT_TRUE(copy->GetChooser()->IsMultiple());
    EXPECT_EQ(Chosen(copy.Get()), "2") << "the copied choice is marked in the copy's chooser";
    EXPECT_NE(copy->GetChosenSeat(), second);
    // The test's reference to the original is dropped first, so the keys that follow must work
    // from the copy's own seats and chooser: "2" to "3", then Home to "1".
    multiple = nullptr;
    EXPECT_TRUE(Key(copy.Get(), kGroupKeyRight));
    EXPECT_EQ(Chosen(copy.Get()), "3");
    EXPECT_TRUE(Key(copy.Get(), kGroupKeyHome));
    EXPECT_EQ(Chosen(copy.Get()), "1");
}

TEST_F(CLKLayoutGroupTest, AFloatingSeatDrawsAboveItsSiblings)
{
    IGPWidgetSeatImpl* seat = Item(group.Get(), "1", true);
    EXPECT_EQ(group->GetSeatDrawLevel(seat), 0);
    // Choosing the seat moves it to the selected layer, which lifts its draw level from 0 to 1. A
    // level set by hand then replaces that, even a negative one.
    group->ChooseSeat(seat);
    EXPECT_EQ(seat->GetLayer(), kLayerSelected);
    EXPECT_EQ(group->GetSeatDrawLevel(seat), 1);
    group->SetSeatDrawLevel(seat, -3);
    EXPECT_EQ(group->GetSeatDrawLevel(seat), -3);
    EXPECT_EQ(group->GetAnchorWidget(), nullptr);
}

} // namespace
