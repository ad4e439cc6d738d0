/*
 * Checks the TIFF and PCX readers against command-line tools. Each test writes a source picture
 * into files named by PathOf, runs a tool or one of the two embedded Python scripts to encode it,
 * loads the output with LoadFile and compares the pixels with a second decoder's. Header bytes or
 * source pixels are checked along the way, so a tool that wrote something else is reported as such
 * and not as a reader error. File names such as out.pcx and source.ppm are reused from case to
 * case, so each case has to finish reading its files before the next one writes.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/compare/PngFiles.h"
#include "resource/images/compare/ToolComparison.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/RgbaPixels.h"

#include <gtest/gtest.h>

// TIFF files written by python3 in the layout the reader takes and by ImageMagick, decoded
// by the reader and by libtiff's tiff2rgba; PCX files written by netpbm, ImageMagick and
// python3, decoded by the reader and by netpbm's pcxtoppm, whose decodings are the reference.

namespace {

// Writes the TIFF of the reader's layout from raw RGBA files, and dumps the strips of a
// TIFF of one strip run per directory (what tiff2rgba writes) as raw RGBA.
const char kTiffScript[] = R"(import struct, sys
def write(order, out, frames):
    e = '>' if order == 'MM' else '<'
    data = bytearray(order.encode()) + struct.pack(e + 'HI', 42, 8)
    for i, (w, h, px) in enumerate(frames):
        start = len(data)
        pixels = start + 2 + 12 * 11 + 4
        bits = pixels + len(px)
        following = 0 if i == len(frames) - 1 else bits + 8
        data += struct.pack(e + 'H', 11)
        for tag, kind, count, value in [(256, 4, 1, w), (257, 4, 1, h), (258, 3, 4, bits), (259, 3, 1, 1),
                                        (262, 3, 1, 2), (273, 4, 1, pixels), (277, 3, 1, 4), (278, 4, 1, h),
                                        (279, 4, 1, len(px)), (284, 3, 1, 1), (338, 3, 1, 1)]:
            if kind == 3 and count == 1:
                data += struct.pack(e + 'HHIHH', tag, kind, count, value, 0)
            else:
                data += struct.pack(e + 'HHII', tag, kind, count, value)
        data += struct.pack(e + 'I', following) + px + struct.pack(e + '4H', 8, 8, 8, 8)
    open(out, 'wb').write(data)
def strips(path, out):
    b = open(path, 'rb').read()
    e = '<' if b[:2] == b'II' else '>'
    offset = struct.unpack(e + 'I', b[4:8])[0]
    result = bytearray()
    while offset:
        n = struct.unpack(e + 'H', b[offset:offset + 2])[0]
        tags = {}
        for i in range(n):
            at = offset + 2 + 12 * i
            tag, kind, count = struct.unpack(e + 'HHI', b[at:at + 8])
            size = {3: 2, 4: 4}.get(kind, 1)
            field = at + 8 if size * count <= 4 else struct.unpack(e + 'I', b[at + 8:at + 12])[0]
            if kind in (3, 4):
                tags[tag] = list(struct.unpack(e + ('H' if kind == 3 else 'I') * count, b[field:field + size * count]))
        for start, length in zip(tags[273], tags[279]):
            result += b[start:start + length]
        offset = struct.unpack(e + 'I', b[offset + 2 + 12 * n:offset + 6 + 12 * n])[0]
    open(out, 'wb').write(result)
if sys.argv[1] == 'write':
    frames = []
    for entry in sys.argv[4:]:
        size, path = entry.split(':')
        w, h = map(int, size.split('x'))
        frames.append((w, h, open(path, 'rb').read()))
    write(sys.argv[2], sys.argv[3], frames)
else:
    strips(sys.argv[2], sys.argv[3])
)";

// An uncompressed version 5 PCX of three planes from a P6 picture.
const char kPcxScript[] = R"(import struct, sys
raw = open(sys.argv[1], 'rb').read().split(b'\n', 3)
w, h = map(int, raw[1].split())
px = raw[3]
line = w + (w & 1)
header = struct.pack('<BBBBHHHHHH', 10, 5, 0, 8, 0, 0, w - 1, h - 1, 72, 72) + bytes(48) + bytes([0, 3])
header += struct.pack('<HH', line, 1) + bytes(128 - 70)
out = bytearray(header)
for y in range(h):
    for c in range(3):
        out += bytes(px[3 * (y * w + x) + c] for x in range(w)) + bytes(line - w)
open(sys.argv[2], 'wb').write(out)
)";

// The fixture adds to ToolComparison the two scripts and the helpers that turn files into pixel
// lists of the same 0xAARRGGBB form as BitmapPixels.
class RasterReaderCompare : public ToolComparison
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's one of the same name, so the base setup runs only
        // because it is called here. It comes first because PathOf is used right after it.
        ToolComparison::SetUpTestSuite();
        // In write mode a directory of 11 entries takes 2 + 12 * 11 + 4 = 138 bytes, followed by
        // the pixels and 8 bytes of sample depths. For two 2 x 2 frames the first directory is at
        // 8, its pixels at 146, the depths at 162 and the next directory at 170. A next offset of
        // 0 ends the chain.
        std::ofstream(PathOf("tiff.py")) << kTiffScript;
        // The script pads each plane's line to an even length, so width 37 gives lines of 38
        // bytes, and it stores the red, green and blue lines of a row one after another. Its
        // header is 16 + 48 + 2 + 4 bytes, filled up with 58 zeros to 128.
        std::ofstream(PathOf("pcx.py")) << kPcxScript;
    }

    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a tool is started on it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A P6 file's pixels as opaque 0xAARRGGBB, top row first.
    static std::vector<uint32_t> PpmPixels(const std::string& path)
    {
        std::string bytes = ReadWholeFile(path);
        // The header: magic, width, height, maximum, each followed by one white space.
        size_t at = 0;
        // Each step moves to just behind the next white space. For "P6\n37 23\n255\n" the
        // positions are 3, 6, 9 and 13, and the pixels start at 13. A comment line in the header
        // would be counted as fields, so the input must have none, and samples must be one byte
        // wide.
        for (int field = 0; field < 4 && at < bytes.size(); ++field)
            at = bytes.find_first_of(" \n\t\r", at) + 1;
        std::vector<uint32_t> pixels;
        // The condition needs three bytes from i on, so an incomplete pixel at the end of the file
        // is left out.
        for (size_t i = at; i + 2 < bytes.size(); i += 3) {
            // The step through uint8_t matters where char is signed: a byte FF would otherwise
            // widen to FFFFFFFF and spill into the other channels.
            auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + k])); };
            pixels.push_back(0xFF000000u | b(0) << 16 | b(1) << 8 | b(2));
        }
        return pixels;
    }
    // pcxtoppm's decoding.
    static std::vector<uint32_t> PcxReference(const std::string& path)
    {
        std::string ppm = PathOf("reference.ppm");
        // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
        // After a failed run the comparison in the caller still takes place, on whatever the file
        // holds.
        EXPECT_TRUE(Run("pcxtoppm '" + path + "' > " + ppm)) << path;
        return PpmPixels(ppm);
    }
};

// A linear congruential generator whose arithmetic wraps at 32 bits; the same seed gives the same
// bytes again. The byte comes from bits 16 to 23 because the low bits of such a generator repeat
// quickly, the lowest eight after 256 steps.
std::vector<uint8_t> NoiseRgba(int width, int height, uint32_t seed)
{
    std::vector<uint8_t> bytes;
    uint32_t state = seed;
    for (int i = 0; i < 4 * width * height; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<uint8_t>(state >> 16));
    }
    return bytes;
}

TEST_F(RasterReaderCompare, PcxLayoutsWithoutADecodingAreRefused)
{
    // ImageMagick keeps alpha as a fourth plane of 8 bits, which the reader does not decode.
    std::string source = WritePpm("source.ppm", 37, 23, Colours(300));
    std::string output = PathOf("alpha.pcx");
    ASSERT_TRUE(Run(std::string(kConvert) + " " + source +
                    " -alpha set -channel A -evaluate set 50% +channel PCX:" + output));
    std::string bytes = ReadWholeFile(output);
    // The header is 128 bytes long, so this has to hold before bytes 3 (bits per pixel and plane)
    // and 65 (number of planes) are read.
    ASSERT_GT(bytes.size(), 128u);
    ASSERT_EQ(static_cast<uint8_t>(bytes[3]), 8);
    ASSERT_EQ(static_cast<uint8_t>(bytes[65]), 4) << "the writer chose another layout";
    RefPtr<IGPBitmap> bitmap = LoadFile(output);
    ASSERT_TRUE(bitmap);
    // Refusal does not show as a null result: the load returns a bitmap object without size or
    // pixels.
    EXPECT_EQ(bitmap->GetWidth(), 0);
    EXPECT_EQ(bitmap->GetHeight(), 0);
    EXPECT_EQ(bitmap->GetPixels(), nullptr);
}

TEST_F(RasterReaderCompare, PythonTiffsDecodeAsTiff2rgbaDecodesThem)
{
    // order is the TIFF byte order mark, II for little-endian and MM for big-endian; each pair in
    // sizes becomes one directory of the file.
    struct Case
    {
        const char* name;
        const char* order;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {"II two 2 x 2", "II", {{2, 2}, {2, 2}}},
        {"MM two 2 x 2", "MM", {{2, 2}, {2, 2}}},
        {"II 333 x 217", "II", {{333, 217}}},
        {"MM 333 x 217 then 5 x 3", "MM", {{333, 217}, {5, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The finished command reads like "write MM in.tif 333x217:frame0.rgba 5x3:frame1.rgba",
        // with full paths. The script splits each argument at the colon, so the paths must contain
        // neither a colon nor a space.
        std::string command = "python3 " + PathOf("tiff.py") + " write " + c.order + " " + PathOf("in.tif");
        std::vector<uint32_t> written;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            auto [width, height] = c.sizes[i];
            // The seed depends on the frame's number, so two frames of equal size hold different
            // pixels and a reader that returned the first one twice would be caught.
            std::vector<uint8_t> rgba = NoiseRgba(width, height, static_cast<uint32_t>(7 + i));
            std::string path = PathOf("frame" + std::to_string(i) + ".rgba");
            WriteBytes(path, rgba);
            command += " " + std::to_string(width) + "x" + std::to_string(height) + ":" + path;
            std::vector<uint32_t> pixels = RgbaPixels(std::string(rgba.begin(), rgba.end()));
            written.insert(written.end(), pixels.begin(), pixels.end());
        }
        ASSERT_TRUE(Run(command));
        // "-c none" keeps the output uncompressed, which lets the strips mode join the strip bytes
        // as they are. That mode follows the chain of directories, so the frames end up in file
        // order.
        ASSERT_TRUE(Run("tiff2rgba -c none " + PathOf("in.tif") + " " + PathOf("out.tif")));
        ASSERT_TRUE(
            Run("python3 " + PathOf("tiff.py") + " strips " + PathOf("out.tif") + " " + PathOf("out.rgba")));
        std::vector<uint32_t> reference = RgbaPixels(ReadWholeFile(PathOf("out.rgba")));
        // This checks the script and libtiff against each other before the reader is involved: if
        // it fails, the file is in doubt and not only the reader.
        EXPECT_EQ(reference, written) << "libtiff reads the file otherwise";

        RefPtr<IGPBitmap> set = LoadFile(PathOf("in.tif"));
        ASSERT_EQ(set->GetImageCount(), static_cast<int>(c.sizes.size()));
        std::vector<uint32_t> decoded;
        // The frames are appended in order because the reference is one flat list over the
        // directories; swapped frames would show as a difference.
        for (int i = 0; i < set->GetImageCount(); ++i) {
            std::vector<uint32_t> frame = BitmapPixels(static_cast<IGPBitmap*>(set->GetFrame(i)));
            decoded.insert(decoded.end(), frame.begin(), frame.end());
        }
        EXPECT_EQ(decoded, reference);
    }
}

// No reference decoding is compared here: the test asks only for a bitmap whose pixels can be
// read, whatever they show.
TEST_F(RasterReaderCompare, ImageMagickTiffGivesSomePicture)
{
    std::string source = WritePpm("source.ppm", 61, 40, Colours(300));
    for (const char* options : {"-compress None", "-compress LZW", "-alpha set -compress None"}) {
        SCOPED_TRACE(options);
        ASSERT_TRUE(Run(std::string(kConvert) + " " + source + " " + options + " TIFF:" + PathOf("im.tif")));
        RefPtr<IGPBitmap> bitmap = LoadFile(PathOf("im.tif"));
        ASSERT_TRUE(bitmap);
        BitmapPixels(bitmap.Get()); // every pixel readable
    }
}

TEST_F(RasterReaderCompare, PcxFilesOfEveryWriterDecodeAsPcxtoppmDecodesThem)
{
    // bitsPerPixel and planes are what the tool is expected to put into the header. Together they
    // bound the palette: 1 bit in 4 planes and 4 bits in 1 plane both allow 2^4 = 16 colours.
    struct Case
    {
        const char* name;
        int colours;
        std::string command; // %s: the source, %o: the output
        int bitsPerPixel;
        int planes;
    };
    const Case cases[] = {
        {"ppmtopcx -24bit", 700, "ppmtopcx -24bit %s > %o", 8, 3},
        {"ppmtopcx -8bit", 200, "ppmtopcx -8bit %s > %o", 8, 1},
        // This netpbm has no pbmtopcx: ppmtopcx writes a bilevel picture as one bit, one plane.
        {"bilevel", 2, "ppmtopgm %s | pamditherbw -threshold | ppmtopcx > %o", 1, 1},
        {"ImageMagick 24-bit", 700, "convert %s -type TrueColor PCX:%o", 8, 3},
        {"ImageMagick palette", 100, "convert %s -type Palette PCX:%o", 8, 1},
        {"ppmtopcx 16 colours, 4 planes", 16, "ppmtopcx -planes 4 %s > %o", 1, 4},
        {"ppmtopcx 8 colours, 3 planes", 8, "ppmtopcx -planes 3 %s > %o", 1, 3},
        {"ppmtopcx 4 colours, 2 planes", 4, "ppmtopcx -planes 2 %s > %o", 1, 2},
        {"ppmtopcx 16 colours, packed", 16, "ppmtopcx -packed %s > %o", 4, 1},
        {"ppmtopcx 4 colours, packed", 4, "ppmtopcx -packed %s > %o", 2, 1},
        // pcxtoppm takes run-length files only: this one is held against its source.
        {"python3 uncompressed", 700, "python3 PCXPY %s %o", 8, 3},
    };
    // At one bit per pixel, width 37 fills 4 bytes and 5 bits of a fifth, while 64 fills exactly 8
    // bytes, so lines with and without unused bits are covered.
    for (int width : {37, 64}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(width));
            std::string source = WritePpm("source.ppm", width, 23, Colours(c.colours));
            std::string output = PathOf("out.pcx");
            std::string command = FillCommand(c.command, source, output);
            // FillCommand deals with %s and %o; the script's path is put in separately, and 5 is
            // the length of the marker.
            if (command.find("PCXPY") != std::string::npos)
                command.replace(command.find("PCXPY"), 5, PathOf("pcx.py"));
            ASSERT_TRUE(Run(command));
            std::string bytes = ReadWholeFile(output);
            ASSERT_GT(bytes.size(), 128u);
            EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 5);
            // A tool may pick another layout for the same picture, and the case would then test
            // something other than its name says.
            EXPECT_EQ(static_cast<uint8_t>(bytes[3]), c.bitsPerPixel) << "the writer chose another depth";
            EXPECT_EQ(static_cast<uint8_t>(bytes[65]), c.planes);
            RefPtr<IGPBitmap> bitmap = LoadFile(output);
            ASSERT_EQ(bitmap->GetWidth(), width);
            ASSERT_EQ(bitmap->GetHeight(), 23);
            // The marker is looked up in c.command because command has had it replaced by the
            // path. The 24-bit layout loses nothing, so the source's own pixels can serve as the
            // reference.
            if (c.command.find("PCXPY") != std::string::npos)
                EXPECT_EQ(BitmapPixels(bitmap.Get()), PpmPixels(source));
            else
                EXPECT_EQ(BitmapPixels(bitmap.Get()), PcxReference(output));
        }
    }
}

} // namespace
