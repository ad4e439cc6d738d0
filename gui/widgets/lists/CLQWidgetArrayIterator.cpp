/*
 * Answers null outside the array, so SeatAt is asked only for indexes within the count.
 */
#include "gui/widgets/lists/CLQWidgetArrayIterator.h"

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

void* CLQWidgetArrayBaseIterator::GetCurrent()
{
    if (IsEnd(0))
        return nullptr;
    IGPWidgetSeatImpl* seat = SeatAt(m_index);
    if (m_seats || seat == nullptr)
        return seat;
    return seat->GetWidget();
}
