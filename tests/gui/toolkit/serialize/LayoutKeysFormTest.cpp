/*
 * Each test builds a small form in memory, writes it to a byte string and reads it back as a new
 * object, then compares that object with what went in; the last test starts from bytes put
 * together by hand. The fixture's Make, Save and Load carry this path, and a failed load shows up
 * as a null cast in the test that asked for it. Positions matter throughout: children are added in
 * a known order and looked up by the same seat index, cell or span afterwards. Two tests also save
 * the loaded form again and want identical bytes.
 */
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiTable.h"
#include "QUI/IQuiWordbox.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The layout settings of a designed form through SaveGuiObject and LoadGuiObject: seats
// with both records, tables with children in their cells, box directions and word box
// texts, and what a reader does with keys it does not know.
namespace layout_keys_form_test {

// The text is turned into a std::string before the local buffer goes away, so the caller may keep
// it. A null object gives "(null)", which lets a comparison fail with a readable value instead of
// crashing.
std::string KindOf(IQXVObject* object)
{
    char id[kObjectIdBufferSize] = {};
    return object != nullptr ? object->GetObjectId(id, sizeof id, 0) : "(null)";
}

// Both corners belong to the span: (0,1)-(1,3) covers rows 0 and 1 and columns 1 to 3, six cells
// in all, and a span of one cell has equal corners.
struct SpanAt
{
    int32_t firstRow;
    int32_t firstColumn;
    int32_t lastRow;
    int32_t lastColumn;
    std::string name;

    bool operator==(const SpanAt& other) const
    {
        return firstRow == other.firstRow && firstColumn == other.firstColumn && lastRow == other.lastRow &&
               lastColumn == other.lastColumn && name == other.name;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpanAt. A failed comparison then shows "(0,1)-(1,3) wide" rather than raw bytes.
void PrintTo(const SpanAt& span, std::ostream* out)
{
    *out << "(" << span.firstRow << "," << span.firstColumn << ")-(" << span.lastRow << "," << span.lastColumn
         << ") " << span.name;
}

class LayoutKeysFormTest : public ControlKitTest
{
protected:
    // A failed save is recorded without ending the test, because the fatal ASSERT macros cannot be
    // used in a function that returns a value; the bytes written so far are still returned.
    std::string Save(IQXVObject* object)
    {
        RefPtr<TestMemoryStream> saved = TestMemoryStream::Create();
        EXPECT_EQ(gui->SaveGuiObject(object, saved.Get()), 1);
        return saved->GetBytes();
    }
    // A form that cannot be read gives an empty RefPtr. Casting its null pointer gives null again,
    // so the ASSERT_NE after each cast stops the test before anything is dereferenced.
    RefPtr<IQXVObject> Load(const std::string& bytes)
    {
        RefPtr<TestMemoryStream> input = TestMemoryStream::Create(bytes);
        return RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(input.Get(), nullptr));
    }
    // The new control's reference passes to the returned RefPtr; a test that drops it relies on
    // the box or table to keep the child.
    RefPtr<IQuiControl> Make(const char* kind, const char* name)
    {
        return RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(kind, name, nullptr));
    }

