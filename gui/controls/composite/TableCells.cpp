/*
 * Reads and seats the controls of table cells. Both seating functions get their widget from
 * WidgetForTable first, so a refused control fails before anything is changed.
 */
#include "gui/controls/composite/TableCells.h"

#include "common/object/RefPtr.h"
#include "gui/layouts/lists/FormerPlace.h"
#include "gui/layouts/table/CLKSubTable.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/WidgetTree.h"

IGPWidgetImpl* WidgetForTable(CLKSubTable* table, IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (widget == nullptr || table == nullptr || IsAncestorWidget(table, widget))
        return nullptr;
    return widget;
}

IQuiControl* CellControlOf(CLKSubTable* table, int32_t row, int32_t column)
{
    CTableCell* cell = table != nullptr ? table->CellAt(row, column) : nullptr;
    return cell != nullptr ? ControlFromWidget(cell->GetWidget(), false) : nullptr;
}

bool SeatControlInCell(CLKSubTable* table, int32_t row, int32_t column, IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetForTable(table, control);
    if (widget == nullptr)
        return false;
    table->SetCellWidget(row, column, widget);
    CTableCell* cell = table->CellAt(row, column);
    // Reading the cell back is how a failed seating is noticed, such as one at a position where no
    // cell could be made.
    return cell != nullptr && cell->GetWidget() == widget;
}

bool SeatControlInMadeCell(CLKSubTable* table, int32_t row, int32_t column, IQuiControl* control)
{
    CTableCell* cell = table != nullptr ? table->CellAt(row, column) : nullptr;
    IGPWidgetImpl* widget = WidgetForTable(table, control);
    if (cell == nullptr || widget == nullptr)
        return false;
    // Keeps the widget alive between leaving its former place and being seated here.
    RefPtr<IGPWidgetImpl> held(widget);
    // A widget already in this cell has nothing to leave; one that can't leave its place is not
    // seated.
    if (widget->GetOwner() != cell && !LeaveFormerPlace(widget))
        return false;
    cell->SetWidget(widget);
    return cell->GetWidget() == widget;
}
