#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QUI/IQuiControl.h"

// The "anchoret" control: a placeholder with a type byte that layouts look for; type 6
// carries a value, type 7 ends a run. The order of the operations is part of the contract
// between separately built libraries.
class IQuiAnchoret : public IQuiControl
{
public:
    // The widget's count word; its low byte is the type.
    virtual uint32_t GetType() = 0;
    // An ending anchoret keeps its type.
    virtual void SetType(uint8_t type) = 0;
    // For type 6 the anchoret's value, made on first use, borrowed; null for other types.
    virtual IBDValue* GetValue() = 0;

protected:
    ~IQuiAnchoret() = default;
};
