/*
 * Checks how a table turns leaf sizes, margins, spacing, indents and modes into the rectangles of
 * its rows, columns and cells. The tests seat fixed-size leaves, arrange the table through
 * ArrangeWidget or by running the horizontal pass before the vertical one, and compare spans with
 * sums worked out by hand. A probe leaf and a counting font style together show which cells a
 * range's style sheet reaches during measuring and both passes.
 */
#include "gui/layouts/table/CLKLayoutTable.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPFontStyle.h"
#include "common/graphics/CGPFont.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

using Span = std::pair<int32_t, int32_t>;

// A font style that counts how often a stack applies it.
class MarkerFontStyle final : public CLQObjectImpl<IGPFontStyle>
{
public:
    // The tests declare the style as a local variable, so the counting is plain arithmetic and
    // reaching zero deletes nothing.
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    void ApplyForState(WidgetStateRecord*, CGPFont*) override {}
    void ApplyDefault(CGPFont*) override { ++m_applied; }
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}

    int m_count = 1;
    int m_applied = 0;
};

// A leaf that records, in each measure and pass, whether the marker style stands on the
// context's style-sheet stack ("m", "h", "v").
class SheetProbe final : public FixedLeaf
{
public:
    // The marker is borrowed, and the probe takes no reference of its own. Its size is fixed at 10
    // x 10, which the range's expected spans rely on.
    SheetProbe(MarkerFontStyle* marker) : FixedLeaf(nullptr, "probe", 10, 10), m_marker(marker) {}

    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override
    {
        Probe(context, "m");
        FixedLeaf::MeasureSize(context, width, height);
    }
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        Probe(context, "h");
        FixedLeaf::DoHorzArrange(context, parent);
    }
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override
    {
        Probe(context, "v");
        FixedLeaf::DoVertArrange(context, parent);
    }

    std::vector<std::string> m_seen;

private:
    // Finds out whether the marker is on the stack by applying the stack's font styles to a
    // scratch font and seeing whether the marker's counter moved. The letter is noted before the
    // base class does its work, and repeated calls add repeated entries.
    void Probe(ArrangeContext* context, const char* what)
    {
        auto* stack = context != nullptr && context->state != nullptr
                          ? dynamic_cast<CGPStyleSheetStack*>(context->state->styleSheets)
                          : nullptr;
        // Without a context, a state or a stack of the expected type nothing is noted, so an empty
        // m_seen means the marker was not seen, not that the probe was not visited.
        if (stack == nullptr)
            return;
        const int before = m_marker->m_applied;
        CGPFont font;
        stack->ApplyFontStyles(context->state, &font, nullptr);
        if (m_marker->m_applied != before)
            m_seen.emplace_back(what);
    }

    MarkerFontStyle* m_marker; // borrowed
};

class CLKLayoutTableArrangeTest : public WidgetTest
{
protected:
    FixedLeaf* Leaf(int32_t width, int32_t height)
    {
        // The fixture holds a reference to each leaf, so the raw pointer passed to SetCellWidget
        // does not depend on the table alone.
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, "leaf", width, height));
        return leaves.back().Get();
    }
    static Span SpanOn(IGPWidgetSeatImpl* seat, uint8_t axis) { return SpanOf(seat, axis); }

    std::vector<RefPtr<FixedLeaf>> leaves;
};

TEST_F(CLKLayoutTableArrangeTest, AColumnIsAsWideAsItsWidestCell)
{
    // The first two arguments are rows and columns: two rows share one column here.
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(2, 1, false, false, 1u);
    table->SetCellWidget(0, 0, Leaf(40, 10));
    table->SetCellWidget(1, 0, Leaf(25, 10));
    CTableColumn* column = table->GetColumn(0);
    table->SetColumnMargins(column, 2, 3);
    table->SetColumnSpacing(1);
    // The context carries nothing but must be there: a column asked with null leaves its cells
    // out.
    ArrangeContext context;
    // The wider leaf decides: 2 + 40 + 3 for the margins and the leaf, plus 1 of column spacing,
    // is 46. The 25 wide leaf does not matter.
    EXPECT_EQ(column->GetMeasuredSize(&context, false), 46);

    const CGPRect area(0, 0, 200, 60);
    ArrangeWidget(table.Get(), &area, 0, nullptr);
    EXPECT_EQ(SpanOn(column, 0), Span(0, 46));
    EXPECT_EQ(SpanOn(table->GetCell(0, 0, false), 0), Span(2, 42)) << "after the left margin";
    EXPECT_EQ(SpanOn(table->GetCell(1, 0, false), 1), Span(10, 20)) << "in its row";
    EXPECT_EQ(SpanOn(column, 1), Span(0, 20)) << "the column spans the rows";

    column->SetHorzMode(1, 30);
    EXPECT_EQ(column->GetMeasuredSize(&context, false), 30) << "fixed, whatever its cells";
    // The maximum also caps a fixed size, so 30 becomes 20.
    column->SetMaxSize(true, 20);
    EXPECT_EQ(column->GetMeasuredSize(&context, false), 20);
}

