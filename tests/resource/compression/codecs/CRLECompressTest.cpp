/*
 * Checks the seven run-length variants, "rle10" to "rle22", through the codec factory. A table of
 * small inputs with their exact streams is run in both directions, and further tests cover name
 * lookup, Reset, block limits and input cut at awkward places. The decoder tests feed hand-made
 * streams that stop inside a token or expand past the output limit. Variants 13 and 22 need the
 * same block size on both sides, which SharedBlockSize supplies.
 */
#include "resource/compression/codecs/CRLECompress.h"

#include <memory>
#include <string>
#include <vector>

#include "resource/compression/codecs/CRLEUncompress.h"
#include "resource/compression/codecs/CodecTestStreams.h"
#include "resource/compression/framework/CodecFactory.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Repeat(uint8_t byte, size_t count)
{
    // Parentheses pick the count-and-value constructor; braces would ask for a list of these two
    // values.
    return std::vector<uint8_t>(count, byte);
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> joined;
    for (const std::vector<uint8_t>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

struct GoldenCase
{
    const char* name;
    const char* codec;
    std::vector<uint8_t> input;
    std::vector<uint8_t> expected;
};

std::vector<GoldenCase> GoldenCases()
{
    // Long runs show the count formats. "rle11" splits 70 into 63 + 7, as 0xFF and 0xC7 each with
    // its byte. "rle12" reads 0xFF as 63 plus the next byte, so 100 is 0xFF, 0x25, and 62 is the
    // longest short run. "rle21" does the same from 127: 200 is 127 + 73. "rle13" opens with its
    // escape and writes a run's length plus one, so four 0x41 become 0x00, 0x05, 0x41. "rle22"
    // also opens with an escape, whose own runs need no byte after the count.
    return {
        {"10: five A, one B", "rle10", Join({Repeat(0x41, 5), {0x42}}), {0x05, 0x41, 0x01, 0x42}},
        {"10: a run past 255 splits", "rle10", Repeat(0x78, 300), {0xFF, 0x78, 0x2D, 0x78}},
        {"11: a high byte alone", "rle11", {0xC5}, {0xC1, 0xC5}},
        {"11: a low byte alone", "rle11", {0x41, 0x42}, {0x41, 0x42}},
        {"11: 70 equal bytes", "rle11", Repeat(0x78, 70), {0xFF, 0x78, 0xC7, 0x78}},
        {"12: 100 equal bytes", "rle12", Repeat(0x78, 100), {0xFF, 0x25, 0x78}},
        {"12: 62 equal bytes stay short", "rle12", Repeat(0x78, 62), {0xFE, 0x78}},
        {"13: escape 0, runs of three or more",
         "rle13",
         Join({Repeat(0x41, 4), {0x42, 0x42}}),
         {0x00, 0x00, 0x05, 0x41, 0x42, 0x42}},
        {"13: the first missing value escapes, literals stay",
         "rle13",
         {0x00, 0x01, 0x02, 0x02, 0x02},
         {0x03, 0x00, 0x01, 0x03, 0x04, 0x02}},
        {"20: A B C C C C D",
         "rle20",
         {0x41, 0x42, 0x43, 0x43, 0x43, 0x43, 0x44},
         {0x02, 0x41, 0x42, 0x84, 0x43, 0x01, 0x44}},
        {"20: a pair stays literal", "rle20", {0x41, 0x41, 0x42}, {0x03, 0x41, 0x41, 0x42}},
        {"21: 200 equal bytes", "rle21", Repeat(0x78, 200), {0xFF, 0x49, 0x78}},
        {"21: 126 equal bytes stay short", "rle21", Repeat(0x78, 126), {0xFE, 0x78}},
        {"22: escape runs drop the byte",
         "rle22",
         Join({Repeat(0x41, 5), {0x42}, Repeat(0x43, 70)}),
         {0x41, 0xC5, 0x01, 0x42, 0xBF, 0x07, 0x43}},
        {"22: the escape's long run", "rle22", Repeat(0x41, 100), {0x41, 0xFF, 0x25}},
    };
}

const char* const kRleNames[] = {"rle10", "rle11", "rle12", "rle13", "rle20", "rle21", "rle22"};

} // namespace

TEST(CRLECompressTest, VariantsWriteTheirTokens)
{
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompressNamed(c.codec, c.input, {}), c.expected);
        // One byte per Write cuts the multi-byte tokens at their inner borders, so the decoder has
        // to carry its place from call to call.
        DecodedStream decoded = DecompressNamed(c.codec, c.expected, {1}, SharedBlockSize(c.codec));
        EXPECT_EQ(decoded.bytes, c.input);
        EXPECT_EQ(decoded.state, CLQUncompress::kRunning);
    }
}

