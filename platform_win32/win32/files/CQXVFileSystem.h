/*
 * Declares the Win32 implementation of the ICOFileSystem service, one object through which callers
 * reach paths, open files and folders, tree walks and shell items. Plain paths travel as char
 * strings, while shell items travel as COShellItem handles that a listing gives out and later
 * calls take back. Between calls the object keeps the drive list, the desktop name and the icon
 * pixels already read, so it carries state and is not a mere set of functions. Its owner ends it
 * through Release.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CO/ICOFileSystem.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/files/CQFSWin32FolderAccess.h"
#include "platform_win32/win32/files/FileNameMacros.h"

// Only declared here, which is enough for a std::unique_ptr member. The full type must be visible
// where the constructor and destructor are defined, since both may have to destroy that member.
struct QFSShellIcons;
class IBDStringArray;

// The platform's file system service: files and folders, copies, links, times and the
// tree walks over the wide-character file functions and the C runtime's wide streams.
class CQXVFileSystem final : public ICOFileSystem
{
public:
    CQXVFileSystem();
    // Defined out of line because destroying m_describedIcons needs the complete QFSShellIcons; an
    // inline or defaulted body here would not compile in files that see only the declaration.
    ~CQXVFileSystem() override;

    const char* GetHomeFolder() override;
    const char* GetHomeParent() override;
    IBDStringArray* GetDrives() override;
    uint64_t GetDiskSpace(const char* folder, uint64_t* freeBytes) override;
    const char* GetRoomiestDrive() override;
    ICOFolder* OpenFolder(const char* path, const char* mode) override;
    ICOFile* OpenFile(const char* path, const char* mode, COFileLife life) override;
    // This name, like MoveFile and DeleteFile below, relies on FileNameMacros.h having removed the
    // <windows.h> macros. With them active the method would be declared as CopyFileW or CopyFileA
    // and would no longer override the interface's.
    bool CopyFile(const char* source, const char* destination, COExisting existing) override;
    bool MoveFile(const char* source, const char* destination) override;
    bool RotateBackups(const char* path, const char* suffix, uint8_t count) override;
    bool Rename(const char* oldPath, const char* newPath) override;
    bool CreateLink(const char* link, const char* target, COLinkKind kind) override;
    bool DeleteFile(const char* path) override;
    bool CreateFolder(const char* path) override;
    void CopyTree(const char* source, const char* destination, CODepth depth, COExisting existing,
                  uintptr_t user1, uintptr_t user2, COTransferCallback callback) override;
    void MoveTree(const char* source, const char* destination, CODepth depth, uintptr_t user1,
                  uintptr_t user2, COTransferCallback callback) override;
    void DeleteTree(const char* path, CODepth depth, uintptr_t user1, uintptr_t user2,
                    COPathCallback callback) override;
    IGPImage* GetFileIcon(const char* path, uint32_t flags) override;
    int64_t GetCreationTime(const char* path) override;
    int64_t GetWriteTime(const char* path) override;
    int64_t GetAccessTime(const char* path) override;
    bool GetFileTimes(const char* path, CODateTime* lastWrite, CODateTime* creation,
                      CODateTime* lastAccess) override;
    bool SetFileTimes(const char* path, const CODateTime* lastWrite, const CODateTime* creation,
                      const CODateTime* lastAccess) override;
    bool GetFileInfo(const char* path, COFileInfo* info) override;
    double GetTreeSize(const char* path, uintptr_t user1, uintptr_t user2, COSizeCallback callback) override;
    bool Exists(const char* path) override;
    void EnumerateFolder(const char* folder, const char* pattern, CODepth depth, uintptr_t userValue,
                         ICOFileEnumerator* enumerator) override;
    const char* GetDesktopFolder(char* buffer, uint32_t size) override;
    void EnumerateShellItems(const COShellListRequest* request, uintptr_t userValue,
                             ICOFileEnumerator* enumerator) override;
    void EnumerateShellNonFolders(const COShellListRequest* request, uintptr_t userValue,
                                  ICOFileEnumerator* enumerator) override;
    char* GetShellItemPath(COShellItem* item, char* buffer, uint32_t size) override;
    // ListItem drops its own reference to an item's handle once the enumerator callback and any
    // recursion are over, so a caller that keeps the handle for later needs a reference of its
    // own.
    void AddRefShellItem(COShellItem* item) override;
    void ReleaseShellItem(COShellItem* item) override;
    // There is no count behind this: the first call destroys the object, so it must have been made
    // with new, have one owner and not be used afterwards.
    void Release() override { delete this; }
    void EnumerateShellNonFoldersBrief(const COShellListRequest* request, uintptr_t userValue,
                                       ICOFileEnumerator* enumerator) override;
    void DescribeShellItem(COShellItem* item, const COShellListRequest* request, uintptr_t userValue,
                           ICOFileEnumerator* enumerator) override;

    // The platform's SetHomeFolder: takes effect only before the home was first asked for.
    bool SetHomeFolder(const char* path);

private:
    CQFSWin32FolderAccess m_access;
    RefPtr<IBDStringArray> m_drives;                 // listed on first request
    std::string m_desktopName;                       // the last answer of GetDesktopFolder
    // Keyed by system icon index and icon kind, so two items with index 5 cost one read for the
    // small icon and one more for the large. A failed read is kept as null and not tried again.
    // The map has no lock, so calls that use it must not overlap.
    std::unique_ptr<QFSShellIcons> m_describedIcons; // the icons read for DescribeShellItem
};
