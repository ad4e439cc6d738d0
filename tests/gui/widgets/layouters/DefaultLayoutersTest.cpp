/*
 * Checks the default layouters by the spans they leave on seats and the lengths they answer. A
 * typical test fills a FlowRow with seats of known size, passes the row's layout, a rectangle,
 * parameters and the row's context to a layouter, and then reads back seat spans, return values
 * and context fields. Axis 0 is horizontal and axis 1 vertical, and a span is a start and end pair
 * in the rectangle's coordinates. Several tests run steps that build on each other, since
 * arranging moves seats and measuring can write into the parameters, so reordering calls changes
 * the expected numbers.
 */
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gui/widgets/layouters/CLQBoxLayouterDefault.h"
#include "gui/widgets/layouters/CLQFlipLayouterDefault.h"
#include "gui/widgets/layouters/CLQForeLayouterDefault.h"
#include "gui/widgets/layouters/CLQFormLayouterDefault.h"
#include "gui/widgets/layouters/CLQLayerLayouterDefault.h"
#include "gui/widgets/layouters/CLQPagesLayouterDefault.h"
#include "gui/widgets/layouters/CLQPanelLayouterDefault.h"
#include "gui/widgets/layouters/CLQSliderLayouterDefault.h"
#include "gui/widgets/layouters/CLQTableLayouterDefault.h"
#include "gui/widgets/layouters/CLQTreeLayouterDefault.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/support/TestFlow.h"

namespace {

using Span = std::pair<int32_t, int32_t>;

// Holds no rows of its own: a test creates its FlowRow locally and Build only fills it, so seats,
// counters and context values do not carry over from one test or loop case to the next.
class DefaultLayoutersTest : public WidgetTest
{
protected:
    // Seats of the widths (horizontal "size" seats of height 10) in a row of the direction.
    void Build(FlowRow& row, const std::vector<int32_t>& widths, uint8_t direction = 0)
    {
        // Only the layout's direction changes here; the seats are the same for both. With
        // direction 1 the widths lie across the flow and the common height of 10 runs along it.
        row.layout->m_direction = direction;
        for (int32_t width : widths)
            row.Add(width, 10);
    }
};

TEST_F(DefaultLayoutersTest, BoxFlowsAndAlignsItsRow)
{
    struct Case
    {
        const char* name;
        uint8_t align;
        bool middleFills;
        std::vector<Span> spans;
    };
    // The seats and two spacings need 10 + 5 + 20 + 5 + 30 = 70 of the 200, leaving 130. Centre
    // alignment shifts the row by 65 and end alignment by 130. When the middle seat fills, it
    // takes 200 - 10 - 30 - 10 = 150, from 15 to 165, and nothing is left to align.
    const Case cases[] = {
        {"start", 1, false, {{0, 10}, {15, 35}, {40, 70}}},
        {"centre", 2, false, {{65, 75}, {80, 100}, {105, 135}}},
        {"end", 3, false, {{130, 140}, {145, 165}, {170, 200}}},
        {"middle fills", 1, true, {{0, 10}, {15, 165}, {170, 200}}},
    };
    CLQBoxLayouterDefault layouter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRow row;
        Build(row, {10, 20, 30});
        // Mode 7 makes a seat fill the free length; the outer seats keep their preferred widths.
        if (c.middleFills)
            row.Seat(1)->SetHorzMode(7, 0);
        BoxLayouterParams params{.horzAlign = c.align, .spacing = 5};
        const CGPRect rect(0, 0, 200, 40);
        const int32_t used = layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr);
        // The answer is the length the row uses, not where it ends: it stays 70 for the three
        // alignments and reaches 200 only when a seat fills. The context keeps the same number for
        // the horizontal axis in passResult[0].
        EXPECT_EQ(used, c.middleFills ? 200 : 70);
        EXPECT_EQ(row.context.passResult[0], used);
        for (size_t index = 0; index < 3; ++index)
            EXPECT_EQ(row.Span(index, 0), c.spans[index]);
    }
}

