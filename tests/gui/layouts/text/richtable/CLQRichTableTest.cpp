#include "gui/layouts/text/richtable/CLQRichTable.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/GPCellStyle.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/layouts/text/richtable/CLQRichTableMouser.h"
#include "gui/layouts/text/richtable/GridStandIn.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/grid/CExTableRanges.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"

namespace {

// The rich table over the grid stand-in, counting its deferred redraws.
class StandInTable final : public CLQRichTable<GridStandIn>
{
public:
    StandInTable() : CLQRichTable(1) {}
    void RedrawLater() override
    {
        // Counts first and then lets the base class do its work, so the ordinary redraw path still
        // runs.
        ++redraws;
        CLQRichTable::RedrawLater();
    }
    int redraws = 0;

private:
    ~StandInTable() override = default;
};

using StandInMouser = CLQRichTableMouser<GridStandIn>;

// A widget seated in a cell: it takes every pointer input and logs it, and logs how it
// is drawn.
class RichTableCellWidget final : public IGPWidgetImpl
{
public:
    explicit RichTableCellWidget(std::vector<std::string>* log) : IGPWidgetImpl(1), m_log(log) {}
    // Answering true takes the input, so a press that reaches this widget must not reach the grid
    // as well.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        m_log->push_back("cell input " + std::to_string(event->kind) + " at (" + std::to_string(point->x) +
                         "," + std::to_string(point->y) + ")");
        return true;
    }
    bool DrawInRect(IGPSurface*, const CGPRect* rect, WidgetDrawContext* context) override
    {
        m_log->push_back("cell drawn in (" + std::to_string(rect->left) + "," + std::to_string(rect->top) +
                         ") origin (" + std::to_string(context->origin.x) + "," +
                         std::to_string(context->origin.y) + ") clip right " +
                         std::to_string(context->clip.right));
        return true;
    }

private:
    ~RichTableCellWidget() override = default;
    std::vector<std::string>* m_log;
};

// The "extable" painter of the tests: it records what a draw hands it and draws a cell
// widget through the table's cell-widget drawing, as the grid's drawer would.
class GridSpyPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    // Registered under "extable", the same type name the table asks its providers for.
    GridSpyPainter() : CLQPainterImpl("extable", "extable") {}
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override
    {
        ++draws;
        drawnRect = *rect;
        IBDPropBag* bag = context->params;
        // The bag carries the drawer under "o" and the address of the widget's draw context under
        // "di". Without a bag these read as null and 0.
        drawer = bag != nullptr ? bag->GetObject("o") : nullptr;
        if (drawer != nullptr) {
            drawerContent = static_cast<GridDrawerStandIn*>(drawer)->content;
            drawerSurface = static_cast<GridDrawerStandIn*>(drawer)->surface;
        }
        address = bag != nullptr ? bag->GetInt64("di") : 0;
        // Only a test that sets a cell widget gets this part. The same bag is passed on, because
        // the cell widget's draw context is found through it.
        if (cellWidget != nullptr)
            cellDrawn =
                CLQRichTable<GridStandIn>::DrawCellWidget(cellWidget, surface, CGPRect(30, 40, 50, 52), bag);
    }

    int draws = 0;
    CGPRect drawnRect;
    // Valid only during the draw: the bag holds the drawer for the call.
    IQXVObject* drawer = nullptr;
    CGPRect drawerContent;
    IGPSurface* drawerSurface = nullptr;
    int64_t address = 0;
    // Null by default, so an ordinary draw paints no cell widget.
    IGPWidgetImpl* cellWidget = nullptr;
    bool cellDrawn = false;
};

class CLQRichTableTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        provider.answer = &painter;
        table->SetFirstProvider(&provider);
    }
    void TearDown() override
    {
        // The provider belongs to the fixture and is taken out before the base class tears down.
        table->SetFirstProvider(nullptr);
        WidgetTest::TearDown();
    }
    GridStandIn& Grid() { return table->GetGrid(); }

    SpySurface surface;
    GridSpyPainter painter;
    LoggingProvider provider;
    RefPtr<StandInTable> table = MakeRef<StandInTable>();
};

