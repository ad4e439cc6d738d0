#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/containers/CLQBinaryArrayT.h"
#include "common/object/CLQObjectIterator.h"

// The iterators over seats kept in arrays (the widget array, the table's cells and ranges):
// forward from index 0 or backward from the last index, answering each seat or, unless the
// seats flag is set, its widget. The array and its seats are borrowed. Freed with Destroy.
class CLQWidgetArrayBaseIterator : public CLQObjectIterator
{
public:
    CLQWidgetArrayBaseIterator(bool forward, bool seats) : m_forward(forward), m_seats(seats) {}

    void First(uint32_t) override { m_index = m_forward ? 0 : Count() - 1; }
    void Next() override { m_index += m_forward ? 1 : -1; }
    bool IsEnd(uint32_t) override { return m_index < 0 || m_index >= Count(); }
    void* GetCurrent() override;
    bool IsForward() override { return m_forward; }

protected:
    virtual int32_t Count() = 0;
    virtual IGPWidgetSeatImpl* SeatAt(int32_t index) = 0;

private:
    bool m_forward;
    bool m_seats;
    int32_t m_index = 0;
};

// Over a growable array of seats.
class CLQWidgetArrayIterator final : public CLQWidgetArrayBaseIterator
{
public:
    CLQWidgetArrayIterator(const CLQBinaryArrayT<IGPWidgetSeatImpl*>* array, bool forward, bool seats)
        : CLQWidgetArrayBaseIterator(forward, seats), m_array(array)
    {
    }

private:
    int32_t Count() override { return m_array != nullptr ? m_array->GetCount() : 0; }
    IGPWidgetSeatImpl* SeatAt(int32_t index) override { return m_array->GetAt(index); }

    const CLQBinaryArrayT<IGPWidgetSeatImpl*>* m_array;
};

// Over a plain array of seat pointers with its count; the table's seat iterator is the
// forward one.
class CLQWidgetArray2Iterator final : public CLQWidgetArrayBaseIterator
{
public:
    CLQWidgetArray2Iterator(IGPWidgetSeatImpl* const* seats, int32_t count, bool forward, bool answerSeats)
        : CLQWidgetArrayBaseIterator(forward, answerSeats), m_seats(seats),
          m_count(seats != nullptr ? count : 0)
    {
    }

private:
    int32_t Count() override { return m_count < 0 ? 0 : m_count; }
    IGPWidgetSeatImpl* SeatAt(int32_t index) override { return m_seats[index]; }

    IGPWidgetSeatImpl* const* m_seats;
    int32_t m_count;
};

using CTableSeatIterator = CLQWidgetArray2Iterator;
