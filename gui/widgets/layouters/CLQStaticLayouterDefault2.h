#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/widgets/layouters/CLQStaticLayouterDefault.h"

class IQXVObject;

// A static layouter that holds the public control of its widget: a reference taken at
// construction and dropped at destruction; the engine's owner query answers it.
template <typename Engine> class CLQStaticLayouterDefault2 : public CLQStaticLayouterDefault<Engine>
{
public:
    // The engine is made without the edit flag, with the two values.
    CLQStaticLayouterDefault2(uintptr_t first, uintptr_t second, IQXVObject* control)
        : CLQStaticLayouterDefault<Engine>(false, first, second), m_control(control)
    {
    }

    IQXVObject* GetOwnerControl() override { return m_control.Get(); }

private:
    RefPtr<IQXVObject> m_control;
};
