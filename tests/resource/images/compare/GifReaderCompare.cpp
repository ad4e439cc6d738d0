/*
 * Checks the GIF reader against a separate composition of the same bytes. A test makes a GIF with
 * command line tools or the block writer and hands its bytes to ExpectLikeGiflib, which decodes
 * them twice: DecodeWithGiflib reads them from memory and paints the images onto a canvas, and
 * LoadGifBytes takes them through the image registry. Frame count, sizes, pixels and delays must
 * agree exactly. The tools write under fixed names that later steps overwrite, so a file is read
 * before the next one is made.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <unistd.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/compare/PngFiles.h"
#include "resource/images/compare/ToolComparison.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/GifFileBytes.h"

#include <gtest/gtest.h>

// GIF files written by ImageMagick, changed by giftool and built block by block, decoded by
// the reader and by giflib in process; giflib's images are composed here into full-canvas
// frames by the reader's rules, which are the format's: a transparent index keeps the pixel
// below it after the first frame, disposal 2 restores the image's rectangle to the background
// colour, disposal 3 to what was there before the image, a graphic control stays in force
// until the next.

namespace {

const char* const kGifConvert = "/usr/bin/convert";
const char* const kGiftool = "/usr/bin/giftool";

// Frames and delays run in parallel, one entry per image in the file. A frame holds width * height
// pixels row by row as 0xAARRGGBB; a delay is in milliseconds.
struct GifReferenceFrames
{
    int width = 0;
    int height = 0;
    std::vector<std::vector<uint32_t>> frames;
    std::vector<int> delays;
};

// The read position giflib carries in UserData. The bytes are borrowed, so the string must outlive
// the open GIF handle.
struct GifMemoryInput
{
    const std::string* bytes;
    size_t at;
};

// giflib's read callback. Near the end it returns fewer bytes than asked, then 0, which giflib
// takes as a failed read, so a truncated file fails instead of reading past the string. The
// subtraction cannot wrap because at stays within the size.
int ReadGifMemory(GifFileType* gif, GifByteType* buffer, int count)
{
    auto* input = static_cast<GifMemoryInput*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(count), input->bytes->size() - input->at);
    std::copy(input->bytes->begin() + static_cast<std::ptrdiff_t>(input->at),
              input->bytes->begin() + static_cast<std::ptrdiff_t>(input->at + n), buffer);
    input->at += n;
    return static_cast<int>(n);
}

// Packs a palette entry as opaque 0xAARRGGBB: red 0x12, green 0x34, blue 0x56 gives 0xFF123456. A
// missing table or an index past its end gives opaque black, since a raster may hold indexes
// larger than a short table.
uint32_t GifColourOf(const ColorMapObject* map, int index)
{
    if (map == nullptr || index >= map->ColorCount)
        return 0xFF000000u;
    const GifColorType& c = map->Colors[index];
    return 0xFF000000u | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
}

// giflib's DGifSlurp, composed.
bool DecodeWithGiflib(const std::string& bytes, GifReferenceFrames* out)
{
    GifMemoryInput input{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadGifMemory, &error);
    if (gif == nullptr)
        return false;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        DGifCloseFile(gif, &error);
        return false;
    }
    out->width = gif->SWidth;
    out->height = gif->SHeight;
    // Opaque with a global table, 0 (fully transparent) without one. The same value fills the
    // canvas and the rectangles cleared by disposal 2.
    const uint32_t background =
        gif->SColorMap != nullptr ? GifColourOf(gif->SColorMap, gif->SBackGroundColor) : 0;
    std::vector<uint32_t> canvas(static_cast<size_t>(out->width) * static_cast<size_t>(out->height),
                                 background);
    // Kept outside the loop because a graphic control stays in force for later images that bring
    // none. hasControl is false until the first one, so the zeroed block is not mistaken for
    // transparent index 0.
    GraphicsControlBlock control{};
    bool hasControl = false;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock own{};
        bool ownControl = DGifSavedExtensionToGCB(gif, i, &own) == GIF_OK;
        if (ownControl) {
            control = own;
            hasControl = true;
        }
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        // Copied before drawing, since disposal 3 needs the canvas without this image.
        const std::vector<uint32_t> underneath = canvas;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                int cx = d.Left + x;
                int cy = d.Top + y;
                if (cx >= out->width || cy >= out->height)
                    continue;
                int index = image.RasterBits[static_cast<size_t>(y) * static_cast<size_t>(d.Width) + x];
                uint32_t& pixel = canvas[static_cast<size_t>(cy) * static_cast<size_t>(out->width) + cx];
                // giflib sets TransparentColor to -1 when the control names no transparent index,
                // and no raster byte equals that. On the first image a transparent pixel becomes
                // 0, replacing the background colour; on later ones the pixel below stays.
                if (hasControl && control.TransparentColor == index) {
                    if (i == 0)
                        pixel = 0;
                    continue;
                }
                pixel = GifColourOf(map, index);
            }
        }
        // Stored before disposal, which therefore shows only in the frames after this one.
        out->frames.push_back(canvas);
        // Hundredths of a second become milliseconds, so 10 gives 100. An image without its own
        // control gets 0, even though an earlier control still rules its transparency and
        // disposal.
        out->delays.push_back(ownControl ? own.DelayTime * 10 : 0);
        if (hasControl && control.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = d.Top; y < std::min(d.Top + d.Height, out->height); ++y)
                for (int x = d.Left; x < std::min(d.Left + d.Width, out->width); ++x)
                    canvas[static_cast<size_t>(y) * static_cast<size_t>(out->width) + x] = background;
        }
        if (hasControl && control.DisposalMode == DISPOSE_PREVIOUS)
            canvas = underneath;
    }
    DGifCloseFile(gif, &error);
    return true;
}

// The shared tool folder and runner; the GIF sources and giflib's frames are this suite's own.
class GifReaderCompare : public ToolComparison
{
protected:
    // A P6 picture: a seeded smooth image with noise.
    static std::string WriteSource(const std::string& name, int width, int height, uint32_t seed)
    {
        std::string path = PathOf(name);
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        uint32_t state = seed * 747796405u + 1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                state = state * 1664525u + 1013904223u;
                int noise = static_cast<int>(state >> 28) - 8;
                // Noise runs from -8 to 7, and std::max keeps a picture one pixel wide from
                // dividing by zero. Masking wraps instead of clamping: the last column with seed 1
                // and no noise has red 255 + 40 = 295, stored as 39.
                int r = (x * 255 / std::max(1, width - 1) + noise + static_cast<int>(seed) * 40) & 0xFF;
                int g = (y * 255 / std::max(1, height - 1) - noise) & 0xFF;
                int b = ((x + y) * 4 + noise * 2) & 0xFF;
                out.put(static_cast<char>(r)).put(static_cast<char>(g)).put(static_cast<char>(b));
            }
        }
        return path;
    }
    static RefPtr<IGPBitmap> LoadGifBytes(const std::string& bytes)
    {
        RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
        return RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), nullptr));
    }
    // Every frame against giflib's composed frames, and the delays.
    static void ExpectLikeGiflib(const std::string& bytes, const std::string& name)
    {
        GifReferenceFrames reference;
        // A fatal assertion ends only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(DecodeWithGiflib(bytes, &reference)) << name;
        RefPtr<IGPBitmap> bitmap = LoadGifBytes(bytes);
        ASSERT_TRUE(bitmap) << name;
        ASSERT_EQ(bitmap->GetImageCount(), static_cast<int>(reference.frames.size())) << name;
        for (int i = 0; i < bitmap->GetImageCount(); ++i) {
            auto* frame = static_cast<IGPBitmap*>(bitmap->GetFrame(i));
            ASSERT_EQ(frame->GetWidth(), reference.width) << name;
            ASSERT_EQ(frame->GetHeight(), reference.height) << name;
            EXPECT_EQ(BitmapPixels(frame), reference.frames[static_cast<size_t>(i)])
                << name << " frame " << i;
            EXPECT_EQ(frame->GetDelay(), reference.delays[static_cast<size_t>(i)]) << name << " frame " << i;
        }
    }
};

// Three full-size frames go through five ImageMagick settings at three sizes. The settings marked
// coalesceEqual are also compared with ImageMagick's own coalesced frames, a second reference that
// does not use the composing code above.
TEST_F(GifReaderCompare, ImageMagickAnimationsDecodeAsGiflibComposesThem)
{
    struct Variant
    {
        const char* name;
        const char* options; // between the frames and the output
        bool coalesceEqual;  // no transparency and dispose None: equal to convert -coalesce
    };
    const Variant variants[] = {
        {"dispose none", "-dispose None", true},
        {"dispose background", "-dispose Background", false},
        {"dispose previous", "-dispose Previous", false},
        {"interlaced", "-interlace GIF -dispose None", true},
        {"optimised with transparency", "-layers Optimize", false},
    };
    for (auto [width, height] : {std::pair{16, 16}, {20, 10}, {333, 217}}) {
        std::string a = WriteSource("a.ppm", width, height, 1);
        std::string b = WriteSource("b.ppm", width, height, 2);
        std::string c = WriteSource("c.ppm", width, height, 3);
        for (const Variant& v : variants) {
            std::string name =
                std::string(v.name) + " " + std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(name);
            std::string gif = PathOf("animation.gif");
            // A -delay holds for the pictures named after it: a gets 10, b and c get 20, in
            // hundredths of a second, hence the 100 and 200 milliseconds below.
            ASSERT_TRUE(Run(std::string(kGifConvert) + " -delay 10 " + a + " -delay 20 " + b + " " + c + " " +
                            v.options + " " + gif));
            std::string bytes = ReadWholeFile(gif);
            ExpectLikeGiflib(bytes, name);
            RefPtr<IGPBitmap> bitmap = LoadGifBytes(bytes);
            ASSERT_GE(bitmap->GetImageCount(), 2);
            EXPECT_EQ(bitmap->GetFrame(0)->GetDelay(), 100);
            EXPECT_EQ(bitmap->GetFrame(1)->GetDelay(), 200);
            if (!v.coalesceEqual)
                continue;
            std::string raw = PathOf("coalesced.rgba");
            // The raw file holds the frames one after another without a header, four bytes a pixel
            // in the order R, G, B, A. At 16 x 16 a frame is 1024 bytes, so the size check catches
            // a differing frame count.
            ASSERT_TRUE(Run(std::string(kGifConvert) + " " + gif + " -coalesce -depth 8 rgba:" + raw));
            std::string coalesced = ReadWholeFile(raw);
            const size_t frameBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
            ASSERT_EQ(coalesced.size(), frameBytes * static_cast<size_t>(bitmap->GetImageCount()));
            for (int i = 0; i < bitmap->GetImageCount(); ++i) {
                std::vector<uint32_t> expected;
                for (size_t p = frameBytes * static_cast<size_t>(i);
                     p < frameBytes * (static_cast<size_t>(i) + 1); p += 4) {
                    auto byte = [&](size_t k) {
                        // Through uint8_t first: where char is signed, 0xFF would otherwise widen
                        // to 0xFFFFFFFF and spoil the other channels.
                        return static_cast<uint32_t>(static_cast<uint8_t>(coalesced[p + k]));
                    };
                    expected.push_back(byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
                }
                EXPECT_EQ(BitmapPixels(static_cast<IGPBitmap*>(bitmap->GetFrame(i))), expected)
                    << "frame " << i;
            }
        }
    }
}

// Small images over a full first frame: with disposal 3 each is undone before the next, so
// the later frames differ from keeping them (disposal 1) and from the background (2).
TEST_F(GifReaderCompare, ImageMagickOverlaysDisposedToPreviousDecodeAsGiflibComposesThem)
{
    struct Variant
    {
        const char* name;
        const char* overlayDisposal;
        const char* options; // before the output
    };
    const Variant variants[] = {
        {"previous", "Previous", ""},
        {"previous, 16 colours", "Previous", "-colors 16"},
        {"previous, interlaced", "Previous", "-interlace GIF"},
        {"previous, a transparent overlay", "Previous", "-transparent-color black"},
    };
    std::string base = WriteSource("base.ppm", 61, 40, 6);
    std::string small = WriteSource("small.ppm", 20, 12, 7);
    std::string other = WriteSource("other.ppm", 15, 30, 8);
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        std::string gif = PathOf("overlays.gif");
        // -dispose and -page also hold for the pictures after them: the base keeps disposal None
        // at the origin, the three overlays take v.overlayDisposal at their own offsets.
        ASSERT_TRUE(Run(std::string(kGifConvert) + " -delay 10 -dispose None " + base + " -dispose " +
                        v.overlayDisposal + " -page +5+3 " + small + " -page +30+6 " + other +
                        " -page +12+20 " + small + " -loop 0 " + v.options + " " + gif));
        std::string bytes = ReadWholeFile(gif);
        ExpectLikeGiflib(bytes, v.name);
        RefPtr<IGPBitmap> bitmap = LoadGifBytes(bytes);
        ASSERT_EQ(bitmap->GetImageCount(), 4);
        // The third frame shows the first around its own image: the second is undone.
        std::vector<uint32_t> first = BitmapPixels(static_cast<IGPBitmap*>(bitmap->GetFrame(0)));
        std::vector<uint32_t> third = BitmapPixels(static_cast<IGPBitmap*>(bitmap->GetFrame(2)));
        // The second image covers columns 5 to 24 and rows 3 to 14; these are its top left and
        // bottom right corners. The third covers columns 30 to 44 and rows 6 to 35 and touches
        // neither, so both must show the base again.
        EXPECT_EQ(third[3 * 61 + 5], first[3 * 61 + 5]);
        EXPECT_EQ(third[14 * 61 + 24], first[14 * 61 + 24]);
    }
}

TEST_F(GifReaderCompare, GiftoolChangesDecodeAsGiflibComposesThem)
{
    std::string a = WriteSource("a.ppm", 20, 10, 4);
    std::string b = WriteSource("b.ppm", 20, 10, 5);
    std::string gif = PathOf("plain.gif");
    ASSERT_TRUE(Run(std::string(kGifConvert) + " -delay 10 " + a + " -delay 20 " + b + " -colors 16 " + gif));
    // This giftool refuses its -t option: transparency comes from the other writers.
    const char* const changes[] = {"-x 2", "-x 1", "-x 3",  "-i on", "-i on -x 2 -d 3",
                                   "-d 7", "-b 3", "-p 3,2"};
    // Each change is applied to the same plain.gif, not to the result of the one before.
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        std::string changed = PathOf("changed.gif");
        ASSERT_TRUE(Run(std::string(kGiftool) + " " + change + " < " + gif + " > " + changed));
        ExpectLikeGiflib(ReadWholeFile(changed), change);
    }
}

TEST_F(GifReaderCompare, FilesBuiltBlockByBlockDecodeAsGiflibComposesThem)
{
    for (const GifFixture& fixture : GifFixtures())
        ExpectLikeGiflib(std::string(fixture.bytes.begin(), fixture.bytes.end()), fixture.name);

    // A comment before the first image, many-block application data, local tables and codes
    // at 12 bits past a full dictionary, over a larger canvas.
    GifFileLayout layout;
    layout.width = 333;
    layout.height = 217;
    layout.globalPalette = GifTestPalette(256, 11);
    // An 11-byte identifier, then data in sub-blocks of at most 255 bytes, so 700 bytes need at
    // least three. The filler 0x2C is also the byte that starts an image in a GIF, so a reader has
    // to skip the data by its lengths and not search it for the next block.
    std::vector<uint8_t> application = {0x21, 0xFF, 11,  'X', 'M', 'P', ' ',
                                        'D',  'a',  't', 'a', 'X', 'M', 'P'};
    std::vector<uint8_t> applicationData = GifSubBlocks(std::vector<uint8_t>(700, 0x2C));
    application.insert(application.end(), applicationData.begin(), applicationData.end());
    // The images are 333 x 217 at 0,0, then 313 x 207 at 10,5, then 293 x 197 at 20,10, so earlier
    // ones show around the later ones.
    for (int i = 0; i < 3; ++i) {
        GifImageLayout image;
        image.left = 10 * i;
        image.top = 5 * i;
        image.width = 333 - 20 * i;
        image.height = 217 - 10 * i;
        // Image 1 is limited to 64 indexes because its local table has 64 entries.
        image.indexes =
            GifNoiseIndexes(image.width, image.height, i == 1 ? 64 : 256, static_cast<uint32_t>(i));
        image.control = true;
        image.delay = 5 + i;
        image.disposal = i;
        image.transparentIndex = i == 2 ? 7 : -1;
        image.clearWhenFull = i != 0;
        if (i == 0)
            image.before = GifExtension(0xFE, std::vector<uint8_t>(300, 'c'));
        if (i == 1) {
            image.before = application;
            image.localPalette = GifTestPalette(64, 12);
        }
        if (i == 2)
            image.interlaced = true;
        layout.images.push_back(image);
    }
    std::vector<uint8_t> file = WriteGif(layout);
    ExpectLikeGiflib(std::string(file.begin(), file.end()), "built");
}

} // namespace
