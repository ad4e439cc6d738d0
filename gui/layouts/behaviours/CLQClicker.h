#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/IGPAreaSupplier.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

// The simplest click behaviour: not a mouser, it keeps no state and tracks nothing, and
// raises event 2 for every button event (press, release and double click alike) that its
// inner widget does not take, with "origin", "point", "rect" and "area". Holds its area
// supplier with a reference. User-interface thread only.
class CLQClicker : public CLQWidgetIncarnate
{
public:
    CLQClicker(IGPWidgetImpl* inner, uint32_t initialCount) : CLQWidgetIncarnate(inner, initialCount) {}
    CLQClicker(uint8_t kind, uint32_t initialCount) : CLQWidgetIncarnate(kind, initialCount) {}

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;

    // Takes a reference, releasing the previous supplier; null removes it.
    void SetAreaSupplier(IGPAreaSupplier* supplier) { m_areas = supplier; }

protected:
    CLQClicker(CLQClicker& source, uint32_t initialCount)
        : CLQWidgetIncarnate(source, initialCount), m_areas(source.m_areas)
    {
    }
    ~CLQClicker() override = default;

private:
    RefPtr<IGPAreaSupplier> m_areas;
};
