#pragma once

#include "GP/ForwardGP.h"
#include "common/object/CLQObjectIterator.h"

// An iterator over one item: the child iterator of a widget with exactly one child
// (CLQWidgetOneIterator, over a widget), the seat iterator of a widget with one private
// seat (CLQPlacerOneIterator, over a seat). GetCurrent answers the item as a pointer of its
// own type; over null the iterator is empty. The item is borrowed (not counted): the
// iterator must not outlive it. Freed with Destroy.
template <typename Item> class CLQOneIterator final : public CLQObjectIterator
{
public:
    explicit CLQOneIterator(Item* item) : m_item(item) {}

    void First(uint32_t) override { m_current = m_item; }
    void Next() override { m_current = nullptr; }
    bool IsEnd(uint32_t) override { return m_current == nullptr; }
    void* GetCurrent() override { return m_current; }

private:
    Item* m_item;
    Item* m_current = nullptr;
};

using CLQWidgetOneIterator = CLQOneIterator<IGPWidgetImpl>;
using CLQPlacerOneIterator = CLQOneIterator<IGPWidgetSeatImpl>;
