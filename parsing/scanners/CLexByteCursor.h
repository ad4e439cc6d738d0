#pragma once

#include <cstddef>
#include <cstdint>

// Reads little-endian fields from bytes it borrows, never past their end: a read that does
// not fit answers false and moves nothing.
class CLexByteCursor
{
public:
    CLexByteCursor(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    [[nodiscard]] bool ReadU8(uint8_t& out);
    [[nodiscard]] bool ReadU16(uint16_t& out);
    [[nodiscard]] bool ReadU32(uint32_t& out);
    [[nodiscard]] bool ReadU64(uint64_t& out);
    // Borrows the next count bytes.
    [[nodiscard]] bool ReadBytes(size_t count, const uint8_t*& out);

    size_t GetRemaining() const { return m_size - m_at; }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_at = 0;
};
