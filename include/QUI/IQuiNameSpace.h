#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

// The "namespace" control: a scope in which the controls inside are registered and found by
// id or name. The order of the operations is part of the contract between separately built
// libraries.
class IQuiNameSpace : public IQuiControlY
{
public:
    // Which names the scope registers and finds: 0 ids, 1 names, 2 both.
    virtual uint8_t GetMode() = 0;
    // Children already inside are not registered again.
    virtual void SetMode(uint8_t mode) = 0;

protected:
    ~IQuiNameSpace() = default;
};
