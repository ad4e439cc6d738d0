#pragma once

#include "GP/ForwardGP.h"

// A style sheet: the font style and the brush style a range of widgets draws with. The
// getters answer the sheet's own style, borrowed (null when none is set); a setter takes a
// reference to the new style (null clears) and releases the old one. Not counted: the
// holder deletes the sheet, which releases both styles. User-interface thread only.
class IGPStyleSheet
{
public:
    virtual IGPFontStyle* GetFontStyle() = 0;
    virtual void SetFontStyle(IGPFontStyle* style) = 0;
    virtual IGPBrushStyle* GetBrushStyle() = 0;
    virtual void SetBrushStyle(IGPBrushStyle* style) = 0;
    virtual ~IGPStyleSheet() = default;
};
