/*
 * Checks an open-shut section, made of a toggle and a two-page flip: page 0 holds the body and
 * page 1 stays empty, so open means page 0 is shown and shut means page 1. SetOpen, a press, a key
 * or the radio group can change the state, and the section reports the turn as its own events 13
 * and 14, in place of the flip's 17 and 18. Two subscribers, one on the section and one on the
 * container above, record what climbs. Tests that expect events call Start first, since without it
 * the state changes silently.
 */
#include "gui/layouts/openshut/CLKLayoutOpenshut.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/openshut/CLQOpenshutRadio.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/choosers/CWidgetRadioChooser.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestLayouts.h"

namespace {

const CGPRect kOpenshutSeat{10, 10, 110, 70};
inline constexpr uint32_t kOpenshutKeyEnter = 0x7F00000D;

// An open-shut section seated in a window root, with a subscriber on the section and one
// on the container above.
class CLKLayoutOpenshutTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        section->AddEventer(&heard, 0, false);
        top->AddEventer(&above, 0, false);
        Seat(section.Get(), kOpenshutSeat);
    }
    void TearDown() override
    {
        // The subscribers are passed by address and are declared after the section, so they are
        // destroyed before it. Removing them here ends both subscriptions while all three objects
        // still exist.
        section->RemoveEventer(&heard);
        top->RemoveEventer(&above);
        BehaviourRootTest::TearDown();
    }
    // The codes of the mouse, click, section and page events heard, in order; the section's
    // as "code:open" or "code:shut" after their "is_open".
    static std::vector<std::string> Told(const HearingEventer& eventer)
    {
        std::vector<std::string> told;
        for (const HeardEvent& event : eventer.m_heard) {
            const uint32_t code = event.code;
            // The code is unsigned, so the first comparison lets 0 to 3 through. Because 17 and 18
            // are kept as well, a list without them proves that no page event of the flip got past
            // the section.
            if (code > 3 && code != 6 && code != 13 && code != 14 && code != 17 && code != 18)
                continue;
            std::string line = std::to_string(code);
            // A 13 or 14 that carries no bag is written as the bare number, so it fails the
            // comparison with "13:open" or "13:shut" rather than reading through null.
            if ((code == 13 || code == 14) && event.bag)
                line += event.bag->GetBool("is_open") ? ":open" : ":shut";
            told.push_back(line);
        }
        return told;
    }
    // Hands the key straight to the toggle instead of sending it through the window, so what is
    // heard afterwards comes from the page turn alone. The result tells whether the toggle took
    // the key.
    bool PressEnter()
    {
        CWidgetKeyEvent record(&window, 1, Context(), root.Get());
        return section->GetToggle()->OnKey(kOpenshutKeyEnter, 0, 1, &record); // a key-down: state 1
    }

    RefPtr<CLKLayoutOpenshut> section = MakeRef<CLKLayoutOpenshut>(1u, 1u);
    HearingEventer heard;
    HearingEventer above;
};

TEST_F(CLKLayoutOpenshutTest, ANewSectionIsOpenWithAnEmptyBody)
{
    EXPECT_TRUE(section->IsOpen());
    EXPECT_EQ(section->GetSeatCount(), 2);
    ASSERT_NE(section->GetToggle(), nullptr);
    ASSERT_NE(section->GetFlip(), nullptr);
    EXPECT_EQ(section->GetToggle()->GetStateByte(), 0);
    EXPECT_EQ(section->GetFlip()->GetSeatCount(), 2);
    EXPECT_NE(section->GetBodySeat(), nullptr);
    EXPECT_EQ(section->GetBody(), nullptr);
    // Page 1 has a seat but no widget; showing this empty page is what shuts the section.
    EXPECT_EQ(section->GetFlip()->GetWidgetAt(1), nullptr);
    EXPECT_EQ(section->GetOwnDirection(), 1);
    EXPECT_EQ(section->GetValue(), 1u);
    // The first constructor argument decides the direction: 1 in the fixture's section, 0 here.
    EXPECT_EQ(MakeRef<CLKLayoutOpenshut>(0u, 1u)->GetOwnDirection(), 0);
}

TEST_F(CLKLayoutOpenshutTest, SetOpenRaisesTheSectionsEventsInsteadOfTheFlips)
{
    Start();
    section->SetOpen(false);
    EXPECT_FALSE(section->IsOpen());
    EXPECT_EQ(Told(heard), (std::vector<std::string>{"13:shut", "14:shut"}));
    EXPECT_EQ(Told(above), (std::vector<std::string>{"13:shut", "14:shut"}));
    // The page shown before is empty, so the flip names itself as the sender.
    for (const HeardEvent& event : heard.m_heard)
        EXPECT_EQ(event.sender, static_cast<IGPWidget2*>(section->GetFlip()));
    // The bound value is the index of the page shown, so it runs opposite to "open": 1 when shut,
    // 0 when open.
    EXPECT_EQ(section->GetToggle()->GetBindings()->GetList(0).value, 1);
    heard.m_heard.clear();
    // Setting the state it already has must raise nothing, or subscribers would be told of a turn
    // that did not happen.
    section->SetOpen(false);
    EXPECT_TRUE(heard.m_heard.empty());
    section->SetOpen(true);
    EXPECT_TRUE(section->IsOpen());
    EXPECT_EQ(Told(heard), (std::vector<std::string>{"13:open", "14:open"}));
    EXPECT_EQ(section->GetToggle()->GetBindings()->GetList(0).value, 0);
}