TEST_F(DefaultLayoutersTest, BoxMeasuresAndLocates)
{
    FlowRow row;
    Build(row, {10, 20, 30});
    CLQBoxLayouterDefault layouter;
    BoxLayouterParams params{.spacing = 5};
    int32_t width = -1;
    int32_t height = -1;
    // Along the row the measure adds lengths and spacings, 10 + 5 + 20 + 5 + 30 = 70; across it
    // takes the tallest seat, 10. Starting both outputs at -1 shows that they are written.
    layouter.Measure(row.layout.Get(), &row.context, &width, &height, &params);
    EXPECT_EQ(width, 70);
    EXPECT_EQ(height, 10);
    // Offset 25 falls in the second seat, which runs from 15 to 35 after the first seat's 10 and
    // one spacing, so the record gets that seat and its start. Offset 500 lies past the row's 70
    // and finds no seat. The row has only been measured at this point, not arranged.
    LayouterLocateRecord record{.offset = 25};
    EXPECT_TRUE(layouter.LocateAt(row.layout.Get(), &params, &record));
    EXPECT_EQ(record.seat, row.Seat(1));
    EXPECT_EQ(record.start, 15);
    LayouterLocateRecord beyond{.offset = 500};
    EXPECT_FALSE(layouter.LocateAt(row.layout.Get(), &params, &beyond));
}

// In a column the horizontal pass works across the flow, so each seat gets the same start instead
// of following its neighbour. The reserves of 4 and 6 leave 4 to 94 of the 100: fill seats take
// all 90, while size seats keep 30 and 50 from the start at 4. The answer is the widest seat
// without the reserves.
TEST_F(DefaultLayoutersTest, VerticalBoxGivesChildrenTheWidthInsideTheReserves)
{
    for (bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "fill" : "size");
        FlowRow row;
        Build(row, {30, 50}, 1);
        if (fill) {
            row.Seat(0)->SetHorzMode(7, 0);
            row.Seat(1)->SetHorzMode(7, 0);
        }
        CLQBoxLayouterDefault layouter;
        BoxLayouterParams params{.leadingReserve = 4, .trailingReserve = 6};
        const CGPRect rect(0, 0, 100, 100);
        EXPECT_EQ(layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr),
                  fill ? 90 : 50);
        EXPECT_EQ(row.Span(0, 0), fill ? Span(4, 94) : Span(4, 34));
        EXPECT_EQ(row.Span(1, 0), fill ? Span(4, 94) : Span(4, 54));
    }
}

// Three seats of 40 need 120 in a row of 100. The first two fit and use 80, the third is hidden
// and counted, and the 20 left after the second seat is reported as endSlack rather than given to
// a seat.
TEST_F(DefaultLayoutersTest, BoxHidesWhatDoesNotFitAndReportsIt)
{
    FlowRow row;
    Build(row, {40, 40, 40});
    for (size_t index = 0; index < 3; ++index)
        row.Seat(index)->SetClipPolicy(true, 3);
    CLQBoxLayouterDefault layouter;
    BoxLayouterParams params{.ellipsisMode = 1};
    const CGPRect rect(0, 0, 100, 40);
    EXPECT_EQ(layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr), 80);
    EXPECT_EQ(row.context.hiddenCount, 1);
    EXPECT_TRUE(row.Seat(2)->IsHidden(true));
    EXPECT_EQ(row.context.endSlack, 20);
}

TEST_F(DefaultLayoutersTest, FlipArrangesItsCurrentChild)
{
    struct Case
    {
        const char* name;
        int gap;
        Span span;
    };
    // The sign of the gap picks the side that loses room: 4 moves the start to 4, and -4 keeps the
    // start at 0 and pulls the end in to 96.
    const Case cases[] = {{"gap after", 4, {4, 100}}, {"gap before", -4, {0, 96}}};
    CLQFlipLayouterDefault layouter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRow row;
        Build(row, {30, 30});
        FlowSeat* current = row.Seat(1);
        current->SetHorzMode(7, 0);
        // The gap setting takes an unsigned amount, so the sign travels in the flag before it.
        current->SetGapSetting(0, false, c.gap < 0, static_cast<uint8_t>(c.gap < 0 ? -c.gap : c.gap));
        // A rectangle that no arrangement here would produce. The span of 1 to 3 checked below
        // shows that the child that is not current is left where it was.
        row.Seat(0)->SetOwnRect(CGPRect(1, 2, 3, 4));
        int32_t counters[2] = {0, 0};
        row.context.hoverCounters = counters;
        // With pass mode 1 the arranged seat is counted in the first of the context's two
        // counters. The counters belong to the test and must outlive the ArrangeHorz call that
        // uses them.
        current->SetPassMode(1);
        FlipLayouterParams params{.current = current};
        const CGPRect rect(0, 0, 100, 50);
        layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr);
        EXPECT_EQ(row.Span(1, 0), c.span);
        EXPECT_EQ(row.Span(0, 0), Span(1, 3));
        EXPECT_EQ(counters[0], 1);
        int32_t width = 0;
        int32_t height = 0;
        // Back to the preferred width, so that the measure has a definite answer: 30 plus the gap
        // of 4 is 34, whichever side the gap is on.
        current->SetHorzMode(8, 0);
        layouter.Measure(row.layout.Get(), nullptr, &width, &height, &params);
        EXPECT_EQ(width, 34);
        EXPECT_EQ(height, 10);
    }
    FlipLayouterParams none;
    int32_t width = -1;
    int32_t height = -1;
    // Without a current child the measure must write zeros even with no layout at all; the -1
    // values would show outputs left untouched.
    layouter.Measure(nullptr, nullptr, &width, &height, &none);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(layouter.IsStacked(&none));
}

