/*
 * Runs a layout's child drawing inside a temporarily narrowed context.
 */
#include "gui/layouts/lists/DrawInContent.h"

#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"

bool DrawInContent(CLQWidgetRect* widget, const CGPRect* rect, WidgetDrawContext* context,
                   const std::function<void()>& draw)
{
    if (widget == nullptr || context == nullptr || rect == nullptr)
        return false;
    // A skipped pass still answers true, though draw is never called.
    if (widget->SkipChildrenOnce(context))
        return true;
    // Keeps the widget alive while draw runs the caller's code.
    RefPtr<IGPWidgetImpl> protector(widget);
    // Both copies must precede ClipToContent, which receives the two fields by pointer.
    const CGPRect savedClip = context->clip;
    const CGPRect savedRect = context->rect;
    CGPRect previousClip;
    widget->ClipToContent(&previousClip, &context->clip, &context->rect, rect);
    draw();
    context->clip = savedClip;
    context->rect = savedRect;
    return true;
}
