#pragma once

#include "GP/IGPAnimatorX.h"

// An animator that shifts, scales, zooms or turns the surface while its piece draws. On a
// surface without a transformer it pushes and pops nothing. User-interface thread only.
class IGPTransformer : public IGPAnimatorX
{
protected:
    ~IGPTransformer() = default;
};
