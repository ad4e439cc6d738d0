#pragma once

#include <cstdint>

#include "GP/IGPSpinner.h"

// The spin control's own listener: besides the two steps the spin box calls, its step and
// bounds. Steps saturate at the 32-bit limits; with an edit the value is then clamped to
// the maximum, then to the minimum, and written into the edit. Setting the step or the
// bounds writes nothing. User-interface thread only.
class IQuiSpinner : public IGPSpinner
{
public:
    virtual int32_t GetStep() = 0;
    // Below 1 stores 1.
    virtual void SetStep(int32_t step) = 0;
    virtual int32_t GetMin() = 0;
    virtual void SetMin(int32_t minimum) = 0;
    virtual int32_t GetMax() = 0;
    virtual void SetMax(int32_t maximum) = 0;
};
