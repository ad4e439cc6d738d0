/*
 * Checks the default grid painter by recording what it does and comparing that with exact lists.
 * GridRun places the painter between a colour table that it reads and writes, a RecordingTable
 * that receives its forwarded style calls, and a SpySurface that turns drawing calls into text.
 * Some tests set colours and read them back; others draw and compare the call list, so the order
 * of fills and lines counts as well as their places. The colour table must outlive the painter,
 * which takes its entries out when destroyed. The colour 0x01010001 means that no colour is set.
 */
#include "gui/painting/painters/CLQExTablePainterDefault.h"

#include <memory>
#include <string>
#include <vector>

#include "GP/IGPExTableColors.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRectList.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/TextMarkRun.h"
#include "gui/painting/support/CallRecorder.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// A table object that records the queries and answers a fill for cells of row 1 only.
class RecordingTable final : public IGPExTableColors
{
public:
    // Answers true without touching the brush and notes its address, so a test can tell that the
    // painter passed on the very same object. The column query answers false, which shows that
    // both results come back unchanged.
    bool GetRowColor(int row, CGPBrush* brush) override
    {
        calls.push_back("row " + std::to_string(row) + " " + SpySurface::Ptr(brush));
        return true;
    }
    bool GetColumnColor(int column, CGPBrush* brush) override
    {
        calls.push_back("column " + std::to_string(column) + " " + SpySurface::Ptr(brush));
        return false;
    }
    bool GetCellFill(int row, int column, CGPBrush* brush) override
    {
        calls.push_back("cell " + std::to_string(row) + "," + std::to_string(column));
        if (row != 1)
            return false;
        // Only this path colours the brush. In the cell background test it appears as
        // brush(1,0,FF0000FF,FF000000), so a fill with that text comes from the table's answer and
        // not from a painter colour.
        brush->SetColor(0xFF0000FF);
        return true;
    }
    // The setters and the range queries are only passed through; the grid's colour part is
    // tested with the grid.
    void SetRowColor(int, uint32_t) override { calls.push_back("set row"); }
    void SetColumnColor(int, uint32_t) override { calls.push_back("set column"); }
    void SetCellColor(int, int, uint32_t) override { calls.push_back("set cell colour"); }
    void SetCellBorder(int, int, const GPCellBorderDesc*) override { calls.push_back("set cell border"); }
    void SetCellFill(int, int, int, const GPCellFillDesc*) override { calls.push_back("set cell fill"); }
    bool GetRangeFill(const CExTableRanges*, CGPBrush*) override
    {
        calls.push_back("range fill");
        return true;
    }
    void SetRangeColor(const CExTableRanges*, uint32_t) override { calls.push_back("set range colour"); }
    void SetRangeBorder(const CExTableRanges*, const GPCellBorderDesc*, bool) override
    {
        calls.push_back("set range border");
    }
    void SetRangeFill(const CExTableRanges*, int, const GPCellFillDesc*, bool) override
    {
        calls.push_back("set range fill");
    }

    std::vector<std::string> calls;
};

// A painter over its own small colour table (one direct index, then owner-keyed entries).
struct GridRun
{
    GridRun() { spy.offersHandier = true; }

    // Declared before the painter because members are destroyed in reverse order: the painter goes
    // first and can still take its entries out of this table.
    CLQIndexedData32 colors{3};
    RecordingTable table;
    CLQExTablePainterDefault painter{&table, &colors};
    SpySurface spy;
};

