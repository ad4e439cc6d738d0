#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiBuddy.h"

// The "border" control: a buddy that draws a border around its wrapped control. The order
// of the operations is part of the contract between separately built libraries. Setters
// neither arrange nor redraw.
class IQuiBorder : public IQuiBuddy
{
public:
    // The border painter in use, borrowed; null when the painter is of another kind.
    virtual IGPPainter* GetPainter() = 0;
    // Borrowed for the control's life.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The border widths.
    virtual void SetEdges(int16_t left, int16_t top, int16_t right, int16_t bottom) = 0;
    // SetEdges(horizontal, vertical, horizontal, vertical).
    virtual void SetEdgesHV(int16_t horizontal, int16_t vertical) = 0;

protected:
    ~IQuiBorder() = default;
};
