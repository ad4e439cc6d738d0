#pragma once

#include "QXV/IQXVObject.h"

// A font style: what a style sheet hands the painters for drawing text. Counted;
// the painter library makes the styles. User-interface thread only.
class IGPFontStyle : public IQXVObject
{
protected:
    ~IGPFontStyle() = default;
};