TEST_F(DefaultLayoutersTest, StackedFlipOverlaysEveryChildInsideTheReserves)
{
    FlowRow row;
    Build(row, {30, 50});
    row.Seat(0)->SetHorzMode(7, 0);
    // Sides are ordered left, top, right, bottom. Seat 1 therefore asks for 50 + 1 + 2 = 53 across
    // and 10 + 2 + 2 = 14 down, which is what the measure answers below.
    const uint8_t sides[4] = {1, 2, 2, 2};
    std::copy_n(sides, 4, row.Seat(1)->m_reserves);
    // Read by the arrangement and overwritten by the measure. Arranging uses 5 and 10 to get the
    // range from 5 to 90; measuring then stores the children's reserves here, turning the first
    // entry from 5 into 1. Measuring first would change the spans expected from the arrangement.
    uint8_t reserves[4] = {5, 1, 10, 2};
    CLQFlipLayouterDefault layouter;
    FlipLayouterParams params{.stacked = 1, .reserves = reserves};
    EXPECT_TRUE(layouter.IsStacked(&params));
    const CGPRect rect(0, 0, 100, 50);
    layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr);
    // Both children start at 5 because they lie over each other. The fill child reaches 100 - 10 =
    // 90, and the size child stops at its own 50.
    EXPECT_EQ(row.Span(0, 0), Span(5, 90));
    EXPECT_EQ(row.Span(1, 0), Span(5, 55));
    int32_t width = 0;
    int32_t height = 0;
    layouter.Measure(row.layout.Get(), nullptr, &width, &height, &params);
    EXPECT_EQ(width, 53);
    EXPECT_EQ(height, 14);
    EXPECT_EQ(reserves[0], 1);
    EXPECT_EQ(reserves[3], 2);
}

} // namespace

namespace {

TEST_F(DefaultLayoutersTest, SliderLaysOutItsThreeParts)
{
    struct Case
    {
        const char* name;
        int32_t thumb;
        Span before, middle, after;
    };
    // The thumb's start is held at 0 but not at the far end. Position -5 gives an empty part
    // before the thumb and moves the thumb to 0 to 20; position 190 lets it run to 210, past the
    // rectangle's 200, and the part after it is empty at 210 instead of getting a negative length.
    const Case cases[] = {
        {"inside", 50, {0, 50}, {50, 70}, {70, 200}},
        {"before the origin", -5, {0, 0}, {0, 20}, {20, 200}},
        {"past the end", 190, {0, 190}, {190, 210}, {210, 210}},
    };
    CLQSliderLayouterDefault layouter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRow row;
        // These widths do not affect the horizontal arrangement, which works from the thumb's
        // position and length. They count only in the measure, where 5 + 6 + 7 = 18.
        Build(row, {5, 6, 7});
        SliderLayouterParams params{.thumbPosition = c.thumb,
                                    .thumbLength = 20,
                                    .before = row.Seat(0),
                                    .thumb = row.Seat(1),
                                    .after = row.Seat(2)};
        const CGPRect rect(0, 0, 200, 30);
        EXPECT_EQ(layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr), 0);
        EXPECT_EQ(row.Span(0, 0), c.before);
        EXPECT_EQ(row.Span(1, 0), c.middle);
        EXPECT_EQ(row.Span(2, 0), c.after);
        layouter.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr);
        // Down the slider a part keeps its own height of 10 and does not stretch to the
        // rectangle's 30.
        EXPECT_EQ(row.Span(2, 1), Span(0, 10));
        int32_t width = 0;
        int32_t height = 0;
        layouter.Measure(row.layout.Get(), nullptr, &width, &height, &params);
        EXPECT_EQ(width, 18);
        EXPECT_EQ(height, 10);
    }
}

