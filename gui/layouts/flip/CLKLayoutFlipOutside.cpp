/*
 * Builds and copies a flip that is always stacked; a copy takes over the source's four reserves,
 * so its insets are there before its own first measure.
 */
#include "gui/layouts/flip/CLKLayoutFlipOutside.h"

#include <algorithm>
#include <new>

CLKLayoutFlipOutside::CLKLayoutFlipOutside(bool firstArgument, uint32_t initialCount)
    : CLKLayoutFlip(firstArgument, true, initialCount)
{
}

CLKLayoutFlipOutside::CLKLayoutFlipOutside(CLKLayoutFlipOutside& source, uint32_t initialCount)
    : CLKLayoutFlip(source, initialCount)
{
    std::copy_n(source.m_reserves, 4, m_reserves);
}

IQXVObject* CLKLayoutFlipOutside::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutFlipOutside(*this, 1);
}
