/*
 * Checks that the focus painter outlines a shape inside the given rectangle and that its settings
 * reach the drawing. The outline lies one pixel further out than the margins say: with the default
 * margins of 6, the rectangle 0,0,40,30 becomes 5,5,35,25.
 */
#include "gui/painting/painters/CLQFocuserPainterDefault.h"

#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

TEST(CLQFocuserPainterDefaultTest, OutlinesTheMarkInsideTheMarginsByShape)
{
    // Shape 4 has no outline of its own and is drawn as a rectangle, like 0.
    const struct
    {
        uint16_t shape;
        const char* drawn;
    } kCases[] = {
        {0, "DrawRect 5,5,35,25,pen(3,1,0,FF808080)"},
        {2, "DrawRoundRect 5,5,35,25,12,12,pen(3,1,0,FF808080)"},
        {3, "DrawEllipse 5,5,35,25,pen(3,1,0,FF808080)"},
        {4, "DrawRect 5,5,35,25,pen(3,1,0,FF808080)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.shape);
        CLQFocuserPainterDefault painter;
        painter.SetShape(c.shape);
        SpySurface spy;
        const CGPRect rect(0, 0, 40, 30);
        painter.Draw(&spy, &rect, nullptr);
        EXPECT_EQ(spy.calls, (Calls{c.drawn}));
    }
}

TEST(CLQFocuserPainterDefaultTest, FieldsAreKeptAndUsed)
{
    CLQFocuserPainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1014);
    EXPECT_STREQ(painter.GetTypeName(), "focuser");
    CGPEdge margins(-1, -1, -1, -1);
    painter.GetMargins(&margins);
    EXPECT_EQ(margins.left, 6);
    EXPECT_EQ(margins.bottom, 6);
    painter.SetPenWidth(2);
    painter.SetColor(0xFF010203);
    const CGPEdge set(0, 1, 2, 3);
    // The null call that follows must leave these margins in place. They give left 0 - 1 = -1, top
    // 1 - 1 = 0, right 40 - (2 - 1) = 39 and bottom 30 - (3 - 1) = 28.
    painter.SetMargins(&set);
    painter.SetMargins(nullptr);
    painter.GetMargins(nullptr);
    EXPECT_EQ(painter.GetPenWidth(), 2);
    EXPECT_EQ(painter.GetColor(), 0xFF010203u);
    SpySurface spy;
    const CGPRect rect(0, 0, 40, 30);
    painter.Draw(&spy, &rect, nullptr);
    EXPECT_EQ(spy.calls, (Calls{"DrawRect -1,0,39,28,pen(3,2,0,FF010203)"}));
}

} // namespace
