/*
 * Keeps the row starts of a wrapping layout in a circular, singly linked list reached through its
 * last record, and walks that list with a cursor. The free functions work on the bare list; the
 * proxy borrows the address of the same last-record pointer, so both see each change. NextValue
 * and NextSeat share one cursor, so a call to either without peek consumes the record for both.
 * The span operations go through FindPassed, which stops at the cursor.
 */
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"

#include <new>

#include "common/graphics/GPCoord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

ArrangeBreakPointRecord* AddArrangeBreakPoint(ArrangeBreakPointRecord** last)
{
    if (last == nullptr)
        return nullptr;
    auto* record = new (std::nothrow) ArrangeBreakPointRecord;
    if (record == nullptr)
        return nullptr;
    if (*last == nullptr) {
        // A ring of one links to itself, so First, which reads the last record's link, finds it.
        record->next = record;
    } else {
        // The new record takes over the link to the first before the old last is pointed at it;
        // the other order would lose the first record.
        record->next = (*last)->next;
        (*last)->next = record;
    }
    *last = record;
    return record;
}

void FreeArrangeBreakPoints(ArrangeBreakPointRecord** last)
{
    if (last == nullptr || *last == nullptr)
        return;
    // The first record is read before the ring is cut behind the last one. The cut gives the loop
    // its null end; without it the walk would come back to a freed record.
    ArrangeBreakPointRecord* record = (*last)->next;
    (*last)->next = nullptr;
    while (record != nullptr) {
        ArrangeBreakPointRecord* next = record->next;
        delete record;
        record = next;
    }
    *last = nullptr;
}

// The cursor is taken once. On an empty list it is null, and records added later do not move it;
// Rebind with reset does.
CArrangeBreakPointProxy::CArrangeBreakPointProxy(ArrangeBreakPointRecord** list)
    : m_list(list), m_cursor(First())
{
}

ArrangeBreakPointRecord* CArrangeBreakPointProxy::First() const
{
    return m_list != nullptr && *m_list != nullptr ? (*m_list)->next : nullptr;
}

void CArrangeBreakPointProxy::Advance()
{
    // Callers have checked that the cursor is not null. The ring has no null link, so the end is
    // recognised by comparing with the last record.
    m_current = m_cursor;
    m_cursor = m_cursor == *m_list ? nullptr : m_cursor->next;
}

void CArrangeBreakPointProxy::AddBreakPoint(IGPWidgetSeatImpl* seat)
{
    if (ArrangeBreakPointRecord* record = AddArrangeBreakPoint(m_list))
        record->seat = seat;
}

int32_t CArrangeBreakPointProxy::NextValue(bool exact, bool peek)
{
    if (m_cursor == nullptr)
        return 0;
    int32_t value = m_cursor->seat != nullptr ? m_cursor->seat->GetPosition() : 0;
    // Without exact the answer lies one past the seat's position: position 120 gives 121.
    if (!exact)
        value = AddCoord(value, 1);
    if (!peek)
        Advance();
    return value;
}

IGPWidgetSeatImpl* CArrangeBreakPointProxy::NextSeat(bool useFollowing, bool peek)
{
    if (m_cursor == nullptr)
        return nullptr;
    IGPWidgetSeatImpl* seat = m_cursor->seat;
    // The last break point answers its own seat even with useFollowing.
    if (useFollowing && m_cursor != *m_list && seat != nullptr)
        seat = seat->GetNextSeat(false);
    if (!peek)
        Advance();
    return seat;
}

void CArrangeBreakPointProxy::Rebind(ArrangeBreakPointRecord** list, bool reset)
{
    m_list = list;
    if (reset) {
        m_cursor = First();
        m_current = nullptr;
    }
}

ArrangeBreakPointRecord* CArrangeBreakPointProxy::FindPassed(IGPWidgetSeatImpl* seat) const
{
    if (seat == nullptr)
        return nullptr;
    // A null cursor, as after the last record is consumed, excludes nothing, so the whole ring is
    // searched.
    for (ArrangeBreakPointRecord* record = First(); record != nullptr && record != m_cursor;) {
        if (record->seat == seat)
            return record;
        record = record == *m_list ? nullptr : record->next;
    }
    return nullptr;
}

namespace {

int32_t& Edge(CGPRect& rect, bool horizontal, bool atStart)
{
    if (horizontal)
        return atStart ? rect.left : rect.right;
    return atStart ? rect.top : rect.bottom;
}

} // namespace

bool CArrangeBreakPointProxy::FindAndAdd(bool horizontal, IGPWidgetSeatImpl* seat, int32_t amount,
                                         bool atStart)
{
    ArrangeBreakPointRecord* record = FindPassed(seat);
    if (record == nullptr)
        return false;
    int32_t& edge = Edge(record->rect, horizontal, atStart);
    edge = AddCoord(edge, amount);
    return true;
}

bool CArrangeBreakPointProxy::GetSpan(bool horizontal, IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end)
{
    ArrangeBreakPointRecord* record = FindPassed(seat);
    if (record == nullptr)
        return false;
    if (start != nullptr)
        *start = Edge(record->rect, horizontal, true);
    if (end != nullptr)
        *end = Edge(record->rect, horizontal, false);
    return true;
}

bool CArrangeBreakPointProxy::GetLength(bool horizontal, IGPWidgetSeatImpl* seat, int32_t* length)
{
    int32_t start = 0;
    int32_t end = 0;
    const bool found = GetSpan(horizontal, seat, &start, &end);
    // Subtracted in 64 bits: an end of 2000000000 and a start of -2000000000 differ by more than
    // 32 bits hold.
    if (length != nullptr)
        *length = found ? ClampToCoord(static_cast<int64_t>(end) - start) : 0;
    return found;
}

bool CArrangeBreakPointProxy::SetSpan(bool horizontal, IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    ArrangeBreakPointRecord* record = FindPassed(seat);
    if (record == nullptr)
        return false;
    Edge(record->rect, horizontal, true) = start;
    Edge(record->rect, horizontal, false) = end;
    return true;
}

ArrangeBreakPointRecord* CArrangeBreakPointProxy::GetCurrent()
{
    // Freeing the list nulls its last-record pointer but not m_current, so this test keeps a freed
    // record from being handed out.
    return m_list != nullptr && *m_list != nullptr ? m_current : nullptr;
}
