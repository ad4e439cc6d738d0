#pragma once

#include <cstdint>

#include "GP/IGPTransformer.h"
#include "gui/painting/animators/CGPAnimatorXImpl.h"

// The four transformers: Arrange steps and eases the frame's shift, scale, zoom or angle
// and grows the piece's rectangle to what the change covers; BeginDraw applies it to the
// surface's transformer and remembers it, EndDraw and Unapply take it back, Reapply applies
// the remembered one again. A surface without a transformer (a recording surface) is left
// alone. See note [transformers] in CGPTransformers.cpp. Made by the animator factory with
// one reference.
class CGPTransformerBase : public CGPAnimatorXImpl<IGPTransformer>
{
public:
    // IGPAnimator: Arrange steps, per kind; these apply what it computed.
    void BeginDraw(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    void EndDraw(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    void Reapply(IGPSurface* surface, const CGPRect* rect, GPClipToken** token) override;
    void Unapply(IGPSurface* surface, GPClipToken* token) override;

protected:
    // mode: its low 3 bits; 0 horizontal, 1 vertical, other both axes.
    CGPTransformerBase(uint8_t direction, uint8_t curve, uint8_t mode);
    // Each axis eased from its start value to its end (the to-end bit's full value, else
    // 0), or left at full where the mode does not move it.
    double EaseAxis(bool firstAxis, int32_t startValue, int32_t full) const;

private:
    // Keeps what the frame says to apply.
    virtual void Remember(const CGPAnimatorFrame& frame) = 0;
    // Applies what was remembered about the rectangle (the piece's own before this frame's
    // change, or the drawing rectangle given to Reapply; may be null), and takes it back.
    virtual void Apply(IGPSurfaceTransformer* transformer, const CGPRect* rect) = 0;
    virtual void Remove(IGPSurfaceTransformer* transformer) = 0;
};

// Shifts the piece in from its start fraction (type 1 vertically, 7 on both axes).
class CGPTransformerTransplate final : public CGPTransformerBase
{
public:
    CGPTransformerTransplate(uint8_t direction, uint8_t curve, uint8_t mode)
        : CGPTransformerBase(direction, curve, mode)
    {
    }
    void Arrange(IGPSurface* surface, CGPAnimatorFrame* frame) override;

private:
    void Remember(const CGPAnimatorFrame& frame) override;
    void Apply(IGPSurfaceTransformer* transformer, const CGPRect* rect) override;
    void Remove(IGPSurfaceTransformer* transformer) override;

    int16_t m_offset[2] = {0, 0};
};

// Scales the drawing in percent about the surface's scale centre.
class CGPTransformerScale final : public CGPTransformerBase
{
public:
    CGPTransformerScale(uint8_t direction, uint8_t curve, uint8_t mode)
        : CGPTransformerBase(direction, curve, mode)
    {
    }
    void Arrange(IGPSurface* surface, CGPAnimatorFrame* frame) override;

private:
    void Remember(const CGPAnimatorFrame& frame) override;
    void Apply(IGPSurfaceTransformer* transformer, const CGPRect* rect) override;
    void Remove(IGPSurfaceTransformer* transformer) override;

    uint8_t m_percent[2] = {100, 100};
};

// Zooms the drawing about the piece's centre.
class CGPTransformerZoom final : public CGPTransformerBase
{
public:
    CGPTransformerZoom(uint8_t direction, uint8_t curve, uint8_t mode)
        : CGPTransformerBase(direction, curve, mode)
    {
    }
    void Arrange(IGPSurface* surface, CGPAnimatorFrame* frame) override;

private:
    void Remember(const CGPAnimatorFrame& frame) override;
    void Apply(IGPSurfaceTransformer* transformer, const CGPRect* rect) override;
    void Remove(IGPSurfaceTransformer* transformer) override;

    uint8_t m_percent[2] = {100, 100};
};

// Turns the drawing about the piece's centre.
class CGPTransformerRotate final : public CGPTransformerBase
{
public:
    CGPTransformerRotate(uint8_t direction, uint8_t curve) : CGPTransformerBase(direction, curve, 0) {}
    void Arrange(IGPSurface* surface, CGPAnimatorFrame* frame) override;

private:
    void Remember(const CGPAnimatorFrame& frame) override;
    void Apply(IGPSurfaceTransformer* transformer, const CGPRect* rect) override;
    void Remove(IGPSurfaceTransformer* transformer) override;

    float m_angle = 0.0f;
};
