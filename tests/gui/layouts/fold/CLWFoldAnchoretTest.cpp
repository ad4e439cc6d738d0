/*
 * Checks how folds open and close, once through action buttons bound to an anchoret and once by
 * moving the fold node directly. Each real change must send one arrange request up to the top
 * widget, and a move that leaves the state alone must send none. The top's record is not cleared
 * between steps, so the expected request counts in the tables are running totals.
 */
#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQActionButton.h"
#include "gui/widgets/anchorets/CLQAnchoret.h"
#include "gui/widgets/fold/CLWFold.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Counts over everything the top has recorded so far, skipping requests of other codes.
int ArrangeRequests(const TestTop& top)
{
    int count = 0;
    for (const TestTop::Reached& reached : top.m_reached)
        count += reached.code == kRequestArrange ? 1 : 0;
    return count;
}

// A fold in a window-like top whose only fold stands behind a kind-1 anchoret: action
// buttons bound to the anchoret with the fold argument open and close the range.
TEST(CLWFoldAnchoretTest, ActionButtonsOpenAndCloseTheFoldThroughItsAnchoret)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestWidget> content = MakeRef<TestWidget>();
    RefPtr<CLWFold> fold = MakeRef<CLWFold>(content.Get(), 1u);
    RefPtr<CLQAnchoret> anchoret = MakeRef<CLQAnchoret>(kAnchoretFoldKind, 1u);
    CLWFold::CFoldNode* node = fold->AddFold(kFoldAlongY, 10, 20, anchoret.Get(), false);
    ASSERT_NE(node, nullptr);
    top->Adopt(fold.Get());
    RefPtr<CLQActionButton> opener = MakeRef<CLQActionButton>(nullptr, 1u);
    RefPtr<CLQActionButton> closer = MakeRef<CLQActionButton>(nullptr, 1u);
    ASSERT_TRUE(opener->BindIncrement(anchoret.Get(), kAnchoretFoldArgument, true));
    ASSERT_TRUE(closer->BindDecrement(anchoret.Get(), kAnchoretFoldArgument, true));
    EXPECT_FALSE(node->IsExpanded());

    struct Step
    {
        const char* name;
        CLQActionButton* button;
        bool open;
        int32_t value;
        int requests;
    };
    // The fold starts closed, so both steps are real changes: the first brings the total to 1 and
    // the second to 2. Swapping them would make the first a move without effect.
    const Step kSteps[] = {
        {"list 0 opens", opener.Get(), true, 1, 1},
        {"list 1 closes", closer.Get(), false, 0, 2},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.button->OnAction(nullptr, nullptr);
        EXPECT_EQ(node->IsExpanded(), step.open);
        EXPECT_EQ(node->IsFoldOpen(), step.open);
        // Neither 0 nor 1, so a call that leaves the variable unwritten fails the comparison.
        int32_t value = -7;
        anchoret->GetBoundValue(nullptr, kAnchoretFoldArgument, &value);
        EXPECT_EQ(value, step.value);
        // Starts as the opposite of the expected answer for the same reason.
        bool expanded = !step.open;
        anchoret->IsBoundHidden(nullptr, kAnchoretFoldArgument, 0, &expanded);
        EXPECT_EQ(expanded, step.open);
        EXPECT_EQ(ArrangeRequests(*top), step.requests);
    }
    top->Drop(fold.Get());
}

// Moves by zero or towards the state the fold is in change nothing and ask for nothing.
TEST(CLWFoldAnchoretTest, AMoveThatChangesNothingAsksNothing)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<CLWFold> fold = MakeRef<CLWFold>(nullptr, 1u);
    CLWFold::CFoldNode* node = fold->AddFold(kFoldAlongX, 0, 5, nullptr, true);
    ASSERT_NE(node, nullptr);
    top->Adopt(fold.Get());
    struct Case
    {
        const char* name;
        int32_t value;
        bool openAfter;
        int requests;
    };
    // Only the sign of the value counts: INT32_MAX opens as any positive number would, and -1
    // closes. Each row starts from the state the row before left, so the totals run 0, 0, 1, 1, 1,
    // 2 and the order of the rows matters.
    constexpr Case kCases[] = {
        {"zero while closed", 0, false, 0},    {"negative while closed", INT32_MIN, false, 0},
        {"largest opens", INT32_MAX, true, 1}, {"positive while open", 1, true, 1},
        {"zero while open", 0, true, 1},       {"negative closes", -1, false, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        node->Move(c.value, false);
        EXPECT_EQ(node->IsExpanded(), c.openAfter);
        EXPECT_EQ(ArrangeRequests(*top), c.requests);
    }
    top->Drop(fold.Get());
}

} // namespace
