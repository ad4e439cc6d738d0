/*
 * Exercises the controls that arrange items or sections, from their creation by kind name to their
 * response to selecting, opening and removing. A test makes a control, casts it to its interface,
 * acts through that interface, then checks the layout widget behind it, reached with
 * WidgetFromControl and SeatImplOf. Choosers link the parts: a group follows the chooser of a
 * seat's widget, and a task panel keeps one section open by giving its sections a common chooser.
 * Seats are compared by address, so seats of a second group or panel serve to show that foreign
 * seats are refused.
 */
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiActionButton.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiGroup.h"
#include "QUI/IQuiOpenshut.h"
#include "QUI/IQuiOutBar.h"
#include "QUI/IQuiTabPages.h"
#include "QUI/IQuiTaskPanel.h"
#include "gui/controls/common/CQuiGroup.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/openshut/CLKLayoutOpenshut.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/choosers/CWidgetRadioChooser.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

class SectionControlsTest : public ControlKitTest
{
};

TEST_F(SectionControlsTest, EverySectionAndPageKindIsMadeWithANullList)
{
    // A row ties a kind name to a creator name and to the interface check for that kind, so a
    // further kind needs only a further row.
    const KitKindRow kinds[] = {
        {"group", "CreateGroup", KitAnswers<IQuiGroup>},
        {"openshut", "CreateOpenshut", KitAnswers<IQuiOpenshut>},
        {"task_panel", "CreateTaskPanel", KitAnswers<IQuiTaskPanel>},
        {"tabpages", "CreateTabPages", KitAnswers<IQuiTabPages>},
        {"outbar", "CreateOutBar", KitAnswers<IQuiOutBar>},
    };
    ExpectKindsMadeWithANullList(kinds);
}

// --- group -------------------------------------------------------------------------------

