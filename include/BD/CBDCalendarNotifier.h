#pragma once

class IBDCalendar;

// Told by a month grid after each recomputation of its cells (a change of year, month or
// lead shift, seen on the next read). The calendar is borrowed for the call.
class CBDCalendarNotifier
{
public:
    virtual void OnCalendarChanged(IBDCalendar* calendar) = 0;

protected:
    ~CBDCalendarNotifier() = default;
};
