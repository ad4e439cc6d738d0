#pragma once

#include <cstdint>

#include "gui/layouts/layer/CLKLayoutLayer.h"

// The layered state part of a "check" control: a layer that hides its bottom layer unless
// checked. The check's button is bound to it and counts its clicks; the layer takes an odd
// count as checked, as the button's value after SetChecked is 1 or 0. A plain layer ignores
// a bound value, so a layered check followed SetChecked but never a click. User-interface
// thread only.
class CLQCheckLayer final : public CLKLayoutLayer
{
public:
    explicit CLQCheckLayer(uint32_t initialCount) : CLKLayoutLayer(true, initialCount) {}

    IQXVObject* Clone(uint32_t word) override;
    // Shows the bottom layer for an odd value and asks a redraw.
    void SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag) override;

private:
    CLQCheckLayer(CLQCheckLayer& source, uint32_t initialCount) : CLKLayoutLayer(source, initialCount) {}
    ~CLQCheckLayer() override = default;
};
