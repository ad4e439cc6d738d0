#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiListBase.h"

// The "treelist" control: a list whose rows form a tree. A row is a row seat of the content
// table or of a row's child table, passed as an opaque seat; each row may hold either a
// child table of further rows or a control of its own. A null row is accepted everywhere
// (readers answer 0, false or null, writers do nothing) unless an operation gives null a
// meaning of its own; a row of another list, or one already removed, must not be passed.
// Row operations work on the row's child table when it has one, else on the table holding
// the row. Seats and controls answered are borrowed. The order of the operations is part
// of the contract between separately built libraries.
class IQuiTreeList : public IQuiListBase
{
public:
    using IQuiListBase::AddRow;
    using IQuiListBase::GetRowControl;
    using IQuiListBase::GetTiedControl;
    using IQuiListBase::InsertRow;
    using IQuiListBase::RemoveRow;
    using IQuiListBase::SetRowControl;

    // The content table's gap and indent (13).
    virtual uint8_t GetGap() = 0;
    virtual void SetGap(uint8_t gap) = 0;
    virtual uint8_t GetIndent() = 0;
    virtual void SetIndent(uint8_t indent) = 0;
    // The margins of the row's child table; nothing while it has none.
    virtual void SetRowChildMargins(IGPWidgetSeat* row, int8_t left, int8_t top, int8_t right,
                                    int8_t bottom) = 0;
    virtual void SetRowChildMarginsHV(IGPWidgetSeat* row, int8_t horizontal, int8_t vertical) = 0;
    // 255 uses the table's indent.
    virtual uint8_t GetRowIndent(IGPWidgetSeat* row) = 0;
    virtual void SetRowIndent(IGPWidgetSeat* row, uint8_t indent) = 0;
    // Option bit 2: the child rows are drawn indented by this row's indent.
    virtual bool GetRowIndentChildren(IGPWidgetSeat* row) = 0;
    virtual void SetRowIndentChildren(IGPWidgetSeat* row, bool indent) = 0;
    // Option bit 4: the child rows keep their place.
    virtual bool GetRowKeepIndent(IGPWidgetSeat* row) = 0;
    virtual void SetRowKeepIndent(IGPWidgetSeat* row, bool keep) = 0;
    // 128 uses the table's gap.
    virtual uint8_t GetRowGap(IGPWidgetSeat* row) = 0;
    virtual void SetRowGap(IGPWidgetSeat* row, uint8_t gap) = 0;
    // The rows' arrangement setting of the row's child table; with null, or a row without
    // one, of the content table. Made on first request.
    virtual CSeatsArrangeSetting* GetRowArrangeSetting(IGPWidgetSeat* row) = 0;
    // A new row at the end of the parent's child table (made on demand), or of the content
    // table for null; null when the parent holds a control.
    virtual IGPWidgetSeat* AddRow(IGPWidgetSeat* parent) = 0;
    // The same at the reference row's index, the later rows moving down; a null reference,
    // or one of another table, appends.
    virtual IGPWidgetSeat* InsertRow(IGPWidgetSeat* reference, IGPWidgetSeat* parent) = 0;
    // Removes the row with its cells and children.
    virtual void RemoveRow(IGPWidgetSeat* row) = 0;
    // The control attached to the row; null while it holds a child table.
    virtual IQuiControl* GetRowControl(IGPWidgetSeat* row) = 0;
    // Nothing while the row holds a child table.
    virtual void SetRowControl(IGPWidgetSeat* row, IQuiControl* control) = 0;
    // The control of any seat's widget; none is made.
    virtual IQuiControl* GetItemControl(IGPWidgetSeat* seat) = 0;
    virtual void SetItemControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // Ties the control's widget to a seat of the content table; answers 1 when tied, else 0.
    virtual int32_t TieSeat(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // The control tied to the seat; the index is not used.
    virtual IQuiControl* GetTiedControl(IGPWidgetSeat* seat, int32_t index) = 0;
    // The row's two extra bytes (its top and bottom margins), 0 at first.
    virtual void GetRowExtra(IGPWidgetSeat* row, uint8_t* first, uint8_t* second) = 0;
    virtual void SetRowExtra(IGPWidgetSeat* row, uint8_t first, uint8_t second) = 0;
    virtual bool IsRowExpanded(IGPWidgetSeat* row) = 0;
    // Neither an event nor arrangement follows.
    virtual void SetRowExpanded(IGPWidgetSeat* row, bool expanded) = 0;
    // The content table's rows' arrangement setting, made on first request.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    // Null when the cell seat was never made.
    virtual IQuiControl* GetCellControl(IGPWidgetSeat* row, int32_t column) = 0;
    // Makes the cell seat when missing; nothing outside the grid.
    virtual void SetCellControl(IGPWidgetSeat* row, int32_t column, IQuiControl* control) = 0;
    // The cell seat, not made; null outside the grid.
    virtual IGPWidgetSeat* GetCell(IGPWidgetSeat* row, int32_t column) = 0;
    // A range seat over the columns of the row's line in the table holding the row.
    virtual IGPWidgetSeat* AddRowRange(IGPWidgetSeat* row, int32_t firstColumn, int32_t lastColumn,
                                       bool userValue) = 0;
    // The columns' arrangement setting of the content table, made on first use.
    virtual CSeatsArrangeSetting* GetSecondArrangeSetting() = 0;
    // Bit 0 of the content table's class byte (the low byte of its count word).
    virtual void SetTableClassFlag(bool flag) = 0;

protected:
    ~IQuiTreeList() = default;
};
