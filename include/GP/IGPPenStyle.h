#pragma once

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// A pen that depends on a widget's state, made by the painter library. Counted. Arguments
// are borrowed; the pen answered belongs to the style. User-interface thread only.
class IGPPenStyle : public IQXVObject
{
public:
    // The default variant.
    virtual CGPPen* GetNormalPen() = 0;
    // Merges the state's variant into the pen.
    virtual void ApplyForState(WidgetStateRecord* state, CGPPen* pen) = 0;
    // Merges the default variant into the pen.
    virtual void ApplyDefault(CGPPen* pen) = 0;

protected:
    ~IGPPenStyle() = default;
};
