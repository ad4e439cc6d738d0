#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

class IGPAnimator;

// The "animator" control: plays an animator over its wrapped control. The order of the
// operations is part of the contract between separately built libraries.
class IQuiAnimator : public IQuiControlY
{
public:
    // Borrowed; null when none.
    virtual IGPAnimator* GetAnimator() = 0;
    // Takes a reference on the new animator and releases the old one; null keeps the current.
    virtual void SetAnimator(IGPAnimator* animator) = 0;
    // Milliseconds between frames (100 when made).
    virtual uint16_t GetInterval() = 0;
    // A different interval re-arms the widget timer with it.
    virtual void SetInterval(uint16_t interval) = 0;

protected:
    ~IQuiAnimator() = default;
};