TEST_F(CLKLayoutOpenshutTest, PageEventsFromInsideTheBodyClimbUnchanged)
{
    auto body = MakeRef<CLKLayoutFlip>(false, false, 1u);
    auto first = MakeRef<QuietLeaf>(&log, "first");
    auto second = MakeRef<QuietLeaf>(&log, "second");
    (void)body->InsertChild(first.Get(), false);
    (void)body->InsertChild(second.Get(), false);
    // The body is itself a flip, so its page events carry the same codes as those of the section's
    // own flip. The section has to tell them apart by where they come from, not by code.
    section->SetBody(body.Get());
    Start();
    (void)body->SetCurrent(1, true);
    EXPECT_EQ(Told(heard), (std::vector<std::string>{"17", "18"}));
    EXPECT_TRUE(section->IsOpen());
    // Shutting names the body, the page shown before, as the sender.
    heard.m_heard.clear();
    section->SetOpen(false);
    ASSERT_EQ(Told(heard), (std::vector<std::string>{"13:shut", "14:shut"}));
    EXPECT_EQ(heard.m_heard[0].sender, static_cast<IGPWidget2*>(body.Get()));
}

TEST_F(CLKLayoutOpenshutTest, WithoutAWindowTheStateChangesSilently)
{
    // Start is left out on purpose: the page still turns, but no event is raised.
    section->SetOpen(false);
    EXPECT_FALSE(section->IsOpen());
    EXPECT_TRUE(heard.m_heard.empty());
}

TEST_F(CLKLayoutOpenshutTest, PressingTheToggleShutsThenOpens)
{
    auto look = MakeRef<FixedLeaf>(nullptr, "look", 100, 12);
    section->GetToggle()->SetInnerWidget(look.Get());
    Start();
    // The seat's size at its own origin: 110 - 10 = 100 wide and 70 - 10 = 60 high. The press at
    // (20, 15) lies 10 right of and 5 below the seat's corner, which is within the 100 x 12 look
    // of the toggle.
    const CGPRect own{0, 0, 100, 60};
    ArrangeWidget(section.Get(), &own, 0, nullptr);
    // The section starts open, so three presses give shut, open, shut.
    const std::vector<bool> states{false, true, false};
    for (bool open : states) {
        heard.m_heard.clear();
        above.m_heard.clear();
        // The scripted end of the drag has to be in place before the press, and lies at the same
        // point, so the press ends on the toggle.
        window.m_script = {TrackEnd(20, 15)};
        Press(CGPPoint(20, 15));
        EXPECT_EQ(section->IsOpen(), open);
        const std::string state = open ? ":open" : ":shut";
        // Press, drag end and release of the toggle climb; its click does not.
        EXPECT_EQ(Told(heard), (std::vector<std::string>{"1", "6", "13" + state, "14" + state, "3"}));
        EXPECT_EQ(Told(above), Told(heard));
    }
}

TEST_F(CLKLayoutOpenshutTest, TheEnterKeyOnTheToggleTurnsThePageWithoutAClickEvent)
{
    Start();
    EXPECT_TRUE(PressEnter());
    EXPECT_FALSE(section->IsOpen());
    EXPECT_EQ(Told(heard), (std::vector<std::string>{"13:shut", "14:shut"}));
    EXPECT_EQ(Told(above), Told(heard));
}

// The flip turned by its keys: the toggle's value follows the page at once, not only at the
// next arrangement, so that a press after it steps from the page shown.
TEST_F(CLKLayoutOpenshutTest, KeysTurningTheFlipKeepTheTogglesValue)
{
    struct Step
    {
        const char* name;
        uint32_t key;
        bool open;
    };
    // Each step starts from the page the one before it left: 0 to 1, back to 0, to 1, and back to
    // 0.
    const Step steps[] = {
        {"right: shut", 0x7F000027, false},
        {"home: open", 0x7F000024, true},
        {"end: shut", 0x7F000023, false},
        {"left: open", 0x7F000025, true},
    };
    Start();
    CLQOpenshutRadio* toggle = section->GetToggle();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        heard.m_heard.clear();
        CWidgetKeyEvent record(&window, 1, Context(), root.Get());
        EXPECT_TRUE(section->GetFlip()->OnKey(step.key, 0, 1, &record));
        EXPECT_EQ(section->IsOpen(), step.open);
        EXPECT_EQ(toggle->GetBindings()->GetList(0).value, step.open ? 0 : 1);
        const std::string state = step.open ? ":open" : ":shut";
        EXPECT_EQ(Told(heard), (std::vector<std::string>{"13" + state, "14" + state}))
            << "one turn told once";
    }
    // Enter on the toggle now steps from the page shown.
    EXPECT_TRUE(PressEnter());
    // The last step left page 0 shown, so Enter goes on to page 1. A toggle still holding the
    // value 1 would have stepped to 0 and left the section open.
    EXPECT_FALSE(section->IsOpen());
    EXPECT_EQ(toggle->GetBindings()->GetList(0).value, 1);
}

