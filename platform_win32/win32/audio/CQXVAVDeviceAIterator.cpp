/*
 * Advances the walk, holding at the end however often it is called.
 */
#include "platform_win32/win32/audio/CQXVAVDeviceAIterator.h"

void CQXVAVDeviceAIterator::Next()
{
    if (!IsDone())
        ++m_position;
}
