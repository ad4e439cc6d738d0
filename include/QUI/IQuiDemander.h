#pragma once

#include <cstdint>

#include "QUI/IQuiControl.h"

// The "demander" control: a cheap placeholder whose real control the nearest "supplier" or
// "supply_room" above it supplies when needed. The order of the operations is part of the
// contract between separately built libraries.
class IQuiDemander : public IQuiControl
{
public:
    // The reuse key: the item kind whose pool of a supply room its controls come from.
    virtual uint8_t GetKind() = 0;
    virtual void SetKind(uint8_t kind) = 0;
    // Asks for a new arrangement; a "supplier" makes the demander's control again when the
    // demander next asks.
    virtual void Refresh() = 0;

protected:
    ~IQuiDemander() = default;
};