TEST_F(CLKLayoutOpenshutTest, TheBodySitsOnPageZero)
{
    auto body = MakeRef<QuietLeaf>(&log, "body");
    section->SetBody(body.Get());
    EXPECT_EQ(section->GetBody(), body.Get());
    EXPECT_EQ(section->GetBodySeat()->GetWidget(), body.Get());
    EXPECT_EQ(section->GetFlip()->GetWidgetAt(1), nullptr);
    section->SetBody(nullptr);
    EXPECT_EQ(section->GetBody(), nullptr);
    EXPECT_EQ(body->GetParent(), nullptr);
    // Clearing an already empty body is allowed, and the flip keeps both of its seats.
    section->SetBody(nullptr);
    EXPECT_EQ(section->GetFlip()->GetSeatCount(), 2);
}

TEST_F(CLKLayoutOpenshutTest, TheToggleAnswersTheSectionsStateAndItsGroupUnlessMarked)
{
    CLQOpenshutRadio* toggle = section->GetToggle();
    EXPECT_TRUE(toggle->IsChecked());
    section->SetOpen(false);
    EXPECT_FALSE(toggle->IsChecked());
    CWidgetRadioChooser group;
    toggle->SetRadioGroup(&group);
    EXPECT_EQ(toggle->GetRadioGroup(), &group);
    // State byte 1 hides the group without forgetting it: with state byte 2 the same group is
    // answered again.
    toggle->SetStateByte(1);
    EXPECT_EQ(toggle->GetRadioGroup(), nullptr);
    toggle->SetStateByte(2);
    EXPECT_EQ(toggle->GetRadioGroup(), &group);
    // A toggle outside a section is never checked.
    auto alone = MakeRef<CLQOpenshutRadio>(nullptr, 1u);
    EXPECT_FALSE(alone->IsChecked());
    // With no section to turn, the value given is not taken and the bound value stays 0.
    alone->SetValue(1, true);
    EXPECT_EQ(alone->GetBindings()->GetList(0).value, 0);
}

TEST_F(CLKLayoutOpenshutTest, TheTogglesValueOpensOnOneAndShutsOtherwise)
{
    struct Case
    {
        int32_t value;
        bool open;
    };
    // The value set here is a checked state, not a page index: 1 opens and leaves the bound value
    // at 0, while 0, 2 and -1 shut and leave it at 1. The -1 comes while the section is already
    // shut, and the last 1 shows that it can still be opened.
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        section->GetToggle()->SetValue(c.value, true);
        EXPECT_EQ(section->IsOpen(), c.open);
        EXPECT_EQ(section->GetToggle()->GetBindings()->GetList(0).value, c.open ? 0 : 1);
    }
}

TEST_F(CLKLayoutOpenshutTest, SectionsOfOneGroupOpenOneAtATime)
{
    CWidgetRadioChooser group;
    auto second = MakeRef<CLKLayoutOpenshut>(1u, 1u);
    IGPWidgetSeatImpl* seats[] = {section->GetToggle()->GetSeat(false), second->GetToggle()->GetSeat(false)};
    section->GetToggle()->SetRadioGroup(&group);
    second->GetToggle()->SetRadioGroup(&group);
    group.Select(seats[0], true);
    EXPECT_TRUE(section->IsOpen());
    // Both sections are built open, so it is this second selection that shows the group at work:
    // it has to shut the first section.
    group.Select(seats[1], true);
    EXPECT_FALSE(section->IsOpen());
    EXPECT_TRUE(second->IsOpen());
    // Locals go in reverse order, so the second section is released before the group; the group is
    // cleared while both toggles still exist.
    group.Clear(false);
}

TEST_F(CLKLayoutOpenshutTest, ACloneTurnsItsOwnFlip)
{
    // A new section is open, so a copy that comes out shut shows that the state was carried over.
    section->SetOpen(false);
    auto copy = RefPtr<CLKLayoutOpenshut>::Adopt(
        static_cast<CLKLayoutOpenshut*>(static_cast<IQXVObject*>(section->Clone(0))));
    ASSERT_TRUE(copy);
    ASSERT_NE(copy->GetFlip(), nullptr);
    ASSERT_NE(copy->GetFlip(), section->GetFlip());
    EXPECT_FALSE(copy->IsOpen());
    EXPECT_FALSE(copy->GetToggle()->GetBindings()->IsBound(section->GetFlip()));
    // If the copy's toggle were still tied to the original flip, this action would open the
    // original and leave the copy shut.
    copy->GetToggle()->OnAction(nullptr, nullptr);
    EXPECT_TRUE(copy->IsOpen());
    EXPECT_FALSE(section->IsOpen());
}

} // namespace
