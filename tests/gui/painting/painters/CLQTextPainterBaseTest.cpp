/*
 * Draws the text painter's marks by name and compares the exact calls left on the spy surface.
 * TextMarkRun.Draw stores the mark name in the bag under "n" and clears the spy first, so a
 * returned log covers one draw, while the other parameters stay in the bag for later draws of the
 * same run. Measuring bypasses that helper and calls the painter directly. The mark table is
 * checked on its own, without a painter.
 */
#include "gui/painting/painters/CLQTextPainterBase.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/TextMarkRun.h"
#include "gui/painting/support/CallRecorder.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

TEST(CLQTextPainterBaseTest, MarkTableIsSortedWithoutDuplicates)
{
    const auto table = CLQTextPainterBase::GetMarkTable();
    // Starting at 1 gives each name a predecessor. The comparison is strict, so a repeated name
    // fails just like one out of order.
    for (size_t i = 1; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_LT(std::strcmp(table[i - 1].name, table[i].name), 0);
    }
}

TEST(CLQTextPainterBaseTest, GreyOfTheTextColour)
{
    EXPECT_EQ(TextMarkGrey(kTextColor), kTextGrey);
}

TEST(CLQTextPainterBaseTest, Baseline)
{
    CLQEditPainterDefault painter;
    TextMarkRun run;
    const CGPRect rect(0, 10, 30, 20);
    // Baselines are off until SetShowBaselines, so the first draw leaves no call.
    EXPECT_EQ(run.Draw(painter, "baseline", rect), Calls{});
    painter.SetShowBaselines(true);
    EXPECT_EQ(run.Draw(painter, "baseline", rect), Calls{LineCall(0, 10, 30, 10, kTextColor, 3)});
    // Until a baseline colour is set, the line takes the text colour of the item font; afterwards
    // the set colour wins. The line follows the top edge, y 10, in both cases.
    painter.SetBaselineColor(0xFF00FF00);
    EXPECT_EQ(run.Draw(painter, "baseline", rect), Calls{LineCall(0, 10, 30, 10, 0xFF00FF00, 3)});
    EXPECT_EQ(painter.GetBaselineColor(), 0xFF00FF00u);
    EXPECT_TRUE(painter.GetShowBaselines());
}

TEST(CLQTextPainterBaseTest, UnderlineAndStrikeout)
{
    struct Case
    {
        const char* name;
        const char* mark;
        uint8_t size;
        int space;
        std::string expected;
    };
    // The rectangle is 30 x 20 and space is added to its right edge: 30 + 4 = 34. Sizes 0 and 1
    // give a line, larger ones a filled band. An underline of size 3 ends at 19 and starts at 19 -
    // 3 = 16; a strikeout of size 4 lies around the middle, 8 to 12. In the last case the top is
    // 19 - 255 = -236 and the right edge 30 - 100 = -70, left of the left edge, and the values
    // reach the surface unclamped.
    const Case kCases[] = {
        {"underline line", "underline", 1, 4, LineCall(0, 19, 34, 19, kTextColor)},
        {"underline size 0", "underline", 0, 4, LineCall(0, 19, 34, 19, kTextColor)},
        {"underline band", "underline", 3, 4, FillCall(0, 16, 34, 19, kTextColor)},
        {"strikeout line", "strikeout", 1, 4, LineCall(0, 9, 34, 9, kTextColor)},
        {"strikeout band", "strikeout", 4, 0, FillCall(0, 8, 30, 12, kTextColor)},
        {"size 255, space -100", "underline", 255, -100, FillCall(0, -236, -70, 19, kTextColor)},
    };
    CLQEditPainterDefault painter;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TextMarkRun run;
        run.SetByte("size", c.size);
        run.SetInt("space", c.space);
        EXPECT_EQ(run.Draw(painter, c.mark, CGPRect(0, 0, 30, 20)), Calls{c.expected});
    }
}

