#pragma once

#include "QXV/IQXVObject.h"

// A brush style: what a style sheet hands the painters for filling areas. Counted;
// the painter library makes the styles. User-interface thread only.
class IGPBrushStyle : public IQXVObject
{
protected:
    ~IGPBrushStyle() = default;
};
