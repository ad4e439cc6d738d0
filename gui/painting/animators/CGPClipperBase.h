#pragma once

#include <cstdint>

#include "GP/IGPClipper.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/animators/CGPAnimatorXImpl.h"

// What every clipper shares: BeginDraw steps, turns the piece's rectangle into the frame's
// clip rectangle (ComputeClip, per kind) and begins a clip of the shape over it (bits 8-10:
// 0 rectangle, 1 round rectangle with 12 x 12 corners, 2 pie from three quarters of a turn
// to 0, 3 ellipse), intersected with the clip in force. Clippers need no transformer.
class CGPClipperBase : public CGPAnimatorXImpl<IGPClipper>
{
public:
    // IGPAnimator: clippers step in BeginDraw.
    void Arrange(IGPSurface*, CGPAnimatorFrame*) override {}
    void BeginDraw(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    void EndDraw(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    // Clips to the last clip rectangle again; the rectangle passed in plays no part.
    void Reapply(IGPSurface* surface, const CGPRect* rect, GPClipToken** token) override;
    void Unapply(IGPSurface* surface, GPClipToken* token) override;

    // IGPClipper
    uint8_t GetShape() override { return Mode(); }
    void SetShape(uint8_t shape) override;

    const CGPRect& GetLastClip() const { return m_lastClip; }

protected:
    CGPClipperBase(uint8_t direction, uint8_t curve) : CGPAnimatorXImpl<IGPClipper>(direction, curve) {}

private:
    GPClipToken* ApplyClip(IGPSurface* surface, const CGPRect& rect);

    CGPRect m_lastClip;
};
