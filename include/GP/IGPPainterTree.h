#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The tree painter ("tree"): the connecting lines of one node of a tree layout, in four
// layouts (horizontal or vertical growth, row or column mode) and two line styles. The
// node's flags and rectangles come in the parameters. User-interface thread only.
class IGPPainterTree : public IGPPainter
{
public:
    // 1019.
    virtual int32_t GetKind() = 0;
    // The line colour; 0xFF0000C0 by default.
    virtual uint32_t GetColor() = 0;
    virtual void SetColor(uint32_t color) = 0;
    // Every line drawn twice, the second one pixel beside the first; false by default.
    virtual bool GetDoubleLines() = 0;
    virtual void SetDoubleLines(bool doubleLines) = 0;
    // 1 (default) the connector style, 2 nothing, anything else the stub style.
    virtual uint8_t GetLineStyle() = 0;
    virtual void SetLineStyle(uint8_t style) = 0;
    // The stub style's offset; its length through the pointer when it is not null.
    virtual uint8_t GetStubOffset(uint8_t* length) = 0;
    virtual void SetStubOffset(uint8_t offset, uint8_t length) = 0;

protected:
    virtual ~IGPPainterTree() = default;
};
