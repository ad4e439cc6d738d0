#pragma once

#include <cstdint>
#include <string>

#include "CO/ICOByteStream.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// A byte stream over memory, always open: a file's bytes are read into one, parsed with
// the shared stream forms, and a file's new bytes are built in one before a single write,
// so that the write can be checked whole.
class CLQByteBuffer final : public CLQRefCountImpl<CLQByteBuffer, CLQObjectImpl<ICOByteStream>>
{
public:
    // Count 1, owned by the creator; a copy of the bytes, read from the start.
    explicit CLQByteBuffer(std::string bytes = {}) : m_bytes(std::move(bytes)) {}

    const std::string& GetBytes() const { return m_bytes; }
    bool IsAtEnd() const { return m_position >= m_bytes.size(); }

    bool IsOpen() override { return true; }
    const char* GetFileName() override { return ""; }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return ""; }
    int64_t GetSize() override { return static_cast<int64_t>(m_bytes.size()); }
    int64_t Tell() override { return static_cast<int64_t>(m_position); }
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override;
    // Appends at the end, whatever the read position.
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override;
    void Flush() override {}
    void Seek(int64_t offset) override;
    void SeekEnd() override { m_position = m_bytes.size(); }
    void SeekRelative(int64_t offset) override { Seek(Tell() + offset); }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char*) override { return true; }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char*, COCloseAction) override {}

private:
    friend CLQRefCountImpl;
    ~CLQByteBuffer() = default;

    CLQRefCount m_count{1};
    std::string m_bytes;
    size_t m_position = 0; // of the next read
};
