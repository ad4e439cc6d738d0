#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CGPStyleSheet;
class IGPLayouterTable;

// The "table" control: a grid of seats in rows and columns, with spans over rectangles of
// cells, each seat able to hold one control. Rows and columns are numbered from 0; an index
// outside them, a null seat or a null control changes nothing and answers null, false or
// 0. Seats (row, column, cell and span seats) are passed as opaque seats; a seat of another
// table, or one already removed, must not be passed. Seats and controls answered are
// borrowed.
//
// IQuiBase::ReservedD answers a new table proxy over the table (one reference, the
// caller's): a control whose only call by name, "additem" (one control), puts the control
// in the next cell of the row the table's "AddItem" gave it. The order of the operations is
// part of the contract between separately built libraries.
class IQuiTable : public IQuiControlX
{
public:
    // Made on first use.
    virtual IGPLayouterTable* GetLayouter() = 0;
    // An owned layouter is destroyed; nothing for the same one.
    virtual void SetLayouter(IGPLayouterTable* layouter) = 0;
    // A row at the end; arrangement is asked. Answers its seat.
    virtual IGPWidgetSeat* AddItem() = 0;
    // A row moved to the index, clamped to the rows once it is added.
    virtual IGPWidgetSeat* InsertItem(int32_t index) = 0;
    virtual void RemoveItem(int32_t index) = 0;
    virtual void RemoveAllItems() = 0;
    // The rows from last down to first: last is clamped to the last row, first to 0;
    // nothing when first is above last then.
    virtual void RemoveItems(int32_t first, int32_t last) = 0;
    virtual IQuiControl* GetItemControl(int32_t row) = 0;
    virtual void SetItemControl(int32_t row, IQuiControl* control) = 0;
    // Bit 0 of the table's line options.
    virtual void SetRowOption(bool on) = 0;
    // A pointer-sized value kept for the row; the row's control is found by it.
    virtual void SetItemUserValue(int32_t row, uintptr_t value) = 0;
    virtual IQuiControl* FindItemByUserValue(uintptr_t value) = 0;
    // The control of the row that has a user value; none is made.
    virtual IQuiControl* GetItemUserControl(int32_t row) = 0;
    // Made on first use; null outside the rows.
    virtual IGPWidgetSeat* GetItemSeat(int32_t row) = 0;
    // The row seat's horizontal and vertical alignment bytes.
    virtual void GetItemAlign(int32_t row, uint8_t* horizontal, uint8_t* vertical) = 0;
    virtual void SetItemAlign(int32_t row, uint8_t horizontal, uint8_t vertical) = 0;
    virtual void RefreshItems() = 0;
    // The second control kept for the row.
    virtual IQuiControl* GetItemHeader(int32_t row) = 0;
    virtual void SetItemHeader(int32_t row, IQuiControl* control) = 0;
    // The row seat's open state; false without seat.
    virtual bool GetItemState(int32_t row) = 0;
    virtual void SetItemState(int32_t row, bool state) = 0;
    virtual uint8_t GetRowByte() = 0;
    virtual void SetRowByte(uint8_t value) = 0;
    virtual IGPWidgetSeat* AddColumn() = 0;
    // Clamped as InsertItem.
    virtual IGPWidgetSeat* InsertColumn(int32_t index) = 0;
    virtual void RemoveColumn(int32_t index) = 0;
    virtual IQuiControl* GetColumnControl(int32_t column) = 0;
    virtual void SetColumnControl(int32_t column, IQuiControl* control) = 0;
    // Bit 1 of the table's line options.
    virtual void SetColumnOption(bool on) = 0;
    virtual void SetColumnUserValue(int32_t column, uintptr_t value) = 0;
    virtual IQuiControl* FindColumnByUserValue(uintptr_t value) = 0;
    virtual IQuiControl* GetColumnUserControl(int32_t column) = 0;
    // Made on first use; null outside the columns.
    virtual IGPWidgetSeat* GetColumnSeat(int32_t column) = 0;
    virtual void GetColumnAlignBytes(int32_t column, uint8_t* horizontal, uint8_t* vertical) = 0;
    virtual void SetColumnAlignBytes(int32_t column, uint8_t horizontal, uint8_t vertical) = 0;
    virtual uint8_t GetColumnByte() = 0;
    virtual void SetColumnByte(uint8_t value) = 0;
    virtual void RefreshColumns() = 0;
    // Trailing rows and columns past the counts go with their seats; larger counts are
    // stored and nothing is made. Negative counts are 0; arrangement is asked when a count
    // changed.
    virtual void SetTable(int32_t rows, int32_t columns) = 0;
    virtual IQuiControl* GetControl(int32_t row, int32_t column) = 0;
    // Nothing when the cell seat was never made.
    virtual void SetControl(int32_t row, int32_t column, IQuiControl* control) = 0;
    // A new static control with the text in the cell, borrowed; null when none was made.
    virtual IQuiControl* SetCellText(int32_t row, int32_t column, const char* text) = 0;
    // The cell seat when it was made; none is made.
    virtual IGPWidgetSeat* GetCellSeat(int32_t row, int32_t column) = 0;
    // Option bit 6 of the table (set by the creator): rows drawn before cells.
    virtual bool GetLayoutOption() = 0;
    virtual void SetLayoutOption(bool on) = 0;
    // A span seat over the rectangle of cells.
    virtual IGPWidgetSeat* AddSpan(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn,
                                   bool userValue) = 0;
    virtual void RemoveSpan(IGPWidgetSeat* span) = 0;
    virtual IQuiControl* GetSeatControl(IGPWidgetSeat* seat) = 0;
    virtual void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    virtual void RefreshCells() = 0;
    // Made on first use for a span seat; null for a null seat and any other seat.
    virtual CGPStyleSheet* GetSeatStyleSheet(IGPWidgetSeat* seat) = 0;

protected:
    ~IQuiTable() = default;
};