TEST(CLQExTablePainterDefaultTest, FreshPainterAnswersTheDefaults)
{
    GridRun run;
    CLQExTablePainterDefault& p = run.painter;
    EXPECT_EQ(p.GetKind(), 8001);
    EXPECT_STREQ(p.GetTypeName(), "extable");
    const uint32_t keys0to3[] = {p.GetGridLineColor(), p.GetBackColor(), p.GetHeaderLineColor(),
                                 p.GetHeaderFillColor()};
    EXPECT_EQ(std::vector<uint32_t>(std::begin(keys0to3), std::end(keys0to3)),
              (std::vector<uint32_t>{0xFFDDDCDA, 0x01010001, 0xFFBAB5B1, 0xFFE8E3DF}));
    EXPECT_EQ(p.GetStateHeaderFill(0), 0xFF0A7DFFu);
    EXPECT_EQ(p.GetStateHeaderFill(1), 0xFF636363u);
    EXPECT_EQ(p.GetStateHeaderFill(2), 0xFF636363u);
    EXPECT_EQ(p.GetStateLineColor(0, true), 0xFF087FE8u);
    EXPECT_EQ(p.GetStateLineColor(0, false), 0xFF087FE8u);
    EXPECT_EQ(p.GetStateLineColor(1, true), 0xFF454545u);
    EXPECT_EQ(p.GetStateLineColor(1, false), 0xFF454545u);
    // Key 10, the cell background, answers 0xFFFBFBFB although the line colour of state 0, not
    // selected, shares that key and answered 0xFF087FE8 above. While the key is unset, the default
    // belongs to the getter.
    const uint32_t keys10to17[] = {
        p.GetCellBackColor(),   p.GetResizeFeedbackColor(), p.GetRangeFillColor(), p.GetSelectionFrameColor(),
        p.GetThickFrameColor(), p.GetFrameFillLineColor(),  p.GetSplitLineColor(), p.GetFocusCrossColor()};
    EXPECT_EQ(std::vector<uint32_t>(std::begin(keys10to17), std::end(keys10to17)),
              (std::vector<uint32_t>{0xFFFBFBFB, 0xFF088B08, 0xFFBF0000, 0xFF121212, 0xFF088B08, 0xFF12E312,
                                     0xFF3A3A3A, 0xFF121212}));
    EXPECT_EQ(p.GetRowColorCount(), 1);
    EXPECT_EQ(p.GetColumnColorCount(), 1);
    EXPECT_EQ(p.GetRowStripeColor(5), 0x01010001u);
}

// The colours live in the shared table under (painter, key); the painter's destruction
// takes its entries out.
TEST(CLQExTablePainterDefaultTest, ColoursLiveInTheSharedTableUntilThePainterGoes)
{
    CLQIndexedData32 colors(3);
    auto painter = std::make_unique<CLQExTablePainterDefault>(nullptr, &colors);
    // Taken now because the address is the owner half of the key and is still needed after
    // reset(), when the painter is gone.
    const auto owner = reinterpret_cast<uintptr_t>(painter.get());
    painter->SetGridLineColor(0xFF000001); // takes the one direct index
    painter->SetBackColor(0xFF000002);
    painter->SetFocusCrossColor(0xFF000003);
    EXPECT_EQ(painter->GetGridLineColor(), 0xFF000001u);
    EXPECT_EQ(painter->GetBackColor(), 0xFF000002u);
    EXPECT_EQ(painter->GetFocusCrossColor(), 0xFF000003u);
    // The value a lookup returns for a missing entry, so the two lookups after the reset must give
    // 0.
    const int32_t none = 0;
    EXPECT_EQ(colors.GetValue(2, &none, owner, 1), static_cast<int32_t>(0xFF000002));
    EXPECT_EQ(colors.GetValue(2, &none, owner, 17), static_cast<int32_t>(0xFF000003));
    painter.reset();
    EXPECT_EQ(colors.GetValue(2, &none, owner, 1), 0);
    EXPECT_EQ(colors.GetValue(2, &none, owner, 17), 0);
}

TEST(CLQExTablePainterDefaultTest, ForwardersReachTheTable)
{
    GridRun run;
    CGPBrush brush;
    EXPECT_TRUE(run.painter.GetRowColor(3, &brush));
    EXPECT_FALSE(run.painter.GetColumnColor(-4, &brush));
    EXPECT_TRUE(run.painter.GetCellFill(1, 7, &brush));
    EXPECT_EQ(run.table.calls,
              (std::vector<std::string>{"row 3 " + SpySurface::Ptr(&brush),
                                        "column -4 " + SpySurface::Ptr(&brush), "cell 1,7"}));
    // A painter may have no table; its queries then answer false, as a table without a fill would.
    CLQExTablePainterDefault without(nullptr, &run.colors);
    EXPECT_FALSE(without.GetRowColor(3, &brush));
    EXPECT_FALSE(without.GetCellFill(1, 7, &brush));
    EXPECT_FALSE(without.GetRangeFill(nullptr, &brush));
    without.SetRowColor(1, 0xFF000000); // nothing to forward to: nothing happens
}