TEST_F(SectionControlsTest, OnlyASelectableGroupItemBecomesCurrent)
{
    RefPtr<IQuiControl> control = MakeKitControl("group", "g");
    IQuiGroup* group = KitAs<IQuiGroup>(control);
    auto* layout = dynamic_cast<CLKLayoutGroup*>(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> pickable = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> fixed = MakeKitFace(0xFF00FF00);
    IGPWidgetSeat* selectable = group->AddItem(pickable.Get(), true);
    IGPWidgetSeat* notSelectable = group->AddItem(fixed.Get(), false);
    // A null seat would make the checks below misleading, because SelectItem(nullptr) clears the
    // current item instead of being refused.
    ASSERT_NE(selectable, nullptr);
    ASSERT_NE(notSelectable, nullptr);
    group->SelectItem(notSelectable);
    EXPECT_EQ(layout->GetChosenSeat(), nullptr);
    group->SelectItem(selectable);
    EXPECT_EQ(layout->GetChosenSeat(), SeatImplOf(selectable));
    // The refusal is tried again with an item already current: it must leave that item alone,
    // whereas the null passed next does clear it.
    group->SelectItem(notSelectable);
    EXPECT_EQ(layout->GetChosenSeat(), SeatImplOf(selectable));
    group->SelectItem(nullptr);
    EXPECT_EQ(layout->GetChosenSeat(), nullptr);
    EXPECT_EQ(group->GetNothing(), nullptr);
}

TEST_F(SectionControlsTest, GroupSeatsOfAnotherLayoutChangeNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("group", "g");
    IQuiGroup* group = KitAs<IQuiGroup>(control);
    RefPtr<IQuiControl> other = MakeKitControl("group", "other");
    RefPtr<IQuiControl> stranger = MakeKitFace(0xFF000000);
    // This seat is live and selectable but belongs to another group, so a plain null check cannot
    // refuse it; the group has to look at who owns the seat.
    IGPWidgetSeat* foreign = KitAs<IQuiGroup>(other)->AddItem(stranger.Get(), true);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    EXPECT_EQ(group->InsertItem(foreign, face.Get(), true), nullptr);
    group->SetItemControl(foreign, face.Get());
    group->RemoveItem(foreign);
    group->SelectItem(foreign);
    EXPECT_FALSE(group->TieSeat(foreign, face.Get()));
    // Checked from both sides: the other group still holds its control in the seat, and the face
    // offered in three of the refused calls is still unseated, free for AddItem below.
    EXPECT_EQ(stranger->GetSeat(), foreign);
    EXPECT_EQ(face->GetSeat(), nullptr);
    EXPECT_EQ(group->AddItem(nullptr, true), nullptr);
    // A seat of its own takes the control; an insert goes in front of the seat.
    IGPWidgetSeat* own = group->AddItem(face.Get(), true);
    RefPtr<IQuiControl> replacement = MakeKitFace(0xFF00FF00);
    group->SetItemControl(own, replacement.Get());
    EXPECT_EQ(replacement->GetSeat(), own);
    RefPtr<IQuiControl> front = MakeKitFace(0xFFFF0000);
    IGPWidgetSeat* inserted = group->InsertItem(own, front.Get(), false);
    auto* layout = dynamic_cast<CLKLayoutGroup*>(WidgetFromControl(control.Get()));
    EXPECT_EQ(layout->GetSeatAt(0), SeatImplOf(inserted));
    EXPECT_EQ(layout->GetSeatAt(1), SeatImplOf(own));
    // Removal closes the gap: the group's own seat moves from index 1 back to index 0.
    group->RemoveItem(inserted);
    EXPECT_EQ(layout->GetSeatAt(0), SeatImplOf(own));
}

// A group that answers a radio group's chooser for one widget, as for a radio button whose
// group is its own.
class TwoChooserGroup final : public CLKLayoutGroup
{
public:
    TwoChooserGroup() : CLKLayoutGroup(false, 1) {}

    // The widget arrives as an integer holding its address, hence the cast in the comparison. The
    // null check keeps a zero argument from matching while m_special is unset. A widget other than
    // the special one gets the base group's answer.
    IGPWidget2Chooser* GetChildChooser(uintptr_t widget, uintptr_t out) override
    {
        if (m_special != nullptr && widget == reinterpret_cast<uintptr_t>(m_special))
            return &m_other;
        return CLKLayoutGroup::GetChildChooser(widget, out);
    }

    // Borrowed and compared by address only; the test that sets it keeps the control alive.
    IGPWidgetImpl* m_special = nullptr;
    CWidgetRadioChooser m_other;

private:
    // Being private, it rules out a TwoChooserGroup on the stack. Its body runs before m_other and
    // the base layout are destroyed, so the chooser is cleared while both are still whole.
    ~TwoChooserGroup() override { m_other.Clear(false); }
};

// Each step replaces the first item's control; the current item follows the seat's chooser.
TEST_F(SectionControlsTest, ReplacingAnItemsControlHandsTheCurrentItemToTheSeatsNewChooser)
{
    auto layout = RefPtr<TwoChooserGroup>::Adopt(new TwoChooserGroup);
    // The layout owns the control.
    IQuiGroup* group = KitAs<IQuiGroup>((new CQuiGroup(layout.Get()))->GetInner());
    RefPtr<IQuiControl> plain = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> second = MakeKitFace(0xFF00FF00);
    RefPtr<IQuiControl> special = MakeKitFace(0xFFFF0000);
    RefPtr<IQuiControl> another = MakeKitFace(0xFF000000);
    // Set before the special face enters a seat, so the group can answer m_other as soon as it is
    // asked about that widget.
    layout->m_special = WidgetFromControl(special.Get());
    IGPWidgetSeat* seat = group->AddItem(plain.Get(), true);
    IGPWidgetSeat* other = group->AddItem(second.Get(), true);
    // The first item has to be current before the steps start, or there would be nothing to hand
    // from one chooser to the other.
    group->SelectItem(seat);
    const struct
    {
        const char* name;
        IQuiControl* control;
        IGPWidgetSeat* groupCurrent;
        // In each row exactly one of the two expected seats is set: the current item moves between
        // the choosers and is neither doubled nor lost.
        IGPWidgetSeat* otherCurrent;
    } steps[] = {
        {"the same chooser keeps its current item", another.Get(), seat, nullptr},
        {"a widget with a chooser of its own takes the seat", special.Get(), nullptr, seat},
        {"back to the group's chooser", plain.Get(), seat, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        group->SetItemControl(seat, step.control);
        EXPECT_EQ(step.control->GetSeat(), seat);
        EXPECT_EQ(layout->GetChosenSeat(), SeatImplOf(step.groupCurrent));
        EXPECT_EQ(layout->m_other.GetCurrentSeat(), SeatImplOf(step.otherCurrent));
    }
    // A seat that was not current becomes the new chooser's current item all the same.
    group->SetItemControl(other, special.Get());
    // The last step left m_other without a current seat, so this one comes from the replacement
    // just made. The group's own chooser is not touched, and both choosers now have a current
    // item.
    EXPECT_EQ(layout->m_other.GetCurrentSeat(), SeatImplOf(other));
    EXPECT_EQ(layout->GetChosenSeat(), SeatImplOf(seat));
}

// --- openshut ----------------------------------------------------------------------------

TEST_F(SectionControlsTest, AnOpenshutSectionOpensAndShutsItsFlip)
{
    RefPtr<IQuiControl> control = MakeKitControl("openshut", "o");
    IQuiOpenshut* section = KitAs<IQuiOpenshut>(control);
    auto* layout = dynamic_cast<CLKLayoutOpenshut*>(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> content = MakeKitFace(0xFF0000FF);
    section->SetOpenControl(content.Get());
    EXPECT_EQ(section->GetOpenControl(), content.Get());
    EXPECT_EQ(content->GetSeat(), section->GetOpenSeat());
    // Page 0 of the flip goes with open and page 1 with shut. The repeated {false, 1} catches a
    // SetOpen that toggles: the second false would then land on page 0.
    const struct
    {
        bool open;
        int32_t page;
    } steps[] = {{true, 0}, {false, 1}, {false, 1}, {true, 0}};
    for (const auto& step : steps) {
        section->SetOpen(step.open);
        EXPECT_EQ(section->IsOpen(), step.open);
        EXPECT_EQ(layout->GetFlip()->GetIndex(), step.page);
    }
}

TEST_F(SectionControlsTest, TheHeadIsOneActionButtonControl)
{
    RefPtr<IQuiControl> control = MakeKitControl("openshut", "o");
    IQuiOpenshut* section = KitAs<IQuiOpenshut>(control);
    IQuiControl* head = section->GetHeadControl();
    ASSERT_NE(head, nullptr);
    // The head is not made anew for a second call, so its address can be kept and compared for as
    // long as the section keeps it.
    EXPECT_EQ(section->GetHeadControl(), head);
    EXPECT_NE(KitAs<IQuiActionButton>(head), nullptr);
    EXPECT_STREQ(head->GetName(), "action_button");
    EXPECT_EQ(head->GetSeat(), section->GetHeadSeat());
    EXPECT_FALSE(section->IsHeadOptionSet());
    // The argument is not a plain flag: 1 sets the option, while 2, though not zero, takes it away
    // again.
    section->SetHeadOption(1);
    EXPECT_TRUE(section->IsHeadOptionSet());
    section->SetHeadOption(2);
    EXPECT_FALSE(section->IsHeadOptionSet());
}

TEST_F(SectionControlsTest, OpeningWithAChooserMakesTheHeadItsCurrentSeat)
{
    RefPtr<IQuiControl> control = MakeKitControl("openshut", "o");
    IQuiOpenshut* section = KitAs<IQuiOpenshut>(control);
    auto chooser = RefPtr<CQuiRadioChooser>::Adopt(NewQuiRadioChooser());
    section->SetChooser(chooser.Get());
    EXPECT_EQ(section->GetChooser(), chooser.Get());
    section->SetOpen(false);
    EXPECT_EQ(chooser->GetSelection(), nullptr);
    section->SetOpen(true);
    // The chooser holds the head's seat, not the seat of the open content. This is what lets
    // several sections share one chooser, as the task panel does below.
    EXPECT_EQ(chooser->GetSelection(), section->GetHeadSeat());
    EXPECT_TRUE(section->IsOpen());
    // The chooser is taken away while the head is still its current seat, so detaching has to work
    // on an open section.
    section->SetChooser(nullptr);
    EXPECT_EQ(section->GetChooser(), nullptr);
}

// --- task panel --------------------------------------------------------------------------

class TaskPanelTest : public ControlKitTest
{
protected:
    // Builds a panel with two sections once the base fixture is ready. seats[i] is the section
    // that holds contents[i], and the tests rely on that pairing.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("task_panel", "t");
        panel = KitAs<IQuiTaskPanel>(control);
        for (int i = 0; i < 2; ++i) {
            // The shift gives the faces different colours: 0xFF000080 for i = 0 and 0xFF008000 for
            // i = 1.
            contents.push_back(MakeKitFace(0xFF000000 | (0x80 << (8 * i))));
            seats.push_back(panel->AddSection(contents.back().Get(), false));
        }
    }

    // The index is not checked, so just 0 and 1 are valid. A section that a test adds itself is
    // not in seats and has to be looked up by the seat AddSection returned.
    IQuiOpenshut* Section(int index) { return KitAs<IQuiOpenshut>(panel->GetSectionControl(seats[index])); }

    RefPtr<IQuiControl> control;
    // A borrowed view of control, as are the entries in seats; none of them may be used after
    // control has let the panel go.
    IQuiTaskPanel* panel = nullptr;
    std::vector<RefPtr<IQuiControl>> contents;
    std::vector<IGPWidgetSeat*> seats;
};

TEST_F(TaskPanelTest, ASectionHoldsItsContentAndIsNamedOpenshut)
{
    for (int i = 0; i < 2; ++i) {
        IQuiOpenshut* section = Section(i);
        ASSERT_NE(section, nullptr) << i;
        EXPECT_STREQ(section->GetName(), "openshut");
        EXPECT_EQ(section->GetOpenControl(), contents[i].Get());
    }
    EXPECT_EQ(panel->AddSection(nullptr, false), nullptr);
    auto* box = dynamic_cast<CLKLayoutBox*>(WidgetFromControl(control.Get()));
    EXPECT_EQ(box->GetSizeModeSelector(), 1);
}

// Sections made before the chooser share it: one section is open at a time.
TEST_F(TaskPanelTest, ASingleOpenPanelKeepsOnlyTheLastOpenedSectionOpen)
{
    Section(0)->SetOpen(false);
    Section(1)->SetOpen(false);
    panel->SetSingleOpen(true);
    EXPECT_TRUE(panel->IsSingleOpen());
    // Tested before the comparison below, since two sections without a chooser would also compare
    // equal.
    EXPECT_NE(Section(0)->GetChooser(), nullptr);
    EXPECT_EQ(Section(0)->GetChooser(), Section(1)->GetChooser());
    Section(0)->SetOpen(true);
    EXPECT_TRUE(Section(0)->IsOpen());
    // Opening section 1 makes its head the current seat of the common chooser, and that shuts
    // section 0 without a call on it.
    Section(1)->SetOpen(true);
    EXPECT_TRUE(Section(1)->IsOpen());
    EXPECT_FALSE(Section(0)->IsOpen());

    // A section made now joins the same chooser.
    RefPtr<IQuiControl> third = MakeKitFace(0xFF0000FF);
    IGPWidgetSeat* seat = panel->AddSection(third.Get(), true);
    auto* late = KitAs<IQuiOpenshut>(panel->GetSectionControl(seat));
    EXPECT_EQ(late->GetChooser(), Section(0)->GetChooser());

    // Released once; the second release finds nothing (ASan watches).
    panel->SetSingleOpen(false);
    panel->SetSingleOpen(false);
    EXPECT_FALSE(panel->IsSingleOpen());
    EXPECT_EQ(Section(0)->GetChooser(), nullptr);
    // Section 1 is still open from before. With the chooser gone, opening section 0 no longer
    // shuts it, so both end up open.
    Section(0)->SetOpen(true);
    EXPECT_TRUE(Section(0)->IsOpen());
    EXPECT_TRUE(Section(1)->IsOpen());
}

TEST_F(TaskPanelTest, DirectionOneStacksTheSections)
{
    panel->SetDirection(1);
    EXPECT_EQ(panel->GetDirection(), 1);
    Seat(control.Get(), CGPRect{0, 0, 200, 180});
    // The rectangles are read only after a redraw, since changing the direction alone need not
    // have placed the seats yet.
    Redraw();
    CGPRect first;
    CGPRect second;
    SeatImplOf(seats[0])->GetOwnRect(&first);
    SeatImplOf(seats[1])->GetOwnRect(&second);
    // The comparison allows a gap between the sections; it demands only that they do not overlap
    // and share a left edge.
    EXPECT_GE(second.top, first.bottom);
    EXPECT_EQ(second.left, first.left);
    // A value outside the known directions is ignored, not cut down or stored: the 1 set before
    // remains.
    panel->SetDirection(255);
    EXPECT_EQ(panel->GetDirection(), 1);
    panel->SetDirection(0);
    Redraw();
    SeatImplOf(seats[0])->GetOwnRect(&first);
    SeatImplOf(seats[1])->GetOwnRect(&second);
    EXPECT_GE(second.left, first.right);
}

TEST_F(TaskPanelTest, SectionsAreRemovedOnlyFromThePanel)
{
    RefPtr<IQuiControl> other = MakeKitControl("task_panel", "other");
    RefPtr<IQuiControl> content = MakeKitFace(0xFF0000FF);
    IGPWidgetSeat* foreign = KitAs<IQuiTaskPanel>(other)->AddSection(content.Get(), false);
    panel->RemoveSection(foreign);
    panel->RemoveSection(nullptr);
    // The lookup refuses a foreign seat just as removal does, and the other panel still finds its
    // section there, so neither call reached across.
    EXPECT_EQ(panel->GetSectionControl(foreign), nullptr);
    EXPECT_NE(KitAs<IQuiTaskPanel>(other)->GetSectionControl(foreign), nullptr);
    panel->RemoveSection(seats[0]);
    auto* box = dynamic_cast<CLKLayoutBox*>(WidgetFromControl(control.Get()));
    // The second section now stands at index 0, which shows both that the first has gone and that
    // the two refused removals took nothing else.
    EXPECT_EQ(box->GetSeatAt(0), SeatImplOf(seats[1]));
}

} // namespace