TEST(CLQTextPainterBaseTest, BlankTabEnterCollapse)
{
    CLQEditPainterDefault painter;
    TextMarkRun run;
    EXPECT_EQ(run.Draw(painter, "blank", CGPRect(0, 0, 10, 10)), Calls{});
    // Blank marks have their own switch, off by default. The mark is a bracket: a line along y 9
    // with a tick from y 7 to 9 at each end.
    painter.SetShowBlankMarks(true);
    EXPECT_EQ(run.Draw(painter, "blank", CGPRect(0, 0, 10, 10)),
              (Calls{LineCall(0, 9, 10, 9, kTextGrey), LineCall(0, 7, 0, 9, kTextGrey),
                     LineCall(10, 7, 10, 9, kTextGrey)}));

    // A "last" tab ends at x 18 instead of 19 and gets four single pixels, two above and two below
    // y 5, which form the arrow head.
    run.SetBool("last", true);
    EXPECT_EQ(run.Draw(painter, "tab", CGPRect(0, 0, 20, 10)),
              (Calls{LineCall(1, 5, 18, 5, kTextGrey), "SetPixel 16,3," + Hex(kTextGrey),
                     "SetPixel 17,4," + Hex(kTextGrey), "SetPixel 17,6," + Hex(kTextGrey),
                     "SetPixel 16,7," + Hex(kTextGrey)}));
    run.SetBool("last", false);
    EXPECT_EQ(run.Draw(painter, "tab", CGPRect(0, 0, 20, 10)), Calls{LineCall(1, 5, 19, 5, kTextGrey)});

    // The first two lines, at x 2 and 3, grow from 2 to 4 units in height and form a head pointing
    // left; the other two are the shaft along y 17 and its upright at x 7.
    EXPECT_EQ(run.Draw(painter, "enter", CGPRect(0, 0, 20, 20)),
              (Calls{LineCall(2, 16, 2, 18, kTextGrey), LineCall(3, 15, 3, 19, kTextGrey),
                     LineCall(1, 17, 7, 17, kTextGrey), LineCall(7, 12, 7, 17, kTextGrey)}));
    // The box is the rectangle shrunk by 1 on each side, and the vertical line stands at its
    // middle, x 10.
    EXPECT_EQ(run.Draw(painter, "collapse", CGPRect(0, 0, 20, 20)),
              (Calls{LineCall(10, 3, 10, 17, kTextGrey), "DrawRect 1,1,19,19," + PenText(1, 1, kTextGrey)}));
}

TEST(CLQTextPainterBaseTest, NumbersAndTheirBackground)
{
    CLQEditPainterDefault painter;
    TextMarkRun run;
    const std::string font = SpySurface::Ptr(&run.font);
    // The text is the index plus one, so index 0 reads "1". The largest int32 has to read
    // 2147483648, which means the sum cannot be done in 32-bit signed arithmetic.
    run.SetInt("index", 0);
    const Calls number = run.Draw(painter, "num", CGPRect(0, 0, 20, 10));
    ASSERT_EQ(number.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this checks the
    // rectangle and text and leaves the rest of the call open.
    EXPECT_EQ(number[0].rfind("DrawText (0,0,20,10),\"1\",", 0), 0u) << number[0];
    run.SetInt("index", 2147483647);
    const Calls last = run.Draw(painter, "num", CGPRect(0, 0, 20, 10));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_NE(last[0].find("\"2147483648\""), std::string::npos) << last[0];

    // With interval 5 and index still 2147483647 from above, a line of pen style 3 follows the
    // fill. The "left" flag places it on the right edge, x 20; clearing the flag moves it to x 0.
    run.SetInt("interval", 5);
    run.SetBool("left", true);
    EXPECT_EQ(run.Draw(painter, "num.back", CGPRect(0, 0, 20, 10)),
              (Calls{FillCall(0, 0, 20, 10, 0xFFA8A8A8), LineCall(20, 1, 20, 10, 0xFF00A800, 3)}));
    run.SetBool("left", false);
    EXPECT_EQ(run.Draw(painter, "num.back", CGPRect(0, 0, 20, 10)),
              (Calls{FillCall(0, 0, 20, 10, 0xFFA8A8A8), LineCall(0, 1, 0, 10, 0xFF00A800, 3)}));
    // Interval 0 drops the separating line, and the set colour replaces the default fill.
    run.SetInt("interval", 0);
    painter.SetNumberBackColor(0xFF112233);
    EXPECT_EQ(run.Draw(painter, "num.back", CGPRect(0, 0, 20, 10)),
              Calls{FillCall(0, 0, 20, 10, 0xFF112233)});
    EXPECT_EQ(run.Draw(painter, "num.cover", CGPRect(0, 0, 20, 10)), Calls{});
}

TEST(CLQTextPainterBaseTest, Bullets)
{
    struct Case
    {
        const char* name;
        int type;
        int interval;
        Calls expected;
    };
    const std::string fill = Hex(kTextColor) + "," + Hex(kTextColor);
    // The rectangle's middle is (10, 15). The round bullet is 18 across, from 1 to 19 and 6 to 24;
    // the square is 16 across; the diamond's corners lie 9 away from the middle. Interval 6
    // shrinks the round one to 12 across, keeping its left edge at 1 and its vertical middle at
    // 15: 15 - 6 = 9 to 15 + 6 = 21.
    const Case kCases[] = {
        {"none", 0, 0, {}},
        {"square",
         2,
         0,
         {"DrawAndFillRect 2,7,18,23," + PenText(1, 1, kTextColor) + "," + BrushText(kTextColor)}},
        {"diamond",
         3,
         0,
         {"DrawAndFillPolygon [(1,15) (10,24) (19,15) (10,6)]," + PenText(1, 1, kTextColor) + "," +
          BrushText(kTextColor)}},
        {"round",
         1,
         0,
         {"DrawAndFillEllipse 1,6,19,24," + PenText(1, 1, kTextColor) + "," + BrushText(kTextColor)}},
        {"round, interval 6",
         1,
         6,
         {"DrawAndFillEllipse 1,9,13,21," + PenText(1, 1, kTextColor) + "," + BrushText(kTextColor)}},
    };
    CLQEditPainterDefault painter;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TextMarkRun run;
        run.SetInt("type", c.type);
        run.SetInt("interval", c.interval);
        EXPECT_EQ(run.Draw(painter, "bullet", CGPRect(0, 0, 20, 30)), c.expected);
    }
}

