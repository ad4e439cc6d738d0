/*
 * Checks the default page painter, which draws a sheet with corner marks and a two pixel drop edge
 * and works out its size and content area. Values exist once as defaults and, where set, per page
 * in a record; GetEffectiveValues joins the two, and most tests look at the result through it.
 * Measure takes the page number from the context item, Draw from "page_no" in the bag, and
 * AdjustContentRect as an argument. Page numbers outside 0..1023 fall back to the defaults in each
 * of these checks.
 */
#include "gui/painting/painters/CLQPagePainterDefault.h"

#include <climits>
#include <string>

#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;
using Values = CLQPagePainterDefault::PageValues;

// Without a page the painter gets no context at all, rather than one with a null item. Both
// results start at INT_MIN, so a size that Measure failed to write would show up in the checks.
void Measure(CLQPagePainterDefault& painter, int* page, int& width, int& height)
{
    PainterContext context{0, nullptr, nullptr, page, nullptr};
    width = height = INT_MIN;
    painter.Measure(nullptr, &width, &height, page != nullptr ? &context : nullptr);
}

TEST(CLQPagePainterDefaultTest, MeasureReadsThePageNumberFromTheContextItem)
{
    CLQPagePainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1016);
    int width = 0;
    int height = 0;
    Measure(painter, nullptr, width, height);
    // The default page of 272 x 192 plus two pixels of drop edge each way.
    EXPECT_EQ(width, 274);
    EXPECT_EQ(height, 194);

    painter.SetPageSize(5, 1, 1);
    ASSERT_NE(painter.GetPageRecord(5), nullptr);
    // The size is raised to the minimum of 2 when it is stored, not when it is measured. With the
    // edge that measures 2 + 2 = 4.
    EXPECT_EQ(painter.GetPageRecord(5)->size[0], 2);
    EXPECT_EQ(painter.GetPageRecord(5)->size[1], 2);
    int five = 5;
    Measure(painter, &five, width, height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 4);
    int zero = 0;
    Measure(painter, &zero, width, height);
    // Page 0 has no record, so the size set for page 5 doesn't reach it.
    EXPECT_EQ(width, 274);
    // Each pointer may be null, the results included.
    painter.Measure(nullptr, nullptr, nullptr, nullptr);
}

// Per-page setters ignore pages outside 0..1023 and make no record for them.
TEST(CLQPagePainterDefaultTest, PerPageSettersIgnoreOtherPages)
{
    CLQPagePainterDefault painter;
    for (int32_t page : {-1, 1024, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(page);
        painter.SetBorderColor(page, 1);
        painter.SetBackColor(page, 1);
        painter.SetAngularLineColor(page, 1);
        painter.SetPageSize(page, 10, 10);
        painter.SetAngularMarkSize(page, 10, 10);
        painter.SetMargins(page, 10, 10, 10, 10);
        EXPECT_EQ(painter.GetPageRecord(page), nullptr);
        // An ignored page can still be asked for and answers with the default width.
        EXPECT_EQ(painter.GetEffectiveValues(page).size[0], 272);
    }
    painter.SetBackColor(1023, 0xFF0000FF);
    EXPECT_EQ(painter.GetEffectiveValues(1023).backColor, 0xFF0000FFu);
    // Setting one value makes a record for page 1023, the last valid one, but the values not set
    // there still come from the defaults.
    EXPECT_EQ(painter.GetEffectiveValues(1023).borderColor, 0xFF120000u);
    // Margins have a minimum of 2 as well: -5 and 1 are raised, while 3 is kept.
    painter.SetDefaultMargins(-5, 0, 1, 3);
    const Values values = painter.GetEffectiveValues(0);
    EXPECT_EQ(values.margins[0], 2);
    EXPECT_EQ(values.margins[2], 2);
    EXPECT_EQ(values.margins[3], 3);
}

TEST(CLQPagePainterDefaultTest, PropertyTexts)
{
    struct Case
    {
        const char* name;
        const char* value;
        int page;
        int margin; // the page's left margin afterwards
    };
    // A name is a property, optionally followed by a colon and a page; without the colon it sets
    // the default, which page 0 then shows. A left margin of 40 is the untouched default, so it
    // marks a text that was refused: an empty or non-numeric page, a page out of range, no
    // property name, an unknown one, three or five numbers instead of four, or a number too big
    // for an int.
    constexpr Case kCases[] = {
        {"margin:3", "10,10,10,10", 3, 10},       {"margin", "12,13,14,15", 0, 12},
        {"margin:", "10,10,10,10", 0, 40},        {":3", "10,10,10,10", 3, 40},
        {"margin:x", "10,10,10,10", 0, 40},       {"margin:2000", "10,10,10,10", 2000, 40},
        {"margin:3", "10,10,10", 3, 40},          {"margin:3", "10,10,10,10,10", 3, 40},
        {"margin:3", "99999999999,1,1,1", 3, 40}, {"nosuch:3", "10,10,10,10", 3, 40},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value);
        CLQPagePainterDefault painter;
        painter.SetPropertyText(c.name, c.value);
        EXPECT_EQ(painter.GetEffectiveValues(c.page).margins[0], c.margin);
    }
}

