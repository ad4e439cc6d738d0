/*
 * Checks a group of small painters: two grids, a flashing caret, a dropper, a composite and a
 * header. Most tests draw on a SpySurface and compare the logged calls, so both the coordinates
 * and the order of calls are fixed. The caret needs real toggling, so most of its tests use an
 * XorCanvas, where drawing the same line twice removes it. Several rectangles lie at the ends of
 * the int range to show that coordinate sums do not wrap around. The composite tests use painters
 * that write into one common log.
 */
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "GP/IGPStyleSheetStack.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/support/SpySurface.h"
#include "painter/painters/CGPSimplePenStyle.h"
#include "painter/painters/CLQCompositePainterDefault.h"
#include "painter/painters/CLQDropperPainterDefault.h"
#include "painter/painters/CLQFlashPainterDefault.h"
#include "painter/painters/CLQGridPainterDefault.h"
#include "painter/painters/CLQGridPainterForm.h"
#include "painter/painters/CLQHeaderPainterDefault.h"
#include "painter/painters/CLQSeparatorPainterDefaultOutbar.h"
#include "painter/support/PainterTestWidget.h"
#include "painter/support/XorCanvas.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// The first dot is one pixel in and the next ones follow in steps of nine: 1, 10, 19. The next
// would be 28, outside the 20-pixel rectangle.
TEST(CLQGridPainterFormTest, DotsEveryNinePixelsFromOneIn)
{
    CLQGridPainterForm grid;
    const CGPRect rect(0, 0, 20, 20);
    SpySurface spy;
    grid.Draw(&spy, &rect, nullptr);
    Calls dots;
    // The rows form the outer loop, because the painter is expected to finish one row before it
    // starts the next.
    for (int y : {1, 10, 19})
        for (int x : {1, 10, 19})
            dots.push_back("SetPixel " + std::to_string(x) + "," + std::to_string(y) + ",FF8B8B8B");
    EXPECT_EQ(spy.calls, dots);
    // Nothing else on real pixels: the surface keeps the colour without its alpha.
    MemorySurface surface(30, 30, 0);
    grid.Draw(&surface, &rect, nullptr);
    // The scan covers the whole 30 by 30 surface, so a dot beyond the 20-pixel rectangle would be
    // noticed.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool dot = (x == 1 || x == 10 || x == 19) && (y == 1 || y == 10 || y == 19);
            ASSERT_EQ(surface.GetPixel(x, y), dot ? 0x8B8B8Bu : 0u) << "at " << x << "," << y;
        }
    }
}

// The left edge is 2147483635, so the dots fall on 2147483636 and 2147483645. One more step of
// nine would pass INT_MAX, and a wrapped value would look like a small coordinate and keep the
// loop running. The same holds downwards, where one row fits.
TEST(CLQGridPainterFormTest, RectanglesAtTheRangeEndDoNotWrap)
{
    SpySurface spy;
    CLQGridPainterForm grid;
    const CGPRect rect(INT_MAX - 12, INT_MAX - 3, INT_MAX, INT_MAX);
    grid.Draw(&spy, &rect, nullptr);
    EXPECT_EQ(spy.calls,
              (Calls{"SetPixel 2147483636,2147483645,FF8B8B8B", "SetPixel 2147483645,2147483645,FF8B8B8B"}));
    // A null surface or rectangle must simply return.
    grid.Draw(nullptr, &rect, nullptr);
    grid.Draw(&spy, nullptr, nullptr);
}

struct GridLine
{
    int x1, y1, x2, y2;
};

// Picks the line calls out of a log and drops the pen calls around them. The result of 4 counts
// the coordinates; sscanf does not report whether the text after them matched.
std::vector<GridLine> GridLinesOf(const Calls& calls)
{
    std::vector<GridLine> lines;
    for (const std::string& call : calls) {
        GridLine line{};
        if (std::sscanf(call.c_str(), "DrawLine %d,%d,%d,%d,null", &line.x1, &line.y1, &line.x2, &line.y2) ==
            4)
            lines.push_back(line);
    }
    return lines;
}

// Uses a new spy each time, so the logs of two draws can be compared directly.
Calls DrawGrid(CLQGridPainterDefault& grid, const CGPRect& rect)
{
    SpySurface spy;
    grid.Draw(&spy, &rect, nullptr);
    return spy.calls;
}

