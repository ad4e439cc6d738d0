/*
 * Checks the two separator painters that share a base class, by the lines they log on a
 * SpySurface. The default one draws its two colours as neighbouring lines around the middle, while
 * the money one starts at the top edge and uses the first colour for both. A line that would fall
 * outside the rectangle is left out.
 */
#include "gui/painting/painters/CLQSeparatorPainterBase.h"

#include "common/graphics/CGPRect.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefaultMoney.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// Without a context widget the lines are horizontal. The vertical cases are drawn for
// widgets of either direction in the toolkit's tests.
TEST(CLQSeparatorPainterBaseTest, HorizontalLinesLieOnTheMiddleOrTheLeadingEdge)
{
    const std::string first = "pen(1,1,0,FF8A8A8A)";
    const std::string second = "pen(1,1,0,FFDFDFDF)";
    CLQSeparatorPainterDefault separator;
    CLQSeparatorPainterDefaultMoney money;
    // The default painter's first line fits top + (height - 1) / 2: height 2 gives 0 and height 11
    // gives 5. The second lies one below and is dropped where that reaches the bottom, as at
    // height 1 or at INT32_MAX.
    const struct
    {
        const char* name;
        CLQSeparatorPainterBase* painter;
        CGPRect rect;
        Calls drawn;
    } kCases[] = {
        {"two high",
         &separator,
         CGPRect(0, 0, 10, 2),
         {"DrawLine 0,0,10,0," + first, "DrawLine 0,1,10,1," + second}},
        {"one high", &separator, CGPRect(0, 0, 10, 1), {"DrawLine 0,0,10,0," + first}},
        {"eleven high",
         &separator,
         CGPRect(0, 0, 10, 11),
         {"DrawLine 0,5,10,5," + first, "DrawLine 0,6,10,6," + second}},
        {"money, two high",
         &money,
         CGPRect(0, 3, 10, 9),
         {"DrawLine 0,3,10,3," + first, "DrawLine 0,4,10,4," + first}},
        {"money, one high", &money, CGPRect(0, 3, 10, 4), {"DrawLine 0,3,10,3," + first}},
        {"at the range's end",
         &separator,
         CGPRect(0, INT32_MAX - 1, 10, INT32_MAX),
         {"DrawLine 0,2147483646,10,2147483646," + first}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SpySurface spy;
        c.painter->Draw(&spy, &c.rect, nullptr);
        EXPECT_EQ(spy.calls, c.drawn);
    }
}

TEST(CLQSeparatorPainterBaseTest, KindNamesAndColours)
{
    CLQSeparatorPainterDefault separator;
    CLQSeparatorPainterDefaultMoney money;
    EXPECT_EQ(separator.GetKind(), 1007);
    EXPECT_EQ(money.GetKind(), 1007);
    EXPECT_STREQ(separator.GetTypeName(), "separator");
    // The name is matched without regard to case.
    EXPECT_TRUE(separator.IsKindOf("Separator"));
    EXPECT_STREQ(money.GetTypeName(), "");
    // Both painters report kind 1007, but the money one has an empty type name and does not answer
    // to the other's.
    EXPECT_FALSE(money.IsKindOf("separator"));
    money.SetFirstColor(1);
    money.SetSecondColor(2);
    EXPECT_EQ(money.GetFirstColor(), 1u);
    EXPECT_EQ(money.GetSecondColor(), 2u);
    // Colours belong to each painter object, so setting them on money leaves the defaults here.
    EXPECT_EQ(separator.GetFirstColor(), 0xFF8A8A8Au);
    EXPECT_EQ(separator.GetSecondColor(), 0xFFDFDFDFu);
}

} // namespace
