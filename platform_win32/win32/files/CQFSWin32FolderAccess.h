#pragma once

#include "platform_win32/files/IQFSFolderAccess.h"

// The tree walks' view of the system: FindFirstFileW and FindNextFileW for listings, the
// wide-character file functions for the rest.
class CQFSWin32FolderAccess final : public IQFSFolderAccess
{
public:
    bool List(const std::u16string& folder, const std::u16string& pattern,
              std::vector<QFSEntry>& entries) override;
    bool MakeFolder(const std::u16string& path) override;
    bool RemoveFolder(const std::u16string& path) override;
    bool RemoveFile(const std::u16string& path) override;
    bool Exists(const std::u16string& path) override;
    bool Copy(const std::u16string& source, const std::u16string& destination, COExisting existing) override;
};
