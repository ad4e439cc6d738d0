/*
 * Builds a border around a background around a 3 x 3 table and hands out the parts as controls.
 * The accessors walk down that chain from the control's own widget, each step a checked cast, so a
 * missing or different widget ends the walk with null and the calls fall back to null, zero or no
 * effect. Positions and corner codes become table cells through two static mappings, while widths
 * and heights go through Line to one column or row. The outer border's control stands apart: it is
 * made on demand, kept in m_borderControl and destroyed by the paper.
 */
#include "gui/controls/common/CQuiPaper.h"

#include <new>
#include <utility>

#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/common/PartControls.h"
#include "gui/controls/decorations/CQuiBackground.h"
#include "gui/controls/decorations/CQuiBorder.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/table/CTableColumn.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/decorations/CLWBackground.h"

namespace {

// The starting size only; the width and height setters replace it line by line.
constexpr int32_t kPaperOuterSize = 24;
// The position that names no cell. It is also the upper bound of the named positions, which run
// from 0 to 8.
constexpr int32_t kPaperNoCell = 9;

// The part widget's control as the kind's interface: the control the widget has, else a new
// Control of the kind and name, which the widget owns.
template <typename Interface, typename Control, typename Widget>
Interface* PartOf(Widget* widget, const char* kind, const char* name)
{
    return dynamic_cast<Interface*>(PartControlOf<Control>(widget, kind, name));
}

// A corner mark: one-pixel lines on the two sides that face the centre.
struct CornerMark
{
    int32_t row;
    int32_t column;
    int16_t edges[4]; // left, top, right, bottom
};

// The cell at row 0, column 2 is the top right one, so its lines are on the left and the bottom:
// {1, 0, 0, 1}.
constexpr CornerMark kCornerMarks[] = {
    {0, 0, {0, 0, 1, 1}},
    {0, 2, {1, 0, 0, 1}},
    {2, 0, {0, 1, 1, 0}},
    {2, 2, {1, 1, 0, 0}},
};

// Accepts null, so callers can pass the result of a seat lookup straight in.
void FillBothAxes(IGPWidgetSeatBase* seat)
{
    if (seat == nullptr)
        return;
    seat->SetHorzMode(kModeFill, 0);
    seat->SetVertMode(kModeFill, 0);
}

// The grid: outer rows and columns fixed, the middle ones filling, corner marks seated.
RefPtr<CLKLayoutTable> MakePaperTable()
{
    // Adopt takes over the reference the new object starts with instead of adding one, so any
    // early return releases it.
    auto table = RefPtr<CLKLayoutTable>::Adopt(new (std::nothrow) CLKLayoutTable(3, 3, true, false, 1));
    if (!table)
        return table;
    for (int32_t index = 0; index < 3; ++index) {
        // Indexes 0 and 2 are fixed at 24; index 1 fills what is left.
        const bool outer = index != 1;
        if (CTableRow* row = table->GetRow(index))
            row->SetVertMode(outer ? kModeFixed : kModeFill, outer ? kPaperOuterSize : 0);
        if (CTableColumn* column = table->GetColumn(index))
            column->SetHorzMode(outer ? kModeFixed : kModeFill, outer ? kPaperOuterSize : 0);
    }
    for (const CornerMark& mark : kCornerMarks) {
        auto corner = RefPtr<CLWBorder>::Adopt(new (std::nothrow) CLWBorder(nullptr, 1));
        // A mark that can't be allocated is left out, and the paper is still built with the
        // others.
        if (!corner)
            continue;
        corner->SetEdges(mark.edges[0], mark.edges[1], mark.edges[2], mark.edges[3]);
        // The local reference ends with this pass of the loop; after that the mark lives by the
        // table's hold on it.
        table->SetCellWidget(mark.row, mark.column, corner.Get());
        FillBothAxes(table->GetCell(mark.row, mark.column, false));
    }
    return table;
}

// Builds from the inside out, as each wrapper takes its finished content in the constructor. If a
// step fails, null is returned and the references held so far release what was made.
CLWBorder* MakePaperWidget()
{
    RefPtr<CLKLayoutTable> table = MakePaperTable();
    if (!table)
        return nullptr;
    auto background = RefPtr<CLWBackground>::Adopt(new (std::nothrow) CLWBackground(table.Get(), 1));
    if (!background)
        return nullptr;
    auto border = RefPtr<CLWBorder>::Adopt(new (std::nothrow) CLWBorder(background.Get(), 1));
    if (!border)
        return nullptr;
    // Done after the wrapping, when the table and the background each sit inside a parent. The
    // border has no parent here, so its seat is left to whoever places the paper.
    FillBothAxes(table->GetSeat(false));
    FillBothAxes(background->GetSeat(false));
    // Passes the border's one reference to the caller; the local references to the table and
    // background end here, and the border keeps the tree together.
    return border.Leak();
}

} // namespace

IQuiControl* CQuiPaper::Create(IBDValueList*)
{
    return AttachNewControl<CQuiPaper>(MakePaperWidget());
}

CQuiPaper::CQuiPaper(CLWBorder* border)
{
    AttachWidget(border);
}

// Positions 0-8 in order: left, top, right, bottom, centre, top-left, bottom-left,
// top-right, bottom-right.
bool CQuiPaper::CellOfPosition(int32_t position, int32_t* row, int32_t* column)
{
    static constexpr int32_t kCells[9][2] = {{1, 0}, {0, 1}, {1, 2}, {2, 1}, {1, 1},
                                             {0, 0}, {2, 0}, {0, 2}, {2, 2}};
    if (position == kPaperNoCell)
        return false;
    // Only 9 is refused, and then the outputs stay untouched. Any other number outside 0 to 8,
    // such as -1 or 12, means the centre cell (1, 1) and still returns true. Position 7, for
    // example, gives row 0, column 2.
    const bool named = position >= 0 && position < kPaperNoCell;
    *row = named ? kCells[position][0] : 1;
    *column = named ? kCells[position][1] : 1;
    return true;
}