TEST(CLQTextPainterBaseTest, NumberedBulletsFormatTheIndex)
{
    struct Case
    {
        int type;
        const char* text;
    };
    // The index is printed as it stands, unlike the "num" mark, which adds one.
    constexpr Case kCases[] = {{4, "\"3.\""}, {5, "\"3)\""}, {6, "\"10.3\""}};
    CLQEditPainterDefault painter;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        TextMarkRun run;
        run.SetInt("type", c.type);
        run.SetInt("index", 3);
        const Calls calls = run.Draw(painter, "bullet", CGPRect(0, 0, 20, 30));
        ASSERT_EQ(calls.size(), 1u);
        // The text gets a square as wide as the rectangle, centred in its height: (30 - 20) / 2 =
        // 5, hence 5 to 25.
        EXPECT_EQ(calls[0].rfind(std::string("DrawText (0,5,20,25),") + c.text + ",", 0), 0u) << calls[0];
    }
}

TEST(CLQTextPainterBaseTest, ParagraphMarksUseTheItem)
{
    CLQEditPainterDefault painter;
    TextMarkRun run;
    CGPBrush brush(0xFF445566);
    // These marks read the item as something other than a font: a brush for shading and cover, a
    // pen for the border. The item therefore has to be changed before the mark is.
    run.context.item = &brush;
    EXPECT_EQ(run.Draw(painter, "para.shading", CGPRect(1, 2, 3, 4)),
              Calls{FillCall(1, 2, 3, 4, 0xFF445566)});
    // The cover makes the same fill as the shading but between a begin and an end call, and the
    // end must come after the fill.
    EXPECT_EQ(run.Draw(painter, "para.cover", CGPRect(1, 2, 3, 4)),
              (Calls{"BeginForbidColorAlpha 0", FillCall(1, 2, 3, 4, 0xFF445566), "EndForbidColorAlpha"}));
    CGPPen pen;
    pen.Set(2, 3, 0xFF010203, 0);
    run.context.item = &pen;
    // The border rectangle serves as two end points: the line goes from (1, 2) to (3, 4) with the
    // pen's own style, width and colour.
    EXPECT_EQ(run.Draw(painter, "para.border", CGPRect(1, 2, 3, 4)),
              Calls{"DrawLine 1,2,3,4,pen(2,3,0,FF010203)"});
}

TEST(CLQTextPainterBaseTest, PasswordAndExpander)
{
    CLQEditPainterDefault painter;
    TextMarkRun run;
    // The box is 8 x 8: the width of 10 less 1 on each side, centred on y 10.
    EXPECT_EQ(run.Draw(painter, "password", CGPRect(0, 0, 10, 20)),
              Calls{"DrawAndFillRect 1,6,9,14," + PenText(1, 1, kTextColor) + "," + BrushText(kTextColor)});
    // A collapsed node shows a plus: a 13 x 13 box at the lower left with a horizontal and a
    // vertical line crossing at (16, 32). An expanded one loses the vertical line, and "disable"
    // turns the colour to the grey.
    run.SetBool("expand", false);
    EXPECT_EQ(run.Draw(painter, "openshut", CGPRect(10, 10, 40, 40)),
              (Calls{"DrawRect 10,26,23,39," + PenText(1, 1, kTextColor),
                     LineCall(12, 32, 20, 32, kTextColor), LineCall(16, 28, 16, 36, kTextColor)}));
    run.SetBool("expand", true);
    run.SetBool("disable", true);
    EXPECT_EQ(
        run.Draw(painter, "openshut", CGPRect(10, 10, 40, 40)),
        (Calls{"DrawRect 10,26,23,39," + PenText(1, 1, kTextGrey), LineCall(12, 32, 20, 32, kTextGrey)}));
}

