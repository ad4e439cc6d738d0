#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

// The "dropper" control: a drop target for drag-and-drop, raising drag-over (24) and drop
// (25). The order of the operations is part of the contract between separately built
// libraries.
class IQuiDropper : public IQuiControlY
{
public:
    // Borrowed: it lives in the widget.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The effect offered to dragged data over the dropper (1 when made); 0 is offered to
    // data that refuses effects.
    virtual uint16_t GetDropEffect() = 0;
    virtual void SetDropEffect(uint16_t effect) = 0;

protected:
    ~IQuiDropper() = default;
};
