/*
 * Checks that the default edit painter draws its selection background and keeps its options. A
 * TextMarkRun passes a named request to the painter and returns the recorded drawing calls, so a
 * request that draws nothing gives an empty list. The tests share no state; each makes its own
 * painter.
 */
#include "gui/painting/painters/CLQEditPainterDefault.h"

#include "gui/painting/painters/TextMarkRun.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

TEST(CLQEditPainterDefaultTest, SelectionMarks)
{
    CLQEditPainterDefault painter;
    TextMarkRun run;
    EXPECT_EQ(run.Draw(painter, "sel.back", CGPRect(1, 2, 30, 20)),
              Calls{FillCall(1, 2, 30, 20, 0xFFC56A31)});
    painter.SetSelectionBackColor(0xFF102030);
    EXPECT_EQ(painter.GetSelectionBackColor(), 0xFF102030u);
    EXPECT_EQ(run.Draw(painter, "sel.back", CGPRect(1, 2, 30, 20)),
              Calls{FillCall(1, 2, 30, 20, 0xFF102030)});
    EXPECT_EQ(run.Draw(painter, "sel.cover", CGPRect(1, 2, 30, 20)), Calls{});
    // The bag holds the request's name under "n". Without that entry, and with a null name, there
    // is nothing to match and nothing is drawn.
    run.bag.Remove("n");
    EXPECT_EQ(run.Draw(painter, nullptr, CGPRect(1, 2, 30, 20)), Calls{});
}

TEST(CLQEditPainterDefaultTest, OptionsStartClearAndAreKept)
{
    CLQEditPainterDefault painter;
    EXPECT_STREQ(painter.GetTypeName(), "edit");
    EXPECT_TRUE(painter.IsKindOf("EDIT"));
    EXPECT_FALSE(painter.GetShowBaselines());
    EXPECT_FALSE(painter.GetOption2());
    EXPECT_FALSE(painter.GetOption3());
    EXPECT_FALSE(painter.GetShowBlankMarks());
    EXPECT_EQ(painter.GetBaselineColor(), 0u);
    EXPECT_EQ(painter.GetNumberBackColor(), 0xFFA8A8A8u);
    EXPECT_EQ(painter.GetByteOption(), 0);
    painter.SetOption2(true);
    painter.SetOption3(true);
    painter.SetByteOption(7);
    EXPECT_TRUE(painter.GetOption2());
    EXPECT_TRUE(painter.GetOption3());
    EXPECT_EQ(painter.GetByteOption(), 7);
    // Clearing option 2 must leave option 3 set: the two flags are independent.
    painter.SetOption2(false);
    EXPECT_FALSE(painter.GetOption2());
    EXPECT_TRUE(painter.GetOption3());
}

} // namespace