// Angle 0 gives horizontal lines and angle 90 vertical ones, each family starting one spacing in
// from the edge: 21 and 42 fit in a height of 43 and in a width of 50. The first family is drawn
// before the second, with one pen selected around both. kNoLines turns off a single family.
TEST(CLQGridPainterDefaultTest, RowsAndColumnsAtTheSpacing)
{
    CLQGridPainterDefault grid;
    EXPECT_EQ(grid.GetSpacing(), 21);
    EXPECT_EQ(grid.GetFirstAngle(), 0);
    EXPECT_EQ(grid.GetSecondAngle(), 90);
    EXPECT_EQ(DrawGrid(grid, CGPRect(0, 0, 50, 43)),
              (Calls{"SelectPen pen(1,1,0,00000000)", "DrawLine 0,21,50,21,null", "DrawLine 0,42,50,42,null",
                     "DrawLine 21,0,21,43,null", "DrawLine 42,0,42,43,null", "RevertPen"}));
    grid.SetSecondAngle(CLQGridPainterDefault::kNoLines);
    EXPECT_EQ(DrawGrid(grid, CGPRect(0, 0, 50, 43)),
              (Calls{"SelectPen pen(1,1,0,00000000)", "DrawLine 0,21,50,21,null", "DrawLine 0,42,50,42,null",
                     "RevertPen"}));
}

// With such a spacing the painter returns before it selects a pen, so even the pen calls are
// missing from the log.
TEST(CLQGridPainterDefaultTest, SpacingBelowTwoDrawsNothing)
{
    CLQGridPainterDefault grid;
    for (uint16_t spacing : {0, 1}) {
        grid.SetSpacing(spacing);
        EXPECT_TRUE(DrawGrid(grid, CGPRect(0, 0, 50, 50)).empty()) << spacing;
    }
}

// 180 is taken off larger angles, as a line turned by half a circle is the same line: 200 draws as
// 20. 254 still counts as an angle and draws as 74, so it must not be confused with kNoLines.
TEST(CLQGridPainterDefaultTest, AnglesFromOneEightyDrawAsTheirRemainder)
{
    CLQGridPainterDefault reduced;
    CLQGridPainterDefault plain;
    for (auto [wide, small] :
         {std::pair{200, 20}, std::pair{250, 70}, std::pair{180, 0}, std::pair{254, 74}}) {
        SCOPED_TRACE(wide);
        reduced.SetFirstAngle(static_cast<uint8_t>(wide));
        plain.SetFirstAngle(static_cast<uint8_t>(small));
        reduced.SetSecondAngle(CLQGridPainterDefault::kNoLines);
        plain.SetSecondAngle(CLQGridPainterDefault::kNoLines);
        const Calls calls = DrawGrid(reduced, CGPRect(0, 0, 120, 80));
        // Without this check, two empty logs would compare as equal and the test would prove
        // nothing.
        EXPECT_GT(GridLinesOf(calls).size(), 2u);
        EXPECT_EQ(calls, DrawGrid(plain, CGPRect(0, 0, 120, 80)));
    }
}

// Every family ends, and every line starts and ends on the rectangle.
TEST(CLQGridPainterDefaultTest, SlantedFamiliesStayInsideTheRectangle)
{
    // One degree off an axis the slope is almost flat or almost upright, where rounding can push
    // an end point far out. The last two cases put the rectangle against INT_MAX and INT_MIN,
    // where intermediate sums need more room than an int has.
    const struct
    {
        const char* name;
        CGPRect rect;
        uint8_t angle;
        uint16_t spacing;
    } kCases[] = {
        {"1 degree", CGPRect(0, 0, 2000, 2000), 1, 21},
        {"89 degrees", CGPRect(0, 0, 2000, 2000), 89, 21},
        {"91 degrees", CGPRect(0, 0, 2000, 2000), 91, 21},
        {"179 degrees", CGPRect(0, 0, 2000, 2000), 179, 21},
        {"45 degrees, offset", CGPRect(-300, 100, 200, 700), 45, 7},
        {"135 degrees, wide", CGPRect(0, 0, 900, 40), 135, 2},
        {"30 degrees at the range end", CGPRect(INT_MAX - 500, INT_MAX - 300, INT_MAX, INT_MAX), 30, 9},
        {"150 degrees at the range start", CGPRect(INT_MIN, INT_MIN, INT_MIN + 400, INT_MIN + 600), 150, 13},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CLQGridPainterDefault grid;
        grid.SetSpacing(c.spacing);
        grid.SetFirstAngle(c.angle);
        // Turning the second family off leaves only lines of the angle under test.
        grid.SetSecondAngle(CLQGridPainterDefault::kNoLines);
        const std::vector<GridLine> lines = GridLinesOf(DrawGrid(grid, c.rect));
        ASSERT_FALSE(lines.empty());
        for (const GridLine& line : lines) {
            // Both ends are checked against inclusive edges, so a point exactly on the right or
            // bottom edge is allowed.
            for (auto [x, y] : {std::pair{line.x1, line.y1}, std::pair{line.x2, line.y2}}) {
                ASSERT_GE(x, c.rect.left);
                ASSERT_LE(x, c.rect.right);
                ASSERT_GE(y, c.rect.top);
                ASSERT_LE(y, c.rect.bottom);
            }
        }
    }
}

