/*
 * Passes each file's outcome to the callback, or drops it without one.
 */
#include "platform_win32/files/CQFSOutputReport.h"

void CQFSOutputReport::Report(const char* source, const char* destination, bool success)
{
    if (m_callback != nullptr)
        m_callback(source, destination, success, m_user1, m_user2);
}