// String literals: the painter never writes into the caller's texts.
TEST(CLQPagePainterDefaultTest, BadPropertyTextsAreIgnored)
{
    // One painter takes the whole series, so a single value that got through would show in the
    // checks after it.
    CLQPagePainterDefault painter;
    painter.SetPropertyText("size:2000", "10,10");
    painter.SetPropertyText("size", "1,");
    painter.SetPropertyText("angular_line_size", "");
    painter.SetPropertyText("border_color", "nosuch");
    painter.SetPropertyText("back_color:5", "nosuch");
    painter.SetPropertyText(nullptr, "1,1");
    painter.SetPropertyText("size", nullptr);
    const std::string longValue(300, '7');
    painter.SetPropertyText("size", longValue.c_str());
    // The joined string is a temporary that lives until the call has returned, so the pointer is
    // good for the call.
    painter.SetPropertyText((std::string("margin:") + longValue).c_str(), "1,1,1,1");
    const Values values = painter.GetEffectiveValues(0);
    EXPECT_EQ(values.size[0], 272);
    EXPECT_EQ(values.size[1], 192);
    EXPECT_EQ(values.borderColor, 0xFF120000u);
    // The page number was valid but the colour wasn't, and a refused value must not leave an empty
    // record behind.
    EXPECT_EQ(painter.GetPageRecord(5), nullptr);

    // Good texts still work after the bad ones, and they pass the same minimum as the setters: 1
    // becomes 2, and 500 is kept.
    painter.SetPropertyText("size:7", "1,500");
    EXPECT_EQ(painter.GetEffectiveValues(7).size[0], 2);
    EXPECT_EQ(painter.GetEffectiveValues(7).size[1], 500);
    painter.SetPropertyText("border_color", "#FF0000");
    // Tests only that the text was accepted and changed the colour, not which value it became.
    EXPECT_NE(painter.GetDefaultBorderColor(), 0xFF120000u);
    painter.SetPropertyText("angular_line_size:1", "5,6");
    EXPECT_EQ(painter.GetEffectiveValues(1).markSize[1], 6);
}

// The spy's record of a solid line one unit wide, where just the ends and the colour vary.
std::string Line(int x1, int y1, int x2, int y2, const char* color)
{
    return "DrawLine " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
           std::to_string(y2) + ",pen(1,1,0," + color + ")";
}

// The calls for a 272 x 192 page with default values, in drawing order: background, eight mark
// lines, frame, drop edge. The marks meet at the corners of the margins, x = 40 and 272 - 40 =
// 232, y = 32 and 192 - 32 = 160. Those at the left and top span 24 pixels (16 to 40), those at
// the right and bottom 25 (232 to 257). The edge starts two pixels down and in, at 2, and fills
// columns 272 and 273 and rows 192 and 193.
Calls DefaultPage()
{
    return {"FillRect 0,0,272,192,brush(1,0,FFFFFFFF,FFFFFFFF)",
            Line(16, 32, 40, 32, "FFAAAAAA"),
            Line(40, 8, 40, 32, "FFAAAAAA"),
            Line(232, 32, 257, 32, "FFAAAAAA"),
            Line(232, 8, 232, 32, "FFAAAAAA"),
            Line(16, 160, 40, 160, "FFAAAAAA"),
            Line(40, 160, 40, 185, "FFAAAAAA"),
            Line(232, 160, 257, 160, "FFAAAAAA"),
            Line(232, 160, 232, 185, "FFAAAAAA"),
            "DrawRect 0,0,272,192,pen(1,1,0,FF120000)",
            Line(272, 2, 272, 192, "FF120000"),
            Line(273, 2, 273, 193, "FF120000"),
            Line(2, 192, 273, 192, "FF120000"),
            Line(2, 193, 273, 193, "FF120000")};
}