// A style-sheet stack that records the pen it receives and lets the extra style fill it.
class PenStepStack final : public IGPStyleSheetStack
{
public:
    void ApplyFontStyles(WidgetStateRecord*, CGPFont*, IGPFontStyle*) override {}
    void ApplyBrushStyles(WidgetStateRecord*, CGPBrush*, IGPBrushStyle*) override {}
    void ApplyPenStyles(WidgetStateRecord* state, CGPPen* pen, IGPPenStyle* extra) override
    {
        // Read before the extra style runs, since that call may change the pen.
        styleOnEntry = pen->style;
        if (extra != nullptr)
            extra->ApplyForState(state, pen);
    }
    // -1 means that the pen step never ran, which keeps that case apart from an unset pen with
    // style 0.
    int styleOnEntry = -1;
};

// In 500 by 500 pixels neither family has a line, but the pen is still selected and reverted. At a
// width of 70000 the vertical line at 65535 fits, while the 60-degree family still adds none.
TEST(CLQGridPainterDefaultTest, TheWidestSpacingDrawsOnlyWhatFits)
{
    CLQGridPainterDefault grid;
    grid.SetSpacing(65535);
    grid.SetFirstAngle(60);
    EXPECT_EQ(DrawGrid(grid, CGPRect(0, 0, 500, 500)), (Calls{"SelectPen pen(1,1,0,00000000)", "RevertPen"}));
    EXPECT_EQ(GridLinesOf(DrawGrid(grid, CGPRect(0, 0, 70000, 100))).size(), 1u);
}

// The grid sends an unset pen to the stack together with its own pen style, and the style fills it
// there. That is why the stack sees style 0 while the surface gets the pen 2, 3.
TEST(CLQGridPainterDefaultTest, ThePenGoesThroughTheStyleSheetsPenStep)
{
    CLQGridPainterDefault grid;
    grid.SetSecondAngle(CLQGridPainterDefault::kNoLines);
    ASSERT_NE(grid.GetPen(), nullptr);
    grid.GetPen()->Set(2, 3, 0xFF0000FF, 0);
    PenStepStack stack;
    WidgetStateRecord state;
    state.styleSheets = &stack;
    PainterContext context{0, nullptr, &state, nullptr, nullptr};
    SpySurface spy;
    const CGPRect rect(0, 0, 30, 30);
    grid.Draw(&spy, &rect, &context);
    EXPECT_EQ(stack.styleOnEntry, 0);
    EXPECT_EQ(spy.calls, (Calls{"SelectPen pen(2,3,0,FF0000FF)", "DrawLine 0,21,30,21,null", "RevertPen"}));

    // Without a pen style nothing fills the pen, so it reaches the surface still unset, with style
    // 0 and width 1.
    grid.SetPenStyle(nullptr);
    EXPECT_EQ(grid.GetPen(), nullptr);
    // Clears the first draw's calls, so that front() below is the pen of the second draw.
    spy.calls.clear();
    grid.Draw(&spy, &rect, &context);
    EXPECT_EQ(spy.calls.front(), "SelectPen pen(0,1,0,00000000)");
}

