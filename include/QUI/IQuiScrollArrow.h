#pragma once

#include <cstdint>

#include "QUI/IQuiScrollBase.h"

// The "scrollarrow" control: a step arrow that scrolls its scrollers by its step at the
// press and then once per repeat interval while held. Controls are borrowed for the call.
// The order of the operations is part of the contract between separately built libraries.
class IQuiScrollArrow : public IQuiScrollBase
{
public:
    // The public control of the picture the arrow shows; none is made.
    virtual IQuiControl* GetControl() = 0;
    // The control's widget becomes the arrow's picture; null removes it.
    virtual void SetControl(IQuiControl* control) = 0;
    // 0 horizontal, 1 vertical, 2 the parent's, 7 both; kept in 6 bits.
    virtual uint8_t GetDirection() = 0;
    virtual void SetDirection(uint8_t direction) = 0;
    // Pixels per step.
    virtual int16_t GetStep() = 0;
    virtual void SetStep(int16_t step) = 0;
    // Milliseconds, clamped to 100..15000.
    virtual uint16_t GetRepeatInterval() = 0;
    virtual void SetRepeatInterval(uint16_t interval) = 0;
    // Drawn disabled while its scrollers cannot scroll.
    virtual bool IsAutoDisable() = 0;
    virtual void SetAutoDisable(bool autoDisable) = 0;

protected:
    ~IQuiScrollArrow() = default;
};
