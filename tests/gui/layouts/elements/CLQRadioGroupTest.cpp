/*
 * Checks how a radio group reports the state of the member its chooser has selected. A report of
 * kind 0 writes that member's bound value as text into a receiver; with another kind or no chooser
 * the receiver keeps its text. The fixture's Report makes this visible by starting each receiver
 * as "untouched".
 */
#include "gui/layouts/elements/CLQRadioGroup.h"

#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/choosers/CWidgetRadioChooser.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A radio member whose bound value the test sets.
class MemberLeaf final : public FixedLeaf
{
public:
    MemberLeaf() : FixedLeaf(nullptr, "member", 5, 5) {}
    void GetBoundValue(IGPWidgetImpl*, uint32_t argument, int32_t* value) override
    {
        if (argument == 1)
            *value = bound;
    }
    int32_t bound = 0;
};

class CLQRadioGroupTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        // The selection refers to a seat of the list, so the chooser lets it go before the list
        // removes its seats.
        chooser.Clear(false);
        list->RemoveAllChildren(false);
        WidgetTest::TearDown();
    }
    // The receiver's text after the report: "untouched" unless the group set it.
    std::string Report(uint32_t kind)
    {
        RefPtr<CLQValue> receiver = MakeRef<CLQValue>("untouched", CLQValue::Flag::Clear);
        group->ReportState(kind, receiver.Get());
        const char* text = receiver->GetString();
        return text != nullptr ? text : "(null)";
    }

    RefPtr<CLQRadioGroup> group = MakeRef<CLQRadioGroup>(1u);
    CWidgetRadioChooser chooser;
    RefPtr<TestList> list = MakeRef<TestList>();
    RefPtr<MemberLeaf> member = MakeRef<MemberLeaf>();
};

TEST_F(CLQRadioGroupTest, ReportsTheSelectedMembersStateForKind0Only)
{
    EXPECT_EQ(Report(0), "untouched") << "no chooser";
    group->ReportState(0, nullptr);

    group->SetChooser(&chooser);
    EXPECT_EQ(group->GetChooser(), &chooser);
    EXPECT_EQ(Report(1), "untouched") << "kind 1";
    EXPECT_EQ(Report(0), "0") << "nothing selected";

    IGPWidgetSeatImpl* seat = list->InsertChild(member.Get(), false);
    chooser.Select(seat, false);
    EXPECT_EQ(Report(0), "0");
    // A bound value of 0 reads the same as no selection, so only the change to 1 proves that the
    // member is asked, and asked again at each report.
    member->bound = 1;
    EXPECT_EQ(Report(0), "1");

    group->SetChooser(nullptr);
    EXPECT_EQ(Report(0), "untouched");
}

} // namespace