    // GoogleTest makes a new fixture for each test, so this is fetched anew every time; it is a
    // plain pointer and is not released here.
    IQXVGui* gui = GetToolkitObject();
};

// Both axes of every seat come back, "fill" modes and sizes beyond 8 bits included, with
// the bounds and alignments; the box keeps its direction and interval.
TEST_F(LayoutKeysFormTest, SeatsKeepBothRecordsAndTheBoxItsDirection)
{
    struct Row
    {
        uint8_t horzMode;
        int32_t horzValue;
        uint8_t vertMode;
        int32_t vertValue;
    };
    // The numbers sit where a narrower type would change them: 70000 does not fit in 16 bits, and
    // -129 is one below the lowest signed 8-bit value.
    const Row rows[] = {
        {7, 0, 1, 300},      // a "Fill" width, a fixed height above 127
        {1, 128, 7, 0},      // a fixed width just past 8 bits, a "Fill" height
        {13, 70000, 8, 0},   // "fill_gt_fixed" with a wide number
        {1, -129, 11, 4000}, // negative and "fill_lt_fixed"
    };
    RefPtr<IQuiControl> form = Make("box", "form");
    auto* box = dynamic_cast<IQuiBox*>(form.Get());
    ASSERT_NE(box, nullptr);
    box->SetDirection(1);
    box->SetInterval(9);
    for (const Row& row : rows) {
        RefPtr<IQuiControl> child = Make("button", "b");
        // The rows become seats 0 to 3 in this order, which the reading loop below counts on.
        IGPWidgetSeatImpl* seat = SeatImplOf(box->AddItem(child.Get(), false));
        ASSERT_NE(seat, nullptr);
        seat->SetHorzMode(row.horzMode, row.horzValue);
        seat->SetVertMode(row.vertMode, row.vertValue);
    }
    // Only seat 0 gets bounds and alignments. The size setters choose the axis by a flag and the
    // getters by a number: what is set with true is read with 0, and what is set with false is
    // read with 1.
    IGPWidgetSeatImpl* bounded = SeatImplOf(box->GetSeatAt(0));
    bounded->SetMinSize(true, 20);
    bounded->SetMaxSize(false, 500);
    bounded->SetAlign(true, 3);
    bounded->SetAlign(false, 2);

    const std::string bytes = Save(form.Get());
    RefPtr<IQXVObject> loaded = Load(bytes);
    auto* back = dynamic_cast<IQuiBox*>(loaded.Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetDirection(), 1);
    EXPECT_EQ(back->GetInterval(), 9);
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(index);
        // The index moves on only after the trace has taken it, so a failure names the seat being
        // checked.
        IGPWidgetSeatImpl* seat = SeatImplOf(back->GetSeatAt(index++));
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->GetArrangeType(0), row.horzMode);
        EXPECT_EQ(seat->GetFixedValue(0), row.horzValue);
        EXPECT_EQ(seat->GetArrangeType(1), row.vertMode);
        EXPECT_EQ(seat->GetFixedValue(1), row.vertValue);
    }
    IGPWidgetSeatImpl* first = SeatImplOf(back->GetSeatAt(0));
    EXPECT_EQ(first->GetMinSize(0), 20);
    EXPECT_EQ(first->GetMaxSize(1), 500);
    EXPECT_EQ(first->GetOwnAlign(true), 3);
    EXPECT_EQ(first->GetOwnAlign(false), 2);
    // This also covers what the getters above do not ask for: a key that the reader dropped would
    // be missing from the second save.
    EXPECT_EQ(Save(loaded.Get()), bytes) << "saved again, the form is the same bytes";
}

// The layout names of the shared table set the seat of a placed control, and the seat's
// keys carry them through a save.
TEST_F(LayoutKeysFormTest, SharedLayoutNamesSetTheSeatAndComeBack)
{
    RefPtr<IQuiControl> form = Make("box", "form");
    RefPtr<IQuiControl> child = Make("edit", "e");
    // The child goes into the box first, since the seat that the names below have to reach comes
    // from this placement.
    ASSERT_NE(form->AddChild(child.Get(), false), nullptr);
    child->SetPropertyText("layout_width", "fill");
    child->SetPropertyText("layout_height", "fixed:240");
    child->SetPropertyText("min_width", "30");
    child->SetPropertyText("max_height", "600");
    child->SetPropertyText("horz_align", "right");
    child->SetPropertyText("vert_align", "vcenter");
    RefPtr<IQXVObject> loaded = Load(Save(form.Get()));
    auto* box = dynamic_cast<IQuiBoxBase*>(loaded.Get());
    ASSERT_NE(box, nullptr);
    IGPWidgetSeatImpl* seat = SeatImplOf(box->GetSeatAt(0));
    ASSERT_NE(seat, nullptr);
    // "fill" becomes mode 7, while "fixed:240" is split into mode 1 and the value 240. Of the
    // alignments, "right" reads back as 3 and "vcenter" as 2.
    EXPECT_EQ(seat->GetArrangeType(0), 7);
    EXPECT_EQ(seat->GetArrangeType(1), 1);
    EXPECT_EQ(seat->GetFixedValue(1), 240);
    EXPECT_EQ(seat->GetMinSize(0), 30);
    EXPECT_EQ(seat->GetMaxSize(1), 600);
    EXPECT_EQ(seat->GetOwnAlign(true), 3);
    EXPECT_EQ(seat->GetOwnAlign(false), 2);
}

