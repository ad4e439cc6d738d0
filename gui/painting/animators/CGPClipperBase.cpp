/*
 * Draws a piece through a clip that changes with the frame counter. BeginDraw leaves the clip's
 * token in the frame, where EndDraw finds it, and the rectangle in the clipper, from which Reapply
 * can begin the same clip again without stepping.
 */
#include "gui/painting/animators/CGPClipperBase.h"

#include "GP/IGPSurface.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"
#include "gui/painting/shapes/CGPShapeEllipse.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"
#include "gui/painting/shapes/CGPShapeSweep.h"

namespace {

// The ellipse, which ApplyClip reaches through its default branch.
constexpr uint8_t kHighestShape = 3;
constexpr int32_t kCorner = 12;
// Three quarters of a turn, as a float.
constexpr float kPieStart = 4.712389f;

enum Shape : uint8_t
{
    kShapeRect = 0,
    kShapeRoundRect = 1,
    kShapePie = 2,
};

} // namespace

void CGPClipperBase::SetShape(uint8_t shape)
{
    // 9 becomes 3, the ellipse; 200 has bit 7 set and becomes 0, the rectangle.
    PutMode(Normalise(shape, kHighestShape));
}

void CGPClipperBase::BeginDraw(IGPSurface* surface, CGPAnimatorFrame* frame)
{
    // The null checks come first so that a call without surface or frame uses up no step. Once
    // finished, no clip is begun and a fresh frame's token stays null, so the piece is drawn
    // whole.
    if (surface == nullptr || frame == nullptr || !Step())
        return;
    // Works on a copy: the frame's current rectangle must stay the full piece.
    CGPRect clip = frame->current;
    ComputeClip(&clip);
    frame->clipToken = ApplyClip(surface, clip);
    m_lastClip = clip;
}

void CGPClipperBase::EndDraw(IGPSurface* surface, CGPAnimatorFrame* frame)
{
    if (frame != nullptr)
        Unapply(surface, frame->clipToken);
}

void CGPClipperBase::Reapply(IGPSurface* surface, const CGPRect*, GPClipToken** token)
{
    // Without somewhere to keep the token the clip could never be ended.
    if (surface == nullptr || token == nullptr)
        return;
    *token = ApplyClip(surface, m_lastClip);
}

void CGPClipperBase::Unapply(IGPSurface* surface, GPClipToken* token)
{
    // A null token means that no clip was begun, so there is none to end.
    if (surface != nullptr && token != nullptr)
        surface->EndClip(token);
}

GPClipToken* CGPClipperBase::ApplyClip(IGPSurface* surface, const CGPRect& rect)
{
    // The mode is 0 after construction, so every kind clips to a plain rectangle until SetShape is
    // called.
    switch (Mode()) {
    case kShapeRect: {
        CGPRectList region;
        region.AddRect(rect);
        return surface->BeginClipRegion(&region, true);
    }
    case kShapeRoundRect: {
        const CGPShapeRoundRect shape(rect, kCorner, kCorner);
        return surface->BeginClipShape(&shape, true);
    }
    case kShapePie: {
        const CGPShapeSweep shape(rect, kPieStart, 0.0f, CGPShape::kPie);
        return surface->BeginClipShape(&shape, true);
    }
    default: {
        const CGPShapeEllipse shape(rect);
        return surface->BeginClipShape(&shape, true);
    }
    }
}
