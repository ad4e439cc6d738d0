#include "gui/layouts/table/CLKLayoutTable.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"

namespace {

// A leaf that logs the mouse input it is offered, and takes it when told to.
class MouseLeaf final : public FixedLeaf
{
public:
    MouseLeaf(std::vector<std::string>* log, const std::string& name)
        : FixedLeaf(nullptr, name, 10, 10), m_mice(log)
    {
    }

    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent*) override
    {
        m_mice->push_back(m_name);
        return m_takes;
    }

    std::vector<std::string>* m_mice; // borrowed
    bool m_takes = false;
};

class CLKLayoutTableInputTest : public WidgetTest
{
protected:
    ~CLKLayoutTableInputTest() override
    {
        for (RefPtr<CLKLayoutTable>& table : tables)
            table->SetItemData(nullptr);
    }

    CLKLayoutTable* MakeTable(int32_t rows, int32_t columns, bool rowsFirst)
    {
        tables.push_back(MakeRef<CLKLayoutTable>(rows, columns, rowsFirst, false, 1u));
        return tables.back().Get();
    }
    DrawnLeaf* Drawn(const std::string& name)
    {
        drawnLeaves.push_back(MakeRef<DrawnLeaf>(&drawn, name, 10, 10));
        return drawnLeaves.back().Get();
    }
    MouseLeaf* Mouse(const std::string& name)
    {
        mouseLeaves.push_back(MakeRef<MouseLeaf>(&mice, name));
        return mouseLeaves.back().Get();
    }
    void Arrange(CLKLayoutTable* table) { ArrangeWidget(table, &kArea, 0, nullptr); }
    DrawLog Draw(CLKLayoutTable* table)
    {
        drawn.clear();
        WidgetDrawContext context;
        context.clip = kArea;
        context.rect = kArea;
        context.state.hover = 1;
        EXPECT_TRUE(table->DrawInRect(&spy, &kArea, &context));
        return drawn;
    }
    std::vector<std::string> Press(CLKLayoutTable* table, int32_t x, int32_t y)
    {
        mice.clear();
        CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.surface = &spy;
        const CGPPoint point(x, y);
        IGPWidgetImpl* slot = nullptr;
        table->OnMouse(&point, &slot, &event);
        return mice;
    }

    const CGPRect kArea{0, 0, 200, 100};
    SpySurface spy;
    DrawLog drawn;
    std::vector<std::string> mice;
    std::vector<RefPtr<CLKLayoutTable>> tables;
    std::vector<RefPtr<DrawnLeaf>> drawnLeaves;
    std::vector<RefPtr<MouseLeaf>> mouseLeaves;
};

