#pragma once

#include "QUI/IQuiControl.h"

// The controls that wrap one control (behaviours, most decorations and organisers).
class IQuiControlY : public IQuiControl
{
public:
    // The wrapped widget's public control; none is made for a widget without one.
    virtual IQuiControl* GetControl() = 0;
    // The control's widget becomes the wrapped widget.
    virtual void SetControl(IQuiControl* control) = 0;

protected:
    ~IQuiControlY() = default;
};
