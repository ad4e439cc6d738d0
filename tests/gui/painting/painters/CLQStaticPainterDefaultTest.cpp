/*
 * Checks the static painter through TextMarkRun by comparing the recorded surface calls: where its
 * shortcut underline falls, and that its two stretch settings reach the parameter bag on a draw,
 * even one that puts nothing on the surface.
 */
#include "gui/painting/painters/CLQStaticPainterDefault.h"

#include "gui/painting/painters/TextMarkRun.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

TEST(CLQStaticPainterDefaultTest, ShortcutUnderlineAboveTheRectangle)
{
    CLQStaticPainterDefault painter;
    TextMarkRun run;
    EXPECT_EQ(run.Draw(painter, "shortcut", CGPRect(5, 10, 15, 20)),
              Calls{LineCall(5, 8, 14, 8, kTextColor)});
    // The one entry is the mark name, which Draw stores under "n".
    EXPECT_EQ(run.bag.GetCount(), 1); // no stretch flags for the shortcut
    run.context.item = nullptr;
    EXPECT_EQ(run.Draw(painter, "shortcut", CGPRect(5, 10, 15, 20)), Calls{});
}

TEST(CLQStaticPainterDefaultTest, StretchFlagsGoIntoTheBagBeforeTheMark)
{
    CLQStaticPainterDefault painter;
    EXPECT_STREQ(painter.GetTypeName(), "static");
    painter.SetStretch(true, true);
    painter.SetShowBaselines(true);
    TextMarkRun run;
    EXPECT_EQ(run.Draw(painter, "baseline", CGPRect(0, 10, 30, 20)),
              Calls{LineCall(0, 10, 30, 10, kTextColor, 3)});
    EXPECT_TRUE(run.bag.GetBool("stretch_x"));
    EXPECT_TRUE(run.bag.GetBool("stretch_y"));

    painter.SetStretch(false, true);
    // With "n" removed and a null mark, Draw puts no name back, yet stretch_x still changes to
    // false.
    run.bag.Remove("n");
    EXPECT_EQ(run.Draw(painter, nullptr, CGPRect(0, 10, 30, 20)), Calls{});
    EXPECT_FALSE(run.bag.GetBool("stretch_x"));
    EXPECT_TRUE(run.bag.GetBool("stretch_y"));

    run.context.params = nullptr;
    EXPECT_EQ(run.Draw(painter, nullptr, CGPRect(0, 10, 30, 20)), Calls{});
}

} // namespace
