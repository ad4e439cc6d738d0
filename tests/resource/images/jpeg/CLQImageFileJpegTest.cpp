#include "resource/images/jpeg/CLQImageFileJpeg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "platform_win32/services/CQXVAssembler.h"
#include "resource/images/registry/CLQImageBytesView.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/JpegFileWriter.h"
#include "resource/support/TestFileSystem.h"

#include <gtest/gtest.h>

namespace {

// The reader decodes through the platform's assembler; these tests give the shared test
// platform the platform library's portable one.
class JpegReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { SharedResourcePlatform().assembler = &m_assembler; }
    void TearDown() override { SharedResourcePlatform().assembler = nullptr; }

    CQXVAssembler m_assembler;
};

RefPtr<IGPBitmap> LoadJpeg(const std::vector<uint8_t>& file, IGPBitmapHook* hook = nullptr)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
    registry->AddParser(new CLQImageFileJpeg, nullptr);
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), hook));
}

// A reader that has probed and decoded the file and still holds its markers.
struct DecodedJpeg
{
    RefPtr<CLQImageFileJpeg> prototype = MakeRef<CLQImageFileJpeg>();
    RefPtr<IPAParser> reader;
    bool answer = false; // what Decode answered

    explicit DecodedJpeg(const std::vector<uint8_t>& file)
    {
        RefPtr<CLQImageBytesView> stream =
            MakeRef<CLQImageBytesView>(file.data(), static_cast<int64_t>(file.size()));
        IPAParser* fresh = nullptr;
        if (!prototype->Probe(stream.Get(), &fresh))
            return;
        reader = RefPtr<IPAParser>::Adopt(fresh);
        int64_t consumed = 0;
        answer = Jpeg()->Decode(stream.Get(), stream->GetSize(), &consumed, nullptr);
    }
    ~DecodedJpeg()
    {
        if (reader)
            Jpeg()->ReleaseImage();
    }
    CLQImageFileJpeg* Jpeg() const { return static_cast<CLQImageFileJpeg*>(reader.Get()); }
    std::string Text(int code) const { return reader ? Jpeg()->GetMarkerText(code) : "<no reader>"; }
};

std::vector<uint32_t> JpegPixelsOf(IGPBitmap* bitmap)
{
    std::vector<uint32_t> pixels;
    for (int row = 0; row < bitmap->GetHeight(); ++row)
        for (int column = 0; column < bitmap->GetWidth(); ++column)
            pixels.push_back(bitmap->GetPixel(row, column));
    return pixels;
}

// What three planes hold.
enum class PlaneColours
{
    YCbCr,
    Rgb,
};