TEST_F(DefaultLayoutersTest, PanelAppliesAnchors)
{
    FlowRow row;
    Build(row, {30, 30});
    // The first number of an anchor is its kind and the second its distance. Kinds 0 and 2
    // together fix both horizontal edges 10 inside the rectangle, so the seat runs from 10 to 90
    // whatever its preferred width of 30.
    row.Seat(0)->m_anchors = {{0, 10}, {2, 10}};
    // The single anchor of kind 4 leaves the left edge at 7, taken from this rectangle, and only
    // the right edge changes, to 32. The vertical span stays 3 to 13.
    row.Seat(1)->SetOwnRect(CGPRect(7, 3, 9, 13));
    row.Seat(1)->m_anchors = {{4, 5}};
    CLQPanelLayouterDefault layouter;
    const CGPRect rect(0, 0, 100, 100);
    EXPECT_EQ(layouter.Arrange(row.layout.Get(), &rect, &row.context, nullptr), 0);
    EXPECT_EQ(row.Span(0, 0), Span(10, 90));
    EXPECT_EQ(row.Span(1, 0), Span(7, 32));
    EXPECT_EQ(row.Span(1, 1), Span(3, 13));
    int32_t width = 0;
    int32_t height = 0;
    layouter.Measure(row.layout.Get(), nullptr, &width, &height);
    // The size matches the furthest edges reached, counted from 0: the right edge of seat 0 at 90
    // and the bottom of seat 1 at 13.
    EXPECT_EQ(width, 90);
    EXPECT_EQ(height, 13);
}

TEST_F(DefaultLayoutersTest, TableFlowsRowsAndColumns)
{
    FlowRow row;
    Build(row, {30, 40});
    row.Seat(0)->SetVertMode(1, 20);
    row.Seat(1)->SetVertMode(1, 25);
    // Columns are seats of their own, kept apart from the row seats, so the row and column calls
    // below do not move each other's seats.
    row.layout->m_columns = {row.Extra(15, 5), row.Extra(25, 5)};
    CLQTableLayouterDefault layouter;
    TableLayouterParams params{.spacing = 3};
    const CGPRect rect(10, 100, 210, 300);
    // The fixed heights and one spacing give 20 + 3 + 25 = 48. The first row starts at the
    // rectangle's top, 100, and the second at 100 + 20 + 3 = 123.
    EXPECT_EQ(layouter.ArrangeRowsVert(row.layout.Get(), &rect, &params, &row.context, nullptr), 48);
    EXPECT_EQ(row.Span(0, 1), Span(100, 120));
    EXPECT_EQ(row.Span(1, 1), Span(123, 148));
    // Rows answer the rectangle's whole width, 210 - 10 = 200, while columns answer what they use,
    // 15 + 3 + 25 = 43. The second column starts at 10 + 15 + 3 = 28.
    EXPECT_EQ(layouter.ArrangeRowsHorz(row.layout.Get(), &rect, &row.context, nullptr), 200);
    EXPECT_EQ(layouter.ArrangeColumnsHorz(row.layout.Get(), &rect, &params, &row.context, nullptr), 43);
    EXPECT_EQ(row.SpanOf(row.layout->m_columns[1], 0), Span(28, 53));
    int32_t width = 0;
    // Measuring asks for what the arrangement gives: the fixed heights, not the widgets'.
    EXPECT_EQ(layouter.MeasureRows(row.layout.Get(), nullptr, &params, &width), 48);
    EXPECT_EQ(width, 40);
    int32_t height = 0;
    EXPECT_EQ(layouter.MeasureColumns(row.layout.Get(), nullptr, &params, &height), 43);
    EXPECT_EQ(height, 5);

    int32_t counters[2] = {0, 0};
    row.context.hoverCounters = counters;
    row.Seat(0)->SetPassMode(2);
    // Horizontal alignment 3 puts the seat at the end of its cell: 30 wide in a cell of 50 gives
    // 20 to 50.
    row.Seat(0)->SetAligns(3, 1);
    const CGPRect cell(0, 0, 50, 50);
    EXPECT_EQ(layouter.ArrangeCellHorzCounted(row.Seat(0), &cell, &row.context, nullptr), 30);
    EXPECT_EQ(row.Span(0, 0), Span(20, 50));
    EXPECT_EQ(counters[1], 1);
    // Same result as the counted call but without touching the counters, so counters[1] stays at 1
    // even though the seat still has pass mode 2.
    EXPECT_EQ(layouter.ArrangeCellHorz(row.Seat(0), &cell, &row.context), 30);
    EXPECT_EQ(counters[1], 1);
}

