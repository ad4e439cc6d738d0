#pragma once

#include "QXV/IQXVObjectRef.h"

class IQuiControl;

// Implemented by the application and subscribed to the overlay manager under a location.
// The manager keeps no reference: unsubscribe a listener before it goes. The reported
// control is borrowed for the call, null when the overlay has no public control.
class IQuiOverlayListener : public IQXVObjectRef
{
public:
    // In each horizontal arrangement pass until the overlay's first vertical pass.
    virtual void OnFirstReport(IQuiControl* overlay) = 0;
    // In that vertical pass, once; the overlay then counts as announced.
    virtual void OnSecondReport(IQuiControl* overlay) = 0;

protected:
    ~IQuiOverlayListener() = default;
};
