#pragma once

#include "QXV/IQXVObject.h"

class IGPActionButtonExpand;

// What an expand button is bound to: told the button's state whenever it is set. Pointers
// are borrowed for the call. User-interface thread only.
class IGPActionButtonSubject : public IQXVObject
{
public:
    // open: the state the button now has.
    virtual void OnButtonState(IGPActionButtonExpand* button, bool open) = 0;

protected:
    ~IGPActionButtonSubject() = default;
};
