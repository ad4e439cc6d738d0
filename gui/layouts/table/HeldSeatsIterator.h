#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/widgets/lists/CLQWidgetArrayIterator.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// A forward iterator answering seats taken beforehand, each held with a reference until the
// iterator is destroyed, so that it walks the seats of a table's cell array and of its
// range list at once. Freed with Destroy.
class HeldSeatsIterator final : public CLQWidgetArrayBaseIterator
{
public:
    explicit HeldSeatsIterator(std::vector<RefPtr<IGPWidgetSeatImpl>> seats)
        : CLQWidgetArrayBaseIterator(true, true), m_seats(std::move(seats))
    {
    }

private:
    int32_t Count() override { return static_cast<int32_t>(m_seats.size()); }
    IGPWidgetSeatImpl* SeatAt(int32_t index) override { return m_seats[static_cast<size_t>(index)].Get(); }

    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
};
