#pragma once

#include <cstdint>

#include "gui/layouts/fore/CWidgetSeatForeNode.h"

// A fore seat that carries one word for the public control: pointer-sized, 0 when made,
// copied with the seat, never dereferenced or owned by the seat.
class CWidgetSeatForeNodeUserPtr final : public CWidgetSeatForeNode
{
public:
    CWidgetSeatForeNodeUserPtr(IGPWidget2* owner, uint32_t count) : CWidgetSeatForeNode(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserValue() const { return m_userValue; }
    void SetUserValue(uintptr_t value) { m_userValue = value; }

private:
    CWidgetSeatForeNodeUserPtr(CWidgetSeatForeNodeUserPtr& source, IGPWidget2* owner)
        : CWidgetSeatForeNode(source, owner), m_userValue(source.m_userValue)
    {
    }
    ~CWidgetSeatForeNodeUserPtr() override = default;

    uintptr_t m_userValue = 0;
};
