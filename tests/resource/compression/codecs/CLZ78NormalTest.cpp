/*
 * Checks the "lz78" codec against streams assembled bit by bit. CompressNamed and DecompressNamed
 * create the codecs by name, so the tests compare whole byte vectors and the state the decoder
 * ends in. The small hand-made stream fixes the token layout, the hand-made bad streams must end
 * in the error state, and a long input takes both sides through dictionary restarts.
 */
#include "resource/compression/codecs/CLZ78Normal.h"

#include <memory>
#include <vector>

#include "resource/compression/codecs/CULZ78Normal.h"
#include "resource/compression/codecs/CodecTestStreams.h"
#include "resource/compression/framework/CodecFactory.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> BufferBytes(const CLQBitBuffer& bits)
{
    return std::vector<uint8_t>(bits.GetData(), bits.GetData() + bits.GetByteLength());
}

// Phrase numbers below 8 as "0" (Rice), "0" (no ones), then the rest in 3 bits.
void WriteSmallPhrase(CLQBitBuffer& bits, uint32_t phrase)
{
    // Phrases count from 1 and a single 0 bit stands for the empty prefix, hence the minus one:
    // phrase 3 goes out as 1, 00, 010.
    bits.WriteBits(1, 1, BitOrder::MsbFirst);
    bits.WriteBits(0, 2, BitOrder::MsbFirst);
    bits.WriteBits(phrase - 1, 3, BitOrder::MsbFirst);
}

} // namespace

TEST(CLZ78NormalTest, PhrasesGoOutAsPrefixAndByteWithAnEndToken)
{
    CLQBitBuffer expected;
    expected.WriteBits(0, 1, BitOrder::MsbFirst);
    expected.WriteBits('A', 8, BitOrder::MsbFirst);
    expected.WriteBits(0, 1, BitOrder::MsbFirst);
    expected.WriteBits('B', 8, BitOrder::MsbFirst);
    // ABABA splits into A, B, AB and a last A. This token is phrase 1 plus 'B'; the input then
    // ends inside phrase 1, so the next token has no byte. Together they take 9 + 9 + 14 + 6 = 38
    // bits, and the two padding bits are too few to hold a byte.
    WriteSmallPhrase(expected, 1);
    expected.WriteBits('B', 8, BitOrder::MsbFirst);
    WriteSmallPhrase(expected, 1);
    expected.PadToByte(0, BitOrder::MsbFirst);

    const std::vector<uint8_t> input = {'A', 'B', 'A', 'B', 'A'};
    EXPECT_EQ(CompressNamed("lz78", input, {}), BufferBytes(expected));
    EXPECT_EQ(CompressNamed("lz78", input, {1}), BufferBytes(expected));
    DecodedStream decoded = DecompressNamed("lz78", BufferBytes(expected), {});
    EXPECT_EQ(decoded.bytes, input);
    EXPECT_EQ(decoded.state, CLQUncompress::kRunning);

    std::unique_ptr<CLQCompress> codec(CreateCompressor("lz78"));
    EXPECT_STREQ(codec->GetName(), "lz78");
    EXPECT_EQ(codec->GetBlockSize(), CLZ78Normal::kDictionarySize);
    std::unique_ptr<CLQUncompress> decoder(CreateDecompressor("lz78"));
    EXPECT_EQ(decoder->GetBlockSize(), CLZ78Normal::kDictionarySize);
}

TEST(CULZ78NormalTest, PhrasesNotMadeYetFail)
{
    struct BadStream
    {
        const char* name;
        std::vector<uint32_t> phrases; // 0: a new phrase with an empty prefix
    };
    // A prefix may only name a finished phrase. In the second case phrases 1 and 2 exist and the
    // third token is itself making phrase 3, so 3 is still out of reach.
    const BadStream cases[] = {
        {"a prefix before any phrase", {1}},
        {"the phrase being made", {0, 0, 3}},
        {"far beyond", {0, 7}},
    };
    for (const BadStream& c : cases) {
        SCOPED_TRACE(c.name);
        CLQBitBuffer bits;
        for (uint32_t phrase : c.phrases) {
            if (phrase == 0)
                bits.WriteBits(0, 1, BitOrder::MsbFirst);
            else
                WriteSmallPhrase(bits, phrase);
            bits.WriteBits('x', 8, BitOrder::MsbFirst);
        }
        // Eight more bits keep the last token complete in the bytes, so the bad prefix is what
        // fails and not a missing byte.
        bits.WriteBits(0, 8, BitOrder::MsbFirst);
        DecodedStream decoded = DecompressNamed("lz78", BufferBytes(bits), {1});
        EXPECT_EQ(decoded.state, CLQUncompress::kError);
        EXPECT_LE(decoded.bytes.size(), 2u);
    }
}

TEST(CLZ78NormalTest, DictionaryRestartsRoundTripInEveryPieceSize)
{
    // Far more than 16384 phrases.
    std::vector<uint8_t> input(300000);
    uint32_t state = 99;
    for (uint8_t& byte : input) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 18 because the low bits of this generator repeat quickly; bit 0 just
        // alternates.
        byte = uint8_t("abcdefgh"[(state >> 16) % 8]);
    }
    const std::vector<uint8_t> stream = CompressNamed("lz78", input, {});
    EXPECT_EQ(CompressNamed("lz78", input, RandomPieceSizes(2)), stream);
    for (const PieceSizes& pieces :
         {PieceSizes{1}, PieceSizes{3}, PieceSizes{7}, RandomPieceSizes(9), PieceSizes{}}) {
        DecodedStream decoded = DecompressNamed("lz78", stream, pieces);
        EXPECT_EQ(decoded.bytes, input);
        EXPECT_EQ(decoded.state, CLQUncompress::kRunning);
    }
}