TEST_F(DefaultLayoutersTest, TreeLayerForeAndForm)
{
    FlowRow row;
    Build(row, {10, 20});
    const CGPRect rect(5, 0, 105, 50);

    CLQTreeLayouterDefault tree;
    TreeLayouterParams treeParams{.spacing = 2};
    // 10 + 2 + 20 = 32. The second seat starts at 5 + 10 + 2 = 17, and the vertical pass answers
    // the common seat height of 10.
    EXPECT_EQ(tree.ArrangeHorz(row.layout.Get(), &rect, &treeParams, &row.context, nullptr), 32);
    EXPECT_EQ(row.Span(1, 0), Span(17, 37));
    EXPECT_EQ(tree.ArrangeVert(row.layout.Get(), &rect, &treeParams, &row.context, nullptr), 10);

    CLQLayerLayouterDefault layer;
    int32_t counters[2] = {0, 0};
    row.context.hoverCounters = counters;
    row.Seat(0)->SetPassMode(1);
    row.Seat(1)->SetAligns(3, 1);
    // Seats of a layer share the rectangle instead of following each other: the first takes its 10
    // from the start at 5, and the second, aligned to the end, covers 85 to 105. Only the seat
    // with a pass mode is counted.
    layer.ArrangeHorz(row.layout.Get(), &rect, &row.context, nullptr);
    EXPECT_EQ(row.Span(0, 0), Span(5, 15));
    EXPECT_EQ(row.Span(1, 0), Span(85, 105));
    EXPECT_EQ(counters[0], 1);

    CLQForeLayouterDefault fore;
    row.Seat(0)->SetOwnRect(CGPRect(40, 60, 50, 70));
    int32_t width = 0;
    int32_t height = 0;
    // The answer depends on where the seats lie now: 70 is the bottom just given to seat 0, and
    // 105 is the right edge the layer pass left on seat 1. Moving this measure before that pass
    // would change the width.
    fore.Measure(row.layout.Get(), nullptr, &width, &height);
    EXPECT_EQ(width, 105);
    EXPECT_EQ(height, 70);

    CLQFormLayouterDefault form;
    FormLayouterParams formParams{.spacing = 4, .align = 3};
    row.layout->m_direction = 1;
    const CGPRect column(0, 0, 100, 50);
    // The two heights and the spacing need 10 + 4 + 10 = 24 of the 50, and alignment 3 puts the 26
    // left over before the first seat, so the seats take 26 to 36 and 40 to 50.
    EXPECT_EQ(form.ArrangeColumnVert(row.layout.Get(), &column, &formParams, &row.context, nullptr), 24);
    EXPECT_EQ(row.Span(0, 1), Span(26, 36));
    EXPECT_EQ(row.Span(1, 1), Span(40, 50));
    row.Seat(1)->m_reserves[0] = 3;
    row.Seat(1)->m_reserves[2] = 6;
    // Besides the size, this writes the reserves it found into formParams. The width is seat 1's
    // 20 + 3 + 6 = 29. ArrangeCrossHorz below reads those reserves and gives the fill seat 3 to
    // 94, so the measure has to come first.
    form.MeasureColumn(row.layout.Get(), nullptr, &width, &height, &formParams);
    EXPECT_EQ(formParams.leadingReserve, 3);
    EXPECT_EQ(formParams.trailingReserve, 6);
    EXPECT_EQ(width, 29);
    EXPECT_EQ(height, 24);
    row.Seat(0)->SetHorzMode(7, 0);
    form.ArrangeCrossHorz(row.layout.Get(), &column, &formParams, &row.context, nullptr);
    EXPECT_EQ(row.Span(0, 0), Span(3, 94));
}

TEST_F(DefaultLayoutersTest, WithoutASeatIteratorTheRectangleIsAnswered)
{
    FlowRow row;
    Build(row, {10});
    // The layout now hands out no seat iterator. Arranging then answers the rectangle's own length
    // on the axis, 120 or 80, and measuring writes zeros. The tree and table calls also pass null
    // parameters on this path.
    row.layout->m_gives = false;
    const CGPRect rect(0, 0, 120, 80);
    CLQBoxLayouterDefault box;
    BoxLayouterParams params;
    EXPECT_EQ(box.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr), 120);
    EXPECT_EQ(box.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr), 80);
    int32_t width = -1;
    int32_t height = -1;
    box.Measure(row.layout.Get(), nullptr, &width, &height, &params);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    CLQTreeLayouterDefault tree;
    EXPECT_EQ(tree.ArrangeVert(row.layout.Get(), &rect, nullptr, &row.context, nullptr), 80);
    CLQLayerLayouterDefault layer;
    EXPECT_EQ(layer.ArrangeHorz(row.layout.Get(), &rect, &row.context, nullptr), 120);
    CLQTableLayouterDefault table;
    EXPECT_EQ(table.ArrangeRowsVert(row.layout.Get(), &rect, nullptr, &row.context, nullptr), 80);
}

