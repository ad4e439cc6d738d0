#pragma once

#include <cstdint>

// The month model of the calendar widget and painter: 42 day cells, six weeks of seven
// days, numbered 0..41 from the top-left. The painter reads it through these queries; the
// calendar widget hands it to the painter as the context item. A cell outside 0..41
// answers 0 and false. Borrowed for each call; user-interface thread only.
class CBDCalendar
{
public:
    // The day-kind byte of the cell (0 for an ordinary day).
    virtual uint8_t GetDayKind(int32_t cell) = 0;
    // Whether the cell lies in the month shown.
    virtual bool IsInShownMonth(int32_t cell) = 0;
    // A day flagged as working or free follows its flag; otherwise the columns 1-5 of the
    // week are working days.
    virtual bool IsWorkingDay(int32_t cell) = 0;
    virtual bool IsSelectedCell(int32_t cell) = 0;
    // Whether the cell's date is today, or lies before today.
    virtual bool IsToday(int32_t cell) = 0;
    virtual bool IsBeforeToday(int32_t cell) = 0;

protected:
    ~CBDCalendar() = default;
};
