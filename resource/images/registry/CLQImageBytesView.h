#pragma once

#include <cstdint>

#include "CO/ICOByteStream.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// A read-only stream over a caller's bytes, which it borrows: the memory loads of the image
// registry read the caller's block in place instead of copying it, since a picture of tens
// of megabytes would otherwise be copied once more before it is decoded. Image readers
// read their stream within the load and keep no reference to it. Counted, one reference
// for the creator; the bytes must outlive it.
class CLQImageBytesView final : public CLQRefCountImpl<CLQImageBytesView, CLQObjectImpl<ICOByteStream>>
{
    friend CLQRefCountImpl<CLQImageBytesView, CLQObjectImpl<ICOByteStream>>;

public:
    CLQImageBytesView(const void* bytes, int64_t length);
    CLQImageBytesView(const CLQImageBytesView&) = delete;
    CLQImageBytesView& operator=(const CLQImageBytesView&) = delete;

    // Open while it holds bytes, as a memory stream.
    bool IsOpen() override { return m_bytes != nullptr && m_size > 0; }
    const char* GetFileName() override { return ""; }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return ""; }
    int64_t GetSize() override { return m_size; }
    int64_t Tell() override { return m_position; }
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    // Whole items from the position, as many as remain.
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override;
    // The bytes are the caller's: nothing is written.
    uint32_t Write(const void*, uint32_t, uint32_t) override { return 0; }
    void Flush() override {}
    // Clamped to 0 .. size.
    void Seek(int64_t offset) override;
    void SeekEnd() override { m_position = m_size; }
    void SeekRelative(int64_t offset) override { Seek(m_position + offset); }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char*) override { return IsOpen(); }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char*, COCloseAction) override {}

private:
    ~CLQImageBytesView() = default;

    CLQRefCount m_count{1};
    const uint8_t* m_bytes; // borrowed
    int64_t m_size;
    int64_t m_position = 0;
};