TEST_F(CLQRichTableTest, DrawingHandsThePainterTheGridsDrawerAndTheContextsAddress)
{
    table->SetMargins(2, 3, 4, 5);
    WidgetDrawContext context;
    context.clip = CGPRect(0, 0, 500, 500);
    const CGPRect rect{10, 20, 110, 80};
    EXPECT_TRUE(table->OnDrawChildren(&surface, &rect, &context));
    EXPECT_EQ(painter.draws, 1);
    // The margins are left, top, right and bottom: 10 + 2 = 12, 20 + 3 = 23, 110 - 4 = 106 and 80
    // - 5 = 75.
    const CGPRect content{12, 23, 106, 75};
    EXPECT_EQ(painter.drawnRect, content);
    ASSERT_NE(Grid().lastDrawer, nullptr);
    // Compares the addresses only. The drawer is not looked into here, as it is held just for the
    // draw.
    EXPECT_EQ(painter.drawer, static_cast<IQXVObject*>(Grid().lastDrawer));
    EXPECT_EQ(painter.drawerContent, content);
    EXPECT_EQ(painter.drawerSurface, &surface);
    // The address is kept whole: heap and stack addresses above 4 GiB survive.
    EXPECT_EQ(painter.address, static_cast<int64_t>(reinterpret_cast<intptr_t>(&context)));
    EXPECT_EQ(Grid().log, (std::vector<std::string>{"MakeDrawer (12,23,106,75)"}));
    EXPECT_EQ(table->GetPainterType(), std::string("extable"));
}

