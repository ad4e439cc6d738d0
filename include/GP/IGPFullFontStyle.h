#pragma once

#include "GP/IGPFontStyle.h"

// A font style of 192 variants, one per combination of mouse state, selection, focus, click, window activity
// and enable state. Getters make the variant when absent and answer it, owned by the style. User-interface
// thread only.
class IGPFullFontStyle : public IGPFontStyle
{
public:
    // The variant the state picks; a null state is an all-zero record.
    virtual CGPFont* GetFont(WidgetStateRecord* state) = 0;

protected:
    ~IGPFullFontStyle() = default;
};
