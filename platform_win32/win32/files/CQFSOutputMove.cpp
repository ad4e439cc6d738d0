/*
 * Moves one path for the tree move; an existing destination makes MoveFileW fail, which returns
 * false.
 */
#include "platform_win32/win32/files/CQFSOutputMove.h"

#include <windows.h>

bool CQFSOutputMove::Transfer(const char16_t* source, const char16_t* destination)
{
    return ::MoveFileW(reinterpret_cast<const wchar_t*>(source),
                       reinterpret_cast<const wchar_t*>(destination)) != FALSE;
}
