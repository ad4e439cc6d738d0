/*
 * Gives tests a complete file system whose methods do nothing, so that a derived class need only
 * override the calls its test makes. It holds no state, and no method looks at its arguments,
 * apart from one that hands the caller's buffer back. Callbacks and enumerators passed in are not
 * called, and output parameters are not written.
 */
#pragma once

#include <cstdint>

#include "CO/ICOFileSystem.h"

// A file system that offers nothing: every query answers null, 0, false or the empty text
// and no file opens. Tests derive from it and override what they use.
class NullFileSystem : public ICOFileSystem
{
public:
    ICOFile* OpenFile(const char*, const char*, COFileLife) override { return nullptr; }
    // The home folder queries answer empty text rather than null, so the result can be used as a C
    // string without a check.
    const char* GetHomeFolder() override { return ""; }
    const char* GetHomeParent() override { return ""; }
    IBDStringArray* GetDrives() override { return nullptr; }
    // The output parameter keeps whatever the caller put there; only the return value says 0.
    uint64_t GetDiskSpace(const char*, uint64_t*) override { return 0; }
    const char* GetRoomiestDrive() override { return nullptr; }
    ICOFolder* OpenFolder(const char*, const char*) override { return nullptr; }
    bool CopyFile(const char*, const char*, COExisting) override { return false; }
    bool MoveFile(const char*, const char*) override { return false; }
    bool RotateBackups(const char*, const char*, uint8_t) override { return false; }
    bool Rename(const char*, const char*) override { return false; }
    bool CreateLink(const char*, const char*, COLinkKind) override { return false; }
    bool DeleteFile(const char*) override { return false; }
    bool CreateFolder(const char*) override { return false; }
    // Returns without a callback, so a test that waits for progress or completion from a tree
    // operation must override it.
    void CopyTree(const char*, const char*, CODepth, COExisting, uintptr_t, uintptr_t,
                  COTransferCallback) override
    {
    }
    void MoveTree(const char*, const char*, CODepth, uintptr_t, uintptr_t, COTransferCallback) override {}
    void DeleteTree(const char*, CODepth, uintptr_t, uintptr_t, COPathCallback) override {}
    IGPImage* GetFileIcon(const char*, uint32_t) override { return nullptr; }
    int64_t GetCreationTime(const char*) override { return 0; }
    int64_t GetWriteTime(const char*) override { return 0; }
    int64_t GetAccessTime(const char*) override { return 0; }
    // False comes with the three times untouched, so a caller must not read them after it.
    bool GetFileTimes(const char*, CODateTime*, CODateTime*, CODateTime*) override { return false; }
    bool SetFileTimes(const char*, const CODateTime*, const CODateTime*, const CODateTime*) override
    {
        return false;
    }
    bool GetFileInfo(const char*, COFileInfo*) override { return false; }
    double GetTreeSize(const char*, uintptr_t, uintptr_t, COSizeCallback) override { return 0; }
    bool Exists(const char*) override { return false; }
    // The enumerator hears nothing, which looks the same as a folder without entries.
    void EnumerateFolder(const char*, const char*, CODepth, uintptr_t, ICOFileEnumerator*) override {}
    const char* GetDesktopFolder(char*, uint32_t) override { return ""; }
    void EnumerateShellItems(const COShellListRequest*, uintptr_t, ICOFileEnumerator*) override {}
    void EnumerateShellNonFolders(const COShellListRequest*, uintptr_t, ICOFileEnumerator*) override {}
    // Answers the caller's own buffer without writing to it, so the text is whatever the buffer
    // held before, and null if null was passed.
    char* GetShellItemPath(COShellItem*, char* buffer, uint32_t) override { return buffer; }
    void AddRefShellItem(COShellItem*) override {}
    void ReleaseShellItem(COShellItem*) override {}
    // Does not delete, so whoever created the object keeps ownership and ends its life.
    void Release() override {}
    void EnumerateShellNonFoldersBrief(const COShellListRequest*, uintptr_t, ICOFileEnumerator*) override {}
    void DescribeShellItem(COShellItem*, const COShellListRequest*, uintptr_t, ICOFileEnumerator*) override {}
};
