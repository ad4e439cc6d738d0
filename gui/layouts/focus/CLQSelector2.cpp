/*
 * Builds and clones the pressable selector; a clone shares its source's chooser.
 */
#include "gui/layouts/focus/CLQSelector2.h"

#include <new>

CLQSelector2::CLQSelector2(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQMouser(inner, initialCount, kMouserEnabled)
{
    // Presses have to be accepted for a click to select its own seat.
    SetIgnorePresses(false);
}

CLQSelector2::CLQSelector2(CLQSelector2& source, uint32_t initialCount)
    : CLQMouser(source, initialCount), m_chooser(source.m_chooser)
{
}

IQXVObject* CLQSelector2::Clone(uint32_t)
{
    return new (std::nothrow) CLQSelector2(*this, 1);
}
