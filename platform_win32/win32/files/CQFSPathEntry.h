#pragma once

#include <cstdint>
#include <string>

#include "platform_win32/files/QFSEntry.h"

struct CODateTime;

// The path of a file or folder object, as UTF-16 for the system and UTF-8 for callers,
// its last component, and its directory entry as last read.
class CQFSPathEntry
{
public:
    // Takes the path and reads its entry again (zeroed when missing).
    void Assign(std::u16string path);
    void ReadEntry();

    const std::u16string& GetWide() const { return m_wide; }
    const char* GetPath() const { return m_path.c_str(); }
    // The last path component; "" when the path has no separator.
    const char* GetFileName() const { return m_fileName.c_str(); }
    const QFSEntry& GetEntry() const { return m_entry; }

    // The entry's last write, creation and last access times; a null record is skipped.
    void GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess) const;
    // Sets the times on the path and reads the entry again, so GetTimes answers them.
    void SetTimes(const CODateTime* lastWrite, const CODateTime* creation, const CODateTime* lastAccess);
    // The entry's last write time in seconds since 1970; 0 when the path was missing.
    int64_t GetWriteSeconds() const;

private:
    std::u16string m_wide;
    std::string m_path;
    std::string m_fileName;
    QFSEntry m_entry;
    bool m_exists = false;
};
