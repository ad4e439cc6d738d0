#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "CO/ICOFile.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/support/FakePlatform.h"
#include "common/support/NullFileSystem.h"

// A file system that keeps the files readers write in memory, so that fuzzing writes nothing
// to disk, and a platform that offers it. Files open for writing only; every folder exists.
class FuzzMemoryFileSystem final : public NullFileSystem
{
public:
    ICOFile* OpenFile(const char* path, const char* mode, COFileLife life) override;
    bool CreateFolder(const char*) override { return true; }

    // The bytes written to every file since the last Clear.
    int64_t GetBytesWritten() const;
    void Clear() { m_files.clear(); }

private:
    friend class FuzzMemoryFile;
    std::map<std::string, std::string> m_files; // path, bytes
};

// One file of the memory file system: a write-only stream that appends to the file's bytes.
class FuzzMemoryFile final : public CLQRefCountImpl<FuzzMemoryFile, CLQObjectImpl<ICOFile>>
{
    friend CLQRefCountImpl<FuzzMemoryFile, CLQObjectImpl<ICOFile>>;

public:
    FuzzMemoryFile(FuzzMemoryFileSystem* files, std::string path) : m_files(files), m_path(std::move(path)) {}

    bool IsOpen() override { return m_open; }
    const char* GetFileName() override { return m_path.c_str(); }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return m_path.c_str(); }
    int64_t GetSize() override;
    int64_t Tell() override { return GetSize(); }
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void*, uint32_t, uint32_t) override { return 0; }
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override;
    void Flush() override {}
    void Seek(int64_t) override {}
    void SeekEnd() override {}
    void SeekRelative(int64_t) override {}
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char*) override;
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char*, COCloseAction) override { m_open = false; }
    void SetPath(const char* path) override { m_path = path != nullptr ? path : ""; }

private:
    ~FuzzMemoryFile() override = default;

    int m_count = 1;
    FuzzMemoryFileSystem* m_files; // the file system outlives its files
    std::string m_path;
    bool m_open = false;
};

// The fuzz targets' platform: the fake platform with the memory file system.
class FuzzMemoryPlatform final : public FakePlatform
{
public:
    FuzzMemoryFileSystem files;
    ICOFileSystem* GetFileSystem() override { return &files; }
};