// The nine setters and range operations reach the table in their own order.
TEST(CLQExTablePainterDefaultTest, StyleForwardersReachTheTable)
{
    GridRun run;
    CLQExTablePainterDefault& p = run.painter;
    CGPBrush brush;
    p.SetRowColor(1, 0);
    p.SetColumnColor(1, 0);
    p.SetCellColor(1, 1, 0);
    p.SetCellBorder(1, 1, nullptr);
    p.SetCellFill(1, 1, 0, nullptr);
    EXPECT_TRUE(p.GetRangeFill(nullptr, &brush));
    p.SetRangeColor(nullptr, 0);
    p.SetRangeBorder(nullptr, nullptr, true);
    p.SetRangeFill(nullptr, 0, nullptr, false);
    EXPECT_EQ(run.table.calls,
              (std::vector<std::string>{"set row", "set column", "set cell colour", "set cell border",
                                        "set cell fill", "range fill", "set range colour", "set range border",
                                        "set range fill"}));
}

// Decision: rows and columns pick by the non-negative remainder; indexes and states outside
// their ranges change nothing.
TEST(CLQExTablePainterDefaultTest, StripesAndRangeChecks)
{
    GridRun run;
    CLQExTablePainterDefault& p = run.painter;
    p.SetRowColorCount(3);
    p.SetRowStripeColor(0, 0xFF000010);
    p.SetRowStripeColor(1, 0xFF000011);
    p.SetRowStripeColor(2, 0xFF000012);
    // With three colours row 4 takes stripe 4 - 3 = 1. Row -1 has the C++ remainder -1, which is
    // no index, and is brought up to 2. Row 2147483647 has remainder 1; adding 3 to the row before
    // dividing would overflow.
    EXPECT_EQ(p.GetRowStripeColor(4), 0xFF000011u);
    EXPECT_EQ(p.GetRowStripeColor(-1), 0xFF000012u);
    EXPECT_EQ(p.GetRowStripeColor(2147483647), 0xFF000011u);
    // Counts are held between 1 and 8: 0 and -5 become 1, 12 becomes 8. The lower limit keeps the
    // remainder from dividing by zero.
    p.SetRowColorCount(0);
    EXPECT_EQ(p.GetRowColorCount(), 1);
    p.SetRowColorCount(12);
    EXPECT_EQ(p.GetRowColorCount(), 8);
    p.SetColumnColorCount(-5);
    EXPECT_EQ(p.GetColumnColorCount(), 1);

    // These indexes are outside the range of all four setters: stripes run from 0 to 7, header
    // fill states from 0 to 2 and line states from 0 to 1.
    for (int index : {-1, 8, 255}) {
        SCOPED_TRACE(index);
        p.SetRowStripeColor(index, 0xFF0000EE);
        p.SetColumnStripeColor(index, 0xFF0000EE);
        p.SetStateHeaderFill(index, 0xFF0000EE);
        p.SetStateLineColor(index, true, 0xFF0000EE);
    }
    p.SetStateHeaderFill(3, 0xFF0000EE);
    p.SetStateLineColor(2, false, 0xFF0000EE);
    for (int row = 0; row < 8; ++row)
        EXPECT_NE(p.GetRowStripeColor(row), 0xFF0000EEu) << row;
    for (int column = 0; column < 8; ++column)
        EXPECT_NE(p.GetColumnStripeColor(column), 0xFF0000EEu) << column;
    for (int state = 0; state < 3; ++state)
        EXPECT_NE(p.GetStateHeaderFill(state), 0xFF0000EEu) << state;
    for (int state = 0; state < 2; ++state) {
        EXPECT_NE(p.GetStateLineColor(state, true), 0xFF0000EEu) << state;
        EXPECT_NE(p.GetStateLineColor(state, false), 0xFF0000EEu) << state;
    }
}

