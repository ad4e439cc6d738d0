#pragma once

#include "GP/IGPAnimatorX.h"

// An animator that fills its frame's fade record. User-interface thread only.
class IGPFader : public IGPAnimatorX
{
public:
    // By position: a horizontal or vertical fade moves its position instead of its alpha.
    virtual bool IsByPosition() = 0;
    virtual void SetByPosition(bool byPosition) = 0;

protected:
    ~IGPFader() = default;
};
