#pragma once

#include "QUI/IQuiControlY.h"

// The "multi_seater" control: one widget shown in several places at once. It adds no
// operation of its own.
class IQuiMultiSeater : public IQuiControlY
{
protected:
    ~IQuiMultiSeater() = default;
};
