#pragma once

#include "GP/IGPFontStyle.h"

// A font style of 32 variants: mouse state, selection and focus in an active window, clicked, enable states,
// and an inactive window. Getters make the variant when absent and answer it, owned by the style.
// User-interface thread only.
class IGPMostFontStyle : public IGPFontStyle
{
public:
    // Variant mouse + 4 x selected + 8 x focused; a mouse state outside 0..3 counts as 0, a
    // selected or focused other than 0 or 1 gives variant 0, as in every getter below.
    virtual CGPFont* GetFont(int mouse, int selected, int focused) = 0;
    // The same with selected and focused 0.
    virtual CGPFont* GetMouseFont(int mouse) = 0;
    // Variant 16 + selected + 2 x focused.
    virtual CGPFont* GetClickedFont(int selected, int focused) = 0;
    // Variant 20 + selected for enable state 2 (stateTwo non-zero), else 22 + selected.
    virtual CGPFont* GetEnableFont(int stateTwo, int selected) = 0;
    // Variant 24 + selected + 2 x focused.
    virtual CGPFont* GetInactiveFont(int selected, int focused) = 0;
    // Variant 28 + selected for enable state 2 (stateTwo non-zero), else 30 + selected.
    virtual CGPFont* GetInactiveEnableFont(int stateTwo, int selected) = 0;

protected:
    ~IGPMostFontStyle() = default;
};
