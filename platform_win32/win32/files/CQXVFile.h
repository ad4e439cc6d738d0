#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "platform_win32/win32/files/CQFSPathEntry.h"

// A file of the file system: a C runtime stream opened with _wfopen from the UTF-16 path
// and mode. Positions and sizes are 64-bit throughout. A temporary file is deleted, when
// it still exists, as the object goes.
class CQXVFile final : public CLQRefCountImpl<CQXVFile, CLQObjectImpl<ICOFile>>
{
public:
    // Whether the constructor opens the stream (when there is a mode).
    enum class Opening : uint8_t
    {
        Now,
        Later,
    };

    // Count 1, owned by the creator.
    CQXVFile(std::u16string path, std::u16string mode, COFileLife life, Opening opening);

    bool IsOpen() override { return m_stream != nullptr; }
    const char* GetFileName() override { return m_path.GetFileName(); }
    const char* GetExtension() override { return m_extension.c_str(); }
    const char* GetPath() override { return m_path.GetPath(); }
    int64_t GetSize() override;
    int64_t Tell() override;
    void GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess) override;
    void SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                  const CODateTime* lastAccess) override;
    int64_t GetWriteSeconds() override { return m_path.GetWriteSeconds(); }
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override;
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override;
    void Flush() override;
    void Seek(int64_t offset) override;
    void SeekEnd() override;
    void SeekRelative(int64_t offset) override;
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char* mode) override;
    ICOByteStream* CreateChild(const char* name, COChildKind kind) override;
    void Close(const char* mode, COCloseAction action) override;
    void SetPath(const char* path) override;

    bool IsTemporary() const { return !m_temporaryPath.empty(); }

private:
    friend CLQRefCountImpl;

    ~CQXVFile() override;

    bool OpenWith(const std::u16string& mode);
    void TakePath(std::u16string path);

    CLQRefCount m_count{1};
    CQFSPathEntry m_path;
    std::string m_extension;        // UTF-8, the text after the file name's last "."
    std::u16string m_mode;          // the kept mode, used by Open without one
    std::u16string m_temporaryPath; // set for a temporary file
    FILE* m_stream = nullptr;       // owned; null while closed
    int64_t m_size = 0;             // measured when the stream was opened
};
