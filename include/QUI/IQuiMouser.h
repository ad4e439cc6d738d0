#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

// The "mouser" control: hover, press and cursor handling without click semantics. Each
// operation reads or writes a setting of the mouser widget. The order of the operations is
// part of the contract between separately built libraries.
class IQuiMouser : public IQuiControlY
{
public:
    // Set: pointer motion only, mouse buttons left alone (set when made).
    virtual bool GetIgnoreButtons() = 0;
    virtual void SetIgnoreButtons(bool ignore) = 0;
    // IQuiButton's keep-cursor flags with the argument inverted: true the on-enter flag.
    virtual bool GetKeepCursor(bool onEnter) = 0;
    virtual void SetKeepCursor(bool onEnter, bool keep) = 0;
    virtual bool GetPassInput() = 0;
    virtual void SetPassInput(bool pass) = 0;
    virtual bool GetShareMouse() = 0;
    virtual void SetShareMouse(bool share) = 0;
    // Steps of 60 ms, 0 none: that long after the pointer enters, widget event 8 is raised
    // on the wrapped widget (it reaches widget subscribers only).
    virtual uint8_t GetHoverDelay() = 0;
    virtual void SetHoverDelay(uint8_t delay) = 0;

protected:
    ~IQuiMouser() = default;
};
