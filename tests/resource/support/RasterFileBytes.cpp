/*
 * Assembles TIFF, PCX and raw image files in memory as byte vectors, without an image library. For
 * TIFF the size of every part is known beforehand, so a directory can name offsets of data that is
 * appended only after it. TiffWriter appends the fields in the chosen byte order, and the offsets
 * from RgbaTiffDirectoryOffset must agree byte for byte with what RgbaTiff appends. PCX and raw
 * files are a header with the caller's bytes behind it.
 */
#include "resource/support/RasterFileBytes.h"

#include <initializer_list>

namespace {

// Must equal the number of entry calls in RgbaTiff, since it goes into the file and into every
// offset.
constexpr uint32_t kTiffEntryCount = 11;
// Two bytes of count, 12 per entry and four for the next directory's offset: 2 + 132 + 4 = 138.
constexpr uint32_t kTiffDirectoryBytes = 2 + 12 * kTiffEntryCount + 4;

// Only appends and never patches earlier bytes, so offsets must be worked out before they are
// written.
class TiffWriter
{
public:
    explicit TiffWriter(bool bigEndian) : m_bigEndian(bigEndian) {}

    // Writes the low 16 bits: 42 becomes 00 2A big-endian and 2A 00 little-endian.
    void Put16(uint32_t value)
    {
        if (m_bigEndian)
            Bytes({value >> 8, value});
        else
            Bytes({value, value >> 8});
    }
    void Put32(uint32_t value)
    {
        if (m_bigEndian)
            Bytes({value >> 24, value >> 16, value >> 8, value});
        else
            Bytes({value, value >> 8, value >> 16, value >> 24});
    }
    // A short entry keeps its value in the field's first two bytes.
    void ShortEntry(uint32_t tag, uint32_t count, uint32_t value)
    {
        Put16(tag);
        Put16(3);
        Put32(count);
        // A single short stands first in the four-byte field in either byte order, with the
        // padding after it. Four shorts need eight bytes, so the field then holds the file offset
        // where they lie.
        if (count == 1) {
            Put16(value);
            Put16(0);
        } else {
            Put32(value);
        }
    }
    void LongEntry(uint32_t tag, uint32_t value)
    {
        Put16(tag);
        Put16(4);
        Put32(1);
        Put32(value);
    }

    std::vector<uint8_t> m_bytes;

private:
    void Bytes(std::initializer_list<uint32_t> values)
    {
        // The cast keeps the low eight bits, which is why callers shift without masking.
        for (uint32_t v : values)
            m_bytes.push_back(static_cast<uint8_t>(v));
    }

    bool m_bigEndian;
};

// Directory, pixels and four 16-bit sample sizes: a 2 x 2 image takes 138 + 16 + 8 = 162 bytes.
uint32_t TiffImageBytes(const TiffImage& image)
{
    return kTiffDirectoryBytes + 4 * image.width * image.height + 8;
}

} // namespace

uint32_t RgbaTiffDirectoryOffset(const std::vector<TiffImage>& images, size_t i)
{
    // The first directory follows the 8-byte file header; after a 2 x 2 image the second one
    // starts at 8 + 162 = 170.
    uint32_t offset = 8;
    for (size_t k = 0; k < i; ++k)
        offset += TiffImageBytes(images[k]);
    return offset;
}

std::vector<uint8_t> RgbaTiff(bool bigEndian, const std::vector<TiffImage>& images)
{
    TiffWriter out(bigEndian);
    out.m_bytes = bigEndian ? std::vector<uint8_t>{'M', 'M'} : std::vector<uint8_t>{'I', 'I'};
    out.Put16(42);
    out.Put32(8);
    for (size_t i = 0; i < images.size(); ++i) {
        const TiffImage& image = images[i];
        uint32_t directory = RgbaTiffDirectoryOffset(images, i);
        uint32_t pixels = directory + kTiffDirectoryBytes;
        uint32_t pixelBytes = 4 * image.width * image.height;
        uint32_t bits = pixels + pixelBytes;
        // TIFF wants the tags in ascending order, so a new entry goes in its sorted place and
        // raises kTiffEntryCount.
        out.Put16(kTiffEntryCount);
        out.LongEntry(256, image.width);
        out.LongEntry(257, image.height);
        out.ShortEntry(258, 4, bits);
        out.ShortEntry(259, 1, 1);
        out.ShortEntry(262, 1, 2);
        out.LongEntry(273, pixels);
        out.ShortEntry(277, 1, 4);
        out.LongEntry(278, image.height);
        out.LongEntry(279, pixelBytes);
        out.ShortEntry(284, 1, 1);
        out.ShortEntry(338, 1, 1);
        // An offset of 0 ends the chain of directories.
        out.Put32(i + 1 < images.size() ? RgbaTiffDirectoryOffset(images, i + 1) : 0);
        // Samples are single bytes, so their order is red, green, blue, alpha in both byte orders:
        // 0x80405060 gives 40 50 60 80. The list must hold width x height pixels, or the later
        // offsets no longer fit.
        for (uint32_t p : image.pixels) {
            out.m_bytes.push_back(static_cast<uint8_t>(p >> 16));
            out.m_bytes.push_back(static_cast<uint8_t>(p >> 8));
            out.m_bytes.push_back(static_cast<uint8_t>(p));
            out.m_bytes.push_back(static_cast<uint8_t>(p >> 24));
        }
        for (int k = 0; k < 4; ++k)
            out.Put16(8);
    }
    return out.m_bytes;
}

