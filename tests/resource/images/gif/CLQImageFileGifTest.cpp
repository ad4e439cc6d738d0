/*
 * Writes GIF files from layouts, loads them and compares whole frames with expected colours. A
 * frame is the full canvas after its image has been drawn, so transparency, disposal and
 * background show up as pixels carried over from earlier frames. Further tests cover the coding
 * (interlacing, local tables, extensions, full code tables), files that are cut short or damaged,
 * the pixel hook and the limit on total pixels. GifCanvas and GifImageAt describe a file, WriteGif
 * turns it into bytes, and FramePixels flattens a frame for comparison.
 */
#include "resource/images/gif/CLQImageFileGif.h"

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPBitmapImpl.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/GifFileBytes.h"

#include <gtest/gtest.h>

namespace {

// Black, red, green, blue.
const std::vector<uint8_t> kFourColours = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
// The four palette entries as opaque pixels, in index order 0 to 3.
constexpr uint32_t kGifBlack = 0xFF000000u;
constexpr uint32_t kGifRed = 0xFFFF0000u;
constexpr uint32_t kGifGreen = 0xFF00FF00u;
constexpr uint32_t kGifBlue = 0xFF0000FFu;

RefPtr<IGPBitmap> LoadGif(const std::vector<uint8_t>& file, IGPBitmapHook* hook = nullptr)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), hook));
}

// The result points into the bitmap, which must stay alive while the frame is in use.
IGPBitmap* GifFrame(const RefPtr<IGPBitmap>& bitmap, int index)
{
    return static_cast<IGPBitmap*>(bitmap->GetFrame(index));
}

// Row by row from the top, so the pixel at row r, column c of a frame w wide is element r * w + c.
// The expected lists below are written in that order.
std::vector<uint32_t> FramePixels(IGPBitmap* frame)
{
    std::vector<uint32_t> pixels;
    for (int row = 0; row < frame->GetHeight(); ++row)
        for (int column = 0; column < frame->GetWidth(); ++column)
            pixels.push_back(frame->GetPixel(row, column));
    return pixels;
}

// One index per pixel, in picture order. Control data, interlacing and a local table are left at
// the layout's defaults for the tests to change.
GifImageLayout GifImageAt(int left, int top, int width, int height, std::vector<uint8_t> indexes)
{
    GifImageLayout image;
    image.left = left;
    image.top = top;
    image.width = width;
    image.height = height;
    image.indexes = std::move(indexes);
    return image;
}

// The background is an index into the four colours. Tests that pass 3 get blue, which sets
// untouched canvas apart from the colours their images mostly use.
GifFileLayout GifCanvas(int width, int height, int background = 0)
{
    GifFileLayout layout;
    layout.width = width;
    layout.height = height;
    layout.globalPalette = kFourColours;
    layout.backgroundIndex = background;
    return layout;
}

TEST(CLQImageFileGifTest, ATransparentIndexClearsTheFirstFrame)
{
    GifFileLayout layout = GifCanvas(2, 2);
    GifImageLayout image = GifImageAt(0, 0, 2, 2, {0, 1, 2, 0});
    // The transparent index travels in the graphic control extension, so the extension has to be
    // switched on for the index to count.
    image.control = true;
    image.transparentIndex = 0;
    layout.images = {image};
    RefPtr<IGPBitmap> bitmap = LoadGif(WriteGif(layout));
    ASSERT_EQ(bitmap->GetImageCount(), 1);
    IGPBitmap* frame = GifFrame(bitmap, 0);
    EXPECT_TRUE(frame->HasAlpha());
    // Transparent pixels are wholly zero, and the opaque ones keep alpha 0xFF in the same frame.
    EXPECT_EQ(FramePixels(frame), (std::vector<uint32_t>{0, kGifRed, kGifGreen, 0}));
}

