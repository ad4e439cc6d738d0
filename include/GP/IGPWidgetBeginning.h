#pragma once

#include "QXV/IQXVObjectRef.h"

// Work a layout leaves in the arrange context's beginnings during a pass, to be run after
// it. Counted. User-interface thread only.
class IGPWidgetBeginning : public IQXVObjectRef
{
public:
    virtual void Run() = 0;

protected:
    ~IGPWidgetBeginning() = default;
};
