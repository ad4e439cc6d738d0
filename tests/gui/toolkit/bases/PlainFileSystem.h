#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "CO/ICOFile.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/support/NullFileSystem.h"

// A fresh folder of the machine's temporary folder, its name the prefix and a random number
// (the first that could be made), with '/' after it; "" when none could be made.
std::string MakeTemporaryFolder(const char* prefix);

// A file system over plain paths of the machine, files read and written through the C
// runtime. Faults can be asked for: every file reports a size of its own, or takes only so
// many bytes a write.
class PlainFileSystem final : public NullFileSystem
{
public:
    // Answered by GetSize instead of the real size when set.
    bool reportSize = false;
    int64_t reportedSize = 0;
    // The most bytes one Write takes; negative: no limit.
    int64_t writeLimit = -1;
    // Paths OpenFile was asked for, each on a line.
    std::string opened;

    ICOFile* OpenFile(const char* path, const char* mode, COFileLife life) override;
    bool Exists(const char* path) override;
};

// A C runtime file of a PlainFileSystem, opened at once with the mode it was made with.
class PlainFile final : public CLQRefCountImpl<PlainFile, CLQObjectImpl<ICOFile>>
{
    friend CLQRefCountImpl<PlainFile, CLQObjectImpl<ICOFile>>;

public:
    PlainFile(PlainFileSystem* owner, const char* path, const char* mode);

    bool IsOpen() override { return m_file != nullptr; }
    const char* GetFileName() override { return m_path.c_str(); }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return m_path.c_str(); }
    int64_t GetSize() override;
    int64_t Tell() override;
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override;
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override;
    void Flush() override {}
    void Seek(int64_t) override {}
    void SeekEnd() override {}
    void SeekRelative(int64_t) override {}
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char*) override { return IsOpen(); }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char*, COCloseAction) override;
    void SetPath(const char*) override {}

private:
    ~PlainFile() override;

    int m_count = 1;
    PlainFileSystem* m_owner;
    std::string m_path;
    std::FILE* m_file = nullptr;
};
