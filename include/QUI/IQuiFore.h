#pragma once

#include "QUI/IQuiControlX.h"

// The "fore" control: floating children like windows on a desktop inside one control.
// Its own operations follow IQuiControlX's.
class IQuiFore : public IQuiControlX
{
protected:
    ~IQuiFore() = default;
};
