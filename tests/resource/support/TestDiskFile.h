#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "CO/ICOFile.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// A C runtime file with the stream operations the resource library uses, under a path of
// the test's file system (shown) mapped to a real path. Its times are the real file's
// last write time, in UTC.
class TestDiskFile final : public CLQRefCountImpl<TestDiskFile, CLQObjectImpl<ICOFile>>
{
    friend CLQRefCountImpl<TestDiskFile, CLQObjectImpl<ICOFile>>;

public:
    // Opened at once with a mode; a null mode leaves it closed.
    TestDiskFile(std::string path, std::string realPath, const char* mode);

    bool IsOpen() override { return m_file != nullptr; }
    const char* GetFileName() override { return m_name.c_str(); }
    const char* GetExtension() override { return m_extension.c_str(); }
    const char* GetPath() override { return m_path.c_str(); }
    int64_t GetSize() override;
    int64_t Tell() override;
    // The last write time only; the other records are left as they were.
    void GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess) override;
    // The last write time only: a file system without creation times keeps the others.
    void SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                  const CODateTime* lastAccess) override;
    int64_t GetWriteSeconds() override;
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override;
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override;
    void Flush() override;
    void Seek(int64_t offset) override;
    void SeekEnd() override;
    void SeekRelative(int64_t offset) override;
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    // A mode given opens with it; none reopens with the mode the file was made with.
    bool Open(const char* mode) override;
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char* mode, COCloseAction action) override;
    void SetPath(const char*) override {}

private:
    ~TestDiskFile() override;

    int m_count = 1;
    std::string m_path;
    std::string m_realPath;
    std::string m_name;
    std::string m_extension;
    std::string m_mode;
    std::FILE* m_file = nullptr;
};

// The last write time of a real file or folder in seconds since 1970 (UTC); 0 when it is
// missing.
int64_t RealWriteSeconds(const std::string& realPath);
// Sets the last write time of a real file or folder; false when that fails.
bool SetRealWriteTime(const std::string& realPath, const CODateTime& time);
// The seconds since 1970 as a record (UTC).
CODateTime DateTimeFromUnixSeconds(int64_t seconds);