TEST(CLQTextPainterBaseTest, BodyAsksTheObjectToDrawItself)
{
    CLQEditPainterDefault painter;
    TextMarkRun run;
    CallRecorder drawer;
    run.bag.SetObject("o", &drawer);
    EXPECT_EQ(run.Draw(painter, "body", CGPRect(0, 0, 5, 5)), Calls{});
    ASSERT_EQ(drawer.calls.size(), 1u);
    EXPECT_EQ(drawer.calls[0].name, "draw");
    // The painter passes itself as its IQXVObject base. The cast matters because a base pointer
    // may differ from the address of the whole object.
    EXPECT_EQ(drawer.calls[0].extra, static_cast<IQXVObject*>(&painter));
    // The word argument carries the address of the context given to Draw, so the object sees the
    // same parameters as the painter.
    EXPECT_EQ(drawer.calls[0].word, reinterpret_cast<uintptr_t>(&run.context));
    run.bag.Remove("o");
    EXPECT_EQ(run.Draw(painter, "body", CGPRect(0, 0, 5, 5)), Calls{});
}

// Decision: marks that need the item draw nothing without it, and nothing breaks on a
// missing bag, a missing, unknown or very long name.
TEST(CLQTextPainterBaseTest, MissingPartsDrawNothing)
{
    CLQEditPainterDefault painter;
    // Both switches are on so that an empty log comes from the missing item and not from a mark
    // that is turned off.
    painter.SetShowBaselines(true);
    painter.SetShowBlankMarks(true);
    for (const char* mark : {"baseline", "underline", "strikeout", "blank", "tab", "enter", "collapse", "num",
                             "bullet", "para.shading", "para.border", "para.cover", "password", "openshut"}) {
        SCOPED_TRACE(mark);
        TextMarkRun run;
        run.context.item = nullptr;
        // Type 1 is a round bullet; with type 0 the bullet would draw nothing even with an item.
        run.SetInt("type", 1);
        EXPECT_EQ(run.Draw(painter, mark, CGPRect(0, 0, 20, 20)), Calls{});
    }
    TextMarkRun run;
    EXPECT_EQ(run.Draw(painter, "unknown", CGPRect(0, 0, 20, 20)), Calls{});
    EXPECT_EQ(run.Draw(painter, std::string(10240, 'x').c_str(), CGPRect(0, 0, 20, 20)), Calls{});
    run.bag.Remove("n");
    EXPECT_EQ(run.Draw(painter, nullptr, CGPRect(0, 0, 20, 20)), Calls{});
    run.context.params = nullptr;
    EXPECT_EQ(run.Draw(painter, nullptr, CGPRect(0, 0, 20, 20)), Calls{});
    // These two calls bypass the helper, so nothing clears the log. It was left empty by the draw
    // before, and the final check covers both.
    painter.Draw(&run.spy, nullptr, &run.context);
    painter.Draw(&run.spy, nullptr, nullptr);
    EXPECT_EQ(run.spy.calls, Calls{});
}

TEST(CLQTextPainterBaseTest, MeasureBulletsAndExpanders)
{
    struct Case
    {
        const char* name;
        const char* mark;
        int type;
        int width;
        int height;
        const char* measured;
    };
    // Numbered bullets are measured with a fixed sample instead of the real index: "AA." is 3
    // characters at 7 each, so 21, and "AA.AA" is 5, so 35. The round bullet takes the size of one
    // "A". Type 0 gives 0 x 0 and the expander 16 x 16, both without measuring text.
    constexpr Case kCases[] = {
        {"bullet none", "bullet", 0, 0, 0, nullptr},  {"bullet number", "bullet", 4, 21, 13, "AA."},
        {"bullet paren", "bullet", 5, 21, 13, "AA)"}, {"bullet outline", "bullet", 6, 35, 13, "AA.AA"},
        {"bullet round", "bullet", 1, 7, 13, "A"},    {"expander", "openshut", 0, 16, 16, nullptr},
        {"other", "tab", 0, -1, -1, nullptr},
    };
    CLQEditPainterDefault painter;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TextMarkRun run;
        run.bag.SetString("n", c.mark, BDSetMode::Replace);
        run.SetInt("type", c.type);
        // Starting at -1 tells an output that was left alone, as for "tab", from one that was set
        // to 0.
        int width = -1;
        int height = -1;
        painter.Measure(&run.spy, &width, &height, &run.context);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        const Calls expected =
            c.measured != nullptr
                ? Calls{std::string("MeasureText \"") + c.measured + "\"," + SpySurface::Ptr(&run.font)}
                : Calls{};
        EXPECT_EQ(run.spy.calls, expected);
    }
    TextMarkRun run;
    int width = -1;
    int height = -1;
    // The bag has no "n" here, and the next call has no context at all; in both cases the outputs
    // keep their values.
    painter.Measure(&run.spy, &width, &height, &run.context);
    painter.Measure(&run.spy, &width, &height, nullptr);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
}

} // namespace
