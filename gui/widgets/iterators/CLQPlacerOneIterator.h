#pragma once

#include "GP/ForwardGP.h"
#include "common/object/CLQObjectIterator.h"

// An iterator over one seat: the seat iterator of a widget with one private seat.
// GetCurrent answers the seat as an IGPWidgetSeatImpl pointer; over null it is empty. The
// seat is borrowed (not counted): the iterator must not outlive it. Freed with Destroy.
class CLQPlacerOneIterator final : public CLQObjectIterator
{
public:
    explicit CLQPlacerOneIterator(IGPWidgetSeatImpl* seat) : m_item(seat) {}

    void First(uint32_t) override { m_current = m_item; }
    void Next() override { m_current = nullptr; }
    bool IsEnd(uint32_t) override { return m_current == nullptr; }
    void* GetCurrent() override { return m_current; }

private:
    IGPWidgetSeatImpl* m_item;
    IGPWidgetSeatImpl* m_current = nullptr;
};
