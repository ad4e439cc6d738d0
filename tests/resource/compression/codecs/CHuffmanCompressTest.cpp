/*
 * Tests the "huff" compressor and decompressor, both through whole round trips and by reading or
 * building the bit stream by hand. A block starts with a header of Rice values that describe the
 * length codes, then gives a code length for each symbol, then the coded bytes and an end-of-block
 * symbol. The codecs are driven through Write, Finish and GetOutput, and the tests pin down which
 * of these calls makes output appear.
 */
#include "resource/compression/codecs/CHuffmanCompress.h"

#include <memory>
#include <vector>

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/codecs/CHuffmanUncompress.h"
#include "resource/compression/codecs/CodecTestStreams.h"
#include "resource/compression/framework/CodecFactory.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> MixedBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    // A fixed start and unsigned arithmetic that wraps modulo 2^32 give the same bytes on each
    // call. Results lie between 0 and 60 * 4 / 3 = 80, with 0 the most common.
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Skewed, so that the codes have many lengths.
        byte = uint8_t(((state >> 16) % 61) * ((state >> 24) % 5) / 3);
    }
    return bytes;
}

} // namespace

TEST(CHuffmanCompressTest, EqualBytesGiveTwoSymbolsOfLengthOne)
{
    const std::vector<uint8_t> stream = CompressNamed("huff", std::vector<uint8_t>(16384, 0x41), {});
    CLQBitBuffer bits;
    ASSERT_TRUE(bits.InitFromBytes(stream.data(), int32_t(stream.size())));
    EXPECT_EQ(ReadRice(bits, 3, BitOrder::MsbFirst), 1u) << "L";
    EXPECT_EQ(ReadRice(bits, 3, BitOrder::MsbFirst), 1u) << "M";
    // Lengths 0 and 1 both get one-bit codes: 0 and 1.
    EXPECT_EQ(ReadRice(bits, 3, BitOrder::MsbFirst), 2u);
    // Each value is the code's length plus one, because Rice values start at 1. A 2 therefore
    // means a one-bit code.
    EXPECT_EQ(ReadRice(bits, 3, BitOrder::MsbFirst), 2u);
    for (int symbol = 0; symbol < CHuffmanCompress::kSymbols; ++symbol) {
        SCOPED_TRACE(symbol);
        // Only the repeated byte and the end of the block have code length 1, and the other
        // symbols have length 0, meaning unused. With one-bit length codes this part takes exactly
        // one bit per symbol.
        EXPECT_EQ(bits.ReadBit(), symbol == 0x41 || symbol == CHuffmanCompress::kEndOfBlock ? 1 : 0);
    }
    // The bytes take one bit each, then the end of the block and the padding.
    bits.SkipBits(16384 + 1);
    EXPECT_LT(bits.GetBitsLeft(), 8);

    DecodedStream decoded = DecompressNamed("huff", stream, {3});
    EXPECT_EQ(decoded.bytes, std::vector<uint8_t>(16384, 0x41));
    EXPECT_EQ(decoded.state, CLQUncompress::kRunning);
}

TEST(CHuffmanCompressTest, AWholeBlockIsWrittenByWriteAndFinishOnlyPads)
{
    const std::vector<uint8_t> input = MixedBytes(16384);
    std::unique_ptr<CLQCompress> codec(CreateCompressor("huff"));
    EXPECT_STREQ(codec->GetName(), "huff");
    codec->Write(input.data(), int32_t(input.size()));
    int32_t afterWrite = 0;
    const uint8_t* bytes = codec->GetOutput(&afterWrite);
    ASSERT_GT(afterWrite, 1000);
    // The output is copied before Finish, as the pointer from GetOutput may not stay valid across
    // a call that can write more.
    const std::vector<uint8_t> written(bytes, bytes + afterWrite);
    codec->Finish();
    int32_t afterFinish = 0;
    bytes = codec->GetOutput(&afterFinish);
    // Finish may not add a byte or a second block, so padding can only fill up the last byte
    // already counted.
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + afterFinish), written);

    codec->Reset();
    codec->Finish();
    codec->GetOutput(&afterFinish);
    EXPECT_EQ(afterFinish, 0) << "Finish right after Reset";
}

