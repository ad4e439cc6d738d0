#pragma once

#include <cstdint>

#include "GP/IGPFader.h"
#include "gui/painting/animators/CGPAnimatorXImpl.h"

// The fader's modes.
enum FadeMode : uint8_t
{
    kFadeHorizontal = 0,
    kFadeVertical = 1,
    kFadeEven = 2,
};

// Fills the frame's fade record in BeginDraw; the surface draws the piece through it. Mode
// (bits 8-10): 0 horizontal, 1 vertical, 2 even; by position is the switch bit. See note
// [fades] in CGPFaderImpl.cpp.
class CGPFaderImpl final : public CGPAnimatorXImpl<IGPFader>
{
public:
    // A mode with bit 7 set counts as 0, above 2 as 2.
    CGPFaderImpl(uint8_t direction, uint8_t curve, uint8_t mode);

    // IGPAnimator: the fader steps in BeginDraw; the fade record is all it changes.
    void Arrange(IGPSurface*, CGPAnimatorFrame*) override {}
    void BeginDraw(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    void EndDraw(IGPSurface*, CGPAnimatorFrame*) override {}
    void Reapply(IGPSurface*, const CGPRect*, GPClipToken**) override {}
    void Unapply(IGPSurface*, GPClipToken*) override {}

    // IGPFader
    bool IsByPosition() override { return HasBit(kSwitchBit); }
    void SetByPosition(bool byPosition) override { PutBit(kSwitchBit, byPosition); }
};
