/*
 * Tests the three checksums without zlib: against fixed values for a short text, and against plain
 * references that work one bit or one byte at a time. Crc32 and Adler32 take a running value, so
 * they are also checked for giving the same result when the data is split.
 */
#include <cstring>
#include <vector>

#include "resource/compression/zlib/Checksums.h"

#include <gtest/gtest.h>

namespace {

// The CRC-16 of the frame headers bit by bit: polynomial 0x8005, register 0x00FF.
uint16_t BitwiseCrc16(const uint8_t* data, size_t n)
{
    uint32_t crc = 0x00FF;
    for (size_t i = 0; i < n; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            bool in = ((data[i] >> bit) & 1) != 0;
            // The register's top bit is taken before the shift drops it; the polynomial is applied
            // when it differs from the incoming bit.
            bool top = (crc & 0x8000) != 0;
            crc = (crc << 1) & 0xFFFF;
            if (in != top)
                crc ^= 0x8005;
        }
    }
    return uint16_t(crc);
}

TEST(Checksums, KnownValuesOfAbc)
{
    const char* abc = "abc";
    EXPECT_EQ(Crc32(0, abc, 3), 0x352441C2u);
    // By hand, the low sum is 1 + 97 + 98 + 99 = 295 (0x127), and the high sum is 98 + 196 + 295 =
    // 589 (0x24D).
    EXPECT_EQ(Adler32(1, abc, 3), 0x024D0127u);
    EXPECT_EQ(Crc16(abc, 3), 0x48D4);
}

TEST(Checksums, NullAndEmptyData)
{
    EXPECT_EQ(Adler32(1, nullptr, 0), 1u);
    // Null data restarts the sum at 1, whatever the running value and the length.
    EXPECT_EQ(Adler32(0x12345678, nullptr, 10), 1u);
    EXPECT_EQ(Crc32(0, "", 0), 0u);
    EXPECT_EQ(Adler32(1, "", 0), 1u);
}

TEST(Checksums, Crc16EqualsBitwiseReferenceOnRandomBlocks)
{
    uint32_t state = 99;
    for (int block = 0; block < 200; ++block) {
        // Lengths run from 0 to 36, so the empty block is compared too.
        std::vector<uint8_t> bytes(size_t(block % 37));
        for (uint8_t& byte : bytes) {
            state = state * 1664525u + 1013904223u;
            byte = uint8_t(state >> 24);
        }
        SCOPED_TRACE(block);
        EXPECT_EQ(Crc16(bytes.data(), bytes.size()), BitwiseCrc16(bytes.data(), bytes.size()));
    }
}

TEST(Checksums, RunningValuesEqualOneCall)
{
    std::vector<uint8_t> bytes(70000);
    // i * 7 alone repeats every 256 bytes; the shifted term moves the pattern on every 512.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + (i >> 9));
    // A cut at 0 leaves the first part empty, and one at 69999 leaves a single byte for the
    // second.
    for (size_t cut :
         {size_t(0), size_t(1), size_t(15), size_t(16), size_t(5552), size_t(5553), size_t(69999)}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(Crc32(Crc32(0, bytes.data(), cut), bytes.data() + cut, bytes.size() - cut),
                  Crc32(0, bytes.data(), bytes.size()));
        EXPECT_EQ(Adler32(Adler32(1, bytes.data(), cut), bytes.data() + cut, bytes.size() - cut),
                  Adler32(1, bytes.data(), bytes.size()));
    }
}

TEST(Checksums, AdlerSumsStayBelowModulusOnAllOnes)
{
    // 0xFF bytes push both sums to their largest: the modulus must be taken in time.
    std::vector<uint8_t> bytes(100000, 0xFF);
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : bytes) {
        // Taking the modulus after each byte keeps this reference far from overflow, at the price
        // of speed.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Adler32(1, bytes.data(), bytes.size()), b << 16 | a);
}

} // namespace
