#pragma once

#include <cstdint>

#include "GP/IGPArrangeBreakPoint.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

// One break point of a wrapping layout's trial: the seat at which a row starts, its spans
// on both axes during the trial and its measured size ((-1, -1) until measured). Records
// form a ring addressed through its last record, whose link leads to the first.
struct ArrangeBreakPointRecord
{
    CGPPoint measured{-1, -1};
    CGPRect rect;
    IGPWidgetSeatImpl* seat = nullptr; // not counted: the layout holds its seats
    ArrangeBreakPointRecord* next = nullptr;
};

// Links a new record after the last one (or makes a ring of one) and makes it the last;
// null, with the list unchanged, when memory runs out.
ArrangeBreakPointRecord* AddArrangeBreakPoint(ArrangeBreakPointRecord** last);
// Frees every record and leaves the list empty.
void FreeArrangeBreakPoints(ArrangeBreakPointRecord** last);

// A cursor over a break-point list for one trial. The break points before the cursor are
// those of rows already laid out: only they answer the span operations. The list belongs
// to the layout and outlives the proxy.
class CArrangeBreakPointProxy final : public IGPArrangeBreakPoint
{
public:
    // list: the address of the list's last-record pointer, or null; the cursor starts at
    // the first record.
    explicit CArrangeBreakPointProxy(ArrangeBreakPointRecord** list);

    void AddBreakPoint(IGPWidgetSeatImpl* seat) override;
    void AddSeatBreakPoint(IGPWidgetSeatImpl* seat) override { AddBreakPoint(seat); }
    int32_t NextValue(bool exact, bool peek) override;
    IGPWidgetSeatImpl* NextSeat(bool useFollowing, bool peek) override;

    // Takes another list; with reset the cursor goes back to its first record.
    void Rebind(ArrangeBreakPointRecord** list, bool reset);
    // The first passed record of the seat gets the amount added to its start or end on the
    // axis; false when no passed record has the seat.
    bool FindAndAdd(bool horizontal, IGPWidgetSeatImpl* seat, int32_t amount, bool atStart);
    bool GetSpan(bool horizontal, IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end);
    // *length is 0 when no passed record has the seat.
    bool GetLength(bool horizontal, IGPWidgetSeatImpl* seat, int32_t* length);
    bool SetSpan(bool horizontal, IGPWidgetSeatImpl* seat, int32_t start, int32_t end);
    // The record a measuring widget keeps its size in: the break point consumed last; null
    // before the first is consumed or without a list.
    ArrangeBreakPointRecord* GetCurrent();
    ArrangeBreakPointRecord* GetCursor() const { return m_cursor; }

private:
    ArrangeBreakPointRecord* First() const;
    // The first record before the cursor whose seat is the given one.
    ArrangeBreakPointRecord* FindPassed(IGPWidgetSeatImpl* seat) const;
    void Advance();

    ArrangeBreakPointRecord** m_list; // the layout's; null without a list
    ArrangeBreakPointRecord* m_cursor;
    ArrangeBreakPointRecord* m_current = nullptr;
};
