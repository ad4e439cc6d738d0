#pragma once

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// A brush that depends on a widget's state: variants per state, merged into a brush a
// painter is about to use. Counted. Arguments are borrowed; the brush answered belongs to
// the style. User-interface thread only.
class IGPBrushStyle : public IQXVObject
{
public:
    // The default variant, made when absent.
    virtual CGPBrush* GetNormalBrush() = 0;
    // The variant of state a continues with the variant of state b.
    virtual void LinkVariants(WidgetStateRecord* a, WidgetStateRecord* b) = 0;
    // Merges the state's variant and the variants chained to it into the brush.
    virtual void ApplyForState(WidgetStateRecord* state, CGPBrush* brush) = 0;
    // Merges the default variant into the brush.
    virtual void ApplyDefault(CGPBrush* brush) = 0;

protected:
    ~IGPBrushStyle() = default;
};
