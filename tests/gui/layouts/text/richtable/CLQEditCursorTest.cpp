/*
 * Checks an edit cursor that drives a caret bound to a widget. Focus and hiding together decide
 * whether the caret shows, and the rectangle decides where its seat is arranged. The last test
 * makes a cursor without a widget, where the same calls must have no effect.
 */
#include "gui/layouts/text/richtable/CLQEditCursor.h"

#include "common/object/MakeRef.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/seats/CWidgetSeatCursor.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestWidgets.h"

#include <gtest/gtest.h>

namespace edit_cursor_test {

class CLQEditCursorTest : public WidgetTest
{
protected:
    RefPtr<SizedLeaf> widget = MakeRef<SizedLeaf>(10, 10);
};

// The rectangle is 1 wide and 13 high, from (12, 30) to (13, 43). It must be found both in the
// cursor and in the caret's seat, so SetRect has to arrange the seat at once.
TEST_F(CLQEditCursorTest, CaretIsBoundAndArrangedAtTheRectangle)
{
    CLQEditCursor cursor(widget.Get());
    EXPECT_EQ(cursor.GetCaret().GetOwnerWidget(), widget.Get());
    ASSERT_NE(cursor.GetCaret().GetSeat(), nullptr);
    const CGPRect place(12, 30, 13, 43);
    cursor.SetRect(place);
    CGPRect arranged;
    cursor.GetCaret().GetSeat()->GetOwnRect(&arranged);
    EXPECT_EQ(arranged, place);
    EXPECT_EQ(cursor.GetRect(), place);
}

// The caret shows only while the widget has the focus and the cursor is not hidden.
TEST_F(CLQEditCursorTest, ShownWhileFocusedAndNotHidden)
{
    struct Step
    {
        const char* name;
        bool focused;
        bool hidden;
        bool shown;
    };
    constexpr Step kSteps[] = {
        {"made", false, false, false},       {"focused", true, false, true},
        {"hidden", true, true, false},       {"shown again", true, false, true},
        {"focus lost", false, false, false}, {"hidden without focus", false, true, false},
    };
    // One cursor goes through all the steps, so each step also tests the change from the state
    // before it.
    CLQEditCursor cursor(widget.Get());
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        cursor.SetFocus(step.focused);
        cursor.Hide(step.hidden);
        EXPECT_EQ(cursor.IsShown(), step.shown);
        // The seat's hidden flag and the flash count must follow the shown state together: endless
        // flashing while shown, 0 otherwise.
        EXPECT_EQ(cursor.GetCaret().GetSeat()->IsCaretHidden(), !step.shown);
        EXPECT_EQ(cursor.GetCaret().GetFlash()->GetCount(), step.shown ? kFlashEndless : 0);
        EXPECT_EQ(cursor.Draw(nullptr, nullptr, nullptr), false) << "no surface draws nothing";
    }
}

// Without a widget the caret gets no seat, so each of these calls has to cope with a null seat.
TEST_F(CLQEditCursorTest, UnboundCursorDoesNothing)
{
    CLQEditCursor cursor(nullptr);
    cursor.SetFocus(true);
    cursor.SetRect(CGPRect(1, 2, 3, 4));
    cursor.OnStateChanged(1, 0, 1);
    EXPECT_EQ(cursor.GetCaret().GetSeat(), nullptr);
    EXPECT_FALSE(cursor.Draw(nullptr, nullptr, nullptr));
}

} // namespace edit_cursor_test