// What the file should decode to, worked out plainly: every block through the same
// assembler with the table it takes (each value times its column's AAN factor and
// 2 sqrt 2; the tools' comparison checks that this is the true transform), the planes replicated up to the
// MCU factors, each pixel converted in double precision with truncation, or taken as it
// stands from planes of R, G and B (a lone component is grey). Rows from the top.
std::vector<uint32_t> ReferencePixels(const JpegFileLayout& layout,
                                      PlaneColours colours = PlaneColours::YCbCr)
{
    static const double kAan[8] = {1.0, 1.38704, 1.306563, 1.175876, 1.0, 0.785695, 0.541196, 0.275899};
    static const int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    CQXVAssembler assembler;
    int hMax = 1, vMax = 1;
    for (const JpegComponentLayout& c : layout.components) {
        hMax = std::max(hMax, c.h);
        vMax = std::max(vMax, c.v);
    }
    int mcuColumns = (layout.width + 8 * hMax - 1) / (8 * hMax);
    int mcuRows = (layout.height + 8 * vMax - 1) / (8 * vMax);
    std::vector<std::vector<uint8_t>> planes;
    for (size_t k = 0; k < layout.components.size(); ++k) {
        const JpegComponentLayout& c = layout.components[k];
        std::vector<uint8_t> q = layout.quantisation.empty() ? std::vector<uint8_t>(64, 1)
                                                             : layout.quantisation[c.quantisationTable];
        float scaled[64];
        for (int z = 0; z < 64; ++z)
            scaled[kZigzag[z]] = static_cast<float>(q[z] * kAan[kZigzag[z] % 8] * 2 * std::sqrt(2.0));
        int planeWidth = mcuColumns * c.h * 8;
        std::vector<uint8_t> plane(static_cast<size_t>(planeWidth) * mcuRows * c.v * 8);
        for (int blockRow = 0; blockRow < mcuRows * c.v; ++blockRow) {
            for (int blockColumn = 0; blockColumn < mcuColumns * c.h; ++blockColumn) {
                int16_t zigzag[64] = {};
                layout.coefficients(static_cast<int>(k), blockRow, blockColumn, zigzag);
                int16_t natural[64] = {};
                for (int z = 0; z < 64; ++z)
                    natural[kZigzag[z]] = zigzag[z];
                uint8_t samples[64];
                assembler.InverseDct8x8(natural, samples, scaled);
                for (int i = 0; i < 64; ++i)
                    plane[static_cast<size_t>(blockRow * 8 + i / 8) * planeWidth + blockColumn * 8 + i % 8] =
                        samples[i];
            }
        }
        planes.push_back(plane);
    }
    auto sample = [&](int k, int y, int x) {
        const JpegComponentLayout& c = layout.components[static_cast<size_t>(k)];
        int planeWidth = mcuColumns * c.h * 8;
        return int{planes[static_cast<size_t>(k)]
                         [static_cast<size_t>(y / (vMax / c.v)) * planeWidth + x / (hMax / c.h)]};
    };
    auto limit = [](int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); };
    std::vector<uint32_t> pixels;
    for (int y = 0; y < layout.height; ++y) {
        for (int x = 0; x < layout.width; ++x) {
            if (layout.components.size() == 1) {
                pixels.push_back(0xFF000000u | static_cast<uint32_t>(sample(0, y, x)) * 0x010101u);
                continue;
            }
            if (colours == PlaneColours::Rgb) {
                pixels.push_back(0xFF000000u | static_cast<uint32_t>(sample(0, y, x)) << 16 |
                                 static_cast<uint32_t>(sample(1, y, x)) << 8 |
                                 static_cast<uint32_t>(sample(2, y, x)));
                continue;
            }
            int luma = sample(0, y, x), cb = sample(1, y, x), cr = sample(2, y, x);
            uint32_t r = limit(luma + static_cast<int16_t>((cr - 128) * 1.402));
            uint32_t g = limit(luma - static_cast<int16_t>((cb - 128) * 0.34414 + (cr - 128) * 0.71414));
            uint32_t b = limit(luma + static_cast<int16_t>((cb - 128) * 1.772));
            pixels.push_back(0xFF000000u | r << 16 | g << 8 | b);
        }
    }
    return pixels;
}

JpegFileLayout NoisyLayout(int width, int height, int h, int v, uint32_t seed)
{
    JpegFileLayout layout;
    layout.width = width;
    layout.height = height;
    layout.components = YCbCrComponents(h, v);
    std::vector<uint8_t> luma(64), chroma(64);
    for (int z = 0; z < 64; ++z) {
        luma[static_cast<size_t>(z)] = static_cast<uint8_t>(2 + z / 4);
        chroma[static_cast<size_t>(z)] = static_cast<uint8_t>(3 + z / 3);
    }
    layout.quantisation = {luma, chroma};
    layout.coefficients = [seed](int component, int blockRow, int blockColumn, int16_t* zigzag) {
        NoisyCoefficients(seed, component, blockRow, blockColumn, zigzag);
    };
    return layout;
}

bool HoldsStuffedByte(const std::vector<uint8_t>& file)
{
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0x00)
            return true;
    return false;
}

