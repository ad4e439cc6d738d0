#pragma once

#include "GP/IGPBrushStyle.h"

// A brush style of 32 variants: mouse state, selection and focus in an active window, clicked, enable states,
// and an inactive window. Getters make the variant when absent and answer it, owned by the style.
// User-interface thread only.
class IGPMostBrushStyle : public IGPBrushStyle
{
public:
    // Variant mouse + 4 x selected + 8 x focused; a mouse state outside 0..3 counts as 0, a
    // selected or focused other than 0 or 1 gives variant 0, as in every getter below.
    virtual CGPBrush* GetBrush(int mouse, int selected, int focused) = 0;
    // The same with selected and focused 0.
    virtual CGPBrush* GetMouseBrush(int mouse) = 0;
    // Variant 16 + selected + 2 x focused.
    virtual CGPBrush* GetClickedBrush(int selected, int focused) = 0;
    // Variant 20 + selected for enable state 2 (stateTwo non-zero), else 22 + selected.
    virtual CGPBrush* GetEnableBrush(int stateTwo, int selected) = 0;
    // Variant 24 + selected + 2 x focused.
    virtual CGPBrush* GetInactiveBrush(int selected, int focused) = 0;
    // Variant 28 + selected for enable state 2 (stateTwo non-zero), else 30 + selected.
    virtual CGPBrush* GetInactiveEnableBrush(int stateTwo, int selected) = 0;

protected:
    ~IGPMostBrushStyle() = default;
};
