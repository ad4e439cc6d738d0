#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CGPStyleSheet;
class IGPLayouterForm;

// The "form" control: rows of cells. Each row is a seat of the form holding its own run
// of cell seats, with a gap, insets and a style sheet of its own. Per-row and per-cell
// operations take a seat of this form; a null seat reads as 0 or null and changes nothing.
// The order of the operations is part of the contract between separately built libraries:
// four operations come twice, and their second slots (the "Again" and "Cell" names) do
// the same as the first.
class IQuiForm : public IQuiControlX
{
public:
    // Borrowed; made by the layout when missing.
    virtual IGPLayouterForm* GetLayouter() = 0;
    // Borrowed: it outlives the control.
    virtual void SetLayouter(IGPLayouterForm* layouter) = 0;
    // The gap between rows.
    virtual int16_t GetRowInterval() = 0;
    virtual void SetRowInterval(int16_t interval) = 0;
    virtual bool IsAutoSize() = 0;
    virtual void SetAutoSize(bool autoSize) = 0;
    // Made on request; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    // The control's widget as a new last row; answers the row seat, borrowed.
    virtual IGPWidgetSeat* AddRow(IQuiControl* control, int32_t userValue) = 0;
    // The control of the widget in a row or cell seat, borrowed; none is made.
    virtual IQuiControl* GetSeatControl(IGPWidgetSeat* seat) = 0;
    // The seat takes the control's widget; null empties it.
    virtual void SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // Ties the control's widget to the seat in the widget registry's seat ties.
    virtual void TieControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // The control tied to the seat (isTieSeat: the seat is the tie seat itself), borrowed.
    virtual IQuiControl* GetTiedControl(IGPWidgetSeat* seat, int32_t isTieSeat) = 0;
    virtual int16_t GetRowGap(IGPWidgetSeat* row) = 0;
    virtual void SetRowGap(IGPWidgetSeat* row, int16_t gap) = 0;
    virtual void SetRowInsets(IGPWidgetSeat* row, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                              bool outside) = 0;
    // SetRowInsets with (horizontal, vertical, horizontal, vertical).
    virtual void SetRowInsetsHV(IGPWidgetSeat* row, uint8_t horizontal, uint8_t vertical, bool outside) = 0;
    virtual bool IsAutoSizeAgain() = 0;
    virtual void SetAutoSizeAgain(bool autoSize) = 0;
    // Made on first use; borrowed.
    virtual CGPStyleSheet* GetRowStyleSheet(IGPWidgetSeat* row) = 0;
    // The setting the row's cells share, made on first use; borrowed.
    virtual CSeatsArrangeSetting* GetRowCellsSetting(IGPWidgetSeat* row) = 0;
    // The control's widget as a new last cell of the row; answers the cell seat, borrowed.
    virtual IGPWidgetSeat* AddCell(IGPWidgetSeat* row, IQuiControl* control, int32_t userValue) = 0;
    virtual IQuiControl* GetCellControl(IGPWidgetSeat* seat) = 0;
    virtual void SetCellControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    virtual void TieCellControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    virtual IQuiControl* GetCellTiedControl(IGPWidgetSeat* seat, int32_t isTieSeat) = 0;

protected:
    ~IQuiForm() = default;
};