TEST(CLQPagePainterDefaultTest, DrawsThePageWithItsMarksAndDropEdge)
{
    CLQPagePainterDefault painter;
    // Page 5 gets margins of its own to show that they don't leak into the pages drawn below,
    // which have no record or no valid number.
    painter.SetMargins(5, 100, 100, 100, 100);
    const CGPRect rect(0, 0, 274, 194);
    struct Case
    {
        const char* name;
        int page; // under "page_no"; INT_MIN for no bag
    };
    constexpr Case kCases[] = {{"no bag", INT_MIN}, {"page 0", 0}, {"page 2000", 2000}, {"page -1", -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetInt("page_no", &c.page);
        PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
        SpySurface spy;
        painter.Draw(&spy, &rect, c.page == INT_MIN ? nullptr : &context);
        EXPECT_EQ(spy.calls, DefaultPage());
    }
}

TEST(CLQPagePainterDefaultTest, CoverDrawsNothing)
{
    CLQPagePainterDefault painter;
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const bool cover = true;
    // The flag suppresses the background and the frame too, not just the marks.
    bag->SetBool("cover", &cover);
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    SpySurface spy;
    const CGPRect rect(0, 0, 274, 194);
    painter.Draw(&spy, &rect, &context);
    EXPECT_TRUE(spy.calls.empty());
}

// Marks longer than the room left end inside the page; marks with no room are left out.
TEST(CLQPagePainterDefaultTest, MarksStayInsideThePage)
{
    CLQPagePainterDefault painter;
    painter.SetDefaultMargins(2, 2, 2, 2);
    painter.SetDefaultAngularMarkSize(50, 50);
    // Draw takes the page size from the rectangle: 22 less the edge of 2 leaves a page of 20 x 20,
    // whatever the default size is.
    const CGPRect rect(0, 0, 22, 22);
    SpySurface spy;
    painter.Draw(&spy, &rect, nullptr);
    // Cuts off the background at the front and, at the back, the frame and the four edge lines,
    // which leaves the eight mark lines.
    const Calls marks(spy.calls.begin() + 1, spy.calls.end() - 5);
    // The margins put the corners at 2 and 20 - 2 = 18. Marks of 50 would run far outside, so they
    // are cut at 1 on the left and top and at 20 on the right and bottom.
    const Calls expected{Line(1, 2, 2, 2, "FFAAAAAA"),     Line(2, 1, 2, 2, "FFAAAAAA"),
                         Line(18, 2, 20, 2, "FFAAAAAA"),   Line(18, 1, 18, 2, "FFAAAAAA"),
                         Line(1, 18, 2, 18, "FFAAAAAA"),   Line(2, 18, 2, 20, "FFAAAAAA"),
                         Line(18, 18, 20, 18, "FFAAAAAA"), Line(18, 18, 18, 20, "FFAAAAAA")};
    EXPECT_EQ(marks, expected);
}

TEST(CLQPagePainterDefaultTest, AdjustContentRectTakesTheMarginsAndTheEdge)
{
    CLQPagePainterDefault painter;
    painter.SetMargins(3, 10, 10, 10, 10);
    struct Case
    {
        const char* name;
        int page;
        CGPRect expected;
    };
    // The left and top move in by the margin plus one pixel for the frame: 40 + 1 = 41 and 32 + 1
    // = 33. The right and bottom lose the edge and the margin: 274 - 2 - 40 = 232 and 194 - 2 - 32
    // = 160. With page 3's margins of 10 that gives 11 and 262.
    const Case kCases[] = {
        {"defaults", 0, CGPRect(41, 33, 232, 160)},
        {"page 3", 3, CGPRect(11, 11, 262, 182)},
        {"page 1024", 1024, CGPRect(41, 33, 232, 160)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The rectangle is changed in place, so each case needs a new one.
        CGPRect rect(0, 0, 274, 194);
        painter.AdjustContentRect(nullptr, nullptr, &rect, c.page, nullptr);
        EXPECT_EQ(rect, c.expected);
    }
    // A null rectangle is accepted and leaves nothing to adjust.
    painter.AdjustContentRect(nullptr, nullptr, nullptr, 0, nullptr);
}

} // namespace
