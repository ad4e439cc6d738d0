#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiListBase.h"

class IQuiRowSource;

// The "list" control: rows of controls in the content table under the header. Rows are
// numbered from 0 and cells addressed by (row, column); an index outside the rows, a null
// seat or a null control changes nothing and answers null, false or 0. Seven of the list's
// operations take the arguments of list base operations of the same names; each keeps a
// slot of its own, named with "List" (RemoveListRow for RemoveRow, and so on), and a list
// answers both alike. Seats and controls answered are borrowed. The order of the
// operations is part of the contract between separately built libraries.
class IQuiList : public IQuiListBase
{
public:
    using IQuiListBase::InsertRow;

    // A new row at the end; arrangement is asked. Answers its row seat.
    virtual IGPWidgetSeat* AppendRow() = 0;
    // A new row moved to the index, clamped to the rows once it is added: below 0 it is
    // the first, past the end the last.
    virtual IGPWidgetSeat* InsertRow(int32_t index) = 0;
    // The row and its cells; the later rows move up.
    virtual void RemoveListRow(int32_t index) = 0;
    virtual void RemoveAllRows() = 0;
    virtual IQuiControl* GetListRowControl(int32_t index) = 0;
    virtual IQuiControl* GetListSeatControl(IGPWidgetSeat* seat) = 0;
    virtual bool SetListRowControl(int32_t index, IQuiControl* control) = 0;
    virtual void SetListSeatControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // The content table's question to its owner, passed on.
    virtual void GetGriddingOwner(uintptr_t a, uintptr_t b, uintptr_t c) = 0;
    // Bit 0 of the content table's class byte (the low byte of its count word); answers 1
    // when the bit was set before, else 0. SetTableFlag answers the same on a list.
    virtual uint16_t SetListTableFlag(bool flag) = 0;
    // Ties the control's widget to the row seat; answers 1 when tied, else 0.
    virtual int32_t TieRow(int32_t index, IQuiControl* control) = 0;
    virtual IQuiControl* GetListTiedControl(IGPWidgetSeat* seat) = 0;
    virtual IQuiControl* GetRowTiedControl(int32_t index) = 0;
    // Made on first use; null outside the rows.
    virtual IGPWidgetSeat* GetRow(int32_t index) = 0;
    // The row's two margin bytes (top, bottom); 0 and 0 without the row.
    virtual void GetRowBytes(int32_t index, uint8_t* first, uint8_t* second) = 0;
    virtual void SetRowBytes(int32_t index, uint8_t first, uint8_t second) = 0;
    // The rows' arrangement setting, made on first use.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    virtual IQuiControl* GetCellControl(int32_t row, int32_t column) = 0;
    // Makes the cell seat when needed; false outside the grid.
    virtual bool SetCellControl(int32_t row, int32_t column, IQuiControl* control) = 0;
    // The cell seat when it was made; none is made.
    virtual IGPWidgetSeat* GetCellSeat(int32_t row, int32_t column) = 0;
    // The columns' arrangement setting, made on first use.
    virtual CSeatsArrangeSetting* GetSecondArrangeSetting() = 0;
    // The maker asked for the rows about to be drawn (borrowed; null for none): see
    // IQuiRowSource.
    virtual void SetRowSource(IQuiRowSource* source) = 0;

protected:
    ~IQuiList() = default;
};
