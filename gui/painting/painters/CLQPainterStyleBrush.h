#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPBrushStyle.h"
#include "common/object/RefPtr.h"

// The part of brush-filled painters that picks their brush by the widget's state: the
// painter's own brush style, the window's style-sheet stack, and opaque white when neither
// says anything. See FillWithStyle for the rule. User-interface thread only.
class CLQPainterStyleBrush
{
public:
    // Resets the brush to no kind, lets the state's style-sheet stack apply its brush styles
    // with the painter's own style as the extra one (without a stack, the own style alone)
    // and makes the brush opaque white when nothing gave it a kind or a colour. The state
    // is borrowed; null reads as an all-zero record without a stack.
    void ApplyBrush(WidgetStateRecord* state, CGPBrush* brush);
    // ApplyBrush, then fills the rectangle: a non-zero gridding object and the over-scroller
    // flag go to the brush, and a bitmap brush (kind 3) is clipped to the rectangle.
    void FillWithStyle(IGPSurface* surface, WidgetStateRecord* state, const CGPRect* rect, CGPBrush* brush,
                       uintptr_t gridding, bool overScroller);
    // The normal brush of the own style, made as a simple brush style first when none is
    // set; null when memory runs out. Belongs to the style.
    CGPBrush* GetNormalBrush();

    IGPBrushStyle* GetBrushStyle() const { return m_brushStyle.Get(); }
    // Counted replace; null drops the style.
    void SetBrushStyle(IGPBrushStyle* style) { m_brushStyle = style; }

private:
    RefPtr<IGPBrushStyle> m_brushStyle;
};
