/*
 * Checks that a layout box and the selection chooser attached to it keep the same selection.
 * Prepare builds a row of three seats and hooks up the chooser. A test then drives the selection
 * from one side, by keys, a rectangle, a seat's layer or the chooser's own Select, and reads the
 * result through Selected, SelectionEvents or GetLayer. The fixture owns the chooser and hands the
 * box a plain pointer, so the order in which box, chooser and listener are detached matters.
 */
#include "gui/layouts/box/CLKLayoutBox.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

namespace {

constexpr uint32_t kKeyEnd = 0x7f000023;
constexpr uint32_t kKeyHome = 0x7f000024;
constexpr uint32_t kShift = 0x20;

class CLKLayoutBoxSelectTest : public LayoutBoxTest
{
protected:
    // The chooser is a member of this class and the box is inherited, so C++ destroys the chooser
    // first. Detaching here keeps the box from holding a dead pointer during its own teardown.
    ~CLKLayoutBoxSelectTest() override
    {
        // The chooser outlives its box's use of it.
        if (box)
            box->SetItemData(nullptr);
    }

    // A chooser, enabled, over leaves A, B, C arranged in (0, 0, 200, 50).
    void Prepare(bool multiple)
    {
        seats = AddThree();
        Arrange(CGPRect(0, 0, 200, 50));
        // Assigning destroys the previous chooser, so a test that calls Prepare again must first
        // detach the old one from its box.
        chooser = std::make_unique<CWidgetSelectionChooser>(multiple);
        box->SetItemData(chooser.get());
        // Zero means on: 1 is the value that switches the chooser off, as the first test shows.
        box->SetChooserEnabled(0);
    }
    // The names of the selected seats' leaves, in selection order.
    std::vector<std::string> Selected()
    {
        std::vector<std::string> names;
        // The iterator is given back through its own Destroy, so an early return added before that
        // call would leave it behind.
        IQXVObjectIterator* chosen = chooser->NewIterator();
        for (chosen->First(0); !chosen->IsEnd(0); chosen->Next())
            names.push_back(NameIn(static_cast<IGPWidgetSeatImpl*>(chosen->GetCurrent())));
        chosen->Destroy();
        return names;
    }
    // Picks the two selection events out of the recorded codes and then empties the whole log, so
    // a call reports only what came since the last one and drops other codes unread.
    std::vector<uint32_t> SelectionEvents()
    {
        std::vector<uint32_t> codes;
        for (uint32_t code : eventer.m_codes) {
            if (code == kEventSelectionChanging || code == kEventSelectionChanged)
                codes.push_back(code);
        }
        eventer.m_codes.clear();
        return codes;
    }

