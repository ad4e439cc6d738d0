#pragma once

#include <cstdint>

#include "GP/IGPAnimatorX.h"

// An animator that moves its piece through a flight area. User-interface thread only.
class IGPFlyer : public IGPAnimatorX
{
public:
    // The flyer's own place, valid for its life: the caller sets a seat or a fixed
    // rectangle and margins in it.
    virtual CGPRelativePlace* GetPlace() = 0;
    virtual bool IsBounce() = 0;
    virtual void SetBounce(bool bounce) = 0;
    // Steps the position within the area and writes it to *x and *y (neither null).
    virtual bool ComputePosition(int32_t* x, int32_t* y, const CGPRect* area) = 0;

protected:
    ~IGPFlyer() = default;
};
