#pragma once

#include <cstdint>

#include "GP/IGPAnimator.h"

// The counting settings every animator but the group shares. Direction: 0 in, 1 out, 2
// in-out; curve: the easing codes 0-11. The frame count is frames per run; a repeat count
// of 0xFFFF runs without end. User-interface thread only.
class IGPAnimatorX : public IGPAnimator
{
public:
    virtual uint8_t GetDirection() = 0;
    // A byte with bit 7 set gives 0, above 2 gives 2.
    virtual void SetDirection(uint8_t direction) = 0;
    virtual uint8_t GetCurve() = 0;
    // A byte with bit 7 set gives 0, above 11 gives 11.
    virtual void SetCurve(uint8_t curve) = 0;
    virtual uint16_t GetFrameCount() = 0;
    virtual void SetFrameCount(uint16_t frames) = 0;
    virtual uint16_t GetRepeatCount() = 0;
    virtual void SetRepeatCount(uint16_t repeat) = 0;
    // The start value of the first axis or the second, and its to-end flag into *toEnd
    // (may be null).
    virtual uint8_t GetStart(bool firstAxis, bool* toEnd) = 0;
    virtual void SetStart(bool firstAxis, uint8_t start, bool toEnd) = 0;

protected:
    ~IGPAnimatorX() = default;
};