// Two images on a 3 x 2 canvas, with the first one's disposal varied. Disposal takes effect
// between frames: it decides what the second image is drawn over.
TEST(CLQImageFileGifTest, FramesCarryTheirDelaysAndBuildOnEachOther)
{
    struct Case
    {
        const char* name;
        // The GIF codes: 0 unspecified, 1 keep, 2 restore to background, 3 restore to previous.
        int firstDisposal;
        // -1 stands for no transparent index. With 2 the second image's single green pixel becomes
        // transparent and whatever lies beneath shows through.
        int secondTransparent;
        std::vector<uint32_t> second; // 3 x 2, the second image at column 1, row 0, 1 x 1
    };
    // The first image covers columns 0-1 of both rows in red; the canvas background is blue.
    const Case cases[] = {
        {"kept", 1, -1, {kGifRed, kGifGreen, kGifBlue, kGifRed, kGifRed, kGifBlue}},
        {"none is kept too", 0, -1, {kGifRed, kGifGreen, kGifBlue, kGifRed, kGifRed, kGifBlue}},
        {"previous restores the canvas from before the image",
         3,
         -1,
         {kGifBlue, kGifGreen, kGifBlue, kGifBlue, kGifBlue, kGifBlue}},
        {"background restores only the image's rectangle",
         2,
         -1,
         {kGifBlue, kGifGreen, kGifBlue, kGifBlue, kGifBlue, kGifBlue}},
        {"a transparent pixel keeps what was there",
         1,
         2,
         {kGifRed, kGifRed, kGifBlue, kGifRed, kGifRed, kGifBlue}},
        {"over the background", 2, 2, {kGifBlue, kGifBlue, kGifBlue, kGifBlue, kGifBlue, kGifBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifFileLayout layout = GifCanvas(3, 2, 3);
        // Covers columns 0 and 1, leaving column 2 as background. That column stays blue in the
        // expected frames, so drawing outside the image would be noticed.
        GifImageLayout first = GifImageAt(0, 0, 2, 2, {1, 1, 1, 1});
        first.control = true;
        first.disposal = c.firstDisposal;
        first.delay = 10;
        GifImageLayout second = GifImageAt(1, 0, 1, 1, {2});
        second.control = true;
        second.delay = 20;
        second.transparentIndex = c.secondTransparent;
        layout.images = {first, second};
        RefPtr<IGPBitmap> bitmap = LoadGif(WriteGif(layout));
        ASSERT_EQ(bitmap->GetImageCount(), 2);
        // GIF stores delays in hundredths of a second and the frame reports milliseconds, so 10
        // becomes 100.
        EXPECT_EQ(GifFrame(bitmap, 0)->GetDelay(), 100);
        EXPECT_EQ(GifFrame(bitmap, 1)->GetDelay(), 200);
        // The same in each case, because the first image's disposal must not touch the frame that
        // shows it.
        EXPECT_EQ(FramePixels(GifFrame(bitmap, 0)),
                  (std::vector<uint32_t>{kGifRed, kGifRed, kGifBlue, kGifRed, kGifRed, kGifBlue}));
        EXPECT_EQ(FramePixels(GifFrame(bitmap, 1)), c.second);
    }
}

// Over a red first frame, the second image (disposal 3) is undone for the third frame: its
// rectangle shows the first frame again, neither the second image nor the background.
TEST(CLQImageFileGifTest, DisposalToPreviousRestoresTheFrameBeforeTheImage)
{
    struct Case
    {
        const char* name;
        int secondTransparent;
        bool hook; // pixels written through the hook's path
        std::vector<uint32_t> second;
    };
    // The second image puts green and blue in columns 1 and 2 of the top row. Making index 3
    // transparent leaves red in column 2, and the restore must cope with a partly drawn rectangle
    // too.
    const Case cases[] = {
        {"opaque", -1, false, {kGifRed, kGifGreen, kGifBlue, kGifRed, kGifRed, kGifRed}},
        {"with a transparent pixel", 3, false, {kGifRed, kGifGreen, kGifRed, kGifRed, kGifRed, kGifRed}},
        {"through a hook", -1, true, {kGifRed, kGifGreen, kGifBlue, kGifRed, kGifRed, kGifRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifFileLayout layout = GifCanvas(3, 2, 3);
        GifImageLayout first = GifImageAt(0, 0, 3, 2, {1, 1, 1, 1, 1, 1});
        first.control = true;
        first.disposal = 1;
        GifImageLayout second = GifImageAt(1, 0, 2, 1, {2, 3});
        second.control = true;
        second.disposal = 3;
        second.transparentIndex = c.secondTransparent;
        // A single black pixel outside the second image's rectangle, so it cannot hide a failed
        // restore of columns 1 and 2.
        GifImageLayout third = GifImageAt(0, 1, 1, 1, {0});
        third.control = true;
        layout.images = {first, second, third};
        // The last argument lies far beyond the 3 columns, so no pixel is dropped and the frames
        // must equal those loaded without a hook.
        RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 1000, 1000);
        RefPtr<IGPBitmap> bitmap = LoadGif(WriteGif(layout), c.hook ? hook.Get() : nullptr);
        ASSERT_EQ(bitmap->GetImageCount(), 3);
        EXPECT_EQ(FramePixels(GifFrame(bitmap, 1)), c.second);
        // Green and blue are gone and the first frame's red is back. Blue in the top row would
        // mean the background had been restored instead.
        EXPECT_EQ(FramePixels(GifFrame(bitmap, 2)),
                  (std::vector<uint32_t>{kGifRed, kGifRed, kGifRed, kGifBlack, kGifRed, kGifRed}));
    }
}

TEST(CLQImageFileGifTest, InterlacedRowsLandInTheirPlaces)
{
    // The canvas is twice as tall as the image, so rows 8 to 15 show whether rows spill past the
    // image. Blue marks them, and the image uses no blue.
    GifFileLayout layout = GifCanvas(2, 16, 3);
    std::vector<uint8_t> indexes;
    // The pair (row % 3, row / 3 % 3) differs for the 8 rows: (0,0), (1,0), (2,0), (0,1) and so on
    // to (1,2). Two swapped rows would therefore show.
    for (int row = 0; row < 8; ++row)
        indexes.insert(indexes.end(), {static_cast<uint8_t>(row % 3), static_cast<uint8_t>((row / 3) % 3)});
    GifImageLayout image = GifImageAt(0, 0, 2, 8, indexes);
    // The file then stores the rows as 0, 4, 2, 6, 1, 3, 5, 7, and the reader has to put them back
    // into picture order.
    image.interlaced = true;
    layout.images = {image};
    RefPtr<IGPBitmap> bitmap = LoadGif(WriteGif(layout));
    ASSERT_EQ(bitmap->GetImageCount(), 1);
    IGPBitmap* frame = GifFrame(bitmap, 0);
    const uint32_t colours[] = {kGifBlack, kGifRed, kGifGreen, kGifBlue};
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 2; ++column) {
            uint32_t expected = row < 8 ? colours[indexes[static_cast<size_t>(row * 2 + column)]] : kGifBlue;
            EXPECT_EQ(frame->GetPixel(row, column), expected) << row << "," << column;
        }
    }
}

// The same noise picture is wrapped in different blocks and coded in different ways, and the
// pixels must not change.
TEST(CLQImageFileGifTest, ExtensionsAndCodingVariantsDecodeTheSamePixels)
{
    const std::vector<uint8_t> indexes = GifNoiseIndexes(40, 30, 4, 7);
    std::vector<uint8_t> longData(1000);
    // The filler repeats the bytes that begin an image, begin an extension and end the file. A
    // reader that lost its place inside the sub-blocks would take them for real blocks.
    for (size_t i = 0; i < longData.size(); ++i)
        longData[i] = static_cast<uint8_t>(i % 3 == 0 ? 0x2C : i % 3 == 1 ? 0x21 : 0x3B);
    // Extension introducer, application label, then the length 11 of the identifier that follows.
    std::vector<uint8_t> netscape = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    std::vector<uint8_t> loops = GifSubBlocks(longData, 100);
    netscape.insert(netscape.end(), loops.begin(), loops.end());
    struct Case
    {
        const char* name;
        std::vector<uint8_t> before;
        std::vector<uint8_t> localPalette;
        bool clearWhenFull;
        int images;
    };
    const Case cases[] = {
        {"plain", {}, {}, true, 2},
        {"a comment first", GifExtension(0xFE, {'h', 'i', 0x2C, 0x3B}), {}, true, 2},
        {"plain text", GifExtension(0x01, std::vector<uint8_t>(20, 0x2C), 7), {}, true, 2},
        {"an unknown extension", GifExtension(0x77, {1, 2, 3}), {}, true, 2},
        {"a many-block application extension", netscape, {}, true, 2},
        {"a local table",
         {},
         {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6},
         true,
         2},
        {"12-bit codes past a full table", {}, {}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifFileLayout layout = GifCanvas(40, 30);
        GifImageLayout image = GifImageAt(0, 0, 40, 30, indexes);
        image.before = c.before;
        image.localPalette = c.localPalette;
        image.clearWhenFull = c.clearWhenFull;
        image.rootBits = c.clearWhenFull ? 0 : 2;
        // The image is written twice, so the extension also stands between two images. The second
        // decodes correctly when the reader stopped exactly at the end of the first.
        layout.images = {image, image};
        RefPtr<IGPBitmap> bitmap = LoadGif(WriteGif(layout));
        ASSERT_EQ(bitmap->GetImageCount(), c.images);
        // A local table replaces the global one for its image. Its first four colours repeat the
        // global ones, and the extra four make it larger without changing the expected pixels.
        const std::vector<uint8_t>& palette = c.localPalette.empty() ? kFourColours : c.localPalette;
        std::vector<uint32_t> expected;
        // Three bytes per entry: index 2 reads bytes 6 to 8, which are 0, 255, 0, and becomes
        // 0xFF00FF00.
        for (uint8_t index : indexes)
            expected.push_back(0xFF000000u | uint32_t{palette[index * 3u]} << 16 |
                               uint32_t{palette[index * 3u + 1]} << 8 | palette[index * 3u + 2]);
        for (int i = 0; i < c.images; ++i)
            EXPECT_EQ(FramePixels(GifFrame(bitmap, i)), expected) << i;
    }
}

TEST(CLQImageFileGifTest, FilesThatEndEarlyKeepTheFramesDecodedSoFar)
{
    GifFileLayout layout = GifCanvas(4, 4);
    GifImageLayout image = GifImageAt(0, 0, 4, 4, GifNoiseIndexes(4, 4, 4, 3));
    layout.images = {image, image, image};
    std::vector<uint8_t> whole = WriteGif(layout);
    std::vector<uint8_t> noExtensions87a = whole;
    // Turns the signature GIF89a into GIF87a without changing anything else.
    noExtensions87a[4] = '7';

    // An 87a file that nevertheless carries a control extension. Its transparent index and delay
    // must have no effect, which the loop at the end checks.
    GifFileLayout withControl = layout;
    withControl.version = '7';
    withControl.images[0].control = true;
    withControl.images[0].transparentIndex = 1;
    withControl.images[0].delay = 0x1234;

    std::vector<uint8_t> codeSize12 = whole;
    std::vector<uint8_t> oneImage = WriteGif([&] {
        GifFileLayout s = layout;
        s.images.resize(1);
        return s;
    }());
    // The one-image file without its trailer ends where the second image begins. The image
    // descriptor takes 10 bytes including the separator, so the code size is at offset 10. A size
    // of 12 would start with 13-bit codes, above GIF's 12-bit maximum.
    codeSize12[oneImage.size() - 1 + 10] = 12; // the second image's minimum code size
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        int frames;
    };
    // Removing one byte takes off just the trailer and loses no frame. Removing six reaches into
    // the codes of the third image, and that frame is dropped instead of being kept half drawn.
    const Case cases[] = {
        {"whole", whole, 3},
        {"version 87a", noExtensions87a, 3},
        {"version 87a reads a control extension as bytes", WriteGif(withControl), 3},
        {"without the trailer", std::vector<uint8_t>(whole.begin(), whole.end() - 1), 3},
        {"cut inside the third image", std::vector<uint8_t>(whole.begin(), whole.end() - 6), 2},
        {"a code size of 12 in the second image", codeSize12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bitmap = LoadGif(c.file);
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(bitmap->GetImageCount(), c.frames);
        for (int i = 0; i < c.frames; ++i) {
            // No alpha and no delay in any case, including the 87a file whose control extension
            // asked for both.
            EXPECT_FALSE(GifFrame(bitmap, i)->HasAlpha());
            EXPECT_EQ(GifFrame(bitmap, i)->GetDelay(), 0);
        }
    }
}

TEST(CLQImageFileGifTest, InputsWithoutAnImageGiveAnEmptyPicture)
{
    GifFileLayout layout = GifCanvas(4, 4);
    layout.images = {GifImageAt(0, 0, 4, 4, GifNoiseIndexes(4, 4, 4, 3))};
    std::vector<uint8_t> whole = WriteGif(layout);
    std::vector<uint8_t> version8 = whole;
    version8[4] = '8';
    GifFileLayout huge = layout;
    // 65535 * 65535 is 4294836225 pixels, just under 2^32 and well above what a signed 32-bit
    // integer holds.
    huge.width = 65535;
    huge.height = 65535;
    // A valid header, a 4 x 4 screen without a global table, an image descriptor and a code size
    // of 2. The sub-blocks are appended below.
    std::vector<uint8_t> endless = {'G', 'I',  'F', '8', '9', 'a', 4, 0, 4, 0, 0, 0,
                                    0,   0x2C, 0,   0,   0,   0,   4, 0, 4, 0, 0, 2};
    // 2000 sub-blocks of 3 bytes and no zero-length block to close them, so the data runs to the
    // end of the file.
    for (int i = 0; i < 2000; ++i)
        endless.insert(endless.end(), {3, 0x84, 0x8F, 0x01});
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
    };
    // The header and screen descriptor take 13 bytes together, so keeping 12 cuts the descriptor
    // one byte short.
    const Case cases[] = {
        {"version 88a", version8},
        {"a 65535 x 65535 canvas", WriteGif(huge)},
        {"no screen descriptor", std::vector<uint8_t>(whole.begin(), whole.begin() + 12)},
        {"no image", WriteGif(GifCanvas(4, 4))},
        {"sub-blocks without an end", endless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bitmap = LoadGif(c.file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), 0);
        // An empty picture still counts as one image, so the width is what shows that nothing was
        // decoded.
        EXPECT_EQ(bitmap->GetImageCount(), 1);
    }
}

TEST(CLQImageFileGifTest, ImagesOffTheCanvasAndGarbageCodesStayInside)
{
    GifFileLayout layout = GifCanvas(3, 3, 3);
    // Placed at column 2, row 1 of a 3 x 3 canvas, so of its 16 pixels just two fall inside:
    // column 2 in rows 1 and 2.
    GifImageLayout outside = GifImageAt(2, 1, 4, 4, std::vector<uint8_t>(16, 1));
    GifImageLayout garbage = GifImageAt(0, 0, 3, 3, {});
    layout.images = {outside, garbage};
    std::vector<uint8_t> file = WriteGif(layout);
    // The second image's codes replaced by noise of the same length.
    size_t codesAt = file.size() - 1 - 1;
    // Walks back from the block terminator to the sub-block length of the last image. That
    // position has the code size 2 right before it and the image separator 0x2C ten bytes before
    // that.
    while (file[codesAt - 1] != 2 || file[codesAt - 11] != 0x2C)
        --codesAt;
    // Starts after the length byte and stops before the terminator and trailer, so the block
    // structure stays valid and just the codes are noise.
    for (size_t i = codesAt + 1; i < file.size() - 2; ++i)
        file[i] = static_cast<uint8_t>(i * 97 + 13);
    RefPtr<IGPBitmap> bitmap = LoadGif(file);
    ASSERT_EQ(bitmap->GetImageCount(), 2);
    EXPECT_EQ(FramePixels(GifFrame(bitmap, 0)),
              (std::vector<uint32_t>{kGifBlue, kGifBlue, kGifBlue, kGifBlue, kGifBlue, kGifRed, kGifBlue,
                                     kGifBlue, kGifRed}));
    // The pixels are left unchecked because the noise has no defined picture. What matters is that
    // the frame exists at canvas size.
    EXPECT_EQ(GifFrame(bitmap, 1)->GetWidth(), 3);
}

TEST(CLQImageFileGifTest, TheLoadHookSeesEveryFramesWrites)
{
    GifFileLayout layout = GifCanvas(4, 2);
    layout.images = {GifImageAt(0, 0, 4, 2, {1, 1, 1, 1, 2, 2, 2, 2}),
                     GifImageAt(0, 0, 4, 2, {3, 3, 3, 3, 3, 3, 3, 3})};
    // Column 2 is dropped at full size, so it must come out black in both frames whatever the
    // images hold.
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 1024, 2);
    RefPtr<IGPBitmap> bitmap = LoadGif(WriteGif(layout), hook.Get());
    ASSERT_EQ(bitmap->GetImageCount(), 2);
    EXPECT_EQ(FramePixels(GifFrame(bitmap, 0)),
              (std::vector<uint32_t>{kGifRed, kGifRed, kGifBlack, kGifRed, kGifGreen, kGifGreen, kGifBlack,
                                     kGifGreen}));
    EXPECT_EQ(FramePixels(GifFrame(bitmap, 1)),
              (std::vector<uint32_t>{kGifBlue, kGifBlue, kGifBlack, kGifBlue, kGifBlue, kGifBlue, kGifBlack,
                                     kGifBlue}));
    // Two frames of 4 x 2 pixels make 16 questions: one per pixel, counting the dropped ones.
    EXPECT_EQ(hook->m_asked, 16);
}