TEST_F(CLQRichTableTest, TheCursorIsDrawnOnlyWhileTheGridEdits)
{
    struct Case
    {
        bool showsCursor;
        bool notEditing;
        bool drawn;
    };
    // The cursor needs both conditions: the grid shows one and is editing. The other three
    // combinations leave it out.
    const Case cases[] = {
        {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        Grid().log.clear();
        Grid().showsCursor = c.showsCursor;
        Grid().notEditing = c.notEditing;
        WidgetDrawContext context;
        const CGPRect rect{0, 0, 40, 30};
        EXPECT_TRUE(table->OnDrawChildren(&surface, &rect, &context));
        // The drawer is made in every case, and without margins it gets the full rectangle. The
        // cursor is placed before it is drawn, so it appears where the current layout puts it.
        std::vector<std::string> expected{"MakeDrawer (0,0,40,30)"};
        if (c.drawn) {
            expected.push_back("PlaceCursor (0,0,40,30)");
            expected.push_back("DrawCursor");
        }
        EXPECT_EQ(Grid().log, expected) << c.showsCursor << c.notEditing;
    }
}

TEST_F(CLQRichTableTest, SkippedChildrenAndMissingArgumentsDrawNothing)
{
    WidgetDrawContext context;
    // This mode tells the table to skip its children, and the grid's content counts as one.
    context.childrenMode = 1;
    const CGPRect rect{0, 0, 40, 30};
    EXPECT_FALSE(table->OnDrawChildren(&surface, &rect, &context));
    EXPECT_FALSE(table->OnDrawChildren(nullptr, &rect, &context));
    EXPECT_FALSE(table->OnDrawChildren(&surface, nullptr, &context));
    EXPECT_FALSE(table->OnDrawChildren(&surface, &rect, nullptr));
    EXPECT_EQ(painter.draws, 0);
    // The refusal comes before the grid is asked for a drawer, so it leaves no trace in the log.
    EXPECT_TRUE(Grid().log.empty());
}

TEST_F(CLQRichTableTest, ACellWidgetDrawsInItsCellWithTheContextFromTheBag)
{
    std::vector<std::string> log;
    RefPtr<RichTableCellWidget> cell = MakeRef<RichTableCellWidget>(&log);
    painter.cellWidget = cell.Get();
    WidgetDrawContext context;
    // The odd clip value 77 marks this context. Finding it in the cell's log proves that the
    // address in the bag led back to the same object.
    context.clip = CGPRect(0, 0, 77, 99);
    const CGPRect rect{0, 0, 100, 100};
    EXPECT_TRUE(table->OnDrawChildren(&surface, &rect, &context));
    EXPECT_TRUE(painter.cellDrawn);
    EXPECT_EQ(log, (std::vector<std::string>{"cell drawn in (30,40) origin (30,40) clip right 77"}));
    // The context is the table's, left as it was.
    EXPECT_EQ(context.origin, CGPPoint(0, 0));
    // Without a bag, or a bag without "di", nothing is drawn.
    EXPECT_FALSE(CLQRichTable<GridStandIn>::DrawCellWidget(cell.Get(), &surface, rect, nullptr));
    RefPtr<CLQBDPropBag> empty = MakeRef<CLQBDPropBag>(CaseFold::Off);
    EXPECT_FALSE(CLQRichTable<GridStandIn>::DrawCellWidget(cell.Get(), &surface, rect, empty.Get()));
    EXPECT_FALSE(CLQRichTable<GridStandIn>::DrawCellWidget(nullptr, &surface, rect, empty.Get()));
}

TEST_F(CLQRichTableTest, KeysAndTextGoToTheGridWithARedrawWhenItAsks)
{
    struct Case
    {
        bool handles;
        bool asksRedraw;
        int keyRedraws;
        int textRedraws;
    };
    // Keys and text follow different rules. A key redraws when the grid asks for it, even if it
    // was not handled, while a text redraws when it was handled, whatever the grid asks. The two
    // mixed cases tell the rules apart.
    const Case cases[] = {{true, true, 1, 1}, {true, false, 0, 1}, {false, true, 1, 0}, {false, false, 0, 0}};
    for (const Case& c : cases) {
        Grid().log.clear();
        Grid().handles = c.handles;
        Grid().asksRedraw = c.asksRedraw;
        // Set to zero before each of the two calls, so that the key's redraws are not counted with
        // the text's.
        table->redraws = 0;
        EXPECT_EQ(table->OnKey(0x25, 2, 7, nullptr), c.handles);
        EXPECT_EQ(table->redraws, c.keyRedraws);
        table->redraws = 0;
        EXPECT_EQ(table->OnChar("x", nullptr), c.handles);
        EXPECT_EQ(table->redraws, c.textRedraws);
        // Key 0x25 is logged in decimal as 37. Both calls reach the grid even when it handles
        // neither.
        EXPECT_EQ(Grid().log, (std::vector<std::string>{"HandleKey 37,2,7", "HandleText x"}));
    }
    // The extreme key values are handed on as they are; a null text reaches nothing.
    Grid().log.clear();
    (void)table->OnKey(0, 0, 0, nullptr);
    (void)table->OnKey(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, nullptr);
    EXPECT_FALSE(table->OnChar(nullptr, nullptr));
    EXPECT_EQ(Grid().log,
              (std::vector<std::string>{"HandleKey 0,0,0", "HandleKey 4294967295,4294967295,4294967295"}));
}

TEST_F(CLQRichTableTest, FocusGoesToTheCursorThenTheGridAndStateChangesToTheCursor)
{
    table->OnFocusChanged(true);
    table->OnFocusChanged(false);
    table->OnStateChanged(3, 1, 2);
    // The cursor learns of the focus before the grid does, both on gaining and on losing it.
    EXPECT_EQ(Grid().log,
              (std::vector<std::string>{"SetCursorFocus 1", "HandleFocus 1 null", "SetCursorFocus 0",
                                        "HandleFocus 0 null", "OnCursorStateChanged 3,1,2"}));
}

// Every tabler slot reaches the grid with its arguments, extreme and out-of-range rows and
// columns included, and answers the grid's answer.
TEST_F(CLQRichTableTest, EveryTablerSlotForwardsToTheGrid)
{
    IGPTabler* tabler = table.Get();
    RefPtr<CLQBDPropBag> object = MakeRef<CLQBDPropBag>(CaseFold::Off);
    // An unusual answer, so that a slot returning its own default instead of the grid's value
    // would be noticed.
    Grid().answer = 9;
    Grid().answerObject = object.Get();
    CExTableRanges ranges;
    CGPBrush brush;
    const GPCellFillDesc fill{};
    const GPCellBorderDesc border{};
    GridSpyPainter sentinel;
    IQXVObject* widget = nullptr;
    // Starts at a painter other than null, so the null at the end shows that the slot really wrote
    // to it. This local hides the fixture's painter.
    IGPPainter* painter = &sentinel;
    // Pairs a call with the single log line it must cause, so a slot wired to the wrong grid
    // method or with swapped arguments fails by name.
    struct Case
    {
        std::function<void()> call;
        const char* logged;
    };
    const Case cases[] = {
        {[&] { EXPECT_EQ(tabler->GetRowColor(-1), 9u); }, "GetRowColor -1"},
        {[&] { tabler->SetRowColor(INT32_MAX, 0xFF0000FF); }, "SetRowColor 2147483647,4278190335"},
        {[&] { EXPECT_EQ(tabler->GetColumnColor(1000000), 9u); }, "GetColumnColor 1000000"},
        {[&] { tabler->SetColumnColor(INT32_MIN, 3); }, "SetColumnColor -2147483648,3"},
        {[&] { EXPECT_TRUE(tabler->GetCellFill(1, -2, &brush)); }, "GetCellFill 1,-2 obj"},
        {[&] { tabler->SetCellColor(4, 5, 6); }, "SetCellColor 4,5,6"},
        {[&] { tabler->SetCellFill(1, 2, 3, &fill); }, "SetCellFill 1,2,3 obj"},
        {[&] { tabler->SetCellBorder(1, 2, nullptr); }, "SetCellBorder 1,2 null"},
        {[&] { EXPECT_TRUE(tabler->GetRangeFill(nullptr, &brush)); }, "GetRangeFill null obj"},
        {[&] { tabler->SetRangeColor(&ranges, 7); }, "SetRangeColor obj 7"},
        {[&] { tabler->SetRangeFill(&ranges, 2, &fill, true); }, "SetRangeFill obj 2 obj 1"},
        {[&] { tabler->SetRangeBorder(&ranges, &border, false); }, "SetRangeBorder obj obj 0"},
        {[&] { tabler->GetRowCellObjects(12, &widget, &painter); }, "GetRowCellObjects 12"},
        {[&] { tabler->GetColumnCellObjects(13, &widget, &painter); }, "GetColumnCellObjects 13"},
    };
    for (const Case& c : cases) {
        Grid().log.clear();
        c.call();
        // The whole log is compared, so a slot that made a second call to the grid would fail too.
        EXPECT_EQ(Grid().log, (std::vector<std::string>{c.logged}));
    }
    EXPECT_EQ(widget, object.Get());
    EXPECT_EQ(painter, nullptr);
}

TEST_F(CLQRichTableTest, ACellWidgetTakesTheTableAsParentBeforeTheGridSeatsIt)
{
    std::vector<std::string> log;
    RefPtr<RichTableCellWidget> cell = MakeRef<RichTableCellWidget>(&log);
    table->SetCellWidget(2, 3, cell.Get());
    // The table is the parent even though the grid keeps the widget, because the grid itself is no
    // widget.
    EXPECT_EQ(cell->GetParent(), static_cast<IGPWidget2*>(table.Get()));
    // A null widget has no parent to set, but the call still has to reach the grid, since that is
    // how a cell is emptied. The odd indexes are passed on for the grid to judge.
    table->SetCellWidget(-1, INT32_MAX, nullptr);
    EXPECT_EQ(Grid().log,
              (std::vector<std::string>{"SetCellWidget 2,3 obj", "SetCellWidget -1,2147483647 null"}));
    (void)cell->SetParent(nullptr);
}

// A demander edits the cells of its row or column: it takes the table as parent, and the
// grid gets it with the cell painter; null takes them away.
TEST_F(CLQRichTableTest, ADemanderTakesTheTableAsParentBeforeTheGridKeepsIt)
{
    std::vector<std::string> log;
    RefPtr<RichTableCellWidget> rowEditor = MakeRef<RichTableCellWidget>(&log);
    RefPtr<RichTableCellWidget> columnEditor = MakeRef<RichTableCellWidget>(&log);
    // Stands in as the cell painter and hides the fixture's painter. It is passed for the row
    // alone, so the log shows one call with a painter and one without.
    GridSpyPainter painter;
    table->SetRowDemander(4, rowEditor.Get(), &painter);
    table->SetColumnDemander(INT32_MAX, columnEditor.Get(), nullptr);
    table->SetRowDemander(-1, nullptr, nullptr);
    EXPECT_EQ(rowEditor->GetParent(), static_cast<IGPWidget2*>(table.Get()));
    EXPECT_EQ(columnEditor->GetParent(), static_cast<IGPWidget2*>(table.Get()));
    EXPECT_EQ(Grid().log, (std::vector<std::string>{"SetRowCellObjects 4 obj obj",
                                                    "SetColumnCellObjects 2147483647 obj null",
                                                    "SetRowCellObjects -1 null null"}));
    (void)rowEditor->SetParent(nullptr);
    (void)columnEditor->SetParent(nullptr);
}

TEST_F(CLQRichTableTest, ChildAtAnswersTheCellWidgetUnderThePoint)
{
    std::vector<std::string> log;
    RefPtr<RichTableCellWidget> cell = MakeRef<RichTableCellWidget>(&log);
    Grid().cells.push_back({CGPRect(10, 10, 30, 20), RefPtr<IGPWidgetImpl>(cell.Get())});
    // With the cell at 10..30 x 10..20, the first point lies inside and the second is 5 px past
    // its right edge at the same height.
    const CGPPoint inside{15, 12};
    const CGPPoint outside{35, 12};
    EXPECT_EQ(table->ChildAt(&inside, true, nullptr), cell.Get());
    EXPECT_EQ(table->ChildAt(&outside, true, nullptr), nullptr);
    EXPECT_EQ(table->ChildAt(nullptr, true, nullptr), nullptr);
    // Neither end of the integer range may wrap round into the cell.
    for (CGPPoint extreme : {CGPPoint(INT32_MIN, INT32_MIN), CGPPoint(INT32_MAX, INT32_MAX)})
        EXPECT_EQ(table->ChildAt(&extreme, false, nullptr), nullptr);
}

// The table in a mouser seated at (10,10)-(210,110) of the behaviours' window; a cell
// widget covers the cell (20,20)-(60,40) of the table.
const CGPRect kRichTableSeat{10, 10, 210, 110};

class CLQRichTableMouserTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        table = MakeRef<StandInTable>();
        cell = MakeRef<RichTableCellWidget>(&cellLog);
        // On the window this cell covers 30..70 x 30..50, the seat's corner (10, 10) being added.
        table->GetGrid().cells.push_back({CGPRect(20, 20, 60, 40), RefPtr<IGPWidgetImpl>(cell.Get())});
        mouser = MakeRef<StandInMouser>(table.Get(), 1u);
        Seat(mouser.Get(), kRichTableSeat);
        Start();
    }
    void TearDown() override
    {
        // The grid holds references to the cell widget and to the last drag's bag. Both are let go
        // here, before the base class tears down.
        table->GetGrid().cells.clear();
        table->GetGrid().dragBag = nullptr;
        BehaviourRootTest::TearDown();
    }
    GridStandIn& Grid() { return table->GetGrid(); }
    // The grid's pointer calls, without the draws and state changes the mouser's states cause.
    std::vector<std::string> PointerLog()
    {
        std::vector<std::string> pointer;
        for (const std::string& line : Grid().log) {
            // Finding a prefix at position 0 means the line starts with it. "DrawCursor" does not
            // pass, as it begins with "Draw" and not "Drag".
            if (line.rfind("Drag", 0) == 0 || line.rfind("HandlePointer", 0) == 0)
                pointer.push_back(line);
        }
        return pointer;
    }
    // Plays the script from a press at the point with the grid asking for redraws or not;
    // answers the table's deferred redraws.
    int PlayDrag(std::vector<TrackStep> script, bool asksRedraw)
    {
        // Clearing here means PointerLog shows only the latest drag when a test plays several.
        Grid().log.clear();
        Grid().asksRedraw = asksRedraw;
        table->redraws = 0;
        // Set before the press, which runs through the script until the drag ends or the capture
        // is lost. The press at (120, 50) is table point (110, 40), clear of the cell widget.
        window.m_script = std::move(script);
        (void)Press(CGPPoint(120, 50));
        return table->redraws;
    }
    // The references to the drag's bag besides the grid's own.
    int OtherBagHolders()
    {
        IBDPropBag* bag = Grid().dragBag.Get();
        if (bag == nullptr)
            return -1;
        bag->AddRef();
        // Release answers the references that remain, and one of them is the grid's. If the grid
        // alone holds the bag, the count goes 1, 2, 1 and the result is 0.
        return bag->Release() - 1;
    }

    // Declared before the cell widget, which writes to it through a bare pointer for as long as it
    // lives.
    std::vector<std::string> cellLog;
    RefPtr<StandInTable> table;
    RefPtr<RichTableCellWidget> cell;
    RefPtr<StandInMouser> mouser;
};

