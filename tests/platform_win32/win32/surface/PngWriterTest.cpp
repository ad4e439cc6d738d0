/*
 * Checks the PNG encoder by taking its output apart again. ReadChunks splits the file at its
 * length fields and notes for each chunk whether the CRC holds, and InflateStored then turns the
 * IDAT data back into filter bytes and RGB bytes. Both readers compute their checksums with the
 * writer's own PngCrc32 and PngAdler32, so a separate test pins those two to fixed values. The
 * Windows decoder test uses neither reader and judges the file from outside.
 */
#include "platform_win32/win32/support/PngWriter.h"

#include <windows.h>

#include <wincodec.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// PNG lengths and CRCs and the zlib Adler-32 are stored with the highest byte first: {0, 0, 1, 2}
// gives 258. The bytes are widened before the shift because a uint8_t promotes to a signed int,
// where 0x80 << 24 would reach the sign bit. Four readable bytes are the caller's duty.
uint32_t BigEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

struct PngChunk
{
    std::string type;
    std::vector<uint8_t> data;
    // Kept as a flag instead of failing inside ReadChunks, so a test can name the chunk that does
    // not match.
    bool crcMatches;
};

// The chunks after the signature; fails the test on a missing signature or a chunk that
// runs past the end.
std::vector<PngChunk> ReadChunks(const std::vector<uint8_t>& png)
{
    const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<PngChunk> chunks;
    // The size test has to come first: std::equal is given no end for png and would read eight
    // bytes from a shorter vector.
    if (png.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin())) {
        ADD_FAILURE() << "no PNG signature";
        return chunks;
    }
    size_t at = 8;
    while (at < png.size()) {
        // The 12 bytes are the length, type and CRC fields of four bytes each. The first test
        // keeps the subtraction in the second from wrapping below zero, and subtracting instead of
        // adding means a huge length field cannot overflow the sum.
        if (png.size() - at < 12 || png.size() - at - 12 < BigEndian32(&png[at])) {
            ADD_FAILURE() << "a chunk runs past the end at " << at;
            return chunks;
        }
        size_t length = BigEndian32(&png[at]);
        const uint8_t* type = &png[at + 4];
        // The CRC covers the type and the data but not the length field, hence the start at type
        // and the length + 4. The stored value follows directly after the data.
        chunks.push_back({std::string(type, type + 4), std::vector<uint8_t>(type + 4, type + 4 + length),
                          PngCrc32(type, length + 4) == BigEndian32(type + 4 + length)});
        at += 12 + length;
    }
    return chunks;
}

// One stored deflate block as read back.
struct StoredBlock
{
    bool final;
    size_t length;
    bool lengthComplemented;
};