TEST_F(CLKLayoutTableInputTest, DrawsLinesRangesThenCells)
{
    struct Case
    {
        const char* name;
        bool rowsFirst;
        DrawLog expected;
    };
    const Case cases[] = {
        {"rows first", true, {"R", "C", "G", "b", "c", "a"}},
        {"columns first", false, {"C", "R", "G", "b", "c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLKLayoutTable* table = MakeTable(2, 2, c.rowsFirst);
        table->SetRowWidget(0, Drawn("R"));
        table->SetColumnWidget(1, Drawn("C"));
        table->SetCellWidget(0, 0, Drawn("a"));
        table->SetCellWidget(0, 1, Drawn("b"));
        table->SetCellWidget(1, 0, Drawn("c"));
        table->GetCell(0, 0, false)->SetPassMode(3);
        table->AddRange(0, 0, 1, 1, false)->SetWidget(Drawn("G"));
        Arrange(table);
        EXPECT_EQ(Draw(table), c.expected) << "a cell of pass mode 3 last";
    }
}

TEST_F(CLKLayoutTableInputTest, RowsAndColumnsSeeTheMouseBeforeAndAfterTheCells)
{
    struct Case
    {
        const char* name;
        bool rowsFirst;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"rows first (bit clear)", false, {"R", "C", "a", "a", "R", "C"}},
        {"columns first (bit set)", true, {"C", "R", "a", "a", "C", "R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLKLayoutTable* table = MakeTable(1, 1, c.rowsFirst);
        table->SetRowWidget(0, Mouse("R"));
        table->SetColumnWidget(0, Mouse("C"));
        table->SetCellWidget(0, 0, Mouse("a"));
        Arrange(table);
        EXPECT_EQ(Press(table, 5, 5), c.expected);
    }
    // A row seat's widget that takes the press keeps it from the cells.
    CLKLayoutTable* table = MakeTable(1, 1, false);
    MouseLeaf* row = Mouse("R");
    row->m_takes = true;
    table->SetRowWidget(0, row);
    table->SetColumnWidget(0, Mouse("C"));
    table->SetCellWidget(0, 0, Mouse("a"));
    Arrange(table);
    EXPECT_EQ(Press(table, 5, 5), (std::vector<std::string>{"R"}));
    EXPECT_TRUE(Press(table, 150, 90).empty()) << "outside every seat";
}

TEST_F(CLKLayoutTableInputTest, SelectInRectChoosesRows)
{
    CLKLayoutTable* table = MakeTable(3, 1, false);
    for (int32_t row = 0; row < 3; ++row)
        table->SetCellWidget(row, 0, Drawn(std::to_string(row)));
    Arrange(table);
    const CGPRect acrossTwo(0, 5, 10, 15);
    EXPECT_FALSE(table->SelectInRect(&acrossTwo, nullptr, true)) << "no chooser";

    CWidgetSelectionChooser multiple(true);
    table->SetItemData(&multiple);
    EXPECT_EQ(table->GetChildChooser(0, 0), &multiple);
    RecordingEventer eventer;
    table->AddEventer(&eventer, 0, false);
    EXPECT_TRUE(table->SelectInRect(&acrossTwo, nullptr, false));
    EXPECT_EQ(multiple.GetSelectedCount(), 0) << "not final: nothing changes";
    EXPECT_TRUE(table->SelectInRect(&acrossTwo, nullptr, true));
    EXPECT_TRUE(multiple.IsSelected(table->GetRow(0)));
    EXPECT_TRUE(multiple.IsSelected(table->GetRow(1)));
    EXPECT_FALSE(multiple.IsSelected(table->GetRow(2)));
    EXPECT_EQ(eventer.m_codes, (std::vector<uint32_t>{kEventSelectionChanging, kEventSelectionChanged}))
        << "one batch";
    table->RemoveEventer(&eventer);

    CWidgetSelectionChooser single(false);
    table->SetItemData(&single);
    const CGPRect insideSecond(1, 11, 5, 15);
    EXPECT_TRUE(table->SelectInRect(&insideSecond, nullptr, true));
    EXPECT_EQ(single.GetCurrentSeat(), table->GetRow(1));
    EXPECT_TRUE(table->SelectInRect(&acrossTwo, nullptr, true));
    EXPECT_EQ(single.GetCurrentSeat(), table->GetRow(1)) << "no row holds the whole rectangle";
    multiple.Clear(false);
}

TEST_F(CLKLayoutTableInputTest, RowSeatsMoveAlongYAndOthersAlongX)
{
    CLKLayoutTable* table = MakeTable(1, 1, false);
    const CGPPoint from(10, 10);
    const CGPPoint to(25, 40);
    struct Case
    {
        const char* name;
        IGPWidgetSeatImpl* seat;
        uint8_t kind;
        int32_t dx;
        int32_t dy;
    };
    const Case cases[] = {
        {"row", table->GetRow(0), kChildMoveVertical, 0, 30},
        {"column", table->GetColumn(0), kChildMoveHorizontal, 15, 0},
        {"cell", table->GetCell(0, 0, false), kChildMoveHorizontal, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildMoveRecord move;
        EXPECT_TRUE(table->GetChildMove(reinterpret_cast<uintptr_t>(c.seat),
                                        reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to),
                                        reinterpret_cast<uintptr_t>(&move), 0));
        EXPECT_EQ(move.handled, 1u);
        EXPECT_EQ(move.kind, c.kind);
        EXPECT_EQ(move.dx, c.dx);
        EXPECT_EQ(move.dy, c.dy);
    }
    CLKLayoutTable* other = MakeTable(1, 1, false);
    ChildMoveRecord move;
    EXPECT_FALSE(table->GetChildMove(reinterpret_cast<uintptr_t>(other->GetRow(0)),
                                     reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to),
                                     reinterpret_cast<uintptr_t>(&move), 0));
    EXPECT_EQ(move.handled, 0u);
}

} // namespace
