/*
 * Measures and paints a line from stored values: layout gets both lengths whatever the direction
 * is, and drawing fills the rectangle it is handed, not one computed from the lengths.
 */
#include "gui/layouts/elements/CLQSeparator.h"

#include <new>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

CLQSeparator::CLQSeparator(uint8_t direction, uint32_t initialCount)
    : CLQWidgetRect(initialCount), m_direction(direction)
{
}

CLQSeparator::CLQSeparator(CLQSeparator& source, uint32_t initialCount)
    : CLQWidgetRect(source, initialCount), CGPPainterManager(source),
      m_direction(source.m_direction), m_lengths{source.m_lengths[0], source.m_lengths[1]}
{
}

IQXVObject* CLQSeparator::Clone(uint32_t)
{
    return new (std::nothrow) CLQSeparator(*this, 1);
}

bool CLQSeparator::GetContentSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    // Either pointer may be null, so a caller can ask for one length alone.
    if (width != nullptr)
        *width = m_lengths[0];
    if (height != nullptr)
        *height = m_lengths[1];
    return true;
}

bool CLQSeparator::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (rect == nullptr || context == nullptr || SkipChildrenOnce(context))
        return false;
    // The margins come off a copy because the caller's rectangle is const.
    CGPRect content = *rect;
    ApplyMargins(&content);
    DrawWithPainter(surface, this, &content, &context->state, nullptr, nullptr);
    return true;
}
