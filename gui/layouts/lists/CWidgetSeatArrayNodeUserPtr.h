#pragma once

#include <cstdint>

#include "gui/widgets/seats/CWidgetSeatArrayNode.h"

// An array seat that carries one word for its owner: pointer-sized, 0 when made, copied
// with the seat, never dereferenced or owned by the seat.
class CWidgetSeatArrayNodeUserPtr : public CWidgetSeatArrayNode
{
public:
    CWidgetSeatArrayNodeUserPtr(IGPWidget2* owner, uint32_t count) : CWidgetSeatArrayNode(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserPointer() const { return m_userPointer; }
    void SetUserPointer(uintptr_t value) { m_userPointer = value; }

protected:
    CWidgetSeatArrayNodeUserPtr(CWidgetSeatArrayNodeUserPtr& source, IGPWidget2* owner)
        : CWidgetSeatArrayNode(source, owner), m_userPointer(source.m_userPointer)
    {
    }
    ~CWidgetSeatArrayNodeUserPtr() override = default;

private:
    uintptr_t m_userPointer = 0;
};
