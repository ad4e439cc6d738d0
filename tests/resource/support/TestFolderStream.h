#pragma once

#include <cstdint>
#include <string>

#include "CO/ICOFolder.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// A folder stream over a real folder, the target the archive readers extract into natively
// as they do into the platform's folders: CreateChild makes a sub-folder (kept when it
// exists) or a file opened with this folder's mode, and SetTimes sets the folder's last
// write time (UTC). Reading and writing do nothing; no iterator.
class TestFolderStream final : public CLQRefCountImpl<TestFolderStream, CLQObjectImpl<ICOFolder>>
{
    friend CLQRefCountImpl<TestFolderStream, CLQObjectImpl<ICOFolder>>;

public:
    // The folder is created (with the folders above it) when missing. mode: the C open mode
    // of the files made under it.
    TestFolderStream(std::string realPath, std::string mode);

    bool IsOpen() override { return m_made; }
    const char* GetFileName() override { return m_name.c_str(); }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return m_path.c_str(); }
    int64_t GetSize() override { return 0; }
    int64_t Tell() override { return 0; }
    void GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess) override;
    void SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                  const CODateTime* lastAccess) override;
    int64_t GetWriteSeconds() override;
    uint32_t Read(void*, uint32_t, uint32_t) override { return 0; }
    uint32_t Write(const void*, uint32_t, uint32_t) override { return 0; }
    void Flush() override {}
    void Seek(int64_t) override {}
    void SeekEnd() override {}
    void SeekRelative(int64_t) override {}
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return true; }
    bool Open(const char*) override { return m_made; }
    // Null for an empty name, or when the folder or file cannot be made.
    ICOByteStream* CreateChild(const char* name, COChildKind kind) override;
    void Close(const char*, COCloseAction) override {}
    void SetPath(const char*) override {}

private:
    ~TestFolderStream() override = default;

    int m_count = 1;
    std::string m_path; // the real folder, without a trailing separator
    std::string m_name;
    std::string m_mode;
    bool m_made = false;
};
