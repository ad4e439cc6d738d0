#pragma once

#include <cstdint>

#include "gui/layouts/group/CWidgetSeatGroupNode.h"

// A group seat that carries one word for its owner: pointer-sized, 0 when made, copied with
// the seat, never dereferenced or owned by it.
class CWidgetSeatGroupNodeUserPtr final : public CWidgetSeatGroupNode
{
public:
    CWidgetSeatGroupNodeUserPtr(IGPWidget2* owner, uint32_t count) : CWidgetSeatGroupNode(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserPointer() const { return m_userPointer; }
    void SetUserPointer(uintptr_t value) { m_userPointer = value; }

private:
    CWidgetSeatGroupNodeUserPtr(CWidgetSeatGroupNodeUserPtr& source, IGPWidget2* owner)
        : CWidgetSeatGroupNode(source, owner), m_userPointer(source.m_userPointer)
    {
    }
    ~CWidgetSeatGroupNodeUserPtr() override = default;

    uintptr_t m_userPointer = 0;
};
