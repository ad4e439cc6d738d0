#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

// The "scroller" control: its wrapped control is the scrolled content; other scrollers
// linked to it follow its moves. Controls are borrowed for the call. The order of the
// operations is part of the contract between separately built libraries.
class IQuiScroller : public IQuiControlY
{
public:
    // Five operations accepted and ignored; their slots stay.
    virtual void ReservedA(uintptr_t value) = 0;
    virtual void ReservedB(IQuiControl* control) = 0;
    virtual void ReservedC(uintptr_t first, uintptr_t second) = 0;
    virtual void ReservedD(uintptr_t value) = 0;
    virtual void ReservedE(IQuiControl* control) = 0;
    // 1 scrolls smoothly in steps of the smooth step every timer interval (milliseconds).
    virtual uint8_t GetSmooth() = 0;
    virtual void SetSmooth(uint8_t smooth) = 0;
    virtual int16_t GetSmoothStep() = 0;
    virtual void SetSmoothStep(int16_t step) = 0;
    virtual int16_t GetTimerInterval() = 0;
    virtual void SetTimerInterval(int16_t interval) = 0;
    virtual uint8_t GetWheelMode() = 0;
    virtual void SetWheelMode(uint8_t mode) = 0;
    virtual bool GetSplitWheel() = 0;
    virtual void SetSplitWheel(bool split) = 0;
    // Links another "scroller" control to this one's moves on the axis; any other control
    // and null change nothing, as does unlinking one never linked.
    virtual void AddScroller(bool horizontal, IQuiControl* scroller) = 0;
    virtual void RemoveScroller(bool horizontal, IQuiControl* scroller) = 0;
    virtual bool IsProportional(bool horizontal) = 0;
    virtual void SetProportional(bool horizontal, uint8_t proportional) = 0;

protected:
    ~IQuiScroller() = default;
};
