#pragma once

#include <cstdint>

#include "gui/widgets/lists/CWidgetSeatLayerNode.h"

// A layer seat that carries one word for the public control: pointer-sized, 0 when made,
// copied with the seat, never dereferenced or owned by the seat.
class CWidgetSeatLayerNodeUserPtr final : public CWidgetSeatLayerNode
{
public:
    CWidgetSeatLayerNodeUserPtr(IGPWidget2* owner, uint32_t count) : CWidgetSeatLayerNode(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

    uintptr_t GetUserValue() const { return m_userValue; }
    void SetUserValue(uintptr_t value) { m_userValue = value; }

private:
    CWidgetSeatLayerNodeUserPtr(CWidgetSeatLayerNodeUserPtr& source, IGPWidget2* owner)
        : CWidgetSeatLayerNode(source, owner), m_userValue(source.m_userValue)
    {
    }
    ~CWidgetSeatLayerNodeUserPtr() override = default;

    uintptr_t m_userValue = 0;
};
