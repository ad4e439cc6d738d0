/*
 * Exercises a form layout: a column of rows, where a row has a widget of its own and may hold
 * cells side by side. Tests insert rows, add cells to them, arrange the form in an area of 200 x
 * 100 and then check rects, draw order, hit results or the order after a drag. The leaves a test
 * makes are kept in creation order, so an index into that list picks out a widget, and they share
 * one draw log. A rect set by hand has to be set after arranging, because arranging places the
 * seats anew.
 */
#include "gui/layouts/form/CLKLayoutForm.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPFontStyle.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/form/CFormRow.h"
#include "gui/layouts/form/CFormRowUserPtr.h"
#include "gui/layouts/lists/CWidgetSeatListNodeUserPtr.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/layouters/CLQFormLayouterDefault.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/styles/CGPStyleSheet.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

const CGPRect kFormArea{0, 0, 200, 100};

// A font style whose count shows whether a style-sheet stack holds it.
class FormCountedStyle final : public CLQObjectImpl<IGPFontStyle>
{
public:
    void AddRef() override { ++m_count; }
    // Reaching zero deletes nothing, so a test can keep the style on its own stack and read the
    // count after the last holder has let go.
    int Release() override { return --m_count; }
    void ApplyForState(WidgetStateRecord*, CGPFont*) override {}
    void ApplyDefault(CGPFont*) override {}
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}
    // Starts at 1 for the test's own reference: 2 then means one more holder, 3 means two more.
    int m_count = 1;
};

// A leaf that records the count of a watched style when it measures and draws.
class StyleWatchingLeaf final : public FixedLeaf
{
public:
    // The style is kept as a plain pointer and not counted, so that the leaf does not disturb the
    // number it watches. The style has to outlive the measuring and drawing of the leaf.
    StyleWatchingLeaf(FormCountedStyle* style, int32_t width, int32_t height)
        : FixedLeaf(nullptr, "W", width, height), m_style(style)
    {
    }

    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override
    {
        // Taken before the base class measures, so the entry shows who holds the style at the
        // moment the row asks for the cell's size.
        m_counts.push_back(m_style->m_count);
        return FixedLeaf::GetContentSize(context, width, height);
    }
    bool OnDrawChildren(IGPSurface*, const CGPRect*, WidgetDrawContext*) override
    {
        m_counts.push_back(m_style->m_count);
        return true;
    }

    FormCountedStyle* m_style;
    std::vector<int> m_counts;
};

// A totes widget (kind 8) whose items are its children.
class FormTotes final : public CLQWidgetList
{
public:
    FormTotes() : CLQWidgetList(1) {}
    bool IsTypeOf(int type) override { return type == kKindTotes; }
    // The totes themselves cannot be cloned, so a row made from them has to come from copies of
    // their children.
    IQXVObject* Clone(uint32_t) override { return nullptr; }
};

class CLKLayoutFormTest : public WidgetTest
{
protected:
    // Makes a leaf that logs to the shared draw log, keeps a reference to it in the list and
    // returns a plain pointer. The order of the calls fixes the indexes used later: the first leaf
    // made is leaves[0].
    DrawnLeaf* Leaf(const char* name, int32_t width, int32_t height)
    {
        leaves.push_back(MakeRef<DrawnLeaf>(&drawn, name, width, height));
        return leaves.back().Get();
    }
    void Arrange() { ArrangeWidget(form.Get(), &kFormArea, 0, nullptr); }

