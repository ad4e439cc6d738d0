#pragma once

#include <windows.h>

#include <string>

#include "platform_win32/files/QFSEntry.h"

struct CODateTime;

// The system calls on single paths that files, folders and the file system share.
// Paths are UTF-16; an empty path names nothing.

// The path as the wide-character functions take it (wchar_t is 16-bit on Windows).
inline const wchar_t* WidePath(const std::u16string& path)
{
    return reinterpret_cast<const wchar_t*>(path.c_str());
}

// A listed entry as the walks see it.
QFSEntry ToEntry(const WIN32_FIND_DATAW& data);
// The directory entry of the path; false, with the entry zeroed, when it is missing. A
// path with a wildcard names no entry (the system would answer the first match).
bool ReadEntry(const std::u16string& path, QFSEntry& entry);
// Sets the times from the records that are given and convert; false when the path
// cannot be opened to change them.
bool SetPathTimes(const std::u16string& path, const CODateTime* lastWrite, const CODateTime* creation,
                  const CODateTime* lastAccess);
// The C runtime's access test with mode 0.
bool PathExists(const std::u16string& path);
