/*
 * Exercises a radio button whose look is a box row around a two-page flip, with page 1 standing
 * for checked. The fixture seats two such radios in a window root, binds a recording target to
 * each and listens to their event codes. The tests then click, arrange or turn pages, and compare
 * the chooser's current seat with what the targets and the listener recorded. Radios start without
 * a group, so a test that needs the shared chooser calls Group itself, and a test that clicks
 * calls Start first.
 */
#include "gui/layouts/radio/CLQRadio.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/choosers/CWidgetRadioChooser.h"

namespace {

const CGPRect kRadioOneSeat{10, 10, 40, 30};
const CGPRect kRadioTwoSeat{50, 10, 80, 30};

// Two radios seated side by side in a window root, each with a quiet target bound to its
// increment list (argument 1), so that what the chooser tells a radio shows at its target.
class CLQRadioTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        for (int index = 0; index < 2; ++index) {
            radios.push_back(MakeRef<CLQRadio>(1u));
            targets.push_back(MakeRef<QuietLeaf>(&log, "t" + std::to_string(index)));
            EXPECT_TRUE(radios.back()->BindIncrement(targets.back().Get(), 1, true));
            radios.back()->AddEventer(&heard, 0, false);
        }
        // Seated in the order of radios, so seats[i] is the seat of radios[i] in every test.
        seats.push_back(Seat(radios[0].Get(), kRadioOneSeat));
        seats.push_back(Seat(radios[1].Get(), kRadioTwoSeat));
    }
    void TearDown() override
    {
        // The radios were given the listener by address, so it is taken off each of them before
        // the base tears the root down.
        for (auto& radio : radios)
            radio->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }
    void Group()
    {
        for (auto& radio : radios)
            radio->SetRadioGroup(&group);
    }
    // Presses 5 units in from the seat's top left corner, so the first radio is hit at (15, 15)
    // and the second at (55, 15). The script that ends tracking at that same point has to be in
    // place before Press.
    void Click(const CGPRect& seat)
    {
        const CGPPoint point(seat.left + 5, seat.top + 5);
        window.m_script = {TrackEnd(point.x, point.y)};
        Press(point);
    }

    // The radios are handed the addresses of group and heard. Members are destroyed in reverse
    // order, so declaring these two first makes them outlive the references held in radios.
    CWidgetRadioChooser group;
    HearingEventer heard;
    std::vector<RefPtr<CLQRadio>> radios;
    std::vector<RefPtr<QuietLeaf>> targets;
    std::vector<IGPWidgetSeatImpl*> seats;
};

TEST_F(CLQRadioTest, TheLookIsARowOfThreeSeatsWithATwoPageFlipInTheMiddle)
{
    CLKLayoutBox* row = radios[0]->GetBox();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetSeatCount(), 3);
    EXPECT_EQ(row->GetWidgetAt(0), nullptr);
    EXPECT_EQ(row->GetWidgetAt(2), nullptr);
    CLKLayoutFlip* flip = radios[0]->GetFlip();
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->GetSeatCount(), 2);
    EXPECT_TRUE(flip->IsStacked());
    EXPECT_EQ(flip->GetIndex(), 0);
    EXPECT_EQ(radios[0]->GetRadioGroup(), nullptr);
}

// The flip keeps whatever index it is given, even -1 or INT_MAX with only two seats, so the
// checked state has to compare with 1 exactly. The closing case shows that an index out of range
// does not stop a later return to page 1.
TEST_F(CLQRadioTest, CheckedOnlyWhileTheFlipShowsPageOne)
{
    struct Case
    {
        int32_t page;
        bool checked;
    };
    const Case cases[] = {{1, true}, {0, false}, {-1, false}, {2, false}, {INT_MAX, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        (void)radios[0]->SelectPage(c.page, false);
        EXPECT_EQ(radios[0]->GetFlip()->GetIndex(), c.page);
        EXPECT_EQ(radios[0]->IsChecked(), c.checked);
    }
    // A radio built without a look has no flip to ask and counts as unchecked.
    auto bare = MakeRef<CLQRadioBase>(nullptr, 1u);
    EXPECT_FALSE(bare->IsChecked());
}

TEST_F(CLQRadioTest, WithoutAGroupAClickIsThePlainActionButtonsClick)
{
    Start();
    Click(kRadioOneSeat);
    EXPECT_EQ(targets[0]->m_bound, (std::vector<std::string>{"button,1,1,true"}));
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 6, 2, 3}));
    EXPECT_EQ(group.GetCurrentSeat(), nullptr);
}

