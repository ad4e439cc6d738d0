/*
 * Counts timer ticks up to a limit while stepping through icon indexes that wrap at the icon
 * count.
 */
#include "platform_win32/windows/CQXVIconAnimation.h"

uint32_t CQXVIconAnimation::Interval(int intervalMs)
{
    return intervalMs < 60 ? 500 : static_cast<uint32_t>(intervalMs);
}

void CQXVIconAnimation::Start(uint32_t ticks)
{
    m_counter = 0;
    m_limit = ticks;
}

void CQXVIconAnimation::Stop()
{
    m_counter = 0;
    m_limit = 0;
}

bool CQXVIconAnimation::Tick(int iconCount, int* icon)
{
    if (m_counter >= m_limit)
        return false;
    ++m_counter;
    *icon = -1;
    if (iconCount > 0) {
        // The count may be smaller than at the last tick: index 5 with 3 icons restarts at 0.
        if (m_index >= iconCount)
            m_index = 0;
        *icon = m_index;
        m_index = static_cast<uint16_t>((m_index + 1) % iconCount);
    }
    return true;
}
