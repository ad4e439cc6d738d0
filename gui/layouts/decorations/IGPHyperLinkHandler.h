#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"

class CGPPoint;
class IQXVObject;

// Asked first when a hyperlink is clicked. Counted; user-interface thread only.
class IGPHyperLinkHandler : public IQXVObjectRef
{
public:
    // point: the click relative to the link widget (borrowed for the call); width and
    // height: the widget's; extra: the input's extra value. Answers an object that takes
    // the click over (borrowed, told 1 through Notify), or null to let the link open.
    virtual IQXVObject* OnLinkClick(const CGPPoint* point, int32_t width, int32_t height,
                                    uintptr_t extra) = 0;

protected:
    ~IGPHyperLinkHandler() = default;
};
