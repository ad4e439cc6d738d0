#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "separator" control: a line of a fixed length per axis between other controls. The
// order of the operations is part of the contract between separately built libraries.
class IQuiSeparator : public IQuiControlX
{
public:
    // The "separator" painter, borrowed; null when none is found.
    virtual IGPPainter* GetPainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The effective direction: the own one, or the parent's when the own one is 2.
    virtual uint8_t GetDirection() = 0;
    // 0 horizontal, 1 vertical, 2 the parent's.
    virtual void SetDirection(uint8_t direction) = 0;
    // The width (true) or height (false) the separator measures.
    virtual uint8_t GetLength(bool horizontal) = 0;
    virtual void SetLength(bool horizontal, uint8_t length) = 0;

protected:
    ~IQuiSeparator() = default;
};
