#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

// The "flash" control: its wrapped control blinks a number of times. The order of the
// operations is part of the contract between separately built libraries.
class IQuiFlash : public IQuiControlY
{
public:
    // 0-3: how the off phase hides the wrapped control.
    virtual uint8_t GetMode() = 0;
    // Values with bit 7 set store 0, other values above 3 store 3.
    virtual void SetMode(uint8_t mode) = 0;
    // 255 endless, 0 not flashing.
    virtual uint8_t GetCount() = 0;
    // Stores a different count and restarts the running count; false when unchanged.
    virtual bool SetCount(uint8_t count) = 0;
    // Steps of 100 ms.
    virtual uint8_t GetInterval() = 0;
    virtual void SetInterval(uint8_t interval) = 0;
    // The control's widget flag (bit 2 of its option byte); false for a null control.
    virtual bool GetWidgetFlag(IQuiControl* control) = 0;
    // Nothing for a null control.
    virtual void SetWidgetFlag(IQuiControl* control, bool flag) = 0;

protected:
    ~IQuiFlash() = default;
};