TEST(CHuffmanUncompressTest, ShortBlocksPendingAtFinishAreAllDecoded)
{
    const std::vector<uint8_t> input = MixedBytes(1000);
    const std::vector<uint8_t> stream = CompressNamed("huff", input, {}, 100);
    // The stream has to be shorter than the reserve; a longer one would let Write decode some of
    // it and break the check for 0 bytes below.
    ASSERT_LT(stream.size(), size_t(CHuffmanUncompress::kWriteReserve));
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor("huff"));
    codec->Reset(0);
    codec->Write(stream.data(), int32_t(stream.size()));
    // Starts at -1 so that the 0 expected below must have been stored by GetOutput.
    int32_t held = -1;
    codec->GetOutput(&held);
    EXPECT_EQ(held, 0) << "Write keeps its reserve pending";
    codec->Finish();
    const uint8_t* bytes = codec->GetOutput(&held);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + held), input);
    EXPECT_EQ(codec->GetState(), CLQUncompress::kRunning);
}

TEST(CHuffmanUncompressTest, HeadersThatBuildNoCodeFail)
{
    struct BadHeader
    {
        const char* name;
        std::vector<uint32_t> rice; // the header's Rice values in order
    };
    // The first value is the longest byte code, the second the longest length code, and the rest
    // are length-code lengths plus one. In the first case 2, 2, 2 asks for three codes of one bit,
    // but only two exist; in the last, 40 means a length of 39.
    const BadHeader cases[] = {
        {"three one-bit length codes", {2, 1, 2, 2, 2}},
        {"byte code longer than 31", {40, 1}},
        {"length code longer than 31", {2, 33}},
        {"a length-code length above 31", {1, 5, 2, 40}},
    };
    for (const BadHeader& c : cases) {
        SCOPED_TRACE(c.name);
        CLQBitBuffer bits;
        for (uint32_t value : c.rice)
            WriteRice(bits, value, 3, BitOrder::MsbFirst);
        // Zero bits after the header keep input available once the last Rice value has been read.
        bits.WriteBits(0, 32, BitOrder::MsbFirst);
        // GetStep is called on the derived class. The static_cast is unchecked, so it relies on
        // the factory returning exactly this type for "huff".
        std::unique_ptr<CHuffmanUncompress> codec(
            static_cast<CHuffmanUncompress*>(CreateDecompressor("huff")));
        codec->Reset(0);
        codec->Write(bits.GetData(), bits.GetByteLength());
        codec->Finish();
        EXPECT_EQ(codec->GetStep(), CHuffmanUncompress::kFailed);
        EXPECT_EQ(codec->GetState(), CLQUncompress::kError);
    }
}

TEST(CHuffmanCompressTest, RoundTripsInEveryPieceSize)
{
    // At 16384 bytes a block, 50000 bytes make three full blocks and leave 848 bytes for Finish to
    // write.
    const std::vector<uint8_t> input = MixedBytes(50000);
    const std::vector<uint8_t> stream = CompressNamed("huff", input, {});
    // Pieces of 7 don't divide 16384 evenly, so a block ends inside a piece. The stream must not
    // depend on how the input was cut.
    EXPECT_EQ(CompressNamed("huff", input, {7}), stream);
    EXPECT_LT(stream.size(), input.size());
    for (const PieceSizes& pieces :
         {PieceSizes{1}, PieceSizes{3}, PieceSizes{7}, RandomPieceSizes(5), PieceSizes{}}) {
        DecodedStream decoded = DecompressNamed("huff", stream, pieces);
        EXPECT_EQ(decoded.bytes, input);
        EXPECT_EQ(decoded.state, CLQUncompress::kRunning);
    }
}