TEST_F(CLQRadioTest, AClickOnAGroupedRadioSelectsItsSeatAndLetsTheOtherGo)
{
    Group();
    // Gives the first radio a selection to lose. What this told its target is then cleared, so
    // that only messages caused by the click are compared.
    group.Select(seats[0], false);
    targets[0]->m_bound.clear();
    Start();
    Click(kRadioTwoSeat);
    EXPECT_EQ(group.GetCurrentSeat(), seats[1]);
    // The chooser told the radio let go 0 and the chosen one 1; the action ran nowhere.
    EXPECT_EQ(targets[0]->m_bound, (std::vector<std::string>{"button,1,0,true"}));
    EXPECT_EQ(targets[1]->m_bound, (std::vector<std::string>{"button,1,1,true"}));
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 6, 2, 3}));
    // Clicking the chosen radio again changes nothing.
    Click(kRadioTwoSeat);
    EXPECT_EQ(group.GetCurrentSeat(), seats[1]);
    EXPECT_EQ(targets[1]->m_bound.size(), 1u);
}

// A mark of 2 on the seat stops the click after codes 1 and 6 and nothing is selected, while 1 and
// 0 both let it through.
TEST_F(CLQRadioTest, AGroupedRadioSelectsOnlyWhileItsParentsReportItEnabled)
{
    struct Case
    {
        const char* name;
        uint8_t mark;
        bool selected;
        std::vector<uint32_t> codes;
    };
    const Case cases[] = {
        {"state 2", 2, false, {1, 6}},
        {"state 1", 1, true, {1, 6, 2, 3}},
        {"no answer", 0, true, {1, 6, 2, 3}},
    };
    Group();
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, since otherwise the seat chosen by the second case would still be
        // current and the third would pass without selecting anything.
        group.Clear(false);
        heard.m_heard.clear();
        seats[0]->SetMark(c.mark);
        Click(kRadioOneSeat);
        EXPECT_EQ(group.GetCurrentSeat(), c.selected ? seats[0] : nullptr);
        EXPECT_EQ(heard.Codes(), c.codes);
    }
}

TEST_F(CLQRadioTest, OfTwoCheckedRadiosTheLastArrangedIsSelected)
{
    Group();
    for (auto& radio : radios)
        (void)radio->SelectPage(1, false);
    ArrangeWidget(radios[0].Get(), &kRadioOneSeat, 0, nullptr);
    EXPECT_EQ(group.GetCurrentSeat(), seats[0]);
    ArrangeWidget(radios[1].Get(), &kRadioTwoSeat, 0, nullptr);
    EXPECT_EQ(group.GetCurrentSeat(), seats[1]);
    // The first radio was let go, without any event.
    EXPECT_EQ(targets[0]->m_bound.back(), "button,1,0,true");
    (void)radios[1]->SelectPage(0, false);
    // Arranging selects a checked radio but never lets one go: the second radio is back on page 0,
    // yet its seat stays current.
    ArrangeWidget(radios[1].Get(), &kRadioTwoSeat, 0, nullptr);
    EXPECT_EQ(group.GetCurrentSeat(), seats[1]);
    EXPECT_TRUE(heard.m_heard.empty());
}

// Both conditions are needed. The first radio is checked but has no group when arranged, and the
// second has a group but is unchecked. Joining the group later selects nothing by itself, although
// the first radio is still on page 1.
TEST_F(CLQRadioTest, AnUncheckedOrUngroupedRadioSelectsNothingWhenArranged)
{
    (void)radios[0]->SelectPage(1, false);
    ArrangeWidget(radios[0].Get(), &kRadioOneSeat, 0, nullptr);
    EXPECT_EQ(group.GetCurrentSeat(), nullptr);
    Group();
    ArrangeWidget(radios[1].Get(), &kRadioTwoSeat, 0, nullptr);
    EXPECT_EQ(group.GetCurrentSeat(), nullptr);
}