TEST_F(CLQRichTableMouserTest, APressOverACellWidgetGoesToIt)
{
    (void)Press(CGPPoint(40, 35));
    // The cell widget gets the window's point unchanged, while the grid's calls take table points.
    EXPECT_EQ(cellLog, (std::vector<std::string>{"cell input 2 at (40,35)"}));
    EXPECT_TRUE(PointerLog().empty());
}

TEST_F(CLQRichTableMouserTest, APressOverAnEmptyCellIsTheGridsDrag)
{
    // The same drag is played without and with redraw requests. States of the mouser cause redraws
    // too, and the difference between the runs leaves those out.
    const int quiet = PlayDrag({TrackMove(150, 60), TrackEnd(160, 70)}, false);
    const int asked = PlayDrag({TrackMove(150, 60), TrackEnd(160, 70)}, true);
    EXPECT_TRUE(cellLog.empty());
    // Each point is the window's less the seat's corner, for example (150, 60) becomes (140, 50).
    // All three steps must carry one bag, as the grid keeps its drag data there.
    EXPECT_EQ(PointerLog(),
              (std::vector<std::string>{"DragStart obj (110,40) param set", "DragMove (140,50) same bag",
                                        "DragEnd (150,60) same bag"}));
    // One deferred redraw for each step the grid reported a change.
    EXPECT_EQ(asked - quiet, 3);
    // The drag record let the bag go at the end.
    EXPECT_EQ(OtherBagHolders(), 0);
}

