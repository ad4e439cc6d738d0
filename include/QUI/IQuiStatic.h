#pragma once

#include <cstdint>

#include "QUI/IQuiTextBase.h"

class IGPPainterStatic;

// The "static" control: read-only text, single- or multi-line. The order of the operations
// is part of the contract between separately built libraries.
class IQuiStatic : public IQuiTextBase
{
public:
    // The static widget's painter when it is a static painter, else null; borrowed.
    virtual IGPPainterStatic* GetStaticPainter() = 0;
    // The highlight colour of the text (the engine's highlight setting); the control
    // redraws. Placed last so that earlier slots keep their places.
    virtual void SetHighlightColor(uint32_t color) = 0;

protected:
    ~IQuiStatic() = default;
};
