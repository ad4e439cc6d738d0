#pragma once

#include "GP/IGPBrushStyle.h"

// A brush style of the one brush, without variants. Getters make the variant when absent and answer it,
// owned by the style. User-interface thread only.
class IGPSimpleBrushStyle : public IGPBrushStyle
{
public:
    // The one brush.
    virtual CGPBrush* GetBrush() = 0;

protected:
    ~IGPSimpleBrushStyle() = default;
};
