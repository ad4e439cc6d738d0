#pragma once

#include <array>
#include <cstdint>

#include "BD/IBDCalendar.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

class CBDCalendarNotifier;

// The month grid behind the calendar widget and painter. The grid is recomputed on the
// first read after a change of year, month or lead shift. Starts with one reference, its
// creator's; the data-object operations answer their empty defaults.
class CBDCalendar final : public CLQRefCountImpl<CBDCalendar, CLQObjectImpl<IBDCalendar>>
{
public:
    // Shows today's month (from the platform; the system clock without one) with today's
    // cell selected. The calendar widget sets the lead shift.
    explicit CBDCalendar(bool leadShift);
    CBDCalendar(const CBDCalendar&) = delete;
    CBDCalendar& operator=(const CBDCalendar&) = delete;

    // Borrowed; null for none. Told after each recomputation; cleared by the destructor.
    void SetListener(CBDCalendarNotifier* listener) { m_listener = listener; }

    uintptr_t GetUserValue() override { return 0; }
    void SetUserValue(uintptr_t) override {}
    int GetChangeCount() override { return 0; }
    void Touch() override {}
    int GetVersion() override { return 0; }
    const char* GetTypeName() override { return ""; }
    const char* GetSubName() override { return ""; }
    IBDPropBag* GetAttributes() override { return nullptr; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    int GetYear() override { return m_year; }
    void SetYear(int year) override;
    int GetMonth() override { return m_month; }
    void SetMonth(int month) override;
    bool GetLeadShift() override { return m_leadShift; }
    void SetLeadShift(bool shift) override;
    uint8_t FindCell(int year, int month, int day) override;
    bool GetCellDate(uint8_t cell, int* year, int* month, int* day) override;
    void GetSelectedDate(int* year, int* month, int* day) override;
    int GetCellDay(uint8_t cell) override;
    bool IsCellYesterday(uint8_t cell) override;
    bool IsCellToday(uint8_t cell) override;
    bool IsCellTomorrow(uint8_t cell) override;
    bool IsCellBeforeToday(uint8_t cell) override;
    bool IsCellInMonth(uint8_t cell) override;
    bool IsSelected(uint8_t cell) override { return cell == m_selected; }
    void SetSelected(uint8_t cell) override;
    void SelectDay(int day) override;
    bool IsWorkingDay(uint8_t cell) override;
    void SetWorkingDay(uint8_t cell, bool working) override;
    void ClearWorkingDay(uint8_t cell) override;
    uint8_t GetCellByte1(uint8_t cell) override;
    void SetCellByte1(uint8_t cell, uint8_t value) override;
    uint8_t GetCellByte2(uint8_t cell) override;
    void SetCellByte2(uint8_t cell, uint8_t value) override;
    IBDPropBag* GetCellBag(uint8_t cell, bool create) override;

    uint8_t GetLeadingCount() { return Grid().leading; }
    uint8_t GetTrailingCount() { return Grid().trailing; }

private:
    friend CLQRefCountImpl;
    ~CBDCalendar();

    struct Cell
    {
        uint8_t flags = 0; // bit 0 in the month; bits 1-2 the working-day mark
        uint8_t day = 0;   // 1..31
        uint8_t byte1 = 0;
        uint8_t byte2 = 0;
        RefPtr<IBDPropBag> bag; // made on request
    };
    struct GridCounts
    {
        uint8_t leading = 0;  // 0..7
        uint8_t trailing = 0; // 4..14
    };

    static bool IsCell(uint8_t cell) { return cell < kCellCount; }
    // The counts after recomputing the grid when it is out of date.
    const GridCounts& Grid();
    void Recompute();
    // The cell's date; the cell must be valid.
    void CellDate(uint8_t cell, int* year, int* month, int* day);
    uint8_t FindDay(uint8_t first, uint8_t end, int day);

    CLQRefCount m_count{1};
    int m_year = 1970; // 1..8191
    int m_month = 1;   // 1..12
    uint8_t m_selected = 0;
    bool m_leadShift = false;
    bool m_upToDate = false;
    GridCounts m_counts;
    std::array<Cell, kCellCount> m_cells;
    CBDCalendarNotifier* m_listener = nullptr; // borrowed
};
