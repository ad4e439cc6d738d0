/*
 * Performs the file step of a tree copy; without COExisting::Fail an existing destination is
 * overwritten.
 */
#include "platform_win32/win32/files/CQFSOutputCopy.h"

#include <windows.h>

bool CQFSOutputCopy::Transfer(const char16_t* source, const char16_t* destination)
{
    return ::CopyFileW(reinterpret_cast<const wchar_t*>(source),
                       reinterpret_cast<const wchar_t*>(destination),
                       m_existing == COExisting::Fail) != FALSE;
}