TEST_F(CLQRichTableMouserTest, ADragCancelledByALostCaptureReleasesItsBag)
{
    // The script ends in a lost capture instead of a release, so the grid gets no DragEnd.
    const int quiet = PlayDrag({TrackMove(150, 60), TrackLost()}, false);
    const int asked = PlayDrag({TrackMove(150, 60), TrackLost()}, true);
    EXPECT_EQ(PointerLog(),
              (std::vector<std::string>{"DragStart obj (110,40) param set", "DragMove (140,50) same bag"}));
    // One redraw for the start and one for the move; the cancelled end adds none.
    EXPECT_EQ(asked - quiet, 2);
    // No final step reaches the grid, yet the drag must still give up its bag.
    EXPECT_EQ(OtherBagHolders(), 0);
}

TEST_F(CLQRichTableMouserTest, ADoubleClickGoesToTheGridsPointerHandling)
{
    struct Case
    {
        bool asksRedraw;
        int redraws;
    };
    // Here a redraw happens only when the grid asks. A single event is sent, so the count can be
    // compared directly without a quiet run first.
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        Grid().log.clear();
        Grid().asksRedraw = c.asksRedraw;
        table->redraws = 0;
        (void)Input(2, 1, 2, CGPPoint(120, 50));
        EXPECT_EQ(PointerLog(), (std::vector<std::string>{"HandlePointer obj (110,40) obj"}));
        EXPECT_EQ(table->redraws, c.redraws);
    }
    // Even over a cell widget: the grid decides.
    Grid().log.clear();
    (void)Input(2, 1, 2, CGPPoint(40, 35));
    // Window point (40, 35) is table point (30, 25), inside the widget's cell. A plain press there
    // goes to the widget, a double click does not.
    EXPECT_EQ(PointerLog(), (std::vector<std::string>{"HandlePointer obj (30,25) obj"}));
    EXPECT_TRUE(cellLog.empty());
}

