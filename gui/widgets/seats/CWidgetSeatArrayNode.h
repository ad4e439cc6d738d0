#pragma once

#include <cstdint>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The seat of layouts that keep their seats in an array (the widget array, the table
// cells): it knows its index there, which the owning array renumbers. A clone keeps the
// template's index until then.
class CWidgetSeatArrayNode : public IGPWidgetSeatImpl
{
public:
    CWidgetSeatArrayNode(IGPWidget2* owner, uint32_t count) : IGPWidgetSeatImpl(owner, count) {}

    // The child is told it leaves, a marked seat is offered to the widgets of the seats
    // before it (see note [cleared marks] in CWidgetSeatArrayNode.cpp), then the seat
    // implementation's step.
    void ClearChild() override;
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    int32_t GetPosition() override { return m_index; }
    void SetPosition(int32_t index) override { m_index = index; }

protected:
    CWidgetSeatArrayNode(CWidgetSeatArrayNode& source, IGPWidget2* owner)
        : IGPWidgetSeatImpl(source, owner), m_index(source.m_index)
    {
    }
    ~CWidgetSeatArrayNode() override = default;

private:
    void OfferClearedMark();
    // The nearest seat before this one in the owner; null without one.
    IGPWidgetSeatImpl* SeatBefore(IGPWidgetImpl* owner);

    int32_t m_index = 0;
};
