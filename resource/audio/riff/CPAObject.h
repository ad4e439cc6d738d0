#pragma once

#include <cstdint>
#include <memory>

#include "resource/audio/riff/IPAObjectImpl.h"

// A chunk object that copies its content into a buffer of a fixed capacity; the chunk is
// complete when the buffer is full. Bytes beyond the capacity are not its content: the
// reader takes them as the next header.
class CPAObject : public IPAObjectImpl
{
public:
    explicit CPAObject(uint32_t capacity = 0) { SetCapacity(capacity); }

    bool Consume(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor) override;
    IPAObject* NewInstance() const override;

    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetFill() const { return m_fill; }
    const uint8_t* GetBuffer() const { return m_buffer.get(); }

protected:
    // A new empty buffer of the capacity; false without memory (the capacity is then 0).
    bool SetCapacity(uint32_t capacity);
    // Enlarges the buffer to capacity bytes, keeping what it holds; false without memory.
    bool GrowCapacity(uint32_t capacity);
    // Copies what the buffer still lacks from the piece; true when it is full.
    bool FillBuffer(const uint8_t* bytes, uint32_t length, PAObjectCursor& cursor);
    uint8_t* GetWritableBuffer() { return m_buffer.get(); }

private:
    std::unique_ptr<uint8_t[]> m_buffer;
    uint32_t m_capacity = 0;
    uint32_t m_fill = 0;
};
