#pragma once

#include <cstdint>
#include <string>

#include "CO/ICOFileSystem.h"
#include "common/support/FakePlatform.h"

// A file system over a fresh temporary folder: paths that begin with "C:/app/" lie in its
// "app" folder, relative paths in its "cwd" folder; any other path is missing. Files are
// real C runtime files. Everything else answers nothing.
class TestFileSystem final : public ICOFileSystem
{
public:
    TestFileSystem();
    ~TestFileSystem() override;

    // The real path of a path of this file system; "" for a path outside it.
    std::string Map(const char* path) const;
    // Writes the bytes to the path (its folders made), replacing what was there.
    void WriteFile(const char* path, const std::string& bytes) const;
    // Paths Exists was asked about, in order.
    mutable std::string probes;

    const char* GetHomeFolder() override { return ""; }
    const char* GetHomeParent() override { return ""; }
    IBDStringArray* GetDrives() override { return nullptr; }
    uint64_t GetDiskSpace(const char*, uint64_t*) override { return 0; }
    const char* GetRoomiestDrive() override { return nullptr; }
    ICOFolder* OpenFolder(const char*, const char*) override { return nullptr; }
    ICOFile* OpenFile(const char* path, const char* mode, COFileLife life) override;
    bool CopyFile(const char*, const char*, COExisting) override { return false; }
    bool MoveFile(const char*, const char*) override { return false; }
    bool RotateBackups(const char*, const char*, uint8_t) override { return false; }
    bool Rename(const char*, const char*) override { return false; }
    bool CreateLink(const char*, const char*, COLinkKind) override { return false; }
    bool DeleteFile(const char*) override { return false; }
    bool CreateFolder(const char*) override { return false; }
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
    bool GetFileTimes(const char*, CODateTime*, CODateTime*, CODateTime*) override { return false; }
    bool SetFileTimes(const char*, const CODateTime*, const CODateTime*, const CODateTime*) override
    {
        return false;
    }
    bool GetFileInfo(const char*, COFileInfo*) override { return false; }
    double GetTreeSize(const char*, uintptr_t, uintptr_t, COSizeCallback) override { return 0; }
    bool Exists(const char* path) override;
    void EnumerateFolder(const char*, const char*, CODepth, uintptr_t, ICOFileEnumerator*) override {}
    const char* GetDesktopFolder(char*, uint32_t) override { return ""; }
    void EnumerateShellItems(const COShellListRequest*, uintptr_t, ICOFileEnumerator*) override {}
    void EnumerateShellNonFolders(const COShellListRequest*, uintptr_t, ICOFileEnumerator*) override {}
    char* GetShellItemPath(COShellItem*, char* buffer, uint32_t) override { return buffer; }
    void AddRefShellItem(COShellItem*) override {}
    void ReleaseShellItem(COShellItem*) override {}
    void Release() override {}

private:
    std::string m_folder; // the temporary folder, ending in '/'
};

// The resource tests' one platform (the library keeps the first platform it is given): its
// name is "win32", its file system and assembler the ones a test hands it, and its times UTC.
class ResourceTestPlatform final : public FakePlatform
{
public:
    ICOFileSystem* files = nullptr;
    ICOAssembler* assembler = nullptr; // the image decoders' transform, when a test sets one
    const char* GetName() override { return "win32"; }
    ICOFileSystem* GetFileSystem() override { return files; }
    ICOAssembler* GetAssembler() override { return assembler; }
    void UnixTimeToDateTime(int64_t seconds, CODateTime* dateTime) override;
};

ResourceTestPlatform& SharedResourcePlatform();
