#pragma once

#include "GP/IGPFontStyle.h"

// A font style of a variant for widgets not clicked and one for clicked widgets, with an optional inactive
// variant and two optional enable-state variants. Getters make the variant when absent and answer it, owned
// by the style. User-interface thread only.
class IGPClickedFontStyle : public IGPFontStyle
{
public:
    // The variant index: mouse state 0..3 for the mouse style, 0 or 1 for the others; any
    // other value gives variant 0.
    virtual CGPFont* GetFont(int index) = 0;
    // Enable state 2 for 1, 3 for 0; variant 0 for any other value and without enable-state
    // variants.
    virtual CGPFont* GetEnableFont(int stateTwo) = 0;
    // The inactive variant; variant 0 without one.
    virtual CGPFont* GetInactiveFont() = 0;

protected:
    ~IGPClickedFontStyle() = default;
};
