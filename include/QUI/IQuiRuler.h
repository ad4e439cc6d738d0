#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "ruler" control: a slider mover with a thumb whose scale the "ruler" painter draws.
// The ruler's thickness, colour and flag are settings of that painter, reached through
// GetPainter. The order of the operations is part of the contract between separately built
// libraries.
class IQuiRuler : public IQuiControlX
{
public:
    // The ruler's painter through its painter manager, borrowed; null when none is found.
    virtual IGPPainter* GetPainter() = 0;
    // The widget's painter manager, borrowed.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The thumb's seat, borrowed.
    virtual IGPWidgetSeat* GetThumbSeat() = 0;
    // The thumb's control, borrowed; null when none (none is made).
    virtual IQuiControl* GetThumbControl() = 0;
    virtual void SetThumbControl(IQuiControl* control) = 0;
    // The effective direction: the own one, or the parent's when the own one is 2.
    virtual uint8_t GetDirection() = 0;
    // Stores the own direction byte (0 horizontal, 1 vertical, 2 inherit); asks for no
    // arrangement and no redraw.
    virtual void SetDirection(uint8_t direction) = 0;

protected:
    ~IQuiRuler() = default;
};
