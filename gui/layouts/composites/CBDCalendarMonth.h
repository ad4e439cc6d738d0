#pragma once

#include <cstdint>

#include "BD/CBDCalendar.h"

// The month model the calendar widget owns until the charts subsystem supplies its own: a
// fixed six-week page (cells 0-4 the 26th-30th of the month before, 5-35 the 1st-31st,
// 36-41 the 1st-6th of the month after) under a year and month that move when a cell of
// another month is selected. Columns 1-5 are working days; no cell is today. User-interface
// thread only.
class CBDCalendarMonth final : public CBDCalendar
{
public:
    // mode: kept as given (the widget makes it with 1). Shows December 2026 with the 1st
    // selected.
    explicit CBDCalendarMonth(uint8_t mode) : m_mode(mode) {}
    ~CBDCalendarMonth() = default;

    uint8_t GetDayKind(int32_t) override { return 0; }
    bool IsInShownMonth(int32_t cell) override;
    bool IsWorkingDay(int32_t cell) override;
    bool IsSelectedCell(int32_t cell) override { return cell == m_selected && IsCell(cell); }
    bool IsToday(int32_t) override { return false; }
    bool IsBeforeToday(int32_t) override { return false; }
    int32_t GetDayNumber(int32_t cell) override;
    void SelectCell(int32_t cell) override;
    void GetSelectedDate(int32_t* year, int32_t* month, int32_t* day) override;
    void SetNotifier(CBDCalendarNotifier* notifier) override { m_notifier = notifier; }

    uint8_t GetMode() const { return m_mode; }
    int32_t GetSelectedCell() const { return m_selected; }

private:
    static bool IsCell(int32_t cell) { return cell >= 0 && cell <= 41; }
    void MoveMonth(int32_t step);

    uint8_t m_mode;
    int32_t m_year = 2026;
    int32_t m_month = 12;
    int32_t m_selected = 5;
    CBDCalendarNotifier* m_notifier = nullptr; // borrowed
};
