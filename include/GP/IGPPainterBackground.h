#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainter.h"

// The background painter kind (1001): fills its rectangle with a brush that its own brush
// style and the window's style sheets pick for the widget's state. IsOpaque answers the
// opaque flag. Arguments are borrowed; used on the user-interface thread only.
class IGPPainterBackground : public IGPPainter
{
public:
    // 1001.
    virtual int32_t GetKind() = 0;
    // False: the painter draws nothing and reports itself not opaque.
    virtual void SetOpaque(bool opaque) = 0;
    // The normal-state brush of the brush style, which is made as a simple brush style first
    // when none is set. Belongs to the style; null when memory runs out.
    virtual CGPBrush* GetNormalBrush() = 0;
    // The brush style, borrowed; null when none is set.
    virtual IGPBrushStyle* GetBrushStyle() = 0;
    // Counted replace; null drops the style.
    virtual void SetBrushStyle(IGPBrushStyle* style) = 0;
    // Whether the "gridding" and "over_scroller" parameters reach the brush.
    virtual bool GetUseGridding() = 0;
    virtual void SetUseGridding(bool use) = 0;

protected:
    ~IGPPainterBackground() = default;
};
