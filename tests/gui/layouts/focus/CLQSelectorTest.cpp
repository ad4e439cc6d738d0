/*
 * Presses on two selector widgets and checks which seat the chooser handed in through SetItemData
 * then holds as current. With a button inside the first selector, the button's seat is chosen; a
 * press on the second selector chooses the selector's own seat. The events heard from the selector
 * show the selection taking place within the click. The chooser belongs to the test and not to the
 * selector, so the pressing tests set the item data back to null before they end.
 */
#include "gui/layouts/focus/CLQSelector.h"

#include <memory>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/focus/CLQSelector2.h"
#include "gui/layouts/focus/FocusDoubles.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"

namespace {

class CLQSelectorTest : public BehaviourRootTest
{
};

TEST_F(CLQSelectorTest, AButtonInsideSelectsItsSeatThroughTheSelectorsChooser)
{
    auto chooser = std::make_unique<CWidgetSelectionChooser>(false);
    RefPtr<FocusBox> box = MakeRef<FocusBox>(&log, "box");
    RefPtr<CLQSelector> selector = MakeRef<CLQSelector>(box.Get(), 1u);
    RefPtr<QuietLeaf> face = MakeRef<QuietLeaf>(&log, "face");
    RefPtr<CLQButton> button = MakeRef<CLQButton>(face.Get(), 1u);
    button->SetSelectOnClick(true);
    // The button takes 60 by 20 at the box's corner and the selector is seated at (10, 50), so the
    // press at (20, 60) falls 10 units inside the button on both axes.
    IGPWidgetSeatImpl* buttonSeat = box->Add(button.Get(), CGPRect(0, 0, 60, 20));
    Seat(selector.Get(), CGPRect(10, 50, 210, 70));
    HearingEventer selectorHeard;
    selector->AddEventer(&selectorHeard, 0, false);
    Start();

    // Without a chooser the click selects nothing.
    window.m_script = {TrackEnd(20, 60)};
    Press(CGPPoint(20, 60));
    EXPECT_EQ(selectorHeard.Codes(), (std::vector<uint32_t>{1, 6, 2, 3}));

    selector->SetItemData(chooser.get());
    EXPECT_EQ(selector->GetItemData(), chooser.get());
    EXPECT_EQ(selector->GetChildChooser(0, 0), chooser.get());
    selectorHeard.m_heard.clear();
    window.m_script = {TrackEnd(20, 60)};
    Press(CGPPoint(20, 60));
    // The same click now carries 15 and 16 between 6 and 2; without a chooser those two codes are
    // missing.
    EXPECT_EQ(selectorHeard.Codes(), (std::vector<uint32_t>{1, 6, 15, 16, 2, 3}));
    EXPECT_EQ(chooser->GetCurrentSeat(), buttonSeat);

    selector->SetItemData(nullptr);
    selector->RemoveEventer(&selectorHeard);
    box->Clear();
}

TEST_F(CLQSelectorTest, AClickOnTheSecondSelectorSelectsItsOwnSeat)
{
    auto chooser = std::make_unique<CWidgetSelectionChooser>(false);
    RefPtr<QuietLeaf> face = MakeRef<QuietLeaf>(&log, "face");
    RefPtr<CLQSelector2> selector = MakeRef<CLQSelector2>(face.Get(), 1u);
    EXPECT_TRUE(selector->IsTypeOf(4));
    selector->SetItemData(chooser.get());
    IGPWidgetSeatImpl* own = Seat(selector.Get(), CGPRect(10, 50, 210, 70));
    HearingEventer heard;
    selector->AddEventer(&heard, 0, false);
    Start();

    window.m_script = {TrackEnd(20, 60)};
    Press(CGPPoint(20, 60));
    EXPECT_EQ(chooser->GetCurrentSeat(), own);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{1, 15, 16, 2, 3}));
    EXPECT_EQ(selector->GetSelectionSource(), chooser.get());
    EXPECT_EQ(selector->GetChildChooser(0, 0), chooser.get());

    selector->SetItemData(nullptr);
    selector->RemoveEventer(&heard);
}

TEST_F(CLQSelectorTest, ClonesKeepTheChooser)
{
    // Declared first and so destroyed last: the selectors and their copies still hold this pointer
    // when they are released, since no item data is cleared here.
    auto chooser = std::make_unique<CWidgetSelectionChooser>(false);
    RefPtr<CLQSelector> first = MakeRef<CLQSelector>(nullptr, 1u);
    RefPtr<CLQSelector2> second = MakeRef<CLQSelector2>(nullptr, 1u);
    first->SetItemData(chooser.get());
    second->SetItemData(chooser.get());
    auto firstCopy = RefPtr<CLQSelector>::Adopt(static_cast<CLQSelector*>(first->Clone(1)));
    auto secondCopy = RefPtr<CLQSelector2>::Adopt(static_cast<CLQSelector2*>(second->Clone(1)));
    ASSERT_TRUE(firstCopy);
    ASSERT_TRUE(secondCopy);
    EXPECT_EQ(firstCopy->GetItemData(), chooser.get());
    EXPECT_EQ(secondCopy->GetItemData(), chooser.get());
}

} // namespace
