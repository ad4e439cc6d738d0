#pragma once

#include "CO/ICOByteStream.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/RefPtr.h"

#include <cstdint>
#include <string>

// A byte stream over memory for tests, behaving as a file opened with a C mode: "r"
// reads from the start, "w" empties the bytes, "a" writes at the end, "+" adds the other
// direction. A deleted stream cannot be opened for reading until something is written.
// Limits make reads or writes come short, to imitate a truncated file or a full disk.
class TestMemoryStream final : public CLQObjectImpl<ICOByteStream>
{
public:
    // An open stream over a copy of bytes, at position 0, opened (and kept) with mode.
    static RefPtr<TestMemoryStream> Create(const std::string& bytes = {}, const char* mode = "r+b",
                                           const std::string& path = "folder/stream.bin");

    void AddRef() override { m_count.AddRef(); }
    int Release() override;

    bool IsOpen() override { return m_open; }
    const char* GetFileName() override;
    const char* GetExtension() override;
    const char* GetPath() override { return m_path.c_str(); }
    int64_t GetSize() override { return static_cast<int64_t>(m_bytes.size()); }
    int64_t Tell() override { return m_position; }
    void GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess) override;
    void SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                  const CODateTime* lastAccess) override;
    int64_t GetWriteSeconds() override;
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override;
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override;
    void Flush() override { ++m_flushes; }
    void Seek(int64_t offset) override;
    void SeekEnd() override { Seek(GetSize()); }
    void SeekRelative(int64_t offset) override { Seek(m_position + offset); }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char* mode) override;
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char* mode, COCloseAction action) override;

    // The stream's bytes, whether open or not.
    const std::string& GetBytes() const { return m_bytes; }
    // The mode of the current or last opening.
    const std::string& GetOpenMode() const { return m_openMode; }
    bool IsDeleted() const { return m_deleted; }
    int GetFlushCount() const { return m_flushes; }
    uint32_t GetRefCount() const { return m_count.GetCount(); }
    // Reads (writes) after this many further bytes come short; negative means no limit.
    void SetReadLimit(int64_t bytes) { m_readLimit = bytes; }
    void SetWriteLimit(int64_t bytes) { m_writeLimit = bytes; }

private:
    TestMemoryStream(const std::string& bytes, const char* mode, const std::string& path);
    ~TestMemoryStream() = default;

    // Whole items that fit in the byte budget; a negative budget is unlimited.
    static uint32_t ItemsWithin(int64_t budget, uint32_t itemSize, uint32_t itemCount);

    CLQRefCount m_count{1};
    std::string m_bytes;
    std::string m_path;
    std::string m_keptMode;
    std::string m_openMode;
    std::string m_fileName;
    std::string m_extension;
    int64_t m_position = 0;
    int64_t m_readLimit = -1;
    int64_t m_writeLimit = -1;
    int m_flushes = 0;
    bool m_open = false;
    bool m_canRead = false;
    bool m_canWrite = false;
    bool m_append = false;
    bool m_deleted = false;
    CODateTime m_times[3] = {};
};