TEST_F(JpegReaderTest, FilesDecodeAsTheirBlocksWorkedOutPlainly)
{
    struct Case
    {
        const char* name;
        int width, height, h, v;
        int restartInterval;
        uint8_t ids[3];
    };
    const Case cases[] = {
        {"16 x 16 4:2:0, one MCU", 16, 16, 2, 2, 0, {1, 2, 3}},
        {"20 x 10 with 8 x 8 MCUs: last column 4 wide, last row 2 high", 20, 10, 1, 1, 0, {1, 2, 3}},
        {"20 x 10 4:2:0", 20, 10, 2, 2, 0, {1, 2, 3}},
        {"33 x 21 2:1", 33, 21, 2, 1, 0, {1, 2, 3}},
        {"33 x 21 1:2", 33, 21, 1, 2, 0, {1, 2, 3}},
        {"40 x 24 restart every MCU", 40, 24, 1, 1, 1, {1, 2, 3}},
        {"40 x 24 4:2:0 restart every 2 MCUs (markers wrap past 7)", 48, 80, 2, 2, 2, {1, 2, 3}},
        {"components numbered from 0", 20, 10, 2, 1, 0, {0, 1, 2}},
        {"components named R, G, B", 20, 10, 2, 1, 0, {'R', 'G', 'B'}},
        {"factors 4 x 4", 40, 40, 4, 4, 0, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JpegFileLayout layout = NoisyLayout(c.width, c.height, c.h, c.v, 7);
        layout.restartInterval = c.restartInterval;
        for (int k = 0; k < 3; ++k)
            layout.components[static_cast<size_t>(k)].identifier = c.ids[k];
        std::vector<uint8_t> file = WriteJpeg(layout);
        EXPECT_TRUE(HoldsStuffedByte(file)) << "the data should hold a stuffed 0xFF";
        RefPtr<IGPBitmap> bitmap = LoadJpeg(file);
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(bitmap->GetWidth(), c.width);
        ASSERT_EQ(bitmap->GetHeight(), c.height);
        EXPECT_FALSE(bitmap->HasAlpha());
        std::vector<uint32_t> expected = ReferencePixels(layout);
        std::vector<uint32_t> got = JpegPixelsOf(bitmap.Get());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << "pixel row " << i / c.width << " column " << i % c.width;
    }
}

TEST_F(JpegReaderTest, ChromaSamplesOfFourTwoZeroCoverTwoByTwoPixels)
{
    JpegFileLayout layout;
    layout.width = 16;
    layout.height = 16;
    layout.components = YCbCrComponents(2, 2);
    layout.quantisation = {std::vector<uint8_t>(64, 1), std::vector<uint8_t>(64, 1)};
    // Flat luma; chroma that changes from column to column and row to row.
    layout.coefficients = [](int component, int, int, int16_t* zigzag) {
        std::fill(zigzag, zigzag + 64, int16_t{0});
        if (component > 0) {
            zigzag[1] = 60;
            zigzag[2] = component == 1 ? 50 : -50;
        }
    };
    RefPtr<IGPBitmap> bitmap = LoadJpeg(WriteJpeg(layout));
    ASSERT_EQ(bitmap->GetWidth(), 16);
    int changes = 0;
    for (int y = 0; y < 16; y += 2) {
        for (int x = 0; x < 16; x += 2) {
            uint32_t corner = bitmap->GetPixel(y, x);
            EXPECT_EQ(bitmap->GetPixel(y, x + 1), corner) << y << "," << x;
            EXPECT_EQ(bitmap->GetPixel(y + 1, x), corner) << y << "," << x;
            EXPECT_EQ(bitmap->GetPixel(y + 1, x + 1), corner) << y << "," << x;
            if (x > 0 && bitmap->GetPixel(y, x - 1) != corner)
                ++changes;
        }
    }
    EXPECT_GT(changes, 20) << "the chroma varies from sample to sample";
}

// Codes of 2 to 16 bits, as photographs' tables have them: codes and value bits that fit the
// decoder's lookahead together, codes that fit it alone, and codes longer than it.
TEST_F(JpegReaderTest, VariedCodeLengthsDecodeAsTheirBlocksWorkedOutPlainly)
{
    struct Case
    {
        const char* name;
        int width, height;
        int factors[3][2]; // h, v of Y, Cb, Cr
        int restartInterval;
    };
    const Case cases[] = {
        {"333 x 217 4:2:0", 333, 217, {{2, 2}, {1, 1}, {1, 1}}, 0},
        {"333 x 217 4:2:0 restart every 5 MCUs", 333, 217, {{2, 2}, {1, 1}, {1, 1}}, 5},
        {"61 x 45 2:1", 61, 45, {{2, 1}, {1, 1}, {1, 1}}, 3},
        {"61 x 45 1:2", 61, 45, {{1, 2}, {1, 1}, {1, 1}}, 0},
        {"61 x 45 all 1 x 1", 61, 45, {{1, 1}, {1, 1}, {1, 1}}, 1},
        {"61 x 45 chroma 2 x 1 and 1 x 2 under 2 x 2", 61, 45, {{2, 2}, {2, 1}, {1, 2}}, 0},
        {"61 x 45 chroma 4 x 2 under 4 x 4", 61, 45, {{4, 4}, {4, 2}, {2, 4}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JpegFileLayout layout = NoisyLayout(c.width, c.height, 1, 1, 31);
        for (size_t k = 0; k < 3; ++k) {
            layout.components[k].h = c.factors[k][0];
            layout.components[k].v = c.factors[k][1];
        }
        layout.restartInterval = c.restartInterval;
        layout.variedCodeLengths = true;
        RefPtr<IGPBitmap> bitmap = LoadJpeg(WriteJpeg(layout));
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(bitmap->GetWidth(), c.width);
        ASSERT_EQ(bitmap->GetHeight(), c.height);
        std::vector<uint32_t> expected = ReferencePixels(layout);
        std::vector<uint32_t> got = JpegPixelsOf(bitmap.Get());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << "pixel row " << i / c.width << " column " << i % c.width;
    }
}

// What broken files decode to is pinned by a digest of every picture of a sweep: each file
// cut at every length and with every second byte flipped in turn. The digests were taken from the
// reader as it decoded block by block through the component-interleaved MCU buffer, so any
// faster path must keep what it made of damaged data as well: MCUs cut short keep the
// samples the MCU before left, restarts out of turn stop the scan, data past the end reads
// as 0 bits. The grey file's digest was taken again once grey frames decoded, and that of
// the file naming its components 'R', 'G', 'B' once files without a JFIF header took such
// components as R, G and B: of its sweep only the three flips of its JFIF identifier changed.
// The digest of the file of R, G and B planes was first taken then.
uint64_t DigestOfSweep(const std::vector<uint8_t>& file)
{
    uint64_t digest = 14695981039346656037ull;
    auto mix = [&digest](uint32_t value) { digest = (digest ^ value) * 1099511628211ull; };
    auto decode = [&](const std::vector<uint8_t>& bytes) {
        RefPtr<IGPBitmap> bitmap = LoadJpeg(bytes);
        if (!bitmap) {
            mix(0xFFFFFFFFu);
            return;
        }
        mix(static_cast<uint32_t>(bitmap->GetWidth()));
        mix(static_cast<uint32_t>(bitmap->GetHeight()));
        const uint32_t* pixels = bitmap->GetPixels();
        if (pixels != nullptr)
            for (size_t i = 0; i < static_cast<size_t>(bitmap->GetWidth()) * bitmap->GetHeight(); ++i)
                mix(pixels[i]);
    };
    decode(file);
    for (size_t length = 0; length < file.size(); ++length)
        decode(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
    for (size_t at = 0; at < file.size(); at += 2) {
        std::vector<uint8_t> flipped = file;
        flipped[at] ^= static_cast<uint8_t>(0x5A + at);
        decode(flipped);
    }
    return digest;
}

TEST_F(JpegReaderTest, DamagedFilesDecodeAsTheyAlwaysHave)
{
    std::vector<JpegFixture> files = JpegFixtures();
    JpegFileLayout varied = NoisyLayout(32, 16, 2, 2, 41);
    varied.variedCodeLengths = true;
    varied.restartInterval = 2;
    files.push_back({"varied codes 4:2:0 restart 2", WriteJpeg(varied)});
    varied = NoisyLayout(16, 16, 2, 1, 43);
    varied.variedCodeLengths = true;
    varied.components[1].v = 2;
    varied.components[0].v = 2;
    files.push_back({"varied codes, chroma 1 x 2", WriteJpeg(varied)});
    const uint64_t expected[] = {0x042c58c9cef27550, 0x0ec1dfce899be661, 0x536d9be6a3737b4d,
                                 0x4da7f8800f9b7ad2, 0xaa50279862345704, 0x58a519cf707b4355,
                                 0x5e4322eec6e746e5};
    ASSERT_EQ(files.size(), std::size(expected));
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        uint64_t digest = DigestOfSweep(files[i].bytes);
        EXPECT_EQ(digest, expected[i]) << "0x" << std::hex << digest;
    }
}

// Chroma planes last written with an odd factor are converted pixel by pixel, not by
// squares: a second frame in 4:2:0, its scan cut at every length, converts its first MCU
// with whatever chroma the first frame's 2 x 2 chroma blocks left where its own were not
// decoded, and that chroma differs within squares. A hooked decode writes pixel by pixel
// throughout and must give the same pixels.
TEST_F(JpegReaderTest, ChromaLeftByAFrameWithOddFactorsConvertsPixelByPixel)
{
    JpegFileLayout first = NoisyLayout(16, 16, 2, 2, 51);
    for (size_t k = 1; k < 3; ++k)
        first.components[k].h = first.components[k].v = 2;
    const std::vector<uint8_t> firstFile = WriteJpeg(first);
    const std::vector<uint8_t> secondFile = WriteJpeg(NoisyLayout(16, 16, 2, 2, 53));
    size_t scan = 0;
    while (scan + 1 < secondFile.size() && !(secondFile[scan] == 0xFF && secondFile[scan + 1] == 0xDA))
        ++scan;
    int differing = 0;
    for (size_t cut = scan; cut <= secondFile.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> file = firstFile;
        file.insert(file.end(), secondFile.begin(), secondFile.begin() + static_cast<std::ptrdiff_t>(cut));
        RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 1024, -1);
        RefPtr<IGPBitmap> direct = LoadJpeg(file);
        RefPtr<IGPBitmap> hooked = LoadJpeg(file, hook.Get());
        ASSERT_TRUE(direct && hooked);
        ASSERT_EQ(JpegPixelsOf(direct.Get()), JpegPixelsOf(hooked.Get()));
        for (int y = 0; y < 16; y += 2)
            for (int x = 0; x < 16; x += 2)
                differing += direct->GetPixel(y, x) != direct->GetPixel(y + 1, x + 1) ? 1 : 0;
    }
    EXPECT_GT(differing, 0) << "squares of the first frame's chroma should differ";
}

TEST_F(JpegReaderTest, GreyFramesDecodeAsTheirBlocksWorkedOutPlainly)
{
    struct Case
    {
        const char* name;
        int width, height;
        int restartInterval;
        bool variedCodeLengths;
    };
    const Case cases[] = {
        {"8 x 8, one block", 8, 8, 0, false},
        {"20 x 10: last block column 4 wide, last row 2 high", 20, 10, 0, false},
        {"61 x 45 restart every 3 blocks", 61, 45, 3, false},
        {"333 x 217 varied codes", 333, 217, 0, true},
        {"333 x 217 varied codes restart every 5 blocks", 333, 217, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JpegFileLayout layout = NoisyLayout(c.width, c.height, 1, 1, 61);
        layout.components = {{1, 1, 1}};
        layout.restartInterval = c.restartInterval;
        layout.variedCodeLengths = c.variedCodeLengths;
        std::vector<uint8_t> file = WriteJpeg(layout);
        EXPECT_TRUE(DecodedJpeg(file).answer);
        std::vector<uint32_t> expected = ReferencePixels(layout);
        for (bool hooked : {false, true}) {
            // A hook that drops no column sees every pixel written through SetPixel.
            RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 1 << 20, -1);
            RefPtr<IGPBitmap> bitmap = LoadJpeg(file, hooked ? hook.Get() : nullptr);
            ASSERT_TRUE(bitmap);
            ASSERT_EQ(bitmap->GetWidth(), c.width);
            ASSERT_EQ(bitmap->GetHeight(), c.height);
            std::vector<uint32_t> got = JpegPixelsOf(bitmap.Get());
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(got[i], expected[i])
                    << (hooked ? "hooked " : "") << "pixel row " << i / c.width << " column " << i % c.width;
        }
    }
}

// Three components hold R, G and B, not Y, Cb and Cr, where the reference decoder takes
// them so: without a JFIF header, an Adobe segment of transform 0, or without either,
// the identifiers 'R', 'G', 'B'. Such planes become pixels as they stand, directly and
// through a hook.
TEST_F(JpegReaderTest, ThreeComponentsHoldRgbWhereTheSegmentsSaySo)
{
    struct Case
    {
        const char* name;
        bool jfif;
        int adobeTransform; // -1: no Adobe segment
        uint8_t ids[3];
        int h, v; // the first component's factors, the others' 1 x 1
        PlaneColours colours;
    };
    const Case cases[] = {
        {"Adobe transform 0", false, 0, {1, 2, 3}, 1, 1, PlaneColours::Rgb},
        {"Adobe transform 0, R G B, first plane 2 x 2", false, 0, {'R', 'G', 'B'}, 2, 2, PlaneColours::Rgb},
        {"R G B alone", false, -1, {'R', 'G', 'B'}, 1, 1, PlaneColours::Rgb},
        {"R G B alone, first plane 2 x 1", false, -1, {'R', 'G', 'B'}, 2, 1, PlaneColours::Rgb},
        {"1 2 3 alone", false, -1, {1, 2, 3}, 1, 1, PlaneColours::YCbCr},
        {"0 1 2 alone", false, -1, {0, 1, 2}, 2, 2, PlaneColours::YCbCr},
        {"Adobe transform 1 over R G B", false, 1, {'R', 'G', 'B'}, 1, 1, PlaneColours::YCbCr},
        {"Adobe transform 2 over R G B", false, 2, {'R', 'G', 'B'}, 1, 1, PlaneColours::YCbCr},
        {"JFIF over R G B", true, -1, {'R', 'G', 'B'}, 2, 1, PlaneColours::YCbCr},
        {"JFIF over Adobe transform 0", true, 0, {'R', 'G', 'B'}, 1, 1, PlaneColours::YCbCr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JpegFileLayout layout = NoisyLayout(33, 21, c.h, c.v, 67);
        layout.app0 = c.jfif;
        layout.adobeTransform = c.adobeTransform;
        for (size_t k = 0; k < 3; ++k)
            layout.components[k].identifier = c.ids[k];
        const std::vector<uint8_t> file = WriteJpeg(layout);
        EXPECT_TRUE(DecodedJpeg(file).answer);
        const std::vector<uint32_t> expected = ReferencePixels(layout, c.colours);
        for (bool hooked : {false, true}) {
            RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 1 << 20, -1);
            RefPtr<IGPBitmap> bitmap = LoadJpeg(file, hooked ? hook.Get() : nullptr);
            ASSERT_TRUE(bitmap);
            ASSERT_EQ(bitmap->GetWidth(), 33);
            ASSERT_EQ(bitmap->GetHeight(), 21);
            const std::vector<uint32_t> got = JpegPixelsOf(bitmap.Get());
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(got[i], expected[i])
                    << (hooked ? "hooked " : "") << "pixel row " << i / 33 << " column " << i % 33;
        }
    }
}

// Layouts without a pixel path are refused where the caller sees it: Decode answers false
// and the picture is empty, not black or half drawn.
TEST_F(JpegReaderTest, FramesWithoutAPixelPathAreRefused)
{
    auto layoutOf = [](std::vector<JpegComponentLayout> components, uint8_t frameMarker) {
        JpegFileLayout layout = NoisyLayout(24, 16, 1, 1, 3);
        layout.components = std::move(components);
        layout.frameMarker = frameMarker;
        return WriteJpeg(layout);
    };
    const std::vector<uint8_t> colour = layoutOf(YCbCrComponents(1, 1), 0xC0);
    const std::vector<uint8_t> cmyk = layoutOf({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}}, 0xC0);
    // The colour file's scan cut to its first component: the scan header of one component.
    std::vector<uint8_t> partScan = colour;
    for (size_t i = 2; i + 1 < partScan.size(); ++i) {
        if (partScan[i] == 0xFF && partScan[i + 1] == 0xDA) {
            partScan[i + 3] = 8; // length 6 + 2 x 1
            partScan[i + 4] = 1;
            partScan.erase(partScan.begin() + static_cast<std::ptrdiff_t>(i + 7),
                           partScan.begin() + static_cast<std::ptrdiff_t>(i + 11));
            break;
        }
    }
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"four components", cmyk},
        {"two components", layoutOf({{1, 1, 1}, {2, 1, 1}}, 0xC0)},
        {"a scan of one of three components", partScan},
        {"progressive", layoutOf(YCbCrComponents(1, 1), 0xC2)},
        {"extended", layoutOf(YCbCrComponents(1, 1), 0xC1)},
        {"arithmetic", layoutOf(YCbCrComponents(1, 1), 0xC9)},
    };
    EXPECT_TRUE(DecodedJpeg(colour).answer) << "the colour file itself decodes";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodedJpeg(c.file).answer);
        RefPtr<IGPBitmap> bitmap = LoadJpeg(c.file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), 0);
        EXPECT_EQ(bitmap->GetHeight(), 0);
        EXPECT_EQ(bitmap->GetPixels(), nullptr);
    }
}