    // Three rows R0-R2 of height 20 each, the first holding the cells A (0-30), B (35-75)
    // and C (80-100).
    void MakeDragFixture()
    {
        // All rows are made before the cells, which puts R0, R1, R2, A, B, C at 0 to 5 in a list
        // that was empty. Both vectors are appended to, so a test that builds the fixture again
        // must clear them first.
        for (const char* name : {"R0", "R1", "R2"})
            rows.push_back(form->InsertChild(Leaf(name, 10, 20), false));
        // The gap stands between neighbouring cells: A ends at 30, B runs from 35 to 75, and C
        // from 80 to 100.
        form->SetRowGap(rows[0], 5);
        for (auto [name, width] : {std::pair{"A", 30}, std::pair{"B", 40}, std::pair{"C", 20}})
            cells.push_back(form->AddCell(rows[0], Leaf(name, width, 20), false));
        Arrange();
    }
    // The names of the rows' widgets, or of a row's cells' widgets, in order.
    std::vector<std::string> RowOrder()
    {
        std::vector<std::string> names;
        for (int32_t index = 0; index < form->GetSeatCount(); ++index)
            names.push_back(static_cast<DrawnLeaf*>(form->GetWidgetAt(index))->m_name);
        return names;
    }
    std::vector<std::string> CellOrder(IGPWidgetSeatImpl* row)
    {
        std::vector<std::string> names;
        for (int32_t index = 0; index < form->GetCellCount(row); ++index)
            names.push_back(static_cast<DrawnLeaf*>(form->GetCellAt(row, index)->GetWidget())->m_name);
        return names;
    }

    // Declared before the form and the leaves and so destroyed after them, which keeps the leaves'
    // pointer to the log valid for as long as they live.
    DrawLog drawn;
    SpySurface spy;
    // Plain pointers to seats that belong to the form. They are stale once the form's children are
    // removed.
    std::vector<IGPWidgetSeatImpl*> rows;
    std::vector<IGPWidgetSeatImpl*> cells;
    RefPtr<CLKLayoutForm> form = MakeRef<CLKLayoutForm>(1u);
    // Keeps a widget alive after the form has let it go, so a test can still ask a removed leaf
    // for its owner.
    std::vector<RefPtr<DrawnLeaf>> leaves;
};