// The bytes of a zlib stream made of stored deflate blocks, with the blocks it read;
// fails the test where the stream breaks the format.
std::vector<uint8_t> InflateStored(const std::vector<uint8_t>& stream, std::vector<StoredBlock>& blocks)
{
    std::vector<uint8_t> bytes;
    // Two header bytes and the four of the Adler-32 are the least a stream can have.
    if (stream.size() < 6) {
        ADD_FAILURE() << "too short for a zlib stream";
        return bytes;
    }
    EXPECT_EQ(stream[0] & 0x0F, 8) << "deflate";
    EXPECT_LE(stream[0] >> 4, 7) << "window of at most 32 KiB";
    // The two header bytes read as one big-endian number must divide by 31. For example 0x78 0x01
    // is 30721, which is 31 * 991.
    EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0) << "header check";
    EXPECT_EQ(stream[1] & 0x20, 0) << "no preset dictionary";
    size_t at = 2;
    bool final = false;
    while (!final) {
        // Five bytes of block header plus the four of the Adler-32. The subtraction cannot wrap:
        // at starts at 2 in a stream of at least 6 bytes, and the check on the block's bytes below
        // leaves at least 4 behind each block.
        if (stream.size() - at < 5 + 4) {
            ADD_FAILURE() << "a block runs past the end at " << at;
            return bytes;
        }
        // Bits 1 and 2 hold the block type, 0 for stored. Stored data starts on a byte boundary,
        // so each block header here fills whole bytes and at can count in bytes.
        EXPECT_EQ(stream[at] & 0x06, 0) << "stored block";
        final = (stream[at] & 1) != 0;
        // Deflate stores the length and its complement low byte first, the other way round from
        // the PNG fields. A length of 20 is 0x0014 with the complement 0xFFEB, and the two XOR to
        // 0xFFFF.
        size_t length = stream[at + 1] | static_cast<size_t>(stream[at + 2]) << 8;
        size_t complement = stream[at + 3] | static_cast<size_t>(stream[at + 4]) << 8;
        blocks.push_back({final, length, (length ^ complement) == 0xFFFF});
        at += 5;
        if (stream.size() - at < length + 4) {
            ADD_FAILURE() << "a block's bytes run past the end at " << at;
            return bytes;
        }
        bytes.insert(bytes.end(), stream.begin() + static_cast<ptrdiff_t>(at),
                     stream.begin() + static_cast<ptrdiff_t>(at + length));
        at += length;
    }
    // A block marked final too early shows here, since the unread blocks would still follow. The
    // loop has left at least four bytes, so the read below stays inside the stream even when this
    // expectation fails.
    EXPECT_EQ(stream.size() - at, 4u) << "only the Adler-32 follows the last block";
    EXPECT_EQ(BigEndian32(&stream[at]), PngAdler32(bytes.data(), bytes.size()));
    return bytes;
}

// Distinct colours in every channel, so swapped channels or rows show.
std::vector<uint32_t> ColourRamp(int width, int height)
{
    // Row by row from the top. The pixel at x 1, y 2 has red 9, green 26 and blue 35, so it is
    // 0xAB091A23. The alpha 0xAB is neither clear nor opaque, so an encoder that let it into the
    // colours would be noticed.
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<uint32_t>((x * 7 + y) & 0xFF) << 16 |
                             static_cast<uint32_t>(y * 13 & 0xFF) << 8 |
                             static_cast<uint32_t>((x + y * 3) * 5 & 0xFF) | 0xAB000000);
    return pixels;
}

TEST(PngWriterTest, ChecksumsGiveTheirCheckValues)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        uint32_t crc;
        uint32_t adler;
    };
    // Adler-32 starts its low sum at 1, which is why no bytes give 1. In the last row 100000 bytes
    // of 255 plus that 1 make 25500001, and modulo 65521 this is 12332, the 0x302C in the low
    // half. The second sum, left unreduced, would outgrow 32 bits.
    const Case kCases[] = {
        {"nothing", "", 0, 1},
        {"the check string", "123456789", 0xCBF43926, 0x091E01DE},
        {"a word", "Wikipedia", 0xADAAC02E, 0x11E60398},
        {"runs past the sums' modulo", std::string(100000, '\xFF'), 0x68C6CEC4, 0x149A302C},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(PngCrc32(bytes, c.bytes.size()), c.crc);
        EXPECT_EQ(PngAdler32(bytes, c.bytes.size()), c.adler);
    }
}

TEST(PngWriterTest, AnImageIsWrittenAsRgbScanlinesInStoredBlocks)
{
    // The alpha bytes differ on purpose: colours must come out unchanged whether alpha is 0xFF,
    // 0x12 or 0.
    const uint32_t pixels[] = {0xFF102030, 0x00405060, 0x12ABCDEF, 0x00000000, 0x00FFFFFF, 0x00010203};
    std::vector<PngChunk> chunks = ReadChunks(EncodePng(pixels, 3, 2));
    // An assertion, because the lines below index the chunks.
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 2, 8, 2, 0, 0, 0}))
        << "3 x 2, 8-bit RGB, deflate, no filter method, no interlace";
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    for (const PngChunk& chunk : chunks)
        EXPECT_TRUE(chunk.crcMatches) << chunk.type;
    std::vector<StoredBlock> blocks;
    std::vector<uint8_t> scanlines = InflateStored(chunks[1].data, blocks);
    EXPECT_EQ(scanlines, (std::vector<uint8_t>{0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0xAB, 0xCD, 0xEF, //
                                               0, 0,    0,    0,    0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03}))
        << "filter byte 0, then red, green and blue; alpha dropped";
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks[0].final);
    EXPECT_TRUE(blocks[0].lengthComplemented);
}

