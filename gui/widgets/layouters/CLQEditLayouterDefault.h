#pragma once

#include <cstdint>

#include "gui/widgets/layouters/CLQTextLayouterDefault.h"

// The text layouter of in-place editors: the engine made with the edit flag.
template <typename Engine> class CLQEditLayouterDefault : public CLQTextLayouterDefault<Engine>
{
public:
    CLQEditLayouterDefault(uintptr_t first, uintptr_t second)
        : CLQTextLayouterDefault<Engine>(true, first, second)
    {
    }
};
