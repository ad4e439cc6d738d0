/*
 * Keeps the bar's own painter first in its painter manager, from either constructor until the
 * destructor.
 */
#include "gui/controls/common/CLWProgressBar.h"

#include <new>

CLWProgressBar::CLWProgressBar(IGPWidgetImpl* wrapped, uint32_t initialCount)
    : CLWBackground(wrapped, initialCount)
{
    SetFirstProvider(&m_painter);
}

CLWProgressBar::CLWProgressBar(CLWProgressBar& source, uint32_t initialCount)
    : CLWBackground(source, initialCount), m_showPercent(source.m_showPercent)
{
    m_painter.SetPercent(source.m_painter.GetPercent());
    m_painter.SetVertical(source.m_painter.GetVertical());
    // The copy registers its own painter, so it does not depend on the source's lifetime.
    SetFirstProvider(&m_painter);
}

CLWProgressBar::~CLWProgressBar()
{
    // Another provider may have become first since; that one stays.
    if (GetFirstProvider() == &m_painter)
        SetFirstProvider(nullptr);
}

IQXVObject* CLWProgressBar::Clone(uint32_t)
{
    return new (std::nothrow) CLWProgressBar(*this, 1);
}