// The caret is one upright line at the right edge, x 12, from y 5 to 25 with both ends included,
// which makes 21 pixels. Flashing again with the same rectangle draws the line once more, and the
// XOR takes it away.
TEST(CLQFlashPainterDefaultTest, TwoFlashesWithOneRectangleLeaveThePixels)
{
    CLQFlashPainterDefault flash;
    flash.SetCaretColor(0xFF102030);
    XorCanvas canvas;
    const CGPRect rect(10, 5, 12, 25);
    flash.Flash(&canvas, 0, &rect, 0);
    EXPECT_EQ(canvas.pixels.size(), 21u);
    EXPECT_EQ(canvas.pixels.count({12, 5}), 1u);
    EXPECT_NE(flash.GetStateWord() & CLQFlashPainterDefault::kShownBit, 0u);
    // The mask removes the two top bits, which hold flags. Below them the width, 12 - 10 = 2, sits
    // from bit 15 up and the height, 25 - 5 = 20, in the low bits.
    EXPECT_EQ(flash.GetStateWord() & 0x3FFFFFFF, (2u << 15) | 20u);
    // The left edge is in the upper 16 bits and the top edge in the lower 16.
    EXPECT_EQ(flash.GetPosition(), (10u << 16) | 5u);
    EXPECT_EQ(canvas.mode, 0);
    flash.Flash(&canvas, 0, &rect, 0);
    EXPECT_TRUE(canvas.pixels.empty());
    EXPECT_EQ(flash.GetStateWord() & CLQFlashPainterDefault::kShownBit, 0u);
}

