#pragma once

#include <cstddef>
#include <cstdint>

class ICOByteStream;

// Bytes bound for a stream, gathered so that a graph's records reach it in a few large
// writes instead of one a field: the stream's work per call is most of what a small field
// costs. Whoever writes to the stream directly flushes first, so the bytes keep their order.
class CGraphByteBatch
{
public:
    // The stream is borrowed while the batch lives.
    explicit CGraphByteBatch(ICOByteStream* stream) : m_stream(stream) {}
    CGraphByteBatch(const CGraphByteBatch&) = delete;
    CGraphByteBatch& operator=(const CGraphByteBatch&) = delete;

    static constexpr size_t kCapacity = 4096;

    void Put(const void* bytes, size_t size);
    // Room for size bytes (at most kCapacity) at the end of the batch, for the caller to
    // fill at once: a record's fixed bytes cost no call each.
    uint8_t* Reserve(size_t size)
    {
        if (size > kCapacity - m_used)
            (void)Flush();
        uint8_t* at = m_bytes + m_used;
        m_used += size;
        return at;
    }
    void PutByte(uint8_t byte) { Put(&byte, 1); }
    // Little-endian.
    void PutU32(uint32_t value) { StoreU32(Reserve(4), value); }
    static void StoreU32(uint8_t* at, uint32_t value)
    {
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
        at[2] = static_cast<uint8_t>(value >> 16);
        at[3] = static_cast<uint8_t>(value >> 24);
    }
    // What StoreU32 stored, for the readers of the same records.
    static uint32_t LoadU32(const uint8_t* at)
    {
        return uint32_t{at[0]} | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24);
    }
    // The length-prefixed form of WriteSerialString; a null text counts as empty.
    void PutString(const char* text);
    // Hands the gathered bytes to the stream. False once the stream has come short on any
    // write of the batch.
    [[nodiscard]] bool Flush();
    ICOByteStream* GetStream() const { return m_stream; }

private:
    void WriteThrough(const void* bytes, size_t size);

    ICOByteStream* m_stream; // borrowed
    size_t m_used = 0;
    bool m_refused = false;
    uint8_t m_bytes[kCapacity];
};
