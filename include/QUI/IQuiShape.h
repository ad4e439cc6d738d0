#pragma once

#include <cstdint>

#include "QUI/IQuiControlX.h"

class IGPShapeLimner;

// The "shape" control: a drawing recorded by a shape limner, sized from the drawing's
// extent or fixed per axis. The order of the operations is part of the contract between
// separately built libraries.
class IQuiShape : public IQuiControlX
{
public:
    // The recorder of the drawing, borrowed.
    virtual IGPShapeLimner* GetShapeLimner() = 0;
    // The size byte of the horizontal (true) or vertical (false) axis: below 2 the axis is
    // measured from the drawing, 2 or more it measures 0.
    virtual uint8_t GetSizeMode(bool horizontal) = 0;
    virtual void SetSizeMode(bool horizontal, uint8_t mode) = 0;

protected:
    ~IQuiShape() = default;
};
