#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

// The month grid of a calendar: 42 day cells, six weeks of seven days numbered 0..41 row
// by row, the month's days with the days of the neighbouring months before and after. With
// the lead shift column 0 is Sunday, without it Monday. Working-day marks, user bytes and
// bags belong to the cell, not to its date. A cell above 41 makes the getters answer 0 or
// false and the setters do nothing. Counted; user-interface thread only.
//
// What the calendar painter reads of a cell: its first user byte (the day kind),
// IsCellInMonth, IsWorkingDay, IsSelected, IsCellToday and IsCellBeforeToday.
class IBDCalendar : public IBDDataObject
{
public:
    static constexpr uint8_t kCellCount = 42;
    static constexpr uint8_t kNoCell = 255;

    virtual int GetYear() = 0;
    // 1..8191; any other year changes nothing.
    virtual void SetYear(int year) = 0;
    virtual int GetMonth() = 0;
    // 1..12; any other month changes nothing.
    virtual void SetMonth(int month) = 0;
    virtual bool GetLeadShift() = 0;
    virtual void SetLeadShift(bool shift) = 0;
    // The first cell showing the date, or kNoCell when the grid does not show it.
    virtual uint8_t FindCell(int year, int month, int day) = 0;
    // The cell's date (a leading cell lies in the month before, a trailing one in the month
    // after); false, writing nothing, for a cell above 41.
    virtual bool GetCellDate(uint8_t cell, int* year, int* month, int* day) = 0;
    virtual void GetSelectedDate(int* year, int* month, int* day) = 0;
    virtual int GetCellDay(uint8_t cell) = 0;
    // The cell's date against today's date from the platform.
    virtual bool IsCellYesterday(uint8_t cell) = 0;
    virtual bool IsCellToday(uint8_t cell) = 0;
    virtual bool IsCellTomorrow(uint8_t cell) = 0;
    virtual bool IsCellBeforeToday(uint8_t cell) = 0;
    virtual bool IsCellInMonth(uint8_t cell) = 0;
    virtual bool IsSelected(uint8_t cell) = 0;
    virtual void SetSelected(uint8_t cell) = 0;
    // Selects the cell of that day of the shown month; nothing changes when there is none.
    virtual void SelectDay(int day) = 0;
    // A marked cell follows its mark; otherwise the weekend columns are free.
    virtual bool IsWorkingDay(uint8_t cell) = 0;
    virtual void SetWorkingDay(uint8_t cell, bool working) = 0;
    virtual void ClearWorkingDay(uint8_t cell) = 0;
    virtual uint8_t GetCellByte1(uint8_t cell) = 0;
    virtual void SetCellByte1(uint8_t cell, uint8_t value) = 0;
    virtual uint8_t GetCellByte2(uint8_t cell) = 0;
    virtual void SetCellByte2(uint8_t cell, uint8_t value) = 0;
    // The cell's bag, borrowed; made first when create is set; null otherwise.
    virtual IBDPropBag* GetCellBag(uint8_t cell, bool create) = 0;

protected:
    ~IBDCalendar() = default;
};
