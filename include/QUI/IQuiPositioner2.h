#pragma once

#include <cstdint>

#include "QUI/IQuiPositioner.h"

// The positioner's second interface, which every "positioner" control answers. The order of
// the operations is part of the contract between separately built libraries.
class IQuiPositioner2 : public IQuiPositioner
{
public:
    // With a painting positioner (made with a true argument): its "dragger" painter, else
    // null; borrowed.
    virtual IGPPainter* GetPainter() = 0;
    // With a painting positioner: its painter manager (borrowed), else null.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The position seat's placement mode (7 when made: centred on the offset; 0 aligned in
    // room of its own, taken into the measured size).
    virtual void SetMarkerMode(uint8_t mode) = 0;

protected:
    ~IQuiPositioner2() = default;
};
