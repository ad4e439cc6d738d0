#include "gui/painting/animators/CGPTransformers.h"

#include <algorithm>
#include <cmath>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceTransformer.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"
#include "gui/painting/animators/EaseValue.h"

// note [transformers]
// With w and h the current rectangle's size and E the eased value:
//   shift:  each moving axis eases from start/255 of the size to the size (to-end) or 0;
//           the offsets are what is left to go (eased − size), and the work rectangle
//           moved by them becomes the current one.
//   scale:  percents ease from the start value to 100 (to-end) or 0; the current rectangle
//           is scaled about the surface's scale centre ((0, 0) without a transformer) and
//           grown by 2 on every side.
//   zoom:   percents as for the scale; the work rectangle grows by half the size times
//           the factor plus 1.5 on each side and becomes the current one.
//   rotate: the angle eases from start·360/255 to 360 (to-end) or 0 degrees; the work
//           rectangle grows to the square that holds the turning piece.

namespace {

constexpr int32_t kFullPercent = 100;

IGPSurfaceTransformer* TransformerOf(IGPSurface* surface)
{
    return surface != nullptr ? surface->GetTransformer() : nullptr;
}

uint8_t ToByte(double value)
{
    return static_cast<uint8_t>(std::clamp(TruncateToInt(value), 0, 255));
}

int16_t ToShort(int64_t value)
{
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

enum MoveMode : uint8_t
{
    kMoveHorizontal = 0,
    kMoveVertical = 1,
};

} // namespace

CGPTransformerBase::CGPTransformerBase(uint8_t direction, uint8_t curve, uint8_t mode)
    : CGPAnimatorXImpl<IGPTransformer>(direction, curve)
{
    PutMode(mode & 0x07);
}

void CGPTransformerBase::BeginDraw(IGPSurface* surface, CGPAnimatorFrame* frame)
{
    IGPSurfaceTransformer* transformer = TransformerOf(surface);
    if (transformer == nullptr || frame == nullptr)
        return;
    Remember(*frame);
    Apply(transformer, &frame->previous);
}

void CGPTransformerBase::EndDraw(IGPSurface* surface, CGPAnimatorFrame* frame)
{
    if (frame != nullptr)
        Unapply(surface, nullptr);
}

void CGPTransformerBase::Reapply(IGPSurface* surface, const CGPRect* rect, GPClipToken**)
{
    if (IGPSurfaceTransformer* transformer = TransformerOf(surface))
        Apply(transformer, rect);
}

void CGPTransformerBase::Unapply(IGPSurface* surface, GPClipToken*)
{
    if (IGPSurfaceTransformer* transformer = TransformerOf(surface))
        Remove(transformer);
}

double CGPTransformerBase::EaseAxis(bool firstAxis, int32_t startValue, int32_t full) const
{
    const bool moves = firstAxis ? Mode() != kMoveVertical : Mode() != kMoveHorizontal;
    if (!moves)
        return full;
    const int32_t end = HasBit(firstAxis ? kFirstToEndBit : kSecondToEndBit) ? full : 0;
    return Ease(startValue, end - startValue);
}

void CGPTransformerTransplate::Arrange(IGPSurface*, CGPAnimatorFrame* frame)
{
    if (frame == nullptr || !Step())
        return;
    const int32_t w = frame->current.Width();
    const int32_t h = frame->current.Height();
    const auto startX = static_cast<int32_t>(Start(true) * static_cast<int64_t>(w) / 255);
    const auto startY = static_cast<int32_t>(Start(false) * static_cast<int64_t>(h) / 255);
    const int64_t x = TruncateToInt(EaseAxis(true, startX, w));
    const int64_t y = TruncateToInt(EaseAxis(false, startY, h));
    frame->offsetX = ToShort(x - w);
    frame->offsetY = ToShort(y - h);
    frame->work.Offset(frame->offsetX, frame->offsetY);
    frame->current = frame->work;
}

void CGPTransformerScale::Arrange(IGPSurface* surface, CGPAnimatorFrame* frame)
{
    if (frame == nullptr || !Step())
        return;
    const double x = EaseAxis(true, Start(true), kFullPercent);
    const double y = EaseAxis(false, Start(false), kFullPercent);
    frame->scaleX = ToByte(x);
    frame->scaleY = ToByte(y);
    int centreX = 0;
    int centreY = 0;
    if (IGPSurfaceTransformer* transformer = TransformerOf(surface))
        transformer->GetScaleCentre(&centreX, &centreY);
    frame->current.Scale(static_cast<float>(x / kFullPercent), static_cast<float>(y / kFullPercent), centreX,
                         centreY);
    frame->current.InflateXY(2, 2);
}

void CGPTransformerZoom::Arrange(IGPSurface*, CGPAnimatorFrame* frame)
{
    if (frame == nullptr || !Step())
        return;
    const double x = EaseAxis(true, Start(true), kFullPercent);
    const double y = EaseAxis(false, Start(false), kFullPercent);
    frame->zoomX = ToByte(x);
    frame->zoomY = ToByte(y);
    const int32_t halfWidth = frame->current.Width() / 2;
    const int32_t halfHeight = frame->current.Height() / 2;
    frame->work.InflateXY(TruncateToInt(halfWidth * (x / kFullPercent) + 1.5),
                          TruncateToInt(halfHeight * (y / kFullPercent) + 1.5));
    frame->current = frame->work;
}

void CGPTransformerRotate::Arrange(IGPSurface*, CGPAnimatorFrame* frame)
{
    if (frame == nullptr || !Step())
        return;
    const auto start = static_cast<uint16_t>(Start(true) * 360 / 255);
    const int32_t change = HasBit(kFirstToEndBit) ? 360 - start : -start;
    frame->angle = static_cast<float>(Ease(start, change));
    const int64_t a = frame->current.Width() / 2;
    const int64_t b = frame->current.Height() / 2;
    const int32_t radius = TruncateToInt(std::sqrt(static_cast<double>(a * a + b * b)) + 2.5);
    frame->work.InflateXY(TruncateToInt(static_cast<double>(radius - a)),
                          TruncateToInt(static_cast<double>(radius - b)));
    frame->current = frame->work;
}

void CGPTransformerTransplate::Remember(const CGPAnimatorFrame& frame)
{
    m_offset[0] = frame.offsetX;
    m_offset[1] = frame.offsetY;
}

void CGPTransformerTransplate::Apply(IGPSurfaceTransformer* transformer, const CGPRect*)
{
    transformer->PushOrigin(m_offset[0], m_offset[1]);
}

void CGPTransformerTransplate::Remove(IGPSurfaceTransformer* transformer)
{
    transformer->PopOrigin();
}

void CGPTransformerScale::Remember(const CGPAnimatorFrame& frame)
{
    m_percent[0] = frame.scaleX;
    m_percent[1] = frame.scaleY;
}

void CGPTransformerScale::Apply(IGPSurfaceTransformer* transformer, const CGPRect*)
{
    transformer->PushZoom(m_percent[0], m_percent[1]);
}

void CGPTransformerScale::Remove(IGPSurfaceTransformer* transformer)
{
    transformer->PopZoom();
}

void CGPTransformerZoom::Remember(const CGPAnimatorFrame& frame)
{
    m_percent[0] = frame.zoomX;
    m_percent[1] = frame.zoomY;
}

void CGPTransformerZoom::Apply(IGPSurfaceTransformer* transformer, const CGPRect* rect)
{
    if (rect != nullptr)
        transformer->BeginZoom(rect, m_percent[0] / 100.0f, m_percent[1] / 100.0f);
}

void CGPTransformerZoom::Remove(IGPSurfaceTransformer* transformer)
{
    transformer->EndZoom();
}

void CGPTransformerRotate::Remember(const CGPAnimatorFrame& frame)
{
    m_angle = frame.angle;
}

void CGPTransformerRotate::Apply(IGPSurfaceTransformer* transformer, const CGPRect* rect)
{
    if (rect != nullptr)
        transformer->BeginRotate(rect, m_angle);
}

void CGPTransformerRotate::Remove(IGPSurfaceTransformer* transformer)
{
    transformer->EndRotate();
}
