#pragma once

#include <cstdint>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The seat of layouts that keep their seats in an array (the widget array, the table
// cells): it knows its index there, which the owning array renumbers. While a widget array
// numbers it, the index is kept from that array's origin (see note [array numbering] in
// CWidgetSeatArray.cpp). A clone keeps the template's index until then.
class CWidgetSeatArrayNode : public IGPWidgetSeatImpl
{
public:
    CWidgetSeatArrayNode(IGPWidget2* owner, uint32_t count) : IGPWidgetSeatImpl(owner, count) {}

    // The child is told it leaves, a marked seat is offered to the widgets of the seats
    // before it (see note [cleared marks] in CWidgetSeatArrayNode.cpp), then the seat
    // implementation's step.
    void ClearChild() override;
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    int32_t GetPosition() override { return static_cast<int32_t>(m_index - Origin()); }
    void SetPosition(int32_t index) override { m_index = static_cast<uint32_t>(index) + Origin(); }
    // The seat is numbered from the origin (borrowed from its array, which outlives the
    // numbering) at the index, or with null as a plain index that it keeps.
    void SetNumbering(const uint32_t* origin, int32_t index);
    // Moves the kept index by one place either way, as the array moves the seat.
    void StepIndex(int32_t step) { m_index += static_cast<uint32_t>(step); }

protected:
    CWidgetSeatArrayNode(CWidgetSeatArrayNode& source, IGPWidget2* owner)
        : IGPWidgetSeatImpl(source, owner), m_index(source.m_index - source.Origin())
    {
    }
    ~CWidgetSeatArrayNode() override = default;

private:
    void OfferClearedMark();
    // The nearest seat before this one in the owner; null without one.
    IGPWidgetSeatImpl* SeatBefore(IGPWidgetImpl* owner);

    uint32_t Origin() const { return m_origin != nullptr ? *m_origin : 0u; }

    uint32_t m_index = 0;               // the place plus the origin, modulo 2^32
    const uint32_t* m_origin = nullptr; // the numbering array's origin; not owned
};
