#pragma once

#include "GP/IGPBrushStyle.h"

// A brush style of 192 variants, one per combination of mouse state, selection, focus, click, window activity
// and enable state. Getters make the variant when absent and answer it, owned by the style. User-interface
// thread only.
class IGPFullBrushStyle : public IGPBrushStyle
{
public:
    // The variant the state picks; a null state is an all-zero record.
    virtual CGPBrush* GetBrush(WidgetStateRecord* state) = 0;

protected:
    ~IGPFullBrushStyle() = default;
};
