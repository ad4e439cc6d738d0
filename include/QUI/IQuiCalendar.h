#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IBDCalendar;

// The "calendar" control: one month as a grid of seven columns, a row of weekday headers
// and six week rows of day cells (numbered 0-41 by week and column). The header row is the
// table's row 0 with the header on top, else row 6. Pointers answered are borrowed and live
// as long as the control's widget; getters answer null or false without widget. The order
// of the operations is part of the contract between separately built libraries.
// User-interface thread only.
class IQuiCalendar : public IQuiControlX
{
public:
    // The widget's current painter when it is of the "calendar" type, else null.
    virtual IGPPainter* GetPainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The date data: the shown month and the selected date.
    virtual IBDCalendar* GetCalendarData() = 0;
    // The header cell of a column (0-6); null for another column.
    virtual IGPWidgetSeat* GetHeaderCell(uint8_t column) = 0;
    virtual IGPWidgetSeat* GetHeaderRow() = 0;
    // The "static" control of the header cell's widget, made on first use.
    virtual IQuiControl* GetHeaderLabel(int32_t column) = 0;
    // The public control of the header row's widget; null when it has none.
    virtual IQuiControl* GetHeaderRowControl() = 0;
    // The control's widget (borrowed) goes into the header row.
    virtual void SetHeaderRowControl(IQuiControl* control) = 0;
    virtual bool IsHeaderOnTop() = 0;
    // A change exchanges rows 0 and 6 cell by cell and refills the days; the current value
    // changes nothing.
    virtual void SetHeaderOnTop(bool top) = 0;
    // The "static" control of a day cell's widget, made on first use.
    virtual IQuiControl* GetDayLabel(int32_t week, int32_t column) = 0;
    // Weeks with bit 7 set count as 0, above 5 as 5; null for a column outside 0-6.
    virtual IGPWidgetSeat* GetDayCell(uint8_t week, int32_t column) = 0;
    // Whether the first or the last day cell is marked as a day of another month.
    virtual bool HasOutsideCells() = 0;
    // true: the days of other months are marked (state 2); false: no cell is marked.
    virtual void SetMarkOutside(bool mark) = 0;

protected:
    ~IQuiCalendar() = default;
};
