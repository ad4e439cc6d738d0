#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "pages" control: one content control cut into pages that follow each other in a
// direction, with intervals between them, an alignment on each axis and a scale. The setters
// only store their value: a change shows at the next arrangement of the window. The order
// of the operations is part of the contract between separately built libraries.
class IQuiPages : public IQuiControlX
{
public:
    // The "page" painter when the painter manager finds one of its kind, else null; borrowed.
    virtual IGPPainter* GetPainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The content's control, borrowed; null when it has none (none is made).
    virtual IQuiControl* GetControl() = 0;
    virtual void SetControl(IQuiControl* control) = 0;
    // The effective direction: the own one, or the parent's when the own one is 2.
    virtual uint8_t GetDirection() = 0;
    virtual void SetDirection(uint8_t direction) = 0;
    virtual int16_t GetHorzInterval() = 0;
    virtual void SetHorzInterval(int16_t interval) = 0;
    virtual int16_t GetVertInterval() = 0;
    virtual void SetVertInterval(int16_t interval) = 0;
    // The horizontal (true) or vertical (false) alignment of the pages.
    virtual uint8_t GetPagesAlign(bool horizontal) = 0;
    virtual void SetPagesAlign(bool horizontal, uint8_t align) = 0;
    virtual int8_t GetScalePercent() = 0;
    // Clamped to 0..100.
    virtual void SetScalePercent(int32_t percent) = 0;

protected:
    ~IQuiPages() = default;
};
