#pragma once

#include <cstdint>

#include "BD/CBDCalendarNotifier.h"
#include "common/object/RefPtr.h"
#include "gui/graph/data/CBDCalendar.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/painters/CGPPainterManager.h"

class CTableCell;

// Value events the calendar raises after a day was chosen, both with the bag "old_y",
// "old_m", "old_d", "y", "m", "d".
inline constexpr uint32_t kCalendarEventChanging = 20;
inline constexpr uint32_t kCalendarEventChanged = 21;
// The display state of a day cell of another month while those are hidden.
inline constexpr uint8_t kCalendarHiddenDay = 2;

// The month calendar: a 7 x 7 table of one header row (a static text per column) and six
// rows of day buttons, each wrapping a board (painted by the "calendar" painter) around the
// day's text. It owns its month grid (made with the lead shift, so column 0 is Sunday, on
// today's month) and refills the day texts whenever the model tells of
// a change. Day cell i (0-41) lies in day row i / 7 and column i % 7; day row r is table
// row r + 1 with the header on top (option bit 6), r otherwise. See note [calendar days] in
// CLQCalendar.cpp. User-interface thread only.
class CLQCalendar : public CLKLayoutTable, public CGPPainterManager, public CBDCalendarNotifier
{
public:
    // The maker of the static texts (one reference for the caller; null when memory runs
    // out, which leaves that cell empty). The text engine is the maker's choice.
    using TextMaker = IGPWidgetImpl* (*)();

    CLQCalendar(TextMaker makeText, uint32_t initialCount);

    // IQXVObject
    // A calendar of the same maker, header side and hiding of other months.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // Event 2 from a day button is taken here (see the note); all others go to the table.
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override;
    // The calendar painter's opacity for the widget; false without the painter.
    bool IsRequestTarget() override;

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }

    // IGPPainterManager
    const char* GetPainterType() override { return "calendar"; }

    // CBDCalendarNotifier: refills the day cells.
    void OnCalendarChanged(IBDCalendar* calendar) override;

    // The header row moves to the top or the bottom: the cells and row seats of table rows
    // 0 and 6 change places and the days are refilled.
    void SetHeaderOnTop(bool top);
    bool IsHeaderOnTop() const { return RowsFirst(); }
    // Rows with bit 7 set give day row 0, others are clamped to 0-5; null for a column
    // outside 0-6.
    IGPWidgetImpl* GetDayWidget(int32_t row, int32_t column);
    CTableCell* GetDayCell(int32_t row, int32_t column);
    // Null for a column outside 0-6.
    IGPWidgetImpl* GetHeaderWidget(int32_t column);
    CTableCell* GetHeaderCell(int32_t column);
    // Day cells outside the shown month get display state 2 while hidden, 0 otherwise.
    void SetHideOtherMonths(bool hide);
    bool IsHidingOtherMonths();

    // Borrowed; lives as long as the calendar.
    IBDCalendar* GetCalendar() { return m_model.Get(); }

protected:
    ~CLQCalendar() override;

private:
    int32_t DayTableRow(int32_t dayRow) const { return IsHeaderOnTop() ? dayRow + 1 : dayRow; }
    void BuildCells();
    void FillDays();
    void ApplyHiding(bool hide);
    // A cell of the shown month is selected; a cell of another month moves the grid to
    // that month and selects the day there.
    void SelectClickedCell(uint8_t cell);

    TextMaker m_makeText;
    RefPtr<CBDCalendar> m_model; // never null
};
