#pragma once

#include "GP/IGPFontStyle.h"

// A font style of a variant for active and one for inactive windows. Getters make the variant when absent and
// answer it, owned by the style. User-interface thread only.
class IGPActiveFontStyle : public IGPFontStyle
{
public:
    // 1 gives variant 0, 0 variant 1, any other value variant 0.
    virtual CGPFont* GetFont(int active) = 0;

protected:
    ~IGPActiveFontStyle() = default;
};