TEST_F(DefaultLayoutersTest, ArrangingSeatsShrinksToContentAndSharesStretchSlack)
{
    FlowRow row;
    Build(row, {40, 50, 60});
    row.Seat(0)->m_next = row.Seat(1);
    row.Seat(1)->m_next = row.Seat(2);
    // This first flow only sets up sizes and spans: 0 to 40, 40 to 90 and 90 to 150. The log is
    // cleared afterwards so that it shows just the second arrangement.
    FlowArrangeSeats(row.Iterator(), 0, 0, CGPRect(0, 0, 300, 10), &row.context);
    PlaceSeatsAlong(row.Iterator(), 0, 0, 0, 0, &row.context, false);
    row.Seat(1)->SetAxisOptionB(true, true);
    static_cast<SizedLeaf*>(row.Leaf(1))->m_report[0] = 30;
    row.horizontal.m_log.clear();
    // Seat 1 now reports 30 instead of its 50, so the call answers the 20 that was saved and the
    // seat after it moves from 90 to 70 with its length unchanged. The log numbers seats from 1,
    // so its 2 is Seat(1).
    EXPECT_EQ(ArrangeSeatsHorz(row.Iterator(), CGPRect(0, 0, 300, 10), &row.context, nullptr, false), 20);
    EXPECT_EQ(row.horizontal.m_log, (std::vector<std::string>{"shrink(2,30)"}));
    EXPECT_EQ(row.Span(1, 0), Span(40, 70));
    EXPECT_EQ(row.Span(2, 0), Span(70, 130));

    FlowRow stretch;
    Build(stretch, {10, 10, 10, 10});
    FlowArrangeSeats(stretch.Iterator(), 0, 0, CGPRect(0, 0, 300, 10), &stretch.context);
    PlaceSeatsAlong(stretch.Iterator(), 0, 0, 0, 0, &stretch.context, false);
    for (size_t index = 1; index < 4; ++index)
        stretch.Seat(index)->m_stretch = true;
    // A slack of 10 over three stretching seats is shared as 4, 3 and 3. Each seat is also moved
    // by what those before it gained: the last goes from 30 to 37 and grows to 13, ending at 50.
    // The slack is used up and must read 0.
    stretch.context.stretchSlack = 10;
    stretch.horizontal.m_log.clear();
    ArrangeSeatsHorz(stretch.Iterator(), CGPRect(0, 0, 300, 10), &stretch.context, nullptr, false);
    EXPECT_EQ(stretch.horizontal.m_log, (std::vector<std::string>{"shift(2,4,0)", "move(3,4)", "shift(3,3,0)",
                                                                  "move(4,7)", "shift(4,3,0)"}));
    EXPECT_EQ(stretch.Span(3, 0), Span(37, 50));
    EXPECT_EQ(stretch.context.stretchSlack, 0);
}

// A seat that consults a sibling of its box takes the length the box gives that sibling in
// the same arrangement, on either side of it, along the row and across it, in rows of
// either direction: the first arrangement of a fresh tree (spans all empty, as after a
// load) already has it. The followed seat prefers 40 x 30, the follower 20 x 50; 16 takes
// the smaller and 17 the larger of the followed length and the follower's own.
TEST_F(DefaultLayoutersTest, ABoxSeatFollowsASiblingOnEitherSide)
{
    // The widths compare 40 with the follower's 20 and the heights 30 with its 50, so smaller and
    // larger pick different seats on the two axes and a swapped comparison cannot pass both.
    const struct
    {
        const char* name;
        uint8_t comparison;
        int32_t width;
        int32_t height;
    } kModes[] = {
        {"15 consult", 1, 40, 30},
        {"16 the smaller", 0, 20, 30},
        {"17 the larger", 2, 40, 50},
    };
    CLQBoxLayouterDefault layouter;
    const CGPRect rect(0, 0, 200, 200);
    for (uint8_t direction : {uint8_t{0}, uint8_t{1}}) {
        for (bool followerFirst : {true, false}) {
            for (bool horizontal : {true, false}) {
                for (const auto& mode : kModes) {
                    SCOPED_TRACE(std::string(direction == 0 ? "row, " : "column, ") +
                                 (followerFirst ? "follower first, " : "follower second, ") +
                                 (horizontal ? "width, " : "height, ") + mode.name);
                    FlowRow row;
                    row.layout->m_direction = direction;
                    FlowSeat* follower = followerFirst ? row.Add(20, 50) : nullptr;
                    FlowSeat* followed = row.Add(40, 30);
                    if (follower == nullptr)
                        follower = row.Add(20, 50);
                    // Set only after both seats exist, because the follower needs the followed
                    // seat's pointer even when it comes first in the row.
                    follower->SetConsult(horizontal, followed, mode.comparison);
                    BoxLayouterParams params{.spacing = 5};
                    layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr);
                    layouter.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr);
                    const uint8_t axis = horizontal ? 0 : 1;
                    const Span own = row.SpanOf(follower, axis);
                    EXPECT_EQ(own.second - own.first, horizontal ? mode.width : mode.height);
                    const Span wide = row.SpanOf(followed, 0);
                    const Span high = row.SpanOf(followed, 1);
                    // Following works one way: the followed seat keeps its 40 x 30 in every mode.
                    EXPECT_EQ(wide.second - wide.first, 40) << "the followed seat";
                    EXPECT_EQ(high.second - high.first, 30) << "the followed seat";
                    // Along the row the second seat starts after the first one's length.
                    const Span first = row.Span(0, direction);
                    EXPECT_EQ(row.Span(1, direction).first, first.second + 5);
                }
            }
        }
    }
}

