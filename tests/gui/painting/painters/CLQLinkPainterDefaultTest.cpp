/*
 * Checks the line that the link painter draws between two rectangles, read from the property bag
 * as "rect1" and "rect2". The first test covers the choice of sides for each relative position,
 * the second the defaults and coordinates near the limits of int. The painter gets no drawing
 * rectangle, since the bag holds the geometry.
 */
#include "gui/painting/painters/CLQLinkPainterDefault.h"

#include <climits>

#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// The line from the first rectangle (0, 0, 20, 10) to the second, in colour 0xFF0000FF.
TEST(CLQLinkPainterDefaultTest, JoinsTheFacingSides)
{
    struct Case
    {
        const char* name;
        CGPRect second;
        const char* expected;
    };
    // Right and bottom lie just outside a rectangle, so a line on those sides ends one pixel
    // earlier: the first rectangle's bottom middle is (10, 9), not (10, 10). If the second lies
    // below left, the line leaves the bottom and meets its right side at (-20 - 1, 35). For
    // overlapping rectangles the bottoms decide: equal ones join the centres, a higher second
    // bottom leads to its left side at 5, a lower one to its right side at 30 - 1 = 29.
    const Case kCases[] = {
        {"below", CGPRect(0, 30, 20, 40), "DrawLine 10,9,10,30,pen(1,1,0,FF0000FF)"},
        {"below left", CGPRect(-40, 30, -20, 40), "DrawLine 10,9,-21,35,pen(1,1,0,FF0000FF)"},
        {"below right", CGPRect(40, 30, 60, 40), "DrawLine 10,9,40,35,pen(1,1,0,FF0000FF)"},
        {"right", CGPRect(40, 0, 60, 10), "DrawLine 19,5,40,5,pen(1,1,0,FF0000FF)"},
        {"left", CGPRect(-40, 0, -20, 10), "DrawLine 0,5,-21,5,pen(1,1,0,FF0000FF)"},
        {"above", CGPRect(0, -40, 20, -30), "DrawLine 10,0,10,-31,pen(1,1,0,FF0000FF)"},
        {"above left", CGPRect(-40, -40, -20, -30), "DrawLine 10,0,-21,-35,pen(1,1,0,FF0000FF)"},
        {"above right", CGPRect(40, -40, 60, -30), "DrawLine 10,0,40,-35,pen(1,1,0,FF0000FF)"},
        {"inside, equal bottoms", CGPRect(5, 0, 15, 10), "DrawLine 10,5,10,5,pen(1,1,0,FF0000FF)"},
        {"overlapping, higher bottom", CGPRect(5, 2, 30, 8), "DrawLine 10,9,5,5,pen(1,1,0,FF0000FF)"},
        {"overlapping, lower bottom", CGPRect(5, 2, 30, 10 + 2), "DrawLine 10,9,29,7,pen(1,1,0,FF0000FF)"},
    };
    CLQLinkPainterDefault painter;
    painter.SetColor(0xFF0000FF);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetRect("rect1", CGPRect(0, 0, 20, 10));
        bag->SetRect("rect2", c.second);
        PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
        SpySurface spy;
        painter.Draw(&spy, nullptr, &context);
        EXPECT_EQ(spy.calls, Calls{c.expected});
    }
}

// Missing rectangles are empty ones at the origin, joined centre to centre; far-out
// rectangles do not overflow the middles.
TEST(CLQLinkPainterDefaultTest, MissingAndExtremeRectangles)
{
    CLQLinkPainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1006);
    EXPECT_EQ(painter.GetColor(), 0u);
    SpySurface spy;
    // No context and an empty bag must give the same line. The colour was never set, so the pen
    // has colour 0.
    painter.Draw(&spy, nullptr, nullptr);
    auto empty = MakeRef<CLQBDPropBag>(CaseFold::Off);
    PainterContext context{0, nullptr, nullptr, nullptr, empty.Get()};
    painter.Draw(&spy, nullptr, &context);
    EXPECT_EQ(spy.calls,
              (Calls{"DrawLine 0,0,0,0,pen(1,1,0,00000000)", "DrawLine 0,0,0,0,pen(1,1,0,00000000)"}));

    auto far = MakeRef<CLQBDPropBag>(CaseFold::Off);
    // Adding INT_MAX - 1 and INT_MAX, or INT_MIN and INT_MIN + 2, doesn't fit into an int, so a
    // middle can't be taken as a plain int sum divided by two. Just the number of calls is
    // checked, not the coordinates.
    far->SetRect("rect1", CGPRect(INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX));
    far->SetRect("rect2", CGPRect(INT_MIN, INT_MIN, INT_MIN + 2, INT_MIN + 2));
    context.params = far.Get();
    // The spy keeps adding to its list, so the two earlier lines have to go before counting.
    spy.calls.clear();
    painter.Draw(&spy, nullptr, &context);
    EXPECT_EQ(spy.calls.size(), 1u);
}

} // namespace
