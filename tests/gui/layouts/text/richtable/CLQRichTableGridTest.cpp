/*
 * Exercises the rich table over its working grid, CExTableWithCursor, from pointer and key input
 * down to cells, colours and drawing. The first fixture talks to the table and grid directly and
 * counts in table points, while the second seats the table in a mouser and plays scripted presses
 * and moves in window points. In both, a logging provider hands the table a painter owned by the
 * fixture, so a draw ties that painter to the grid it painted. The edit state and the colour table
 * are shared between grids, which is why both teardowns clear the edit state before the table
 * goes. Geometry is set in SetUp, and expected coordinates follow from it.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/GPCellStyle.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/text/CLQString.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/text/richtable/CExTableWithCursor.h"
#include "gui/layouts/text/richtable/CLQRichTable.h"
#include "gui/layouts/text/richtable/CLQRichTableMouser.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/pieces/CWidgetPiece.h"
#include "gui/widgets/seats/CWidgetSeatCursor.h"
#include "gui/widgets/support/TestWidgets.h"

namespace rich_table_grid_test {

constexpr uint32_t kKeyZ = 0x7f00005a;
constexpr uint32_t kCtrl = 0x40;

// The destructor is private, so a table lives behind a reference and ends when the last one is
// dropped; tests use that to destroy a table at a chosen moment.
class GridTable final : public CLQRichTable<CExTableWithCursor>
{
public:
    GridTable() : CLQRichTable(1) {}
    // Counts the request without passing it to the base class, so a test sees how often a redraw
    // was asked for and none is carried out behind its back.
    void RedrawLater() override { ++redraws; }
    int redraws = 0;

private:
    ~GridTable() override = default;
};

// A widget seated in a cell: it logs where it is drawn.
class SeatedCellWidget final : public IGPWidgetImpl
{
public:
    explicit SeatedCellWidget(std::vector<std::string>* log) : IGPWidgetImpl(1), m_log(log) {}
    // Both the rectangle and the context's origin are logged, since a widget is placed by the two
    // together. Answering true reports the widget as drawn.
    bool DrawInRect(IGPSurface*, const CGPRect* rect, WidgetDrawContext* context) override
    {
        m_log->push_back("drawn at (" + std::to_string(rect->left) + "," + std::to_string(rect->top) +
                         ") origin (" + std::to_string(context->origin.x) + "," +
                         std::to_string(context->origin.y) + ")");
        return true;
    }

private:
    ~SeatedCellWidget() override = default;
    std::vector<std::string>* m_log;
};

// The table seated at (10, 20) on the surface with no margins. Headers 30 x 20, columns 40
// wide, rows 17 high: cell (1, 1) spans 80..120 x 57..74 on the surface, 70..110 x 37..54 in
// the table.
class CLQRichTableGridTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The provider must have its painter before the first draw, because that draw looks the
        // painter up through it.
        provider.answer = &painter;
        table->SetFirstProvider(&provider);
        Grid().SetRowHeaderWidth(30);
        Grid().SetColumnHeaderHeight(20);
        Grid().SetDefaultColumnWidth(40);
        // This first draw also joins the painter to the grid: a test may read painter.GetTable()
        // without drawing again.
        Draw();
    }
    void TearDown() override
    {
        // The edit state outlives the fixture, so it has to let go of this grid and its cell here,
        // or the next test would start with an edit in progress.
        GetEditState()->SetCurrent(nullptr, nullptr, false);
        // Takes the fixture's provider out of the table while both still exist.
        table->SetFirstProvider(nullptr);
        WidgetTest::TearDown();
    }
    CExTableWithCursor& Grid() { return table->GetGrid(); }
    // The clip, 500 x 400, covers the whole seat, so nothing is left out for being clipped. A
    // failed ASSERT_TRUE leaves only this helper; the calling test goes on.
    void Draw()
    {
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, 500, 400);
        ASSERT_TRUE(table->OnDrawChildren(&surface, &seat, &context));
    }
    // A press and release at one table point, as the mouser's drag steps give it.
    void Click(const CGPPoint& point)
    {
        // One bag serves both steps, because what the press stores in it has to be there for the
        // release.
        RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        // The grid reports a wanted redraw here instead of calling the table. The answer is
        // dropped, so table->redraws keeps counting only what the table itself asks for.
        bool redraw = false;
        Grid().DragStart(nullptr, point, bag.Get(), &redraw);
        Grid().DragEnd(nullptr, point, bag.Get(), &redraw);
    }
    std::string TextOf(int32_t row, int32_t column)
    {
        CExTableCell* cell = Grid().GetCell(row, column, false);
        CExTableCellTexter* texter = cell != nullptr ? cell->GetTexter() : nullptr;
        CLQString text;
        return texter != nullptr ? texter->GetTextOf(text) : "<none>";
    }

    // Left, top, right and bottom: a 400 x 300 area. Both the draws and the expected surface
    // coordinates use it.
    const CGPRect seat{10, 20, 410, 320};
    SpySurface surface;
    // Members are destroyed in reverse order, so the fixture's reference to the table is dropped
    // before the provider and this painter go away.
    CLQExTablePainterDefault painter{nullptr};
    LoggingProvider provider;
    RefPtr<GridTable> table = MakeRef<GridTable>();
};

TEST_F(CLQRichTableGridTest, AClickedCellTakesTheTablesTypingWithUndo)
{
    Grid().SetEditable(true);
    table->OnFocusChanged(true);
    // Table point (90, 45) lies in 70..110 x 37..54, so the press picks cell (1, 1). The same
    // point on the surface is (100, 65).
    Click(CGPPoint(90, 45));
    EXPECT_EQ(GetEditState()->GetItem(), Grid().GetCell(1, 1, false)) << "table points move by the seat";
    EXPECT_TRUE(Grid().IsEditing());
    Draw();
    // Each character is its own call and its own undo step. That is why one undo below turns "12"
    // into "1" and not into an empty text.
    EXPECT_TRUE(table->OnChar("1", nullptr));
    EXPECT_TRUE(table->OnChar("2", nullptr));
    EXPECT_EQ(TextOf(1, 1), "12");
    // At least one redraw for each typed character; the exact number is left open.
    EXPECT_GE(table->redraws, 2);
    EXPECT_TRUE(table->OnKey(kKeyZ, kCtrl, 0, nullptr));
    EXPECT_EQ(TextOf(1, 1), "1");
    // The same key with the release flag must be refused. If it were handled like a press, a
    // single Ctrl+Z stroke would undo twice and take the "1" away too.
    EXPECT_FALSE(table->OnKey('Z', kCtrl, CExTableWithCursor::kKeyReleased, nullptr));
    EXPECT_EQ(TextOf(1, 1), "1") << "the key's release undoes nothing more";
    // The cursor gets its place during a draw, so its rectangle is read only after the text has
    // changed and been drawn again.
    Draw();
    // The cursor sits in cell (1, 1) on the surface.
    const CGPRect caret = Grid().GetCursor().GetRect();
    EXPECT_GE(caret.left, 80);
    EXPECT_LT(caret.left, 120);
    EXPECT_GE(caret.top, 57);
    EXPECT_LT(caret.top, 80);
    EXPECT_TRUE(Grid().ShowsEditingCursor());
}

TEST_F(CLQRichTableGridTest, WithoutAnEditedCellTypingAndKeysAreNotTaken)
{
    // The order matters: the first case needs a table on which nothing has been pressed, and only
    // the second one clicks.
    const struct
    {
        const char* name;
        bool editable;
    } cases[] = {{"nothing pressed", true}, {"a read-only grid pressed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid().SetEditable(c.editable);
        if (!c.editable)
            Click(CGPPoint(90, 45));
        EXPECT_FALSE(table->OnChar("x", nullptr));
        EXPECT_FALSE(table->OnKey(kKeyZ, kCtrl, 0, nullptr));
        // A null text has to be refused as well, not passed on to an edited cell.
        EXPECT_FALSE(table->OnChar(nullptr, nullptr));
        // The counter is not reset between the cases, so zero after the second one covers both.
        EXPECT_EQ(table->redraws, 0);
    }
}

TEST_F(CLQRichTableGridTest, LeavingEditingHidesTheCursor)
{
    Grid().SetEditable(true);
    table->OnFocusChanged(true);
    Click(CGPPoint(90, 45));
    EXPECT_TRUE(Grid().ShowsEditingCursor());
    // Editing is ended through the shared state, not through the grid. The grid's answers below
    // have to follow it, as the grid would otherwise go on showing a cursor for a cell no longer
    // edited.
    GetEditState()->SetCurrent(nullptr, nullptr, false);
    EXPECT_FALSE(Grid().ShowsEditingCursor());
    EXPECT_TRUE(Grid().IsNotEditing());
}

TEST_F(CLQRichTableGridTest, ADestroyedTableLeavesNoEditStateNamingItsGrid)
{
    // A second table is used because the fixture holds its own until the end of the test, while
    // this one can be destroyed in the middle.
    RefPtr<GridTable> other = MakeRef<GridTable>();
    other->GetGrid().SetEditable(true);
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 500, 400);
    other->SetFirstProvider(&provider);
    ASSERT_TRUE(other->OnDrawChildren(&surface, &seat, &context));
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bool redraw = false;
    // Only the press is given, without a release, so the table is destroyed while its cell is
    // still being edited.
    other->GetGrid().DragStart(nullptr, CGPPoint(90, 45), bag.Get(), &redraw);
    ASSERT_TRUE(other->GetGrid().IsEditing());
    other->SetFirstProvider(nullptr);
    // Drops the only reference the test holds, which destroys the table and its grid. The edit
    // state must have forgotten both grid and cell by then, since its pointers would otherwise
    // name freed objects.
    other = nullptr;
    EXPECT_EQ(GetEditState()->GetGrid(), nullptr);
    EXPECT_EQ(GetEditState()->GetItem(), nullptr);
    EXPECT_FALSE(GetEditState()->IsEditing());
}

TEST_F(CLQRichTableGridTest, ACellWidgetIsFoundUnderItsCellAndDrawnThere)
{
    std::vector<std::string> log;
    RefPtr<SeatedCellWidget> widget = MakeRef<SeatedCellWidget>(&log);
    table->SetCellWidget(1, 1, widget.Get());
    // Seating the widget in a cell also makes the table its parent.
    EXPECT_EQ(widget->GetParent(), static_cast<IGPWidgetImpl*>(table.Get()));
    Draw();
    ASSERT_FALSE(log.empty()) << "the grid's pass draws the cell's widget";
    // The origin is the cell's top left corner on the surface, (10 + 70, 20 + 37) = (80, 57).
    EXPECT_NE(log.back().find("origin (80,57)"), std::string::npos) << log.back();
    EXPECT_EQ(Grid().CellWidgetAt(CGPPoint(90, 45)), nullptr) << "input reaches cell widgets while editing";
    Grid().SetEditable(true);
    // Presses the neighbouring cell (1, 2), which spans 110..150 in the table. This starts editing
    // without using the widget's own cell.
    Click(CGPPoint(130, 45));
    ASSERT_TRUE(Grid().IsEditing());
    EXPECT_EQ(Grid().CellWidgetAt(CGPPoint(90, 45)), widget.Get());
    EXPECT_EQ(Grid().CellWidgetAt(CGPPoint(130, 45)), nullptr) << "another cell";
    // Points at the ends of the integer range must simply miss, whatever offsets the lookup adds
    // or subtracts.
    EXPECT_EQ(Grid().CellWidgetAt(CGPPoint(INT32_MIN, INT32_MAX)), nullptr);
    table->SetCellWidget(1, 1, nullptr);
    EXPECT_EQ(Grid().CellWidgetAt(CGPPoint(90, 45)), nullptr) << "the cell let its widget go";
}

// A group button's widget: it answers its own size and logs where it is drawn.
class SizedButtonWidget final : public IGPWidgetImpl
{
public:
    explicit SizedButtonWidget(std::vector<std::string>* log) : IGPWidgetImpl(1), m_log(log) {}
    // Answers a fixed 20 x 11 and ignores the arrange context, so the expected position can be
    // worked out from the row alone.
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 20;
        *height = 11;
    }
    // Logs all four edges, so a wrong size shows up as well as a wrong place.
    bool DrawInRect(IGPSurface*, const CGPRect* rect, WidgetDrawContext*) override
    {
        m_log->push_back("button at (" + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                         std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ")");
        return true;
    }

private:
    ~SizedButtonWidget() override = default;
    std::vector<std::string>* m_log;
};

// Row 1 (57..74 on the surface) heads a group: its button widget, 20 x 11 by its own
// measure, is drawn centred in the row at the cell area's left and takes the pointer there.
TEST_F(CLQRichTableGridTest, AGroupButtonWidgetIsMeasuredDrawnAndHit)
{
    std::vector<std::string> log;
    RefPtr<SizedButtonWidget> button = MakeRef<SizedButtonWidget>(&log);
    // Row 1 heads the group, and the button widget is handed over together with it.
    CExTableOpenshut* group = table->CreateRowGroup(1, 3, button.Get(), 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(button->GetParent(), static_cast<IGPWidgetImpl*>(table.Get())) << "the table owns the button";
    Draw();
    // The cell area starts at 10 + 30 = 40. The row is 17 high and the button 11, so (17 - 11) / 2
    // = 3 px stay free above it: top 57 + 3 = 60, bottom 71, right 40 + 20 = 60.
    EXPECT_EQ(log, std::vector<std::string>{"button at (40,60,60,71)"});
    // No cell is being edited here. Unlike a widget seated in a cell, a group's button is found by
    // the pointer at any time.
    EXPECT_EQ(Grid().CellWidgetAt(CGPPoint(35, 45)), button.Get()) << "table point of (45, 65)";
    EXPECT_EQ(Grid().CellWidgetAt(CGPPoint(55, 45)), nullptr) << "right of the 20 px button";
    // The values passed in serve as the default, and only an object that is a widget replaces
    // them.
    int32_t width = 15;
    int32_t height = 15;
    RefPtr<CLQBDPropBag> plain = MakeRef<CLQBDPropBag>(CaseFold::Off);
    Grid().MeasureWidget(plain.Get(), &width, &height);
    Grid().MeasureWidget(nullptr, &width, &height);
    EXPECT_EQ(width, 15) << "an object that is no widget keeps the default";
    EXPECT_EQ(height, 15);
    // With no place to store the size, the call has nothing to answer and must return without
    // writing.
    Grid().MeasureWidget(button.Get(), nullptr, nullptr);
}

// The painter's colour forwarders reach the grid of the table last drawn with it, and no
// table it outlives.
TEST_F(CLQRichTableGridTest, TheGridPainterReachesTheColourPartOfItsTable)
{
    // The link comes from the draw in SetUp; this test has not drawn yet.
    EXPECT_EQ(painter.GetTable(), Grid().GetColorPart());
    painter.SetRowColor(2, 0xFF00FF00);
    CGPBrush brush;
    EXPECT_TRUE(Grid().GetColorPart()->GetRowColor(2, &brush)) << "set through the painter, read at the grid";
    EXPECT_TRUE(painter.GetRowColor(2, &brush));
    // Row 3 was given no colour, so the painter answers false for it instead of some default.
    EXPECT_FALSE(painter.GetRowColor(3, &brush));

    // Two tables share one painter through the same provider, so the painter has to follow
    // whichever was drawn last.
    RefPtr<GridTable> other = MakeRef<GridTable>();
    other->SetFirstProvider(&provider);
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 500, 400);
    ASSERT_TRUE(other->OnDrawChildren(&surface, &seat, &context));
    EXPECT_EQ(painter.GetTable(), other->GetGrid().GetColorPart());
    // Row 2 is coloured in the first grid only. The false answer shows that the painter now asks
    // the second grid and keeps no colours of its own.
    EXPECT_FALSE(painter.GetRowColor(2, &brush)) << "the other grid's rows have no colour";
    other->SetFirstProvider(nullptr);
    // The painter lives longer than this table. It must drop its pointer when the grid goes, or
    // the next colour call would use a freed object.
    other = nullptr;
    EXPECT_EQ(painter.GetTable(), nullptr) << "the painter forgets the part of a table that went";
    EXPECT_FALSE(painter.GetRowColor(2, &brush));
    // Drawing the first table again is enough to join the painter to it once more.
    Draw();
    EXPECT_EQ(painter.GetTable(), Grid().GetColorPart());
}

// Row and column colours set through the tabler are the grid's: the tabler, the grid's
// colour holder and the grid painter read them back; rows and columns outside the grid
// take nothing.
TEST_F(CLQRichTableGridTest, TablerRowAndColumnColoursAreTheGrids)
{
    IGPTabler* tabler = table.Get();
    Draw();
    // Holds one axis as pointers to member functions, so rows and columns go through the same
    // checks by way of the tabler, the shared colour table and the painter.
    struct Axis
    {
        const char* name;
        uint32_t (IGPTabler::*get)(int32_t);
        void (IGPTabler::*set)(int32_t, uint32_t);
        uint32_t (CExTableColors::*grid)(CExTable*, int32_t);
        bool (IGPPainterExTable::*painted)(int, CGPBrush*);
    };
    const Axis axes[] = {
        {"rows", &IGPTabler::GetRowColor, &IGPTabler::SetRowColor, &CExTableColors::GetRowColor,
         &IGPPainterExTable::GetRowColor},
        {"columns", &IGPTabler::GetColumnColor, &IGPTabler::SetColumnColor, &CExTableColors::GetColumnColor,
         &IGPPainterExTable::GetColumnColor},
    };
    // One colour table serves the grids, so its calls take the grid as their first argument.
    CExTableColors* colors = GetSharedColorTable();
    for (const Axis& axis : axes) {
        SCOPED_TRACE(axis.name);
        // Columns run after rows on the same grid. Column 2 without a colour at this point shows
        // that colouring row 2 did not reach it.
        EXPECT_EQ((tabler->*axis.get)(2), IGPTabler::kNoColor) << "never coloured";
        (tabler->*axis.set)(2, 0xFF2040C0);
        (tabler->*axis.set)(5, 0xFF00FF00);
        (tabler->*axis.set)(5, 0xFF112233);
        EXPECT_EQ((tabler->*axis.get)(2), 0xFF2040C0u);
        EXPECT_EQ((tabler->*axis.get)(5), 0xFF112233u) << "the last colour set";
        EXPECT_EQ((colors->*axis.grid)(&Grid(), 2), 0xFF2040C0u);
        CGPBrush brush;
        EXPECT_TRUE((painter.*axis.painted)(2, &brush));
        EXPECT_EQ(brush.GetColor(), 0xFF2040C0u) << "the painter reads the same grid";
        EXPECT_EQ((tabler->*axis.get)(3), IGPTabler::kNoColor);
        // 1048576 is 2 to the power of 20 and is already refused, as are negative indexes. A set
        // there must be dropped so that the read still answers no colour.
        for (int32_t outside : {-1, 1048576, INT32_MAX, INT32_MIN}) {
            (tabler->*axis.set)(outside, 0xFF445566);
            EXPECT_EQ((tabler->*axis.get)(outside), IGPTabler::kNoColor) << outside;
        }
    }
    EXPECT_EQ(Grid().GetRow(-1, false), nullptr);
    // Row 3 was only read in the loop above. Creating rows on a read would fill the grid with
    // empty rows on every query.
    EXPECT_EQ(Grid().GetRow(3, false), nullptr) << "a read makes no row";
}

// Cell colours, fills and borders set through the tabler are the grid cell's; the fill
// reads back through the tabler as the painter draws it.
TEST_F(CLQRichTableGridTest, TablerCellFillsAndBordersAreTheGridCells)
{
    IGPTabler* tabler = table.Get();
    Draw();
    // A recognisable colour is put in first, so that a failed read which still writes to the brush
    // is noticed.
    CGPBrush sentinel;
    sentinel.SetColor(0xDEADBEEF);
    CGPBrush brush = sentinel;
    EXPECT_FALSE(tabler->GetCellFill(1, 1, &brush)) << "no cell";
    EXPECT_EQ(brush.GetColor(), 0xDEADBEEFu) << "the brush stays untouched";
    // The failed read must not leave a cell behind either.
    EXPECT_EQ(Grid().GetCell(1, 1, false), nullptr);

    // Setting a colour creates the cell when there is none. The cell then has fill kind 0, while
    // the fill with a brush further down has kind 1.
    tabler->SetCellColor(1, 1, 0xFF0080FF);
    ASSERT_NE(Grid().GetCell(1, 1, false), nullptr);
    EXPECT_EQ(Grid().GetCell(1, 1, false)->GetFillKind(), 0);
    EXPECT_TRUE(tabler->GetCellFill(1, 1, &brush));
    EXPECT_EQ(brush.GetColor(), 0xFF0080FFu);
    CGPBrush painted;
    EXPECT_TRUE(painter.GetCellFill(1, 1, &painted));
    EXPECT_EQ(painted.GetColor(), 0xFF0080FFu);

    CGPBrush given;
    given.SetColor(0xFF336699);
    GPCellFillDesc fill{};
    fill.brush = &given;
    // The arguments are row, column, fill kind and description. The description points to the
    // test's brush, and the cell keeps a copy of its colour.
    tabler->SetCellFill(2, 3, 1, &fill);
    EXPECT_EQ(Grid().GetCell(2, 3, false)->GetFillKind(), 1);
    brush = sentinel;
    EXPECT_TRUE(tabler->GetCellFill(2, 3, &brush));
    EXPECT_EQ(brush.GetColor(), 0xFF336699u) << "a copy of the brush";

    GPCellBorderDesc border{};
    border.color = 0xFF000000;
    border.thickness = 1;
    // Only the bottom line is switched on, so the checks can tell the sides apart: the bottom bits
    // must be set and the top bits clear.
    border.lines[GPCellBorderDesc::kBottom] = 1;
    tabler->SetCellBorder(2, 3, &border);
    const CExTableCell* cell = Grid().GetCell(2, 3, false);
    EXPECT_NE(cell->GetFlags() & (1u << 28), 0u) << "the cell has its own border";
    EXPECT_EQ(cell->GetBorder() & CExTableColors::kBorderBottom, CExTableColors::kBorderBottom);
    EXPECT_EQ(cell->GetBorder() & CExTableColors::kBorderTop, 0u);
    // The border value alone is not enough to read the colour back; the cell's address is passed
    // along with it.
    EXPECT_EQ(GetSharedColorTable()->ReadBorderColor(cell->GetBorder(), reinterpret_cast<uintptr_t>(cell)),
              0xFF000000u);

    // The bad index is tried as the row, as the column and as both. The read that follows must
    // fail and leave the brush as it was.
    for (int32_t outside : {-1, 1048576, INT32_MIN}) {
        tabler->SetCellColor(outside, 0, 0xFF010203);
        tabler->SetCellFill(0, outside, 1, &fill);
        tabler->SetCellBorder(outside, outside, &border);
        brush = sentinel;
        EXPECT_FALSE(tabler->GetCellFill(outside, 0, &brush)) << outside;
        EXPECT_EQ(brush.GetColor(), 0xDEADBEEFu);
    }
    // A missing description gives the cell no fill, so the read after it answers false, and that
    // read passes no brush either.
    tabler->SetCellFill(4, 4, 1, nullptr);
    tabler->SetCellBorder(4, 4, nullptr);
    EXPECT_FALSE(tabler->GetCellFill(4, 4, nullptr));
}

// Range styles set through the tabler become the grid's styled ranges; with copy the
// cells already inside take them too.
TEST_F(CLQRichTableGridTest, TablerRangeStylesAreTheGridsStyledRanges)
{
    IGPTabler* tabler = table.Get();
    // Both cells exist before any style is set, since copying into a range concerns cells that are
    // already there. Cell (1, 1) lies within the range from (0, 0) to (2, 2), cell (5, 5) far
    // outside it.
    Grid().SetCellText(1, 1, "in");
    Grid().SetCellText(5, 5, "out");
    // This list belongs to the caller. The grid keeps its own styled ranges and matches them to
    // these by their bounds.
    CExTableRanges ranges;
    ASSERT_NE(ranges.AddRange(0, 0, 2, 2, false), nullptr);
    CGPBrush brush;
    EXPECT_FALSE(tabler->GetRangeFill(&ranges, &brush)) << "not styled yet";
    EXPECT_TRUE(Grid().GetStyledRanges()->IsEmpty());

    tabler->SetRangeColor(&ranges, 0xFF4080C0);
    const CExTableRange* styled = Grid().GetStyledRanges()->FindEqual(ranges.First());
    ASSERT_NE(styled, nullptr) << "a styled twin of the range";
    EXPECT_TRUE(tabler->GetRangeFill(&ranges, &brush));
    EXPECT_EQ(brush.GetColor(), 0xFF4080C0u);

    CGPBrush given;
    given.SetColor(0xFF224466);
    GPCellFillDesc fill{};
    fill.brush = &given;
    // The last argument asks for the style to be copied into the existing cells of the range,
    // besides being kept for the range itself.
    tabler->SetRangeFill(&ranges, 1, &fill, true);
    EXPECT_TRUE(tabler->GetRangeFill(&ranges, &brush));
    EXPECT_EQ(brush.GetColor(), 0xFF224466u);
    // Styling the same bounds again has to update the entry already kept. A new one each time
    // would leave several styles for one range.
    EXPECT_EQ(Grid().GetStyledRanges()->FindEqual(ranges.First()), styled) << "the same styled range";
    EXPECT_TRUE(tabler->GetCellFill(1, 1, &brush)) << "copied into the cell inside";
    EXPECT_EQ(brush.GetColor(), 0xFF224466u);
    EXPECT_FALSE(tabler->GetCellFill(5, 5, &brush)) << "not into a cell outside";

    GPCellBorderDesc border{};
    border.color = 0xFF101010;
    border.thickness = 2;
    border.lines[GPCellBorderDesc::kLeft] = 1;
    tabler->SetRangeBorder(&ranges, &border, true);
    // Bit 28 marks a cell with a border of its own, so the copied border shows in the inner cell
    // and is absent from the outer one.
    EXPECT_NE(Grid().GetCell(1, 1, false)->GetFlags() & (1u << 28), 0u);
    EXPECT_EQ(Grid().GetCell(5, 5, false)->GetFlags() & (1u << 28), 0u);

    // A list without ranges and a null list are treated alike: setters do nothing and reads answer
    // false.
    CExTableRanges empty;
    tabler->SetRangeColor(&empty, 0xFF000000);
    tabler->SetRangeColor(nullptr, 0xFF000000);
    tabler->SetRangeFill(nullptr, 0, &fill, true);
    tabler->SetRangeBorder(nullptr, &border, true);
    EXPECT_FALSE(tabler->GetRangeFill(&empty, &brush));
    EXPECT_FALSE(tabler->GetRangeFill(nullptr, &brush));
    // Counts by walking the grid's list, which proves that neither the repeated styling nor the
    // empty calls added an entry.
    int styledCount = 0;
    for (const CExTableRange* range = Grid().GetStyledRanges()->First(); range != nullptr;
         range = Grid().GetStyledRanges()->Next(range))
        ++styledCount;
    EXPECT_EQ(styledCount, 1) << "nothing styled for an empty or missing list";
}

// The objects that edit and draw a row's or column's cells, as the demander put them in.
TEST_F(CLQRichTableGridTest, TablerCellObjectsAreTheDemandersTheGridKeeps)
{
    IGPTabler* tabler = table.Get();
    std::vector<std::string> log;
    RefPtr<SeatedCellWidget> rowEditor = MakeRef<SeatedCellWidget>(&log);
    RefPtr<SeatedCellWidget> columnEditor = MakeRef<SeatedCellWidget>(&log);
    // Row 3 gets an editor and a painter, column 2 an editor alone, so the answers for one axis
    // cannot be mistaken for those of the other.
    table->SetRowDemander(3, rowEditor.Get(), &painter);
    table->SetColumnDemander(2, columnEditor.Get(), nullptr);
    EXPECT_EQ(rowEditor->GetParent(), static_cast<IGPWidget2*>(table.Get()));

    // One query and its expected answers; the getter is a pointer to member so rows and columns
    // share the loop. Row 2 and column 3 are asked because only the other axis has an object at
    // that index.
    struct Row
    {
        const char* name;
        void (IGPTabler::*get)(int32_t, IQXVObject**, IGPPainter**);
        int32_t index;
        IQXVObject* widget;
        IGPPainter* cellPainter;
    };
    const Row rows[] = {
        {"row with both", &IGPTabler::GetRowCellObjects, 3, rowEditor.Get(), &painter},
        {"column without painter", &IGPTabler::GetColumnCellObjects, 2, columnEditor.Get(), nullptr},
        {"row without", &IGPTabler::GetRowCellObjects, 2, nullptr, nullptr},
        {"column without", &IGPTabler::GetColumnCellObjects, 3, nullptr, nullptr},
        {"row outside", &IGPTabler::GetRowCellObjects, -1, nullptr, nullptr},
        {"column outside", &IGPTabler::GetColumnCellObjects, INT32_MAX, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both results start with a value other than null. A getter that left them untouched would
        // fail the cases that expect null.
        IQXVObject* widget = table.Get();
        IGPPainter* cellPainter = &painter;
        (tabler->*row.get)(row.index, &widget, &cellPainter);
        EXPECT_EQ(widget, row.widget);
        EXPECT_EQ(cellPainter, row.cellPainter);
        (tabler->*row.get)(row.index, nullptr, nullptr);
    }
    IGPPainter* kept = nullptr;
    // The grid returns the widget and gives the painter through its argument, whereas the tabler
    // gives both through arguments.
    EXPECT_EQ(Grid().GetRowCellObjects(3, &kept), rowEditor.Get());
    EXPECT_EQ(kept, &painter);

    // Null for both takes the row's objects away, and the next read must answer null again.
    table->SetRowDemander(3, nullptr, nullptr);
    IQXVObject* widget = table.Get();
    tabler->GetRowCellObjects(3, &widget, nullptr);
    EXPECT_EQ(widget, nullptr) << "taken away";
    (void)rowEditor->SetParent(nullptr);
    (void)columnEditor->SetParent(nullptr);
}

// The editing cursor's objects: its cursor seat shows the caret's colour block through its
// flash.
TEST_F(CLQRichTableGridTest, TheCursorsObjectsAreItsColourBlockAndItsSeat)
{
    CLWBackground* block = table->GetCursorBackground();
    // This local hides the fixture's seat rectangle of the same name for the rest of the test.
    CWidgetSeatCursor* seat = table->GetCursorSeat();
    ASSERT_NE(block, nullptr);
    ASSERT_NE(seat, nullptr);
    // The seat does not hold the colour block directly. It holds the flash widget, whose inner
    // widget is the block.
    IGPWidgetImpl* flash = seat->GetWidget();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetInnerWidget(), static_cast<IGPWidgetImpl*>(block));
}

// A column group's button widget takes the table as its parent, as a row group's does.
TEST_F(CLQRichTableGridTest, AColumnGroupsButtonBelongsToTheTable)
{
    std::vector<std::string> log;
    RefPtr<SizedButtonWidget> button = MakeRef<SizedButtonWidget>(&log);
    CExTableOpenshut* group = table->CreateColumnGroup(1, 3, button.Get(), 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetButtonWidget(), static_cast<IQXVObject*>(button.Get()));
    EXPECT_EQ(button->GetParent(), static_cast<IGPWidgetImpl*>(table.Get()));
    // The end is not part of a group, so 3 to 3 holds no column and gives null instead of a group.
    EXPECT_EQ(table->CreateColumnGroup(3, 3, nullptr, 0), nullptr) << "an empty range makes none";
}

} // namespace rich_table_grid_test

namespace rich_table_grid_test {

// The default grid painter with its drag feedback logged, with the surface it went to.
class FeedbackLogPainter final : public CLQExTablePainterDefault
{
public:
    FeedbackLogPainter() : CLQExTablePainterDefault(nullptr) {}
    void DrawRowResizeFeedback(IGPSurface* surface, const CGPRect* rect, int, int) override
    {
        Log(surface, "bar", *rect);
    }
    void DrawRowHeaderCell(IGPSurface* surface, const CGPRect* rect, int, bool) override
    {
        Log(surface, "header", *rect);
    }

    IGPSurface* windowSurface = nullptr;
    std::vector<std::string> log; // what went to the window's surface

private:
    // Ordinary draws of the table go to the fixture's spy surface and are left out here, so the
    // log holds only the feedback drawn straight to the window.
    void Log(IGPSurface* surface, const char* what, const CGPRect& rect)
    {
        if (surface == windowSurface)
            log.push_back(std::string(what) + " (" + std::to_string(rect.left) + "," +
                          std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
                          std::to_string(rect.bottom) + ")");
    }
};

// The table on the real grid in a mouser seated at (10,10)-(210,110) of the behaviours'
// window, drawn there: headers 30 x 20, rows 17 high, so row 1 spans 47..64 of the window.
class CLQRichTableGridMouserTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the mouser is seated in the window it prepares.
        BehaviourRootTest::SetUp();
        provider.answer = &painter;
        table->SetFirstProvider(&provider);
        table->GetGrid().SetRowHeaderWidth(30);
        table->GetGrid().SetColumnHeaderHeight(20);
        table->GetGrid().SetDefaultColumnWidth(40);
        mouser = MakeRef<CLQRichTableMouser<CExTableWithCursor>>(table.Get(), 1u);
        Seat(mouser.Get(), seat);
        Start();
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, 500, 400);
        // A full draw comes before any input, so the grid has been laid out in the seat when the
        // pointer first arrives.
        ASSERT_TRUE(table->OnDrawChildren(&surface, &seat, &context));
    }
    void TearDown() override
    {
        GetEditState()->SetCurrent(nullptr, nullptr, false);
        table->SetFirstProvider(nullptr);
        BehaviourRootTest::TearDown();
    }

    const CGPRect seat{10, 10, 210, 110};
    SpySurface surface;
    FeedbackLogPainter painter;
    LoggingProvider provider;
    RefPtr<GridTable> table = MakeRef<GridTable>();
    // Declared after the table, so the mouser's reference is the first one dropped.
    RefPtr<CLQRichTableMouser<CExTableWithCursor>> mouser;
};

TEST_F(CLQRichTableGridMouserTest, ARowBorderDraggedThroughTheMouserResizesTheRow)
{
    struct Case
    {
        const char* name;
        int32_t endY;
        int32_t height;
    };
    const Case cases[] = {
        {"down 10", 72, 27},
        {"up past the row's top", 20, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case changed the height. Putting it back places row 1's bottom at 64 again,
        // where the press expects it.
        table->GetGrid().SetRowHeight(1, 17);
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, 500, 400);
        ASSERT_TRUE(table->OnDrawChildren(&surface, &seat, &context));
        table->redraws = 0;
        // The script must be in place before the press, because the press itself runs the drag
        // until the end step.
        window.m_script = {TrackMove(20, c.endY - 5), TrackEnd(20, c.endY)};
        (void)Press(CGPPoint(20, 62)); // the row band, 2 px above row 1's bottom
        // The height changes by the pointer's travel from the press at 62: 17 + (72 - 62) = 27.
        // Ending at 20 would give 17 - 42 = -25, and the row stops at 6 instead.
        EXPECT_EQ(table->GetGrid().GetRowHeight(1), c.height);
        EXPECT_GE(table->redraws, 1);
    }
}

// Each step of a row-border drag draws the headers after the border and the bar into a
// piece of the window instead of redrawing the table; the piece goes with the drop. A drag
// over cells replaces the selection at each step and redraws the table.
TEST_F(CLQRichTableGridMouserTest, DragFeedbackIsDrawnAsAPieceOfTheWindow)
{
    painter.windowSurface = &window.m_surface;
    // The table's redraws for a press and release without moves.
    const auto redrawsOfAClick = [&](int32_t x, int32_t y) {
        table->GetGrid().SetRowHeight(1, 17);
        table->redraws = 0;
        window.m_script = {TrackEnd(x, y)};
        (void)Press(CGPPoint(x, y));
        return table->redraws;
    };
    const int borderClick = redrawsOfAClick(20, 62); // the row band, 2 px above row 1's bottom
    table->GetGrid().SetRowHeight(1, 17);
    painter.log.clear();
    table->redraws = 0;
    // The last move and the end share one point, so the drop adds no further feedback step.
    window.m_script = {TrackMove(20, 70), TrackMove(20, 75), TrackEnd(20, 75)};
    (void)Press(CGPPoint(20, 62));
    // With the pointer at 70, row 1's header is drawn from 47 to 70 and the next ones follow 17 px
    // apart, until one passes the seat's bottom at 110. The bar covers 69..72 across the table's
    // width. The second step repeats this with 75.
    const std::vector<std::string> expected = {
        "header (10,47,40,70)",   "header (10,70,40,87)", "header (10,87,40,104)", "header (10,104,40,121)",
        "bar (10,69,210,72)",     "header (10,47,40,75)", "header (10,75,40,92)",  "header (10,92,40,109)",
        "header (10,109,40,126)", "bar (10,74,210,77)",
    };
    EXPECT_EQ(painter.log, expected);
    EXPECT_EQ(table->redraws, borderClick) << "the steps do not redraw the table";
    // The drop adds the pointer's travel from the press, 75 - 62 = 13.
    EXPECT_EQ(table->GetGrid().GetRowHeight(1), 17 + 13);
    CWidgetPiece* piece = table->GetFeedbackPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->IsLinked()) << "the drop put the pixels back";
    // The piece runs from row 1's top at 47 to the seat's bottom at 110, since every header below
    // the border moves with it.
    EXPECT_EQ(piece->GetDrawRect(), CGPRect(10, 47, 210, 110)) << "the bar and the band below the border";

    table->GetGrid().SetEditable(false);           // a press on a cell then starts a cell drag
    const int cellClick = redrawsOfAClick(60, 40); // cell (0, 0)
    painter.log.clear();
    table->redraws = 0;
    // Columns start at 40 and are 40 wide, so x 100 is column 1 and x 125 column 2. With rows of
    // 17 from 30 down, y 60 is row 1 and y 70 row 2.
    window.m_script = {TrackMove(100, 60), TrackMove(125, 70), TrackEnd(125, 70)};
    (void)Press(CGPPoint(60, 40));
    EXPECT_TRUE(painter.log.empty());
    // Two moves add two redraws. The end at the last move's point adds none beyond those of a
    // plain click.
    EXPECT_EQ(table->redraws, cellClick + 2) << "each step replaced the selection";
    EXPECT_NE(table->GetGrid().GetSelection()->FindAt(2, 2, nullptr), nullptr) << "cells (0, 0) to (2, 2)";
    EXPECT_EQ(table->GetGrid().GetSelection()->FindAt(3, 3, nullptr), nullptr);
}

TEST_F(CLQRichTableGridMouserTest, APressedCellOfAnEditableGridIsEdited)
{
    table->GetGrid().SetEditable(true);
    // Window point (100, 55) less the seat's corner is table point (90, 45). The press is followed
    // directly by the release.
    window.m_script = {TrackEnd(100, 55)};
    (void)Press(CGPPoint(100, 55)); // cell (1, 1): 80..120 x 47..64
    EXPECT_EQ(GetEditState()->GetItem(), table->GetGrid().GetCell(1, 1, false));
    EXPECT_TRUE(table->GetGrid().IsEditing());
}

// Moving over the grid shows the cursor of the area under the pointer: sizing over a border,
// the hand over a header, the arrow over the cells (the window's supplier gives none here).
TEST_F(CLQRichTableGridMouserTest, APointerMoveShowsTheCursorOfTheAreaUnderIt)
{
    struct Case
    {
        const char* name;
        CGPPoint point;
        const char* cursor;
    };
    // Column 0 spans 40..80 and row 1 ends at 64, so the two border points lie 2 px inside their
    // edges. The header points lie well away from a border.
    const Case cases[] = {
        {"row 1's bottom border", CGPPoint(20, 62), "std:7"},
        {"a row header", CGPPoint(20, 40), "std:10"},
        {"column 0's right border", CGPPoint(78, 20), "std:6"},
        {"a column header", CGPPoint(60, 20), "std:10"},
        {"the cells", CGPPoint(100, 60), "std:0"},
    };
    // A supplier that answers would take precedence, so it is silenced to let the grid's own
    // choice show.
    supplier.m_answers = false;
    (void)Enter(CGPPoint(100, 60));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each point, so the last entry belongs to this move and not to the entering
        // or an earlier case.
        window.m_cursorLog.clear();
        (void)MoveTo(c.point);
        ASSERT_FALSE(window.m_cursorLog.empty());
        EXPECT_EQ(window.m_cursorLog.back(), c.cursor);
    }
}

} // namespace rich_table_grid_test