TEST(CRLECompressTest, FactoryNamesTheVariantAndDefaultsTo11)
{
    struct NameCase
    {
        const char* asked;
        const char* named;
    };
    // Case does not matter, and an unknown number, a missing one, letters or a number too big for
    // 32 bits falls back to "rle11".
    const NameCase cases[] = {
        {"rle10", "rle10"}, {"RLE22", "rle22"}, {"rle13", "rle13"},          {"rle", "rle11"},
        {"rle99", "rle11"}, {"rlex", "rle11"},  {"rle99999999999", "rle11"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.asked);
        std::unique_ptr<CLQCompress> codec(CreateCompressor(c.asked));
        ASSERT_NE(codec, nullptr);
        EXPECT_STREQ(codec->GetName(), c.named);
        EXPECT_EQ(codec->GetBlockSize(), CRLECompress::kBlockSize);
        std::unique_ptr<CLQUncompress> decoder(CreateDecompressor(c.asked));
        ASSERT_NE(decoder, nullptr);
        // The decoder starts with block size 0 whatever the variant, so a caller decoding 13 or 22
        // must set it to match the encoder.
        EXPECT_EQ(decoder->GetBlockSize(), 0);
    }
}

TEST(CRLECompressTest, FinishRightAfterResetWritesNothing)
{
    for (const char* name : kRleNames) {
        SCOPED_TRACE(name);
        std::unique_ptr<CLQCompress> codec(CreateCompressor(name));
        codec->Write("abc", 3);
        // Reset has to drop the three bytes already written, or Finish would put them out.
        codec->Reset();
        codec->Finish();
        // Starting from -1 shows that GetOutput really stores a size, even for empty output.
        int32_t size = -1;
        codec->GetOutput(&size);
        EXPECT_EQ(size, 0);
    }
}

TEST(CRLECompressTest, LiteralBlocksFlushAt127AndBlockFormatsRestartTheirEscape)
{
    std::vector<uint8_t> distinct;
    for (int i = 0; i < 130; ++i)
        distinct.push_back(uint8_t(i));
    std::vector<uint8_t> stream = CompressNamed("rle20", distinct, {});
    // The 130 different bytes make a block of 127 and one of 3, each behind its length byte: 1 +
    // 127 + 1 + 3 = 132. The second length therefore sits at index 128.
    ASSERT_EQ(stream.size(), 132u);
    EXPECT_EQ(stream[0], 127);
    EXPECT_EQ(stream[128], 3);

    // Every value present, 255 least often: it escapes and stands for itself doubled.
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(uint8_t(i));
    all.insert(all.end(), all.begin(), all.begin() + 255);
    stream = CompressNamed("rle13", all, {});
    // The values 0 to 254 come twice and 255 once. The stream is the escape, 255 literals, the
    // doubled 255 at indexes 256 and 257, then 255 more literals.
    ASSERT_EQ(stream.size(), 1u + 255 + 2 + 255);
    EXPECT_EQ(stream[0], 0xFF);
    EXPECT_EQ(stream[256], 0xFF);
    EXPECT_EQ(stream[257], 0xFF);

    // Two blocks of 4 bytes: each starts with its own escape.
    stream = CompressNamed("rle13", {0x00, 0x00, 0x00, 0x00, 0x05, 0x05, 0x05, 0x05}, {}, 4);
    // The first block holds only 0, so its escape is 1 and the run is 1, 5, 0, the 5 being the
    // length four plus one. The second holds only 5, so its escape is 0 and the run is 0, 5, 5.
    EXPECT_EQ(stream, (std::vector<uint8_t>{0x01, 0x01, 0x05, 0x00, 0x00, 0x00, 0x05, 0x05}));
    DecodedStream decoded = DecompressNamed("rle13", stream, {}, 4);
    EXPECT_EQ(decoded.bytes, (std::vector<uint8_t>{0, 0, 0, 0, 5, 5, 5, 5}));
}

