#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"

class CLKSubTable;
class IGPWidgetImpl;

// What the list, tree-list and table controls share about the cells of a table layout.

// The control's widget, unless it is null or seating it in the table would make the tree a
// ring (the table itself or one of its ancestors).
IGPWidgetImpl* WidgetForTable(CLKSubTable* table, IQuiControl* control);
// The control of the cell's widget; null when the cell was never made, and none is made.
IQuiControl* CellControlOf(CLKSubTable* table, int32_t row, int32_t column);
// Seats the control's widget in the cell, making the cell seat inside the grid; false
// when nothing was seated.
bool SeatControlInCell(CLKSubTable* table, int32_t row, int32_t column, IQuiControl* control);
// Seats the control's widget in the cell only when its seat was made already; nothing
// grows, whatever the table's counts.
bool SeatControlInMadeCell(CLKSubTable* table, int32_t row, int32_t column, IQuiControl* control);