// Each child goes back to its own cell; the cells between stay empty.
TEST_F(LayoutKeysFormTest, TableChildrenReturnToTheirCells)
{
    auto table = RefPtr<IQuiControl>::Adopt(gui->CreateTable("cells", 3, 4, false));
    auto* cells = dynamic_cast<IQuiTable*>(table.Get());
    ASSERT_NE(cells, nullptr);
    cells->SetTable(3, 4);
    auto* layout = dynamic_cast<CLKLayoutTable*>(WidgetFromControl(table.Get()));
    ASSERT_NE(layout, nullptr);
    // The cell (1,3) tells rows from columns: with the two swapped it would lie in row 3, which a
    // table of three rows does not have.
    const struct
    {
        int32_t row;
        int32_t column;
        const char* name;
    } placed[] = {{0, 0, "first"}, {1, 3, "right"}, {2, 1, "low"}};
    for (const auto& cell : placed) {
        RefPtr<IQuiControl> child = Make("button", cell.name);
        layout->SetCellWidget(cell.row, cell.column, WidgetFromControl(child.Get()));
        // Checked before the save, so that a child missing later can be put down to the saving or
        // loading and not to the placing.
        ASSERT_NE(cells->GetControl(cell.row, cell.column), nullptr);
    }
    RefPtr<IQXVObject> loaded = Load(Save(table.Get()));
    auto* back = dynamic_cast<IQuiTable*>(loaded.Get());
    ASSERT_NE(back, nullptr);
    int found = 0;
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 4; ++column) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            IQuiControl* child = back->GetControl(row, column);
            // Stays null for the nine cells that nothing was placed in, and those must come back
            // without a control.
            const char* expected = nullptr;
            for (const auto& cell : placed) {
                if (cell.row == row && cell.column == column)
                    expected = cell.name;
            }
            if (expected == nullptr) {
                EXPECT_EQ(child, nullptr);
                continue;
            }
            ASSERT_NE(child, nullptr);
            EXPECT_STREQ(child->GetName(), expected);
            ++found;
        }
    }
    // An entry of the placed list outside the ranges of the loops would never be compared; the
    // count makes that fail.
    EXPECT_EQ(found, 3);
}

// Every span of the table, as (first row, first column, last row, last column) and the
// name of the control it holds, in the table's order.
std::vector<SpanAt> SpansOf(IQuiTable* table)
{
    std::vector<SpanAt> spans;
    auto* layout = dynamic_cast<CLKLayoutTable*>(WidgetFromControl(table));
    // A table with another kind of layout, or with no range list, yields an empty vector, so the
    // caller's check of the size fails instead of this helper.
    CWidgetSeatList* ranges = layout != nullptr ? layout->GetRangeList() : nullptr;
    if (ranges == nullptr)
        return spans;
    // The list is walked from its first node on, and the result keeps that order because the
    // caller compares span by span at the same index.
    for (CWidgetSeatListNode* node = ranges->GetFirstSeat(); node != nullptr; node = ranges->GetNext(node)) {
        auto* range = dynamic_cast<CWidgetSeatRangeNode*>(node);
        if (range == nullptr)
            continue;
        // A span that holds no control is still listed, as "(empty)", so it cannot pass for one of
        // the named spans.
        IQuiControl* held = table->GetSeatControl(range);
        spans.push_back({range->GetRangeValue(0), range->GetRangeValue(1), range->GetRangeValue(2),
                         range->GetRangeValue(3), held != nullptr ? held->GetName() : "(empty)"});
    }
    return spans;
}

