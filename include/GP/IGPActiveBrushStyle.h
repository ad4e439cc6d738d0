#pragma once

#include "GP/IGPBrushStyle.h"

// A brush style of a variant for active and one for inactive windows. Getters make the variant when absent
// and answer it, owned by the style. User-interface thread only.
class IGPActiveBrushStyle : public IGPBrushStyle
{
public:
    // 1 gives variant 0, 0 variant 1, any other value variant 0.
    virtual CGPBrush* GetBrush(int active) = 0;

protected:
    ~IGPActiveBrushStyle() = default;
};
