#pragma once

#include "QUI/IQuiBuddy.h"

// The "inset" control: a buddy whose only effect is the placement its layouter gives the
// wrapped control (the four option bytes as insets). No operations of its own.
class IQuiInset : public IQuiBuddy
{
protected:
    ~IQuiInset() = default;
};