TEST_F(CLKLayoutFormTest, ARowMeasuresItsCellsWithTheInsetsAround)
{
    struct Case
    {
        const char* name;
        bool outside;
        CGPRect cell;
    };
    const Case cases[] = {
        {"insets inside", false, CGPRect(4, 2, 104, 22)},
        {"insets outside", true, CGPRect(0, 0, 100, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty form, so the row lands at the top again and its rect can
        // be compared with the same numbers.
        form->RemoveAllChildren(true);
        IGPWidgetSeatImpl* row = form->InsertChild(Leaf("R", 10, 10), false);
        IGPWidgetSeatImpl* cell = form->AddCell(row, Leaf("A", 100, 20), false);
        ASSERT_NE(cell, nullptr);
        form->SetRowInsets(row, 4, 2, 4, 2, c.outside);
        int32_t width = 0;
        int32_t height = 0;
        row->MeasureSeat(nullptr, &width, &height);
        // The cell's 100 x 20 plus 4 + 4 across and 2 + 2 down gives 108 x 24. The row's own 10 x
        // 10 leaf is smaller and does not count. Both cases measure alike; they differ in where
        // the cell is placed.
        EXPECT_EQ(width, 108);
        EXPECT_EQ(height, 24);
        Arrange();
        // Arranged, the row takes the full width of 200 rather than its measured 108, while its
        // height stays 24.
        EXPECT_EQ(RectOf(row), CGPRect(0, 0, 200, 24));
        EXPECT_EQ(RectOf(cell), c.cell);
    }
}

TEST_F(CLKLayoutFormTest, RowsStackAndCellsFlowAlongTheirRow)
{
    IGPWidgetSeatImpl* first = form->InsertChild(Leaf("R1", 10, 10), false);
    IGPWidgetSeatImpl* second = form->InsertChild(Leaf("R2", 10, 10), false);
    IGPWidgetSeatImpl* a = form->AddCell(first, Leaf("A", 30, 20), false);
    IGPWidgetSeatImpl* b = form->AddCell(first, Leaf("B", 40, 10), false);
    IGPWidgetSeatImpl* c = form->AddCell(second, Leaf("C", 50, 15), false);
    form->SetRowGap(first, 5);
    EXPECT_EQ(form->GetRowGap(first), 5);
    EXPECT_EQ(form->GetCellCount(first), 2);
    EXPECT_EQ(form->GetCellAt(first, 1), b);
    // An index one past the last cell answers null instead of failing.
    EXPECT_EQ(form->GetCellAt(first, 2), nullptr);
    Arrange();
    // A row is as high as the tallest thing in it: max(10, 20, 10) = 20 for the first row and
    // max(10, 15) = 15 for the second, which therefore runs from 20 to 35.
    EXPECT_EQ(RectOf(first), CGPRect(0, 0, 200, 20));
    EXPECT_EQ(RectOf(second), CGPRect(0, 20, 200, 35));
    // The second argument picks the axis, 0 for x and 1 for y. B starts at 30 + 5 = 35 because of
    // the gap.
    EXPECT_EQ(SpanOf(a, 0), std::make_pair(0, 30));
    EXPECT_EQ(SpanOf(b, 0), std::make_pair(35, 75));
    EXPECT_EQ(SpanOf(c, 1), std::make_pair(20, 35));

    WidgetDrawContext context;
    context.clip = kFormArea;
    context.rect = kFormArea;
    (void)form->DrawInRect(&spy, &kFormArea, &context);
    // A row's widget comes before its cells, and a row is finished before the next one begins, so
    // cells lie on top of their own row.
    EXPECT_EQ(drawn, (DrawLog{"R1", "A", "B", "R2", "C"}));

    // A cell is hit before the row under it.
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    event.surface = &spy;
    // x = 40 falls within B, which spans 35 to 75 and is leaves[3]. x = 150 is beyond the last
    // cell but still inside the first row, so that row's widget answers.
    const CGPPoint onCell(40, 5);
    const CGPPoint onRow(150, 5);
    EXPECT_EQ(form->ChildAt(&onCell, false, &event), leaves[3].Get());
    EXPECT_EQ(form->ChildAt(&onRow, false, &event), leaves[0].Get());

    // A cell's widget found by id, and removed through its parent.
    leaves[4]->SetIdRaw(7);
    EXPECT_EQ(form->FindChild(7, nullptr, nullptr, 0), leaves[4].Get());
    // The form is asked to remove a widget that stands in a cell, not in a row: it takes the cell
    // out of its row and clears the widget's owner.
    form->RemoveChild(leaves[4].Get());
    EXPECT_EQ(form->GetCellCount(second), 0);
    EXPECT_EQ(leaves[4]->GetOwner(), nullptr);
}

TEST_F(CLKLayoutFormTest, AFloatingRowPartIsHitBeforeTheRowUnderItAndDrawnLast)
{
    IGPWidgetSeatImpl* first = form->InsertChild(Leaf("R1", 10, 10), false);
    IGPWidgetSeatImpl* second = form->InsertChild(Leaf("R2", 10, 10), false);
    IGPWidgetSeatImpl* a = form->AddCell(first, Leaf("A", 30, 20), false);
    (void)form->AddCell(first, Leaf("B", 30, 20), false);
    IGPWidgetSeatImpl* c = form->AddCell(second, Leaf("C", 50, 15), false);
    Arrange();
    // The second row's cell reaches up over the first row.
    static_cast<IGPWidgetSeatImpl*>(c)->SetOwnRect(CGPRect(100, 0, 150, 30));
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    event.surface = &spy;
    // The point is inside the first row (y from 0 to 20) and inside C's new rect (100 to 150, 0 to
    // 30), but above the second row, whose own rect starts at y = 20. While C is in layer 0 the
    // first row wins; in the selected layer C is found although its row does not contain the
    // point.
    const CGPPoint point(120, 5);
    EXPECT_EQ(form->ChildAt(&point, false, &event), leaves[0].Get());
    c->SetLayer(kLayerSelected, false, nullptr, 0);
    EXPECT_EQ(form->ChildAt(&point, false, &event), leaves[4].Get());
    EXPECT_EQ(event.hitSeat, c);

    a->SetLayer(kLayerSelected, false, nullptr, 0);
    c->SetLayer(0, false, nullptr, 0);
    // Now a row floats and so does one of its cells, while C is back in layer 0.
    first->SetLayer(kLayerSelected, false, nullptr, 0);
    WidgetDrawContext context;
    context.clip = kFormArea;
    context.rect = kFormArea;
    (void)form->DrawInRect(&spy, &kFormArea, &context);
    // The floating first row moves behind the second in the draw order and takes its cells along.
    // Inside it the floating cell A comes after B.
    EXPECT_EQ(drawn, (DrawLog{"R2", "C", "R1", "B", "A"}));
    (void)second;
}

// A floating row draws above the rows before it with all its cells, so the row and each of
// its cells are hit before the row under them.
TEST_F(CLKLayoutFormTest, AFloatingRowAndItsCellsAreHitBeforeTheRowUnderThem)
{
    IGPWidgetSeatImpl* first = form->InsertChild(Leaf("R1", 10, 10), false);
    IGPWidgetSeatImpl* second = form->InsertChild(Leaf("R2", 10, 10), false);
    IGPWidgetSeatImpl* cell = form->AddCell(second, Leaf("C", 50, 15), false);
    ASSERT_NE(cell, nullptr);
    Arrange();
    // The second row and its cell reach up over the first row.
    second->SetOwnRect(CGPRect(0, 0, 200, 40));
    cell->SetOwnRect(CGPRect(100, 0, 150, 30));
    struct Case
    {
        const char* name;
        bool floats;
        CGPPoint point;
        IGPWidgetImpl* widget;
        IGPWidgetSeatImpl* seat;
    };
    const Case cases[] = {
        {"ordinary row, beside the cell", false, CGPPoint(20, 5), leaves[0].Get(), first},
        {"ordinary row, over the cell", false, CGPPoint(120, 5), leaves[0].Get(), first},
        {"floating row, beside the cell", true, CGPPoint(20, 5), leaves[1].Get(), second},
        {"floating row, over the cell", true, CGPPoint(120, 5), leaves[2].Get(), cell},
        {"floating row, below the first row", true, CGPPoint(20, 35), leaves[1].Get(), second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same seat is switched between layers from case to case, so the layer is written each
        // time, also when it goes back to 0.
        second->SetLayer(c.floats ? kLayerSelected : 0, false, nullptr, 0);
        // A fresh event for each case, so that a hit seat left by the case before cannot pass for
        // this one's.
        CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.surface = &spy;
        EXPECT_EQ(form->ChildAt(&c.point, false, &event), c.widget);
        EXPECT_EQ(event.hitSeat, c.seat);
    }
}

TEST_F(CLKLayoutFormTest, InsertingACopyOfTotesMakesOneRowWithCells)
{
    RefPtr<FormTotes> totes = MakeRef<FormTotes>();
    for (const char* name : {"R", "A", "B"})
        (void)totes->InsertChild(Leaf(name, 10, 10), false);
    // The first item of the totes becomes the row's widget and the items after it become cells of
    // that row: R, A, B gives row R with the cells A and B.
    form->AddChildCopy(0, totes.Get());
    ASSERT_EQ(form->GetSeatCount(), 1);
    IGPWidgetSeatImpl* row = form->GetFirstSeat();
    EXPECT_EQ(NameIn(row), "R");
    ASSERT_EQ(form->GetCellCount(row), 2);
    EXPECT_EQ(NameIn(form->GetCellAt(row, 0)), "A");
    EXPECT_EQ(NameIn(form->GetCellAt(row, 1)), "B");
    // The cell holds a copy of A, not A itself, which still stands in the totes.
    EXPECT_NE(form->GetCellAt(row, 0)->GetWidget(), leaves[1].Get());

    // Null adds nothing; a leaf is cloned into a row of its own; empty totes add nothing.
    form->AddChildCopy(0, nullptr);
    EXPECT_EQ(form->GetSeatCount(), 1);
    form->AddChildCopy(0, leaves[0].Get());
    EXPECT_EQ(form->GetSeatCount(), 2);
    EXPECT_EQ(form->GetCellCount(form->GetLastSeat()), 0);
    RefPtr<FormTotes> empty = MakeRef<FormTotes>();
    form->AddChildCopy(0, empty.Get());
    EXPECT_EQ(form->GetSeatCount(), 2);
    EXPECT_TRUE(form->IsTypeOf(kKindForm));
    EXPECT_TRUE(row->IsTypeOf(kKindFormRow));
}

TEST_F(CLKLayoutFormTest, TheRowsStyleSheetIsStackedWhileItsCellsMeasureAndDraw)
{
    FormCountedStyle style;
    IGPWidgetSeatImpl* row = form->InsertChild(Leaf("R", 10, 10), false);
    RefPtr<StyleWatchingLeaf> watcher = MakeRef<StyleWatchingLeaf>(&style, 20, 10);
    (void)form->AddCell(row, watcher.Get(), false);
    // The first call gives the row a sheet and a second one returns the same object, so what is
    // set on it stays with the row.
    CGPStyleSheet* sheet = form->GetRowStyleSheet(row);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(form->GetRowStyleSheet(row), sheet);
    sheet->SetFontStyle(&style);
    // One reference for the test and one for the sheet.
    EXPECT_EQ(style.m_count, 2);
    Arrange();
    ASSERT_FALSE(watcher->m_counts.empty());
    for (int count : watcher->m_counts)
        EXPECT_EQ(count, 3);
    EXPECT_EQ(style.m_count, 2);

    watcher->m_counts.clear();
    CGPStyleSheetStack stack;
    WidgetDrawContext context;
    context.clip = kFormArea;
    context.rect = kFormArea;
    // Drawing stacks the sheet on the stack carried by the context, so one has to be supplied
    // here.
    context.state.styleSheets = &stack;
    (void)form->DrawInRect(&spy, &kFormArea, &context);
    EXPECT_EQ(watcher->m_counts, (std::vector<int>{3}));
    EXPECT_EQ(style.m_count, 2);
    // Removing the row frees its sheet and with it the last reference but the test's. It has to
    // happen before the test ends, since the style is a local and the form outlives it.
    form->RemoveAllChildren(true);
    EXPECT_EQ(style.m_count, 1);
}

TEST_F(CLKLayoutFormTest, BadRowsAndUserPointerSeats)
{
    RefPtr<CLKLayoutForm> other = MakeRef<CLKLayoutForm>(1u);
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("X", 5, 5), false);
    // The last argument asks for seats that carry a user value; the casts further down check the
    // types this yields for a row and for a cell.
    IGPWidgetSeatImpl* row = form->InsertChild(Leaf("R", 5, 5), true);
    IGPWidgetSeatImpl* cell = form->AddCell(row, Leaf("C", 5, 5), true);
    // Three seats that are not rows of this form: null, a row of another form, and a cell. For
    // each one the setters are harmless and the getters answer 0 or null.
    for (IGPWidgetSeatImpl* bad : {static_cast<IGPWidgetSeatImpl*>(nullptr), foreign, cell}) {
        EXPECT_EQ(form->AddCell(bad, Leaf("Y", 5, 5), false), nullptr);
        form->SetRowGap(bad, 9);
        form->SetRowInsets(bad, 255, 255, 255, 255, true);
        EXPECT_EQ(form->GetRowGap(bad), 0);
        EXPECT_EQ(form->GetRowStyleSheet(bad), nullptr);
        EXPECT_EQ(form->GetCellsSetting(bad, true), nullptr);
        EXPECT_EQ(form->GetCellCount(bad), 0);
    }
    EXPECT_EQ(form->AddCell(row, nullptr, false), nullptr);
    // Insets of 255 on every side measure and arrange without fault.
    form->SetRowInsets(row, 255, 255, 255, 255, false);
    int32_t width = 0;
    int32_t height = 0;
    row->MeasureSeat(nullptr, &width, &height);
    // The 5 x 5 content plus 255 on both sides is 515, so the sum goes beyond what a byte could
    // hold. The area arranged next is smaller than the insets alone.
    EXPECT_EQ(width, 515);
    EXPECT_EQ(height, 515);
    Arrange();

    auto* userRow = dynamic_cast<CFormRowUserPtr*>(row);
    ASSERT_NE(userRow, nullptr);
    userRow->SetUserValue(11);
    EXPECT_EQ(userRow->GetUserValue(), 11u);
    EXPECT_NE(dynamic_cast<CWidgetSeatListNodeUserPtr*>(cell), nullptr);

    // A clone copies rows and cells for the new form.
    RefPtr<IGPWidgetImpl> copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(form->Clone(1)));
    ASSERT_TRUE(copy);
    auto* copied = static_cast<CLKLayoutForm*>(copy.Get());
    ASSERT_EQ(copied->GetSeatCount(), 1);
    EXPECT_EQ(copied->GetCellCount(copied->GetFirstSeat()), 1);
    // The copied cell must name the copy as its owner; naming the original would tie the clone to
    // a form that may be gone first.
    EXPECT_EQ(copied->GetCellAt(copied->GetFirstSeat(), 0)->GetOwner(), copied);
}

TEST_F(CLKLayoutFormTest, ARowIsDraggedAlongYAndACellAlongX)
{
    MakeDragFixture();
    RefPtr<CLKLayoutForm> other = MakeRef<CLKLayoutForm>(1u);
    IGPWidgetSeatImpl* foreign = other->InsertChild(Leaf("X", 5, 5), false);
    struct Case
    {
        const char* name;
        IGPWidgetSeatImpl* seat;
        bool answered;
        ChildMoveRecord expected;
    };
    const Case cases[] = {
        {"a row", rows[1], true, ChildMoveRecord{1, kChildMoveVertical, 0, 25}},
        {"a cell", cells[2], true, ChildMoveRecord{1, kChildMoveHorizontal, 35, 0}},
        {"a seat of another form", foreign, false, ChildMoveRecord{}},
        {"no seat", nullptr, false, ChildMoveRecord{}},
    };
    // The drag runs 35 across and 25 down. A row keeps just the 25, since rows are stacked in y,
    // and a cell keeps just the 35; the other part is reported as 0.
    const CGPPoint from(5, 5);
    const CGPPoint to(40, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts out empty, so for a seat that is not the form's own the comparison shows that the
        // record was left as it was.
        ChildMoveRecord move;
        EXPECT_EQ(form->GetChildDragAxis(reinterpret_cast<uintptr_t>(c.seat),
                                         reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to),
                                         reinterpret_cast<uintptr_t>(&move), 0),
                  c.answered);
        EXPECT_EQ(move.handled, c.expected.handled);
        EXPECT_EQ(move.kind, c.expected.kind);
        EXPECT_EQ(move.dx, c.expected.dx);
        EXPECT_EQ(move.dy, c.expected.dy);
        // A dragger asks the interface's question, which the form's operation answers.
        ChildMoveRecord asked;
        IGPWidget2* layout = form.Get();
        EXPECT_EQ(layout->GetChildMove(reinterpret_cast<uintptr_t>(c.seat),
                                       reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to),
                                       reinterpret_cast<uintptr_t>(&asked), 0),
                  c.answered);
        EXPECT_EQ(asked.kind, move.kind);
        EXPECT_EQ(asked.dx, move.dx);
        EXPECT_EQ(asked.dy, move.dy);
    }
}

