#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

// The "tooltip" control: a tip shows beside the wrapped control when the pointer rests on
// it. The order of the operations is part of the contract between separately built
// libraries.
class IQuiTooltip : public IQuiControlY
{
public:
    // The public control of the tip content, borrowed; null when it has none.
    virtual IQuiControl* GetTipControl() = 0;
    // The control's widget becomes the tip content (null: no tip).
    virtual void SetTipControl(IQuiControl* control) = 0;
    // A tip of its own showing the text (UTF-8, copied); null or "" removes the tip.
    virtual void SetTipText(const char* text) = 0;
    // Steps of 60 ms before the tip opens.
    virtual uint8_t GetHoverDelay() = 0;
    virtual void SetHoverDelay(uint8_t delay) = 0;
    // Seconds the tip stays up.
    virtual uint16_t GetHideDelay() = 0;
    virtual void SetHideDelay(uint16_t seconds) = 0;
    // Added to the pointer position where the tip goes; either pointer may be null.
    virtual void GetOffset(int8_t* x, int8_t* y) = 0;
    virtual void SetOffset(int8_t x, int8_t y) = 0;
    virtual bool GetOpenCheck() = 0;
    virtual void SetOpenCheck(bool check) = 0;
    // Setting it leaves the hover delay as it is.
    virtual bool IsOpenOnHover() = 0;
    virtual void SetOpenOnHover(bool open) = 0;

protected:
    ~IQuiTooltip() = default;
};
