#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The dragger painter kind (1017): rubber bands, drag outlines, splitter bars and the
// sizing frame, picked by the "style" parameter. Used on the user-interface thread only.
class IGPPainterDragger : public IGPPainter
{
public:
    // 1017.
    virtual int32_t GetKind() = 0;
    // The colour of outlines and splitter bars.
    virtual uint32_t GetColor() = 0;
    virtual void SetColor(uint32_t color) = 0;

protected:
    virtual ~IGPPainterDragger() = default;
};
