/*
 * Keeps an ordered list of seat pointers and a cursor for walking it. Copying and cloning fill a
 * path through Add, which refuses null, so a null from GetAt marks the end. Clearing, copying and
 * destruction empty it through ReleaseSeats. Add puts the cursor back on the first seat, so a walk
 * must start over after one.
 */
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"

#include <algorithm>
#include <limits>
#include <new>

#include "common/object/LQObjectRef.h"
#include "common/object/MakeRef.h"

IGPWidgetSeatPathImpl::IGPWidgetSeatPathImpl(IQXVObject* firstOwner, IQXVObject* secondOwner)
    : m_firstOwner(firstOwner), m_secondOwner(secondOwner)
{
}

IGPWidgetSeatPathImpl::~IGPWidgetSeatPathImpl()
{
    // The seats go before the owners, as they always have.
    ReleaseSeats();
}

IQXVObject* IGPWidgetSeatPathImpl::Clone(uint32_t)
{
    return ClonePath();
}

bool IGPWidgetSeatPathImpl::Compare(uint32_t, IGPWidgetSeatPath* other)
{
    if (other == nullptr)
        return false;
    // Seats match by address, in order; owners and cursor do not count. A longer other path is
    // caught after the loop: 2 seats here and 3 there make GetAt(2) non-null.
    for (int32_t index = 0; index < m_seatCount; ++index) {
        if (other->GetAt(index) != m_seats[index])
            return false;
    }
    return other->GetAt(m_seatCount) == nullptr;
}

void IGPWidgetSeatPathImpl::CopyPath(IGPWidgetSeatPath* other)
{
    // Copying from itself would release the seats before they could be appended.
    if (other == nullptr || other == this)
        return;
    // Only a path of this class can give owners; another kind leaves both null.
    auto* same = dynamic_cast<IGPWidgetSeatPathImpl*>(other);
    m_firstOwner = same != nullptr ? same->GetFirstOwner() : nullptr;
    m_secondOwner = same != nullptr ? same->GetSecondOwner() : nullptr;
    ReleaseSeats();
    AppendSeatsOf(other);
    First();
}

IGPWidgetSeatPath* IGPWidgetSeatPathImpl::ClonePath()
{
    RefPtr<IGPWidgetSeatPathImpl> copy =
        MakeRef<IGPWidgetSeatPathImpl>(m_firstOwner.Get(), m_secondOwner.Get());
    if (copy) {
        copy->AppendSeatsOf(this);
        copy->First();
    }
    return copy.Leak();
}

void IGPWidgetSeatPathImpl::AppendSeatsOf(IGPWidgetSeatPath* other)
{
    for (int32_t index = 0; IQXVObject* seat = other->GetAt(index); ++index)
        Add(seat);
}

bool IGPWidgetSeatPathImpl::MakeRoom()
{
    if (m_seatCount < m_capacity)
        return true;
    if (m_capacity > std::numeric_limits<int32_t>::max() / 2)
        return false;
    const int32_t capacity = m_capacity * 2;
    auto* seats = new (std::nothrow) IQXVObject*[static_cast<size_t>(capacity)];
    if (seats == nullptr)
        return false;
    // The references move with the pointers, so no count changes; capacities run 8, 16, 32.
    std::copy(m_seats, m_seats + m_seatCount, seats);
    if (m_seats != m_inline)
        delete[] m_seats;
    m_seats = seats;
    m_capacity = capacity;
    return true;
}

void IGPWidgetSeatPathImpl::Add(IQXVObject* seat)
{
    if (seat != nullptr && MakeRoom()) {
        AddRefUnlessNumber(seat);
        m_seats[m_seatCount++] = seat;
    }
    // Runs even when nothing was stored, so a null seat still takes the cursor from -1 to 0.
    First();
}

IQXVObject* IGPWidgetSeatPathImpl::GetAt(int32_t index)
{
    return index >= 0 && index < m_seatCount ? m_seats[index] : nullptr;
}

void IGPWidgetSeatPathImpl::First()
{
    m_cursor = 0;
}

void IGPWidgetSeatPathImpl::Next()
{
    // Stops at m_seatCount, one past the last seat; a cursor of -1 stays put until First, Last or
    // Add sets it.
    if (m_cursor >= 0 && m_cursor < m_seatCount)
        ++m_cursor;
}

void IGPWidgetSeatPathImpl::Previous()
{
    if (m_cursor > 0)
        --m_cursor;
}

void IGPWidgetSeatPathImpl::Last()
{
    m_cursor = m_seatCount == 0 ? 0 : m_seatCount - 1;
}

bool IGPWidgetSeatPathImpl::IsAtEnd()
{
    return m_cursor < 0 || m_cursor >= m_seatCount;
}

bool IGPWidgetSeatPathImpl::Contains(IQXVObject* seat)
{
    return seat != nullptr && std::find(m_seats, m_seats + m_seatCount, seat) != m_seats + m_seatCount;
}

IQXVObject* IGPWidgetSeatPathImpl::GetCurrent()
{
    return IsAtEnd() ? nullptr : m_seats[m_cursor];
}

void IGPWidgetSeatPathImpl::Clear()
{
    m_firstOwner.Reset();
    ReleaseSeats();
}

void IGPWidgetSeatPathImpl::MakeLikeNew()
{
    m_firstOwner.Reset();
    m_secondOwner.Reset();
    ReleaseSeats();
}

void IGPWidgetSeatPathImpl::ReleaseSeats()
{
    m_cursor = -1;
    // Most arrangement requests pass no seat: nothing to walk then.
    if (m_seatCount == 0)
        return;
    const int32_t count = m_seatCount;
    IQXVObject* inlineSeats[kInlineSeats];
    IQXVObject** seats = m_seats;
    // Inline entries are copied out, since a release that reaches back and adds a seat would
    // overwrite m_inline. std::copy answers the end of the copy, so minus count gives its start.
    if (seats == m_inline)
        seats = std::copy(m_inline, m_inline + count, inlineSeats) - count;
    m_seats = m_inline;
    m_capacity = kInlineSeats;
    m_seatCount = 0;
    for (int32_t index = 0; index < count; ++index)
        ReleaseUnlessNumber(seats[index]);
    if (seats != inlineSeats)
        delete[] seats;
}
