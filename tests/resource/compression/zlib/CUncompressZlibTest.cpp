/*
 * Checks the reading of zlib streams at three levels: the two header bytes alone, a probe over a
 * byte stream, and a consumer fed by Write and Finish. The streams are built by hand around a
 * stored block, so no compressor takes part and each byte of header, block and trailer can be
 * altered on its own. CollectingUncompressor gathers what OnOutput delivers, and the tests then
 * compare that text with the state and error flag of the decoder.
 */
#include <string>
#include <vector>

#include "resource/compression/zlib/CLQUncompressor.h"
#include "resource/compression/zlib/CUncompressZlib.h"
#include "resource/compression/zlib/Checksums.h"
#include "resource/streams/CLQByteStream.h"

#include <gtest/gtest.h>

namespace {

// A zlib stream around one stored block, made by hand: header, block, Adler-32 big-endian.
std::vector<uint8_t> StoredZlibStream(const std::string& text, uint8_t cmf = 0x78, uint8_t flags = 0x01)
{
    // After the two header bytes, 0x01 marks a final stored block; its length and the complement
    // follow, low byte first. The 8 bytes of "probe me" give 08 00 F7 FF. The length field has 16
    // bits, so a text may have at most 65535 bytes.
    std::vector<uint8_t> stream = {cmf,
                                   flags,
                                   0x01,
                                   uint8_t(text.size()),
                                   uint8_t(text.size() >> 8),
                                   uint8_t(~text.size()),
                                   uint8_t(~text.size() >> 8)};
    // Byte by byte: GCC's array-bounds check misreads a range insert behind the 7-byte list.
    for (char byte : text)
        stream.push_back(uint8_t(byte));
    // The checksum covers the plain text, not the block around it, and starts from 1 as zlib's
    // does.
    uint32_t adler = Adler32(1, text.data(), text.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(uint8_t(adler >> shift));
    return stream;
}

class CollectingUncompressor final : public CLQUncompressor
{
public:
    CollectingUncompressor(const char* name) : CLQUncompressor(name) {}
    void OnOutput(const uint8_t* data, int32_t size, bool final) override
    {
        text.append(reinterpret_cast<const char*>(data), size_t(size));
        // Counts the calls flagged final, so that a test can tell a missing end from a repeated
        // one.
        finals += final ? 1 : 0;
    }
    std::string text;
    int finals = 0;
};

TEST(CUncompressZlib, HeaderChecks)
{
    struct Case
    {
        uint8_t header[2];
        bool valid;
        BitOrder order;
    };
    // A usual header, read as a big-endian number, is a multiple of 31: 0x789C is 30876, or 31 *
    // 996. 0x78BB is 31 * 997 and passes that sum, but its bit 0x20 asks for a dictionary. 0x78BC
    // leaves a remainder of 1 and is expected to select the other bit order.
    const Case cases[] = {
        {{0x78, 0x9C}, true, BitOrder::LsbFirst}, // the usual header
        {{0x78, 0x01}, true, BitOrder::LsbFirst},
        {{0x78, 0xBB}, false, BitOrder::LsbFirst}, // a preset dictionary
        {{0x78, 0xBC}, true, BitOrder::MsbFirst},  // the swapped test
        {{0x00, 0x00}, false, BitOrder::LsbFirst}, // method 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.header[1]));
        BitOrder order = BitOrder::LsbFirst;
        EXPECT_EQ(CUncompressZlib::CheckHeader(c.header, &order), c.valid);
        // Rejected headers expect LsbFirst, the value set above, so a refusal must not leave
        // MsbFirst behind.
        EXPECT_EQ(order, c.order);
    }
}

TEST(CUncompressZlib, ProbeSetsWindowAndOrder)
{
    struct Case
    {
        uint8_t second;
        bool accepted;
        BitOrder order;
    };
    for (const Case& c : {Case{0x9C, true, BitOrder::LsbFirst}, Case{0xBB, false, BitOrder::LsbFirst},
                          Case{0xBC, true, BitOrder::MsbFirst}}) {
        // The second header byte is the one thing that differs between the cases; block and
        // trailer stay the same.
        std::vector<uint8_t> stream = StoredZlibStream("probe me", 0x78, c.second);
        RefPtr<CLQByteStream> bytes =
            RefPtr<CLQByteStream>::Adopt(new CLQByteStream(stream.data(), int64_t(stream.size()), nullptr));
        IPAParser* fresh = nullptr;
        CUncompressZlib* prober = new CUncompressZlib(0, false);
        EXPECT_EQ(prober->Probe(bytes.Get(), &fresh), c.accepted);
        // The prober goes before the new reader is used, so the reader must not depend on it.
        prober->Release();
        if (!c.accepted) {
            EXPECT_EQ(fresh, nullptr);
            // A refusal has to leave the stream at its start, where another reader would look for
            // its own header.
            EXPECT_EQ(bytes->Tell(), 0);
            continue;
        }
        ASSERT_NE(fresh, nullptr);
        auto* reader = static_cast<CUncompressZlib*>(fresh);
        // The upper half of 0x78 is 7, which stands for a window of 2 to the power 7 + 8, or 32768
        // bytes.
        EXPECT_EQ(reader->GetDecompressor()->GetBlockSize(), 32768);
        EXPECT_EQ(reader->GetDecompressor()->GetBitOrder(), c.order);
        reader->Release();
    }
}

TEST(CLQUncompressor, DecodesAZlibStream)
{
    CollectingUncompressor consumer("ZLIB");
    std::vector<uint8_t> stream = StoredZlibStream("a zlib stream made by hand");
    // The first piece ends after the block's type byte, so the block's length arrives only with
    // the second Write and the decoder has to carry its state across.
    consumer.Write(stream.data(), 3);
    consumer.Write(stream.data() + 3, int32_t(stream.size() - 3));
    consumer.Finish();
    EXPECT_EQ(consumer.text, "a zlib stream made by hand");
    EXPECT_EQ(consumer.finals, 1);
    EXPECT_EQ(consumer.GetState(), 0);
    EXPECT_FALSE(consumer.GetDecoder()->HasError());
}

TEST(CLQUncompressor, FlippedTrailerDeliversOutputAndSetsTheErrorFlag)
{
    CollectingUncompressor consumer("zlib");
    std::vector<uint8_t> stream = StoredZlibStream("checked by its trailer");
    // The last byte belongs to the Adler-32, so the block itself stays whole and its text can
    // still be delivered in full.
    stream.back() ^= 0x40;
    consumer.Write(stream.data(), int32_t(stream.size()));
    consumer.Finish();
    EXPECT_EQ(consumer.text, "checked by its trailer");
    EXPECT_TRUE(consumer.GetDecoder()->HasError());
    // A decoder whose error flag is set refuses further extraction.
    EXPECT_FALSE(consumer.GetDecoder()->ExtractAll(nullptr));
    EXPECT_EQ(consumer.text, "checked by its trailer");
}

TEST(CLQUncompressor, OtherNamesAndShortStreams)
{
    CollectingUncompressor other("gzip");
    std::vector<uint8_t> stream = StoredZlibStream("not for this one");
    other.Write(stream.data(), int32_t(stream.size()));
    other.Finish();
    EXPECT_EQ(other.text, "");
    // The name given to the constructor decides whether there is a decoder: "ZLIB" and "zlib" get
    // one in the tests above, "gzip" gets none and its input is dropped.
    EXPECT_EQ(other.GetDecoder(), nullptr);

    // Fewer than six bytes: header and trailer leave nothing to feed.
    for (size_t size = 0; size < 6; ++size) {
        CollectingUncompressor consumer("zlib");
        consumer.Write(stream.data(), int32_t(size));
        consumer.Finish();
        EXPECT_EQ(consumer.text, "") << size;
    }
}

} // namespace
