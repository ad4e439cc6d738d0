/*
 * Checks the DIB decoders without a registry or file header around them: one takes bare rows from
 * memory, the other reads a header and rows from a stream into a picture supplied by the caller.
 * The memory tests fix the row order, the default colours and what happens when rows are missing.
 * The stream test checks which header sizes are refused before anything is read. The byte-swapping
 * helpers are covered at the end.
 */
#include "resource/images/dib/DecodeDib.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/registry/CLQImageFile.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/DibBytes.h"

#include <gtest/gtest.h>

namespace {

// The byte count is passed along with the pointer, which lets the decoder stop when the buffer is
// shorter than the picture.
RefPtr<CLQImageData> FromMemory(int width, int height, int bits, const std::vector<uint8_t>& bytes)
{
    return RefPtr<CLQImageData>::Adopt(DecodeDibFromMemory(width, height, bits, bytes.data(), bytes.size()));
}

TEST(DecodeDibTest, MemoryRowsOfOneAndThirtyTwoBits)
{
    // 1 bit: rows of 4 bytes, the first at the bottom, black and white by default.
    RefPtr<CLQImageData> mono = FromMemory(3, 2, 1, Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0}));
    ASSERT_TRUE(mono);
    // 0xA0 is 1010 0000, so the bottom row is white, black, white. 0x40 is 0100 0000, which makes
    // the middle pixel of the top row white.
    EXPECT_EQ(mono->GetPixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(mono->GetPixel(1, 1), 0xFF000000u);
    EXPECT_EQ(mono->GetPixel(0, 1), 0xFFFFFFFFu);

    std::vector<uint8_t> raw;
    PutLe32(raw, 0, 0x11223344);
    PutLe32(raw, 4, 0x55667788);
    RefPtr<CLQImageData> rows = FromMemory(1, 2, 32, raw);
    // The first four bytes are the bottom row, and the stored top byte comes back unchanged.
    EXPECT_EQ(rows->GetPixel(1, 0), 0x11223344u);
    EXPECT_EQ(rows->GetPixel(0, 0), 0x55667788u);

    // Other depths decode nothing from memory; a depth without a decoder gives no picture.
    RefPtr<CLQImageData> eight = FromMemory(2, 1, 8, Bytes({1, 2, 0, 0}));
    // The picture exists and is opaque black, although the bytes were not zero.
    EXPECT_EQ(eight->GetPixel(0, 1), 0xFF000000u);
    EXPECT_FALSE(FromMemory(2, 1, 7, Bytes({1, 2, 0, 0})));
    // Fewer bytes than rows: the rows held decode, the rest stay black.
    RefPtr<CLQImageData> shortRows = FromMemory(1, 2, 32, std::vector<uint8_t>(raw.begin(), raw.begin() + 4));
    EXPECT_EQ(shortRows->GetPixel(1, 0), 0x11223344u);
    EXPECT_EQ(shortRows->GetPixel(0, 0), 0xFF000000u);
}

TEST(DecodeDibTest, StreamHeaderIsHeldAgainstTheStream)
{
    // Two 24-bit pixels take 6 bytes, padded to 8, so four rows fill the 32 bytes.
    std::vector<uint8_t> dib = PackedDib(DibHeader(2, 4, 24), {}, std::vector<uint8_t>(32, 0x80));
    struct Case
    {
        const char* name;
        int64_t headerBytes;
        // Divides the header's height. An icon's header counts its mask rows too, so 2 turns 4
        // rows into 2.
        int divisor;
        bool decoded;
        int height;
    };
    // The two refusals lie on either side of the valid range: 39 is one under the basic header,
    // and 2^31 goes far past the stream and beyond a signed 32-bit integer.
    const Case cases[] = {{"whole", 40, 1, true, 4},
                          {"icon rows", 40, 2, true, 2},
                          {"under 40", 39, 1, false, 0},
                          {"beyond the stream", int64_t{1} << 31, 1, false, 0}};
    for (const Case& c : cases) {
        // Made anew for each case, so the position checked after a refusal starts at 0.
        CLQByteStream stream(dib.data(), static_cast<int64_t>(dib.size()), "");
        RefPtr<CLQImageData> picture = MakeRef<CLQImageData>();
        int64_t consumed = 0;
        EXPECT_EQ(DecodeDibFromStream(&stream, stream.GetSize(), &consumed, picture.Get(), c.headerBytes,
                                      c.divisor, false),
                  c.decoded)
            << c.name;
        EXPECT_EQ(picture->GetHeight(), c.height) << c.name;
        if (!c.decoded) {
            EXPECT_EQ(stream.Tell(), 0) << c.name << ": nothing read";
        } else {
            // The pixel bytes are equal throughout, so this value holds whichever rows the divisor
            // keeps.
            EXPECT_EQ(picture->GetPixel(0, 0), 0xFF808080u) << c.name;
        }
    }
}

TEST(DecodeDibTest, ByteOrder)
{
    EXPECT_EQ(SwapBytes16(0x1234), 0x3412);
    EXPECT_EQ(SwapBytes32(0x12345678u), 0x78563412u);
    uint16_t half = 0xABCD;
    SwapBytes16InPlace(&half);
    EXPECT_EQ(half, 0xCDAB);
    uint32_t word = 0x01020304u;
    // The 32-bit version returns the swapped value as well as storing it, so both are checked.
    EXPECT_EQ(SwapBytes32InPlace(&word), 0x04030201u);
    EXPECT_EQ(word, 0x04030201u);
}

} // namespace
