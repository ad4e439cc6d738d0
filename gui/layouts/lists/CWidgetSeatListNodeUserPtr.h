#pragma once

#include <cstdint>

#include "gui/widgets/lists/CWidgetSeatListNode.h"

// A list seat that carries one word for its owner (a page's display time, a control's item
// value): pointer-sized, 0 when made, copied with the seat, never dereferenced or owned by
// the seat.
class CWidgetSeatListNodeUserPtr : public CWidgetSeatListNode
{
public:
    CWidgetSeatListNodeUserPtr(IGPWidget2* owner, uint32_t count) : CWidgetSeatListNode(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserPointer() const { return m_userPointer; }
    void SetUserPointer(uintptr_t value) { m_userPointer = value; }

protected:
    CWidgetSeatListNodeUserPtr(CWidgetSeatListNodeUserPtr& source, IGPWidget2* owner)
        : CWidgetSeatListNode(source, owner), m_userPointer(source.m_userPointer)
    {
    }
    ~CWidgetSeatListNodeUserPtr() override = default;

private:
    uintptr_t m_userPointer = 0;
};
