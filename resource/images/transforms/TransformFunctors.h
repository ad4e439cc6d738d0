/*
 * Gives the frame walker one small object per operation: the constructor stores the call's
 * parameters, and Apply, run once per frame, uses them unchanged on each frame. The base's
 * destructor is protected and not virtual, so these objects cannot be deleted through a base
 * pointer.
 */
#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "resource/images/transforms/CLQImageTransformer.h"

// The per-frame operations of CLQImageTransformer, each holding its call's parameters.

namespace itfGray {

class CTransformGrayer final : public CLQImageTransformer::CTransformFunctor
{
public:
    CTransformGrayer(int8_t factor, uint8_t effect) : m_factor(factor), m_effect(effect) {}
    bool Apply(IGPBitmap* frame, IGPBitmap** result) override;

private:
    int8_t m_factor;
    uint8_t m_effect;
};

} // namespace itfGray

namespace itfEnhancement {

// Works in place and makes nothing: always answers false.
class CTransformHistogramer final : public CLQImageTransformer::CTransformFunctor
{
public:
    explicit CTransformHistogramer(uint8_t gray) : m_gray(gray) {}
    bool Apply(IGPBitmap* frame, IGPBitmap** result) override;

private:
    // Held as a number; Apply takes any value but 0 as true.
    uint8_t m_gray;
};

} // namespace itfEnhancement

namespace itfRotate {

class CTransformRotater final : public CLQImageTransformer::CTransformFunctor
{
public:
    CTransformRotater(const CGPRect& rect, float angle, uint32_t fill)
        : m_rect(rect), m_angle(angle), m_fill(fill)
    {
    }
    bool Apply(IGPBitmap* frame, IGPBitmap** result) override;

private:
    // A copy, so the caller's rectangle need not outlive the constructor call.
    CGPRect m_rect;
    float m_angle;
    uint32_t m_fill;
};

} // namespace itfRotate

namespace itfZoom {

class CTransformZoomer final : public CLQImageTransformer::CTransformFunctor
{
public:
    CTransformZoomer(const CGPRect& rect, int32_t width, int32_t height)
        : m_rect(rect), m_width(width), m_height(height)
    {
    }
    bool Apply(IGPBitmap* frame, IGPBitmap** result) override;

private:
    CGPRect m_rect;
    // The size asked of ZoomPicture for each frame, whatever size the frame has.
    int32_t m_width;
    int32_t m_height;
};

} // namespace itfZoom
