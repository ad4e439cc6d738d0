#include "platform_win32/win32/files/QFSWin32Files.h"

#include <windows.h>

#include <io.h>

#include <cstdint>
#include <limits>

#include "CO/CODateTime.h"
#include "common/text/LQFileTime.h"
#include "platform_win32/win32/Win32Handles.h"

namespace {

uint64_t Ticks(const FILETIME& time)
{
    return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

FILETIME ToFileTime(uint64_t ticks)
{
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The record as a file time; false for a null record or one that names no valid time.
bool Convert(const CODateTime* record, FILETIME& time)
{
    // No valid time reaches 2^64 - 1, so a value left unchanged means the record did not convert.
    uint64_t ticks = std::numeric_limits<uint64_t>::max();
    DateTimeToFileTime(record, &ticks);
    if (ticks == std::numeric_limits<uint64_t>::max())
        return false;
    time = ToFileTime(ticks);
    return true;
}

} // namespace

QFSEntry ToEntry(const WIN32_FIND_DATAW& data)
{
    QFSEntry entry;
    entry.name = reinterpret_cast<const char16_t*>(data.cFileName);
    entry.shortName = reinterpret_cast<const char16_t*>(data.cAlternateFileName);
    entry.attributes = data.dwFileAttributes;
    entry.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    entry.creation = Ticks(data.ftCreationTime);
    entry.lastAccess = Ticks(data.ftLastAccessTime);
    entry.lastWrite = Ticks(data.ftLastWriteTime);
    return entry;
}

bool ReadEntry(const std::u16string& path, QFSEntry& entry)
{
    entry = QFSEntry{};
    if (path.empty() || path.find_first_of(u"*?", path.find_last_of(u"\\/") + 1) != std::u16string::npos)
        return false;
    WIN32_FIND_DATAW data{};
    HANDLE find = ::FindFirstFileW(WidePath(path), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(find);
    entry = ToEntry(data);
    return true;
}

bool SetPathTimes(const std::u16string& path, const CODateTime* lastWrite, const CODateTime* creation,
                  const CODateTime* lastAccess)
{
    if (path.empty())
        return false;
    // Backup semantics let folders be opened too; only the attributes are written, so a
    // read-only file takes its times as well.
    HANDLE handle = ::CreateFileW(WidePath(path), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    KernelHandle file(handle);
    FILETIME write{}, create{}, access{};
    bool hasWrite = Convert(lastWrite, write);
    bool hasCreate = Convert(creation, create);
    bool hasAccess = Convert(lastAccess, access);
    return ::SetFileTime(file.Get(), hasCreate ? &create : nullptr, hasAccess ? &access : nullptr,
                         hasWrite ? &write : nullptr) != FALSE;
}

bool PathExists(const std::u16string& path)
{
    return !path.empty() && ::_waccess(WidePath(path), 0) == 0;
}