// A column's width includes the cells of nested rows, moved right by the indent. The leaf is 20
// wide, so an indent of 5 gives 25.
TEST_F(CLKLayoutTableArrangeTest, TheFirstColumnMakesRoomForNesting)
{
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(1, 1, false, false, 1u);
    CTableRow* row = table->GetRow(0);
    CTableRow* child = table->AddChildRow(row);
    CLKSubTable* nested = child->GetTable();
    nested->SetCellWidget(0, 0, Leaf(20, 10));
    struct Case
    {
        const char* name;
        uint8_t indent;
        int32_t width;
    };
    // 255 stands for the table's own indent, which is 13 until SetIndent changes it: 20 + 13 = 33.
    // Any other value here is the row's own indent, and 0 is a real zero rather than a request for
    // the default.
    const Case cases[] = {{"the table's indent", 255, 33}, {"the row's", 5, 25}, {"none", 0, 20}};
    ArrangeContext context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->SetIndentByte(c.indent);
        EXPECT_EQ(table->GetColumn(0)->GetMeasuredSize(&context, false), c.width);
    }
    table->SetIndent(7);
    // Back to 255, so that the table's new indent is the one used: 20 + 7 = 27.
    row->SetIndentByte(255);
    EXPECT_EQ(table->GetColumn(0)->GetMeasuredSize(&context, false), 27);
    // Shown, the nested rows stand under the row and their first cells after the indent.
    row->SetFoldOpen(true);
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidget(table.Get(), &area, 0, nullptr);
    // The outer row holds no widget of its own, so the height of 10 comes from the nested leaf.
    EXPECT_EQ(SpanOn(row, 1), Span(0, 10));
    EXPECT_EQ(SpanOn(nested->GetCell(0, 0, false), 0), Span(7, 27));
    EXPECT_EQ(row->GetAttachedRect(), CGPRect(0, 0, 27, 10));
}

