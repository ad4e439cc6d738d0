/*
 * Checks a combo: a field that stretches beside a drop button of fixed width, where the button
 * opens a popup through a service. The fixture builds the combo over a static text, gives the
 * button an arrow and a logging popup service, then seats, starts and arranges it. Layout tests
 * read the spans of the two seats, and click tests press at window points and read what the
 * service logged. Positions depend on the last arrangement, so a test that changes the children
 * arranges again before it reads them.
 */
#include "gui/layouts/combo/CLQCombo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DropPopupDoubles.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

using ComboStatic = CLQStatic<RecordingTextEngine>;

const CGPRect kComboSeat{10, 10, 210, 30};

// A combo over a static text whose drop button shows a 16 x 16 arrow, seated at
// (10,10)-(210,30) of the window and arranged in 200 x 20; its drop button asks a popup
// service that logs what it shows.
class CLQComboTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        label = RefPtr<ComboStatic>::Adopt(new ComboStatic(0, nullptr, 1));
        label->SetText("Paris");
        // The combo gets only the field here and makes its drop button itself, which is why the
        // lines below reach the button through GetPopup.
        combo = RefPtr<CLQCombo>::Adopt(new CLQCombo(label.Get(), 1));
        // The public control completes the drop button with its popupper and its content.
        arrow = MakeRef<DrawnLeaf>(nullptr, "arrow", 16, 16);
        combo->GetPopup()->SetInnerWidget(arrow.Get());
        combo->GetPopup()->SetPopupper(service.Get());
        Seat(combo.Get(), kComboSeat);
        Start();
        Arrange();
    }
    void Arrange()
    {
        // The rectangle is in the combo's own coordinates and starts at 0, with the size of its
        // seat: 210 - 10 = 200 by 30 - 10 = 20.
        const CGPRect rect(0, 0, 200, 20);
        ArrangeWidget(combo.Get(), &rect, 0, nullptr);
    }

    RefPtr<ComboStatic> label;
    RefPtr<DrawnLeaf> arrow;
    RefPtr<CLQCombo> combo;
    // Created with the fixture, so it exists before SetUp hands it to the drop button.
    RefPtr<DropPopupService> service = RefPtr<DropPopupService>::Adopt(new DropPopupService());
};

TEST_F(CLQComboTest, TheFieldTakesTheWidthTheDropButtonLeaves)
{
    ASSERT_EQ(combo->GetSeatCount(), 2);
    EXPECT_EQ(combo->GetOwnDirection(), 0);
    EXPECT_EQ(combo->GetFieldWidget(), label.Get());
    EXPECT_EQ(combo->GetFirstWidget(), label.Get());
    EXPECT_EQ(combo->GetPopupWidget(), combo->GetLastWidget());
    EXPECT_NE(combo->GetPopup(), nullptr);
    EXPECT_EQ(combo->GetPopup()->GetPopupValue(), 0u);
    EXPECT_EQ(combo->GetFirstSeat()->GetArrangeType(0), 7);
    CSeatsArrangeSetting* setting = combo->GetArrangeSetting(false);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->GetSpan(false), 2);
    EXPECT_EQ(setting->GetSpan(true), 1);

    // Each pair is the start and end along the horizontal axis. The arrow is 16 wide, so the field
    // gets 200 - 16 = 184 and the button runs from there to 200.
    EXPECT_EQ(SpanOf(combo->GetFirstSeat(), 0), (std::make_pair(0, 184)));
    EXPECT_EQ(SpanOf(combo->GetLastSeat(), 0), (std::make_pair(184, 200)));
    // Wider or narrower, the button keeps its 16 px and the text stretches over the rest.
    const CGPRect wide(0, 0, 300, 20);
    ArrangeWidget(combo.Get(), &wide, 0, nullptr);
    EXPECT_EQ(SpanOf(combo->GetFirstSeat(), 0), (std::make_pair(0, 284)));
    EXPECT_EQ(SpanOf(combo->GetLastSeat(), 0), (std::make_pair(284, 300)));
}