TEST(CRLECompressTest, OutputDoesNotDependOnInputPieces)
{
    std::vector<uint8_t> input;
    // Seven bytes of 0x33 alternate with 28 changing bytes, which mixes runs and literals. 40000
    // bytes also cross the 16384-byte block border twice.
    for (int i = 0; i < 40000; ++i)
        input.push_back(uint8_t((i / 7) % 5 == 0 ? 0x33 : (i * 131) >> 3));
    for (const char* name : kRleNames) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> whole = CompressNamed(name, input, {});
        EXPECT_EQ(CompressNamed(name, input, {1}), whole);
        EXPECT_EQ(CompressNamed(name, input, RandomPieceSizes(7)), whole);
        for (const PieceSizes& pieces :
             {PieceSizes{1}, PieceSizes{3}, PieceSizes{7}, RandomPieceSizes(3), PieceSizes{}}) {
            DecodedStream decoded = DecompressNamed(name, whole, pieces, SharedBlockSize(name));
            EXPECT_EQ(decoded.bytes, input);
            EXPECT_EQ(decoded.state, CLQUncompress::kRunning);
        }
    }
}

TEST(CRLEUncompressTest, ALiteralBlockCutBetweenWritesWaitsForItsBytes)
{
    std::vector<uint8_t> literals;
    for (int i = 0; i < 100; ++i)
        literals.push_back(uint8_t(i * 3));
    // Here {100} is a vector of one byte, the length of the literal block, and not a hundred
    // zeros. That length sits at index 4, its bytes at 5 to 104 and the final run at 105 and 106.
    const std::vector<uint8_t> stream = Join({{0x03, 0x61, 0x62, 0x63}, {100}, literals, {0x85, 0x7A}});
    const std::vector<uint8_t> expected = Join({{0x61, 0x62, 0x63}, literals, Repeat(0x7A, 5)});
    // The cuts fall before the length byte, right after it, inside the literals, one byte short of
    // their end and exactly at their end. Only the last has the whole block, giving 3 + 100 bytes.
    for (size_t cut : {size_t(4), size_t(5), size_t(40), size_t(104), size_t(105)}) {
        SCOPED_TRACE(cut);
        std::unique_ptr<CLQUncompress> codec(CreateDecompressor("rle20"));
        codec->Reset(0);
        codec->Write(stream.data(), int32_t(cut));
        int32_t held = -1;
        codec->GetOutput(&held);
        EXPECT_EQ(held, cut < 105 ? 3 : 103) << "nothing of a block whose bytes are not all there";
        codec->Write(stream.data() + cut, int32_t(stream.size() - cut));
        codec->Finish();
        // GetOutput hands back the whole output from the start again; the earlier call used
        // nothing up.
        const uint8_t* bytes = codec->GetOutput(&held);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + held), expected);
        EXPECT_EQ(codec->GetState(), CLQUncompress::kRunning);
    }
}

TEST(CRLEUncompressTest, TokensCutByTheEndSetTheErrorState)
{
    struct CutCase
    {
        const char* name;
        const char* codec;
        std::vector<uint8_t> stream;
        std::vector<uint8_t> kept;
    };
    // The output of the tokens before the cut stays, and the cut token adds nothing. In the
    // "rle12" case 0xFF, 0x05 announces 68 bytes but the byte to repeat never comes.
    const CutCase cases[] = {
        {"10: count without byte", "rle10", {0x02, 0x41, 0x05}, {0x41, 0x41}},
        {"11: count without byte", "rle11", {0x41, 0xC5}, {0x41}},
        {"12: extended count cut", "rle12", {0xFF, 0x05}, {}},
        {"13: escape without count", "rle13", {0x00, 0x41, 0x00}, {0x41}},
        {"20: literal block short", "rle20", {0x05, 0x41, 0x42}, {}},
        {"21: extended count cut", "rle21", {0x01, 0x41, 0xFF, 0x01}, {0x41}},
        {"22: long run cut", "rle22", {0x41, 0xBF, 0x01}, {}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedStream decoded = DecompressNamed(c.codec, c.stream, {}, SharedBlockSize(c.codec));
        EXPECT_EQ(decoded.state, CLQUncompress::kError);
        EXPECT_EQ(decoded.bytes, c.kept);
    }
}

TEST(CRLEUncompressTest, OutputLimitStopsAHundredMebibyteStream)
{
    // 2 bytes that make 255: a stream of 100 MiB under a 1 MiB limit.
    std::vector<uint8_t> stream;
    for (int64_t made = 0; made < (int64_t(100) << 20); made += 255)
        stream.insert(stream.end(), {0xFF, 0x5A});
    DecodedStream decoded = DecompressNamed("rle10", stream, {65536}, 0, int64_t(1) << 20);
    EXPECT_EQ(decoded.state, CLQUncompress::kError);
    EXPECT_LE(decoded.bytes.size(), size_t(1) << 20);
    // The output must stop within one run of the limit: 4112 runs make 1048560 bytes, and the next
    // would pass 1048576.
    EXPECT_GT(decoded.bytes.size(), (size_t(1) << 20) - 255);
}
