#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiBuddy.h"

// The "shadow" control: a buddy that draws a shadow beside its wrapped control. The order
// of the operations is part of the contract between separately built libraries. Setters
// neither arrange nor redraw.
class IQuiShadow : public IQuiBuddy
{
public:
    // The shadow painter in use, borrowed; null without one.
    virtual IGPPainter* GetPainter() = 0;
    // Borrowed for the control's life.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The shadow widths on each side.
    virtual void SetEdges(int16_t left, int16_t top, int16_t right, int16_t bottom) = 0;
    // SetEdges(horizontal, vertical, horizontal, vertical).
    virtual void SetEdgesHV(int16_t horizontal, int16_t vertical) = 0;

protected:
    ~IQuiShadow() = default;
};
