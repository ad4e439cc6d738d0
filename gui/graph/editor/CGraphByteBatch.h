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

    void Put(const void* bytes, size_t size);
    void PutByte(uint8_t byte) { Put(&byte, 1); }
    // Little-endian.
    void PutU32(uint32_t value);
    // The length-prefixed form of WriteSerialString; a null text counts as empty.
    void PutString(const char* text);
    // Hands the gathered bytes to the stream. False once the stream has come short on any
    // write of the batch.
    [[nodiscard]] bool Flush();
    ICOByteStream* GetStream() const { return m_stream; }

private:
    static constexpr size_t kCapacity = 4096;

    void WriteThrough(const void* bytes, size_t size);

    ICOByteStream* m_stream; // borrowed
    size_t m_used = 0;
    bool m_refused = false;
    uint8_t m_bytes[kCapacity];
};