TEST(PngWriterTest, LongImageDataSpreadsOverBlocksOfAtMost65535Bytes)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        std::vector<size_t> blockLengths;
    };
    // The scanline bytes are height * (1 + 3 * width). 28 x 771 gives 771 * 85 = 65535, which must
    // fill one block with no empty one after it, and 21845 x 1 gives 65536, one byte too many for
    // a block. 200 x 120 gives 120 * 601 = 72120.
    const Case kCases[] = {
        {"one block exactly full", 28, 771, {65535}},
        {"one byte more", 21845, 1, {65535, 1}},
        {"two blocks", 200, 120, {65535, 72120 - 65535}},
        {"three blocks", 400, 120, {65535, 65535, 144120 - 2 * 65535}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels = ColourRamp(c.width, c.height);
        std::vector<PngChunk> chunks = ReadChunks(EncodePng(pixels.data(), c.width, c.height));
        ASSERT_EQ(chunks.size(), 3u);
        std::vector<StoredBlock> blocks;
        std::vector<uint8_t> scanlines = InflateStored(chunks[1].data, blocks);
        ASSERT_EQ(scanlines.size(), static_cast<size_t>(c.height) * (1 + 3 * static_cast<size_t>(c.width)));
        std::vector<size_t> lengths;
        for (size_t i = 0; i < blocks.size(); ++i) {
            lengths.push_back(blocks[i].length);
            // Final exactly on the last block: a reader stops at the first final flag it meets.
            EXPECT_EQ(blocks[i].final, i + 1 == blocks.size()) << "block " << i;
            EXPECT_TRUE(blocks[i].lengthComplemented) << "block " << i;
        }
        EXPECT_EQ(lengths, c.blockLengths);
        EXPECT_TRUE(chunks[1].crcMatches);
    }
}

TEST(PngWriterTest, NothingIsEncodedWithoutAnImage)
{
    const uint32_t pixel = 0;
    EXPECT_TRUE(EncodePng(nullptr, 1, 1).empty());
    EXPECT_TRUE(EncodePng(&pixel, 0, 1).empty());
    EXPECT_TRUE(EncodePng(&pixel, 1, -1).empty());
    // Only one pixel lies behind the pointer, so the size has to be refused before any pixel is
    // read. The scanlines would need about 1.4e19 bytes, while a PNG chunk length ends at 2^31 -
    // 1.
    EXPECT_TRUE(EncodePng(&pixel, 0x7FFFFFFF, 0x7FFFFFFF).empty()) << "too large for one chunk; nothing read";
    EXPECT_FALSE(SavePngToTestResults("png-writer-nothing", nullptr, 1, 1));
    EXPECT_FALSE(SavePngToTestResults(nullptr, &pixel, 1, 1));
}

