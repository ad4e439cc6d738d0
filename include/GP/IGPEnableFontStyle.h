#pragma once

#include "GP/IGPFontStyle.h"

// A font style of a normal variant and one for each of the enable states 2 and 3. Getters make the variant
// when absent and answer it, owned by the style. User-interface thread only.
class IGPEnableFontStyle : public IGPFontStyle
{
public:
    // State 2 gives variant 1, 3 variant 2, any other value variant 0.
    virtual CGPFont* GetFont(int state) = 0;

protected:
    ~IGPEnableFontStyle() = default;
};