// Filling stretches the row, not its columns: the leaves of 40 and 60 keep the second cell at 40
// to 100 in each case, while the row ends at 300 or at 100.
TEST_F(CLKLayoutTableArrangeTest, FillWidthSpreadsTheRows)
{
    struct Case
    {
        const char* name;
        bool fill;
        int32_t area;
        Span row;
        int32_t overflow;
    };
    const Case cases[] = {
        {"fill", true, 300, {0, 300}, 0},
        {"no fill", false, 300, {0, 100}, 0},
        {"too narrow", false, 60, {0, 100}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(1, 2, false, false, 1u);
        table->SetCellWidget(0, 0, Leaf(40, 10));
        table->SetCellWidget(0, 1, Leaf(60, 12));
        table->SetFillWidth(c.fill);
        EXPECT_EQ(table->FillsWidth(), c.fill);
        TestArrangeFrame frame;
        frame.context.rect = CGPRect(0, 0, c.area, 50);
        table->DoHorzArrange(&frame.context, nullptr);
        EXPECT_EQ(SpanOn(table->GetRow(0), 0), c.row);
        // The horizontal entry holds how far the content exceeds the area: 100 - 60 = 40 in the
        // narrow case, and 0 when it fits. The vertical entry is expected to be -1 after this pass
        // alone.
        EXPECT_EQ(frame.context.passResult[0], c.overflow);
        EXPECT_EQ(frame.context.passResult[1], -1);
        EXPECT_EQ(SpanOn(table->GetCell(0, 1, false), 0), Span(40, 100));
        // The vertical pass follows on the same context. The taller leaf sets the row to 12, and
        // column 0 spans all of it although its own leaf is only 10 high.
        table->DoVertArrange(&frame.context, nullptr);
        EXPECT_EQ(SpanOn(table->GetRow(0), 1), Span(0, 12));
        EXPECT_EQ(SpanOn(table->GetColumn(0), 1), Span(0, 12));
    }
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(1, 1, false, false, 1u);
    table->SetCellWidget(0, 0, Leaf(40, 10));
    table->SetFillHeight(true);
    TestArrangeFrame frame;
    frame.context.rect = CGPRect(0, 0, 100, 50);
    table->DoHorzArrange(&frame.context, nullptr);
    table->DoVertArrange(&frame.context, nullptr);
    EXPECT_EQ(SpanOn(table->GetColumn(0), 1), Span(0, 50)) << "fill height";
    // Starting at -1 makes an output that was not written show up. Filling the height stretches
    // the column to 50, but the content size stays that of the leaf, 40 x 10.
    int32_t width = -1;
    int32_t height = -1;
    EXPECT_TRUE(table->GetContentSize(&frame.context, &width, &height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 10);
}

TEST_F(CLKLayoutTableArrangeTest, RowsTakeTheirTallestCellAndMargins)
{
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(2, 2, false, false, 1u);
    table->SetCellWidget(0, 0, Leaf(10, 8));
    table->SetCellWidget(0, 1, Leaf(10, 14));
    table->SetCellWidget(1, 0, Leaf(10, 5));
    table->SetRowMargins(table->GetRow(0), 1, 2);
    // Row spacing counts twice: inside each row's own height and again as the gap between rows.
    // Row 0 ends at 20, row 1 starts at 23 and takes 5 + 3, ending at 31.
    table->SetRowSpacing(3);
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidget(table.Get(), &area, 0, nullptr);
    EXPECT_EQ(SpanOn(table->GetRow(0), 1), Span(0, 20)) << "1 + 14 + 3 + 2";
    EXPECT_EQ(SpanOn(table->GetCell(0, 1, false), 1), Span(1, 15));
    EXPECT_EQ(SpanOn(table->GetRow(1), 1), Span(23, 31)) << "after the spacing: 5 + 3";
}

TEST_F(CLKLayoutTableArrangeTest, CellsShareTheModesOfTheirColumnAndRow)
{
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(1, 1, false, false, 1u);
    table->SetCellWidget(0, 0, Leaf(10, 5));
    CTableCell* cell = table->GetCell(0, 0, false);
    CTableColumn* column = table->GetColumn(0);
    column->SetHorzMode(1, 50);
    column->SetAlign(true, 3);
    // Alignment comes from the column without any setup, while the arrange type stays the cell's
    // own 8 until SetModeShared turns sharing on for that axis. The order of these checks matters,
    // since each later call changes what the cell answers.
    EXPECT_EQ(cell->GetAlign(true), 3) << "alignment shared by default";
    EXPECT_EQ(cell->GetArrangeType(0), 8);
    cell->SetModeShared(true, true);
    EXPECT_EQ(cell->GetArrangeType(0), 1);
    EXPECT_EQ(cell->GetFixedValue(0), 50);
    table->GetRow(0)->SetVertMode(1, 9);
    // Sharing is set per axis: true selects the column's horizontal mode, false the row's vertical
    // one.
    cell->SetModeShared(false, true);
    EXPECT_EQ(cell->GetArrangeType(1), 1);
    EXPECT_EQ(cell->GetFixedValue(1), 9);
    // An alignment set on the cell itself replaces the column's 3.
    cell->SetAlign(true, 2);
    EXPECT_EQ(cell->GetAlign(true), 2);
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidget(table.Get(), &area, 0, nullptr);
    // The column's fixed 50 decides the cell's span, although the leaf is only 10 wide.
    EXPECT_EQ(SpanOn(cell, 0), Span(0, 50));
}

TEST_F(CLKLayoutTableArrangeTest, RangeSheetsApplyToTheCellsTheyCover)
{
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(3, 3, false, false, 1u);
    MarkerFontStyle marker;
    RefPtr<SheetProbe> inside = MakeRef<SheetProbe>(&marker);
    RefPtr<SheetProbe> outside = MakeRef<SheetProbe>(&marker);
    table->SetCellWidget(1, 1, inside.Get());
    table->SetCellWidget(2, 2, outside.Get());
    // The corners are given in reverse, yet the range covers rows and columns 0 to 1, so it holds
    // the inner probe and not the one at 2, 2.
    CWidgetSeatRangeNode* range = table->AddRange(1, 1, 0, 0, false);
    ASSERT_NE(range, nullptr);
    range->GetStyleSheet()->SetFontStyle(&marker);
    const CGPRect area(0, 0, 100, 100);
    ArrangeWidget(table.Get(), &area, 0, nullptr);
    // Looks for each letter at least once rather than for an exact list, because a step may be
    // noted more than once.
    for (const char* step : {"m", "h", "v"})
        EXPECT_NE(std::find(inside->m_seen.begin(), inside->m_seen.end(), step), inside->m_seen.end())
            << step;
    EXPECT_TRUE(outside->m_seen.empty());

    // A range past the table is clamped; one outside it covers nothing.
    inside->m_seen.clear();
    // The first range loses the marker, so in the second arrangement it can only come from the
    // ranges added below.
    range->GetStyleSheet()->SetFontStyle(nullptr);
    // Clamped to the table, -5 becomes 0 and 99 becomes 2. What remains is a strip at index 2 that
    // contains the cell 2, 2 but not 1, 1, which swaps the results of the two probes.
    table->AddRange(-5, 2, 99, 99, false)->GetStyleSheet()->SetFontStyle(&marker);
    table->AddRange(7, 7, 9, 9, false)->GetStyleSheet()->SetFontStyle(&marker);
    inside->DropSizeCache(true);
    outside->DropSizeCache(true);
    ArrangeWidget(table.Get(), &area, 0, nullptr);
    EXPECT_TRUE(inside->m_seen.empty());
    EXPECT_FALSE(outside->m_seen.empty());
    // The range is arranged over its rows and columns (row and column 0 are empty).
    EXPECT_EQ(SpanOn(range, 0), Span(0, 10));
    EXPECT_EQ(SpanOn(range, 1), Span(0, 10));
}

TEST_F(CLKLayoutTableArrangeTest, ARowOrColumnAskedAloneLeavesItsCellsOut)
{
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(1, 1, false, false, 1u);
    table->SetCellWidget(0, 0, Leaf(40, 14));
    CTableColumn* column = table->GetColumn(0);
    CTableRow* row = table->GetRow(0);
    table->SetColumnMargins(column, 2, 3);
    table->SetRowMargins(row, 1, 2);
    table->SetColumnSpacing(1);
    table->SetRowSpacing(3);
    // Both minimums lie below the full sizes of 46 and 20, so they show only when the cells are
    // left out.
    column->SetMinSize(true, 12);
    row->SetMinSize(false, 7);
    struct Case
    {
        const char* name;
        IGPWidgetSeatImpl* seat;
        bool vertical;
        int32_t withContext;
        int32_t alone;
    };
    // With a context the column is 2 + 40 + 3 + 1 = 46 and the row 1 + 14 + 2 + 3 = 20. Without
    // one the answers are the bare minimums, with neither margins nor spacing added.
    const Case cases[] = {
        {"column", column, false, 46, 12},
        {"row", row, true, 20, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrangeContext context;
        EXPECT_EQ(c.seat->GetMeasuredSize(&context, c.vertical), c.withContext);
        EXPECT_EQ(c.seat->GetMeasuredSize(nullptr, c.vertical), c.alone);
    }
    // The table itself measured without a context still counts its cells.
    int32_t width = -1;
    int32_t height = -1;
    table->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 46);
    EXPECT_EQ(height, 20);
}

TEST_F(CLKLayoutTableArrangeTest, AnEmptyCellIsItsRowAndColumnsIntersection)
{
    RefPtr<CLKLayoutTable> table = MakeRef<CLKLayoutTable>(2, 2, false, false, 1u);
    table->SetCellWidget(0, 0, Leaf(40, 10));
    table->SetCellWidget(1, 1, Leaf(20, 15));
    table->SetColumnMargins(table->GetColumn(0), 2, 3);
    table->SetRowMargins(table->GetRow(1), 1, 2);
    const CGPRect area(0, 0, 200, 100);
    ArrangeWidget(table.Get(), &area, 0, nullptr);
    // The expected rectangles below build on these spans, hence ASSERT. Column 0 takes 2 + 40 + 3
    // = 45, so column 1 runs from 45 to 65; row 1 takes 1 + 15 + 2 = 18 below row 0's 10.
    ASSERT_EQ(SpanOn(table->GetColumn(1), 0), Span(45, 65));
    ASSERT_EQ(SpanOn(table->GetRow(1), 1), Span(10, 28));
    struct Case
    {
        const char* name;
        int32_t row;
        int32_t column;
        CGPRect expected;
    };
    // The row's margins are taken off an empty cell but the column's are not: row 1 shrinks from
    // 10..28 to 11..26, while column 0 stays 0..45 instead of 2..42.
    const Case cases[] = {
        {"empty, row 0 column 1", 0, 1, CGPRect(45, 0, 65, 10)},
        {"empty, within row 1's margins", 1, 0, CGPRect(0, 11, 45, 26)},
        {"holding a widget: where it was placed", 0, 0, CGPRect(2, 0, 42, 10)},
        {"holding a widget in row 1", 1, 1, CGPRect(45, 11, 65, 26)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No expected rectangle has these values, so a call that leaves the rectangle untouched
        // fails the comparison.
        CGPRect rect(-1, -1, -1, -1);
        table->GetCell(c.row, c.column, false)->GetRectThrough(&rect, nullptr);
        EXPECT_EQ(rect, c.expected);
    }
    // A cell whose row seat was never made answers its own rectangle.
    RefPtr<CLKLayoutTable> bare = MakeRef<CLKLayoutTable>(1, 1, false, false, 1u);
    CGPRect rect(-1, -1, -1, -1);
    // This table has not been arranged, so the cell's own rectangle is still the default one, and
    // it must overwrite the -1 values.
    bare->GetCell(0, 0, false)->GetRectThrough(&rect, nullptr);
    EXPECT_EQ(rect, CGPRect());
}

} // namespace
