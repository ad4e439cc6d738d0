#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/painting/animators/CGPAnimatorX.h"

// The object base and the IGPAnimatorX operations of an animator over its counting core;
// Interface is IGPFlyer, IGPClipper, IGPFader or IGPTransformer. The last Release deletes
// the animator through the core's virtual destructor.
template <typename Interface>
class CGPAnimatorXImpl : public CLQRefCountImpl<CGPAnimatorXImpl<Interface>, CLQObjectImpl<Interface>>,
                         public CGPAnimatorX
{
public:
    bool IsFinished() override { return IsDone(); }
    uint8_t GetDirection() override { return Direction(); }
    void SetDirection(uint8_t direction) override { PutDirection(direction); }
    uint8_t GetCurve() override { return Curve(); }
    void SetCurve(uint8_t curve) override { PutCurve(curve); }
    uint16_t GetFrameCount() override { return FramesPerRun(); }
    void SetFrameCount(uint16_t frames) override { PutFramesPerRun(frames); }
    uint16_t GetRepeatCount() override { return RepeatCount(); }
    void SetRepeatCount(uint16_t repeat) override { PutRepeatCount(repeat); }
    uint8_t GetStart(bool firstAxis, bool* toEnd) override
    {
        if (toEnd != nullptr)
            *toEnd = HasBit(firstAxis ? kFirstToEndBit : kSecondToEndBit);
        return Start(firstAxis);
    }
    void SetStart(bool firstAxis, uint8_t start, bool toEnd) override
    {
        PutStart(firstAxis, start);
        PutBit(firstAxis ? kFirstToEndBit : kSecondToEndBit, toEnd);
    }

protected:
    CGPAnimatorXImpl(uint8_t direction, uint8_t curve) : CGPAnimatorX(direction, curve) {}

private:
    friend class CLQRefCountImpl<CGPAnimatorXImpl<Interface>, CLQObjectImpl<Interface>>;
};
