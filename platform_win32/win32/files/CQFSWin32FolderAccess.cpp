/*
 * Gives the tree walks one layer over the Windows file calls, holding no state between calls. The
 * methods that list or change something refuse an empty path before asking the system. Failures
 * come back as a plain false, without the error code.
 */
#include "platform_win32/win32/files/CQFSWin32FolderAccess.h"

#include <windows.h>

#include "platform_win32/files/QFSPath.h"
#include "platform_win32/win32/files/QFSWin32Files.h"

namespace {

bool IsDotEntry(const wchar_t* name)
{
    // Matches "." and ".." exactly, so a name such as ".git" is still listed.
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

} // namespace

bool CQFSWin32FolderAccess::List(const std::u16string& folder, const std::u16string& pattern,
                                 std::vector<QFSEntry>& entries)
{
    if (folder.empty())
        return false;
    WIN32_FIND_DATAW data{};
    HANDLE find = ::FindFirstFileW(WidePath(JoinPath(folder, pattern)), &data);
    if (find == INVALID_HANDLE_VALUE) {
        // A folder without matching entries is listed, empty; a missing one is not.
        DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES;
    }
    // The first match is already in data, so the loop stores before it asks for the next; entries
    // is appended to, not cleared.
    do {
        if (!IsDotEntry(data.cFileName))
            entries.push_back(ToEntry(data));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return true;
}

bool CQFSWin32FolderAccess::MakeFolder(const std::u16string& path)
{
    return !path.empty() && ::CreateDirectoryW(WidePath(path), nullptr) != FALSE;
}

bool CQFSWin32FolderAccess::RemoveFolder(const std::u16string& path)
{
    // RemoveDirectoryW removes only an empty folder, so the contents must go first.
    return !path.empty() && ::RemoveDirectoryW(WidePath(path)) != FALSE;
}

bool CQFSWin32FolderAccess::RemoveFile(const std::u16string& path)
{
    return !path.empty() && ::DeleteFileW(WidePath(path)) != FALSE;
}

bool CQFSWin32FolderAccess::Exists(const std::u16string& path)
{
    return PathExists(path);
}

bool CQFSWin32FolderAccess::Copy(const std::u16string& source, const std::u16string& destination,
                                 COExisting existing)
{
    return !source.empty() && !destination.empty() &&
           ::CopyFileW(WidePath(source), WidePath(destination), existing == COExisting::Fail) != FALSE;
}
