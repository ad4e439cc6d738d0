#pragma once

#include <string>
#include <vector>

#include "CO/ICOFileSystem.h"
#include "platform_win32/files/QFSEntry.h"

// What the tree walks and the backup rotation ask of the operating system. Paths are
// UTF-16; every operation answers whether the system did it.
class IQFSFolderAccess
{
public:
    virtual ~IQFSFolderAccess() = default;

    // Appends the entries of folder whose names match pattern, "." and ".." left out, in
    // the order the system lists them; false when the folder cannot be listed.
    virtual bool List(const std::u16string& folder, const std::u16string& pattern,
                      std::vector<QFSEntry>& entries) = 0;
    virtual bool MakeFolder(const std::u16string& path) = 0;
    // Removes an empty folder, or a link to a folder (not what it points at).
    virtual bool RemoveFolder(const std::u16string& path) = 0;
    // Removes a file, or a link to a file.
    virtual bool RemoveFile(const std::u16string& path) = 0;
    virtual bool Exists(const std::u16string& path) = 0;
    virtual bool Copy(const std::u16string& source, const std::u16string& destination,
                      COExisting existing) = 0;
};
