#pragma once

#include <cstdint>

class CBDCalendar;

// Told by the month model whenever its month or its selection changes.
class CBDCalendarNotifier
{
public:
    virtual void OnCalendarChanged(CBDCalendar* calendar) = 0;

protected:
    ~CBDCalendarNotifier() = default;
};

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
    // The day of the month the cell shows; 0 outside 0..41.
    virtual int32_t GetDayNumber(int32_t cell) = 0;
    // Selects the cell (a cell outside 0..41 changes nothing); a cell of another month
    // moves the month to it. The notifier is told of every change.
    virtual void SelectCell(int32_t cell) = 0;
    virtual void GetSelectedDate(int32_t* year, int32_t* month, int32_t* day) = 0;
    // Borrowed; null for none.
    virtual void SetNotifier(CBDCalendarNotifier* notifier) = 0;

protected:
    ~CBDCalendar() = default;
};
