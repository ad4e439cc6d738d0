/*
 * Compares Crc32 and Adler32 with zlib's own functions over every corpus input, each as a whole
 * and by its short prefixes.
 */
#include <zlib.h>

#include "resource/compression/support/CompressionCorpus.h"
#include "resource/compression/zlib/Checksums.h"

#include <gtest/gtest.h>

namespace {

TEST(ChecksumsAgainstZlib, CorpusInputsAndShortPrefixes)
{
    for (const CorpusInput& input : LoadCompressionCorpus(1 << 20, size_t(64) << 20)) {
        SCOPED_TRACE(input.name);
        const uint8_t* data = input.bytes.data();
        EXPECT_EQ(Crc32(0, data, input.bytes.size()), uint32_t(crc32(0, data, uInt(input.bytes.size()))));
        EXPECT_EQ(Adler32(1, data, input.bytes.size()), uint32_t(adler32(1, data, uInt(input.bytes.size()))));
        // Lengths 0 to 64 cover the short tails that a loop over larger groups of bytes would
        // handle separately.
        for (size_t n = 0; n <= 64 && n <= input.bytes.size(); ++n) {
            EXPECT_EQ(Crc32(0, data, n), uint32_t(crc32(0, data, uInt(n)))) << n;
            EXPECT_EQ(Adler32(1, data, n), uint32_t(adler32(1, data, uInt(n)))) << n;
        }
    }
}

} // namespace