// A box asks for the lengths its consulting seats take when it is arranged: a follower
// along the row counts at the length it takes from what the seat it follows asks for, one
// across at that height; a chain of followers is followed to its end, and a ring of them
// is cut where it closes, at the measured length. Seats prefer A 40 x 30, B 20 x 50 and
// C 10 x 10, in a row with spacing 5.
TEST_F(DefaultLayoutersTest, ABoxAsksForTheLengthsItsFollowersTake)
{
    // With no followers the row asks for 40 + 20 + 10 and two spacings, 80, and the tallest
    // height, 50. If B takes 40 the width is 100; if C then follows B it is 3 * 40 + 10 = 130. B
    // at C's height of 10 leaves A's 30 as the tallest. In the ring, B and C together still count
    // 30, so the width stays 80.
    const struct
    {
        const char* name;
        bool horizontal;
        std::vector<std::tuple<size_t, size_t, uint8_t>> follows; // follower, followed, comparison
        int32_t width;
        int32_t height;
    } kCases[] = {
        {"none follows", true, {}, 80, 50},
        {"B takes A's width", true, {{1, 0, 1}}, 100, 50},
        {"B takes the smaller width", true, {{1, 0, 0}}, 80, 50},
        {"B takes the larger width", true, {{1, 0, 2}}, 100, 50},
        {"B takes A's height", false, {{1, 0, 1}}, 80, 30},
        {"B takes the smaller of C's height", false, {{1, 2, 0}}, 80, 30},
        {"C follows B, which follows A", true, {{1, 0, 1}, {2, 1, 1}}, 130, 50},
        {"B and C follow each other", true, {{1, 2, 1}, {2, 1, 1}}, 80, 50},
    };
    CLQBoxLayouterDefault layouter;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FlowRow row;
        row.Add(40, 30);
        row.Add(20, 50);
        row.Add(10, 10);
        for (const auto& [follower, followed, comparison] : c.follows)
            row.Seat(follower)->SetConsult(c.horizontal, row.Seat(followed), comparison);
        BoxLayouterParams params{.spacing = 5};
        int32_t width = -1;
        int32_t height = -1;
        layouter.Measure(row.layout.Get(), &row.context, &width, &height, &params);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // Each seat holds the one it follows: a ring is let go of by hand.
        for (const auto& follow : c.follows)
            row.Seat(std::get<0>(follow))->SetBothModes(8, 0);
    }
}

TEST_F(DefaultLayoutersTest, MeasuringARowCountsReservesAndCompanions)
{
    FlowRow row;
    Build(row, {10, 20, 30});
    FlowMeasureParams params{.spacing = 5};
    int32_t width = 0;
    int32_t height = 0;
    // The plain row as a base: 10 + 20 + 30 and two spacings of 5 make 70. The later numbers are
    // changes to it.
    MeasureFlow(row.Iterator(), nullptr, &width, &height, &params);
    EXPECT_EQ(width, 70);
    EXPECT_EQ(height, 10);

    row.Seat(0)->m_reserves[0] = 4; // adds to the length
    row.Seat(1)->m_reserves[2] = 6;
    row.Seat(1)->m_reservesInside = true; // lies inside it
    row.Seat(2)->m_reserves[1] = 2;
    row.Seat(2)->m_reserves[3] = 7;
    MeasureFlow(row.Iterator(), nullptr, &width, &height, &params);
    // From the 70 before, the outside reserve adds 4 and the inside one takes 6 off, giving 68.
    // Across the row the third seat's 10 grows by 2 and 7 to 19, and those two come back as the
    // leading and trailing reserves.
    EXPECT_EQ(width, 68);
    EXPECT_EQ(height, 19);
    EXPECT_EQ(params.leadingReserve, 2);
    EXPECT_EQ(params.trailingReserve, 7);

    FlowRow column;
    Build(column, {10, 20}, 1);
    FlowSeat* companion = column.Extra(5, 100);
    column.Seat(1)->m_companion = companion;
    FlowMeasureParams down{.direction = 1, .spacing = 5, .companions = true};
    MeasureFlow(column.Iterator(), nullptr, &width, &height, &down);
    EXPECT_EQ(width, 20);
    // The two heights and the spacing alone make 25. The companion, 100 high, adds 50 to that
    // rather than its whole height, and its width of 5 does not change the column's 20.
    EXPECT_EQ(height, 75);

    // The nines are only there to be overwritten: the overlay measure stores the seats' reserves
    // in this array. Seats lying over each other are not summed, so the width is the widest seat's
    // 30.
    uint8_t sides[4] = {9, 9, 9, 9};
    MeasureOverlay(row.Iterator(), nullptr, &width, &height, sides);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 19);
    EXPECT_EQ(sides[0], 4);
    EXPECT_EQ(sides[3], 7);
}

} // namespace

