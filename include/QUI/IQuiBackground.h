#pragma once

#include "GP/ForwardGP.h"
#include "QUI/IQuiBuddy.h"

// The "background" control: a buddy that paints a background under its wrapped control.
// The order of the operations is part of the contract between separately built libraries.
class IQuiBackground : public IQuiBuddy
{
public:
    // The background painter in use, borrowed; null when the painter is of another kind.
    virtual IGPPainter* GetPainter() = 0;
    // The widget's painter manager (its provider list), borrowed for the control's life.
    virtual IGPPainterManager* GetPainterManager() = 0;

protected:
    ~IQuiBackground() = default;
};