TEST_F(JpegReaderTest, ARestartMarkerOutOfTurnStopsTheScanThere)
{
    // 16 x 32 in 8 x 8 MCUs, two to a row, a marker after every row of MCUs.
    for (int wrong : {0, 1, 2}) {
        SCOPED_TRACE(wrong);
        JpegFileLayout layout = NoisyLayout(16, 32, 1, 1, 11);
        layout.restartInterval = 2;
        layout.wrongRestart = wrong;
        std::vector<uint32_t> expected = ReferencePixels(layout);
        RefPtr<IGPBitmap> bitmap = LoadJpeg(WriteJpeg(layout));
        ASSERT_EQ(bitmap->GetHeight(), 32);
        std::vector<uint32_t> got = JpegPixelsOf(bitmap.Get());
        size_t decoded = static_cast<size_t>(16 * 8 * (wrong + 1));
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], i < decoded ? expected[i] : 0xFF000000u) << "pixel " << i;
    }
}

TEST_F(JpegReaderTest, MarkerTextsDumpTheSegments)
{
    JpegFileLayout layout = NoisyLayout(20, 10, 2, 1, 5);
    layout.restartInterval = 16;
    layout.comment = "made for the reader";
    DecodedJpeg decoded(WriteJpeg(layout));
    ASSERT_TRUE(decoded.reader);
    struct Case
    {
        int code;
        std::string expected;
        bool whole; // else: the text holds expected
    };
    const Case cases[] = {
        {0xDD, "Restart Interval = 16\r\n", true},
        {0xFE, "made for the reader", true},
        {0xE0,
         "id = JFIF\r\nversion = 257\r\ndensity unit = point num/inch\r\nX's density = 72\r\nY's density = "
         "72\r\n\r\n "
         "not thumbnail",
         true},
        {0xC0,
         "precision = 8\r\nimage width = 20\r\nimage height = 10\r\ncolor components = 3\r\n\r\n"
         "ID    horz factor  vert factor  quantization table "
         "no\r\n1\t2\t1\t0\r\n2\t1\t1\t1\r\n3\t1\t1\t1\r\n",
         true},
        {0xDA,
         "color components = 3\r\nID       AC table no     DC table no\r\n1\t0\t0\r\n2\t0\t0\r\n3\t0\t0\r\n",
         true},
        {0xDB, "No.0 QT precision = 8bit\r\n002    002    002    002    003    003    003    003\r\n", false},
        {0xDB, "No.1 QT precision = 8bit\r\n", false},
        {0xC4, "DC No.0\r\n0\t -- \t0000\r\n1\t -- \t0001\r\n", false},
        {0xC4, "15\t -- \t1111\r\n\r\nDC No.1\r\n", false},
        {0xC4, "\r\n\r\nAC No.0\r\n0\t -- \t00000000\r\n1\t -- \t00000001\r\n", false},
        {0xE1, "", true},
        {0xD9, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::string text = decoded.Text(c.code);
        if (c.whole)
            EXPECT_EQ(text, c.expected);
        else
            EXPECT_NE(text.find(c.expected), std::string::npos) << text.substr(0, 200);
    }
    // Four AC tables of 255 codes pass the dump's 12288 bytes: it is cut there.
    EXPECT_EQ(decoded.Text(0xC4).size(), 12287u);
    // Without a restart interval the text is empty; without markers every text is.
    layout.restartInterval = 0;
    EXPECT_EQ(DecodedJpeg(WriteJpeg(layout)).Text(0xDD), "");
    RefPtr<CLQImageFileJpeg> fresh = MakeRef<CLQImageFileJpeg>();
    EXPECT_STREQ(fresh->GetMarkerText(0xC0), "");
}

TEST_F(JpegReaderTest, TheProbeTakesFillBytesBeforeTheStartMarker)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    const Case cases[] = {
        {{0xFF, 0xD8}, true},  {{0xFF, 0xFF, 0xFF, 0xD8, 0x00}, true},
        {{0xFF}, false},       {{0xFF, 0xD9}, false},
        {{0xD8, 0xFF}, false}, {{0xFF, 0xFF, 0xFF}, false},
    };
    RefPtr<CLQImageFileJpeg> prototype = MakeRef<CLQImageFileJpeg>();
    for (const Case& c : cases) {
        RefPtr<CLQImageBytesView> stream =
            MakeRef<CLQImageBytesView>(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        IPAParser* fresh = nullptr;
        EXPECT_EQ(prototype->Probe(stream.Get(), &fresh), c.accepted) << c.bytes.size();
        EXPECT_EQ(fresh != nullptr, c.accepted);
        if (fresh != nullptr)
            fresh->Release();
    }
}

// Hostile headers: each loads as some picture within the limit. The bound shows in the
// sizes: a frame past the pixel limit or with sampling factors outside 1..4 gives an empty
// picture rather than one of 65535 x 65535. How long the restart flood takes is for the
// benchmarks: the stripping of its markers is one pass over the scan bytes.
TEST_F(JpegReaderTest, HostileHeadersGiveBoundedPictures)
{
    auto patch = [](std::vector<uint8_t> file, uint8_t marker, size_t offset, std::vector<uint8_t> bytes) {
        for (size_t i = 2; i + 1 < file.size(); ++i) {
            if (file[i] == 0xFF && file[i + 1] == marker) {
                std::copy(bytes.begin(), bytes.end(),
                          file.begin() + static_cast<std::ptrdiff_t>(i + 4 + offset));
                break;
            }
        }
        return file;
    };
    std::vector<uint8_t> base = WriteJpeg(NoisyLayout(24, 16, 1, 1, 9));
    std::vector<uint8_t> flood(base.begin(), base.end() - 2);
    for (int i = 0; i < 200000; ++i)
        flood.insert(flood.end(), {0xFF, static_cast<uint8_t>(0xD0 + (i & 7))});
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        int width, height;
    };
    const Case cases[] = {
        {"SOF of 65535 x 65535", patch(base, 0xC0, 1, {0xFF, 0xFF, 0xFF, 0xFF}), 0, 0},
        {"quantisation table 15", patch(base, 0xDB, 0, {0x0F}), 24, 16},
        {"frame table index 15", patch(base, 0xC0, 8, {0x0F}), 24, 16},
        {"scan table nibbles 15", patch(base, 0xDA, 2, {0xFF}), 24, 16},
        {"overflowing DHT counts", patch(base, 0xC4, 1, {3, 3}), 24, 16},
        {"sampling factor 0", patch(base, 0xC0, 7, {0x01}), 0, 0},
        {"sampling factor 5", patch(base, 0xC0, 7, {0x51}), 0, 0},
        {"restart flood", flood, 24, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bitmap = LoadJpeg(c.file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), c.width);
        EXPECT_EQ(bitmap->GetHeight(), c.height);
    }
}

