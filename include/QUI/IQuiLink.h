#pragma once

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "link" control: draws a connection between two other controls of the window. It
// keeps their widgets without references; a linked widget that goes is forgotten, and a
// link missing either draws nothing. The order of the operations is part of the contract
// between separately built libraries.
class IQuiLink : public IQuiControlX
{
public:
    // The "link" painter, borrowed; null when none is found.
    virtual IGPPainter* GetPainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The linked controls, borrowed; null when unset or when the widget has no control.
    virtual IQuiControl* GetFirstControl() = 0;
    virtual IQuiControl* GetSecondControl() = 0;
    // Null clears the end.
    virtual void SetFirstControl(IQuiControl* control) = 0;
    virtual void SetSecondControl(IQuiControl* control) = 0;

protected:
    ~IQuiLink() = default;
};