TEST_F(CLQComboTest, AClickOnTheDropButtonOpensItsPopupOnce)
{
    CGPRect button;
    combo->GetPopupWidget()->GetRectInWindow(nullptr, &button);
    // The combo sits at (10, 10), so the button starts at 10 + 184 = 194. Its 16 px are centred in
    // the height of 20, which leaves 2 above and puts the top at 12.
    EXPECT_EQ(button, CGPRect(194, 12, 210, 28)) << "its 16 px centred across the 20";
    const CGPPoint middle((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    window.m_script = {TrackEnd(middle.x, middle.y)};
    Press(middle);
    EXPECT_EQ(service->m_popupper->m_calls, (std::vector<std::string>{"Start"}));
    ASSERT_EQ(service->m_anchors.size(), 1u);
    // The popup is anchored to the drop button, not to the whole combo.
    EXPECT_EQ(service->m_anchors[0], combo->GetPopupWidget());
    EXPECT_TRUE(combo->GetPopup()->ClosePopup());
    EXPECT_EQ(service->m_popupper->m_calls, (std::vector<std::string>{"Start", "Close 0"}));

    // A click on the field opens nothing.
    service->m_popupper->m_calls.clear();
    // x = 50 in the window is 40 within the combo, well inside the field's span of 0 to 184.
    window.m_script = {TrackEnd(50, 20)};
    Press(CGPPoint(50, 20));
    EXPECT_TRUE(service->m_popupper->m_calls.empty());
}

TEST_F(CLQComboTest, SetFieldWidgetReplacesTheFieldAndNeverTheButton)
{
    RefPtr<DrawnLeaf> other = MakeRef<DrawnLeaf>(nullptr, "other", 30, 20);
    // Remembered so that the checks can tell the same button from an equal new one.
    IGPWidgetImpl* button = combo->GetPopupWidget();
    combo->SetFieldWidget(other.Get());
    EXPECT_EQ(combo->GetFieldWidget(), other.Get());
    EXPECT_EQ(label->GetParent(), nullptr) << "the former field left";
    EXPECT_EQ(combo->GetPopupWidget(), button);
    EXPECT_EQ(combo->GetSeatCount(), 2);
    // Null is ignored and does not empty the seat; the field set before stays.
    combo->SetFieldWidget(nullptr);
    EXPECT_EQ(combo->GetFieldWidget(), other.Get());
    Arrange();
    // The new field is 30 wide by itself but is stretched to 184 as the text was: the stretching
    // belongs to the seat and survives a change of field.
    EXPECT_EQ(SpanOf(combo->GetFirstSeat(), 0), (std::make_pair(0, 184)));

    // A copy holds copies of both children and the same settings.
    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(combo->Clone(0));
    auto* copy = dynamic_cast<CLQCombo*>(made.Get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetFieldWidget(), nullptr);
    EXPECT_NE(copy->GetFieldWidget(), other.Get());
    ASSERT_NE(copy->GetPopup(), nullptr);
    EXPECT_NE(copy->GetPopupWidget(), button);
    EXPECT_EQ(copy->GetArrangeSetting(false)->GetSpan(false), 2);
    EXPECT_EQ(copy->GetFirstSeat()->GetArrangeType(0), 7);
}

TEST_F(CLQComboTest, WithoutAFieldTheFirstSeatWaitsEmpty)
{
    // With no field there are still two seats, so the button keeps the second place and a later
    // field goes into the first.
    RefPtr<CLQCombo> bare = RefPtr<CLQCombo>::Adopt(new CLQCombo(nullptr, 1));
    EXPECT_EQ(bare->GetSeatCount(), 2);
    EXPECT_EQ(bare->GetFieldWidget(), nullptr);
    EXPECT_NE(bare->GetPopup(), nullptr);
    const CGPRect rect(0, 0, 200, 20);
    // Arranging with an empty first seat has to work, since a combo may be laid out before it gets
    // its field.
    ArrangeWidget(bare.Get(), &rect, 0, nullptr);
    bare->SetFieldWidget(nullptr);
    EXPECT_EQ(bare->GetFieldWidget(), nullptr);

    RefPtr<DrawnLeaf> field = MakeRef<DrawnLeaf>(nullptr, "field", 40, 20);
    bare->SetFieldWidget(field.Get());
    EXPECT_EQ(bare->GetFieldWidget(), field.Get());
    EXPECT_EQ(bare->GetFirstSeat()->GetArrangeType(0), 7);
    EXPECT_NE(bare->GetPopup(), nullptr);
    ArrangeWidget(bare.Get(), &rect, 0, nullptr);
    // This button has no arrow and takes no width, so the field ends at 200 - 0 = 200.
    EXPECT_EQ(SpanOf(bare->GetFirstSeat(), 0).second, 200) << "a button without content measures 0";
}

} // namespace