// A child spanning cells comes back over the same cells, a one-cell span stays a span, a
// span reaching past the table comes back over the cells it covers, and a child of a single
// cell stays in that cell; no cell under a span holds a control.
TEST_F(LayoutKeysFormTest, SpanningChildrenKeepTheirSpans)
{
    // The first span is what AddSpan is given, the second what the loaded table has to report.
    // They differ only for "clipped": its last column 9 comes back as 3, the highest column index
    // in a table of four. The order of the entries is also the order expected from SpansOf.
    const struct
    {
        SpanAt made;
        SpanAt back;
    } cases[] = {
        {{0, 1, 1, 3, "wide"}, {0, 1, 1, 3, "wide"}},       // 2 rows by 3 columns
        {{1, 0, 1, 0, "lone"}, {1, 0, 1, 0, "lone"}},       // a span of one cell
        {{3, 2, 3, 9, "clipped"}, {3, 2, 3, 3, "clipped"}}, // past the last column
    };
    auto table = RefPtr<IQuiControl>::Adopt(gui->CreateTable("spans", 4, 4, false));
    auto* cells = dynamic_cast<IQuiTable*>(table.Get());
    ASSERT_NE(cells, nullptr);
    cells->SetTable(4, 4);
    for (const auto& one : cases) {
        RefPtr<IQuiControl> child = Make("button", one.made.name.c_str());
        IGPWidgetSeat* span = cells->AddSpan(one.made.firstRow, one.made.firstColumn, one.made.lastRow,
                                             one.made.lastColumn, false);
        ASSERT_NE(span, nullptr);
        cells->SetSeatControl(span, child.Get());
        ASSERT_EQ(cells->GetSeatControl(span), child.Get());
    }
    auto* layout = dynamic_cast<CLKLayoutTable*>(WidgetFromControl(table.Get()));
    ASSERT_NE(layout, nullptr);
    RefPtr<IQuiControl> single = Make("button", "single");
    // Cell (2,0) lies under none of the spans: "wide" takes rows 0 and 1, "lone" takes (1,0) and
    // "clipped" is in row 3.
    layout->SetCellWidget(2, 0, WidgetFromControl(single.Get()));
    ASSERT_EQ(cells->GetControl(2, 0), single.Get());

    const std::string bytes = Save(table.Get());
    RefPtr<IQXVObject> loaded = Load(bytes);
    auto* back = dynamic_cast<IQuiTable*>(loaded.Get());
    ASSERT_NE(back, nullptr);
    const std::vector<SpanAt> spans = SpansOf(back);
    // This has to be fatal, because the loop below uses an index into the spans for the cases as
    // well.
    ASSERT_EQ(spans.size(), std::size(cases));
    for (size_t index = 0; index < spans.size(); ++index) {
        SCOPED_TRACE(cases[index].back.name);
        EXPECT_EQ(spans[index], cases[index].back);
    }
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 4; ++column) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            IQuiControl* child = back->GetControl(row, column);
            // All 16 cells are asked, those under spans too. Even (1,0), where "lone" covers just
            // that one cell, must answer null, as its button belongs to the span.
            if (row == 2 && column == 0) {
                ASSERT_NE(child, nullptr);
                EXPECT_STREQ(child->GetName(), "single");
            } else {
                EXPECT_EQ(child, nullptr);
            }
        }
    }
    // The clipped span was made up to column 9 but loads with column 3, so equal bytes mean that
    // the first save wrote it just as the loaded table does.
    EXPECT_EQ(Save(loaded.Get()), bytes) << "saved again, the form is the same bytes";
}