TEST_F(CLKLayoutFormTest, ADroppedSeatGoesBeforeTheFirstSiblingPastItsMiddle)
{
    MakeDragFixture();
    ASSERT_EQ(RectOf(rows[2]), CGPRect(0, 40, 200, 60));
    ASSERT_EQ(SpanOf(cells[1], 0), std::make_pair(35, 75));
    struct Case
    {
        const char* name;
        size_t mover; // index into leaves
        // Where the mover is dropped. Its middle is compared with the middles of its siblings: R0
        // at 25 to 45 has its middle at 35, past R1's 30 but short of R2's 50, so it goes between
        // them. Cells do the same in x: A at 30 to 60 has its middle at 45, short of B's 55, and
        // stays first.
        CGPRect rect;
        std::vector<std::string> rows;
        std::vector<std::string> cells;
    };
    // leaves: R0 R1 R2 A B C.
    const Case cases[] = {
        {"a row past the next row's middle", 0, CGPRect(0, 25, 200, 45), {"R1", "R0", "R2"}, {"A", "B", "C"}},
        {"a row short of the next row's middle",
         0,
         CGPRect(0, 9, 200, 29),
         {"R0", "R1", "R2"},
         {"A", "B", "C"}},
        {"a row past every middle goes last",
         0,
         CGPRect(0, 45, 200, 65),
         {"R1", "R2", "R0"},
         {"A", "B", "C"}},
        {"a row above the top goes first", 2, CGPRect(0, -5, 200, 15), {"R2", "R0", "R1"}, {"A", "B", "C"}},
        {"a cell past the next cell's middle",
         3,
         CGPRect(45, 0, 75, 20),
         {"R0", "R1", "R2"},
         {"B", "A", "C"}},
        {"a cell short of the next cell's middle",
         3,
         CGPRect(30, 0, 60, 20),
         {"R0", "R1", "R2"},
         {"A", "B", "C"}},
        {"a cell past every middle goes last",
         3,
         CGPRect(95, 0, 125, 20),
         {"R0", "R1", "R2"},
         {"B", "C", "A"}},
        {"a cell before the first", 5, CGPRect(-5, 0, 15, 20), {"R0", "R1", "R2"}, {"C", "A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Children go first and the lists of seats with them, as the fixture appends to those
        // lists and the old seat pointers no longer hold.
        form->RemoveAllChildren(true);
        leaves.clear();
        rows.clear();
        cells.clear();
        MakeDragFixture();
        IGPWidgetImpl* mover = leaves[c.mover].Get();
        // The last argument tells a live step from the final one. A live step is accepted but
        // leaves the order alone; the same rect with true then moves the seat.
        EXPECT_TRUE(form->OnChildDragged(nullptr, &c.rect, mover, false, false));
        EXPECT_EQ(RowOrder(), (std::vector<std::string>{"R0", "R1", "R2"})) << "a live step changes nothing";
        EXPECT_EQ(CellOrder(rows[0]), (std::vector<std::string>{"A", "B", "C"}));
        // The dragger's final step asks the interface, which the form's operation answers.
        IGPWidget2* layout = form.Get();
        EXPECT_TRUE(layout->MoveChildSeat(nullptr, &c.rect, mover, false, true));
        EXPECT_EQ(RowOrder(), c.rows);
        // The pointer to R0's seat is still good after the move, because a seat keeps its identity
        // when its place in the order changes.
        EXPECT_EQ(CellOrder(rows[0]), c.cells);
    }
    // The new order is the one arranged and drawn.
    Arrange();
    // The last case left the cells as C, A, B while the vector keeps the order of creation. C
    // takes 0 to 20, and A follows after the gap at 25 to 55.
    EXPECT_EQ(SpanOf(cells[2], 0), std::make_pair(0, 20));
    EXPECT_EQ(SpanOf(cells[0], 0), std::make_pair(25, 55));

    RefPtr<CLKLayoutForm> other = MakeRef<CLKLayoutForm>(1u);
    DrawnLeaf* outsider = Leaf("X", 5, 5);
    other->InsertChild(outsider, false);
    const CGPRect anywhere(0, 50, 10, 60);
    EXPECT_FALSE(form->OnChildDragged(nullptr, &anywhere, outsider, false, true)) << "not a seat of the form";
    // Without a rect there is no place to drop the seat, so the call is refused even for a widget
    // of the form.
    EXPECT_FALSE(form->OnChildDragged(nullptr, nullptr, leaves[0].Get(), false, true));
}

TEST_F(CLKLayoutFormTest, DragFeedbackStaysInsideTheFormOrTheRow)
{
    // The form stands as a row of an outer form, so that it has a seat of 200 x 60.
    RefPtr<CLKLayoutForm> outer = MakeRef<CLKLayoutForm>(1u);
    DrawnLeaf* outerRow = Leaf("O", 10, 10);
    outer->InsertChild(outerRow, false);
    outer->InsertChild(form.Get(), false);
    MakeDragFixture();
    // Arranging the outer form gives the inner one its seat: three rows of 20 make the 60 pixels
    // that rows are kept within, counted from the form's own top.
    ArrangeWidget(outer.Get(), &kFormArea, 0, nullptr);
    struct Case
    {
        const char* name;
        IGPWidgetImpl* mover;
        CGPRect rect;
        CGPRect kept;
    };
    // leaves: O R0 R1 R2 A B C.
    const Case cases[] = {
        {"a row inside", leaves[2].Get(), CGPRect(0, 10, 200, 30), CGPRect(0, 10, 200, 30)},
        {"a row below the form", leaves[2].Get(), CGPRect(0, 50, 200, 70), CGPRect(0, 40, 200, 60)},
        {"a row above the form", leaves[2].Get(), CGPRect(0, -8, 200, 12), CGPRect(0, 0, 200, 20)},
        {"a cell past its row's end", leaves[4].Get(), CGPRect(190, 0, 220, 20), CGPRect(170, 0, 200, 20)},
        {"a cell before its row's start", leaves[4].Get(), CGPRect(-3, 0, 27, 20), CGPRect(0, 0, 30, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call corrects the rect in place, so each case works on a copy. The size is kept and
        // the rect is shifted: 50 to 70 passes the end at 60 by 10 and becomes 40 to 60, and a
        // cell at 190 to 220 becomes 170 to 200.
        CGPRect rect = c.rect;
        EXPECT_TRUE(form->OnChildDragMove(reinterpret_cast<uintptr_t>(c.mover),
                                          reinterpret_cast<uintptr_t>(&rect), 0, 0));
        EXPECT_EQ(rect, c.kept);
        // The dragger's feedback asks the interface, which the form's operation answers.
        CGPRect asked = c.rect;
        IGPWidget2* layout = form.Get();
        EXPECT_TRUE(layout->AdjustChildMove(reinterpret_cast<uintptr_t>(c.mover),
                                            reinterpret_cast<uintptr_t>(&asked), 0, 0));
        EXPECT_EQ(asked, c.kept);
    }
    // A widget of the outer form is the outer form's matter, which has no seat to keep it in.
    CGPRect rect(0, 90, 200, 100);
    EXPECT_TRUE(form->OnChildDragMove(reinterpret_cast<uintptr_t>(outerRow),
                                      reinterpret_cast<uintptr_t>(&rect), 0, 0));
    EXPECT_EQ(rect, CGPRect(0, 90, 200, 100)) << "not kept within this form's 60 pixels";
    // Takes the form out of the outer one while both are alive; the outer form is a local and goes
    // first, the fixture still holds the inner one.
    outer->RemoveAllChildren(true);
}

TEST_F(CLKLayoutFormTest, ALayouterHandedInIsNeverFreed)
{
    IGPLayouterForm* made = form->GetLayouter();
    // Handing the form the layouter it already has must neither free it nor change who owns it.
    form->SetLayouter(made);
    EXPECT_TRUE(form->OwnsLayouter());
    CLQFormLayouterDefault outside;
    form->SetLayouter(&outside);
    EXPECT_FALSE(form->OwnsLayouter());
    // The outside layouter is a local and is destroyed before the form, so the form has to drop
    // its pointer first.
    form->SetLayouter(nullptr);
}

} // namespace
