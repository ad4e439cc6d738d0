/*
 * Exercises the paper, progress and money controls through their IQui interfaces and compares the
 * results with the widgets underneath. The fixture makes a control, keeps it in one shared
 * reference and hands back a raw interface pointer. Tests then seat the control, change it and
 * redraw into a surface that records its drawing calls. Rectangles are read after the control has
 * been seated and redrawn, because layout gives them their values. Many checks pin what
 * out-of-range numbers do: percents stop at 0 or 100, stray paper positions such as -1 fall to the
 * centre, and money positions outside the field give null. The last test sets progress values by
 * name and checks that they survive saving and reading back.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiFlash.h"
#include "QUI/IQuiMoney.h"
#include "QUI/IQuiPaper.h"
#include "QUI/IQuiProgress.h"
#include "gui/controls/common/CLWProgressBar.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/SavedForm.h"
#include "gui/layouts/composites/CLQMoney.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/layouts/table/CTableColumn.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/painting/painters/CLQSeparatorPainterDefaultMoney.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/requests/CRedrawBatch.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

using KitStatic = CLQStatic<RecordingTextEngine>;

// Gives the edge widths in the order left, top, right, bottom. A control whose widget is not a
// border gives an empty vector, so a comparison with four widths fails as a normal test failure
// instead of dereferencing null.
std::vector<int32_t> EdgesOf(IQuiControl* control)
{
    auto* border = dynamic_cast<CLWBorder*>(WidgetFromControl(control));
    if (border == nullptr)
        return {};
    const CGPEdge edges = border->GetEdges();
    return {edges.left, edges.top, edges.right, edges.bottom};
}

// The control must have a widget, and the rectangle is the one from the last layout, so callers
// redraw after a change before they read it.
CGPRect RectOf(IQuiControl* control)
{
    CGPRect rect;
    WidgetFromControl(control)->GetRectInWindow(nullptr, &rect);
    return rect;
}

// Each Make helper stores its control in the one member and returns a pointer borrowed from it. A
// second Make call in the same test replaces that reference, so pointers from the first must not
// be used afterwards. The helpers return null when the control lacks the interface asked for.
class PaperProgressMoneyControlsTest : public ControlKitTest
{
protected:
    // Uses the kit's own maker, not the "progress" kind name, because BarText can read the text
    // only when its widget is a KitStatic, the static text built on the recording engine.
    IQuiProgress* MakeProgress()
    {
        control = MakeKitProgress("p");
        return dynamic_cast<IQuiProgress*>(control.Get());
    }
    IQuiPaper* MakePaper()
    {
        control = MakeKitControl("paper", "sheet");
        return dynamic_cast<IQuiPaper*>(control.Get());
    }
    // The digit count travels as a single byte, the only creation argument, so 255 is the largest
    // count a test can ask for.
    IQuiMoney* MakeMoney(uint8_t digits)
    {
        RefPtr<IBDValueList> list = KitArguments({KitByte(digits)});
        control = MakeKitControl("money", "m", list.Get());
        return dynamic_cast<IQuiMoney*>(control.Get());
    }
    // Reaches the bar widget from the outside: the interface gives its text seat, and the widget
    // owning that seat is the bar. The result is null if the seat has no implementation behind it
    // or its owner is of another type.
    CLWProgressBar* Bar(IQuiProgress* progress)
    {
        IGPWidgetSeatImpl* seat = SeatImplOf(progress->GetTextSeat());
        return seat != nullptr ? dynamic_cast<CLWProgressBar*>(seat->GetOwnerWidget()) : nullptr;
    }
    std::string BarText(IQuiProgress* progress)
    {
        auto* text = dynamic_cast<KitStatic*>(SeatImplOf(progress->GetTextSeat())->GetWidget());
        // The marker keeps a missing or differently typed text widget apart from a text that is
        // present but empty; one test expects exactly the empty text.
        std::string out = "<none>";
        if (text != nullptr)
            text->GetText(&out);
        return out;
    }
    // Whether a deferred redraw is waiting; the wait is then carried out.
    bool TakeDeferredRedraw()
    {
        // The pending target has to be read before the flush, since the flush carries out the
        // waiting redraw. A later call therefore reports only what was asked for after this one.
        const bool pending = Context()->redrawBatch->GetPendingTarget() != nullptr;
        Context()->redrawBatch->TimerFlush(&window.m_surface);
        return pending;
    }
    // The fill rectangles drawn since the calls were last cleared.
    std::vector<std::string> Fills()
    {
        std::vector<std::string> fills;
        for (const std::string& call : window.m_surface.calls) {
            // Searching backwards from index 0 can match only at the very start, so this is a
            // prefix test that does not scan the whole call.
            if (call.rfind("FillRect ", 0) == 0)
                fills.push_back(call.substr(
                    9, call.find(',', call.find(',', call.find(',', call.find(',') + 1) + 1) + 1) - 9));
        }
        return fills;
    }

    // Owns the control under test; the interface and widget pointers used in the tests stay valid
    // only while this reference holds it.
    RefPtr<IQuiControl> control;
};

TEST_F(PaperProgressMoneyControlsTest, TheCreatorsMakeTheKindsWithTheirDefaults)
{
    // Both ways of making a control, by kind with a null argument list and by creator name, must
    // end in the same defaults.
    for (bool byCreator : {false, true}) {
        SCOPED_TRACE(byCreator ? "by creator name" : "with a null list");
        RefPtr<IQuiControl> sheet =
            byCreator ? MakeKitControlByCreator("CreatePaper", "s") : MakeKitControl("paper", "s", nullptr);
        auto* paper = dynamic_cast<IQuiPaper*>(sheet.Get());
        ASSERT_NE(paper, nullptr);
        EXPECT_NE(dynamic_cast<CLWBorder*>(WidgetFromControl(sheet.Get())), nullptr);
        EXPECT_EQ(paper->GetLeftWidth(), 24);
        // Asking for a cell's control does not make one. The corner pieces get their controls
        // through GetCorner, as a later test shows.
        for (int32_t position = 0; position < 9; ++position)
            EXPECT_EQ(paper->GetCellControl(position), nullptr) << "no control is made for a corner mark";

        RefPtr<IQuiControl> field =
            byCreator ? MakeKitControlByCreator("CreateMoney", "m") : MakeKitControl("money", "m", nullptr);
        auto* money = dynamic_cast<IQuiMoney*>(field.Get());
        ASSERT_NE(money, nullptr);
        // No digit count was passed on either path, so the field falls back to its minimum.
        EXPECT_EQ(money->GetDigitCount(), 4) << "the field's least";
        EXPECT_TRUE(money->IsHeaderShown());
        EXPECT_FALSE(money->IsReadOnly());
        EXPECT_EQ(money->GetOption(), 0);
        EXPECT_EQ(money->GetRowControl(true), nullptr);
    }
    // The library's progress bar shows its text with the library's engine.
    EXPECT_NE(KitAs<IQuiProgress>(MakeKitControl("progress", "p", nullptr)), nullptr);
    IQuiProgress* progress = MakeProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->GetPercent(), 0);
    EXPECT_EQ(progress->IsVertical(), 0);
    EXPECT_EQ(progress->IsShowPercent(), 0);
    EXPECT_EQ(progress->GetBackControl(), nullptr);
    EXPECT_EQ(progress->GetTextControl(), nullptr);
    EXPECT_EQ(progress->GetPainter(), &Bar(progress)->Painter());
    EXPECT_EQ(Bar(progress)->GetFirstProvider(), progress->GetPainter()) << "the bar's first provider";
}

// Covers two rules: the percent is held within 0 to 100 whatever is set or stepped, and the text
// is rewritten only while the percent is shown.
TEST_F(PaperProgressMoneyControlsTest, ProgressPercentKeepsToItsRangeAndShowsItsText)
{
    IQuiProgress* progress = MakeProgress();
    Seat(control.Get(), {0, 0, 100, 40});
    Redraw();
    // Discards whatever seating and the first redraw left waiting, so the first case sees only the
    // redraw its own SetPercent asks for.
    TakeDeferredRedraw();
    struct Case
    {
        const char* name;
        uint16_t from;
        int16_t step; // 0: SetPercent(from) only
        uint16_t percent;
    };
    // The extremes catch arithmetic done in too narrow a type. 5 - 10 is -5, which as an unsigned
    // 16-bit number would be 65531 and stop at 100 instead of 0; 65535 read as signed would be -1
    // and stop at 0 instead of 100. The last case must stay last, as it leaves 42 for the text
    // checks below.
    const Case kCases[] = {
        {"above 100 stores 100", 250, 0, 100},   {"5 less 10 stops at 0", 5, -10, 0},
        {"95 and 10 stops at 100", 95, 10, 100}, {"the widest step down", 100, -32768, 0},
        {"the widest step up", 0, 32767, 100},   {"the largest percent", 65535, 0, 100},
        {"within the range", 40, 2, 42},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        progress->SetPercent(c.from);
        // A redraw is expected even when the stored percent does not change: the third case ends
        // at 100 and the fourth sets 100 again.
        EXPECT_TRUE(TakeDeferredRedraw()) << "the bar asks a deferred redraw";
        if (c.step != 0) {
            progress->StepPercent(c.step);
            EXPECT_TRUE(TakeDeferredRedraw());
        }
        EXPECT_EQ(progress->GetPercent(), c.percent);
    }
    EXPECT_EQ(BarText(progress), "") << "no text while the percent is not shown";

    // Turning the display on writes the text at once from the current percent, without waiting for
    // the next SetPercent.
    progress->SetShowPercent(1);
    EXPECT_EQ(progress->IsShowPercent(), 1);
    EXPECT_EQ(BarText(progress), "42%");
    // Hiding the percent does not clear the text, and a percent set while hidden does not rewrite
    // it, so "42%" remains although the value is now 50.
    progress->SetShowPercent(0);
    progress->SetPercent(50);
    EXPECT_EQ(BarText(progress), "42%") << "the last text stays";
    EXPECT_TRUE(TakeDeferredRedraw()) << "the fill still moves";
    progress->SetShowPercent(1);
    // The step starts from the 50 stored while the text was hidden: 50 - 25 = 25. With the percent
    // shown again, the step also rewrites the text.
    progress->StepPercent(-25);
    EXPECT_EQ(BarText(progress), "25%");
}

TEST_F(PaperProgressMoneyControlsTest, ProgressFillsFromTheLeftOrRisesFromTheBottom)
{
    IQuiProgress* progress = MakeProgress();
    Seat(control.Get(), {0, 0, 100, 40});
    progress->SetPercent(30);
    struct Case
    {
        uint8_t vertical;
        const char* fill;
    };
    // At 30 percent of a 100 x 40 bar, the vertical fill is 12 high and starts at 40 - 12 = 28,
    // while the horizontal fill is 30 wide from the left. Vertical goes first so that the second
    // case also proves the direction can be switched back.
    for (const Case& c : {Case{1, "0,28,100,40"}, Case{0, "0,0,30,40"}}) {
        SCOPED_TRACE(c.fill);
        progress->SetVertical(c.vertical);
        EXPECT_EQ(progress->IsVertical(), c.vertical);
        // Cleared just before the redraw, so Fills reports this drawing alone; comparing with a
        // one-element vector also requires that the fill is drawn exactly once.
        window.m_surface.calls.clear();
        Redraw();
        EXPECT_EQ(Fills(), std::vector<std::string>{c.fill});
    }
}

TEST_F(PaperProgressMoneyControlsTest, ProgressBackControlAndTextMargins)
{
    IQuiProgress* progress = MakeProgress();
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    progress->SetBackControl(face.Get());
    EXPECT_EQ(progress->GetBackControl(), face.Get());
    EXPECT_EQ(SeatImplOf(progress->GetBackSeat())->GetWidget(), WidgetFromControl(face.Get()));
    // The first value goes to both horizontal sides and the second to both vertical ones, so 2 and
    // 3 read back as 2, 3, 2, 3.
    progress->SetTextMarginsHV(2, 3);
    int8_t margins[4] = {};
    Bar(progress)->GetMargins(margins);
    EXPECT_EQ(std::vector<int>(margins, margins + 4), (std::vector<int>{2, 3, 2, 3}));
    // Null takes the back control out. The local reference keeps the face alive meanwhile, so the
    // same face can be seated again and drawn.
    progress->SetBackControl(nullptr);
    EXPECT_EQ(progress->GetBackControl(), nullptr);
    progress->SetBackControl(face.Get());
    Seat(control.Get(), {0, 0, 100, 40});
    progress->SetPercent(50);
    Redraw();
    EXPECT_GT(static_cast<KitFaceControl*>(OuterFromInterface(face.Get()))->Face()->m_draws, 0)
        << "the back control is drawn under the bar";
}

TEST_F(PaperProgressMoneyControlsTest, PaperCellsAndTheirFixedOuterSizes)
{
    IQuiPaper* paper = MakePaper();
    EXPECT_EQ(paper->GetLeftWidth(), 24);
    EXPECT_EQ(paper->GetRightWidth(), 24);
    EXPECT_EQ(paper->GetTopHeight(), 24);
    EXPECT_EQ(paper->GetBottomHeight(), 24);
    // Positions 0-8 and the cell each names in a 200 x 150 paper inside its one-pixel border:
    // columns 1-25, 25-175, 175-199; rows 1-25, 25-125, 125-149.
    const CGPRect kCells[9] = {
        {1, 25, 25, 125}, {25, 1, 175, 25},  {175, 25, 199, 125}, {25, 125, 175, 149},  {25, 25, 175, 125},
        {1, 1, 25, 25},   {1, 125, 25, 149}, {175, 1, 199, 25},   {175, 125, 199, 149},
    };
    // Holds a reference to each face so that its rectangle can be read after the layout.
    std::vector<RefPtr<IQuiControl>> faces;
    for (int32_t position = 0; position < 9; ++position) {
        faces.push_back(MakeKitFace(0xFF000000u | static_cast<uint32_t>(position * 20)));
        paper->SetCellControl(position, faces.back().Get());
        EXPECT_EQ(paper->GetCellControl(position), faces.back().Get());
    }
    Seat(control.Get(), {0, 0, 200, 150});
    Redraw();
    for (int32_t position = 0; position < 9; ++position) {
        SCOPED_TRACE(position);
        const CGPRect rect = RectOf(faces[static_cast<size_t>(position)].Get());
        const CGPRect& cell = kCells[position];
        // Only containment is checked, because a face need not fill its whole cell. A face put in
        // the wrong cell still fails, as the nine cells do not overlap.
        EXPECT_TRUE(rect.left >= cell.left && rect.right <= cell.right && rect.top >= cell.top &&
                    rect.bottom <= cell.bottom)
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }

    RefPtr<IQuiControl> spare = MakeKitFace(0xFFFFFFFF);
    // Position 9 is refused outright: the control gets no seat and reading the position gives
    // null. The stray values in the loop below behave differently.
    paper->SetCellControl(9, spare.Get());
    EXPECT_EQ(paper->GetCellControl(9), nullptr);
    EXPECT_EQ(spare->GetSeat(), nullptr) << "position 9 names no cell";
    // These values fall back to the centre, both when setting and when reading. A new face on each
    // turn shows that the centre's control is really replaced, not left from the turn before.
    for (int32_t position : {12, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(position);
        RefPtr<IQuiControl> centre = MakeKitFace(0xFF808080);
        paper->SetCellControl(position, centre.Get());
        EXPECT_EQ(paper->GetCellControl(4), centre.Get()) << "the centre";
        EXPECT_EQ(paper->GetCellControl(position), centre.Get());
    }
    paper->SetCellControl(4, nullptr);
    EXPECT_EQ(paper->GetCellControl(4), nullptr);
}

// Corner codes differ from cell positions: 1 is the top-right corner (position 7), 2 the
// bottom-left (6) and 3 the bottom-right (8), while the other codes tried, among them 0 and 7,
// give the top-left (5). Asking again for a part returns the control already made.
TEST_F(PaperProgressMoneyControlsTest, PaperPartsAreMadeOnceAndTheOuterSizesSet)
{
    IQuiPaper* paper = MakePaper();
    IQuiBorder* corner = paper->GetCorner(7);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(paper->GetCorner(7), corner) << "the same control";
    EXPECT_EQ(paper->GetCorner(0), corner) << "code 7 names the top-left corner";
    EXPECT_STREQ(corner->GetName(), "angular");
    EXPECT_EQ(WidgetFromControl(corner), WidgetFromControl(paper->GetCellControl(5)));
    EXPECT_STREQ(OuterFromInterface(corner)->GetKindName(), "border");
    EXPECT_EQ(EdgesOf(corner), (std::vector<int32_t>{0, 0, 1, 1})) << "lines towards the centre";
    struct CornerCase
    {
        int32_t code;
        int32_t position;
        std::vector<int32_t> edges;
    };
    // Each corner draws the two lines that face the middle of the paper. The top-right corner, for
    // example, has its left and bottom lines, giving 1, 0, 0, 1 in the order left, top, right,
    // bottom.
    const CornerCase kCorners[] = {
        {1, 7, {1, 0, 0, 1}},       {2, 6, {0, 1, 1, 0}},       {3, 8, {1, 1, 0, 0}},
        {INT_MIN, 5, {0, 0, 1, 1}}, {INT_MAX, 5, {0, 0, 1, 1}},
    };
    for (const CornerCase& c : kCorners) {
        SCOPED_TRACE(c.code);
        IQuiBorder* piece = paper->GetCorner(c.code);
        EXPECT_EQ(piece, paper->GetCellControl(c.position));
        EXPECT_EQ(EdgesOf(piece), c.edges);
    }

    IQuiBorder* border = paper->GetBorder();
    // The border part is a second control over the paper's own outermost widget: the widgets are
    // equal but the control objects are not.
    EXPECT_EQ(WidgetFromControl(border), WidgetFromControl(control.Get())) << "the outer border";
    EXPECT_NE(border, control.Get());
    EXPECT_STREQ(border->GetName(), "border");
    EXPECT_STREQ(OuterFromInterface(border)->GetKindName(), "border");
    EXPECT_EQ(paper->GetBorder(), border);
    IQuiBackground* background = paper->GetBackground();
    EXPECT_NE(dynamic_cast<CLWBackground*>(WidgetFromControl(background)), nullptr);
    EXPECT_STREQ(background->GetName(), "background");
    EXPECT_STREQ(OuterFromInterface(background)->GetKindName(), "background");
    EXPECT_EQ(paper->GetBackground(), background);
}

// New outer sizes fix the grid's outer lines and move the cells of a paper already laid out.
TEST_F(PaperProgressMoneyControlsTest, PaperOuterSizesFixTheOuterLines)
{
    IQuiPaper* paper = MakePaper();
    RefPtr<IQuiControl> centre = MakeKitFace(0xFFFF0000);
    RefPtr<IQuiControl> left = MakeKitFace(0xFF00FF00);
    paper->SetCellControl(4, centre.Get());
    paper->SetCellControl(0, left.Get());
    // The paper is laid out with its default sizes first, so the later checks prove that changed
    // sizes move cells that already have a place.
    Seat(control.Get(), {0, 0, 200, 150});
    Redraw();

    paper->SetLeftWidth(40);
    paper->SetRightWidth(30);
    paper->SetTopHeight(10);
    paper->SetBottomHeight(20);
    EXPECT_EQ(paper->GetLeftWidth(), 40);
    EXPECT_EQ(paper->GetRightWidth(), 30);
    EXPECT_EQ(paper->GetTopHeight(), 10);
    EXPECT_EQ(paper->GetBottomHeight(), 20);
    // The paper's widgets are nested: the border wraps the background, and the background wraps
    // the table that holds the cells. A change to that nesting breaks this walk.
    auto* background = dynamic_cast<CLWBackground*>(
        dynamic_cast<CLWBorder*>(WidgetFromControl(control.Get()))->GetWrappedWidget());
    ASSERT_NE(background, nullptr);
    auto* table = dynamic_cast<CLKLayoutTable*>(background->GetWrappedWidget());
    ASSERT_NE(table, nullptr);
    struct Line
    {
        CWidgetSeatArrayNode* node;
        uint8_t axis;
        // Zero stands for a middle line that is not fixed but takes the space left over; the loop
        // turns it into the expected fill mode.
        int32_t fixed;
    };
    const Line kLines[] = {
        {table->GetColumn(0), 0, 40}, {table->GetColumn(2), 0, 30}, {table->GetRow(0), 1, 10},
        {table->GetRow(2), 1, 20},    {table->GetColumn(1), 0, 0},  {table->GetRow(1), 1, 0},
    };
    for (const Line& line : kLines) {
        SCOPED_TRACE(line.fixed);
        EXPECT_EQ(line.node->GetArrangeType(line.axis), line.fixed != 0 ? kModeFixed : kModeFill);
        EXPECT_EQ(line.node->GetFixedValue(line.axis), line.fixed);
    }

    // Inside the one-pixel border: columns 1-41, 41-169, 169-199; rows 1-11, 11-129, 129-149.
    Redraw();
    struct Cell
    {
        IQuiControl* face;
        CGPRect cell;
    };
    for (const Cell& c : {Cell{centre.Get(), {41, 11, 169, 129}}, Cell{left.Get(), {1, 11, 41, 129}}}) {
        const CGPRect rect = RectOf(c.face);
        SCOPED_TRACE(testing::Message()
                     << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom);
        EXPECT_TRUE(rect.left >= c.cell.left && rect.right <= c.cell.right && rect.top >= c.cell.top &&
                    rect.bottom <= c.cell.bottom);
        // A rectangle without area could lie within the cell's bounds and pass the check above, so
        // the face must also have some size.
        EXPECT_FALSE(rect.IsEmpty());
    }
}

// The parts are the decoration kinds themselves: their operations reach the paper's widgets.
TEST_F(PaperProgressMoneyControlsTest, PaperPartsWorkTheirOwnWidgets)
{
    IQuiPaper* paper = MakePaper();
    IQuiBorder* border = paper->GetBorder();
    ASSERT_NE(border, nullptr);
    auto* frame = dynamic_cast<CLWBorder*>(WidgetFromControl(control.Get()));
    ASSERT_NE(frame, nullptr);
    border->SetEdgesHV(3, 2);
    EXPECT_EQ(EdgesOf(control.Get()), (std::vector<int32_t>{3, 2, 3, 2})) << "the outer frame";
    EXPECT_EQ(border->GetPainterManager(), frame->GetPainterManager());
    // Two controls now stand on the same widget, the paper and its border part. Looking up the
    // control from the widget must still find the paper, so making the part must not take over
    // that link.
    EXPECT_EQ(ControlFromWidget(frame, false), control.Get()) << "the widget's control stays the paper";

    IQuiBorder* corner = paper->GetCorner(3);
    ASSERT_NE(corner, nullptr);
    corner->SetEdges(2, 2, 0, 0);
    EXPECT_EQ(EdgesOf(paper->GetCellControl(8)), (std::vector<int32_t>{2, 2, 0, 0}));
    // The top-left corner is first asked for here, after the bottom-right one was changed, so it
    // also shows that a new corner starts with its own default lines.
    EXPECT_EQ(EdgesOf(paper->GetCorner(0)), (std::vector<int32_t>{0, 0, 1, 1})) << "the others untouched";

    IQuiBackground* background = paper->GetBackground();
    ASSERT_NE(background, nullptr);
    auto* sheet = dynamic_cast<CLWBackground*>(WidgetFromControl(background));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(background->GetPainterManager(), sheet->GetPainterManager());
}

// Each digit takes two columns, a digit column at an even index and a separator column after it,
// so 6 digits give 12. Positions count from the right starting at 1, the opposite way to the
// columns.
TEST_F(PaperProgressMoneyControlsTest, MoneyPositionsNameTheirColumnsAndSeparators)
{
    IQuiMoney* money = MakeMoney(6);
    ASSERT_NE(money, nullptr);
    auto* field = dynamic_cast<CLQMoney*>(WidgetFromControl(control.Get()));
    EXPECT_EQ(field->GetColumnCount(), 12);
    EXPECT_EQ(money->GetDigitCount(), 6);
    // The cast turns the field pointer into the base class pointer that GetDigits returns, so both
    // sides point at the same subobject.
    EXPECT_EQ(money->GetDigits(), static_cast<CGPDiscreteWords*>(field));

    struct Case
    {
        int32_t position;
        bool header;
        int32_t separatorColumn; // -1: none
    };
    // With 6 digits the separator of position p is in column 11 - 2p: position 2 gives 7, 1 gives
    // 9 and 5 gives 1. Position 6 is the leftmost digit and has no separator to its left, so the
    // valid range is 1 to 5; anything outside gives null.
    const Case kCases[] = {
        {2, false, 7},  {2, true, 7},  {1, false, 9},        {5, false, 1},       {6, false, -1},
        {7, false, -1}, {0, true, -1}, {INT_MIN, false, -1}, {INT_MAX, true, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.position << (c.header ? " header" : " digits"));
        IGPPainterProvider* provider = money->GetSeparatorProvider(c.header, c.position);
        if (c.separatorColumn < 0) {
            EXPECT_EQ(provider, nullptr);
            continue;
        }
        // Row 0 of the field is the header and row 1 the digits, and each has its own separator
        // widget in the same column.
        IGPWidgetImpl* separator = field->GetCellWidget(c.header ? 0 : 1, c.separatorColumn);
        ASSERT_NE(separator, nullptr);
        EXPECT_EQ(provider, separator->GetPainterManager()->GetFirstProvider());
        EXPECT_NE(dynamic_cast<CLQSeparatorPainterDefaultMoney*>(provider), nullptr);
    }

    // Header cells above the digit columns: position p stands over column 2(6 - p).
    RefPtr<IQuiControl> label = MakeKitFace(0xFF0000FF);
    money->SetHeaderControl(2, label.Get());
    EXPECT_EQ(money->GetHeaderControl(2), label.Get());
    EXPECT_EQ(field->GetCellWidget(0, 8), WidgetFromControl(label.Get()));
    EXPECT_EQ(money->GetHeaderCell(2), static_cast<IGPWidgetSeat*>(label->GetSeat()));
    // Header positions end at 6, one further than separators, because the leftmost digit has a
    // header cell too. Outside that range reads give null and a control passed in is left
    // unseated.
    for (int32_t outside : {7, 0, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(money->GetHeaderControl(outside), nullptr);
        EXPECT_EQ(money->GetHeaderCell(outside), nullptr);
        RefPtr<IQuiControl> stray = MakeKitFace(0xFF00FF00);
        money->SetHeaderControl(outside, stray.Get());
        EXPECT_EQ(stray->GetSeat(), nullptr) << "no cell is made";
    }
    // The stray positions above must not have made the table grow.
    EXPECT_EQ(field->GetColumnCount(), 12);
}

TEST_F(PaperProgressMoneyControlsTest, MoneyHeaderReadOnlyCursorAndCells)
{
    IQuiMoney* money = MakeMoney(6);
    auto* field = dynamic_cast<CLQMoney*>(WidgetFromControl(control.Get()));
    money->ShowHeader(false);
    // The header row's seat can still be reached while the row is hidden; hiding changes its
    // display value and does not remove the row.
    EXPECT_EQ(SeatImplOf(money->GetRow(true))->GetDisplay(), 2);
    EXPECT_FALSE(money->IsHeaderShown());
    money->ShowHeader(true);
    EXPECT_TRUE(money->IsHeaderShown());

    Seat(control.Get(), {0, 0, 200, 40});
    Redraw();
    money->SetReadOnly(true);
    EXPECT_TRUE(money->IsReadOnly());
    // The characters go straight to the field's own handler, so this proves that the widget itself
    // refuses them while read-only, not just the control in front of it.
    for (const char* digit : {"1", "2", "3"})
        field->OnChar(digit, nullptr);
    EXPECT_EQ(field->GetText(), "0.00") << "digits unchanged";
    money->SetReadOnly(false);
    for (const char* digit : {"1", "2", "3"})
        field->OnChar(digit, nullptr);
    // The same three keys now count: they fill the whole part from 0 to 123 and leave the two
    // decimals alone.
    EXPECT_EQ(field->GetText(), "123.00");

    IQuiControl* cursor = money->GetCursorControl();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(money->GetCursorControl(), cursor) << "the same control";
    EXPECT_STREQ(cursor->GetName(), "cursor");
    EXPECT_STREQ(OuterFromInterface(cursor)->GetKindName(), "flash");
    EXPECT_NE(dynamic_cast<IQuiFlash*>(cursor), nullptr);
    EXPECT_EQ(WidgetFromControl(cursor), static_cast<IGPWidgetImpl*>(field->GetCaret()));
    // The cursor control is made on top of the field's existing caret, so the caret's cell reports
    // that same control.
    EXPECT_EQ(money->GetCursorCellControl(), cursor);
    EXPECT_EQ(money->GetCursorCell(), static_cast<IGPWidgetSeat*>(field->GetCaretCell()));
    EXPECT_EQ(money->GetFirstCell(), static_cast<IGPWidgetSeat*>(field->GetLeadCell()));

    RefPtr<IQuiControl> lead = MakeKitFace(0xFF00FFFF);
    money->SetFirstCellControl(lead.Get());
    EXPECT_EQ(money->GetFirstCellControl(), lead.Get());
    RefPtr<IQuiControl> row = MakeKitFace(0xFFFF00FF);
    money->SetRowControl(true, row.Get());
    EXPECT_EQ(money->GetRowControl(true), row.Get());
    // The flag picks the header row or the digit row, and setting a control on one leaves the
    // other empty.
    EXPECT_EQ(money->GetRowControl(false), nullptr);
    money->SetOption(5);
    EXPECT_EQ(money->GetOption(), 5);
    Redraw(); // laid out before the digit columns change
    money->SetDigitArrangeType(1);
    money->SetDigitArrangeSize(30);
    // Steps by two because the digit columns are the even ones; the odd columns hold separators.
    for (int32_t column = 0; column < 12; column += 2) {
        SCOPED_TRACE(column);
        EXPECT_EQ(field->GetColumn(column)->GetArrangeType(0), 1);
        EXPECT_EQ(field->GetColumn(column)->GetFixedValue(0), 30);
    }
    EXPECT_NE(field->GetColumn(1)->GetFixedValue(0), 30) << "separator columns keep their width";
    Redraw();
    for (int32_t position = 0; position < 6; ++position) {
        SCOPED_TRACE(position);
        CGPRect cell;
        // Here digits are numbered from 0 to 5, unlike the 1-based positions used for headers and
        // separators. The width is read after the redraw, so it shows that the new size reached
        // the layout.
        field->GetWordRect(position, &cell, nullptr, 0);
        EXPECT_EQ(cell.Width(), 30) << "the laid-out field takes the new digit width";
    }
}

// Takes the largest count a byte can hold. At two columns a digit that makes 510 columns, more
// than a byte can number and more than the 300 pixels given, and the layout must still complete.
TEST_F(PaperProgressMoneyControlsTest, MoneyOfTheWidestDigitCountWorks)
{
    IQuiMoney* money = MakeMoney(255);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetDigitCount(), 255);
    // The same limit as with 6 digits: the last separator position is one less than the digit
    // count, so 254 has one and 255, the leftmost digit, has none.
    EXPECT_NE(money->GetSeparatorProvider(false, 254), nullptr);
    EXPECT_EQ(money->GetSeparatorProvider(false, 255), nullptr);
    EXPECT_EQ(money->GetHeaderControl(256), nullptr);
    Seat(control.Get(), {0, 0, 300, 40});
    Redraw();
}

// The text the bar shows, as its text control saves it.
std::string ProgressText(IQuiControl* control)
{
    // Reads the text from the saved properties, so it also works for a bar whose text widget is
    // not a KitStatic, where BarText would give only its marker. The control must be a progress
    // control.
    IQuiControl* text = KitAs<IQuiProgress>(control)->GetTextControl();
    return text != nullptr ? SavedPropertiesOf(text)["text"] : "(no text control)";
}

// The percent, the direction and the shown percent set by name are saved and read back, in
// either order of the percent and its showing; a form without them reads back an empty
// horizontal bar without text.
TEST_F(PaperProgressMoneyControlsTest, ProgressSettingsAreSavedAndReadBack)
{
    // The shown text is not among the values set, so it has to follow from the percent and the
    // show flag. In the first case turning the display on writes it; in the second the later
    // percent does, at the top of the range.
    const SavedValueCase cases[] = {
        {"percent shown after it is set",
         "progress",
         {{"percent", "40"}, {"vertical", "1"}, {"show_percent", "1"}},
         [](IQuiControl* c) {
             EXPECT_EQ(KitAs<IQuiProgress>(c)->GetPercent(), 40);
             EXPECT_EQ(KitAs<IQuiProgress>(c)->IsVertical(), 1);
             EXPECT_EQ(KitAs<IQuiProgress>(c)->IsShowPercent(), 1);
             EXPECT_EQ(ProgressText(c), "40%");
         }},
        {"percent set after it is shown",
         "progress",
         {{"show_percent", "1"}, {"percent", "100"}},
         [](IQuiControl* c) {
             EXPECT_EQ(KitAs<IQuiProgress>(c)->GetPercent(), 100);
             EXPECT_EQ(ProgressText(c), "100%");
         }},
    };
    for (const SavedValueCase& c : cases)
        ExpectSavedAndReadBack(c);
    // A control with nothing set must come back with the defaults, so leaving a value out of the
    // saved form has to mean zero.
    ExpectFreshReadsBackFresh("progress", [](IQuiControl* c) {
        EXPECT_EQ(KitAs<IQuiProgress>(c)->GetPercent(), 0);
        EXPECT_EQ(KitAs<IQuiProgress>(c)->IsVertical(), 0);
        EXPECT_EQ(KitAs<IQuiProgress>(c)->IsShowPercent(), 0);
    });
}

} // namespace