TEST_F(CLQRichTableMouserTest, APointerMoveShowsTheCursorOfTheGridsAreaUnlessTheSupplierGivesOne)
{
    struct Case
    {
        const char* name;
        int32_t code;
        bool supplierAnswers;
        bool suppressed;
        std::vector<std::string> asked;
        std::vector<std::string> gridCalls;
        std::vector<std::string> shown;
    };
    // The supplier's cursor is the standard 1 + a + b; the stand-in grid's is 5 + code.
    const Case cases[] = {
        {"a border, supplied", 2, true, false, {"0,2,0"}, {"CursorCodeAt (110,40)"}, {"std:3"}},
        {"a border, from the grid",
         2,
         false,
         false,
         {"0,2,0"},
         {"CursorCodeAt (110,40)", "SetCursorFor 2"},
         {"std:7"}},
        {"the cells, from the grid",
         0,
         false,
         false,
         {"0,0,0"},
         {"CursorCodeAt (110,40)", "SetCursorFor 0"},
         {"std:5"}},
        {"suppressed", 2, true, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mouser->SetCursorSuppressed(false, c.suppressed);
        (void)Enter(CGPPoint(120, 50));
        // Emptied after entering, because entering causes calls of its own and only those of the
        // move are compared.
        Grid().log.clear();
        Grid().cursorCode = c.code;
        supplier.m_answers = c.supplierAnswers;
        supplier.m_asked.clear();
        window.m_cursorLog.clear();
        (void)MoveTo(CGPPoint(120, 50));
        EXPECT_EQ(supplier.m_asked, c.asked);
        std::vector<std::string> gridCalls;
        for (const std::string& line : Grid().log)
            if (line.rfind("Cursor", 0) == 0 || line.rfind("SetCursorFor", 0) == 0)
                gridCalls.push_back(line);
        EXPECT_EQ(gridCalls, c.gridCalls);
        // When suppressed, the supplier, the grid and the window must all be left alone, so the
        // three lists are empty.
        EXPECT_EQ(window.m_cursorLog, c.shown);
        (void)Leave(CGPPoint(300, 300));
    }
}

TEST_F(CLQRichTableMouserTest, PointerMovesAtTheCoordinateEndsDoNotWrap)
{
    (void)Enter(CGPPoint(120, 50));
    for (CGPPoint extreme : {CGPPoint(INT32_MIN, INT32_MIN), CGPPoint(INT32_MAX, INT32_MAX)}) {
        Grid().log.clear();
        CWidgetInputEvent event(3, 1, 0, 0, Context(), nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
        // The event is built by hand, so its rectangle has to be set to the seat, whose corner is
        // taken off the point.
        event.rect = kRichTableSeat;
        mouser->OnPointerMove(&extreme, &event, 0, 0);
        // The lower end stays at INT32_MIN, because 10 less cannot be represented. The upper end
        // has room: 2147483647 - 10 = 2147483637.
        const std::string expected = extreme.x == INT32_MIN ? "CursorCodeAt (-2147483648,-2147483648)"
                                                            : "CursorCodeAt (2147483637,2147483637)";
        ASSERT_FALSE(Grid().log.empty());
        EXPECT_EQ(Grid().log.front(), expected);
    }
    // Passes when the call returns without reading the missing point or event.
    mouser->OnPointerMove(nullptr, nullptr, 0, 0);
}

} // namespace