// A flash with a different rectangle has to do two things: erase the old line at its old place and
// draw the new one. The caret therefore stays shown after the second flash.
TEST(CLQFlashPainterDefaultTest, AMovedCaretIsErasedWhereItWasShown)
{
    const struct
    {
        const char* name;
        CGPRect first;
        CGPRect moved;
    } kCases[] = {
        {"moved right", CGPRect(10, 5, 12, 25), CGPRect(40, 5, 42, 25)},
        {"grown", CGPRect(10, 5, 12, 25), CGPRect(10, 5, 12, 30)},
        // The caret left of 0 and one past 32767 are erased where they were drawn.
        {"left of 0", CGPRect(-15, 0, -5, 10), CGPRect(30, 0, 32, 10)},
        {"beyond 32767", CGPRect(32760, 0, 32790, 10), CGPRect(30, 0, 32, 10)},
        {"one 65536 away", CGPRect(70000, 0, 70002, 10), CGPRect(4464, 0, 4466, 10)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CLQFlashPainterDefault flash;
        XorCanvas canvas;
        flash.Flash(&canvas, 0, &c.first, 0);
        flash.Flash(&canvas, 0, &c.moved, 0);
        ASSERT_FALSE(canvas.pixels.empty());
        for (const auto& [point, pixel] : canvas.pixels)
            ASSERT_EQ(point.first, c.moved.right) << "a pixel left at " << point.first << "," << point.second;
        EXPECT_NE(flash.GetStateWord() & CLQFlashPainterDefault::kShownBit, 0u);
        // Needed for the "grown" case, where both carets stand at x 12 and the check above cannot
        // tell them apart. If part of the first line were left over, this last flash would not
        // empty the canvas.
        flash.Flash(&canvas, 0, &c.moved, 0);
        EXPECT_TRUE(canvas.pixels.empty());
    }
}

// An empty rectangle hides a shown caret and does nothing when none is shown.
TEST(CLQFlashPainterDefaultTest, AnEmptyRectangleErasesAndDrawsNothing)
{
    CLQFlashPainterDefault flash;
    XorCanvas canvas;
    const CGPRect rect(10, 5, 12, 25);
    const CGPRect empty(10, 5, 10, 5);
    flash.Flash(&canvas, 0, &rect, 0);
    flash.Flash(&canvas, 0, &empty, 0);
    EXPECT_TRUE(canvas.pixels.empty());
    EXPECT_EQ(flash.GetStateWord() & CLQFlashPainterDefault::kShownBit, 0u);
    flash.Flash(&canvas, 0, &empty, 0);
    EXPECT_TRUE(canvas.pixels.empty());
    flash.Flash(nullptr, 0, &rect, 0);
    flash.Flash(&canvas, 0, nullptr, 0);
    // One line drew the caret and one erased it. The second empty flash and the two null calls
    // added none.
    EXPECT_EQ(canvas.lines, 2);
}

// The line is inset by 3 on both sides, 10 + 3 = 13 and 30 - 3 = 27, and lies at 25 - 5 = 20. The
// spy only logs, so the erasing flash shows up as a second identical call. Afterwards the size and
// the shown bit are cleared from the state word, and the shape bit remains.
TEST(CLQFlashPainterDefaultTest, TheUnderlineCaretIsOneLineFiveAboveTheBottom)
{
    CLQFlashPainterDefault flash(CLQFlashPainterDefault::CaretShape::Underline);
    flash.SetCaretColor(0xFF0000FF);
    SpySurface spy;
    const CGPRect rect(10, 0, 30, 25);
    flash.Flash(&spy, 0, &rect, 0);
    flash.Flash(&spy, 0, &rect, 0);
    EXPECT_EQ(spy.calls, (Calls{"DrawLine 13,20,27,20,pen(1,1,0,FF0000FF)",
                                "DrawLine 13,20,27,20,pen(1,1,0,FF0000FF)"}));
    EXPECT_EQ(flash.GetStateWord(), CLQFlashPainterDefault::kUnderlineBit);
}

// The caret appears through Flash alone, so an ordinary paint must leave both the surface and the
// state word untouched.
TEST(CLQFlashPainterDefaultTest, DrawDoesNothing)
{
    CLQFlashPainterDefault flash;
    SpySurface spy;
    const CGPRect rect(0, 0, 10, 10);
    flash.Draw(&spy, &rect, nullptr);
    EXPECT_TRUE(spy.calls.empty());
    EXPECT_EQ(flash.GetKind(), 1008);
    EXPECT_EQ(flash.GetStateWord(), 0u);
}

// The ring is as wide as the rectangle is high and starts at the left edge. The bar is two pixels
// high around the middle and starts one pixel inside the ring's right edge, so no gap shows. In
// the second case the height is 28 - 7 = 21, the ring ends at 5 + 21 = 26, and the bar starts at
// 25 and runs to 60.
TEST(CLQDropperPainterDefaultTest, BarAndRingBySize)
{
    const struct
    {
        const char* name;
        CGPRect rect;
        Calls drawn;
    } kCases[] = {
        {"10 high, one-pixel ring",
         CGPRect(0, 0, 50, 10),
         {"FillRect 9,4,50,6,brush(1,0,FF008000,FFFFFFFF)", "DrawEllipse 0,0,10,10,pen(1,1,0,FF000080)"}},
        {"21 high, two-pixel ring 21 x 13",
         CGPRect(5, 7, 60, 28),
         {"FillRect 25,16,60,18,brush(1,0,FF008000,FFFFFFFF)", "DrawEllipse 5,11,26,24,pen(1,2,0,FF000080)"}},
        {"at the range end",
         CGPRect(INT_MAX - 40, INT_MAX - 30, INT_MAX, INT_MAX),
         {"FillRect 2147483636,2147483631,2147483647,2147483633,brush(1,0,FF008000,FFFFFFFF)",
          "DrawEllipse 2147483607,2147483625,2147483637,2147483639,pen(1,2,0,FF000080)"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CLQDropperPainterDefault dropper;
        SpySurface spy;
        dropper.Draw(&spy, &c.rect, nullptr);
        EXPECT_EQ(spy.calls, c.drawn);
    }
}

// A painter that logs its draws and answers a chosen opacity.
class LoggingTestPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    LoggingTestPainter(const char* name, std::vector<std::string>& log, bool opaque)
        : CLQPainterImpl(name, name), m_log(log), m_opaque(opaque)
    {
    }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext*) override
    {
        // The right edge is enough to show that the composite passed its rectangle on.
        m_log.push_back(std::string(GetTypeName()) + " " + std::to_string(rect->right));
    }
    bool IsOpaque(IGPWidget*) override
    {
        // Logs the question itself, so a test can see which painters were asked and not just the
        // final answer.
        m_log.push_back(std::string(GetTypeName()) + " asked");
        return m_opaque;
    }

private:
    // A reference, so several painters write into one log and their order relative to each other
    // is kept. The log has to outlive the painters.
    std::vector<std::string>& m_log;
    bool m_opaque;
};

// An empty composite draws nothing and is not opaque. Painters are drawn in the order they were
// added, and a null one is skipped. The composite is opaque as soon as one painter is, so the
// second has to be asked after the first says no.
TEST(CLQCompositePainterDefaultTest, DrawsItsPaintersInOrder)
{
    std::vector<std::string> log;
    CLQCompositePainterDefault composite;
    SpySurface spy;
    const CGPRect rect(0, 0, 9, 9);
    composite.Draw(&spy, &rect, nullptr);
    EXPECT_FALSE(composite.IsOpaque(nullptr));
    EXPECT_TRUE(spy.calls.empty());

    LoggingTestPainter first("first", log, false);
    LoggingTestPainter second("second", log, true);
    composite.AddPainter(&first);
    composite.AddPainter(nullptr);
    composite.AddPainter(&second);
    composite.Draw(&spy, &rect, nullptr);
    EXPECT_TRUE(composite.IsOpaque(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"first 9", "second 9", "first asked", "second asked"}));

    log.clear();
    composite.RemovePainter(&second);
    // Removing a painter that is no longer in the list must change nothing, including the painter
    // that remains.
    composite.RemovePainter(&second);
    composite.Draw(&spy, &rect, nullptr);
    EXPECT_FALSE(composite.IsOpaque(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"first 9", "first asked"}));
}