std::vector<uint8_t> PcxHeader(int width, int height, int bitsPerPixel, int planes, int bytesPerLine,
                               int encoding)
{
    std::vector<uint8_t> header(128, 0);
    header[0] = 10;
    header[1] = 5;
    header[2] = static_cast<uint8_t>(encoding);
    header[3] = static_cast<uint8_t>(bitsPerPixel);
    // The format stores the last column and row, not the size: width 10 goes in as 9, low byte
    // first.
    header[8] = static_cast<uint8_t>(width - 1);
    header[9] = static_cast<uint8_t>((width - 1) >> 8);
    header[10] = static_cast<uint8_t>(height - 1);
    header[11] = static_cast<uint8_t>((height - 1) >> 8);
    header[65] = static_cast<uint8_t>(planes);
    // Counts one plane's line: the 24-bit fixture, three pixels wide, has 4 here and 3 planes.
    header[66] = static_cast<uint8_t>(bytesPerLine);
    header[67] = static_cast<uint8_t>(bytesPerLine >> 8);
    return header;
}

std::vector<uint8_t> PcxFile(const std::vector<uint8_t>& header, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> file = header;
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

std::vector<uint8_t> QrawFile(uint8_t version, uint16_t width, uint16_t height,
                              const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> file = {'q', 'x', 'v', 'r', 'a', 'w', '.', version};
    file.push_back(static_cast<uint8_t>(width));
    file.push_back(static_cast<uint8_t>(width >> 8));
    file.push_back(static_cast<uint8_t>(height));
    file.push_back(static_cast<uint8_t>(height >> 8));
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

std::vector<ImageFileFixture> RasterFileFixtures()
{
    TiffImage first{2, 2, {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0}};
    TiffImage second{3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}};
    // A byte with its top two bits set is a run whose length is the low six: C4 07 is four sevens
    // and fills line one, padding included. Line two is 01, a run of one 02, then 03 and 04.
    std::vector<uint8_t> palette8 =
        PcxFile(PcxHeader(3, 2, 8, 1, 4, 1), {0xC4, 0x07, 0x01, 0xC1, 0x02, 0x03, 0x04});
    // The marker byte stands directly before the 768 palette bytes that end the file.
    palette8.push_back(12);
    for (int i = 0; i < 256; ++i) {
        palette8.push_back(static_cast<uint8_t>(i));
        palette8.push_back(static_cast<uint8_t>(255 - i));
        palette8.push_back(static_cast<uint8_t>(i * 7));
    }
    return {
        {"tiff-ii", RgbaTiff(false, {first, second})},
        {"tiff-mm", RgbaTiff(true, {first, second})},
        {"pcx-24bit-rle",
         PcxFile(PcxHeader(3, 2, 8, 3, 4, 1),
                 {0xC4, 0xFF, 0xC4, 0x00, 0xC4, 0x00, 0x10, 0x20, 0x30, 0x00, 0xC3, 0x40, 0x00, 0xC4, 0x50})},
        {"pcx-1bit", PcxFile(PcxHeader(10, 2, 1, 1, 2, 0), {0xA5, 0xC0, 0x0F, 0xFF})},
        {"pcx-8bit-palette", palette8},
        {"qraw", QrawFile('1', 2, 2, {0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0x80, 0xFF, 0, 0, 0xFF, 1, 2, 3, 4})},
    };
}