    std::unique_ptr<CWidgetSelectionChooser> chooser;
    std::vector<IGPWidgetSeatImpl*> seats;
    RecordingEventer eventer;
};

TEST_F(CLKLayoutBoxSelectTest, TheChooserIsAnsweredWhileEnabled)
{
    Prepare(false);
    EXPECT_EQ(box->GetChooser(), chooser.get());
    EXPECT_EQ(box->GetChildChooser(0, 0), chooser.get());
    box->SetChooserEnabled(1);
    EXPECT_EQ(box->GetChildChooser(0, 0), nullptr);
    EXPECT_FALSE(box->SelectFirst(nullptr, false));
    box->SetChooserEnabled(2);
    EXPECT_EQ(box->GetChildChooser(0, 0), chooser.get());
    // Made with no chooser, the box answers none, enabled or not.
    RefPtr<CLKLayoutBox> plain = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    EXPECT_EQ(plain->GetChildChooser(0, 0), nullptr);
    plain->SetChooserEnabled(0);
    EXPECT_EQ(plain->GetChildChooser(0, 0), nullptr);
}

TEST_F(CLKLayoutBoxSelectTest, HomeAndEndSelectTheEndsAndTheArrowsAreLeftToSubclasses)
{
    Prepare(false);
    // The eventer belongs to this fixture and is destroyed before the inherited box, so the test
    // has to remove it at its end.
    box->AddEventer(&eventer, 0, false);
    EXPECT_TRUE(box->OnKey(kKeyHome, 0, 0, nullptr));
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
    EXPECT_EQ(SelectionEvents(), (std::vector<uint32_t>{kEventSelectionChanging, kEventSelectionChanged}));
    EXPECT_TRUE(box->OnKey(kKeyEnd, 0, 0, nullptr));
    EXPECT_EQ(Selected(), std::vector<std::string>{"C"});
    EXPECT_EQ(chooser->GetCurrentSeat(), seats[2]);
    EXPECT_EQ(SelectionEvents(), (std::vector<uint32_t>{kEventSelectionChanging, kEventSelectionChanged}));
    // The box takes the arrow keys, answering true, yet moves no selection and sends no event; the
    // key tried after the loop is not taken at all.
    for (uint32_t arrow = 0x7f000025; arrow <= 0x7f000028; ++arrow) {
        SCOPED_TRACE(arrow);
        EXPECT_TRUE(box->OnKey(arrow, 0, 0, nullptr));
        EXPECT_EQ(Selected(), std::vector<std::string>{"C"});
    }
    EXPECT_FALSE(box->OnKey(0x7f000041, 0, 0, nullptr));
    EXPECT_TRUE(SelectionEvents().empty());

    // Without a chooser no key is taken.
    box->SetItemData(nullptr);
    for (uint32_t key : {kKeyEnd, kKeyHome, 0x7f000025u, 0x7f000026u, 0x7f000027u, 0x7f000028u, 0x7f000041u})
        EXPECT_FALSE(box->OnKey(key, 0, 0, nullptr)) << key;
    EXPECT_FALSE(box->SelectLast(nullptr, false));
    box->RemoveEventer(&eventer);
}

TEST_F(CLKLayoutBoxSelectTest, ShiftExtendsTheSelection)
{
    Prepare(true);
    EXPECT_TRUE(box->OnKey(kKeyHome, 0, 0, nullptr));
    // Shift adds the end seat to what is selected and does not fill the range: B, between A and C,
    // stays out.
    EXPECT_TRUE(box->OnKey(kKeyEnd, kShift, 0, nullptr));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(box->OnKey(kKeyEnd, 0, 0, nullptr));
    EXPECT_EQ(Selected(), std::vector<std::string>{"C"});
    EXPECT_EQ(seats[0]->GetLayer(), 1);
    EXPECT_EQ(seats[2]->GetLayer(), kLayerSelected);
}

TEST_F(CLKLayoutBoxSelectTest, ARectangleSelectsTheSeatsItMeets)
{
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    // The rectangles are given by their edges. From 12 to 42 misses A, which ends at 10, and meets
    // B and C. A single chooser wants one seat that contains the whole rectangle: 12 lies before
    // B's start at 15, so nothing is chosen, while 16 to 30 fits inside B.
    struct Case
    {
        const char* name;
        bool multiple;
        CGPRect rect;
        std::vector<std::string> selected;
    };
    // The seats span x [0,10], [15,35], [40,70].
    const Case cases[] = {
        {"multiple: overlapping", true, CGPRect(12, 1, 42, 4), {"B", "C"}},
        {"single: none contains it", false, CGPRect(12, 1, 42, 4), {}},
        {"single: the seat that contains it", false, CGPRect(16, 1, 30, 4), {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBox(0);
        Prepare(c.multiple);
        // A starts out selected, so each case also shows that the old selection is dropped, even
        // when the rectangle finds no seat.
        chooser->Select(seats[0], false);
        EXPECT_TRUE(box->SelectInRect(&c.rect, &event, true));
        EXPECT_EQ(Selected(), c.selected);
        // Detached here because the next MakeBox and Prepare replace both the box and the chooser.
        box->SetItemData(nullptr);
    }
    // Not applied: answered at once, nothing changes.
    MakeBox(0);
    Prepare(true);
    chooser->Select(seats[0], false);
    const CGPRect everything(0, 0, 200, 50);
    EXPECT_TRUE(box->SelectInRect(&everything, &event, false));
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
    EXPECT_FALSE(box->SelectInRect(nullptr, &event, true));
    box->SetChooserEnabled(1);
    EXPECT_FALSE(box->SelectInRect(&everything, &event, true));
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
}

TEST_F(CLKLayoutBoxSelectTest, TheChooserFollowsTheLayersOfTheChildren)
{
    Prepare(true);
    // Layer 2 puts a seat into the chooser and layer 1 takes it out; the second argument decides
    // whether the box is told.
    seats[1]->SetLayer(2, true, nullptr, 0);
    EXPECT_EQ(Selected(), std::vector<std::string>{"B"});
    seats[2]->SetLayer(2, true, nullptr, 0);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"B", "C"}));
    seats[1]->SetLayer(1, true, nullptr, 0);
    EXPECT_EQ(Selected(), std::vector<std::string>{"C"});
    // With the flag byte the old selection is cleared first.
    seats[0]->SetLayer(2, true, nullptr, 1);
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
    EXPECT_EQ(seats[2]->GetLayer(), 1);
    // Without telling, the box hears nothing.
    seats[1]->SetLayer(2, false, nullptr, 0);
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
    // Switching the chooser on or off marks the seats of layer 2 in it again; while it is
    // off it hears nothing.
    box->SetChooserEnabled(1);
    // B joins only now: it took layer 2 silently above, and the switch picks it up from its layer.
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "B"}));
    seats[2]->SetLayer(2, true, nullptr, 0);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "B"}));
    box->SetChooserEnabled(0);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "B", "C"}));
}

// A single chooser's own Select sets the layer that brings request 14 to the box: the box
// must not select again, or the chooser would let the seat go and take it without end.
TEST_F(CLKLayoutBoxSelectTest, ASingleChooserSettlesOnOneSeat)
{
    Prepare(false);
    EXPECT_TRUE(box->SelectFirst(nullptr, false));
    EXPECT_TRUE(box->SelectLast(nullptr, true));
    EXPECT_EQ(Selected(), std::vector<std::string>{"C"});
    seats[1]->SetLayer(2, true, nullptr, 0);
    EXPECT_EQ(Selected(), std::vector<std::string>{"B"});
    EXPECT_EQ(seats[2]->GetLayer(), 1);
    chooser->Select(seats[0], true);
    EXPECT_EQ(Selected(), std::vector<std::string>{"A"});
    EXPECT_EQ(seats[1]->GetLayer(), 1);
}

TEST_F(CLKLayoutBoxSelectTest, ACloneMarksItsSelectedSeatsInTheSharedChooser)
{
    Prepare(true);
    chooser->Select(seats[1], false);
    auto copy = RefPtr<CLKLayoutBox>::Adopt(static_cast<CLKLayoutBox*>(box->Clone(1)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetChooser(), chooser.get());
    EXPECT_EQ(copy->GetChildChooser(0, 0), chooser.get());
    // The two names stand for two seats, the original's B and the copy's B, because both boxes
    // mark their seats in one chooser.
    EXPECT_EQ(Selected(), (std::vector<std::string>{"B", "B"}));
    EXPECT_TRUE(chooser->IsSelected(copy->GetSeatAt(1)));
    copy->SetItemData(nullptr);
    // Emptied while the copy's seats still exist, since the chooser outlives the copy.
    chooser->Clear(false);
}

} // namespace
