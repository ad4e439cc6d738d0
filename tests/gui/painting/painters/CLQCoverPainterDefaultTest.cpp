/*
 * Checks the placeholder drawing of the cover painter, a framed box crossed by two diagonals, and
 * that a missing rectangle draws nothing.
 */
#include "gui/painting/painters/CLQCoverPainterDefault.h"

#include "common/graphics/CGPRect.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// The same calls with and without the surface's own handier.
TEST(CLQCoverPainterDefaultTest, DrawsTheFrameAndTheDiagonalsOfTheMiddleHalf)
{
    for (bool handier : {true, false}) {
        SCOPED_TRACE(handier ? "handier" : "no handier");
        SpySurface spy;
        spy.offersHandier = handier;
        CLQCoverPainterDefault painter;
        const CGPRect rect(0, 0, 100, 60);
        painter.Draw(&spy, &rect, nullptr);
        // A quarter of each side is cut off: 100 / 4 = 25 and 60 / 4 = 15 leave (25,15,75,45). The
        // first diagonal starts one pixel further in, at (26,16); the second runs corner to
        // corner.
        const Calls expected{"DrawRect 25,15,75,45,pen(1,3,0,FF008000)",
                             "DrawLine 26,16,75,45,pen(3,1,0,FF800000)",
                             "DrawLine 25,45,75,15,pen(3,1,0,FF800000)"};
        EXPECT_EQ(spy.calls, expected);
    }
}

TEST(CLQCoverPainterDefaultTest, NamesAndMissingArguments)
{
    CLQCoverPainterDefault painter;
    EXPECT_STREQ(painter.GetTypeName(), "cover");
    // The kind is compared without regard to case, as the type name is "cover".
    EXPECT_TRUE(painter.IsKindOf("COVER"));
    SpySurface spy;
    painter.Draw(&spy, nullptr, nullptr);
    EXPECT_TRUE(spy.calls.empty());
}

} // namespace
