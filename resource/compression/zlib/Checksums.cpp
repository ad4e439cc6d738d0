#include "resource/compression/zlib/Checksums.h"

#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define QXV_CRC32_FOLDING 1
#endif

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

#if defined(QXV_CRC32_FOLDING)
// note [carry-less folding] The register (already inverted) is folded forward 512 bits at a
// time with carry-less multiplications by x^(512+-32) mod P, then down to 128 and 64 bits,
// and reduced to 32 with a Barrett step. The constants are those powers for the reflected
// polynomial 0xEDB88320; n is a multiple of 16, at least 64.
// 128 bits folded forward over the next 128.
__attribute__((target("pclmul,sse4.1"))) __m128i Crc32FoldInto(__m128i into, __m128i next, __m128i k3k4)
{
    __m128i low = _mm_clmulepi64_si128(into, k3k4, 0x00);
    __m128i high = _mm_clmulepi64_si128(into, k3k4, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, next), low);
}

__attribute__((target("pclmul,sse4.1"))) uint32_t Crc32Folded(uint32_t crc, const uint8_t* p, size_t n)
{
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5k0 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    __m128i x3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    __m128i x4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(int(crc)));
    p += 64;
    n -= 64;
    while (n >= 64) {
        __m128i x5 = _mm_clmulepi64_si128(x1, k1k2, 0x00);
        __m128i x6 = _mm_clmulepi64_si128(x2, k1k2, 0x00);
        __m128i x7 = _mm_clmulepi64_si128(x3, k1k2, 0x00);
        __m128i x8 = _mm_clmulepi64_si128(x4, k1k2, 0x00);
        x1 = _mm_clmulepi64_si128(x1, k1k2, 0x11);
        x2 = _mm_clmulepi64_si128(x2, k1k2, 0x11);
        x3 = _mm_clmulepi64_si128(x3, k1k2, 0x11);
        x4 = _mm_clmulepi64_si128(x4, k1k2, 0x11);
        x1 = _mm_xor_si128(_mm_xor_si128(x1, x5), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        x2 = _mm_xor_si128(_mm_xor_si128(x2, x6), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
        x3 = _mm_xor_si128(_mm_xor_si128(x3, x7), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)));
        x4 = _mm_xor_si128(_mm_xor_si128(x4, x8), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)));
        p += 64;
        n -= 64;
    }
    x1 = Crc32FoldInto(x1, x2, k3k4);
    x1 = Crc32FoldInto(x1, x3, k3k4);
    x1 = Crc32FoldInto(x1, x4, k3k4);
    while (n >= 16) {
        x1 = Crc32FoldInto(x1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), k3k4);
        p += 16;
        n -= 16;
    }
    const __m128i mask = _mm_setr_epi32(~0, 0, ~0, 0);
    x2 = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, mask);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, k5k0, 0x00), x2);
    x2 = _mm_and_si128(x1, mask);
    x2 = _mm_clmulepi64_si128(x2, poly, 0x10);
    x2 = _mm_and_si128(x2, mask);
    x2 = _mm_clmulepi64_si128(x2, poly, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    return uint32_t(_mm_extract_epi32(x1, 1));
}

bool HasCrc32Folding()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return has;
}
#endif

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
#if defined(QXV_CRC32_FOLDING)
    if (n >= 64 && HasCrc32Folding()) {
        size_t folded = n & ~size_t(15);
        crc = Crc32Folded(crc, p, folded);
        p += folded;
        n -= folded;
    }
#endif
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