// The bound is shown by where it stops: four whole canvases of 4096 x 4096 reach the pixel
// limit, and the reading stops there too, with the other 9996 frames of the file unread.
TEST(CLQImageFileGifTest, ManyFramesStopAtThePixelLimit)
{
    constexpr int kFrames = 10000;
    GifFileLayout layout = GifCanvas(4096, 4096);
    // Without images or trailer the file is nothing but its header, which gives the length that
    // the later sums start from.
    layout.trailer = false;
    const size_t headerBytes = WriteGif(layout).size();
    // A single pixel costs a few bytes in the file but a whole 4096 x 4096 canvas in memory, so a
    // small file can ask for a very large picture.
    GifImageLayout dot = GifImageAt(5, 5, 1, 1, {1});
    layout.images = {dot};
    const size_t frameBytes = WriteGif(layout).size() - headerBytes;
    layout.images.assign(kFrames, dot);
    layout.trailer = true;
    const std::vector<uint8_t> file = WriteGif(layout);
    // Confirms that frames have equal length, plus 1 byte for the trailer. The expected stream
    // position below depends on it.
    ASSERT_EQ(file.size(), headerBytes + kFrames * frameBytes + 1);
    // The stream is created here rather than inside the registry, so its position can still be
    // read after the load.
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(std::string(file.begin(), file.end()), "rb");
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(registry->LoadStream(stream.Get(), nullptr));
    ASSERT_TRUE(bitmap);
    // A canvas has 16777216 pixels, and the limit is divided by that to get the number of whole
    // frames allowed.
    const int kept = static_cast<int>(kLargestPicturePixels / (4096 * 4096));
    EXPECT_EQ(bitmap->GetImageCount(), kept);
    // The last frame kept is complete: the one that reaches the limit is still drawn.
    EXPECT_EQ(GifFrame(bitmap, kept - 1)->GetPixel(5, 5), kGifRed);
    EXPECT_EQ(stream->Tell(), static_cast<int64_t>(headerBytes + kept * frameBytes))
        << "read up to the frame that reached the limit, " << frameBytes << " bytes a frame";
}

} // namespace
