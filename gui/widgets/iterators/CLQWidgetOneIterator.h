#pragma once

#include "GP/ForwardGP.h"
#include "common/object/CLQObjectIterator.h"

// An iterator over one widget: the child iterator of a widget with exactly one child, and
// a seat's. GetCurrent answers the widget as an IGPWidgetImpl pointer; over null it is
// empty. The widget is borrowed (not counted): the iterator must not outlive it. Freed with
// Destroy.
class CLQWidgetOneIterator final : public CLQObjectIterator
{
public:
    explicit CLQWidgetOneIterator(IGPWidgetImpl* widget) : m_item(widget) {}

    void First(uint32_t) override { m_current = m_item; }
    void Next() override { m_current = nullptr; }
    bool IsEnd(uint32_t) override { return m_current == nullptr; }
    void* GetCurrent() override { return m_current; }

private:
    IGPWidgetImpl* m_item;
    IGPWidgetImpl* m_current = nullptr;
};