// Lets unique_ptr hold a COM reference and give it back on every return path. There is no null
// check because unique_ptr does not call its deleter for a null pointer.
struct ReleaseCom
{
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename T> using ComHeld = std::unique_ptr<T, ReleaseCom>;

// The image's pixels as the Windows imaging component decodes the file, blue in bits 0-7;
// empty when it cannot.
std::vector<uint32_t> DecodeWithWindows(std::vector<uint8_t> png, int width, int height)
{
    const CLSID kImagingFactory = {
        0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
    const GUID kBgr24 = {0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0c}};
    IWICImagingFactory* factory = nullptr;
    // Needs COM initialised on this thread, which the calling test does.
    if (FAILED(::CoCreateInstance(kImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                  __uuidof(IWICImagingFactory), reinterpret_cast<void**>(&factory))))
        return {};
    ComHeld<IWICImagingFactory> heldFactory(factory);
    IWICStream* stream = nullptr;
    if (FAILED(factory->CreateStream(&stream)))
        return {};
    ComHeld<IWICStream> heldStream(stream);
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    // The stream reads from png's own memory without copying it, so the vector must outlive the
    // stream. As a by-value parameter it is destroyed after the held pointers.
    if (FAILED(stream->InitializeFromMemory(png.data(), static_cast<DWORD>(png.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)))
        return {};
    ComHeld<IWICBitmapDecoder> heldDecoder(decoder);
    if (FAILED(decoder->GetFrame(0, &frame)))
        return {};
    ComHeld<IWICBitmapFrameDecode> heldFrame(frame);
    UINT decodedWidth = 0;
    UINT decodedHeight = 0;
    WICPixelFormatGUID format{};
    // The loop below relies on three bytes per pixel with blue first. Any other format would be
    // misread, so it counts as a failure.
    if (FAILED(frame->GetSize(&decodedWidth, &decodedHeight)) || FAILED(frame->GetPixelFormat(&format)) ||
        decodedWidth != static_cast<UINT>(width) || decodedHeight != static_cast<UINT>(height) ||
        !::IsEqualGUID(format, kBgr24))
        return {};
    // Rows are packed without padding, 600 bytes for a width of 200, so bytes.size() is a multiple
    // of 3 and the loop can step from pixel to pixel across row ends.
    UINT stride = 3 * decodedWidth;
    std::vector<BYTE> bytes(static_cast<size_t>(stride) * decodedHeight);
    if (FAILED(frame->CopyPixels(nullptr, stride, static_cast<UINT>(bytes.size()), bytes.data())))
        return {};
    std::vector<uint32_t> pixels;
    for (size_t i = 0; i < bytes.size(); i += 3)
        pixels.push_back(static_cast<uint32_t>(bytes[i + 2]) << 16 |
                         static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i]);
    return pixels;
}

// The system's own PNG decoder reads the file back with every pixel: the differential
// check of the format as a whole.
TEST(PngWriterTest, TheWindowsImagingComponentReadsTheFileBack)
{
    // S_FALSE, for a thread already initialised the same way, is a success too and needs its own
    // CoUninitialize. A failure must not be balanced, hence the test at the end.
    HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    struct Size
    {
        int width;
        int height;
    };
    // 200 x 120 needs two stored blocks, so the decoder also has to join them; 1 x 1 is the
    // smallest image.
    for (Size size : {Size{5, 4}, Size{200, 120}, Size{1, 1}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        std::vector<uint32_t> pixels = ColourRamp(size.width, size.height);
        std::vector<uint32_t> decoded =
            DecodeWithWindows(EncodePng(pixels.data(), size.width, size.height), size.width, size.height);
        // The decoded pixels carry no alpha, so the ramp's 0xAB is cleared before comparing. A
        // failed decode gives an empty vector and cannot equal the ramp.
        for (uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        EXPECT_TRUE(decoded == pixels);
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
}

TEST(PngWriterTest, SavesTheFileIntoTheTestResultsFolder)
{
    std::vector<uint32_t> pixels = ColourRamp(7, 3);
    ASSERT_TRUE(SavePngToTestResults("png-writer-ramp", pixels.data(), 7, 3));
    // Binary mode matters: in text mode Windows would turn the signature's \r\n into \n and take
    // its 0x1A as the end of the file. The name passed for saving had no extension; the file has
    // .png.
    std::ifstream file(TestResultsPath("png-writer-ramp.png"), std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    std::vector<uint8_t> written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodePng(pixels.data(), 7, 3));
}

} // namespace
