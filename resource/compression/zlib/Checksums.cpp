#include "resource/compression/zlib/Checksums.h"

#include <cstring>

#include "common/runtime/CLQDebugChannel.h"

QXV_DEBUG_CHANNEL("compression")

namespace {

// note [slice-by-16] Sixteen tables let the CRC take sixteen bytes per step: table k holds
// the CRC of a byte followed by k zero bytes, so each byte of a 16-byte group is folded in
// by its own table and the results combine by exclusive or.
struct Crc32Tables
{
    uint32_t table[16][256];

    Crc32Tables()
    {
        // The polynomial from its exponents, reflected: x^e sets bit 31 - e.
        static const int kExponents[] = {0, 1, 2, 4, 5, 7, 8, 10, 11, 12, 16, 22, 23, 26};
        uint32_t polynomial = 0;
        for (int exponent : kExponents)
            polynomial |= 1u << (31 - exponent);
        for (uint32_t byte = 0; byte < 256; ++byte) {
            uint32_t crc = byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? (crc >> 1) ^ polynomial : crc >> 1;
            table[0][byte] = crc;
        }
        for (uint32_t byte = 0; byte < 256; ++byte) {
            for (int k = 1; k < 16; ++k)
                table[k][byte] = (table[k - 1][byte] >> 8) ^ table[0][table[k - 1][byte] & 0xFF];
        }
    }
};

// Built once, under the language's guarded initialisation, so concurrent first calls are safe.
const Crc32Tables& GetCrc32Tables()
{
    static const Crc32Tables tables;
    return tables;
}

uint32_t LoadLittle32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Crc16Table
{
    uint16_t table[256];

    Crc16Table()
    {
        for (uint32_t byte = 0; byte < 256; ++byte) {
            uint32_t crc = byte << 8;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? (crc << 1) ^ 0x8005 : crc << 1;
            table[byte] = uint16_t(crc);
        }
    }
};

constexpr uint32_t kAdlerModulus = 65521;
// The most bytes whose sums cannot pass 32 bits before the modulus is taken.
constexpr size_t kAdlerRun = 5552;

} // namespace

uint32_t Crc32(uint32_t crc, const void* data, size_t n)
{
    if (data == nullptr)
        return 0;
    const Crc32Tables& t = GetCrc32Tables();
    const auto* p = static_cast<const uint8_t*>(data);
    crc = ~crc;
    while (n >= 16) {
        uint32_t a = LoadLittle32(p) ^ crc;
        uint32_t b = LoadLittle32(p + 4);
        uint32_t c = LoadLittle32(p + 8);
        uint32_t d = LoadLittle32(p + 12);
        crc = t.table[15][a & 0xFF] ^ t.table[14][(a >> 8) & 0xFF] ^ t.table[13][(a >> 16) & 0xFF] ^
              t.table[12][a >> 24] ^ t.table[11][b & 0xFF] ^ t.table[10][(b >> 8) & 0xFF] ^
              t.table[9][(b >> 16) & 0xFF] ^ t.table[8][b >> 24] ^ t.table[7][c & 0xFF] ^
              t.table[6][(c >> 8) & 0xFF] ^ t.table[5][(c >> 16) & 0xFF] ^ t.table[4][c >> 24] ^
              t.table[3][d & 0xFF] ^ t.table[2][(d >> 8) & 0xFF] ^ t.table[1][(d >> 16) & 0xFF] ^
              t.table[0][d >> 24];
        p += 16;
        n -= 16;
    }
    while (n-- > 0)
        crc = (crc >> 8) ^ t.table[0][(crc ^ *p++) & 0xFF];
    return ~crc;
}

uint32_t Adler32(uint32_t adler, const void* data, size_t n)
{
    if (data == nullptr)
        return 1;
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t a = adler & 0xFFFF;
    uint32_t b = adler >> 16;
    while (n > 0) {
        size_t run = n < kAdlerRun ? n : kAdlerRun;
        n -= run;
        // Four interleaved sums shorten the dependency chain; b gains 4 x the running a per
        // group plus each byte weighted by its distance from the group's end.
        while (run >= 16) {
            for (int i = 0; i < 16; i += 4) {
                b += 4 * a + 4 * uint32_t(p[i]) + 3 * uint32_t(p[i + 1]) + 2 * uint32_t(p[i + 2]) +
                     uint32_t(p[i + 3]);
                a += uint32_t(p[i]) + p[i + 1] + p[i + 2] + p[i + 3];
            }
            p += 16;
            run -= 16;
        }
        while (run-- > 0) {
            a += *p++;
            b += a;
        }
        a %= kAdlerModulus;
        b %= kAdlerModulus;
    }
    return b << 16 | a;
}

uint16_t Crc16(const void* data, size_t n)
{
    static const Crc16Table crcTable;
    uint16_t crc = 0x00FF;
    if (data == nullptr)
        return crc;
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) {
        crc = uint16_t((crc << 8) ^ crcTable.table[((crc >> 8) ^ p[i]) & 0xFF]);
        QXV_TRACE("%d\n", crc);
    }
    return crc;
}
