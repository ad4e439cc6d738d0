#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CGPStyleSheet;
class CQuiSelectionChooser;

// The list kinds: a header row over a content table whose rows hold controls. Rows and
// columns are numbered from 0; an index outside them, a null control or a seat of another
// widget changes nothing and answers null, false or 0. Seats and controls answered are
// borrowed. The order of the operations is part of the contract between separately built
// libraries.
class IQuiListBase : public IQuiControlX
{
public:
    // The list's first child seat: the one of its header row.
    virtual IGPWidgetSeat* GetFirstSeat() = 0;
    // The seat after the header, which holds the content table; with create an empty seat
    // is appended when the list has none.
    virtual IGPWidgetSeat* GetBodySeat(bool create) = 0;
    // The object holding the rows: the content table.
    virtual IQXVObject* GetRowArray() = 0;
    // A new row at the end (InsertRow: at the index, clamped to the rows) seating the
    // control; answers its row seat.
    virtual IGPWidgetSeat* AddRow(IQuiControl* control) = 0;
    virtual IGPWidgetSeat* InsertRow(int32_t index, IQuiControl* control) = 0;
    // Removes the row with its cells, the later rows moving up; answers 1, or 0 when there
    // is no row at the index.
    virtual int32_t RemoveRow(int32_t index) = 0;
    virtual IQuiControl* GetLastRowControl() = 0;
    virtual bool SetLastRowControl(IQuiControl* control) = 0;
    // Made on first use; null outside the rows.
    virtual IGPWidgetSeat* GetRowSeat(int32_t index) = 0;
    virtual IQuiControl* GetRowControl(int32_t index) = 0;
    virtual bool SetRowControl(int32_t index, IQuiControl* control) = 0;
    // The control in a column seat of the content table.
    virtual IQuiControl* GetColumnControl(int32_t index) = 0;
    virtual bool SetColumnControl(int32_t index, IQuiControl* control) = 0;
    // Bit 0 fills the width, bit 1 the height; answers the two bits before.
    virtual int32_t SetTableMode(uint8_t value) = 0;
    // inBox: ties the control to the row seat at the index; else seats it in that row.
    // Answers 1 when done, else 0.
    virtual int32_t PlaceControl(int32_t index, bool inBox, IQuiControl* control) = 0;
    // inBox: the control tied to the seat; else the control of the row after the row seat.
    virtual IQuiControl* GetNextControl(IGPWidgetSeat* seat, bool inBox) = 0;
    // inBox: the control tied to the row seat at the index; else the one seated there.
    virtual IQuiControl* GetControlAt(int32_t index, bool inBox) = 0;
    // Made on first use; null outside the columns.
    virtual IGPWidgetSeat* GetColumnSeat(int32_t index) = 0;
    // The column's left and right margin bytes; 0 and 0 without the column.
    virtual void GetColumnOptions(int32_t index, uint8_t* left, uint8_t* right) = 0;
    virtual void SetColumnOptions(int32_t index, uint8_t left, uint8_t right) = 0;
    // Option bit 6 of the content table: rows drawn and offered the mouse before cells.
    virtual bool GetTableFlag() = 0;
    // Answers the option word before.
    virtual uint16_t SetTableFlag(bool flag) = 0;
    // Ties the control to the list's first seat; answers 1 when tied, else 0.
    virtual int32_t TieFirstSeat(IQuiControl* control) = 0;
    virtual IQuiControl* GetTiedControl(IGPWidgetSeat* seat) = 0;
    virtual IQuiControl* GetFirstTiedControl() = 0;
    // The control in the body seat (not made); SetBodyControl makes the seat when missing.
    virtual IQuiControl* GetBodyControl() = 0;
    virtual bool SetBodyControl(IQuiControl* control) = 0;
    // Made with single selection with the control; borrowed.
    virtual CQuiSelectionChooser* GetChooser() = 0;
    // Holds the chooser (null for none) and hands its widget chooser to the list; answers 0.
    virtual int32_t SetChooser(CQuiSelectionChooser* chooser) = 0;
    // Whether the seat is one of the content table's (a row, column, cell or range).
    virtual bool QuerySeat(IGPWidgetSeat* node) = 0;
    virtual IQuiControl* GetSeatControl(IGPWidgetSeat* seat) = 0;
    // The seat takes the control's widget; a null control empties it.
    virtual void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // The arrangement setting of the content table's range seats, made on request.
    virtual CSeatsArrangeSetting* GetTableArrangeSetting() = 0;
    // The style sheet of a range seat of the content table, made on first use; null for
    // any other seat.
    virtual CGPStyleSheet* GetSeatStyleSheet(IGPWidgetSeat* seat) = 0;

protected:
    ~IQuiListBase() = default;
};