// The two texts take different ways in and out: the word box through its own interface, the static
// through its "text" property and a property bag.
TEST_F(LayoutKeysFormTest, WordboxAndStaticKeepTheirTexts)
{
    RefPtr<IQuiControl> form = Make("box", "form");
    auto words = RefPtr<IQuiControl>::Adopt(gui->CreateWordbox("words", false));
    dynamic_cast<IQuiWordbox*>(words.Get())->SetText("several words here");
    RefPtr<IQuiControl> label = Make("static", "label");
    label->SetPropertyText("text", "a label");
    // The order of these two calls makes the word box seat 0 and the label seat 1.
    ASSERT_NE(form->AddChild(words.Get(), false), nullptr);
    ASSERT_NE(form->AddChild(label.Get(), false), nullptr);
    RefPtr<IQXVObject> loaded = Load(Save(form.Get()));
    auto* box = dynamic_cast<IQuiBoxBase*>(loaded.Get());
    ASSERT_NE(box, nullptr);
    auto* wordbox = dynamic_cast<IQuiWordbox*>(box->GetSeatControl(box->GetSeatAt(0)));
    ASSERT_NE(wordbox, nullptr);
    EXPECT_STREQ(wordbox->GetText(), "several words here");
    IQuiControl* text = box->GetSeatControl(box->GetSeatAt(1));
    ASSERT_NE(text, nullptr);
    // The label's text is read by letting the control write its properties into a bag, under the
    // same name that set it.
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    text->SaveProperties(bag.Get());
    EXPECT_STREQ(bag->GetString("text"), "a label");
}

// A stored form written by hand: the seat node's keys reach the seat the child lands in,
// and keys nobody knows, on the control or on the seat, are passed over.
TEST_F(LayoutKeysFormTest, SeatNodeKeysReachTheChildsSeatAndUnknownKeysAreIgnored)
{
    // The parts are built from the inside out, as each one is embedded in the next. A node is its
    // kind, then key, "S" and value for each property, then the end mark, then any child after an
    // "o", and a closing "e". Passing over an unknown key must consume its value too, or the
    // reader would lose its place in what follows.
    const std::string button = Str("button") + Str("name") + "S" + Str("ok") + Str("no.such.key") + "S" +
                               Str("1") + kPropertiesEnd + "e";
    // "arrange.h.type" sets the horizontal mode, while "arrange.type" and "arrange.v.size" give
    // the vertical mode 1 and its size 450. "arrange.q.size" is the unknown key here, and its 5
    // must not displace the 450.
    const std::string seat = Str("s.list") + Str("arrange.h.type") + "S" + Str("7") + Str("arrange.type") +
                             "S" + Str("1") + Str("arrange.v.size") + "S" + Str("450") +
                             Str("arrange.q.size") + "S" + Str("5") + kPropertiesEnd + "o" + button + "e";
    const std::string bytes = Str("box") + Str("name") + "S" + Str("form") + Str("later.key") + "S" +
                              Str("x") + kPropertiesEnd + "o" + seat + "e";
    RefPtr<IQXVObject> loaded = Load(bytes);
    auto* box = dynamic_cast<IQuiBoxBase*>(loaded.Get());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetName(), "form");
    IQuiControl* child = box->GetSeatControl(box->GetSeatAt(0));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(KindOf(child), "button");
    EXPECT_STREQ(child->GetName(), "ok");
    IGPWidgetSeatImpl* placed = SeatImplOf(box->GetSeatAt(0));
    EXPECT_EQ(placed->GetArrangeType(0), 7);
    EXPECT_EQ(placed->GetArrangeType(1), 1);
    EXPECT_EQ(placed->GetFixedValue(1), 450);
}

} // namespace layout_keys_form_test