// Decision: (state 0, not selected) is key 10, whose byte the cell background shares.
TEST(CLQExTablePainterDefaultTest, StateLineKeysAndTheSharedCellBackgroundByte)
{
    GridRun run;
    CLQExTablePainterDefault& p = run.painter;
    // Three of the four state and selection pairs have keys of their own, so the cell background
    // still shows its default after them. The fourth write goes to key 10, and the cell background
    // getter then returns 0xFF00000A.
    p.SetStateLineColor(1, true, 0xFF000007);
    p.SetStateLineColor(0, true, 0xFF000008);
    p.SetStateLineColor(1, false, 0xFF000009);
    EXPECT_EQ(p.GetStateLineColor(1, true), 0xFF000007u);
    EXPECT_EQ(p.GetStateLineColor(0, true), 0xFF000008u);
    EXPECT_EQ(p.GetStateLineColor(1, false), 0xFF000009u);
    EXPECT_EQ(p.GetCellBackColor(), 0xFFFBFBFBu);
    p.SetStateLineColor(0, false, 0xFF00000A);
    EXPECT_EQ(p.GetCellBackColor(), 0xFF00000Au);
}

TEST(CLQExTablePainterDefaultTest, DrawHandsTheRequestToTheDrawer)
{
    GridRun run;
    CLQBDPropBag bag(CaseFold::Off);
    PainterContext context{};
    context.params = &bag;
    const CGPRect rect(0, 0, 10, 10);
    CallRecorder drawer;
    // Neither a bag without a drawer nor a missing context leads to a call. Only the third Draw,
    // with a name under "n" and an object under "o", reaches the recorder, hence the single call
    // below.
    run.painter.Draw(&run.spy, &rect, &context);
    run.painter.Draw(&run.spy, &rect, nullptr);
    bag.SetString("n", "drag", BDSetMode::Replace);
    bag.SetObject("o", &drawer);
    run.painter.Draw(&run.spy, &rect, &context);
    ASSERT_EQ(drawer.calls.size(), 1u);
    EXPECT_EQ(drawer.calls[0].name, "drag");
    EXPECT_EQ(drawer.calls[0].extra, static_cast<IQXVObject*>(&run.painter));
    EXPECT_EQ(drawer.calls[0].word, reinterpret_cast<uintptr_t>(&context));
    EXPECT_EQ(run.spy.calls, Calls{});
    // drawer was declared after bag and is destroyed before it, so its entry is taken out while
    // the object still exists.
    bag.Remove("o");
}

TEST(CLQExTablePainterDefaultTest, NoBackgroundFillWithoutAColour)
{
    GridRun run;
    const CGPRect rect(0, 0, 100, 80);
    // The header column is 20 wide and the header row 10 high. Their closing lines lie on the last
    // pixel of each band, x = 20 - 1 = 19 and y = 10 - 1 = 9. The back colour is unset, so no fill
    // of the whole 100 by 80 appears.
    run.painter.DrawFrame(&run.spy, &rect, 20, 10, false);
    const std::string fill = Hex(0xFFE8E3DF);
    const std::string line = Hex(0xFFBAB5B1);
    EXPECT_EQ(run.spy.calls, (Calls{FillCall(0, 0, 100, 10, 0xFFE8E3DF), FillCall(0, 0, 20, 80, 0xFFE8E3DF),
                                    LineCall(0, 9, 100, 9, 0xFFBAB5B1), LineCall(19, 0, 19, 80, 0xFFBAB5B1),
                                    "DrawRect 3,2,17,7," + PenText(1, 1, 0xFFBAB5B1)}));
    run.spy.calls.clear();
    run.painter.SetBackColor(0xFF010203);
    run.painter.DrawFrame(&run.spy, &rect, 20, 10, true);
    EXPECT_EQ(run.spy.calls,
              (Calls{FillCall(0, 0, 100, 80, 0xFF010203), FillCall(0, 0, 100, 10, 0xFF636363),
                     FillCall(0, 0, 20, 80, 0xFF636363), LineCall(0, 9, 100, 9, 0xFF454545),
                     LineCall(19, 0, 19, 80, 0xFF454545), FillCall(0, 0, 20, 10, 0xFFE8E3DF),
                     FillCall(1, 1, 19, 9, 0xFF636363), "DrawRect 1,1,19,9," + PenText(1, 1, 0xFFBAB5B1)}));
}

