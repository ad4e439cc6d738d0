#pragma once

#include <cstdint>

#include "gui/widgets/lists/CLQWidgetArrayIterator.h"

class CLKSubTable;

// What a table seat iterator walks: the cells row by row (0), the row seats or the column
// seats (the NewSeatIteratorFor kinds).
inline constexpr uint32_t kTableCells = 0;

// The iterator over one of a table's seat arrays, answering each seat or, unless the seats
// flag is set, its widget; empty cell slots answer null. The table is borrowed and its
// arrays are read afresh at every step, so that an array that grows or moves meanwhile is
// never read stale. Answering widgets, it passes over the seats that hold none. Freed with
// Destroy.
class TableSeatsIterator final : public CLQWidgetArrayBaseIterator
{
public:
    TableSeatsIterator(CLKSubTable* table, uint32_t which, bool forward, bool seats)
        : CLQWidgetArrayBaseIterator(forward, seats), m_table(table), m_which(which), m_seats(seats)
    {
    }

    void First(uint32_t flag) override;
    void Next() override;

private:
    int32_t Count() override;
    IGPWidgetSeatImpl* SeatAt(int32_t index) override;

    // Steps on while the entry answers no widget.
    void SkipEmpty();

    CLKSubTable* m_table;
    uint32_t m_which;
    bool m_seats;
};
