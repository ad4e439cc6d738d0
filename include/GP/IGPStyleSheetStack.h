#pragma once

#include "GP/ForwardGP.h"

// The window's stack of font, brush and pen styles that apply to the part of the widget
// tree being arranged or drawn; painters ask it to apply them. Arguments are borrowed for
// the call. User-interface thread only.
class IGPStyleSheetStack
{
public:
    // Apply the stacked styles, and the extra style (may be null) above them, for the state
    // to the target.
    virtual void ApplyFontStyles(WidgetStateRecord* state, CGPFont* font, IGPFontStyle* extra) = 0;
    virtual void ApplyBrushStyles(WidgetStateRecord* state, CGPBrush* brush, IGPBrushStyle* extra) = 0;
    virtual void ApplyPenStyles(WidgetStateRecord* state, CGPPen* pen, IGPPenStyle* extra) = 0;
    virtual ~IGPStyleSheetStack() = default;
};
