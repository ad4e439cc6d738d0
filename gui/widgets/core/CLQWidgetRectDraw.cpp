#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/WidgetTree.h"

// note [drawing]
// DrawInRect, in order:
//   1. The context's two beyond bytes are cleared.
//   2. A hidden widget (visibility 0) or a rectangle without area draws nothing.
//   3. A rectangle with no area in common with the clip draws nothing and sets the beyond
//      bytes: beyond-right when the clip ends at or before the rectangle's left edge,
//      beyond-bottom when it ends at or above its top. Callers stop drawing later
//      siblings on them.
//   4. When the visible part of the width (in whole percent, truncated) is below the
//      effective horizontal percent, or that of the height below the vertical one,
//      nothing is drawn. The effective percent is the widget's own, else the parent's
//      inherited one, 0 for a child of the top (so it is drawn however little shows).
//   5. With option 13 the rectangle is protected from alpha blending on the surface.
//   6. The state's hover byte takes the widget's hover state.
//   7. A rectangle not wholly inside the clip pushes the clip on the surface.
//   8. The draw hook runs; then the hover byte is restored and the clip popped.
//
// note [draw modes]
// The children mode byte tells the families' draw hooks what to draw this time: 0 all,
// 1 and 2 skip once (the byte goes back to 0), 3 stays and lets option 2 decide whether
// leaves skip their content.
//   byte                 0      1     2     3
//   SkipChildrenOnce     false  true  true  false
//   TakeChildrenMode     0      1     2     3
//   TakeContentMode      false  true  true  !option 2
//   byte afterwards      0      0     0     3

bool CLQWidgetRect::IsOutsideClip(const CGPRect* rect, WidgetDrawContext* context, bool whole)
{
    const CGPRect& clip = context->clip;
    if (whole)
        return rect->left < clip.left || rect->top < clip.top || rect->right > clip.right ||
               rect->bottom > clip.bottom;
    return clip.IsEmpty() || clip.IsInverted() || rect->right <= clip.left || rect->left >= clip.right ||
           rect->bottom <= clip.top || rect->top >= clip.bottom;
}

uint8_t CLQWidgetRect::EffectivePercent(uint8_t axis)
{
    const uint8_t own = GetVisiblePercent(axis);
    if (own != 255)
        return own;
    IGPWidget2* parent = GetParent();
    if (parent == nullptr || parent->GetParent() == nullptr)
        return 0;
    // A parent with a parent is a child widget.
    const int8_t inherited = static_cast<IGPWidgetImpl*>(parent)->GetInheritedVisiblePercent(axis);
    return inherited < 0 ? 0 : static_cast<uint8_t>(inherited);
}

bool CLQWidgetRect::ShowsEnough(const CGPRect* rect, WidgetDrawContext* context)
{
    CGPRect visible = *rect;
    visible.Intersect(context->clip);
    const int64_t extents[2][2] = {
        {static_cast<int64_t>(visible.right) - visible.left, static_cast<int64_t>(rect->right) - rect->left},
        {static_cast<int64_t>(visible.bottom) - visible.top, static_cast<int64_t>(rect->bottom) - rect->top}};
    const uint8_t percents[2] = {EffectivePercent(1), EffectivePercent(0)};
    for (int axis = 0; axis < 2; ++axis) {
        const auto shown = static_cast<int64_t>(static_cast<double>(extents[axis][0]) * 100.0 /
                                                static_cast<double>(extents[axis][1]));
        if (shown < percents[axis])
            return false;
    }
    return true;
}

// See note [drawing].
bool CLQWidgetRect::DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (rect == nullptr || context == nullptr)
        return false;
    context->beyondRight = 0;
    context->beyondBottom = 0;
    if (GetVisibility() == 0 || rect->IsEmpty() || rect->IsInverted())
        return false;
    if (IsOutsideClip(rect, context, false)) {
        context->beyondRight = context->clip.right <= rect->left ? 1 : 0;
        context->beyondBottom = context->clip.bottom <= rect->top ? 1 : 0;
        return false;
    }
    if (!ShowsEnough(rect, context))
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    const bool inside = !IsOutsideClip(rect, context, true);
    IGPSurfaceHandier* handier = GetOption13() && surface != nullptr ? surface->GetHandier() : nullptr;
    if (handier != nullptr)
        handier->SetForbidAlphaRect(*rect);
    const uint8_t hover = TakeHoverState(this, &context->state.hover);
    GPClipToken* token = PushSurfaceClip(surface, &context->clip, !inside);
    OnDrawChildren(surface, rect, context);
    context->state.hover = hover;
    if (token != nullptr)
        surface->EndClip(token);
    return true;
}

bool CLQWidgetRect::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return false;
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    return DrawInRect(surface, &rect, context);
}

bool CLQWidgetRect::SkipChildrenOnce(WidgetDrawContext* context)
{
    const uint8_t mode = TakeChildrenMode(context);
    return mode != 0 && mode != 3;
}

uint8_t CLQWidgetRect::TakeChildrenMode(WidgetDrawContext* context)
{
    const uint8_t mode = context->childrenMode;
    if (mode != 3)
        context->childrenMode = 0;
    return mode;
}

bool CLQWidgetRect::TakeContentMode(WidgetDrawContext* context)
{
    const uint8_t mode = TakeChildrenMode(context);
    return mode == 3 ? !GetOption2() : mode != 0;
}

void CLQWidgetRect::ClipToContent(CGPRect* out, CGPRect* clip, CGPRect* second, const CGPRect* rect)
{
    *out = *clip;
    CGPRect content = *rect;
    ApplyMargins(&content);
    clip->Intersect(content);
    second->Intersect(content);
}
