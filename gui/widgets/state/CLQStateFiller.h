#pragma once

#include <cstdint>

#include "GP/IGPStateSupplier.h"
#include "common/object/CLQObjectImpl.h"

class IGPWidgetSeatBase;

// The supplier through which a seat offers its layer, display and mark states to the fill
// operations (WidgetStateFill.h). It lives on the stack of the seat step that makes it and
// is not counted: AddRef does nothing and Release answers 1. The seat is borrowed.
class CLQStateFiller final : public CLQObjectImpl<IGPStateSupplier>
{
public:
    explicit CLQStateFiller(IGPWidgetSeatBase* seat) : m_seat(seat) {}

    void AddRef() override {}
    int Release() override { return 1; }

    // The widget id and value are for other suppliers; the seat's states answer.
    uint8_t GetLayerValue(uint32_t widgetId, uint32_t value) override;
    uint8_t GetDisplayValue(uint32_t widgetId, uint32_t value) override;
    uint8_t GetMarkValue(uint32_t widgetId, uint32_t value) override;

private:
    IGPWidgetSeatBase* m_seat;
};
