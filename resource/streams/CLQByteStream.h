#pragma once

#include <cstdint>
#include <memory>

#include "CO/ICOByteStream.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// A byte stream in memory: every reader registry wraps byte blocks in it, and decoders use
// it as a growable scratch buffer. The buffer's capacity is the size rounded up to a
// multiple of 1024 bytes, and the bytes between size and capacity are zero. Counted (one
// reference for the creator), but also made on the stack and destroyed there. Positions
// never lie beyond the size: a Seek at or past the end lands on the last byte. Used by one
// thread at a time.
class CLQByteStream final : public CLQRefCountImpl<CLQByteStream, CLQObjectImpl<ICOByteStream>>
{
    friend CLQRefCountImpl<CLQByteStream, CLQObjectImpl<ICOByteStream>>;

public:
    static constexpr int64_t kGrowStep = 1024;

    // A copy of length bytes (zeros when bytes is null) at position 0; a length of 0 or less
    // leaves the stream empty with position -1. The name (borrowed, copied) may be null.
    CLQByteStream(const void* bytes, int64_t length, const char* name);
    // An empty stream at position 0.
    explicit CLQByteStream(const char* name);
    ~CLQByteStream();
    CLQByteStream(const CLQByteStream&) = delete;
    CLQByteStream& operator=(const CLQByteStream&) = delete;

    // Open while it holds bytes.
    bool IsOpen() override { return m_buffer != nullptr && m_size > 0; }
    // A memory stream has no folder: "".
    const char* GetFileName() override { return ""; }
    // The stream's name, "" for none.
    const char* GetExtension() override;
    const char* GetPath() override { return ""; }
    int64_t GetSize() override { return m_size; }
    int64_t Tell() override { return m_position; }
    // A memory stream keeps no times.
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    // Whole items from the position, as many as remain.
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override;
    // Stores the items at the position (zeros for null data), overwriting what is there;
    // the position moves past them and the size grows by the bytes that pass the end. 0
    // when the buffer cannot grow.
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override;
    // Nothing is buffered.
    void Flush() override {}
    // A negative offset gives 0, one at or beyond the size gives size - 1.
    void Seek(int64_t offset) override;
    // The last byte.
    void SeekEnd() override { m_position = m_size - 1; }
    void SeekRelative(int64_t offset) override;
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    // Always open for both directions.
    bool Open(const char*) override { return true; }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    // Back to position 0; the bytes stay.
    void Close(const char*, COCloseAction) override { m_position = 0; }

    // Frees the bytes; size and position 0.
    void Clear();
    // The bytes, null while there are none; valid until the next Write or Clear.
    const uint8_t* GetData() const { return m_buffer.get(); }

private:
    static int64_t CapacityFor(int64_t size) { return (size + kGrowStep - 1) / kGrowStep * kGrowStep; }
    // Room for size bytes, the old bytes kept and the rest zero; false when it cannot grow.
    [[nodiscard]] bool Reserve(int64_t size);

    CLQRefCount m_count{1};
    int64_t m_size = 0;
    int64_t m_position = 0;
    std::unique_ptr<uint8_t[]> m_buffer; // capacity bytes; null until something is stored
    char* m_name = nullptr;              // owned copy, null for none
};
