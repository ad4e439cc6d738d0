#pragma once

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// A font that depends on a widget's state: variants per state, merged into a font a
// painter is about to use. Counted. Arguments are borrowed. User-interface thread only.
class IGPFontStyle : public IQXVObject
{
public:
    // Merges the state's variant and the variants chained to it into the font.
    virtual void ApplyForState(WidgetStateRecord* state, CGPFont* font) = 0;
    // Merges the default variant into the font.
    virtual void ApplyDefault(CGPFont* font) = 0;
    // The variant of state a continues with the variant of state b.
    virtual void LinkVariants(WidgetStateRecord* a, WidgetStateRecord* b) = 0;

protected:
    ~IGPFontStyle() = default;
};
