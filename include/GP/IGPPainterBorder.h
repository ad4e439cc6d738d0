#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainter.h"

// The border painter kind (1002): fills the frame between its rectangle and the rectangle
// shrunk by the "edge" widths. Never opaque. Arguments are borrowed; used on the
// user-interface thread only.
class IGPPainterBorder : public IGPPainter
{
public:
    // 1002.
    virtual int32_t GetKind() = 0;
    // As IGPPainterBackground's operations of the same names.
    virtual CGPBrush* GetNormalBrush() = 0;
    virtual IGPBrushStyle* GetBrushStyle() = 0;
    virtual void SetBrushStyle(IGPBrushStyle* style) = 0;

protected:
    ~IGPPainterBorder() = default;
};
