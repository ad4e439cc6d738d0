/*
 * Feeds the base iterator from the borrowed seat array, a null array counting as empty.
 */
#include "gui/layouts/lists/CWidgetSeatArrayIterator.h"

#include "gui/layouts/lists/CWidgetSeatArray.h"

int32_t CWidgetSeatArrayIterator::Count()
{
    return m_array != nullptr ? m_array->GetCount() : 0;
}

IGPWidgetSeatImpl* CWidgetSeatArrayIterator::SeatAt(int32_t index)
{
    return m_array->GetAt(index);
}
