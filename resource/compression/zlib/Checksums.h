#pragma once

#include <cstddef>
#include <cstdint>

// The library's checksums; each takes the running value and answers the next.

// CRC-32 as PNG and zlib use it (reflected polynomial 0xEDB88320, register inverted before
// and after); start with 0.
uint32_t Crc32(uint32_t crc, const void* data, size_t n);
// Adler-32 (both sums modulo 65521); start with 1. Null data answers 1.
uint32_t Adler32(uint32_t adler, const void* data, size_t n);
// CRC-16 with polynomial 0x8005, most-significant bit first, register start 0x00FF, no final
// inversion (the MP3 frame header check). Running values go to the compression debug channel.
uint16_t Crc16(const void* data, size_t n);