namespace {

// Turns each page announcement into a string holding the page's left and top and its flags, so a
// test can check how many pages were announced and where the first one lay.
class RecordingPages final : public CLQPagesLayouterDefault
{
public:
    void OnNewPage(const CGPRect& page, bool sub, bool first) override
    {
        m_told.push_back(std::to_string(page.left) + "," + std::to_string(page.top) + (sub ? " sub" : "") +
                         (first ? " first" : ""));
    }

    std::vector<std::string> m_told;
};

TEST(CLQPagesLayouterDefaultTest, PutsNewPagesAfterTheLast)
{
    for (uint8_t orientation : {1, 0}) {
        SCOPED_TRACE(orientation);
        RecordingPages pages;
        pages.SetOrientation(orientation);
        pages.SetGaps(3, 3);
        // Only the size of this rectangle, 100 x 120, matters: the first page is announced at 0,0
        // and not at 50,50.
        pages.Reset(CGPRect(50, 50, 150, 170));
        pages.NewPage();
        pages.NewPage();
        EXPECT_EQ(pages.GetPageCount(), 3);
        int32_t left = -1;
        int32_t top = -1;
        int32_t distance = -1;
        pages.GetPageOrigin(&left, &top, &distance);
        // One page to the next is the page's size plus the gap plus 1. With orientation 1 that is
        // 120 + 3 + 1 = 124, so the third page starts at 248; otherwise it is 100 + 3 + 1 = 104,
        // giving 208.
        EXPECT_EQ(orientation == 1 ? top : left, orientation == 1 ? 248 : 208);
        EXPECT_EQ(distance, orientation == 1 ? 248 : 208);
        EXPECT_EQ(pages.GetPageWidth(), 100);
        EXPECT_EQ(pages.GetPageHeight(), 120);
        pages.NewSubPage();
        CGPRect sub;
        pages.CopyPageRect(&sub);
        // A sub page goes beside the current page on the other axis, with the same rule for its
        // distance: 104 across when pages run down, 124 down when they run across.
        EXPECT_EQ(orientation == 1 ? sub.left : sub.top, orientation == 1 ? 104 : 124);
        EXPECT_FALSE(pages.NextSubPage());
        // One announcement from Reset, two from NewPage and one from NewSubPage. The NextSubPage
        // call that answers false adds none.
        EXPECT_EQ(pages.m_told.size(), 4u);
        EXPECT_EQ(pages.m_told.front(), "0,0 first");
    }
}

TEST_F(DefaultLayoutersTest, ABoxUnderAPageCursorBreaksIntoPages)
{
    FlowRow row;
    Build(row, {20, 20, 20}, 1);
    for (size_t index = 0; index < 3; ++index)
        row.Seat(index)->SetVertMode(1, 50);
    CLQPagesLayouterDefault pages;
    pages.Reset(CGPRect(0, 0, 100, 120));
    // The box reaches the page cursor through the context, not through its parameters, so this
    // must be set before arranging. The cursor lives on the test's stack and is borrowed for the
    // call.
    row.context.inheritedAdjuster = &pages;
    CLQBoxLayouterDefault layouter;
    BoxLayouterParams params;
    // Much taller than a page, so that only the page height of 120 can force a break.
    const CGPRect rect(0, 0, 100, 1000);
    layouter.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr);
    EXPECT_EQ(pages.GetPageCount(), 2);
    EXPECT_EQ(row.Span(1, 1), Span(50, 100));
    // Two seats of 50 end at 100; a third would end at 150, past the page's 120. It moves as a
    // whole to the second page, which starts at 120 + 1 = 121 because no gap was set.
    EXPECT_EQ(row.Span(2, 1), Span(121, 171));
}

} // namespace
