#pragma once

#include <cstdint>

#include "gui/widgets/lists/CLQWidgetArrayIterator.h"

class CWidgetSeatArray;

// The iterator over a widget array's seats, answering each seat or, unless the seats flag
// is set, its widget. The array is borrowed and read afresh at every step. Freed with
// Destroy.
class CWidgetSeatArrayIterator final : public CLQWidgetArrayBaseIterator
{
public:
    CWidgetSeatArrayIterator(const CWidgetSeatArray* array, bool forward, bool seats)
        : CLQWidgetArrayBaseIterator(forward, seats), m_array(array)
    {
    }

private:
    int32_t Count() override;
    IGPWidgetSeatImpl* SeatAt(int32_t index) override;

    const CWidgetSeatArray* m_array;
};
