#pragma once

#include "QUI/IQuiControlY.h"

class CQuiRadioChooser;

// The "radio_group" control: wraps one control and reports the selection of its radio
// chooser as its state; made with a chooser. The order of the operations is part of the
// contract between separately built libraries.
class IQuiRadioGroup : public IQuiControlY
{
public:
    // The held chooser, borrowed; null when none.
    virtual CQuiRadioChooser* GetChooser() = 0;
    // The widget takes the chooser's group (none for null); the control then holds the new
    // chooser (a reference) and releases the old one.
    virtual void SetChooser(CQuiRadioChooser* chooser) = 0;

protected:
    ~IQuiRadioGroup() = default;
};
