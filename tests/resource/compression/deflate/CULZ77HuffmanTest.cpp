/*
 * Feeds small hand-written DEFLATE streams to the decoder and checks the text and the final state
 * that each one gives. DeflateStreamWriter puts the fields together bit by bit, Bytes() pads and
 * copies them out, and InflateHandMade runs them through the "lzh" decompressor. The later tests
 * drive CULZ77Huffman directly to reach its bit order, notifier, block reports and output limit.
 * In the expected values, state 0 is a stream decoded without error, 1 an error and 2 a stop asked
 * for by the notifier.
 */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/deflate/CULZ77Huffman.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"
#include "resource/compression/framework/CodecFactory.h"

#include <gtest/gtest.h>

namespace {

// A raw DEFLATE stream written field by field.
class DeflateStreamWriter
{
public:
    void Bits(uint32_t value, int count) { m_bits.WriteBits(value, count, BitOrder::LsbFirst); }
    // A Huffman code goes out from its highest bit.
    void Code(uint32_t code, int length) { Bits(ReverseBits(code, length), length); }
    // Type 0 is a stored block, 1 the fixed codes and 2 dynamic codes. The format reserves 3,
    // which one case writes on purpose.
    void Header(bool last, int type)
    {
        Bits(last ? 1 : 0, 1);
        Bits(uint32_t(type), 2);
    }
    // The length of a fixed code depends on the symbol's range: 'A' is 65 and goes out as 0x71 in
    // 8 bits, 256 as seven zero bits, 285 as 0xC5 in 8 bits. Symbols 286 and 287 get codes here
    // too, so a case can send one that stands for no length.
    void FixedSymbol(int symbol)
    {
        if (symbol < 144)
            Code(uint32_t(0x30 + symbol), 8);
        else if (symbol < 256)
            Code(uint32_t(0x190 + symbol - 144), 9);
        else if (symbol < 280)
            Code(uint32_t(symbol - 256), 7);
        else
            Code(uint32_t(0xC0 + symbol - 280), 8);
    }
    void FixedDistance(int code) { Code(uint32_t(code), 5); }
    // LEN is a 16-bit field, so bytes may hold at most 65,535. An empty string gives LEN 0, NLEN
    // 0xFFFF and no data.
    void Stored(bool last, const std::string& bytes)
    {
        Header(last, 0);
        // LEN must start on a byte boundary, so zero bits fill whatever the three header bits
        // leave of their byte.
        m_bits.PadToByte(0, BitOrder::LsbFirst);
        Bits(uint32_t(bytes.size()), 16);
        // NLEN is LEN with its 16 bits inverted: for two bytes, 2 ^ 0xFFFF is 0xFFFD.
        Bits(uint32_t(bytes.size()) ^ 0xFFFF, 16);
        m_bits.AppendBytes(bytes.data(), int32_t(bytes.size()), BitOrder::LsbFirst);
    }
    // The padding goes into m_bits itself, so call this after the last field; a field written
    // later would start on a new byte.
    std::vector<uint8_t> Bytes()
    {
        m_bits.PadToByte(0, BitOrder::LsbFirst);
        int32_t size = 0;
        size = m_bits.GetByteLength();
        return std::vector<uint8_t>(m_bits.GetData(), m_bits.GetData() + size);
    }

private:
    CLQBitBuffer m_bits;
};

struct InflatedText
{
    std::string text;
    int state;
};

// The text is copied into the result while the codec is still alive, because DecompressAll returns
// only a reference.
InflatedText InflateHandMade(const std::vector<uint8_t>& stream)
{
    std::unique_ptr<CLQUncompress> codec(CreateDecompressor("lzh"));
    CLQBitBuffer& output = codec->DecompressAll(stream.data(), int32_t(stream.size()));
    return {std::string(reinterpret_cast<const char*>(output.GetData()), size_t(output.GetByteLength())),
            codec->GetState()};
}

// Where the state is 1, the expected text is what came out before the error, so a case checks both
// that the fault is noticed and that earlier output stays. The lambdas capture nothing, which lets
// them convert to the plain function pointer in Case.
TEST(CULZ77Huffman, HandMadeStreams)
{
    struct Case
    {
        const char* name;
        void (*write)(DeflateStreamWriter&);
        std::string expected;
        int state;
    };
    const Case cases[] = {
        {"stored LEN 0 between two blocks",
         [](DeflateStreamWriter& w) {
             w.Header(false, 1);
             w.FixedSymbol('A');
             w.FixedSymbol(256);
             // A block without data must neither end the stream nor disturb the text on either
             // side of it.
             w.Stored(false, "");
             w.Stored(true, "BC");
         },
         "ABC", 0},
        {"BTYPE 3",
         [](DeflateStreamWriter& w) {
             w.Header(false, 1);
             w.FixedSymbol('A');
             w.FixedSymbol(256);
             w.Header(true, 3);
             // More bits follow the reserved type, so the decoder meets the type before it meets
             // the end of the input.
             w.Bits(0, 16);
         },
         "A", 1},
        {"dynamic lengths starting with code 16",
         [](DeflateStreamWriter& w) {
             w.Header(true, 2);
             w.Bits(0, 5); // 257 literal/length codes
             w.Bits(0, 5); // one distance code
             w.Bits(0, 4); // four code-length lengths: 16, 17, 18, 0
             // Symbols 16 and 0 get one bit each, 17 and 18 none. Canonical codes of one length go
             // by symbol number, so 0 is code 0 and 16 is code 1.
             w.Bits(1, 3);
             w.Bits(0, 3);
             w.Bits(0, 3);
             w.Bits(1, 3);
             w.Code(1, 1); // symbol 16 first
             // These extra bits ask for three repeats of the previous length, but no length has
             // been read yet.
             w.Bits(0, 2);
             w.Bits(0, 32);
         },
         "", 1},
        {"a distance beyond the output",
         [](DeflateStreamWriter& w) {
             w.Header(true, 1);
             w.FixedSymbol('A');
             w.FixedSymbol(257); // length 3
             // Only one byte is out, so distance 2 points before the start of the output and the
             // match must add nothing.
             w.FixedDistance(1); // distance 2
             w.FixedSymbol(256);
         },
         "A", 1},
        {"a match of 258 at distance 1 after one byte",
         [](DeflateStreamWriter& w) {
             w.Header(true, 1);
             w.FixedSymbol('x');
             // Symbol 285 is length 258 without extra bits. At distance 1 the copy reads bytes it
             // has just written, so a single 'x' grows to 1 + 258 = 259.
             w.FixedSymbol(285);
             w.FixedDistance(0);
             w.FixedSymbol(256);
         },
         std::string(259, 'x'), 0},
        {"a stored LEN that is not the complement",
         [](DeflateStreamWriter& w) {
             w.Header(true, 0);
             // Five bits fill the byte that the header began. LEN 3 is then followed by 3 where
             // 0xFFFC belongs.
             w.Bits(0, 5);
             w.Bits(3, 16);
             w.Bits(3, 16);
         },
         "", 1},
        {"a length symbol above 285",
         [](DeflateStreamWriter& w) {
             w.Header(true, 1);
             w.FixedSymbol('q');
             w.FixedSymbol(286);
             w.Bits(0, 16);
         },
         "q", 1},
        {"a stream cut inside its block",
         [](DeflateStreamWriter& w) {
             w.Header(true, 1);
             // Without symbol 256 the block stays open. Header and symbol take 3 + 8 = 11 bits and
             // Bytes() adds 5 zero bits, too few to be read as the seven zeros of symbol 256.
             w.FixedSymbol('q');
         },
         "q", 1},
        {"the empty stream", [](DeflateStreamWriter&) {}, "", 0},
        {"stored data after the final block is ignored",
         [](DeflateStreamWriter& w) {
             w.Stored(true, "end");
             w.Stored(true, "more");
         },
         "end", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeflateStreamWriter writer;
        c.write(writer);
        InflatedText decoded = InflateHandMade(writer.Bytes());
        EXPECT_EQ(decoded.text, c.expected);
        EXPECT_EQ(decoded.state, c.state);
    }
}

TEST(CULZ77Huffman, MostSignificantFirstStreams)
{
    // Every field sends its highest bit first; codes arrive in path order as in the other order.
    struct Case
    {
        const char* name;
        void (*write)(CLQBitBuffer&);
        std::string expected;
    };
    const Case cases[] = {
        {"stored",
         [](CLQBitBuffer& b) {
             b.WriteBits(1, 1, BitOrder::MsbFirst);
             b.WriteBits(0, 2, BitOrder::MsbFirst);
             b.PadToByte(0, BitOrder::MsbFirst);
             b.WriteBits(2, 16, BitOrder::MsbFirst);
             b.WriteBits(0xFFFD, 16, BitOrder::MsbFirst);
             b.AppendBytes("hi", 2, BitOrder::MsbFirst);
         },
         "hi"},
        {"fixed with a match",
         [](CLQBitBuffer& b) {
             b.WriteBits(1, 1, BitOrder::MsbFirst);
             b.WriteBits(1, 2, BitOrder::MsbFirst);
             // The codes need no ReverseBits here, since this order already sends the highest bit
             // first.
             b.WriteBits(0x30 + 'A', 8, BitOrder::MsbFirst);
             b.WriteBits(0x30 + 'B', 8, BitOrder::MsbFirst);
             b.WriteBits(269 - 256, 7, BitOrder::MsbFirst); // length 19 + two extra bits
             b.WriteBits(1, 2, BitOrder::MsbFirst);         // 20 (read the other way: 21)
             b.WriteBits(1, 5, BitOrder::MsbFirst);         // distance 2
             // Seven zero bits are symbol 256. The text is "AB" and 20 copied bytes, 22 in all.
             b.WriteBits(0, 7, BitOrder::MsbFirst);
         },
         "ABABABABABABABABABABAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQBitBuffer bits;
        c.write(bits);
        bits.PadToByte(0, BitOrder::MsbFirst);
        CULZ77Huffman codec;
        codec.SetBitOrder(BitOrder::MsbFirst);
        CLQBitBuffer& output = codec.DecompressAll(bits.GetData(), bits.GetByteLength());
        std::string text(reinterpret_cast<const char*>(output.GetData()), size_t(output.GetByteLength()));
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(codec.GetState(), 0);
    }
}

TEST(CULZ77Huffman, OversubscribedCodeSetsAreErrors)
{
    // Code-length lengths: symbols 16, 17, 18 and 0 all of length 1 (four codes of one bit).
    DeflateStreamWriter writer;
    writer.Header(true, 2);
    writer.Bits(0, 5);
    writer.Bits(0, 5);
    writer.Bits(0, 4);
    // One bit can tell only two codes apart, so four codes of one bit ask for twice the room there
    // is.
    for (int i = 0; i < 4; ++i)
        writer.Bits(1, 3);
    writer.Bits(0, 32);
    EXPECT_EQ(InflateHandMade(writer.Bytes()).state, 1);
}

// The stream takes 1 + 4 + 60,000 = 60,005 bytes. It must not exceed kWriteReserve, which the
// ASSERT_LT guards, or Write could decode some of it before Finish.
TEST(CULZ77Huffman, WriteBelowTheReserveDecodesNothingUntilFinish)
{
    DeflateStreamWriter writer;
    writer.Stored(true, std::string(60000, 'z'));
    std::vector<uint8_t> stream = writer.Bytes();
    ASSERT_LT(stream.size(), size_t(CULZ77Huffman::kWriteReserve + 1));
    CULZ77Huffman codec;
    codec.Reset(0);
    EXPECT_EQ(codec.Write(stream.data(), int32_t(stream.size())), int32_t(stream.size()));
    // Starting at -1 shows that GetOutput itself stored the 0 checked below.
    int32_t held = -1;
    codec.GetOutput(&held);
    EXPECT_EQ(held, 0);
    codec.Finish();
    codec.GetOutput(&held);
    EXPECT_EQ(held, 60000);
    EXPECT_EQ(codec.GetState(), 0);
}

class CountingInflateNotifier final : public CLQUncompressNotifier
{
public:
    void OnOutput(const uint8_t* data, int32_t size, bool final) override
    {
        bytes.append(reinterpret_cast<const char*>(data), size_t(size));
        finals += final ? 1 : 0;
    }
    bool OnBlock(const uint8_t*, int32_t size, bool, int32_t, int) override
    {
        blocks.push_back(size);
        // With stopAfter at 0 the notifier never asks to stop; otherwise it returns true from that
        // report on.
        return stopAfter > 0 && int(blocks.size()) >= stopAfter;
    }
    std::string bytes;
    int finals = 0;
    std::vector<int32_t> blocks;
    int stopAfter = 0;
};

TEST(CULZ77Huffman, BlockReportsAndAStoppingNotifier)
{
    DeflateStreamWriter writer;
    writer.Stored(false, "one");
    writer.Stored(false, "");
    writer.Stored(false, "three");
    writer.Stored(true, "four");
    std::vector<uint8_t> stream = writer.Bytes();
    {
        CULZ77Huffman codec;
        CountingInflateNotifier notifier;
        codec.SetNotifier(&notifier);
        codec.SetBlockNotify(true);
        codec.DecompressAll(stream.data(), int32_t(stream.size()));
        EXPECT_EQ(notifier.bytes, "onethreefour");
        EXPECT_EQ(notifier.finals, 1);
        // The empty second block sends no report, so four blocks give three sizes.
        EXPECT_EQ(notifier.blocks, (std::vector<int32_t>{3, 5, 4}));
        EXPECT_EQ(codec.GetState(), 0);
    }
    {
        CULZ77Huffman codec;
        CountingInflateNotifier notifier;
        // The second report is the one for "three". Its bytes are still delivered, "four" is not,
        // and the state becomes 2.
        notifier.stopAfter = 2;
        codec.SetNotifier(&notifier);
        codec.SetBlockNotify(true);
        codec.DecompressAll(stream.data(), int32_t(stream.size()));
        EXPECT_EQ(notifier.bytes, "onethree");
        EXPECT_EQ(codec.GetState(), 2);
    }
}

TEST(CULZ77Huffman, OutputLimitStopsAnExpandingStream)
{
    // 40 matches of 258 after one byte: 10,321 bytes from a few dozen.
    DeflateStreamWriter writer;
    writer.Header(true, 1);
    writer.FixedSymbol('x');
    for (int i = 0; i < 40; ++i) {
        writer.FixedSymbol(285);
        writer.FixedDistance(0);
    }
    writer.FixedSymbol(256);
    std::vector<uint8_t> stream = writer.Bytes();
    CULZ77Huffman codec;
    // The limit falls inside the fourth match: three matches reach 1 + 3 * 258 = 775 bytes and the
    // next would reach 1,033.
    CLQBitBuffer& output = codec.DecompressAll(stream.data(), int32_t(stream.size()), 1000);
    EXPECT_EQ(codec.GetState(), 1);
    EXPECT_LE(output.GetByteLength(), 1000);
}

TEST(CULZ77Huffman, AStreamEndingJustAtTheOutputLimitIsWhole)
{
    // One byte and a match of 258, whatever the limit below the longest write: 259 bytes.
    DeflateStreamWriter writer;
    writer.Header(true, 1);
    writer.FixedSymbol('x');
    writer.FixedSymbol(285);
    writer.FixedDistance(0);
    writer.FixedSymbol(256);
    std::vector<uint8_t> stream = writer.Bytes();
    struct Case
    {
        int64_t limit;
        int state;
        int32_t length;
    };
    // A limit of 259 equals the output, so nothing is cut and the state stays 0. At 258 the match
    // loses its last byte and the state is 1, with the bytes up to the limit kept. A limit of 0 is
    // a real limit that allows no output, not a way to switch it off.
    for (const Case& c :
         {Case{259, 0, 259}, Case{260, 0, 259}, Case{258, 1, 258}, Case{1, 1, 1}, Case{0, 1, 0}}) {
        CULZ77Huffman codec;
        CLQBitBuffer& output = codec.DecompressAll(stream.data(), int32_t(stream.size()), c.limit);
        EXPECT_EQ(codec.GetState(), c.state) << c.limit;
        EXPECT_EQ(output.GetByteLength(), c.length) << c.limit;
    }
}

} // namespace
