#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The ruler painter kind (1021): tick marks every 4 pixels and a number every 40. Used on
// the user-interface thread only.
class IGPPainterRuler : public IGPPainter
{
public:
    // 1021.
    virtual int32_t GetKind() = 0;
    // The colour of ticks, numbers and the base line.
    virtual uint32_t GetColor() = 0;
    virtual void SetColor(uint32_t color) = 0;
    // The full tick length, 0..0x7FFFFFFF.
    virtual int32_t GetTickLength() = 0;
    // A negative length stores 0x7FFFFFFF.
    virtual void SetTickLength(int32_t length) = 0;
    // Whether a base line runs along the bottom edge.
    virtual bool GetBaseLine() = 0;
    virtual void SetBaseLine(bool draw) = 0;

protected:
    virtual ~IGPPainterRuler() = default;
};