// The first yes settles the answer, so the painter after it is never asked.
TEST(CLQCompositePainterDefaultTest, OpaqueAtTheFirstOpaquePainter)
{
    std::vector<std::string> log;
    LoggingTestPainter opaque("opaque", log, true);
    LoggingTestPainter clear("clear", log, false);
    CLQCompositePainterDefault composite;
    composite.AddPainter(&opaque);
    composite.AddPainter(&clear);
    EXPECT_TRUE(composite.IsOpaque(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"opaque asked"}));
}

// With the border off, the content rectangle, the size and the surface must all stay as they were,
// so callers need not test for the border themselves.
TEST(CLQHeaderPainterDefaultTest, AHiddenBorderChangesNothing)
{
    CLQHeaderPainterDefault header;
    header.SetShowBorder(0);
    CGPRect rect(0, 0, 100, 50);
    header.AdjustContentRect(nullptr, nullptr, &rect, 0, nullptr);
    EXPECT_EQ(rect, CGPRect(0, 0, 100, 50));
    int32_t width = 10, height = 20;
    header.AddMargins(0, 0, &width, &height, 0, 0);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 20);
    SpySurface spy;
    header.DrawBorder(&spy, 0, 0, &rect);
    header.Draw(&spy, &rect, nullptr);
    EXPECT_TRUE(spy.calls.empty());
}

// The border is shown by default with margins of 5: the content shrinks by 5 on each side, and a
// size grows by 5 + 5 = 10 in both directions.
TEST(CLQHeaderPainterDefaultTest, AShownBorderInsetsAndOutlines)
{
    CLQHeaderPainterDefault header;
    EXPECT_EQ(header.GetKind(), 1015);
    EXPECT_EQ(header.GetBorderColor(), 0xFF808080u);
    CGPRect rect(0, 0, 100, 50);
    header.AdjustContentRect(nullptr, nullptr, &rect, 0, nullptr);
    EXPECT_EQ(rect, CGPRect(5, 5, 95, 45));
    int32_t width = 10, height = 20;
    header.AddMargins(0, 0, &width, &height, 0, 0);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 30);
    const CGPRect margins(1, 2, 3, 4);
    header.SetMargins(&margins);
    CGPRect read;
    header.GetMargins(&read);
    EXPECT_EQ(read, margins);
    SpySurface spy;
    // With margins 1, 2, 3, 4 the content would start at 11, 12 and end at 57, 36. The outline
    // starts one pixel before that, at 10, 11, and ends at 57, 36. DrawBorder and Draw together
    // leave just this one call.
    const CGPRect whole(10, 10, 60, 40);
    header.DrawBorder(&spy, 0, 0, &whole);
    header.Draw(&spy, &whole, nullptr);
    EXPECT_EQ(spy.calls, (Calls{"DrawRect 10,11,57,36,pen(3,1,0,FF808080)"}));
    spy.calls.clear();
    // The clip region is the whole rectangle, not reduced by the margins. The token must be given
    // back through EndClip on the same surface, and a null surface or rectangle yields no token.
    GPClipToken* token = header.BeginContentClip(&spy, 0, &whole);
    ASSERT_NE(token, nullptr);
    spy.EndClip(token);
    EXPECT_EQ(spy.calls.front(), "BeginClipRegion {(10,10,60,40)},1");
    EXPECT_EQ(header.BeginContentClip(nullptr, 0, &whole), nullptr);
    EXPECT_EQ(header.BeginContentClip(&spy, 0, nullptr), nullptr);
}

} // namespace
