#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Two stacks of work (index 0 and 1) that layouts fill during an arrangement and run
// after it. Lives for one arrangement. User-interface thread only.
class IGPWidgetBeginnings
{
public:
    // Pushes the object (borrowed; the stack takes one reference) on the stack of the index
    // (0 or 1); null and other indexes are ignored.
    virtual void Add(uint8_t index, IGPWidgetBeginning* object) = 0;
    // Pops one object of the stack of the index, runs it and releases it; nothing for an
    // empty stack or another index.
    virtual void RunOne(uint8_t index) = 0;
    virtual ~IGPWidgetBeginnings() = default;
};
