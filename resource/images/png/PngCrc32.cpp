/*
 * Computes a CRC-32 byte by byte through a table built at compile time; a chunk can be summed in
 * pieces by passing each result to the next call, starting from 0.
 */
#include "resource/images/png/PngDecodeState.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakePngCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kPngCrcTable = MakePngCrcTable();

} // namespace

uint32_t PngCrc32(uint32_t crc, const void* data, size_t n)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Undoes the previous call's final inversion; a starting 0 becomes 0xFFFFFFFF.
    uint32_t c = ~crc;
    for (size_t i = 0; i < n; ++i)
        c = kPngCrcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}
