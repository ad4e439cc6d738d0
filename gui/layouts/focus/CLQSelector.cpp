/*
 * Builds and clones the selector; a clone points at the same chooser as its source.
 */
#include "gui/layouts/focus/CLQSelector.h"

#include <new>

CLQSelector::CLQSelector(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQWidgetIncarnate(inner, initialCount)
{
}

CLQSelector::CLQSelector(CLQSelector& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount), m_chooser(source.m_chooser)
{
}

IQXVObject* CLQSelector::Clone(uint32_t)
{
    // Null when the allocation fails.
    return new (std::nothrow) CLQSelector(*this, 1);
}
