/*
 * Draws small tables with the chart painter and compares the recorded drawing calls, kept as text,
 * with coordinates worked out by hand. In most tests MakeChartTable builds the series and
 * categories, DrawChart runs the painter and returns the calls, and CallsStartingWith or
 * DrawnTexts narrows them to what the test is about. GetLayout is read after a draw, since the
 * draw is what brings it up to date with the table and settings. The expected pixels follow from
 * kChartRect, so another rectangle or other margins would shift them. The rounding, conversion and
 * curve helpers are called directly, without a table.
 */
#include "gui/graph/chart/CExChartPainterImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "gui/graph/chart/CChartCurve.h"
#include "gui/graph/chart/ChartLayout.h"
#include "gui/graph/chart/ChartTableFixture.h"
#include "gui/graph/chart/ChartValues.h"

namespace chart_painter_test {

using Calls = SpySurface::Calls;
using Strings = std::vector<std::string>;

// 320 x 240 with the axis and the legend: the plot is (52,6)-(242,218), 190 x 212.
const CGPRect kChartRect(0, 0, 320, 240);

// Both ends are included when the distance is a whole number of steps: Numbers(0, 45, 5) gives ten
// strings, "0" to "45". The step must be positive, or the loop would not reach its end.
Strings Numbers(int from, int to, int step)
{
    Strings numbers;
    for (int v = from; v <= to; v += step)
        numbers.push_back(std::to_string(v));
    return numbers;
}

// Both bounds move outward to a multiple of the step, and the step comes from the distance between
// them, not from the maximum alone. That is why 42 becomes 45 above a minimum of 0 (step 5) but 50
// above a minimum of -7 (step 10). For the full int range the next multiple of 500000000 below
// INT_MIN would be -2500000000, which no int holds, so the bounds stay where they are.
TEST(ChartRangeTest, RoundsToTheStepOfItsDistance)
{
    struct Case
    {
        const char* name;
        int min, max;
        int roundedMin, roundedMax, step;
    };
    const Case cases[] = {
        {"0..42", 0, 42, 0, 45, 5},
        {"0..37", 0, 37, 0, 40, 10},
        {"0..6", 0, 6, 0, 6, 1},
        {"0..9", 0, 9, 0, 10, 2},
        {"0..4: halving gives 0, step 1", 0, 4, 0, 4, 1},
        {"0..5: halving gives 0, step 1", 0, 5, 0, 5, 1},
        {"0..96", 0, 96, 0, 100, 20},
        {"-7..42", -7, 42, -10, 50, 10},
        {"empty", 0, 0, 0, 0, 1},
        {"int range saturates", INT_MIN, INT_MAX, INT_MIN, INT_MAX, 500000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartLayout layout;
        layout.min = c.min;
        layout.max = c.max;
        RoundChartRange(layout);
        EXPECT_EQ(layout.min, c.roundedMin);
        EXPECT_EQ(layout.max, c.roundedMax);
        EXPECT_EQ(layout.step, c.step);
    }
}

TEST(ChartValuesTest, ConversionsSaturateAndColoursResolve)
{
    // Not-a-number has no nearest int and becomes 0, values out of range stop at the int limits,
    // and fractions are cut towards zero, so -1.9 gives -1 and not -2.
    EXPECT_EQ(SaturatingInt(std::nan("")), 0);
    EXPECT_EQ(SaturatingInt(1e300), INT_MAX);
    EXPECT_EQ(SaturatingInt(-1e300), INT_MIN);
    EXPECT_EQ(SaturatingInt(-1.9), -1);
    EXPECT_EQ(ResolveChartColor(0x01010001, 12), 0xFFCCFFFFu);
    EXPECT_EQ(ResolveChartColor(0xFF123456, 12), 0xFF123456u);
}

TEST(ChartPainterTest, AxisLabelsFollowTheRoundedRange)
{
    struct Case
    {
        double top;
        Strings labels;
    };
    const Case cases[] = {
        {42, Numbers(0, 45, 5)}, {37, Numbers(0, 40, 10)}, {6, Numbers(0, 6, 1)},
        {9, Numbers(0, 10, 2)},  {4, Numbers(0, 4, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        CExChartPainterImpl painter;
        painter.HideLegend(true);
        auto table = MakeChartTable({"", ""}, {{0, c.top}});
        const Strings texts = DrawnTexts(DrawChart(painter, table.Get(), kChartRect));
        // The whole list is compared, so a surplus label, a missing one or another order fails
        // too. This works because the legend is hidden and adds no texts of its own.
        EXPECT_EQ(texts, c.labels);
    }
}

// The value axis follows the data both ways: a value made smaller narrows it, a series
// taken away too, and a new chart kind measures the same range.
TEST(ChartPainterTest, TheRangeFollowsTheDataAsItGrowsAndShrinks)
{
    // One painter and one table serve all the cases, and each change builds on the state the
    // previous one left, so the order of the cases matters. Removing record 0 leaves the series
    // with the value 3, which is where the last two maxima come from.
    CExChartPainterImpl painter;
    auto table = MakeChartTable({"a"}, {{42}, {3}});
    struct Case
    {
        const char* name;
        std::function<void()> change;
        int max;
        Strings labels;
    };
    const Case cases[] = {
        {"first draw", [] {}, 45, Numbers(0, 45, 5)},
        {"the top value made smaller", [&] { table->GetRecord(0)->SetDouble(2, 7, 1); }, 7, Numbers(0, 7, 1)},
        {"and larger again", [&] { table->GetRecord(0)->SetDouble(2, 37, 1); }, 40, Numbers(0, 40, 10)},
        {"the series holding it taken away", [&] { table->RemoveRecord(0); }, 3, Numbers(0, 3, 1)},
        {"another kind", [&] { painter.SetChartKind(1); }, 3, Numbers(0, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const Strings texts = DrawnTexts(DrawChart(painter, table.Get(), kChartRect));
        EXPECT_EQ(painter.GetLayout().max, c.max);
        // The legend and the category name add texts here, so the labels are looked up one by one
        // instead of comparing the whole list.
        for (const std::string& label : c.labels)
            EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
        // Catches an axis that still runs on to an older, larger maximum: after the value drops to
        // 7 with step 1, an "8" among the texts would give it away.
        EXPECT_EQ(std::find(texts.begin(), texts.end(), std::to_string(c.max + 1)), texts.end());
    }
}

TEST(ChartPainterTest, HistogramTruncatesBeforeTesting)
{
    CExChartPainterImpl painter;
    auto table = MakeChartTable({"a", "b"}, {{0.7, 1.5}});
    const Calls calls = DrawChart(painter, table.Get(), kChartRect);
    const ChartLayout& layout = painter.GetLayout();
    // The maximum is truncated as well: 1.5 counts as 1, so the 212 px of the plot stand for one
    // unit.
    ASSERT_EQ(layout.max, 1);
    ASSERT_FLOAT_EQ(layout.scale, 212.0f);
    // Slots of 95, bars of 31 after a gap of 31: the second slot's bar at 178.
    const int top = 218 - static_cast<int>(1.5f * 212.0f);
    // The height uses the untruncated value: 1.5 * 212 = 318, so the top is 218 - 318 = -100. The
    // left edge is 52 + 95 + 31 = 178. The text stops after the coordinates, leaving the fill
    // colour out of the comparison.
    const std::string bar = "FillRect 178," + std::to_string(top) + ",209,218,";
    EXPECT_EQ(CallsStartingWith(calls, bar).size(), 1u);
    EXPECT_TRUE(CallsStartingWith(calls, "FillRect 83,").empty()) << "0.7 draws no bar";
    EXPECT_EQ(CallsStartingWith(calls, "DrawRect 178," + std::to_string(top) + ",209,218,pen(1,1,0,FF000000)")
                  .size(),
              1u);
}

// Each series' line moves to its first point and runs through the others in one call, with
// the pen selected around all of them; every point gets its square in the series colour.
TEST(ChartPainterTest, FoldLineRunsThroughEachSeriesOnce)
{
    CExChartPainterImpl painter;
    painter.SetChartKind(1);
    auto table = MakeChartTable({"a", "b", "c"}, {{1, 3, 2}, {0, 4, 1}});
    const Calls calls = DrawChart(painter, table.Get(), kChartRect);
    // Only the calls that draw the series' lines are kept, in drawing order. Comparing them as one
    // list also shows that one series is finished before the next begins.
    Calls lines;
    for (const std::string& call : calls) {
        if (call.rfind("MoveTo", 0) == 0 || call.rfind("LineTo", 0) == 0 || call.rfind("PolylineTo", 0) == 0)
            lines.push_back(call);
    }
    // 53 px per unit above the zero line at 218; slots of 64, 63 and 63 px from 52.
    EXPECT_EQ(lines, (Calls{"MoveTo 83,165", "PolylineTo [(147,59) (210,112)]", "MoveTo 83,218",
                            "PolylineTo [(147,6) (210,165)]"}));
    // Each square reaches 3 px to every side of its point: (83,165) gives 80,162 to 86,168. The
    // point for the value 4, the maximum, lies on the plot's top at 6, so its square begins at 3.
    for (const char* square :
         {"FillRect 80,162,86,168,", "FillRect 207,109,213,115,", "FillRect 144,3,150,9,"})
        EXPECT_EQ(CallsStartingWith(calls, square).size(), 1u) << square;
}

TEST(ChartPainterTest, BarChartKeepsEachBarInItsBand)
{
    CExChartPainterImpl painter;
    painter.SetChartKind(3);
    auto table = MakeChartTable({"a", "b", "c"}, {{3, 0, 5}});
    const Calls calls = DrawChart(painter, table.Get(), kChartRect);
    // Bands of 70 from the plot's top, bars 23 high one bar into their band; 38 px per unit.
    EXPECT_EQ(CallsStartingWith(calls, "FillRect 52,29,166,52,").size(), 1u);
    // The value 5 is the maximum and takes the full width, 52 + 5 * 38 = 242, while 3 ends at 52 +
    // 114 = 166. The third band starts at 6 + 2 * 70 = 146, which puts its bar at 169 to 192.
    EXPECT_EQ(CallsStartingWith(calls, "FillRect 52,169,242,192,").size(), 1u);
    EXPECT_TRUE(CallsStartingWith(calls, "FillRect 52,99,").empty()) << "the second band stays empty";
    // The names stand left of the zero line, top down in the bands' order.
    const Strings texts = DrawnTexts(calls);
    const auto a = std::find(texts.begin(), texts.end(), "a");
    ASSERT_NE(a, texts.end());
    EXPECT_EQ(Strings(a, a + 3), (Strings{"a", "b", "c"}));
    EXPECT_EQ(CallsStartingWith(calls, "DrawText (4,33,50,49),\"a\"").size(), 1u);
}

TEST(ChartPainterTest, HidingTheLegendWidensThePlot)
{
    CExChartPainterImpl painter;
    auto table = MakeChartTable({"a"}, {{1}, {2}});
    DrawChart(painter, table.Get(), kChartRect);
    const int withLegend = painter.GetLayout().plot.right;
    // The setter returns the resulting state, shown or not, rather than the previous one or a
    // success flag: hiding answers false and showing answers true.
    EXPECT_FALSE(painter.HideLegend(true));
    EXPECT_FALSE(painter.IsLegendShown());
    // The layout still describes the previous draw until the chart is drawn again. The plot's
    // right edge then moves from 242 to 314, 6 px short of the rectangle's edge.
    DrawChart(painter, table.Get(), kChartRect);
    EXPECT_EQ(painter.GetLayout().plot.right, withLegend + 72);
    EXPECT_TRUE(painter.HideLegend(false));
    EXPECT_TRUE(painter.IsLegendShown());
}

TEST(ChartPainterTest, DataTableTakesTheCategoryNamesOffTheAxis)
{
    for (bool table : {false, true}) {
        SCOPED_TRACE(table);
        CExChartPainterImpl painter;
        painter.HideDataTable(!table);
        EXPECT_EQ(painter.IsDataTableShown(), table);
        auto data = MakeChartTable({"north", "south"}, {{1, 2}, {3, 4}});
        const Calls calls = DrawChart(painter, data.Get(), kChartRect);
        const ChartLayout& layout = painter.GetLayout();
        // The data table takes 32 px from the plot's height, so the bottom moves up from 218 to
        // 186. The box for an axis name is derived from that bottom, 2 px below it and 14 px high,
        // and is looked for at the place it would have in either case.
        EXPECT_EQ(layout.plot.bottom, table ? 218 - 32 : 218);
        const std::string axisName = "DrawText (52," + std::to_string(layout.plot.bottom + 2) + ",147," +
                                     std::to_string(layout.plot.bottom + 16) + "),\"north\"";
        EXPECT_EQ(CallsStartingWith(calls, axisName).size(), table ? 0u : 1u);
        const Strings texts = DrawnTexts(calls);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "north"), 1) << "in the table's header instead";
        // Cell values carry one decimal, which tells the cell "4.0" from the axis label "4".
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "4.0"), table ? 1 : 0);
    }
}

// A single series gives no polygon at all, yet the draw does not stop early: the vertical line at
// the plot's left edge, x = 52, is still expected.
TEST(ChartPainterTest, AreaWithOneSeriesDrawsOnlyTheAxis)
{
    CExChartPainterImpl painter;
    painter.SetChartKind(6);
    auto table = MakeChartTable({"a", "b"}, {{1, 2}});
    const Calls calls = DrawChart(painter, table.Get(), kChartRect);
    EXPECT_TRUE(CallsStartingWith(calls, "FillPolygon").empty());
    EXPECT_FALSE(CallsStartingWith(calls, "DrawLine 52,6,52,218,").empty());
}

TEST(ChartPainterTest, StackedAreasLieOnEachOtherByCategory)
{
    CExChartPainterImpl painter;
    painter.SetChartKind(6);
    painter.HideLegend(true);
    auto table = MakeChartTable({"a", "b", "c"}, {{4, 0, 4}, {2, 2, 2}});
    const Calls polygons = CallsStartingWith(DrawChart(painter, table.Get(), kChartRect), "FillPolygon");
    // The values of a category are added up, giving totals of 6, 2 and 6, so the range ends at 6
    // although no single value exceeds 4. Heights are cut to whole pixels: 4 * 212 / 6 = 141.3
    // puts the first point at 218 - 141 = 77.
    ASSERT_EQ(polygons.size(), 2u);
    // Range 0..6 (step 1): 212 / 6 px per unit, slots 87 apart from 52; the first series closes
    // on the zero line and the second returns along the first one's line.
    EXPECT_EQ(polygons[0].rfind("FillPolygon [(52,77) (139,218) (226,77) (226,218) (139,218) (52,218)]", 0),
              0u)
        << polygons[0];
    EXPECT_EQ(polygons[1].rfind("FillPolygon [(52,6) (139,148) (226,6) (226,77) (139,218) (52,77)]", 0), 0u)
        << polygons[1];
    // The draw used a range up to 6, but the layout's maximum reads 0 afterwards, so for this kind
    // it cannot be used to learn the range that was drawn.
    EXPECT_EQ(painter.GetLayout().max, 0) << "the stacked range serves one draw";
}

TEST(ChartPainterTest, PieGridLeavesCellsAfterTheLastSeriesEmpty)
{
    CExChartPainterImpl painter;
    painter.SetChartKind(2);
    auto table = MakeChartTable({"a", "b", "c"}, {{1, 1, 1}, {1, 2, 3}, {3, 0, 1}});
    const Calls pies = CallsStartingWith(DrawChart(painter, table.Get(), kChartRect), "FillPie ");
    std::set<std::string> squares;
    for (const std::string& pie : pies) {
        // Finds the fourth comma, which ends the slice's bounding square; the numbers begin at 8,
        // the length of "FillPie ". Slices of one pie share their square, so the set keeps one
        // entry per pie.
        const size_t fourth = pie.find(',', pie.find(',', pie.find(',', pie.find(',') + 1) + 1) + 1);
        squares.insert(pie.substr(8, fourth - 8));
    }
    // Three pies fall into a grid of two by two cells, each 95 x 106, with squares of 94 centred
    // in the height. Nothing is drawn in the fourth cell, whose square would start at 147,118.
    EXPECT_EQ(squares, (std::set<std::string>{"52,12,146,106", "147,12,241,106", "52,118,146,212"}));
    EXPECT_EQ(pies.size(), 9u) << "a slice per category; the zero slice is still filled";
    // Slices run clockwise from 12 o'clock: the first ends a third of the way round.
    EXPECT_EQ(pies[0].rfind("FillPie 52,12,146,106,140,82,99,12,", 0), 0u) << pies[0];
}

TEST(ChartPainterTest, PieWithoutSeriesDrawsNothingInThePlot)
{
    CExChartPainterImpl painter;
    painter.SetChartKind(2);
    auto table = MakeChartTable({"a", "b", "c"}, {});
    const Calls calls = DrawChart(painter, table.Get(), kChartRect);
    EXPECT_TRUE(CallsStartingWith(calls, "FillPie").empty());
    EXPECT_EQ(CallsStartingWith(calls, "FillRect 52,6,242,218,").size(), 1u) << "the plot's background only";
}

TEST(ChartPainterTest, SettingsStoreWhatTheyAreGiven)
{
    CExChartPainterImpl painter;
    EXPECT_EQ(painter.GetKind(), 8002);
    EXPECT_TRUE(painter.IsKindOf("EXCHART"));
    // Kinds outside 0 to 7 are stored as the nearest end of that range: -3 becomes 0 and 9 becomes
    // 7.
    const std::pair<int, int> kinds[] = {{-3, 0}, {9, 7}, {5, 5}, {0, 0}, {7, 7}};
    for (const auto& [given, stored] : kinds) {
        painter.SetChartKind(given);
        EXPECT_EQ(painter.GetChartKind(), stored) << given;
    }
    EXPECT_TRUE(painter.IsValueAxisShown());
    EXPECT_FALSE(painter.HideValueAxis(true));
    EXPECT_FALSE(painter.IsValueAxisShown());
    EXPECT_TRUE(painter.AreMarkersShown());
    EXPECT_FALSE(painter.HideMarkers(true));
    EXPECT_FALSE(painter.AreMarkersShown());
    EXPECT_EQ(painter.GetBackColor(), 0xFFFFFFFFu);
    painter.SetBackColor(0xFF102030);
    EXPECT_EQ(painter.GetBackColor(), 0xFF102030u);
}

TEST(ChartPainterTest, CurveThroughCoincidingPointsStaysFinite)
{
    // Three equal points in a row put neighbours at distance zero, where dividing by the distance
    // would give useless coordinates. The curve must still begin and end on the given points, and
    // may swing at most 10 px beyond their x range of 10 to 40.
    const std::vector<CGPPoint> points = {{10, 10}, {10, 10}, {10, 10}, {40, 20}};
    const std::vector<CGPPoint> curve = CChartCurve::SmoothCurve(points);
    ASSERT_FALSE(curve.empty());
    EXPECT_EQ(curve.front().x, 10);
    EXPECT_EQ(curve.back().x, 40);
    EXPECT_EQ(curve.back().y, 20);
    for (const CGPPoint& point : curve) {
        EXPECT_GE(point.x, 0);
        EXPECT_LE(point.x, 50);
    }
}

// Hostile tables on every kind: each draw must stay clean under the sanitizers.
TEST(ChartPainterTest, BadInputDrawsWithoutFault)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::string> many(10000, "c");
    std::vector<double> manyValues(10000);
    for (size_t j = 0; j < manyValues.size(); ++j)
        manyValues[j] = static_cast<double>(j % 17);
    struct Case
    {
        const char* name;
        RefPtr<IBDTableData> table;
        CGPRect rect;
        bool dataTable = true;
    };
    auto withText = MakeChartTable({"a"}, {{1}, {2}});
    withText->GetFieldList()->AddField("t", BDFieldKind::Text, BDFieldNames::Any);
    // The table is told of the added field before the record's column 3 is written. Column 2 holds
    // the value of "a", so the text lands in the column right after it.
    withText->OnFieldsAdded(1);
    withText->GetRecord(0)->SetText(3, "not a number");
    const Case cases[] = {
        {"a text in a value column", withText, kChartRect},
        {"NaN, infinity, 1e300",
         MakeChartTable({"a", "b", "c", "d"}, {{nan, inf, 1e300, -1e300}, {-inf, 1, 2, 3}}), kChartRect},
        {"10,000 categories in 100 pixels", MakeChartTable(many, {manyValues, manyValues}),
         CGPRect(0, 0, 230, 240)},
        {"10 x 10", MakeChartTable({"a", "b"}, {{1, 2}, {3, 4}, {5, 6}}), CGPRect(0, 0, 10, 10)},
        {"one column", MakeChartTable({}, {{}}), kChartRect},
        {"no records", MakeChartTable({"a", "b"}, {}), kChartRect},
    };
    for (const Case& c : cases) {
        // Every table is drawn with each kind from 0 to 7, using a new painter each time so that
        // nothing carries over from one kind to the next. There are no expectations on the output;
        // getting through the draws is the test.
        for (int kind = 0; kind <= 7; ++kind) {
            SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(kind));
            CExChartPainterImpl painter;
            painter.SetChartKind(kind);
            painter.HideDataTable(!c.dataTable);
            DrawChart(painter, c.table.Get(), c.rect);
            // The second draw starts from the layout and other state the first one left in the
            // painter, which a single draw would not exercise.
            DrawChart(painter, c.table.Get(), c.rect);
        }
    }
    CExChartPainterImpl painter;
    // A missing table must be tolerated by the draw, and so must null for the first and last
    // arguments of Draw itself.
    DrawChart(painter, nullptr, kChartRect);
    painter.Draw(nullptr, &kChartRect, nullptr);
}

} // namespace chart_painter_test