// Codes 0 to 3 are top-left, top-right, bottom-left and bottom-right: code 1 gives row 0, column
// 2, and code 2 gives row 2, column 0. Any other code falls back to the top-left cell.
void CQuiPaper::CellOfCorner(int32_t corner, int32_t* row, int32_t* column)
{
    *row = corner == 2 || corner == 3 ? 2 : 0;
    *column = corner == 1 || corner == 3 ? 2 : 0;
}

CQuiPaper::~CQuiPaper()
{
    // The widget is going: the held control leaves it untouched.
    if (CQuiControl* held = std::exchange(m_borderControl, nullptr)) {
        held->HoldWidget(nullptr);
        held->DestroyNow();
    }
}

// Empties the member before destroying the control, so the destructor, which does the same
// exchange, finds null and does not destroy it a second time. Unlike the destructor, it does not
// first take the widget away from the held control.
void CQuiPaper::OnDestroyNow()
{
    if (CQuiControl* held = std::exchange(m_borderControl, nullptr))
        held->DestroyNow();
}

IQuiBorder* CQuiPaper::BorderControl()
{
    // Runs until a control has been made: if the allocation fails the member stays null, and the
    // next request tries again.
    if (m_borderControl == nullptr && Border() != nullptr) {
        auto* part = new (std::nothrow) CQuiBorder(nullptr);
        if (part == nullptr)
            return nullptr;
        part->HoldWidget(Border());
        part->SetKindName("border");
        part->SetName("border");
        m_borderControl = part;
    }
    return m_borderControl != nullptr ? dynamic_cast<IQuiBorder*>(m_borderControl->GetInner()) : nullptr;
}

CLWBorder* CQuiPaper::Border() const
{
    return dynamic_cast<CLWBorder*>(GetWidget());
}

CLWBackground* CQuiPaper::Background() const
{
    CLWBorder* border = Border();
    return border != nullptr ? dynamic_cast<CLWBackground*>(border->GetWrappedWidget()) : nullptr;
}

CLKLayoutTable* CQuiPaper::Table() const
{
    CLWBackground* background = Background();
    return background != nullptr ? dynamic_cast<CLKLayoutTable*>(background->GetWrappedWidget()) : nullptr;
}

CWidgetSeatArrayNode* CQuiPaper::Line(bool column, int32_t index) const
{
    CLKLayoutTable* table = Table();
    if (table == nullptr)
        return nullptr;
    if (column)
        return table->GetColumn(index);
    return table->GetRow(index);
}

int32_t CQuiPaper::GetFixed(bool column, int32_t index) const
{
    CWidgetSeatArrayNode* line = Line(column, index);
    // The axis follows the kind of line: 0 reads a column's width, 1 a row's height.
    return line != nullptr ? line->GetFixedValue(column ? 0 : 1) : 0;
}

void CQuiPaper::SetFixed(bool column, int32_t index, int32_t size)
{
    CWidgetSeatArrayNode* line = Line(column, index);
    // A line can only come from an existing table, which is why the arrange request at the end
    // uses Table() without a test.
    if (line == nullptr)
        return;
    if (column)
        line->SetHorzMode(kModeFixed, size);
    else
        line->SetVertMode(kModeFixed, size);
    // A paper already laid out moves its cells at the next pass.
    (void)Table()->RequestArrange();
}

IQuiBorder* CQuiPaper::CQuiPaperImpl::GetBorder()
{
    return m_owner->BorderControl();
}

IQuiBackground* CQuiPaper::CQuiPaperImpl::GetBackground()
{
    return PartOf<IQuiBackground, CQuiBackground>(m_owner->Background(), "background", "background");
}

IQuiBorder* CQuiPaper::CQuiPaperImpl::GetCorner(int32_t corner)
{
    CLKLayoutTable* table = m_owner->Table();
    if (table == nullptr)
        return nullptr;
    int32_t row = 0;
    int32_t column = 0;
    CellOfCorner(corner, &row, &column);
    // Positions 5 to 8 name these same four cells, so SetCellControl can replace a mark. The cast
    // then gives null if the new widget is not a border.
    return PartOf<IQuiBorder, CQuiBorder>(dynamic_cast<CLWBorder*>(table->GetCellWidget(row, column)),
                                          "border", "angular");
}

IQuiControl* CQuiPaper::CQuiPaperImpl::GetCellControl(int32_t position)
{
    CLKLayoutTable* table = m_owner->Table();
    int32_t row = 0;
    int32_t column = 0;
    if (table == nullptr || !CellOfPosition(position, &row, &column))
        return nullptr;
    return ControlFromWidget(table->GetCellWidget(row, column), false);
}

void CQuiPaper::CQuiPaperImpl::SetCellControl(int32_t position, IQuiControl* control)
{
    CLKLayoutTable* table = m_owner->Table();
    int32_t row = 0;
    int32_t column = 0;
    // Position 9 changes nothing, but another out-of-range number replaces the control in the
    // centre cell, as CellOfPosition maps it there.
    if (table != nullptr && CellOfPosition(position, &row, &column))
        table->SetCellWidget(row, column, WidgetFromControl(control));
}
