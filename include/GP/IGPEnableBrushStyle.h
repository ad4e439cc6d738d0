#pragma once

#include "GP/IGPBrushStyle.h"

// A brush style of a normal variant and one for each of the enable states 2 and 3. Getters make the variant
// when absent and answer it, owned by the style. User-interface thread only.
class IGPEnableBrushStyle : public IGPBrushStyle
{
public:
    // State 2 gives variant 1, 3 variant 2, any other value variant 0.
    virtual CGPBrush* GetBrush(int state) = 0;

protected:
    ~IGPEnableBrushStyle() = default;
};
