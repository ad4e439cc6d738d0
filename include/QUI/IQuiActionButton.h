#pragma once

#include "QUI/IQuiButton.h"

class IQuiActionButtonBinding;

// The "action_button" control: a button that also steps its bound targets when it fires.
// The order of the operations is part of the contract between separately built libraries.
class IQuiActionButton : public IQuiButton
{
public:
    // The binding mix-in of the control, borrowed: it lives as long as the control.
    virtual IQuiActionButtonBinding* GetBinding() = 0;
    // Set: the button fires on a double click and not on a single one.
    virtual bool GetFireOnDoubleClick() = 0;
    virtual void SetFireOnDoubleClick(bool onDoubleClick) = 0;

protected:
    ~IQuiActionButton() = default;
};