TEST(CLQExTablePainterDefaultTest, CellBackgrounds)
{
    // row chooses the table's answer, since the recording table fills row 1 only. With fill asked
    // for, a set cell background wins over the table's brush, and white is used when there is
    // neither. The brush is drawn whether or not fill is true.
    struct Case
    {
        const char* name;
        int row;
        bool fill;
        bool cellBack;
        Calls expected;
    };
    const Case kCases[] = {
        {"fill, no background, no table brush", 0, true, false, {FillCall(0, 0, 9, 9, 0xFFFFFFFF)}},
        {"no fill, no table brush", 0, false, false, {}},
        {"fill, table brush", 1, true, false, {"FillRect 0,0,9,9,brush(1,0,FF0000FF,FF000000)"}},
        {"no fill, table brush", 1, false, false, {"FillRect 0,0,9,9,brush(1,0,FF0000FF,FF000000)"}},
        {"fill, background set", 1, true, true, {FillCall(0, 0, 9, 9, 0xFF0A0B0C)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GridRun run;
        // The cell background has a default of its own, so cases without one must set the
        // no-colour value themselves.
        run.painter.SetCellBackColor(c.cellBack ? 0xFF0A0B0C : 0x01010001);
        const CGPRect rect(0, 0, 9, 9);
        run.painter.DrawCellBackground(&run.spy, c.row, 2, &rect, c.fill);
        EXPECT_EQ(run.spy.calls, c.expected);
    }
}

TEST(CLQExTablePainterDefaultTest, HeaderCellsByState)
{
    // state is read as bits, with 2 looked at before 1. State 3 has both and draws like 2, in the
    // colours stored for state 1; 5 is 4 + 1 and draws like 1, in the colours stored for state 0;
    // 0 keeps the plain header colours. The two numberings must not be mixed up.
    struct Case
    {
        const char* name;
        int state;
        uint32_t fill;
        uint32_t farLine;
        uint32_t sideLine;
    };
    constexpr Case kCases[] = {
        {"state 0", 0, 0xFFE8E3DF, 0xFFBAB5B1, 0xFFBAB5B1},
        {"state 2", 2, 0xFF000005, 0xFF000009, 0xFF000007},
        {"state 3", 3, 0xFF000005, 0xFF000009, 0xFF000007},
        {"state 5", 5, 0xFF000004, 0xFF00000A, 0xFF000008},
        {"state 1", 1, 0xFF000004, 0xFF00000A, 0xFF000008},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GridRun run;
        CLQExTablePainterDefault& p = run.painter;
        p.SetHeaderFillColor(0xFFE8E3DF); // the direct index, so every colour below is keyed
        p.SetStateHeaderFill(0, 0xFF000004);
        p.SetStateHeaderFill(1, 0xFF000005);
        p.SetStateLineColor(1, true, 0xFF000007);
        p.SetStateLineColor(0, true, 0xFF000008);
        p.SetStateLineColor(1, false, 0xFF000009);
        p.SetStateLineColor(0, false, 0xFF00000A);
        const CGPRect rect(0, 10, 30, 20);
        // The fill begins one pixel below the top, at 11, and the last argument true adds the line
        // at y = 10 that covers this gap. The other lines lie on the last pixels, 19 and 29.
        p.DrawRowHeaderCell(&run.spy, &rect, c.state, true);
        EXPECT_EQ(run.spy.calls,
                  (Calls{FillCall(0, 11, 30, 20, c.fill), LineCall(0, 19, 30, 19, c.farLine),
                         LineCall(29, 10, 29, 20, c.sideLine), LineCall(0, 10, 30, 10, c.farLine)}));
        run.spy.calls.clear();
        // For a column header the right edge takes the far line colour and the bottom the side
        // colour, and the gap is at the left. With false no line is drawn at x = 0.
        p.DrawColumnHeaderCell(&run.spy, &rect, c.state, false);
        EXPECT_EQ(run.spy.calls, (Calls{FillCall(1, 10, 30, 20, c.fill), LineCall(29, 10, 29, 20, c.farLine),
                                        LineCall(0, 19, 30, 19, c.sideLine)}));
    }
}

TEST(CLQExTablePainterDefaultTest, BorderLines)
{
    // The first number of a line is how many strokes to draw and the second its style; style 0
    // draws one even when 3 are asked for. direction[1] moves the start of each further stroke out
    // by one more pixel: 0, -1, -2. In the vertical case the end grows too, from 20 to 22, while x
    // steps from 10 to 8.
    struct Case
    {
        const char* name;
        GPBorderLine line;
        Calls expected;
    };
    const uint32_t color = 0xFF223344;
    const Case kCases[] = {
        {"no line", {0, 1, {0, 0, 0}, color}, {}},
        {"one line", {1, 2, {0, 0, 0}, color}, {LineCall(0, 5, 20, 5, color)}},
        {"style 0 draws one", {3, 0, {0, 0, 0}, color}, {LineCall(0, 5, 20, 5, color)}},
        {"three down",
         {3, 1, {0, 0, 0}, color},
         {LineCall(0, 5, 20, 5, color), LineCall(0, 6, 20, 6, color), LineCall(0, 7, 20, 7, color)}},
        {"three down, lengthened at the start",
         {3, 1, {0, 1, 0}, color},
         {LineCall(0, 5, 20, 5, color), LineCall(-1, 6, 20, 6, color), LineCall(-2, 7, 20, 7, color)}},
        {"vertical, three left, lengthened",
         {3, 2, {1, 1, 1}, color},
         {LineCall(10, 0, 10, 20, color), LineCall(9, -1, 9, 21, color), LineCall(8, -2, 8, 22, color)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GridRun run;
        if (c.line.direction[0] != 0)
            run.painter.DrawBorderLine(&run.spy, 10, 0, 10, 20, &c.line);
        else
            run.painter.DrawBorderLine(&run.spy, 0, 5, 20, 5, &c.line);
        EXPECT_EQ(run.spy.calls, c.expected);
    }
    GridRun run;
    run.painter.DrawBorderLine(&run.spy, 0, 5, 20, 5, nullptr);
    EXPECT_EQ(run.spy.calls, Calls{});
}

TEST(CLQExTablePainterDefaultTest, SelectionFrameRangeFocusCrossAndThickFrame)
{
    GridRun run;
    CLQExTablePainterDefault& p = run.painter;
    const CGPRect frame(10, 10, 50, 40);
    // The right and bottom edges are broken near the corner (50,40): the right one stops at 34 and
    // resumes at 37, the bottom one stops at 44 and resumes at 47. This leaves a separate corner
    // piece behind gaps of 3 pixels.
    p.DrawEditFrame(&run.spy, 0, 0, &frame);
    const std::string pen = PenText(1, 2, 0xFF121212);
    EXPECT_EQ(run.spy.calls, (Calls{"DrawLine 10,10,50,10," + pen, "DrawLine 10,10,10,40," + pen,
                                    "DrawLine 50,10,50,34," + pen, "DrawLine 10,40,44,40," + pen,
                                    "DrawLine 50,37,50,40," + pen, "DrawLine 47,40,50,40," + pen}));

    run.spy.calls.clear();
    // The translucent layer spans the bounding box (0,0,30,10), while the fill covers just the two
    // rectangles, so x = 10 to 20 stays unpainted. EndAlpha has to follow the fill to close the
    // layer.
    CGPRectList region;
    region.AddRect(CGPRect(0, 0, 10, 10));
    region.AddRect(CGPRect(20, 0, 30, 5));
    p.DrawSelection(&run.spy, &region);
    EXPECT_EQ(run.spy.calls,
              (Calls{"BeginAlpha1 (0,0,30,10),178",
                     "FillRegion {(20,0,30,5) (0,0,10,10)}," + BrushText(0xFFBF0000), "EndAlpha"}));

    run.spy.calls.clear();
    // true draws a box inset by 2 with a bar through its middle at y = 6, a minus sign; false
    // takes one call more.
    const CGPRect button(0, 0, 12, 12);
    p.DrawGroupButton(&run.spy, &button, true);
    EXPECT_EQ(run.spy.calls,
              (Calls{"DrawRect 2,2,10,10," + PenText(1, 1, 0xFF121212), LineCall(2, 6, 10, 6, 0xFF121212)}));
    run.spy.calls.clear();
    p.DrawGroupButton(&run.spy, &button, false);
    EXPECT_EQ(run.spy.calls.size(), 3u);

    run.spy.calls.clear();
    const CGPRect thick(0, 0, 20, 20);
    p.DrawRangeFeedback(&run.spy, &thick, nullptr, 0, 0);
    const std::string dotted = PenText(3, 1, 0xFF088B08);
    EXPECT_EQ(run.spy.calls, (Calls{"DrawRect 0,0,20,20," + dotted, "DrawRect 2,2,18,18," + dotted,
                                    "DrawRect 4,4,16,16," + dotted}));
    run.spy.calls.clear();
    // Each ring lies 2 pixels inside the one before. At height 5 the second runs from 2 to 3; a
    // third would run from 4 to 1, upside down, and is left out.
    const CGPRect flat(0, 0, 20, 5);
    p.DrawRowRangeFeedback(&run.spy, &flat, 0);
    EXPECT_EQ(run.spy.calls, (Calls{"DrawRect 0,0,20,5," + dotted, "DrawRect 2,2,18,3," + dotted}));
}

TEST(CLQExTablePainterDefaultTest, StripesFillOnlyWithAColour)
{
    GridRun run;
    CLQExTablePainterDefault& p = run.painter;
    const CGPRect rect(0, 0, 8, 8);
    p.DrawRowStripe(&run.spy, 3, &rect);
    EXPECT_EQ(run.spy.calls, Calls{});
    // With two colours row 3 has remainder 1 and is filled. Row 2 has remainder 0, and stripe 0 is
    // still unset, so the two draws give one fill.
    p.SetRowColorCount(2);
    p.SetRowStripeColor(1, 0xFF0000AA);
    p.DrawRowStripe(&run.spy, 3, &rect);
    p.DrawRowStripe(&run.spy, 2, &rect);
    EXPECT_EQ(run.spy.calls, Calls{FillCall(0, 0, 8, 8, 0xFF0000AA)});
}

// The painter the grid painter made is freed with it, also after a setter replaced it; a
// painter set from outside stays its owner's (LeakSanitizer watches both).
TEST(CLQExTablePainterDefaultTest, CellTextPainterOwnership)
{
    CLQIndexedData32 colors(3);
    CLQEditPainterDefault outside;
    {
        CLQExTablePainterDefault painter(nullptr, &colors);
        IGPPainterEdit* own = painter.GetCellTextPainter();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(dynamic_cast<CLQEditPainterDefault*>(own), nullptr);
        // The grid painter must still remember the painter it made, though that is no longer the
        // current one, to free it at the end of the block. It must not free outside, which lives
        // on the stack.
        painter.SetCellTextPainter(&outside);
        EXPECT_EQ(painter.GetCellTextPainter(), &outside);
    }
    EXPECT_STREQ(outside.GetTypeName(), "edit");
}

TEST(CLQExTablePainterDefaultTest, NullArgumentsDrawNothing)
{
    GridRun run;
    CLQExTablePainterDefault& p = run.painter;
    const CGPRect rect(0, 0, 5, 5);
    p.DrawFrame(&run.spy, nullptr, 1, 1, false);
    p.DrawFrame(nullptr, &rect, 1, 1, false);
    p.FillRange(&run.spy, &rect, nullptr);
    p.DrawConnector(&run.spy, nullptr, 1, 1);
    p.DrawIndentStep(&run.spy, nullptr, 1, 1, true);
    p.DrawSelection(&run.spy, nullptr);
    p.DrawSelectionFrame(&run.spy, nullptr, 2);
    // The null rectangle must end the call before anything is drawn, whatever the extreme row and
    // column would give.
    p.DrawCellBackground(&run.spy, -1, 2147483647, nullptr, true);
    EXPECT_EQ(run.spy.calls, Calls{});
}

} // namespace