TEST_F(CLQRadioTest, TheGroupIsFoundInARadioAbove)
{
    // An outer radio whose look holds the inner one.
    auto inner = MakeRef<CLQRadio>(1u);
    auto look = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    IGPWidgetSeatImpl* innerSeat = look->InsertChild(inner.Get(), false);
    auto outer = MakeRef<CLQRadioBase>(look.Get(), 1u);
    // The inner radio has no group of its own, so the answer comes from the radio above it,
    // through the box between them. A group set on the inner radio itself takes precedence.
    EXPECT_EQ(inner->GetRadioGroup(), nullptr);
    outer->SetRadioGroup(&group);
    EXPECT_EQ(inner->GetRadioGroup(), &group);
    CWidgetRadioChooser own;
    inner->SetRadioGroup(&own);
    EXPECT_EQ(inner->GetRadioGroup(), &own);
    // Brings back the lookup through the parents, and also leaves the inner radio without the
    // address of own, which is destroyed before the widgets.
    inner->SetRadioGroup(nullptr);
    (void)inner->SelectPage(1, false);
    const CGPRect rect{0, 0, 30, 20};
    ArrangeWidget(inner.Get(), &rect, 0, nullptr);
    EXPECT_EQ(group.GetCurrentSeat(), innerSeat);
    // The widgets and their seats end with this test while group lives on in the fixture, so it
    // must not keep innerSeat as its current seat.
    group.Clear(false);
}

TEST_F(CLQRadioTest, TheStateByteIsReportedAndTakenForKindOneOnly)
{
    CLQRadio& radio = *radios[0];
    radio.SetStateByte(0x5A);
    // Both receivers start at 0, so a byte that is still 0 afterwards shows that the call wrote
    // nothing.
    RefPtr<IBDValue> receiver = MakeRef<CLQValue>(CLQValue::Flag::Clear, int16_t{0});
    radio.ReportState(1, receiver.Get());
    EXPECT_EQ(receiver->GetByte(), 0x5A);
    RefPtr<IBDValue> other = MakeRef<CLQValue>(CLQValue::Flag::Clear, int16_t{0});
    radio.ReportState(2, other.Get());
    EXPECT_EQ(other->GetByte(), 0);
    radio.ReportState(1, nullptr);

    RefPtr<IBDValue> sender = MakeRef<CLQValue>(CLQValue::Flag::Clear, int16_t{0});
    const uint8_t sent = 0xC3;
    sender->SetByte(&sent);
    radio.AcceptState(2, sender.Get());
    EXPECT_EQ(radio.GetStateByte(), 0x5A);
    radio.AcceptState(1, nullptr);
    EXPECT_EQ(radio.GetStateByte(), 0x5A);
    radio.AcceptState(1, sender.Get());
    EXPECT_EQ(radio.GetStateByte(), 0xC3);
    // The state byte is the count word's own byte: the count (the test's and the seat's
    // references) is untouched.
    radio.AddRef();
    // The count goes from 2 to 3 and back, and Release returns what is left.
    EXPECT_EQ(radio.Release(), 2);
    EXPECT_EQ(radio.GetStateByte(), 0xC3);
}

TEST_F(CLQRadioTest, MarginsGoToTheRowAndACloneKeepsItsLookAndGroup)
{
    Group();
    radios[0]->SetMargins(1, 2, 3, 4);
    int8_t margins[4] = {0, 0, 0, 0};
    radios[0]->GetBox()->GetMargins(margins);
    EXPECT_EQ(std::vector<int8_t>(margins, margins + 4), (std::vector<int8_t>{1, 2, 3, 4}));
    (void)radios[0]->SelectPage(1, false);
    auto* copy = dynamic_cast<CLQRadio*>(static_cast<IQXVObject*>(radios[0]->Clone(0)));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetFlip(), nullptr);
    EXPECT_NE(copy->GetFlip(), radios[0]->GetFlip());
    EXPECT_EQ(copy->GetRadioGroup(), &group);
    EXPECT_TRUE(copy->IsChecked());
    // The clone is held by a plain pointer, so its reference is given back by hand.
    copy->Release();
}

} // namespace
