#pragma once

#include "GP/IGPFontStyle.h"

// A font style of the one font, without variants. Getters make the variant when absent and answer it,
// owned by the style. User-interface thread only.
class IGPSimpleFontStyle : public IGPFontStyle
{
public:
    // The one font.
    virtual CGPFont* GetFont() = 0;

protected:
    ~IGPSimpleFontStyle() = default;
};