TEST_F(JpegReaderTest, MissingTablesLeaveTheBlocksBlack)
{
    // A scan that names DC table 3 for every component while only the frame's
    // quantisation tables exist: with table 3 present the picture decodes as usual;
    // overflowing its counts removes it and leaves opaque black.
    JpegFileLayout layout = NoisyLayout(24, 16, 1, 1, 13);
    std::vector<uint8_t> file = WriteJpeg(layout);
    RefPtr<IGPBitmap> decoded = LoadJpeg(file);
    EXPECT_EQ(JpegPixelsOf(decoded.Get()), ReferencePixels(layout));
    for (size_t i = 2; i + 5 < file.size(); ++i) {
        // Every DC table: 17 codes of length 4 cannot be placed.
        if (file[i] == 0xFF && file[i + 1] == 0xC4 && file[i + 4] < 0x10)
            file[i + 5 + 3] = 17;
    }
    RefPtr<IGPBitmap> black = LoadJpeg(file);
    ASSERT_EQ(black->GetWidth(), 24);
    EXPECT_EQ(JpegPixelsOf(black.Get()), std::vector<uint32_t>(24 * 16, 0xFF000000u));
}

TEST_F(JpegReaderTest, ATableKeepsItsFirstTreeWhenRedefined)
{
    JpegFileLayout layout = NoisyLayout(24, 16, 2, 1, 17);
    std::vector<uint8_t> file = WriteJpeg(layout);
    // A second DC table 0 before the scan, its symbols reversed: read, but not decoded with.
    std::vector<uint8_t> redefined = {0xFF, 0xC4, 0x00, 0x23, 0x00, 0, 0, 0, 16, 0, 0,
                                      0,    0,    0,    0,    0,    0, 0, 0, 0,  0};
    for (int s = 15; s >= 0; --s)
        redefined.push_back(static_cast<uint8_t>(s));
    for (size_t i = 2; i + 1 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] == 0xDA) {
            file.insert(file.begin() + static_cast<std::ptrdiff_t>(i), redefined.begin(), redefined.end());
            break;
        }
    }
    RefPtr<IGPBitmap> bitmap = LoadJpeg(file);
    ASSERT_EQ(bitmap->GetWidth(), 24);
    EXPECT_EQ(JpegPixelsOf(bitmap.Get()), ReferencePixels(layout));
    EXPECT_NE(DecodedJpeg(file).Text(0xC4).find("DC No.0\r\n15\t -- \t0000\r\n"), std::string::npos)
        << "the dump shows the table as last read";
}

TEST_F(JpegReaderTest, AHookSeesEveryWrite)
{
    JpegFileLayout layout = NoisyLayout(20, 10, 2, 2, 21);
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 1024, 3);
    RefPtr<IGPBitmap> bitmap = LoadJpeg(WriteJpeg(layout), hook.Get());
    std::vector<uint32_t> expected = ReferencePixels(layout);
    ASSERT_EQ(bitmap->GetWidth(), 20);
    EXPECT_EQ(hook->m_asked, 200);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(bitmap->GetPixel(y, 3), 0xFF000000u) << "the dropped column";
        EXPECT_EQ(bitmap->GetPixel(y, 4), expected[static_cast<size_t>(y * 20 + 4)]);
    }
}

} // namespace
